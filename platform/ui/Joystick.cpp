/*
 * Turns the touch of one finger into a stick value within the unit circle and moves the handle to
 * match. pointerDown claims the finger's id, and drags and lifts with other ids are ignored.
 * Lifting, switching off and disabling all go through dropPointer, which centres the stick before
 * its release handlers run.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"

namespace pg {

std::unique_ptr<Component> Joystick::clone() const {
  auto copy = std::make_unique<Joystick>(*this);
  copy->pointerId_ = -1;
  copy->value_ = {0, 0};
  return copy;
}

void Joystick::remapReferences(const CloneMap& map) {
  Transform* before = handle.get();
  map.remap(handle);
  // The copy's own handle came over deflected; centre it. A handle outside the copy is not ours to move.
  if (Transform* h = handle.get(); h && h != before) {
    Vec3 p = h->localPosition();
    h->setLocalPosition({0, 0, p.z});
  }
}

float Joystick::effectiveRadius() const {
  if (radius > 0) return radius;
  float r = 0.5f * std::min(std::fabs(width), std::fabs(height));
  // A base without size gives 1, so follow() does not get a zero radius to divide by.
  return r > 0 ? r : 1.0f;
}

bool Joystick::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

void Joystick::pointerDown(const PointerEvent& e) {
  // A second finger on a held stick is ignored.
  if (isPressed() || !acceptsPointer()) return;
  pointerId_ = e.id;
  pressStartTime_ = time().time();
  pressStartRealTime_ = time().unscaledTime();
  follow(e.position);
  callHandlers(onPress, "stick press handler", this);
}

void Joystick::pointerDrag(const PointerEvent& e) {
  if (e.id == pointerId_) follow(e.position);
}

void Joystick::pointerUp(const PointerEvent& e, bool) {
  if (e.id == pointerId_) dropPointer();
}

void Joystick::dropPointer() {
  if (!isPressed()) return;
  // Cleared before the handlers run, so one that calls dropPointer again returns at once instead
  // of firing them twice.
  pointerId_ = -1;
  setValue({0, 0});
  releaseTime_ = gameObject_ ? time().time() : 0.0;
  callHandlers(onRelease, "stick release handler", this);
}

void Joystick::setInteractable(bool on) {
  interactable = on;
  if (!on) dropPointer();
}

void Joystick::update() {
  // A stick switched off through the field lets go too.
  if (!interactable) dropPointer();
}

void Joystick::onDisable() { dropPointer(); }

void Joystick::follow(Vec2 screen) {
  Rect r = screenRect();
  float pixels = effectiveRadius() * canvasScale() * std::fabs(frame().scale.x);
  if (!(pixels > 0)) return;
  Vec2 v = (screen - r.center()) / pixels;
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = {0, 0};
  // The length is taken before clamping. With 50 pixels to the radius, a touch 100 to the right
  // gives 2 and is cut to 1; one 5 away gives 0.1 and reads 0 under a dead zone of 0.2.
  float len = glm::length(v);
  if (len > 1) v /= len;
  if (len < deadZone) v = {0, 0};
  setValue(v);
}

void Joystick::setValue(Vec2 v) {
  value_ = v;
  if (Transform* h = handle.get()) {
    Vec3 p = h->localPosition();
    float r = effectiveRadius();
    h->setLocalPosition({v.x * r, v.y * r, p.z});
  }
}

}  // namespace pg
