#pragma once
// Helpers of the fight scenarios: a body's momentum, a hand's touch, the fail indicators.
#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"
#include <gtest/gtest.h>

#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace ragdoll_test {

// Linear momentum of every body of a player (parts and hands).
inline pg::Vec3 momentum(const game::APRController& apr) {
  pg::Vec3 p{0, 0, 0};
  for (auto* rb : apr.gameObject().getComponentsInChildren<pg::Rigidbody>()) p += rb->mass() * rb->velocity();
  return p;
}

// The hand's contact handler as a new contact with the part reports it.
inline void touch(game::HandContact& hand, pg::GameObject& part) {
  pg::Collision c;
  c.gameObject = &part;
  c.rigidbody = part.getComponent<pg::Rigidbody>();
  c.transform = &part.transform();
  hand.onCollisionEnter(c);
}

// Fail indicators for the arena's match controller: sprites 0-3 and labels 4-7, Blue to Yellow.
inline void addFailIndicators(pg::Scene& s) {
  auto* gc = s.findComponent<game::GameController>();
  for (int i = 0; i < 8; ++i) {
    auto* o = s.create("failIndicator_" + std::to_string(i));
    o->setActive(false);
    gc->failIndicators.push_back(o);
  }
}

inline bool failIndicatorShown(testing_support::TestGame& game, game::SeatColor c) {
  auto* gc = game.scene().findComponent<game::GameController>();
  const size_t i = static_cast<size_t>(game::seat(c).index - 1);
  return i < gc->failIndicators.size() && gc->failIndicators[i] && gc->failIndicators[i]->activeSelf();
}

// Blue facing Red a step away, Red a multi-seat bot, one-person play, fail indicators up.
struct FightArena : ::testing::Test {
  testing_support::TestGame game{arenaOptions()};
  game::APRController* blue = nullptr;
  game::APRController* red = nullptr;

  void load(const std::string& gameType = "") {
    game.prefs().setInt("playerCount", 1);
    game.prefs().setString("gameType", gameType);
    game.loadBuilt("FightArena", [](pg::Scene& s) {
      buildArena(s, {{game::SeatColor::Blue, {0, 0, 0}, 0}, {game::SeatColor::Red, {0, 0, 1.6f}, 180}});
      addFailIndicators(s);
    });
    blue = player(game, game::SeatColor::Blue);
    red = player(game, game::SeatColor::Red);
    red->botMode_234Players = true;  // passes the bot test, so its hands grab without a stick
    game.scaledSeconds(1);
  }
  double now() { return game.time().time(); }
};

}  // namespace ragdoll_test
