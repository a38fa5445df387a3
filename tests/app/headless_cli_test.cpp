// The partygame executable, headless: options, scripts and whole walks run as
// a script would run them, checked by exit code, standard error and the
// result line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "platform/render/Camera.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TempDir;

struct Result {
  int exitCode = -1;
  std::string out;  // standard output: the result line
  std::string err;
  nlohmann::json json() const {
    auto j = nlohmann::json::parse(out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "no JSON result line in: " << out << "\n" << err;
    return j;
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The real executable, as a shell script runs it.
Result runGame(const TempDir& dir, const std::string& args) {
  const std::string errFile = dir.file("stderr.txt");
  // A run that never ends is a failure, not a stuck suite.
  std::string cmd = "timeout 120 " + std::string(PG_PARTYGAME_EXE) + " " + args + " 2>" + errFile;
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = readFile(errFile);
  return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A player who has been through the first-use gates.
std::string returningPlayer(const TempDir& dir) {
  std::string prefs = dir.file("prefs.json");
  writeFile(prefs, R"({"ints":{"inFirstLanguageSelected":1}})");
  return prefs;
}

struct BadCase {
  const char* args;
  const char* message;  // a part of what standard error says
};

// Each case exits 2 with its message and prints no result: nothing ran.
void expectNothingRuns(const TempDir& dir, const std::string& common, std::initializer_list<BadCase> cases) {
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = runGame(dir, common + " " + c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

std::vector<std::string> sceneNames(const nlohmann::json& j) {
  std::vector<std::string> names;
  for (auto& s : j["scenes"]) names.push_back(s["name"]);
  return names;
}

}  // namespace

TEST(AppHeadless, PlaysASceneByNameOrSlotAndPrintsOneJsonLine) {
  TempDir dir;
  std::string prefs = dir.file("p.json");
  for (std::string scene : {"_234Players_Map_2_Combat", "11"}) {
    auto r = runGame(dir, "--headless --scene " + scene + " --players 3 --seconds 2 --dump-prefs --prefs " + prefs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = r.json();
    EXPECT_EQ(j["scene"], "_234Players_Map_2_Combat");
    EXPECT_GE(j["scaledSeconds"].get<double>(), 2.0);
    EXPECT_GT(j["frames"].get<int>(), 0);
    EXPECT_EQ(j["prefs"]["gameType"], "_234Players_Map_2_Combat");
    EXPECT_EQ(j["prefs"]["playerCount"], 3);
    EXPECT_EQ(j["stoppedBy"], "seconds");
    EXPECT_EQ(sceneNames(j), std::vector<std::string>{"_234Players_Map_2_Combat"});
    ASSERT_EQ(j["games"].size(), 1u);
    EXPECT_EQ(j["games"][0]["match"]["gameType"], "_234Players_Map_2_Combat");
  }
}

// Each bad value stops the run before anything plays, with a message naming
// the option: no result line, exit 2.
TEST(AppHeadless, BadOptionValuesExitTwoNamingTheOption) {
  TempDir dir;
  expectNothingRuns(dir, "--headless --seconds 1 --prefs " + dir.file("p.json"), {
      {"--seed nan", "--seed"},
      {"--seed -1", "--seed"},
      {"--seed 1.5", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed ''", "--seed"},
      {"--seconds inf", "--seconds"},
      {"--seconds nan", "--seconds"},
      {"--seconds -1", "--seconds"},
      {"--seconds 1e400", "--seconds"},
      {"--seconds 1000000", "--seconds"},
      {"--seconds ten", "--seconds"},
      {"--seconds 0x10", "--seconds"},
      {"--seconds ' 5'", "--seconds"},
      {"--seconds 5x", "--seconds"},
      {"--players 0", "--players"},
      {"--players 5", "--players"},
      {"--players 2.5", "--players"},
      {"--players nan", "--players"},
      {"--players 4294967297", "--players"},
      {"--after nan", "--after"},
      {"--scene 4294967297", "--scene: no build slot 4294967297"},
      {"--scene 23", "--scene: no build slot 23 (slots 0 to 22)"},
      {"--scene -1", "--scene: unknown scene '-1'"},
      {"--scene NoSuchMap", "--scene: unknown scene 'NoSuchMap'"},
      {"--until-scene NoSuchMap", "--until-scene: unknown scene 'NoSuchMap'"},
      {"--bogus", "unknown option: --bogus"},
  });
}

// Scripts are checked whole before the first frame: a bad action exits 2 and nothing runs.
TEST(AppHeadless, BadActionsExitTwoBeforeAnythingRuns) {
  TempDir dir;
  expectNothingRuns(dir, "--headless --prefs " + dir.file("p.json"), {
      {"--tap homeButton_1Player", "no time"},
      {"--tap homeButton_1Player@soon", "'soon' is not a time"},
      {"--tap homeButton_1Player@-1", "'-1' is not a time"},
      {"--tap homeButton_1Player@nan", "'nan' is not a time"},
      {"--tap @1", "no object named"},
      {"--tap homeButton_1Player@20", "after the end of the run (--seconds 10)"},
      {"--key Jump@1", "unknown key 'Jump'"},
      {"--key W@2-1", "released before it is pressed"},
      {"--key C@1", "developer keys need --dev-keys"},
      {"--stick Purple:1,0@1-2", "no seat 'Purple'"},
      {"--stick 5:1,0@1-2", "no seat '5'"},
      {"--stick Blue:inf,0@1-2", "'inf' is not a stick value"},
      {"--stick Blue:2,0@1-2", "'2' is not a stick value"},
      {"--stick Blue:1,0@1", "from a start to a later end"},
      {"--stick Blue:1@1-2", "expected SEAT:X,Y@START-END"},
      {"--script /nonexistent/walk.txt", "--script: cannot read"},
  });
  // A folder or a FIFO is no file to read: it is refused, not read as empty or waited on.
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  expectNothingRuns(dir, "--headless --prefs " + dir.file("p.json"), {
      {("--script " + fifo).c_str(), "--script: '" },
      {("--settings " + fifo).c_str(), "is not a plain file"},
      {("--script " + dir.path()).c_str(), "is a folder"},
      {("--settings " + dir.path()).c_str(), "--settings: '"},
  });
  // A window run takes a scripted person only for a screenshot.
  expectNothingRuns(dir, "--prefs " + dir.file("p.json"),
                    {{"--tap homeButton_1Player@1", "need --headless or --screenshot"},
                     {"--screenshot x.png --until-scene MainMenu", "--until-scene needs --headless"}});
  // A developer key is a key like any other once they are on.
  auto r = runGame(dir, "--headless --dev-keys --seconds 2 --key C@1 --prefs " + dir.file("p.json"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(AppHeadless, AScriptFileIsCheckedWholeAndRunsInTimeOrder) {
  TempDir dir;
  const std::string prefs = returningPlayer(dir);
  const std::string good =
      "# out of order on purpose\n"
      "key Back at 2.5 to 2.6\n"
      "tap homeButton_1Player at 0.5   # the game list\n"
      "\n"
      "stick Blue 1,0 at 1 to 2\n";
  writeFile(dir.file("bad.txt"), good + "tap homeButton_Party at 3\njump at 4\n");
  auto r = runGame(dir, "--headless --script " + dir.file("bad.txt") + " --prefs " + prefs);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(contains(r.err, dir.file("bad.txt") + ":7: unknown action 'jump'")) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile(prefs), R"({"ints":{"inFirstLanguageSelected":1}})") << "nothing ran";

  writeFile(dir.file("good.txt"), good);
  r = runGame(dir, "--headless --seconds 4 --script " + dir.file("good.txt") + " --prefs " + prefs);
  auto j = r.json();
  ASSERT_EQ(j["actions"].size(), 3u) << r.out;
  EXPECT_EQ(j["actions"][0]["action"], "tap homeButton_1Player at 0.5");
  EXPECT_EQ(j["actions"][0]["status"], "done");
  // The menu has no sticks: refused, with why, and the run says so at the end.
  EXPECT_EQ(j["actions"][1]["action"], "stick Blue 1,0 at 1 to 2");
  EXPECT_EQ(j["actions"][1]["status"], "refused");
  EXPECT_TRUE(contains(j["actions"][1]["reason"], "no object named 'Joystick_Blue'")) << j["actions"][1];
  EXPECT_EQ(j["actions"][2]["action"], "key Back at 2.5 to 2.6");
  EXPECT_EQ(j["actions"][2]["status"], "done");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(contains(r.err, "refused: stick Blue 1,0 at 1 to 2: no object named 'Joystick_Blue'")) << r.err;
}

// From a fresh store the first-use panels cover the home screen; a person
// walks through them, then the one-person list, its first tile and Start.
TEST(AppHeadless, AFreshStoreWalksFromTheMenuIntoAGameByTaps) {
  TempDir dir;
  writeFile(dir.file("walk.txt"),
            "tap homeButton_1Player at 0.3\n"  // still covered
            "tap languageDoneButton at 0.5\n"
            "tap monthIncrease at 1\n"
            "tap dayIncrease at 1.2\n"
            "tap yearIncrease at 1.4\n"
            "tap AgeSettingsConfirmButton at 1.8\n"
            "tap privacyPolicyCheckbox at 2.4\n"
            "tap privacyPolicyConfirmButton at 2.8\n"
            "tap homeButton_1Player at 3.6\n"
            "tap 1 at 5\n"
            "tap hatScreen_StartButton at 6\n");
  auto r = runGame(dir, "--headless --seconds 8 --script " + dir.file("walk.txt") + " --prefs " + dir.file("p.json"));
  EXPECT_EQ(r.exitCode, 3) << "one tap was refused";
  auto j = r.json();
  ASSERT_EQ(j["actions"].size(), 11u);
  EXPECT_EQ(j["actions"][0]["status"], "refused");
  EXPECT_TRUE(contains(j["actions"][0]["reason"], "'homeButton_1Player' is covered by 'inFirstLanguagePanel'"))
      << j["actions"][0];
  EXPECT_TRUE(contains(r.err, "is covered by 'inFirstLanguagePanel'")) << r.err;
  for (size_t i = 1; i < j["actions"].size(); ++i) EXPECT_EQ(j["actions"][i]["status"], "done") << j["actions"][i];

  EXPECT_EQ(j["scene"], "_1Player_Map_1");
  ASSERT_EQ(sceneNames(j), (std::vector<std::string>{"MainMenu", "_1Player_Map_1"}));
  EXPECT_EQ(j["scenes"][0]["at"], 0.0);
  const double loaded = j["scenes"][1]["at"];
  EXPECT_GE(loaded, 6.0);
  EXPECT_LT(loaded, 6.2) << "the Start tap loads the game within a few frames";
  EXPECT_EQ(j["match"]["gameType"], "_1Player_Map_1");
}

// The whole road of a one-person game: in by taps, the clock run out (the
// developer key), the end panel's menu button, and the run stops back at the menu.
TEST(AppHeadless, AWholeOnePersonGameEndsAndReturnsToTheMenu) {
  TempDir dir;
  const std::string prefs = returningPlayer(dir);
  auto r = runGame(dir,
                   "--headless --dev-keys --seconds 60 --until-scene MainMenu --prefs " + prefs +
                       " --tap homeButton_1Player@0.5 --tap 1@2 --tap hatScreen_StartButton@3"
                       " --key Z@8 --tap menuButtonEndGame@18 --tap homeButton_1Player@30");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  EXPECT_EQ(j["stoppedBy"], "untilScene");
  EXPECT_EQ(j["scene"], "MainMenu");
  ASSERT_EQ(sceneNames(j), (std::vector<std::string>{"MainMenu", "_1Player_Map_1", "MainMenu"}));
  const double back = j["scenes"][2]["at"];
  EXPECT_GE(back, 18.0);
  EXPECT_LT(j["runSeconds"].get<double>(), 19.0) << "the run stops where the menu is reached";
  ASSERT_EQ(j["games"].size(), 1u);
  const auto& game = j["games"][0];
  EXPECT_EQ(game["scene"], "_1Player_Map_1");
  EXPECT_EQ(game["match"]["gameOver"], true);
  EXPECT_FALSE(game["match"]["winner"].is_null());
  EXPECT_EQ(game["match"]["scores"].size(), 4u);
  EXPECT_EQ(j["actions"][4]["status"], "done");
  EXPECT_EQ(j["actions"][5]["status"], "notRun");
  EXPECT_TRUE(contains(j["actions"][5]["reason"], "MainMenu was reached"));
}

// The back key is the phone's back button: twice on the home screen starts
// the quit countdown and quits, and the run stops with the game.
TEST(AppHeadless, TheRunStopsWhenTheGameQuits) {
  TempDir dir;
  auto r = runGame(dir, "--headless --seconds 20 --key Escape@1 --key Back@1.5 --tap homeButton_1Player@5 --prefs " +
                            returningPlayer(dir));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  EXPECT_EQ(j["stoppedBy"], "quit");
  EXPECT_LT(j["runSeconds"].get<double>(), 2.0);
  EXPECT_EQ(j["actions"][2]["status"], "notRun");
  EXPECT_EQ(j["actions"][2]["reason"], "the game quit first");
}

// Paused, the game's clock stands still; the run clock goes on in real time,
// so the pause panel's resume can be tapped.
TEST(AppHeadless, APausedGameCanBeResumedByTheScript) {
  TempDir dir;
  auto r = runGame(dir,
                   "--headless --scene _234Players_Map_2_Combat --players 2 --seconds 7 --prefs " +
                       returningPlayer(dir) + " --tap resumeButton@3.5 --tap pauseButton@4 --tap resumeButton@5");
  EXPECT_EQ(r.exitCode, 3);
  auto j = r.json();
  EXPECT_EQ(j["actions"][0]["status"], "refused");
  EXPECT_TRUE(contains(j["actions"][0]["reason"], "'resumeButton' is inactive")) << j["actions"][0];
  EXPECT_EQ(j["actions"][1]["status"], "done");
  EXPECT_EQ(j["actions"][2]["status"], "done");
  // About a second stood still behind the panel.
  EXPECT_NEAR(j["runSeconds"].get<double>() - j["scaledSeconds"].get<double>(), 1.0, 0.1);
}

// A seat's on-screen stick held right walks that seat's ragdoll to the right
// of the screen: the same run with and without the push, compared at the end.
TEST(AppHeadless, AHeldStickWalksTheSeatsRagdollRight) {
  struct End {
    pg::Vec3 blue{0, 0, 0};
    pg::Vec3 screenRight{1, 0, 0};
  };
  auto play = [](const std::vector<std::string>& extra) {
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--scene", "_234Players_Map_2_Combat", "--players", "2",
                                     "--seconds", "6", "--prefs", dir.file("p.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = game::parseOptions(args, error);
    EXPECT_TRUE(options) << error;
    game::HeadlessRun run(*options);
    EXPECT_TRUE(run.prepare(error)) << error;
    std::ostringstream err;
    run.play(err);
    EXPECT_EQ(run.exitCode(), 0) << err.str();
    End end;
    pg::Scene& scene = *run.engine().activeScene();
    auto* blue = scene.find("APR_Player_Blue");
    auto* apr = blue ? blue->getComponentInChildren<game::APRController>() : nullptr;
    EXPECT_TRUE(apr && apr->Root);
    if (apr && apr->Root) end.blue = apr->Root->transform().position();
    if (auto* camera = pg::Camera::main(scene)) end.screenRight = camera->transform().right();
    return end;
  };
  const End still = play({});
  const End pushed = play({"--stick", "Blue:1,0@3.5-5.5"});
  const float moved = glm::dot(pushed.blue - still.blue, pushed.screenRight);
  EXPECT_GT(moved, 3.0f) << "moved " << moved << " toward the screen's right";
}

TEST(HeadlessRun, ChampionshipOfThreeClockDrawsPlaysThroughToItsLastGame) {
  TempDir dir;
  writeFile(dir.file("p.json"),
            R"({"ints":{"championshipMode":1,"championshipMode_GameCount":3,"championShip_Game2_Id":58,)"
            R"("championShip_Game3_Id":65},"version":1})");
  // Z runs each game's clock out two ticks later, so the series is short.
  const Result r = runGame(dir, "--headless --dev-keys --scene _234Players_Map_1_Soccer --players 2 --seconds 36"
                                " --key Z@3.5 --key Z@16.5 --key Z@29.5 --dump-prefs --prefs " + dir.file("p.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = r.json();
  ASSERT_EQ(j["games"].size(), 3u) << r.out;
  for (const auto& g : j["games"]) EXPECT_EQ(g["match"]["winner"], "Draw");
  EXPECT_EQ(j["games"][1]["scene"], "_234Players_Map_4_Chicken");
  EXPECT_EQ(j["scene"], "_234Players_Map_11_Steal");
  const auto& p = j["prefs"];
  EXPECT_EQ(p["currentGold_"], 60);
  EXPECT_EQ(p["playedGameCount"], 3);
  EXPECT_EQ(p["championshipMode_GameCount"], 0);
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_EQ(p["championShip_Player" + std::to_string(seat) + "_CurrentScore"], 6) << seat;
}

// A few seconds are enough: the seats are dressed at the end of the first
// frame, and a whole Soccer game takes a minute under the sanitizers.
TEST(AppHeadless, AGameDressesTheSeatsFromTheCommittedHats) {
  TempDir dir;
  const std::string prefs = dir.file("p.json");
  writeFile(prefs, R"({"ints":{"inFirstLanguageSelected":1,"sira2_bluepivot":4,"sira2_blueguard":12,)"
                   R"("sira2_redpivot":0,"sira2_redguard":19}})");
  auto r = runGame(dir, "--headless --scene _234Players_Map_1_Soccer --players 2 --seconds 5 --dump-prefs --prefs " +
                            prefs);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  EXPECT_TRUE(j["games"][0]["match"]["started"].get<bool>());
  EXPECT_EQ(j["prefs"]["HeadCust_4_Player_sira2_blueguard"], 12);
  EXPECT_EQ(j["prefs"]["HeadCust_4_Player_sira2_redpivot"], 0);
  EXPECT_EQ(j["prefs"]["HeadCust_4_Player_sira2_redguard"], 19);
}

TEST(AppHeadless, TheMenuEarnsTheFirstCupsOfAReturningLevelThreePlayer) {
  TempDir dir;
  const std::string prefs = dir.file("p.json");
  writeFile(prefs, R"({"ints":{"oneTimePrefForLevelSystem":1,"sonLevelDegeri":3}})");
  auto r = runGame(dir, "--headless --scene 0 --seconds 2 --dump-prefs --prefs " + prefs);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  EXPECT_EQ(j["prefs"]["Cups_1isCompleted"], 1);
  EXPECT_EQ(j["prefs"]["Cups_1isReclaimed"], 1);
  EXPECT_EQ(j["prefs"]["Cups_2isReclaimed"], 1);
  EXPECT_EQ(j["prefs"]["Cups_7isCompleted"], 0) << "level 7 is not reached";
}

// A menu run after a tournament match: the bracket reopens by itself and the result says what it offers.
TEST(HeadlessCli, TheMenuReportsTheTournamentBracketAfterAMatch) {
  struct Case {
    int tier, firstWon;
    const char* offer;
    nlohmann::json prize;
  };
  for (const Case& c : {Case{3, 0, "reward", 87}, Case{1, 1, "match2", nullptr}}) {
    SCOPED_TRACE(c.offer);
    TempDir dir;
    const std::string prefs = dir.file("prefs.json");
    writeFile(prefs, R"({"ints":{"inFirstLanguageSelected":1,"is_in_tournament":1,"CountrySelected":1,)"
                     R"("tournamentMatchStatus":1,"isItAlreadyDone_aTournamentModeGame":1,"whichTournament":)" +
                         std::to_string(c.tier) + R"(,"tournament_firstMatch_Status":)" +
                         std::to_string(c.firstWon) + R"(},"strings":{"currentCountry":"BRA"}})");
    const Result r = runGame(dir, "--headless --scene MainMenu --prefs " + prefs + " --seconds 12");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto t = r.json()["tournament"];
    EXPECT_EQ(t["bracketOpen"], true);
    EXPECT_EQ(t["offer"], c.offer);
    EXPECT_EQ(t["prize"], c.prize);
  }
}
