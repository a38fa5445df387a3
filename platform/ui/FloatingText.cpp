/*
 * Keeps a list of timed texts, works out from their ages where and how strongly each is drawn, and
 * places canvas objects over moving world points. Entries are appended as they arrive, so the
 * vector runs from oldest to newest and shown() stacks them by walking it backwards. Both classes
 * register with the scene's UiSystem when they are enabled.
 */
#include "platform/ui/FloatingText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace pg {

FloatingText::FloatingText() {
  raycastTarget = false;
  width = 0;
  height = 0;
  // Rise 60 units and fade out over the second after the stay; pop in over 0.1 s.
  offsetCurve = AnimationCurve::easeInOut(0, 0, 1, 60);
  alphaCurve = AnimationCurve::linear(0, 1, 1, 0);
  scaleCurve = AnimationCurve::easeInOut(0, 0.5f, 0.1f, 1);
}

double FloatingText::now() const { return gameObject_ ? time().unscaledTime() : 0.0; }

void FloatingText::onEnable() {
  Widget::onEnable();
  scene().system<UiSystem>().addFloatingText(this);
}

void FloatingText::add(std::string text, Color color, float staySeconds) {
  if (std::isnan(staySeconds)) {
    logLine("floating text '", text, "': NaN stay time taken as 0");
    staySeconds = 0;
  }
  if (staySeconds < 0) staySeconds = 0;
  entries_.push_back({std::move(text), color, staySeconds, now()});
}

float FloatingText::curvesEnd() const { return std::max(offsetCurve.endTime(), alphaCurve.endTime()); }

void FloatingText::expire() {
  double t = now();
  float end = curvesEnd();
  // The test is strict, as in shown(), so an entry still counts at the exact end of its curves.
  std::erase_if(entries_, [&](const Entry& e) { return t - e.addedAt - e.stay > end; });
}

std::vector<FloatingText::Shown> FloatingText::shown() const {
  std::vector<Shown> out;
  double t = now();
  float end = curvesEnd();
  float spacing = lineSpacing > 0 ? lineSpacing : static_cast<float>(fontSize);
  float groupAlpha = cascadedAlpha();
  float floor = -kInfinity;
  // Newest first, so each older entry is pushed above the ones after it.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    float age = static_cast<float>(t - it->addedAt);
    float after = std::max(0.0f, age - it->stay);
    if (after > end) continue;
    float rise = offsetCurve.evaluate(after);
    // An entry takes its own rise unless that would overlap the newer one below. With spacing 24,
    // a newest entry at 0 sets the floor to 24, so an older one risen 10 goes to 24, while one
    // risen 60 stays at 60.
    float y = std::max(rise, floor);
    floor = y + spacing;
    Shown s;
    s.text = it->text;
    s.color = it->color;
    s.color.a = it->color.a * clamp01(alphaCurve.evaluate(after)) * groupAlpha;
    // Parsed with the faded colour, so the base colour handed to the runs already carries the
    // alpha.
    s.runs = parseMarkup(it->text, s.color).runs;
    s.offset = {0, y};
    s.scale = scaleCurve.empty() ? 1.0f : scaleCurve.evaluate(age);
    out.push_back(std::move(s));
  }
  return out;
}

void FloatingText::follow(Transform& target, Vec3 worldOffset) {
  UiFollow* f = gameObject().getComponent<UiFollow>();
  if (!f) f = gameObject().addComponent<UiFollow>();
  f->target = &target;
  f->worldOffset = worldOffset;
}

void UiFollow::onEnable() { scene().system<UiSystem>().addFollow(this); }

void UiFollow::place() {
  Transform* t = target.get();
  if (!t) return;
  UiSystem& ui = scene().system<UiSystem>();
  Vec3 screen = ui.worldToScreen(t->position() + worldOffset);
  onScreen_ = screen.z > 0 && std::isfinite(screen.x) && std::isfinite(screen.y);
  // The object keeps its last position here, since a point behind the camera or a non-finite
  // projection gives no usable place.
  if (!onScreen_) return;
  const UIRoot* root = ui::rootOf(gameObject());
  Vec2 canvas = ui::screenToCanvas(root, engine(), {screen.x, screen.y});
  transform().setLocalPosition(ui::localPositionFor(gameObject(), canvas));
}

}  // namespace pg
