/*
 * Moves a progress between 0 and 1 over time and maps it through the curve or ease onto one
 * property of the object. The static begin() helpers find or add the component, take the current
 * value as the start and end in play(), while UiSystem calls step() each frame once onEnable() has
 * registered the transition. Both play() and step() hand the progress to sample(), which ends in
 * the subclass's apply(), and finish() runs the handlers. Progress keeps its meaning in both
 * directions: playing in reverse counts down from 1 to 0.
 */
#include "platform/ui/Transition.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace pg {

void UiTransition::onEnable() { scene().system<UiSystem>().addTransition(this); }

void UiTransition::sample(float p) {
  float t = curve.empty() ? evaluateEase(ease, p) : curve.evaluate(p);
  apply(t);
}

// The delay counts only when play starts from the beginning of its direction, so reversing
// halfway, at 0.4 say, moves off without waiting.
void UiTransition::play(bool forward) {
  direction_ = forward ? 1 : -1;
  bool atStart = forward ? progress_ <= 0 : progress_ >= 1;
  delayLeft_ = atStart && delay > 0 ? delay : 0;
  playing_ = true;
  playFrame_ = gameObject_ ? time().frameCount() : -1;
  // With no duration and no delay, the end value and the handlers come inside this call, before
  // play() returns, whatever the style. The negated test also takes in a NaN duration.
  if (!(duration > 0) && delayLeft_ <= 0) {
    progress_ = forward ? 1 : 0;
    sample(static_cast<float>(progress_));
    finish();
  }
}

void UiTransition::begin(float seconds) {
  if (std::isnan(seconds)) {
    logLine(typeName(), " on '", gameObject_ ? gameObject_->name : std::string("?"), "': NaN duration taken as 0");
    seconds = 0;
  }
  duration = seconds;
  progress_ = 0;
  play(true);
}

template <class T, class V>
T& UiTransition::start(T& t, float seconds, V from, V to) {
  t.from = from;
  t.to = to;
  // The qualified name is needed because the static begin() of each transition hides this one.
  t.UiTransition::begin(seconds);
  return t;
}

void UiTransition::resetToBeginning() {
  progress_ = direction_ > 0 ? 0 : 1;
  delayLeft_ = 0;
  sample(static_cast<float>(progress_));
}

void UiTransition::step(float realDt, float scaledDt, int64_t frame) {
  if (!playing_ || frame == playFrame_) return;
  double dt = ignoreTimeScale ? realDt : scaledDt;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The part of the frame left after the delay goes into the motion: 0.02 s of delay and a 0.05
    // s frame leave 0.03 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  if (!(duration > 0)) {
    progress_ = direction_ > 0 ? 1 : 0;
    sample(static_cast<float>(progress_));
    if (style == TransitionStyle::Once) finish();
    return;
  }
  progress_ += direction_ * dt / duration;
  // Whole frames of 1/60 s add up to a hair under the duration in float.
  constexpr double kEndSlack = 1e-6;
  switch (style) {
    case TransitionStyle::Once:
      if (direction_ > 0 && progress_ >= 1 - kEndSlack) {
        progress_ = 1;
        sample(1);
        finish();
        return;
      }
      if (direction_ < 0 && progress_ <= kEndSlack) {
        progress_ = 0;
        sample(0);
        finish();
        return;
      }
      break;
    case TransitionStyle::Loop:
      // Keeps the fraction in either direction: 1.25 becomes 0.25 and -0.25 becomes 0.75.
      progress_ -= std::floor(progress_);
      break;
    case TransitionStyle::PingPong:
      // A long frame can cross both ends; fold until inside.
      for (int i = 0; i < 8 && (progress_ > 1 || progress_ < 0); ++i) {
        if (progress_ > 1) {
          progress_ = 2 - progress_;
          direction_ = -1;
        } else {
          progress_ = -progress_;
          direction_ = 1;
        }
      }
      // Catches a progress that eight folds did not bring inside.
      progress_ = std::clamp(progress_, 0.0, 1.0);
      break;
  }
  sample(static_cast<float>(progress_));
}

// playing_ goes false first, so a handler may start the transition again and have it stay playing.
void UiTransition::finish() {
  playing_ = false;
  callHandlers(onFinished, "transition finished handler", this);
  // Moved out before the calls, so a one-time handler that adds another leaves it for the next
  // finish.
  auto once = std::move(onFinishedOnce);
  onFinishedOnce.clear();
  callHandlers(once, "transition finished handler", this);
}

namespace {
Widget* targetWidget(const Component& c) {
  Widget* w = c.gameObject().getComponent<Widget>();
  return w;
}
template <class T>
T& addOrReuse(GameObject& object) {
  if (T* t = object.getComponent<T>()) return *t;
  return *object.addComponent<T>();
}
}  // namespace

float AlphaTransition::value() const {
  Widget* w = targetWidget(*this);
  return w ? w->alpha : 1.0f;
}

void AlphaTransition::setValue(float a) {
  if (Widget* w = targetWidget(*this)) w->alpha = a;
}

void AlphaTransition::apply(float t) { setValue(lerpUnclamped(from, to, t)); }

AlphaTransition& AlphaTransition::begin(GameObject& object, float seconds, float to) {
  // A reused component keeps its delay, ease, curve and style; of its settings only from, to and
  // duration are set anew.
  auto& t = addOrReuse<AlphaTransition>(object);
  if (!object.getComponent<Widget>()) logLine("alpha transition on '", object.name, "': it has no widget to fade");
  return start(t, seconds, t.value(), to);
}

void ColorTransition::apply(float t) {
  if (Widget* w = targetWidget(*this))
    w->color = Color(lerpUnclamped(from.r, to.r, t), lerpUnclamped(from.g, to.g, t), lerpUnclamped(from.b, to.b, t),
                     lerpUnclamped(from.a, to.a, t));
}

ColorTransition& ColorTransition::begin(GameObject& object, float seconds, Color to) {
  auto& t = addOrReuse<ColorTransition>(object);
  Widget* w = object.getComponent<Widget>();
  if (!w) logLine("colour transition on '", object.name, "': it has no widget to colour");
  return start(t, seconds, w ? w->color : Color::white(), to);
}

void PositionTransition::apply(float t) {
  Vec3 p = from + (to - from) * t;
  if (worldSpace)
    transform().setPosition(p);
  else
    transform().setLocalPosition(p);
}

PositionTransition& PositionTransition::begin(GameObject& object, float seconds, Vec3 to, bool worldSpace) {
  auto& t = addOrReuse<PositionTransition>(object);
  // Set before start(), which applies a position at once when the duration and delay are zero.
  t.worldSpace = worldSpace;
  return start(t, seconds, worldSpace ? object.transform().position() : object.transform().localPosition(), to);
}

void ScaleTransition::apply(float t) { transform().setLocalScale(from + (to - from) * t); }

ScaleTransition& ScaleTransition::begin(GameObject& object, float seconds, Vec3 to) {
  auto& t = addOrReuse<ScaleTransition>(object);
  return start(t, seconds, object.transform().localScale(), to);
}

void RotationTransition::apply(float t) { transform().setLocalEulerAngles(from + (to - from) * t); }

RotationTransition& RotationTransition::begin(GameObject& object, float seconds, Vec3 toEuler) {
  auto& t = addOrReuse<RotationTransition>(object);
  return start(t, seconds, object.transform().localEulerAngles(), toEuler);
}

}  // namespace pg
