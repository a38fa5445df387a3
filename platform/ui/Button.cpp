#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pg {

void callHandlers(const std::vector<std::function<void()>>& handlers, const char* what, const Component* owner) {
  // A copy: a handler may add or clear handlers of the same list.
  auto copy = handlers;
  for (auto& fn : copy)
    if (fn) safeCall(what, owner, fn);
}

std::unique_ptr<Component> Button::clone() const {
  auto copy = std::make_unique<Button>(*this);
  copy->pressed_ = false;
  return copy;
}

bool Button::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

void Button::click() {
  if (!acceptsPointer()) return;
  callHandlers(onClick, "click handler", this);
}

void Button::pointerDown(const PointerEvent&) {
  if (pressed_) return;
  pressed_ = true;
  if (pressScale != 1) {
    restScale_ = transform().localScale();
    transform().setLocalScale(restScale_ * pressScale);
  }
  callHandlers(onPress, "press handler", this);
}

void Button::endPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (pressScale != 1) transform().setLocalScale(restScale_);
}

void Button::pointerUp(const PointerEvent&, bool over) {
  if (!pressed_) return;
  endPress();
  callHandlers(onRelease, "release handler", this);
  // Checked again: a release handler may have switched the button off.
  if (over) click();
}

void Button::onDisable() { endPress(); }

}  // namespace pg
