#pragma once
// A value from 0 to 1 shown by a foreground sprite's fill; a Slider is one
// that the pointer drags along its widget. Change handlers run whenever the
// value changes, set by the pointer or by code.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widget.h"

namespace pg {

class Sprite;

class ProgressBar : public Behaviour {
 public:
  PG_COMPONENT(ProgressBar)

  // Its fill amount follows the value.
  Ref<Sprite> foreground;
  // Above 1: the value snaps to that many evenly spaced steps (0 and 1 included).
  int numberOfSteps = 0;
  std::vector<std::function<void(float)>> onChange;

  float value() const { return value_; }
  // Clamped to 0..1 and snapped to the steps; NaN is refused with a log line.
  void setValue(float v, bool notify = true);
  // Runs the change handlers with the current value.
  void notifyChange();

  void awake() override;
  void remapReferences(const CloneMap& map) override;

 protected:
  void showValue();
  float value_ = 0;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ProgressBar, public PointerHandler {
 public:
  PG_COMPONENT(Slider)

  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;

  bool acceptsPointer() const override;
  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;

 private:
  void follow(const PointerEvent& e);
};

}  // namespace pg
