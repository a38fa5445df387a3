/*
 * Holds a value, mirrors it into the foreground's fill, and tells the handlers when it changes.
 * Slider turns a pointer position into a fraction of its widget and passes it to the same
 * setValue, so dragging and code obey the same limits.
 */
#include "platform/ui/ProgressBar.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace pg {

// Needed for the starting value, since setValue returns early when nothing changes.
void ProgressBar::awake() { showValue(); }

void ProgressBar::remapReferences(const CloneMap& map) { map.remap(foreground); }

void ProgressBar::showValue() {
  if (Sprite* s = foreground.get()) s->fillAmount = value_;
}

void ProgressBar::setValue(float v, bool notify) {
  if (std::isnan(v)) {
    logLine(gameObject_ ? gameObject_->name : std::string("?"), ": progress value NaN refused");
    return;
  }
  v = clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  // Compared after snapping, so a drag within one step calls no handlers.
  if (v == value_) return;
  value_ = v;
  showValue();
  if (notify) notifyChange();
}

void ProgressBar::notifyChange() {
  // Handlers run from a copy, so one may add or remove handlers, and all get the same value even
  // if one sets another.
  auto copy = onChange;
  float v = value_;
  for (auto& fn : copy)
    if (fn) safeCall("value change handler", this, [&] { fn(v); });
}

bool Slider::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

void Slider::pointerDown(const PointerEvent& e) { follow(e); }
void Slider::pointerDrag(const PointerEvent& e) { follow(e); }

void Slider::follow(const PointerEvent& e) {
  if (!acceptsPointer()) return;
  Widget* area = gameObject().getComponent<Widget>();
  if (!area) return;
  Rect r = area->screenRect();
  // An empty rect would mean dividing by zero below.
  if (r.empty()) return;
  Vec2 t = (e.position - r.min) / r.size();
  float v = 0;
  switch (direction) {
    case SliderDirection::LeftToRight: v = t.x; break;
    case SliderDirection::RightToLeft: v = 1 - t.x; break;
    case SliderDirection::BottomToTop: v = t.y; break;
    case SliderDirection::TopToBottom: v = 1 - t.y; break;
  }
  // A pointer dragged past the widget's edge gives a fraction outside 0..1, which setValue clamps.
  setValue(v);
}

}  // namespace pg
