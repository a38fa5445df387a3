// The classic soccer match played through: goals and outs found on the
// pitch, their sequences, the end by kind of match, the one-player reward,
// the computer players' timing, the cameras and the crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "classic_soccer/FPSDisplay.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/PitchLines.h"
#include "classic_soccer/Player_AI.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/crowdControl.h"
#include "classic_soccer/powerUps_.h"
#include "menu/Level.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace {

using testing_support::TestGame;
using Call = game::PitchLines::Call;

constexpr const char* kScene = "ClassicSoccer";
// The tests see an advert request only through this piece of log text, counted with logged().
// Changing the logged wording breaks them.
constexpr const char* kAdLine = "an interstitial is asked for";
// Inside each goal mouth, and over each goal's top.
constexpr pg::Vec3 kInBlueGoal{0.23f, 1.2f, -10}, kInRedGoal{0.23f, 1.2f, 10};
// Blue's goal is at z -10 and red's at z +10. These points share x and z with the ones in the
// mouths, so height alone decides: 1.2 is a goal, 6.3 an out.
constexpr pg::Vec3 kOverBlueGoal{0.23f, 6.3f, -10}, kOverRedGoal{0.23f, 6.3f, 10};

// Loads the scene anew for each test. The accessors look their objects up on every call, so they
// still work after a test loads the scene again; a reference kept from before that load does not,
// which is why the looping tests call main() again after loading.
struct ClassicMatch : ::testing::Test {
  TestGame game;
  pg::Log::Capture log;

