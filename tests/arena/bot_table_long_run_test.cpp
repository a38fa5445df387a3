// One idle person against three bots, eight seeded games each: the person,
// who never touches a control, wins at most one of them; a bot wins most of
// them where the game names a winner; in a scoring game a bot scores in every
// one; and the seeds give different games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena/FigureController.h"
#include "match/GameController.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

struct Game {
  const char* scene;
  bool scoring;          // points decide it, so a bot must score
  // A bot wins most games. The Steal map is a draw at time up by its rules; the
  // derby's bots wreck every car of their colour and tie.
  bool botsDecide = true;
};

void PrintTo(const Game& g, std::ostream* os) { *os << g.scene; }

struct Outcome {
  std::string winner;  // "" while none was named
  std::vector<int> scores;
  int clockLeft = 0;  // a game that ends itself ends at a different moment when played differently
};

// The person plays nothing, unless `pressEvery` (real seconds) has them tap
// their seat's button at that pace; the bots are at the menu's first-use
// difficulty (normal).
Outcome play(const Game& game, uint64_t seed, double pressEvery = 0) {
  testing_support::TestGameOptions options;
  options.seed = seed;
  TestGame g{options};
  g.prefs().setInt("currentSelectedBots_Status", 1);
  scenes::handOver(g.engine(), game.scene, 1);
  g.load(game.scene);
  // The countdown, the 90-tick clock (1.4 scaled seconds a tick) and the end's slow-down.
  constexpr double kLongest = 140;
  Outcome out;
  auto read = [&] {
    nlohmann::json result;
    scenes::describeResult(g.engine(), result);
    const auto& match = result["match"];
    out.winner = match["winner"].is_string() ? match["winner"].get<std::string>() : "";
    out.scores = match["scores"].get<std::vector<int>>();
    out.clockLeft = match["gameTime"].is_number() ? match["gameTime"].get<int>() : 0;
    return !out.winner.empty();
  };
  game::FigureController* person = nullptr;
  if (pressEvery > 0) {
    // From the go, as the bots start then.
    auto* gc = g.scene().findComponent<game::GameController>();
    EXPECT_TRUE(gc && gc->Push_C[0] && g.stepUntil([&] { return gc->GAMESTARTED_; }, 900)) << "a duel's seat 1";
    if (gc) person = dynamic_cast<game::FigureController*>(gc->Push_C[0].get());
  }
  const int framesBetweenPresses = std::max(2, static_cast<int>(pressEvery * 60));
  for (int frame = 0; g.time().time() < kLongest && !read(); ++frame) {
    if (!person) {
      g.frames(30);
      continue;
    }
    // The seat's on-screen button: down for a frame, then up.
    if (frame % framesBetweenPresses == 0) person->pressButton();
    if (frame % framesBetweenPresses == 1) person->releaseButton();
    g.frames(1);
  }
  return out;
}

std::string describe(const Outcome& o) {
  std::ostringstream s;
  s << (o.winner.empty() ? "none" : o.winner) << " [";
  for (size_t i = 0; i < o.scores.size(); ++i) s << (i ? " " : "") << o.scores[i];
  s << "] clock " << o.clockLeft;
  return s.str();
}

class BotTableLongRun : public testing::TestWithParam<Game> {};

TEST_P(BotTableLongRun, TheIdlePersonLosesTheBotsScoreAndSeedsDiffer) {
  const Game& game = GetParam();
  constexpr int kSeeds = 8;
  int personWins = 0, botWins = 0;
  std::set<std::string> distinct;
  std::string table;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const Outcome o = play(game, seed);
    table += "\n  seed " + std::to_string(seed) + ": " + describe(o);
    personWins += o.winner == "Blue";
    botWins += o.winner == "Red" || o.winner == "Green" || o.winner == "Yellow";
    distinct.insert(describe(o));
    if (!game.scoring) continue;
    ASSERT_EQ(o.scores.size(), 4u);
    EXPECT_GT(std::max({o.scores[1], o.scores[2], o.scores[3]}), 0) << "no bot scored on seed " << seed;
  }
  EXPECT_LE(personWins, 1) << table;
  if (game.botsDecide) {
    EXPECT_GE(botWins, kSeeds / 2 + 1) << "the bots decided too few games:" << table;
  }
  EXPECT_GT(distinct.size(), 1u) << "every seed played the same game:" << table;
}

// The maps and figure games where bots used to stand, run off or never score.
INSTANTIATE_TEST_SUITE_P(Games, BotTableLongRun,
                         testing::Values(Game{"_234Players_Map_1_Soccer", true},
                                         Game{"_234Players_Map_4_Chicken", true},
                                         Game{"_234Players_Map_6_RunAway", false},
                                         Game{"_234Players_Map_11_Steal", true, false},
                                         Game{"Sumo", true}, Game{"KnockOut", false}, Game{"Soccer", true},
                                         Game{"RunAway", false}, Game{"Tanks", false}, Game{"Reflex", true},
                                         Game{"Chicken", true}, Game{"Derby", true, false},
                                         Game{"Basketball", true}, Game{"Restaurant", true},
                                         Game{"PushCars", false}, Game{"PullTheRope", false},
                                         Game{"WarShips", false}, Game{"Run", false},
                                         Game{"MonsterTrucks", true},
                                         Game{"_234Players_Map_12_MonsterTrucks", true},
                                         // Three even bots on a mirrored yard often tie at time up.
                                         Game{"Street", true}, Game{"Steal", true, false},
                                         Game{"_234Players_Map_5_ShootingRange", true}),
                         [](const testing::TestParamInfo<Game>& info) {
                           std::string name = info.param.scene;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The two-a-side duels: a person who taps quickly (ten times a second; the
// bots manage about six) wins for their side beside its bot, so the idle
// person's side above loses for want of play, not by the scene.
TEST(BotDuelsLongRun, APersonWhoPressesWinsForTheirSide) {
  for (const char* duel : {"PushCars", "PullTheRope"}) {
    int blueWins = 0;
    std::string table;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      const Outcome o = play(Game{duel, false}, seed, 0.1);
      blueWins += o.winner == "Blue";
      table += "\n  seed " + std::to_string(seed) + ": " + describe(o);
    }
    EXPECT_GE(blueWins, 5) << duel << table;
  }
}

}  // namespace
