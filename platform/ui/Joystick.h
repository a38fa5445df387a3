#pragma once
// The on-screen stick: a base widget with a handle inside it. A touch that
// lands on the base holds the stick until it lifts; its offset from the
// centre, in radii and clamped to the unit circle, is the value (x right,
// y up). Several sticks can be held at once, one finger each.
//
// The stick only reports: values, pressed state, press and release events
// and the press start time. Writing per-seat keys is the game's business.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Widget.h"

namespace pg {

class Joystick : public Widget, public PointerHandler {
 public:
  // A copy starts released, whatever finger holds the original.
  std::unique_ptr<Component> clone() const override;
  const char* typeName() const override { return "Joystick"; }

  // Canvas units of full deflection; 0 takes half the smaller side of the base.
  float radius = 0;
  // Deflections shorter than this (in radii) read 0.
  float deadZone = 0;
  // Follows the deflection in the base's local units (the child "Handle").
  Ref<Transform> handle;
  bool interactable = true;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;

  Vec2 value() const { return value_; }
  float x() const { return value_.x; }
  float y() const { return value_.y; }
  bool isPressed() const { return pointerId_ >= 0; }
  int pointerId() const { return pointerId_; }
  // Scaled and real time when the current (or last) press began; -1 before any.
  double pressStartTime() const { return pressStartTime_; }
  double pressStartRealTime() const { return pressStartRealTime_; }
  double releaseTime() const { return releaseTime_; }

  // Lets go of the finger as if it had lifted (release handlers run).
  void dropPointer();
  // Off: drops the finger and takes no more until switched on.
  void setInteractable(bool on);
  // Radius in canvas units as used (the field, or the base's default).
  float effectiveRadius() const;

  bool acceptsPointer() const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool over) override;
  void update() override;
  void onDisable() override;
  void remapReferences(const CloneMap& map) override;

 private:
  void follow(Vec2 screen);
  void setValue(Vec2 v);
  int pointerId_ = -1;
  Vec2 value_{0, 0};
  double pressStartTime_ = -1;
  double pressStartRealTime_ = -1;
  double releaseTime_ = -1;
};

}  // namespace pg
