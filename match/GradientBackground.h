#pragma once
// A canvas image painted with a vertical two-colour gradient from a 1 x 9
// texture rebuilt every frame, with preset win, fail and random pairs, and a
// tutorial hand turned back and forth.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace pg {
class Texture2D;
}

namespace game {

class GradientBackground : public pg::Behaviour {
 public:
  PG_COMPONENT(GradientBackground)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> backgroundImage;  // carries the sprite that shows the gradient
  pg::Color startColor = pg::Color::white(), endColor = pg::Color::white();
  pg::Color winColor1 = pg::Color::white(), winColor2 = pg::Color::white();
  pg::Color failColor1 = pg::Color::white(), failColor2 = pg::Color::white();
  std::vector<pg::Color> startColors, endColors;
  bool initOnAwake = true;
  std::shared_ptr<pg::Texture2D> backgroundTexture;
  pg::Ref<pg::GameObject> HandComponentHor;
  float tutTime = 3;

  void awake() override;
  void update() override;

  void SetColor(pg::Color color1, pg::Color color2);
  void setColorRand();
  void setColorPos();
  void setColorNeg();
  // One fading step toward the pair; true once it is reached. Alpha is kept,
  // so reaching means matching red, green and blue (a caller waiting for an
  // alpha-only change would otherwise wait forever).
  bool OverrideColor(pg::Color color1, pg::Color color2);
  // One fading step of one colour; true when the stepped colour equals `to`.
  // Only red, green and blue are stepped, so a pair that differs in alpha
  // alone is reported reached once the colour channels match.
  static bool TransitionFromTo(pg::Color from, pg::Color to, pg::Color& result);
  pg::Routine tutNum();

 private:
  void paint(pg::Color bottom, pg::Color top);
};

}  // namespace game
