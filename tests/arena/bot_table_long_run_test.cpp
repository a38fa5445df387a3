// One idle person against three bots, eight seeded games each: the person,
// who never touches a control, wins at most one of them; in a scoring game a
// bot scores in every one; and the seeds give different games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/SceneCatalog.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

struct Game {
  const char* scene;
  bool scoring;  // points decide it, so a bot must score
};

void PrintTo(const Game& g, std::ostream* os) { *os << g.scene; }

struct Outcome {
  std::string winner;  // "" while none was named
  std::vector<int> scores;
};

// The person plays nothing; the bots are at the menu's first-use difficulty (normal).
Outcome play(const Game& game, uint64_t seed) {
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
    return !out.winner.empty();
  };
  while (g.time().time() < kLongest && !read()) g.frames(30);
  return out;
}

std::string describe(const Outcome& o) {
  std::ostringstream s;
  s << (o.winner.empty() ? "none" : o.winner) << " [";
  for (size_t i = 0; i < o.scores.size(); ++i) s << (i ? " " : "") << o.scores[i];
  s << "]";
  return s.str();
}

class BotTableLongRun : public testing::TestWithParam<Game> {};

TEST_P(BotTableLongRun, TheIdlePersonLosesTheBotsScoreAndSeedsDiffer) {
  const Game& game = GetParam();
  constexpr int kSeeds = 8;
  int personWins = 0;
  std::set<std::string> distinct;
  std::string table;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const Outcome o = play(game, seed);
    table += "\n  seed " + std::to_string(seed) + ": " + describe(o);
    personWins += o.winner == "Blue";
    distinct.insert(describe(o));
    if (!game.scoring) continue;
    ASSERT_EQ(o.scores.size(), 4u);
    EXPECT_GT(std::max({o.scores[1], o.scores[2], o.scores[3]}), 0) << "no bot scored on seed " << seed;
  }
  EXPECT_LE(personWins, 1) << table;
  EXPECT_GT(distinct.size(), 1u) << "every seed played the same game:" << table;
}

// The maps and figure games where bots used to stand, run off or never score.
INSTANTIATE_TEST_SUITE_P(Games, BotTableLongRun,
                         testing::Values(Game{"_234Players_Map_1_Soccer", true},
                                         Game{"_234Players_Map_4_Chicken", true},
                                         Game{"_234Players_Map_6_RunAway", false},
                                         Game{"_234Players_Map_11_Steal", true},
                                         Game{"Sumo", false}, Game{"KnockOut", false}, Game{"Soccer", true},
                                         Game{"RunAway", false}, Game{"Tanks", false}, Game{"Reflex", true},
                                         Game{"Chicken", true}, Game{"Derby", true},
                                         Game{"Basketball", true}, Game{"Restaurant", true},
                                         Game{"MonsterTrucks", true},
                                         Game{"_234Players_Map_12_MonsterTrucks", true},
                                         Game{"Street", true}, Game{"Steal", true},
                                         Game{"_234Players_Map_5_ShootingRange", true}),
                         [](const testing::TestParamInfo<Game>& info) {
                           std::string name = info.param.scene;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
