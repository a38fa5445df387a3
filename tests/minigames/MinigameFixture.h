#pragma once
// Loads a multi-seat map for the carry, gun and lap-car tests, and makes the
// contacts a ragdoll hand or a bullet would get from the physics.
#include <string>
#include <string_view>

#include "match/GameController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace minigame_test {

inline game::GameController* loadMap(testing_support::TestGame& g, std::string_view map, int people) {
  g.prefs().setInt("playerCount", people);
  g.prefs().setString("gameType", std::string(map));
  g.load(std::string(map));
  return g.scene().findComponent<game::GameController>();
}

inline pg::Collision contactWith(pg::GameObject& other) {
  pg::Collision c;
  c.gameObject = &other;
  c.transform = &other.transform();
  c.rigidbody = other.getComponent<pg::Rigidbody>();
  c.contacts.push_back({other.transform().position()});
  return c;
}

// Steps frames until the scaled clock reads `t`.
inline void stepTo(testing_support::TestGame& g, double t) {
  while (g.time().time() < t - 1e-6) g.frames(1);
}

}  // namespace minigame_test
