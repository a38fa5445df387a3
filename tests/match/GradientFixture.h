#pragma once
// A gradient background over a plain white image, loaded as a scene of its own.
#include "match/GradientBackground.h"
#include "platform/ui/Sprite.h"
#include "tests/support/TestGame.h"

namespace match_test {

inline game::GradientBackground* makeGradient(testing_support::TestGame& game, pg::Color start, pg::Color end) {
  game::GradientBackground* g = nullptr;
  game.loadBuilt("Gradient", [&](pg::Scene& s) {
    auto* image = s.create("background");
    image->addComponent<pg::Sprite>("white");
    g = s.create("gradient")->addComponent<game::GradientBackground>();
    g->backgroundImage = image;
    g->startColor = start;
    g->endColor = end;
  });
  game.frames(1);
  return g;
}

}  // namespace match_test
