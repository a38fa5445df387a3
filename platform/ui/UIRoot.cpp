/*
 * Works out how large the canvas is and how many screen pixels one canvas unit takes, from the
 * screen size and the reference resolution.
 */
#include "platform/ui/UIRoot.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace pg {

Vec2 UIRoot::screenSize() const {
  if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
  return Screen::of(engine()).size();
}

float UIRoot::scaleFactor() const {
  Vec2 s = screenSize();
  Vec2 r = referenceResolution;
  if (!(r.x > 0) || !(r.y > 0) || !(s.x > 0) || !(s.y > 0)) return 1;
  float m = clamp01(matchWidthOrHeight);
  // Blending the logarithms keeps the mix even: ratios of 2 and 0.5 at a match of 0.5 give 1, not
  // 1.25.
  float f = std::exp(lerpUnclamped(std::log(s.x / r.x), std::log(s.y / r.y), m));
  return std::isfinite(f) && f > 0 ? f : 1.0f;
}

// A 1440 by 1080 screen matched by height to 720 has a scale of 1.5 and a canvas of 960 by 720.
Vec2 UIRoot::canvasSize() const { return screenSize() / scaleFactor(); }

void UIRoot::awake() {
  // The input service routes touches to widgets; make sure it runs.
  Input::of(engine());
}

GameObject* UIRoot::create(Scene& scene, Vec2 referenceResolution) {
  GameObject* o = scene.create(kObjectName);
  o->addComponent<UIRoot>()->referenceResolution = referenceResolution;
  return o;
}

}  // namespace pg
