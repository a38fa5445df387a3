/*
 * Flips a stored on/off value on a tap and keeps the checkmark's alpha and the rest of its group
 * in step with it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pg {

bool Toggle::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

void Toggle::awake() { showCheckmark(); }

void Toggle::setInitialValue(bool on) {
  value_ = on;
  showCheckmark();
}

void Toggle::showCheckmark() {
  if (Widget* w = checkmark.get()) w->alpha = value_ ? 1.0f : 0.0f;
}

void Toggle::setValue(bool on, bool notify) {
  if (on == value_) return;
  value_ = on;
  showCheckmark();
  // Only turning on reaches the group, so the nested calls with false go no further; the others'
  // handlers run before this toggle's own.
  if (on && group != 0 && gameObject_) {
    for (Toggle* other : scene().findComponents<Toggle>(true))
      if (other != this && other->group == group && other->value_) other->setValue(false, notify);
  }
  if (!notify) return;
  // A copy, so a handler may change onChange while it runs.
  auto copy = onChange;
  for (auto& fn : copy)
    if (fn) safeCall("toggle change handler", this, [&] { fn(on); });
}

void Toggle::pointerUp(const PointerEvent&, bool over) {
  if (!over || !acceptsPointer()) return;
  if (value_ && group != 0 && !optionCanBeNone) return;
  setValue(!value_);
}

}  // namespace pg
