/*
 * Holds the text of a one-line field and keeps it well formed whichever way it is edited. Typing
 * and backspacing build a whole new string and pass it to setValue, which repairs it, cuts it to
 * the limit, updates the label and then tells the change handlers. The UTF-8 helpers share one
 * decoder, so they agree on where a character ends. Focus is stored in the scene's UiSystem, not
 * in the field.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace pg {

namespace text {

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0.
size_t sequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends as
    // 0x20AC, the euro sign.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t n = sequenceLength(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Steps one byte, not the length the lead byte claimed, so in E2 41 the A after the bad byte
      // survives.
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

int utf16Length(std::string_view s) {
  int units = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = sequenceLength(s, i);
    if (n == 0) n = 1;
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::string truncateUtf16(std::string_view s, int maxUnits) {
  int units = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = sequenceLength(s, i);
    if (n == 0) n = 1;
    int u = n == 4 ? 2 : 1;
    // A four-byte character counts two units and is not split: with a limit of 3, "ab" and an
    // emoji would need 4, so just "ab" is kept.
    if (units + u > maxUnits) break;
    units += u;
    i += n;
  }
  return std::string(s.substr(0, i));
}

}  // namespace text

void InputField::awake() { showValue(); }

void InputField::remapReferences(const CloneMap& map) { map.remap(label); }

void InputField::showValue() {
  if (Label* l = label.get()) l->text = value_;
}

void InputField::setValue(std::string_view input, bool notify) {
  std::string v = text::sanitizeUtf8(input);
  if (characterLimit > 0 && text::utf16Length(v) > characterLimit) v = text::truncateUtf16(v, characterLimit);
  // Compared after the repair and the cut, so typing into a full field changes nothing and calls
  // no handlers.
  if (v == value_) return;
  value_ = std::move(v);
  showValue();
  if (!notify) return;
  // A copy, so a handler may change the list while it is being walked.
  auto copy = onChange;
  for (auto& fn : copy)
    if (fn) safeCall("input change handler", this, [&] { fn(value_); });
}

void InputField::insert(std::string_view typed) {
  // Control characters (newlines, tabs) do not belong in a one-line field.
  std::string clean;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  if (clean.empty()) return;
  std::string next = value_ + text::sanitizeUtf8(clean);
  if (characterLimit > 0 && text::utf16Length(next) > characterLimit) next = text::truncateUtf16(next, characterLimit);
  setValue(next);
}

void InputField::backspace() {
  if (value_.empty()) return;
  size_t end = value_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(value_[end]) & 0xC0) == 0x80) --end;
  // The view points into value_, which works because setValue builds its own string before it
  // replaces value_.
  setValue(std::string_view(value_).substr(0, end));
}

void InputField::submit() {
  auto copy = onSubmit;
  for (auto& fn : copy)
    if (fn) safeCall("input submit handler", this, [&] { fn(value_); });
}

bool InputField::isFocused() const {
  if (!gameObject_) return false;
  UiSystem* ui = scene().findSystem<UiSystem>();
  return ui && ui->focusedField() == this;
}

void InputField::focus() {
  if (gameObject_ && acceptsPointer()) scene().system<UiSystem>().setFocusedField(this);
}

void InputField::unfocus() {
  if (!gameObject_) return;
  // A field gives up the focus only if it holds it, so disabling one leaves another's focus alone.
  if (UiSystem* ui = scene().findSystem<UiSystem>(); ui && ui->focusedField() == this) ui->setFocusedField(nullptr);
}

bool InputField::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

void InputField::pointerUp(const PointerEvent&, bool over) {
  if (over) focus();
}

void InputField::onDisable() { unfocus(); }

}  // namespace pg
