#pragma once
// A mini-game scene loaded headless with its hand-over keys, for the match
// controller's tests.
#include <functional>
#include <string>

#include "match/GameController.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace match_test {

struct Match {
  testing_support::TestGame game;
  game::GameController* gc = nullptr;

  explicit Match(const std::string& map, int people, std::function<void(Match&)> before = {},
                 testing_support::TestGameOptions options = {})
      : game(options) {
    game.prefs().setString("gameType", map);
    game.prefs().setInt("playerCount", people);
    if (before) before(*this);
    load(map);
  }
  Match(const std::string& map, int people, std::function<void(pg::Preferences&)> extra)
      : Match(map, people, [extra](Match& m) {
          if (extra) extra(m.game.prefs());
        }) {}

  void load(const std::string& map) {
    game.load(map);
    gc = game.scene().findComponent<game::GameController>();
  }
  // Loaded, then one frame: creation and scene start have run.
  void started() { game.frames(1); }
  bool untilStarted() { return game.stepUntil([&] { return gc->GAMESTARTED_; }, 600); }
  game::APRController* seat(int i) const {
    const game::Seat* s = game::seatByIndex(i);
    return s ? gc->ragdoll(*s) : nullptr;
  }
};

}  // namespace match_test
