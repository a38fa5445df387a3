// Whole series played headless, as long as a person would play them: from the
// menu by taps through three bot games to the champion, and the executable
// playing a series the menu handed over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "menu/GameTable.h"
#include "tests/modes/ChampionshipSupport.h"
#include "tests/support/UiDriver.h"

using namespace championship_test;
using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::UiDriver;

// No test switch is set, so the three games are whatever the draw gives. The test therefore ties
// each loaded scene to the game id key the reveal wrote, and judges the rest by changes in the
// preferences.
TEST(ChampionshipLongRun, FromTheMenuByTapsThroughThreeBotGamesToTheChampion) {
  TestGame g;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  menu_test::loadMenu(g);
  auto& p = g.prefs();
  ASSERT_TRUE(ui.tap("homeButton_1Player"));
  g.scaledSeconds(1.0);
  ASSERT_TRUE(ui.tap("championShipUIButtonObj"));
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("csRandomGamesButton"));
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("PlayerCountButton_1"));
  g.scaledSeconds(0.6);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != "MainMenu"; }, 600));

  std::vector<std::string> played;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const std::string scene = g.scene().name();
    const auto* entry = game::gameByScene(scene);
    ASSERT_NE(entry, nullptr) << scene;
    EXPECT_EQ(entry->id, p.getInt(gameIdKey(k))) << "game " << k << " is the one revealed";
    EXPECT_LE(entry->id, 9) << "a series from the one-person list plays one-person maps";
    played.push_back(scene);
    // Read again in each scene, so the 20 gold is checked per game and not as a sum over the
    // series.
    const int gold = p.getInt("currentGold_");
    // The bots play until the game's clock runs out.
    ASSERT_TRUE(g.stepUntil([&] { return p.getInt("championshipMode_GameCount") == 3 - k; }, 60 * 200));
    EXPECT_EQ(p.getInt("currentGold_"), gold + 20);
    EXPECT_EQ(p.getInt("playedGameCount"), k);
    // Only the first two games hand over; the third stays in its scene, so waiting for a change
    // there would fail.
    if (k < 3) {
      ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != scene; }, 60 * 10));
    }
  }
  // The draw is held only to differing neighbours, so the first and third game are not compared.
  EXPECT_NE(played[0], played[1]);
  EXPECT_NE(played[1], played[2]);
  auto* line = g.scene().find("lastChampWinner");
  ASSERT_NE(line, nullptr) << "the champion line shows";
  EXPECT_FALSE(game::fx::text(line).empty());
  g.scaledSeconds(8.0);
  EXPECT_EQ(g.scene().name(), played[2]) << "nothing loads after the last game";
  // The brought-forward menu button is the way home, where the series ends.
  ASSERT_TRUE(ui.tap("menuButtonEndGame"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() == "MainMenu"; }, 60 * 10));
  // The series keys are cleared by the menu's start, which needs its first frames after the load.
  g.frames(2);
  EXPECT_EQ(p.getInt("championshipMode"), 0);
  EXPECT_EQ(p.getInt(pointsKey(1)) + p.getInt(pointsKey(2)) + p.getInt(pointsKey(3)) + p.getInt(pointsKey(4)), 0)
      << "the menu's start clears the points";
}

namespace {

// A file that can't be opened gives an empty string, so a failure message built from it still
// prints.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ChampionshipLongRun, TheExecutablePlaysTheSeriesTheRevealWroteAndReportsIt) {
  TempDir dir;
  const std::string prefs = dir.file("p.json");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // executable opens it.
  std::ofstream(prefs) << R"({"version":1,"ints":{"championshipMode":1,"championshipMode_GameCount":3,)"
                          R"("championShip_Game1_Id":3,"championShip_Game2_Id":5,"championShip_Game3_Id":60},)"
                          R"("floats":{},"strings":{}})";
  // Standard error goes to its own file so that it can't mix with the JSON read from the pipe. The
  // timeout ends a hung run, which then fails the exit status check.
  const std::string cmd = "timeout 120 " + std::string(PG_PARTYGAME_EXE) +
                          " --headless --scene _1Player_Map_3 --players 1 --seconds 450 --prefs " + prefs + " 2>" +
                          dir.file("err.txt");
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  // pclose gives a wait status, not an exit code, so the two macros have to take it apart; the
  // child's error text is added when the check fails.
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir.file("err.txt"));
  const auto j = nlohmann::json::parse(out);
  std::vector<std::string> scenes;
  for (const auto& s : j["scenes"]) scenes.push_back(s["name"]);
  // Id 60 is a multi-seat game, so a series started with one player crosses from one kind of map
  // to the other.
  EXPECT_EQ(scenes, (std::vector<std::string>{"_1Player_Map_3", "_1Player_Map_5", "_234Players_Map_6_RunAway"}));
  ASSERT_EQ(j["games"].size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(j["games"][k]["championship"]["remaining"], 2 - k) << k;
  EXPECT_TRUE(j["games"][0]["championship"]["championLine"].is_null()) << "no champion before the last game";
  const auto& series = j["championship"];
  EXPECT_EQ(series["remaining"], 0);
  ASSERT_EQ(series["points"].size(), 4u);
  // Each game gives 5 to its winner or 2 to every seat.
  int total = 0;
  for (const auto& v : series["points"]) total += v.get<int>();
  int expected = 0;
  // A draw adds 2 for each of four seats, so 8. Win, draw, win would make 5 + 8 + 5 = 18.
  for (const auto& game : j["games"]) expected += game["match"]["winner"] == "Draw" ? 8 : 5;
  EXPECT_EQ(total, expected);
  EXPECT_FALSE(series["championLine"].get<std::string>().empty());
}
