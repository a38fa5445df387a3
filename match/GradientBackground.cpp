/*
 * Keeps an image filled with a blend of two colours. A change to the pair ends in paint, which
 * rewrites the nine texels and gives the texture to the sprite. SetColor takes a new pair at once,
 * while OverrideColor moves the current pair one small step per call and has to be called until it
 * returns true. update repaints each frame, so colours written straight to startColor or endColor
 * show as well.
 */
#include "match/GradientBackground.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace game {

namespace {
// A channel moves by this much per call, whatever the frame time, so going from 0 to 1 takes about
// 100 calls.
constexpr float kStep = 0.01f;
constexpr float kSameSquared = 9.9999994e-11f;

float stepChannel(float v, float target) {
  if (v > target + kStep) return v - kStep;
  if (v < target - kStep) return v + kStep;
  // Within one step the value lands on the target, so it does not swing around it: 0.495 toward
  // 0.5 gives 0.5.
  return target;
}
pg::Color stepToward(pg::Color from, pg::Color to) {
  return {stepChannel(from.r, to.r), stepChannel(from.g, to.g), stepChannel(from.b, to.b), from.a};
}
// h, s, v in [0, 1].
pg::Color fromHsv(float h, float s, float v) {
  // A hue of 1 is the same as 0. Without the wrap it would reach the default case, and full
  // saturation would come out magenta instead of red.
  const float h6 = (h >= 1.0f ? 0.0f : h) * 6.0f;
  const int sector = static_cast<int>(h6);
  const float f = h6 - sector;
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

bool sameColour(pg::Color a, pg::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db < kSameSquared;
}
}  // namespace

const pg::RoutineTable* GradientBackground::routineTable() const {
  static const pg::RoutineTable table{pg::entry("tutNum", &GradientBackground::tutNum)};
  return &table;
}

void GradientBackground::awake() {
  auto* sprite = backgroundImage ? backgroundImage->getComponent<pg::Sprite>() : nullptr;
  if (sprite) sprite->color = pg::Color::white();
  // Has to exist before SetColor below, because paint returns at once without a texture. Clamp
  // keeps bilinear filtering from mixing the bottom and top rows at the edges.
  backgroundTexture = std::make_shared<pg::Texture2D>(1, 9);
  backgroundTexture->wrapMode = pg::TextureWrap::Clamp;
  backgroundTexture->filterMode = pg::TextureFilter::Bilinear;
  if (initOnAwake) SetColor(startColor, endColor);
}

void GradientBackground::update() {
  if (pg::Input::of(engine()).getDevKeyDown(pg::Key::U)) {
    auto& r = random();
    auto pick = [&r] { return fromHsv(r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), r.range(0.0f, 1.0f)); };
    const pg::Color bottom = pick();
    SetColor(bottom, pick());
  }
  SetColor(startColor, endColor);
}

void GradientBackground::paint(pg::Color bottom, pg::Color top) {
  if (!backgroundTexture) return;
  for (int k = 0; k <= 8; ++k) {
    // Row 2 has t = 0.25, so a channel going from 0.2 to 0.6 is 0.3 there. Rows 0 and 8 take the
    // given colours as they are, free of rounding.
    const float t = k / 8.0f;
    const pg::Color c = k == 0   ? bottom
                        : k == 8 ? top
                                 : pg::Color{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                                             bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
    backgroundTexture->setPixel(0, k, c);
  }
  backgroundTexture->apply();
  if (auto* sprite = backgroundImage ? backgroundImage->getComponent<pg::Sprite>() : nullptr)
    sprite->texture = backgroundTexture;
}

void GradientBackground::SetColor(pg::Color color1, pg::Color color2) {
  startColor = color1;
  endColor = color2;
  paint(color1, color2);
}

void GradientBackground::setColorRand() {
  const size_t n = std::min(startColors.size(), endColors.size());
  if (n == 0) return;
  const int i = random().range(0, static_cast<int>(n));
  SetColor(startColors[i], endColors[i]);
}

void GradientBackground::setColorPos() { SetColor(winColor1, winColor2); }
void GradientBackground::setColorNeg() { SetColor(failColor1, failColor2); }

bool GradientBackground::OverrideColor(pg::Color color1, pg::Color color2) {
  // Tested before the step, so the call that lands on the pair still returns false and the next
  // returns true. TransitionFromTo tests after the step and returns true at once.
  if (sameColour(startColor, color1) && sameColour(endColor, color2)) return true;
  startColor = stepToward(startColor, color1);
  endColor = stepToward(endColor, color2);
  paint(startColor, endColor);
  return false;
}

bool GradientBackground::TransitionFromTo(pg::Color from, pg::Color to, pg::Color& result) {
  result = stepToward(from, to);
  return sameColour(result, to);
}

pg::Routine GradientBackground::tutNum() {
  co_await pg::wait(tutTime);
  if (auto* hand = HandComponentHor.get()) hand->transform().rotate({0, 0, -90});
  co_await pg::wait(tutTime);
  if (auto* hand = HandComponentHor.get()) hand->transform().rotate({0, 0, 90});
  startCoroutine("tutNum");
}

}  // namespace game
