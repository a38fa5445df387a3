#pragma once
// A picture on the canvas: a named sprite (or a texture made in code),
// tinted by the widget colour and cut by a fill amount.
#include <memory>
#include <string>

#include "platform/ui/Texture2D.h"
#include "platform/ui/Widget.h"

namespace pg {

enum class FillDirection { Horizontal, Vertical, Radial360 };

class Sprite : public Widget {
 public:
  PG_COMPONENT(Sprite)
  Sprite() = default;
  explicit Sprite(std::string name) : spriteName(std::move(name)) {}

  std::string spriteName;
  // A texture made in code takes the place of the named sprite.
  std::shared_ptr<Texture2D> texture;
  float fillAmount = 1;
  FillDirection fillDirection = FillDirection::Horizontal;

  // fillAmount clamped to 0..1 (NaN reads 0), as drawn.
  float effectiveFill() const { return fillAmount > 0 ? (fillAmount < 1 ? fillAmount : 1) : 0; }
};

}  // namespace pg
