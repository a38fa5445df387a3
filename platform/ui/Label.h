#pragma once
// Texts: Label on the canvas, TextMesh in the 3D world. Both carry the
// inline colour markup of Markup.h; a Label with a localisation key takes its
// text from the current language whenever it is enabled (so deactivating and
// reactivating it refetches) and when the language changes.
#include <string>
#include <vector>

#include "platform/ui/Markup.h"
#include "platform/ui/Widget.h"

namespace pg {

enum class TextAlignment { Left, Center, Right };

class Label : public Widget {
 public:
  PG_COMPONENT(Label)
  Label() { raycastTarget = false; }
  explicit Label(std::string t) : Label() { text = std::move(t); }

  std::string text;
  std::string localizationKey;
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::Center;
  // Off: brackets are plain text.
  bool markup = true;

  // The coloured runs to draw, in the label's colour where untagged.
  std::vector<TextRun> runs() const;
  // The text as shown, markup removed.
  std::string plainText() const;
  // Refetches the localised text (no-op without a key).
  void localize();

  void onEnable() override;
};

class TextMesh : public Behaviour {
 public:
  PG_COMPONENT(TextMesh)
  TextMesh() = default;
  explicit TextMesh(std::string t) : text(std::move(t)) {}

  std::string text;
  Color color = Color::white();
  int fontSize = 24;
  float characterSize = 0.1f;  // world units per font pixel
  TextAlignment alignment = TextAlignment::Center;
  bool markup = true;

  std::vector<TextRun> runs() const;
  std::string plainText() const;
};

}  // namespace pg