  void SetUp() override {
    // The daily reward of a first start would cover the pitch's buttons.
    game.prefs().setInt("firstOpenforDailyRew", 1);
    // Has to be set before the load, because the scene's scripts start with it.
    game.engine().settings().set("classicSoccer.autoStart", "");
    game.load(kScene);
    game.frames(1);
  }
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  game::Player_AI& ai() { return *game.find("PluginDeposu")->getComponent<game::Player_AI>(); }
  game::crowdControl& crowd() { return *game.find("PluginDeposu")->getComponent<game::crowdControl>(); }
  pg::Rigidbody& ballBody() { return *game.find("SoccerBall")->getComponent<pg::Rigidbody>(); }
  pg::RecordingSink& sounds() { return *pg::AudioSystem::of(game.engine()).recorder(); }
  // A missing label gives a text no check expects, so the test fails with a readable message and
  // does not crash on a null object.
  std::string text(const char* name) {
    auto* o = game.scene().findIncludingInactive(name);
    return o ? o->getComponent<pg::Label>()->text : "<missing>";
  }
  // Counts lines holding the given part since the capture began or was last cleared. Tests that
  // compare exact counts clear the log first.
  int logged(const std::string& part) const {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // A match of the given kind, its ball dropped into play.
  void startMatch(const std::string& kind) {
    auto& m = main();
    // The flags are set before newRound so that the round starts in the right mode. "one" and
    // "cpu" both turn cpuMode on; "two" is the kind without a computer side.
    m._1player = kind == "one";
    m._2players = kind == "two";
    m._cpuvscpumode = kind == "cpu";
    m.cpuMode = kind != "two";
    m.newRound();
    game.scaledSeconds(2.5);
  }
  // The ball put at a point; the pitch's detector sees it in the next frame.
  void ballAt(pg::Vec3 at) {
    ballBody().setPosition(at);
    // Without this the ball would keep its old speed and could roll out of the spot, or into a
    // goal, within the following frames.
    ballBody().setVelocity({0, 0, 0});
    game.frames(1);
  }
};

TEST_F(ClassicMatch, TheDetectorTellsGoalsFromOutsByTheGoalMouths) {
  auto& lines = *game.find("SoccerBall")->getComponent<game::PitchLines>();
  struct Row {
    const char* where;
    pg::Vec3 at;
    Call call;
  };
  // A goal call names the side that scored, an out call the side whose end the ball left by. So
  // the mouth at blue's end gives RedGoal, and the top of the same goal gives BlueOut. The pair at
  // z -8.2 and -8.1 closes in on the line from both sides.
  const Row rows[] = {
      {"in blue's goal", kInBlueGoal, Call::RedGoal},
      {"in red's goal", kInRedGoal, Call::BlueGoal},
      {"just over blue's line, low", {0, 0.4f, -8.2f}, Call::RedGoal},
      {"on blue's goal top", kOverBlueGoal, Call::BlueOut},
      {"on red's goal top", kOverRedGoal, Call::RedOut},
      {"behind red's net", {0, 1, 13.5f}, Call::RedOut},
      {"on the pitch at blue's line", {0, 1, -8.1f}, Call::None},
      {"high over midfield", {0, 9, 0}, Call::None},
  };
  for (const Row& row : rows) EXPECT_EQ(lines.judge(row.at), row.call) << row.where;
}

TEST_F(ClassicMatch, ARedGoalOfflineSlowsPlayUntilBlueKicksOffAndGuardsFiveSeconds) {
  auto& m = main();
  // A normal speed other than 1 shows that the goal scales the chosen speed, 1.2 * 0.75 = 0.9, and
  // later restores 1.2 and not a fixed 1.
  m._timeScale = 1.2f;
  game.time().setTimeScale(1.2f);
  startMatch("two");
  const int total = game.prefs().getInt("redTeamTotalScore");
  const int nets = sounds().count("basket_");
  ballAt(kInBlueGoal);
  // All later moments are measured from here. Waiting for "target minus time already passed" keeps
  // them fixed to the goal, so the frames run by ballAt and the rounding of earlier waits don't
  // add up.
  const double t0 = game.time().time();
  EXPECT_EQ(m.redTeamScore, 1);
  EXPECT_EQ(game.prefs().getInt("redTeamTotalScore"), total + 1);
  EXPECT_EQ(sounds().count("basket_"), nets + 5);
  EXPECT_EQ(text("redScoreLabel"), "1");
  EXPECT_EQ(m.lastGoalTeamName, "red");
  EXPECT_TRUE(m.goalWidgetEnable);
  EXPECT_FALSE(m.canGoal);
  EXPECT_FLOAT_EQ(game.time().timeScale(), 1.2f * 0.75f);
  EXPECT_EQ(crowd().redCrowdSpeed, game::crowdControl::kCheer);

  // A second goal inside the guard counts nothing, during the banner or after the kick-off.
  game.scaledSeconds(1);
  ballAt(kInRedGoal);
  EXPECT_EQ(m.blueTeamScore, 0);
  game.scaledSeconds(3.6 - (game.time().time() - t0));
  EXPECT_FLOAT_EQ(game.time().timeScale(), 1.2f * 0.75f) << "still slowed at 3.6 s";
  // Together with the check at 3.6 s this pins the end of the slow-down to a window of 0.15 s.
  game.scaledSeconds(3.75 - (game.time().time() - t0));
  EXPECT_FLOAT_EQ(game.time().timeScale(), 1.2f);
  EXPECT_FALSE(m.goalWidgetEnable);
  EXPECT_FALSE(m.sira_Red) << "blue conceded and kicks off";
  EXPECT_EQ(crowd().redCrowdSpeed, game::crowdControl::kNormal);
  game.scaledSeconds(3.85 - (game.time().time() - t0));
  // The kick-off spot follows the striker's place: one unit ahead of it in z, toward red's goal.
  const float strikerZ = game.find("BluePlayer2")->transform().position().z;
  EXPECT_NEAR(game.find("SoccerBall")->transform().position().z, strikerZ + 1, 1e-3f) << "blue's kick-off spot";
  game.scaledSeconds(4.6 - (game.time().time() - t0));
  ballAt(kInRedGoal);
  EXPECT_EQ(m.blueTeamScore, 0) << "the guard lasts 5 s";
  // Takes the ball out of the goal before the guard lifts at 5 s. Left there, it could be counted
  // the moment goals are allowed again, and the check after it would prove nothing.
  ballAt({0.23f, 3, 0});
  game.scaledSeconds(5.1 - (game.time().time() - t0));
  EXPECT_TRUE(m.canGoal);
  ballAt(kInRedGoal);
  EXPECT_EQ(m.blueTeamScore, 1) << "counted once the guard is up";
}

TEST_F(ClassicMatch, OnlineAGoalKeepsTheSpeedAndCountsAnOwnGoalByTheLastTouch) {
  auto& m = main();
  startMatch("one");
  // Set only after the match has started, so the start runs as offline and just the goal is
  // handled as online.
  game.prefs().setInt("isMultiplayer_", 1);
  // Blue touched last and the ball is in blue's goal: red gets the point and blue's own-goal count
  // goes up as well.
  m.u->lastHit = "blue";
  ballAt(kInBlueGoal);
  EXPECT_EQ(m.redTeamScore, 1);
  EXPECT_FLOAT_EQ(game.time().timeScale(), 1);
  EXPECT_EQ(m.ownBlueTeamScore, 1);
  EXPECT_EQ(m.ownRedTeamScore, 0);
  // A scorer's own last touch, or none, is no own goal.
  game.find("SoccerBall")->getComponent<game::PitchLines>()->setEnabled(false);
  for (const char* lastHit : {"red", ""}) {
    // Lets the sequence of the goal before it run out, so that two sequences never overlap.
    game.scaledSeconds(4);
    m.u->lastHit = lastHit;
    m.startCoroutine("redGoal_InFunction");
    EXPECT_EQ(m.ownBlueTeamScore, 1) << "last hit '" << lastHit << "'";
  }
  // One goal found by the detector and two started by hand. Every one scores, though only the
  // first was an own goal.
  EXPECT_EQ(m.redTeamScore, 3);
  EXPECT_EQ(m.ownRedTeamScore, 0);
}

TEST_F(ClassicMatch, AnOutRestartsWithTheEndsDefenderAfter2_9SecondsScoreUnchanged) {
  struct Row {
    pg::Vec3 at;
    bool redKicksOff;
  };
  for (const Row& row : {Row{kOverBlueGoal, false}, Row{kOverRedGoal, true}}) {
    auto& m = main();
    startMatch("two");
    // Starts from the opposite of what is expected, so the later check can only pass if the
    // restart really sets the side.
    m.sira_Red = !row.redKicksOff;
    const int whistles = sounds().count("hakemDudukKisa");
    ballAt(row.at);
    const double t0 = game.time().time();
    EXPECT_EQ(sounds().count("hakemDudukKisa"), whistles + 1);
    EXPECT_FALSE(m.canAutTrig);
    EXPECT_TRUE(m.AutPanelObj->activeSelf());
    EXPECT_FLOAT_EQ(game.time().timeScale(), 1) << "an out keeps the speed";
    // The looks at 2.85 s and 2.95 s enclose the 2.9 s restart: the old side must still stand at
    // the first and the new one at the second.
    game.scaledSeconds(2.85 - (game.time().time() - t0));
    EXPECT_EQ(m.sira_Red, !row.redKicksOff) << "no restart before 2.9 s";
    game.scaledSeconds(2.95 - (game.time().time() - t0));
    EXPECT_EQ(m.sira_Red, row.redKicksOff);
    EXPECT_EQ(m.blueTeamScore + m.redTeamScore, 0);
    EXPECT_FALSE(m.AutPanelObj->activeSelf());
    // Both rows share one scene, so the restart gets time to finish before the next row starts a
    // match on it.
    game.scaledSeconds(1);
  }
}

// The fifth goal by the kind of match: the sounds, the hand-over and the advert 0.05 s later.
TEST_F(ClassicMatch, TheDecidingGoalHandsOverByModeAndAsksForAnAdvert) {
  struct Row {
    const char* mode;
    int online, tournament, mission;
    bool endless;
    const char* handlerLine;  // logged by the hand-over; "" for the plain panel or none
    bool panel;
  };
  const Row rows[] = {
      {"plain", 0, 0, 0, false, "", true},
      {"tournament", 0, 1, 0, false, "ilk macdan gg", false},  // the lost first match is recorded
      {"mission", 0, 0, 1, false, "", false},
      {"online", 1, 0, 0, false, "MultiEnds_InFunction(0)", false},
      {"endless in a tournament", 0, 1, 0, true, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    // A decided match leaves its end flags set, so each row needs a fresh scene.
    game.load(kScene);
    game.frames(1);
    auto& m = main();
    startMatch("one");
    m.endlessMode = row.endless;
    game.frames(1);
    // Written after the round is under way, so that only the end of the match sees them. The
    // tournament rows set the match status too.
    for (const auto& [key, value] : {std::pair{"isMultiplayer_", row.online}, {"isThisTournamentMatch", row.tournament},
                                     {"isThisMissionMode", row.mission}, {"tournamentMatchStatus", row.tournament}})
      game.prefs().setInt(key, value);
    game.prefs().setString("netStatus_", "NetVerified");
    // One short of the threshold, so the next red goal decides the match.
    m.redTeamScore = m.goalThreshold - 1;
    const int nets = sounds().count("basket_"), finals = sounds().count("hakemDudukMacSonu");
    log.clear();
    ballAt(kInBlueGoal);
    const double t0 = game.time().time();
    // Endless play has no deciding goal, so it gets neither these five net sounds nor the final
    // whistle, and macBittimi stays false. It does still reach gameEndFlag and the panel.
    EXPECT_EQ(sounds().count("basket_") - nets, row.endless ? 0 : 5);
    EXPECT_EQ(sounds().count("hakemDudukMacSonu") - finals, row.endless ? 0 : 2) << "the final whistle";
    EXPECT_EQ(m.macBittimi, !row.endless);
    game.scaledSeconds(3.72 - (game.time().time() - t0));
    EXPECT_TRUE(m.gameEndFlag);
    EXPECT_EQ(logged(kAdLine), 0) << "not yet";
    if (*row.handlerLine) {
      EXPECT_EQ(logged(row.handlerLine), 1);
    }
    EXPECT_EQ(m.endgamePanel->activeSelf(), row.panel);
    // 3.72 + 0.06 = 3.78 s, just past the advert's 0.05 s delay. The check before it makes sure
    // the request was not made together with the hand-over.
    game.scaledSeconds(0.06);
    EXPECT_EQ(logged(kAdLine), 1);

    // A decided match takes no further goal: play behind the panel changes nothing.
    game.scaledSeconds(5);
    // By now the five-second guard has passed, so it is the end of the match that has to refuse
    // this goal.
    ballAt(kInRedGoal);
    game.scaledSeconds(4);
    EXPECT_EQ(m.blueTeamScore, 0);
    EXPECT_EQ(m.redTeamScore, m.goalThreshold);
    if (*row.handlerLine) {
      EXPECT_EQ(logged(row.handlerLine), 1) << "one end handler";
    }
  }
}

TEST_F(ClassicMatch, EndlessPlayAsksForAnAdvertEverySeventhGoal) {
  auto& m = main();
  startMatch("two");
  m.endlessMode = true;
  // The sequences are started as the detector would; a ball rolling into a
  // goal between the rows must not add goals of its own.
  game.find("SoccerBall")->getComponent<game::PitchLines>()->setEnabled(false);
  struct Row {
    bool red;
    int before;
    bool asks;
  };
  // The scoring side goes from 6 to 7, from 13 to 14 and from 12 to 13. The first two are
  // multiples of seven and ask; 13 does not.
  for (const Row& row : {Row{true, 6, true}, Row{false, 13, true}, Row{false, 12, false}}) {
    game.frames(1);
    (row.red ? m.redTeamScore : m.blueTeamScore) = row.before;
    log.clear();
    m.startCoroutine(row.red ? "redGoal_InFunction" : "blueGoal_InFunction");
    // Checked with no frame in between: the coroutine runs up to its first wait as it is started,
    // and the score is raised in that part.
    ASSERT_EQ(row.red ? m.redTeamScore : m.blueTeamScore, row.before + 1);
    game.scaledSeconds(3.8);
    EXPECT_EQ(logged(kAdLine), row.asks ? 1 : 0) << "goal " << row.before + 1;
    EXPECT_EQ(m.sira_Red, !row.red) << "the side that conceded kicks off";
    EXPECT_FALSE(m.gameEndFlag);
  }
}

TEST_F(ClassicMatch, AOnePlayerWinPaysFiftyGoldAtHalfASecondAndAQuarterLevel) {
  auto& m = main();
  game.prefs().setInt("currentGold_", 100);
  startMatch("one");
  const std::string shownGold = text("goldBarLabel");
  const float xp = game.prefs().getFloat(game::kXpKey);
  // Blue needs five, so the goal in red's mouth is the winning one.
  m.blueTeamScore = 4;
  ballAt(kInRedGoal);
  game.scaledSeconds(3.7);
  ASSERT_TRUE(m.gameEndFlag);
  EXPECT_EQ(text("golTextEndGame"), "50");
  EXPECT_EQ(text("xpTextEndGame"), "25");
  // The reward's moments are counted from here and not from the goal, which was 3.7 s earlier.
  const double end = game.time().time();
  EXPECT_EQ(game.prefs().getInt("blueTeamTotalMatchCounter"), 1);
  game.scaledSeconds(0.45 - (game.time().time() - end));
  EXPECT_EQ(game.prefs().getInt("currentGold_"), 100);
  game.scaledSeconds(0.55 - (game.time().time() - end));
  // 100 + 50 = 150. The store changes between 0.45 s and 0.55 s, while the label on screen keeps
  // the old amount for about ten seconds more.
  EXPECT_EQ(game.prefs().getInt("currentGold_"), 150);
  // The stored value counts in levels, so a quarter level is 0.25 here and "25" in the panel.
  EXPECT_NEAR(game.prefs().getFloat(game::kXpKey), xp + 0.25f, 1e-5f);
  game.scaledSeconds(2);
  int coins = 0;
  // A name counts if it begins with "coinFly", since rfind with position 0 can match only at the
  // start. Each match adds 1.
  for (auto* child : game.find("UI Root")->transform().children())
    coins += child->gameObject().activeSelf() && child->gameObject().name.rfind("coinFly", 0) == 0;
  // At 0.25 s apart and one second each, about four are in the air at once; asking for three
  // leaves room for one just starting or ending.
  EXPECT_GE(coins, 3) << "coins fly 0.25 s apart, each for a second";
  game.scaledSeconds(10.4 - (game.time().time() - end));
  EXPECT_EQ(text("goldBarLabel"), shownGold) << "the labels follow the last coin";
  game.scaledSeconds(10.6 - (game.time().time() - end));
  EXPECT_EQ(text("goldBarLabel"), "150");
}

TEST_F(ClassicMatch, LossesAndOtherKindsOfWinPayNothing) {
  struct Row {
    const char* what;
    const char* kind;
    bool blueWins;
  };
  for (const Row& row : {Row{"one-player loss", "one", false}, Row{"two-player win", "two", true},
                         Row{"computer win", "cpu", true}}) {
    SCOPED_TRACE(row.what);
    game.load(kScene);
    game.frames(1);
    game.prefs().setInt("currentGold_", 100);
    auto& m = main();
    startMatch(row.kind);
    (row.blueWins ? m.blueTeamScore : m.redTeamScore) = 4;
    ballAt(row.blueWins ? kInRedGoal : kInBlueGoal);
    // Long enough for a payment to have happened: the end comes at about 3.7 s and the gold half a
    // second later, at 4.2 s.
    game.scaledSeconds(5);
    ASSERT_TRUE(m.gameEndFlag);
    EXPECT_EQ(game.prefs().getInt("currentGold_"), 100);
    EXPECT_EQ(text("golTextEndGame"), "0");
    EXPECT_EQ(text("xpTextEndGame"), "0");
  }
}

// Presses the computer sends to each side between two moments of a kick-off.
struct Presses {
  int blue = 0, red = 0;
};

// The counters in Player_AI only matter here as differences: a test takes now() at a chosen moment
// and later asks sentSince() what was added. Index 0 is blue and index 1 is red. kickOff() sets no
// mode flags, so a test sets them before calling it.
struct ClassicComputer : ClassicMatch {
  Presses sentSince(const Presses& before) {
    return {ai().pressesSent[0] - before.blue, ai().pressesSent[1] - before.red};
  }
  Presses now() { return {ai().pressesSent[0], ai().pressesSent[1]}; }
  void kickOff(bool red) {
    red ? main().nextRoundforRed() : main().newRound();
  }
};

TEST_F(ClassicComputer, AtBluesKickOffTheFirstBrainPressesOnceAt3sAndPlaysFrom5_5s) {
  auto& m = main();
  m._1player = m.cpuMode = true;
  kickOff(false);
  const double t0 = game.time().time();
  const Presses start = now();
  // The checks at 2.95 s and 3.05 s enclose the single press. Normal play is enclosed the same way
  // by 5.45 s and 5.55 s, that is 2.5 s after the press.
  game.scaledSeconds(2.95);
  EXPECT_EQ(sentSince(start).red, 0);
  game.scaledSeconds(3.05 - (game.time().time() - t0));
  EXPECT_EQ(sentSince(start).red, 1);
  EXPECT_TRUE(ai().startWaitFlag);
  game.scaledSeconds(5.45 - (game.time().time() - t0));
  EXPECT_EQ(sentSince(start).red, 1) << "nothing more until normal play";
  EXPECT_TRUE(ai().startWaitFlag);
  game.scaledSeconds(5.55 - (game.time().time() - t0));
  EXPECT_FALSE(ai().startWaitFlag);
  game.scaledSeconds(3);
  EXPECT_GE(sentSince(start).red, 3) << "normal play keeps pressing";
  EXPECT_EQ(sentSince(start).blue, 0) << "the person plays blue";
}

TEST_F(ClassicComputer, NearTheBallCountsInXAndYOnlyAndStrictly) {
  game.frames(1);
  auto* ball = game.find("SoccerBall");
  auto* figure = game.find("BluePlayer2");
  // A kinematic ball is not moved by gravity or contacts, so it stays at the offset the row gives
  // it.
  ballBody().setKinematic(true);
  struct Row {
    pg::Vec3 offset;
    bool near;
  };
  // The limit is 5.5 and is itself not near. {3, 4.2} is the root of 9 + 17.64, about 5.16, and
  // near despite 30 units in z. {3.3, 4.4} is the root of 10.89 + 19.36, exactly 5.5, and not
  // near, although each axis alone is well below the limit.
  for (const Row& row : {Row{{5.49f, 0, 20}, true}, Row{{0, 5.5f, 0}, false}, Row{{3, 4.2f, -30}, true},
                         Row{{3.3f, 4.4f, 0}, false}}) {
    ballBody().setPosition(figure->transform().position() + row.offset);
    game.frames(1);
    // Makes sure the ball really stands where the row wants it; otherwise a wrong placement would
    // look like a wrong answer from nearBall.
    ASSERT_LT(glm::distance(ball->transform().position(), figure->transform().position() + row.offset), 0.05f);
    const pg::Vec3 d = ball->transform().position() - figure->transform().position();
    EXPECT_EQ(ai().nearBall(figure), row.near) << d.x << " " << d.y << " " << d.z;
  }
}

TEST_F(ClassicComputer, PressesNeedTheComputerSideAndALiveLinkOnline) {
  struct Row {
    const char* what;
    bool cpuMode;
    int online;
    const char* net;
    int currentSide;
    bool redPressed, bluePressed;
  };
  // Online, "currentSide" picks the side that is pressed for: 1 is red, 0 is blue, and 2 matches
  // neither. A lost link stops the presses even when the side is known.
  const Row rows[] = {
      {"two people", false, 0, "NetVerified", 0, false, false},
      {"online, link lost", true, 1, "Offline", 1, false, false},
      {"online, side unknown", true, 1, "NetVerified", 2, false, false},
      {"online as red", true, 1, "NetVerified", 1, true, false},
      {"online as blue", true, 1, "NetVerified", 0, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    game.load(kScene);
    game.frames(1);
    auto& m = main();
    m._1player = m.cpuMode = row.cpuMode;
    m._2players = !row.cpuMode;
    game.prefs().setInt("isMultiplayer_", row.online);
    game.prefs().setString("netStatus_", row.net);
    game.prefs().setInt("currentSide", row.currentSide);
    kickOff(false);
    const Presses start = now();
    // Goes past the 5.5 s at which normal play begins, so a side with no presses was silent in
    // both phases.
    game.scaledSeconds(7);
    EXPECT_EQ(sentSince(start).red > 0, row.redPressed);
    EXPECT_EQ(sentSince(start).blue > 0, row.bluePressed);
  }
}

// Red kicks off: offline the first brain taps red at 2.2 s and presses it
// again at 2.7 s (whatever a stale "currentSide" says); online it makes only
// its short press at 2.2 s.
TEST_F(ClassicComputer, RedKickOffPressesRunOfflineOnly) {
  struct Row {
    const char* what;
    int online;
    int redPressesBy3s;
  };
  for (const Row& row : {Row{"offline, stale side 1", 0, 2}, Row{"online as red", 1, 1}}) {
    SCOPED_TRACE(row.what);
    game.load(kScene);
    game.frames(1);
    auto& m = main();
    m._1player = m.cpuMode = true;
    // The same side is stored for both rows, so the difference in presses comes from being online
    // or not.
    game.prefs().setInt("currentSide", 1);
    game.prefs().setInt("isMultiplayer_", row.online);
    game.prefs().setString("netStatus_", "NetVerified");
    m.newRound();
    game.frames(1);
    // Keep the first touch away from the kick-off: the ball waits, frozen, out of reach.
    kickOff(true);
    game.frames(1);
    const double t0 = game.time().time();
    const Presses start = now();
    game.scaledSeconds(2.15);
    EXPECT_EQ(sentSince(start).red, 0);
    // At 3.3 s both offline moments, 2.2 s and 2.7 s, have passed, which gives two presses; online
    // only the first one happens.
    game.scaledSeconds(3.3 - (game.time().time() - t0));
    EXPECT_EQ(sentSince(start).red, row.redPressesBy3s);
  }
}

TEST_F(ClassicComputer, RedsFirstTouchAtItsKickOffBringsTheNextPressSoon) {
  auto& m = main();
  m._1player = m.cpuMode = true;
  m.newRound();
  game.frames(1);
  kickOff(true);
  // Stops short of the 2.2 s press, so the touch arrives while both kick-off presses are still
  // waiting.
  game.scaledSeconds(1.5);
  const Presses start = now();
  pg::Collision touch;
  touch.gameObject = game.find("RedPlayer2");
  auto& ball = *game.find("SoccerBall")->getComponent<game::ballStart>();
  // Set by hand just before the touch, so the result doesn't depend on what the real ball has met
  // in the 1.5 s before.
  ball.ilkCarpis = true;
  ball.onCollisionEnter(touch);
  const double t0 = game.time().time();
  game.scaledSeconds(0.31);
  EXPECT_EQ(sentSince(start).red, 0);
  game.scaledSeconds(0.44 - (game.time().time() - t0));
  EXPECT_EQ(sentSince(start).red, 1);
  // This reaches about 2.74 s after the touch, or 4.2 s after the kick-off. Both scheduled
  // moments, 2.2 s and 2.7 s, are behind us, so an unchanged count shows that they were cancelled.
  game.scaledSeconds(2.3);
  EXPECT_EQ(sentSince(start).red, 1) << "the kick-off presses were stopped";
  // Now about 2.94 s after the touch. The press came between 0.31 s and 0.44 s, and 2.5 s more
  // gives 2.94 s at the latest.
  game.scaledSeconds(0.2);
  EXPECT_FALSE(ai().startWaitFlag) << "normal play 2.5 s after that press";
}

TEST_F(ClassicComputer, AgainstItselfTheSecondBrainPlaysBlue) {
  auto& m = main();
  m._cpuvscpumode = m.cpuMode = true;
  kickOff(false);
  const Presses start = now();
  // Ends before 3 s, the time of red's first press in the one-player test, so any red press here
  // would be a kick-off press sent to the wrong side.
  game.scaledSeconds(2.9);
  EXPECT_GE(sentSince(start).blue, 2) << "blue's kick-off presses are blue's";
  EXPECT_EQ(sentSince(start).red, 0);
  game.scaledSeconds(5);
  // A new starting count, 7.9 s in, keeps the kick-off presses out of the check that both sides
  // press in normal play.
  const Presses normal = now();
  game.scaledSeconds(5);
  EXPECT_GE(sentSince(normal).blue, 3);
  EXPECT_GE(sentSince(normal).red, 3);
}

TEST_F(ClassicMatch, CamerasCycleAndTheChoiceIsStored) {
  auto& m = main();
  pg::GameObject* cams[] = {m.cam1_.get(), m.cam2_.get(), m.cam3_.get()};
  // Gives a camera's index only if it is the one camera switched on. None or several at once give
  // -1, so a switch that forgets to turn the old one off fails the checks.
  auto shown = [&] {
    int active = -1, count = 0;
    for (int i = 0; i < 3; ++i)
      if (cams[i]->activeSelf()) active = i, ++count;
    return count == 1 ? active : -1;
  };
  EXPECT_EQ(shown(), 0) << "a fresh install starts on the first camera";
  testing_support::UiDriver ui(game);
  // Three taps go once round and back to the first camera, which tests the wrap from 2 to 0.
  for (int expected : {1, 2, 0}) {
    ASSERT_TRUE(ui.tap("changeCamButton"));
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(game.prefs().getInt("currentCam_"), expected);
    const pg::Vec3 s = m.soundSources_->transform().position(), c = cams[expected]->transform().position();
    EXPECT_LT(glm::distance(s, c), 1e-3f);
  }
  game.prefs().setInt("currentCam_", 2);
  // The load replaces the scene, so m and cams belong to the old one from here on; the checks
  // below call main() again.
  game.load(kScene);
  game.frames(1);
  EXPECT_TRUE(main().cam3_->activeSelf()) << "applied at start-up";
  EXPECT_FALSE(main().cam1_->activeSelf());
  // Valid values are 0 to 2. Neither cycling nor checking may correct the stored 3 or touch the
  // cameras.
  game.prefs().setInt("currentCam_", 3);
  main().ChangeCam();
  main().CheckCam();
  EXPECT_TRUE(main().cam3_->activeSelf()) << "a stored 3 changes nothing";
  EXPECT_EQ(game.prefs().getInt("currentCam_"), 3);
}

TEST_F(ClassicMatch, ALongFrameLandsTheFollowingCameraOnItsTarget) {
  auto& m = main();
  m.ChangeCam();  // the chase camera
  auto* view = m.cam2_->getComponent<game::FPSDisplay>();
  m.blueAttacking = false;
  m.redttacking = true;
  // framing() fills this in and returns whether the camera has a follow rule at all, so the result
  // has to be checked before the fields are used.
  game::FPSDisplay::Framing f{};
  ASSERT_TRUE(view->framing(f));
  EXPECT_FLOAT_EQ(f.position.z, 13.12f);
  EXPECT_FLOAT_EQ(f.yaw, -128);
  // Holds the ball at the height set below; a falling ball would change the framing while it is
  // being read.
  ballBody().setKinematic(true);
  ballBody().setPosition({0.23f, 7, 0});
  game.frames(1);
  ASSERT_TRUE(view->framing(f));
  EXPECT_FLOAT_EQ(f.position.y, 13.5f) << "a ball at 7 lifts the view";
  m.blueAttacking = true;
  ASSERT_TRUE(view->framing(f));
  EXPECT_FLOAT_EQ(f.yaw, -52) << "both sides attacking: the blue row";
  // A long frame lands exactly; the clocks cap a frame at a third of a second,
  // which at the fast rate of the neither-side row (5.5) is still past 1.
  m.blueAttacking = m.redttacking = false;
  ballBody().setPosition({0.23f, 2, 0});
  // One second is cut to a third, and 5.5 / 3 is about 1.83. A share of 1 or more means the whole
  // way, so the camera must be exactly on its target after this one frame.
  game.engine().runFrame(1.0f);
  const pg::Vec3 at = m.cam2_->transform().position();
  EXPECT_NEAR(at.x, 14.4f, 1e-3f);
  EXPECT_NEAR(at.y, 12.7f, 1e-3f);
  EXPECT_NEAR(at.z, -13.12f, 1e-3f);
  const pg::Vec3 angles = m.cam2_->transform().eulerAnglesWorld();
  EXPECT_NEAR(angles.x, 36, 0.05f);
  // Yaw may be read back as -52 or as 308, which is the same direction. Adding 360 and taking the
  // remainder turns both into 308.
  EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), 308, 0.05f);
  EXPECT_LT(glm::distance(m.soundSources_->transform().position(), at), 1e-3f);

  // No follow rule: the camera stays, the sound sources still follow it.
  auto* side = m.cam1_->getComponent<game::FPSDisplay>();
  EXPECT_FALSE(side->framing(f));
}

TEST_F(ClassicMatch, TheCrossbarShakesTheCameraInUseBriefly) {
  auto* camera = game.find("Main Camera");
  const pg::Vec3 rest = camera->transform().position();
  pg::Collision bar;
  bar.gameObject = game.find("Kale_Red_Crossbar");
  // The knock is recognised on the scene's own crossbar, so its tag is checked first; a renamed
  // tag then fails here and not as a missing shake.
  ASSERT_EQ(bar.gameObject->tag, "kaleDirekUst");
  const int knocks = sounds().count("topDirek1");
  game.find("SoccerBall")->getComponent<game::ballStart>()->onCollisionEnter(bar);
  EXPECT_EQ(sounds().count("topDirek1"), knocks + 2);
  float moved = 0;
  for (int i = 0; i < 10; ++i) {
    // The largest offset over ten frames is kept, because a shake can pass close to its resting
    // place in any single frame.
    game.frames(1);
    moved = std::max(moved, glm::distance(camera->transform().position(), rest));
  }
  EXPECT_GT(moved, 0.05f);
  // At most 0.5 on each of three axes makes a distance of 0.5 * sqrt(3), about 0.87.
  EXPECT_LE(moved, 0.5f * std::sqrt(3.0f) + 1e-3f) << "strength 0.5 per axis";
  game.scaledSeconds(0.2);
  EXPECT_LT(glm::distance(camera->transform().position(), rest), 1e-3f) << "back after 0.2 s";
}

TEST_F(ClassicMatch, ACheerSetMidSwingTakesEffectFromTheNextSwing) {
  auto& row = *crowd().crowd1;
  // Half-swing ends: the frames where the row turns back.
  auto turns = [&](double seconds) {
    std::vector<double> at;
    float last = row.transform().localPosition().y, dir = 0;
    const double t0 = game.time().time();
    while (game.time().time() - t0 < seconds) {
      game.frames(1);
      const float y = row.transform().localPosition().y;
      // A frame without movement gives 0 and is skipped, with dir still holding the last real
      // direction. A pause at the end of a swing is therefore not taken for a turn, and each
      // reversal is recorded once.
      const float d = y > last ? 1.0f : y < last ? -1.0f : 0.0f;
      if (d != 0 && dir != 0 && d != dir) at.push_back(game.time().time());
      if (d != 0) dir = d;
      last = y;
    }
    return at;
  };
  const auto normal = turns(2.6);
  ASSERT_GE(normal.size(), 3u);
  for (size_t i = 1; i < normal.size(); ++i) EXPECT_NEAR(normal[i] - normal[i - 1], 0.6, 0.04);
  // Mid-swing: half-way down the first half of a swing.
  float previous = row.transform().localPosition().y;
  // The condition also updates previous on each call, so it compares neighbouring frames. It needs
  // the row to be going down as well as near -12.27, since the row passes that height on its way
  // up too.
  game.stepUntil([&] {
    const float y = row.transform().localPosition().y;
    const bool halfWayDown = y < previous && std::abs(y - (-12.27f)) < 0.01f;
    previous = y;
    return halfWayDown;
  });
  // Set at the middle of a half-swing of 0.6 s, so about 0.3 s of it is left. That is where the
  // window of 0.2 s to 0.45 s for the next turn comes from.
  crowd().blueCrowdSpeed = game::crowdControl::kCheer;
  const double set = game.time().time();
  const auto cheer = turns(2.0);
  // With five turns or more, the last three start at index 2 or later, after both halves of the
  // old swing, so the final measurement holds cheering swings only.
  ASSERT_GE(cheer.size(), 5u);
  EXPECT_GT(cheer[0] - set, 0.2) << "the swing under way finishes at its old pace";
  EXPECT_LT(cheer[0] - set, 0.45);
  EXPECT_NEAR(cheer[1] - cheer[0], 0.6, 0.04) << "both its halves";
  // From the third-last turn to the last is two half-swings: 2 * 0.085 = 0.17.
  const double last = cheer.back() - cheer[cheer.size() - 3];
  EXPECT_NEAR(last, 0.17, 0.04) << "a full swing at 0.085";
}

TEST_F(ClassicMatch, SceneHoldsWhatGoalsRewardsCamerasAndCrowdLookUp) {
  for (const char* name :
       {"GoalPanel", "goalSprite", "AutPanel", "autSprite", "everyplayPanel", "replayButton", "golTextEndGame",
        "xpTextEndGame", "levelPanel2", "UI Root", "Main Camera", "ChaseCam1", "inGameCam1", "Kale_Blue_Mouth",
        "Kale_Red_Mouth", "crowd1", "crowd2", "crowd1_1", "crowd2_1", "goldBarLabel"})
    EXPECT_NE(game.scene().findIncludingInactive(name), nullptr) << name;
  auto& m = main();
  // These are the references the scripts hold, apart from the names above: an object can be in the
  // scene and still not be linked to its field.
  for (auto* ref : {&m.GoalPanelObj, &m.AutPanelObj, &m.everyplayPanel, &m.cam1_, &m.cam2_, &m.cam3_,
                    &m.soundSources_, &m.coinTemplate, &m.xpTemplate, &m.golTextEndGame, &m.xpTextEndGame})
    EXPECT_TRUE(*ref);
  ASSERT_FALSE(m.goldBarAnimsBaslangic.empty());
  ASSERT_FALSE(m.goldBarAnimsBitis.empty());
  for (auto* row : {&crowd().crowd1, &crowd().crowd2, &crowd().crowd1_1, &crowd().crowd2_1}) EXPECT_TRUE(*row);
}

// A whole computer match to five, with the person's gold left alone.
TEST(ClassicSoccerLongRun, TheComputerPlaysItselfToFive) {
  testing_support::TempDir dir;
  const std::string prefs = dir.file("prefs.json");
  {
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before the run reads it.
    std::ofstream(prefs) << R"({"ints":{"currentGold_":120,"inFirstLanguageSelected":1}})";
  }
  game::Options options;
  options.scene = kScene;
  options.seconds = 1200;
  options.prefsPath = prefs;
  options.dumpPrefs = true;
  std::ostringstream out, err;
  // Runs the game in this process with its output going to the two streams; on failure the error
  // text becomes part of the test's message.
  ASSERT_EQ(game::runHeadless(options, out, err), 0) << err.str();
  const auto result = nlohmann::json::parse(out.str());
  const auto& match = result["match"];
  ASSERT_TRUE(match["gameOver"].get<bool>());
  const int blue = match["scores"][0], red = match["scores"][1];
  EXPECT_EQ(std::max(blue, red), 5);
  // With the check before it, this says exactly one side has five, so a winner can be named from
  // blue's score alone.
  EXPECT_LT(std::min(blue, red), 5);
  EXPECT_EQ(match["winner"], blue == 5 ? "blue" : "red");
  EXPECT_GT(match["cpuPresses"][0].get<int>(), 0);
  EXPECT_GT(match["cpuPresses"][1].get<int>(), 0);
  // The store began without this total, so after one match it must equal red's score.
  EXPECT_EQ(result["prefs"]["redTeamTotalScore"], red);
  // The same amount as was written before the run: a computer win pays the person nothing.
  EXPECT_EQ(result["prefs"]["currentGold_"], 120);
}

}  // namespace
