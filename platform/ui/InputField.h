#pragma once
// A text field. A tap focuses it; typed text then goes into it (Backspace
// removes the last character, Return submits, Escape leaves it). The value is
// always valid UTF-8 and never longer than the character limit, counted in
// UTF-16 units as phones count them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widget.h"

namespace pg {

class Label;

class InputField : public Behaviour, public PointerHandler {
 public:
  PG_COMPONENT(InputField)

  bool interactable = true;
  int characterLimit = 0;  // 0: no limit
  // Shows the value.
  Ref<Label> label;
  std::vector<std::function<void(const std::string&)>> onChange;
  std::vector<std::function<void(const std::string&)>> onSubmit;

  const std::string& value() const { return value_; }
  // Invalid UTF-8 becomes U+FFFD; the text is cut to the limit at a whole character.
  void setValue(std::string_view text, bool notify = true);
  void insert(std::string_view text);
  void backspace();
  void submit();
  bool isFocused() const;
  void focus();
  void unfocus();

  bool acceptsPointer() const override;
  void pointerUp(const PointerEvent&, bool over) override;
  void awake() override;
  void onDisable() override;
  void remapReferences(const CloneMap& map) override;

 private:
  void showValue();
  std::string value_;
};

namespace text {
// Replaces invalid sequences with U+FFFD.
std::string sanitizeUtf8(std::string_view s);
// Length in UTF-16 code units of valid UTF-8.
int utf16Length(std::string_view s);
// The longest prefix of whole characters of at most maxUnits UTF-16 units.
std::string truncateUtf16(std::string_view s, int maxUnits);
}  // namespace text

}  // namespace pg
