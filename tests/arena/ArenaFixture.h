#pragma once
// A figure-game scene loaded as the menu would hand it over: the game type and
// the number of people stored, then the scene by name.
#include <cmath>
#include <functional>
#include <string>

#include "arena/FigureController.h"
#include "match/GameController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestGame.h"

namespace arena_test {

struct Arena {
  testing_support::TestGame game;
  game::GameController* gc = nullptr;
  std::string type;

  Arena(std::string gameType, int people, const std::function<void(pg::Preferences&)>& before = {})
      : type(std::move(gameType)) {
    auto& p = game.prefs();
    p.setString("gameType", type);
    p.setInt("playerCount", people);
    p.setInt("currentGold_", 100);
    p.setInt("oneTimePrefForLevelSystem", 1);
    if (before) before(p);
    game.load(type);
    gc = game.scene().findComponent<game::GameController>();
  }
  bool untilStarted() { return game.stepUntil([&] { return gc->GAMESTARTED_; }, 600); }
  pg::Preferences& prefs() { return game.prefs(); }
  pg::Scene& scene() { return game.scene(); }
  pg::RecordingSink& sounds() { return *pg::AudioSystem::of(game.engine()).recorder(); }

  template <class C = game::FigureController>
  C* figure(int seat) {
    auto* o = scene().findIncludingInactive(type + "_" + std::to_string(seat));
    return o ? o->getComponent<C>() : nullptr;
  }
  pg::Rigidbody* body(int seat) { return figure(seat)->m_Rigidbody.get(); }
  // Clips played on one figure's own source.
  int playedOn(const std::string& clip, const std::string& object) {
    int n = 0;
    for (const auto& e : sounds().played(clip)) n += e.source == object;
    return n;
  }
};

// Heading about the vertical axis, in degrees.
inline float yawOf(const pg::Transform& t) {
  const pg::Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}
// The signed smallest difference b − a of two headings.
inline float turned(float a, float b) {
  float d = b - a;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace arena_test
