// The classic game's power-ups, country tournament and missions, played
// through the real scene; and the keyboard figures of the prototypes scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Run.h"
#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/PlayerController.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/PlayerScript.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/effectController.h"
#include "classic_soccer/powerUps_.h"
#include "menu/GoldFlyIn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/ui/Label.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// Drives the classic soccer scene through a test harness by calling its scripts' public methods,
// stepping simulated time, then reading back preferences, script fields and object state. The
// fixture owns one game and a log capture per test, and a test calls load() before using the
// accessors, since these look up scene objects and dereference them unchecked. Matches are started
// by onePlayerMatch(), pick-ups are fed to the ball by take(), and goals are forced by writing
// scores or starting the goal coroutines. Preferences are the shared state that carries gold,
// tournament progress and missions between steps and across restarts. The prototype tests build
// their own game instead, and two tests run a scene headless and judge its JSON result.
struct ClassicModes : ::testing::Test {
  TestGame game;
  pg::Log::Capture log;

  // The preference and the setting are written before the scene loads so that its scripts find
  // them as they start. The half second afterwards lets start-up work finish before a test touches
  // anything.
  void load() {
    game.prefs().setInt("firstOpenforDailyRew", 1);
    game.engine().settings().set("classicSoccer.autoStart", "");
    game.load("ClassicSoccer");
    game.scaledSeconds(0.5);
  }
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  game::powerUps_& ups() { return *game.find("SoccerBall")->getComponent<game::powerUps_>(); }
  game::Missions& missions() { return *game.find("PluginDeposu")->getComponent<game::Missions>(); }
  float jump(const char* figure) { return game.find(figure)->getComponent<game::PlayerController2>()->ziplama_factor; }
  // Counts parents too, so an object that is switched on inside a hidden panel reads as inactive.
  // An object that does not exist also gives false, so a false result alone does not show that the
  // name is right.
  bool active(const char* name) {
    auto* o = game.scene().findIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // Reads hidden labels as well. A missing object gives a marker string that shows up in the
  // failed comparison, but an object that exists must carry a Label.
  std::string text(const char* name) {
    auto* o = game.scene().findIncludingInactive(name);
    return o ? o->getComponent<pg::Label>()->text : "<missing>";
  }
  // Starts a match against the computer. The stored switch is inverted: 0 means power-ups on and 1
  // means off, so it must be written before the match settings are initialized. The two mode flags
  // are set after that call and before the round begins.
  void onePlayerMatch(bool powerUps) {
    auto& m = main();
    game.prefs().setInt("powerUpStatus_", powerUps ? 0 : 1);
    m.matchSettingsInitialize();
    m._1player = true;
    m.cpuMode = true;
    m.newRound();
  }
  // Power-ups taken by the ball, as the pick-up's trigger would.
  void take(const char* name, const char* lastHit) {
    // The last touching side is set first because the pick-up's effect goes by it when the trigger
    // runs.
    ups().lastHit = lastHit;
    auto* templ = game.scene().findIncludingInactive(std::string(name) + "_template");
    auto* copy = game.scene().instantiate(*templ);
    // The copy takes the plain kind name, without the template's suffix, just as a spawned pick-up
    // does, and it has to be in place before the trigger is called.
    copy->name = name;
    copy->setActive(true);
    auto* ball = game.find("SoccerBall");
    copy->getComponent<game::powerUps_Taken>()->onTriggerEnter(*ball->getComponent<pg::Collider>());
  }
};

// A headless run as the executable plays it, on fresh preferences; its result with them.
nlohmann::json playHeadless(const char* scene, double seconds) {
  // The preferences file lies in a temporary directory that must outlive the run, so the directory
  // object is declared before the call and kept to the end. Dumping the preferences is what gives
  // callers the "prefs" entry in the result. Exceptions are off in the parse, so output that is
  // not JSON comes back as a discarded value.
  game::Options options;
  options.scene = scene;
  options.seconds = seconds;
  testing_support::TempDir dir;
  options.prefsPath = dir.file("prefs.json");
  options.dumpPrefs = true;
  std::ostringstream out, err;
  EXPECT_EQ(game::runHeadless(options, out, err), 0) << err.str();
  return nlohmann::json::parse(out.str(), nullptr, false);
}

// --- power-ups ------------------------------------------------------------------------------------------------

TEST_F(ClassicModes, PowerUpsSpawnOnlyWithTheSwitchOnFirstWithinFourToTwelveSeconds) {
  load();
  onePlayerMatch(false);
  // Thirteen seconds is longer than the twelve-second upper limit for a first spawn, so a count of
  // zero here means the switch held and not that the wait was too short.
  game.scaledSeconds(13);
  EXPECT_EQ(ups().spawnedCount, 0);

  onePlayerMatch(true);
  // Stops just short of the four-second lower limit. The following wait allows 540 steps, nine
  // seconds at sixty a second, and 3.95 + 9 = 12.95 covers the twelve-second upper limit.
  game.scaledSeconds(3.95);
  EXPECT_EQ(ups().spawnedCount, 0);
  ASSERT_TRUE(game.stepUntil([&] { return ups().spawnedCount == 1; }, 60 * 9));
  EXPECT_TRUE(game.find(ups().currentPowerUpList.back()->name)) << "the copy is live under its kind's name";
  // The yellow kind alternates every cycle, whatever colour spawned.
  std::vector<int> yellows{ups().randYellow};
  for (int cycle = 0; cycle < 5; ++cycle) {
    // The count is taken anew in each cycle, so the wait ends at the next spawn. With the starting
    // value this collects six samples, giving five neighbouring pairs to compare.
    const int before = ups().spawnedCount;
    ASSERT_TRUE(game.stepUntil([&] { return ups().spawnedCount > before; }, 60 * 13));
    yellows.push_back(ups().randYellow);
  }
  for (size_t i = 1; i < yellows.size(); ++i) EXPECT_NE(yellows[i], yellows[i - 1]);
}

TEST_F(ClassicModes, JumpPowerUpsGoToTheLastTouchersSideAndAKickOffRestoresEverything) {
  load();
  onePlayerMatch(true);
  // The two blue figures have different normal values, 8800 and 7600, and are raised to 11500 and
  // 8800. The second one's raised value equals the first one's normal value, so both must be
  // checked to tell the states apart. Red's 8800 shows that the other side is left alone.
  take("GREENpowerupPlayerJumpIncrease", "blue");
  EXPECT_EQ(jump("BluePlayer1"), 11500);
  EXPECT_EQ(jump("BluePlayer2"), 8800);
  EXPECT_EQ(jump("RedPlayer1"), 8800);
  // A red jump pick-up for blue halves the raised values; its own end restores them.
  take("REDpowerupPlayerJumpDecrease", "blue");
  EXPECT_EQ(jump("BluePlayer1"), 5750);
  EXPECT_EQ(jump("BluePlayer2"), 4400);
  // By now the second effect has ended. The values return to the normal 8800 and 7600, not to the
  // raised 11500 and 8800 that were in force when the red pick-up was taken.
  game.scaledSeconds(7.6);
  EXPECT_EQ(jump("BluePlayer1"), 8800);
  EXPECT_EQ(jump("BluePlayer2"), 7600);

  // Heads, goals, freezes and jumps at once; then a kick-off.
  take("GREENpowerupHeadOwnIncrease", "red");
  take("GREENpowerupBasketOppIncrease", "blue");  // the red goal grows
  take("REDpowerupPlayerOwnFreeze", "blue");
  take("GREENpowerupPlayerJumpIncrease", "red");
  // The head is entry 1 of the figure's physics parts. The pointer is kept so that the same object
  // can be measured again after the kick-off.
  auto* redHead = game.find("RedPlayer2")->getComponent<game::PlayerController2>()->physicsParts_[1].get();
  EXPECT_EQ(redHead->transform().localScale().x, 2.5f);
  EXPECT_NEAR(game.find("Kale_Red")->transform().localScale().y, 6.812943f, 1e-5);
  EXPECT_TRUE(game.find("BluePlayer1")->getComponent<pg::Rigidbody>()->isKinematic());
  // The kick-off comes while the effects are still running, so what follows is the reset's work
  // and not their normal expiry. The goal is checked for height as well as scale, since both have
  // to return to their starting values.
  main().nextRoundforBlue();
  game.frames(2);
  EXPECT_EQ(redHead->transform().localScale().x, 1);
  EXPECT_NEAR(game.find("Kale_Red")->transform().localScale().y, 5, 1e-5);
  EXPECT_NEAR(game.find("Kale_Red")->transform().position().y, 3.18f, 1e-4);
  EXPECT_FALSE(game.find("BluePlayer1")->getComponent<pg::Rigidbody>()->isKinematic());
  EXPECT_EQ(jump("RedPlayer1"), 8800);
  EXPECT_EQ(jump("RedPlayer2"), 7600);

  // Before any touch a pick-up is used up with no effect.
  take("YELLOWpowerupballBiggerObj", "");
  EXPECT_EQ(game.find("SoccerBall")->transform().localScale(), ups().BallnormalVector3);
}

// --- the tournament -----------------------------------------------------------------------------------------

TEST_F(ClassicModes, ATierTakesExactlyItsFeeAndDrawsThreeDistinctOpponents) {
  load();
  // One gold short of the fee of 100: the call must leave gold, tournament state and panel as they
  // were, so a refusal takes no partial payment.
  game.prefs().setInt(game::kGoldKey, 99);
  main().tournament_1();
  EXPECT_EQ(game.prefs().getInt("is_in_tournament"), 0);
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), 99);
  EXPECT_FALSE(active("countrypickPanel"));

  game.prefs().setInt(game::kGoldKey, 100);
  main().tournament_1();
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), 0);
  EXPECT_EQ(game.prefs().getInt("whichTournament"), 1);
  EXPECT_TRUE(active("countrypickPanel"));
  main().tournament_1();  // resuming charges nothing
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), 0);

  // The draw is repeated to catch an occasional clash. Even rounds pick BEL with id 15 and odd
  // rounds pick TUR with id 0, the two ends of the range, so a draw that mishandles the player's
  // own id at either edge shows up.
  for (int round = 0; round < 30; ++round) {
    main().pickCountry(game.scene().findIncludingInactive(round % 2 ? "TUR" : "BEL"));
    const int own = game.prefs().getInt("currentCountry_id");
    EXPECT_EQ(own, round % 2 ? 0 : 15);
    // The set starts with the player's own id. It reaches four entries only if the three opponents
    // differ from each other and from that id; a single repeat would leave three.
    std::set<int> drawn{own};
    for (const char* key : {"oppCountry_id1", "oppCountry_id2", "oppCountry_id3"}) {
      const int id = game.prefs().getInt(key);
      EXPECT_TRUE(id >= 0 && id < 16) << id;
      drawn.insert(id);
    }
    EXPECT_EQ(drawn.size(), 4u);
  }
}

TEST_F(ClassicModes, AWonFirstMatchSurvivesARestartAndAWonFinalPaysOneClaim) {
  // Either of the won final's claims pays the champion's prize once and counts the win once.
  struct Route {
    const char* name;
    bool fixture;
  };
  for (Route route : {Route{"the in-game panel", false}, Route{"the fixture", true}}) {
    SCOPED_TRACE(route.name);
    load();
    // Read at the start of each pass because the first pass already adds a win, so the later check
    // is relative to this value.
    const int wins = game.prefs().getInt("redTeamTournamentCounter");
    game.prefs().setInt(game::kGoldKey, 300);
    main().tournament_1();
    main().pickCountry(game.scene().findIncludingInactive("TUR"));
    game.scaledSeconds(1.2);
    ASSERT_TRUE(active("fiksturStartbuttonMatch1"));
    main().fiksturstartmatch1();
    game.prefs().setInt("tournamentMatchStatus", 1);  // the one-player start's write
    main().redWinsTournament_InFunction();
    EXPECT_EQ(game.prefs().getInt("tournament_firstMatch_Status"), 1);
    EXPECT_TRUE(active("startSecondMatchAfterFirstWininTournament"));

    // The restart discards the running scene and keeps the preferences, so the fixture can offer
    // the final only from the saved first-match result. Opening the tournament again resumes it.
    game.restart();
    load();
    main().tournament_1();
    game.scaledSeconds(2.6);
    EXPECT_TRUE(active("fiksturStartbuttonMatch2")) << "the fixture offers the final";
    EXPECT_FALSE(active("fiksturStartbuttonMatch1"));

    main().fiksturstartmatch2();
    // Status 2 marks the match as the final, as 1 marked the first match, and must be set before
    // the win handler runs.
    game.prefs().setInt("tournamentMatchStatus", 2);
    game.scaledSeconds(1);  // the final is played: the fixture's fade-out is long over
    main().redWinsTournament_InFunction();
    EXPECT_EQ(game.prefs().getInt("tournament_1completed_1time"), 1);
    EXPECT_EQ(text("getRewardAfterSecondWininTournamentAmount"), "250") << "the fixture's champion prize";
    // Taken after the win and before either claim, so the later comparison measures the prize
    // alone: exactly 250 more, however many claims are tried.
    const int gold = game.prefs().getInt(game::kGoldKey);
    // The fixture's claim button appears only after its victory routine has played, so that route
    // waits for it. The panel's claim can be made at once.
    if (route.fixture) {
      ASSERT_TRUE(game.stepUntil([&] { return active("getRewardButton"); }, 60 * 8));
      main().getRewardClaimTournament();
    } else {
      main().getRewardAfterSecondWin();
    }
    EXPECT_FALSE(active("getRewardAfterSecondWininTournament")) << "the end's other claims go with the first";
    game.scaledSeconds(8);  // the claim lock is long over and the fixture's victory routine done
    EXPECT_FALSE(active("getRewardButton"));
    // Both claims are called again directly, although their buttons are gone. The two seconds
    // afterwards give a second payment time to arrive and be noticed.
    main().getRewardClaimTournament();
    main().getRewardAfterSecondWin();
    game.scaledSeconds(2);
    EXPECT_EQ(game.prefs().getInt(game::kGoldKey), gold + 250);
    EXPECT_EQ(game.prefs().getInt("redTeamTournamentCounter"), wins + 1);
    EXPECT_EQ(game.prefs().getInt("is_in_tournament"), 0);
    EXPECT_EQ(game.prefs().getInt("tournament_1completed_1time"), 1) << "the unlock survives the end";
    // The second route needs a new session on the same saved data. The finished tournament has
    // cleared its in-progress flag, so the next pass pays a fee and starts afresh.
    game.restart();
  }
}

TEST_F(ClassicModes, AMissionStartLeftUnplayedLetsATournamentMatchEndAsATournament) {
  load();
  game.prefs().setInt(game::kGoldKey, 100);
  main().tournament_1();
  main().pickCountry(game.scene().findIncludingInactive("TUR"));
  // The mission is begun and then abandoned by closing the uniform screen. That must clear the
  // mission flag, or the coming match end would be judged as a mission.
  missions().MissionStart();
  game.scaledSeconds(0.5);
  auto* menu = game.scene().findIncludingInactive("MainMenuButtonsPanel")->getComponent<game::MainMenuScript>();
  menu->closeUniformScreen();
  EXPECT_EQ(game.prefs().getInt("isThisMissionMode"), 0);
  main().fiksturstartmatch1();
  onePlayerMatch(false);
  game.prefs().setInt("tournamentMatchStatus", 1);
  game.scaledSeconds(2.5);
  // Four goals are already on the board, so the goal routine brings the fifth, which ends the
  // match. The full routine is started here instead of calling a win handler, because the choice
  // between handlers is what is being tested.
  main().blueTeamScore = 4;
  main().startCoroutine("blueGoal_InFunction");
  game.scaledSeconds(4);
  EXPECT_EQ(game.prefs().getInt("tournament_firstMatch_Status"), 1) << "the tournament handler ran";
  EXPECT_TRUE(active("startSecondMatchAfterFirstWininTournament"));
}

// --- missions ---------------------------------------------------------------------------------------------------

TEST_F(ClassicModes, MissionOneSucceedsAndPaysAfterThreeSecondsFailureOffersARematch) {
  load();
  EXPECT_EQ(game.prefs().getInt("currentMissionPage"), 1);
  EXPECT_EQ(game.prefs().getInt("currentMissionId"), 1);
  // Looks at the object's own switch and ignores its parents, because the lock and button states
  // have to be right even while the panel holding them is hidden.
  auto shown = [&](const char* name) { return game.scene().findIncludingInactive(name)->activeSelf(); };
  EXPECT_TRUE(shown("missionLeftPlayButton"));
  EXPECT_FALSE(shown("kilitLeft"));
  EXPECT_TRUE(shown("kilitMiddle")) << "mission 2 is locked";

  // Failure first: red reaches the threshold.
  game.prefs().setInt("isThisMissionMode", 1);
  onePlayerMatch(false);
  missions().GorevBaslat(1);
  main().redTeamScore = 5;
  game.frames(2);
  EXPECT_TRUE(main().missionUnsuccessfulOpenFlag);
  EXPECT_EQ(game.prefs().getInt("currentMissionId"), 1);
  game.scaledSeconds(3.1);
  EXPECT_EQ(text("EndMissionPanelUnsuccessfulDesc"), "Win the match") << "the failed mission's entries";
  // The rematch has to clear the score, or the watchers it restarts would see red's five goals and
  // fail the mission again at once.
  main().missionUnsuccesfulRematchButtonFunction_EndGame();
  EXPECT_EQ(main().redTeamScore, 0);
  EXPECT_NE(missions().missionNumSuccess, 0u) << "the watchers run again";

  // Read after the failure and rematch, so only the coming success can account for the difference.
  const int gold = game.prefs().getInt(game::kGoldKey);
  main().blueTeamScore = 5;
  game.frames(2);
  EXPECT_EQ(game.prefs().getInt("Mission_1isCompleted"), 1);
  EXPECT_EQ(game.prefs().getInt("currentMissionId"), 2);
  // The credit is due at 3 + 0.5 = 3.5 seconds. At 3.4 the gold is unchanged, and 0.2 later, at
  // 3.6, it has arrived. The reward comes from entry 0 because the mission tables are indexed by
  // id minus one.
  game.scaledSeconds(3.4);  // the 3 s wait, then the fly-in credits after its half second
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), gold);
  game.scaledSeconds(0.2);
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), gold + missions().missionGold[0]);
}

// What the goal sequence and the ball record is what missions 4, 5 and 7 judge.
TEST_F(ClassicModes, GoalStreaksHeadersAndTouchRunsDecideTheirMissions) {
  load();
  auto* ball = game.find("SoccerBall")->getComponent<game::ballStart>();
  // Jumps straight to a mission by writing its id, so the earlier ones need not be completed. The
  // id and mode flag are stored before the match begins, and the mission's watchers start last.
  auto play = [&](int id) {
    game.prefs().setInt("currentMissionId", id);
    game.prefs().setInt("isThisMissionMode", 1);
    onePlayerMatch(false);
    missions().GorevBaslat(id);
  };
  // Runs the game's own goal coroutine, which keeps the streak and scoring records. Four seconds
  // let one sequence finish before the next goal starts.
  auto goal = [&](bool blue) {
    main().startCoroutine(blue ? "blueGoal_InFunction" : "redGoal_InFunction");
    game.scaledSeconds(4);
  };
  auto completed = [&](int id) { return game.prefs().getInt("Mission_" + std::to_string(id) + "isCompleted") == 1; };

  // Mission 4: three blue goals in a row; a red one in between starts the count again.
  play(4);
  // The streak runs 1, broken by red, 1, 2. Blue then has three goals in total but only two in a
  // row, so the mission stays open until one more makes it three.
  for (bool blue : {true, false, true, true}) goal(blue);
  EXPECT_EQ(main().consecutive3GoalsTeam, "");
  EXPECT_FALSE(completed(4));
  goal(true);
  EXPECT_EQ(main().consecutive3GoalsTeam, "blue");
  EXPECT_TRUE(completed(4));

  // Mission 5: a blue goal counts only when a blue head touched last.
  play(5);
  // The flag is written by hand in place of a real header, before each goal, since the mission is
  // judged by its value when the goal is recorded.
  ball->lastTouchBlueHead = false;
  goal(true);
  EXPECT_FALSE(completed(5));
  ball->lastTouchBlueHead = true;
  goal(true);
  EXPECT_TRUE(completed(5));

  // Mission 7: a run left over from the last match counts for nothing; one passing 2 does.
  ball->sektirmeSayac = 5;
  play(7);
  // Blue is made the last toucher before the first check, so that check cannot pass merely because
  // the touches belong to nobody. Afterwards 3 is the smallest count that passes 2.
  ups().lastHit = "blue";
  game.frames(2);
  EXPECT_FALSE(completed(7));
  ball->sektirmeSayac = 3;
  game.frames(2);
  EXPECT_TRUE(completed(7));
}

TEST_F(ClassicModes, SkippingWithExactlyThePriceLeavesNothingAndAdvances) {
  load();
  const int price = missions().missionSkipGold[0];
  // With one gold too few, both the request and the confirmation are tried, so the purchase must
  // be refused even if the confirmation is reached directly.
  game.prefs().setInt(game::kGoldKey, price - 1);
  missions().missionSkip();
  missions().missionSkipSkip();
  EXPECT_EQ(game.prefs().getInt("currentMissionId"), 1);
  game.prefs().setInt(game::kGoldKey, price);
  missions().missionSkip();
  EXPECT_TRUE(main().missionSkipOpenFlag);
  // Confirming closes the panel, takes the whole price, marks the mission completed and moves on
  // to the next one. The gold ends at 0 because exactly the price was held.
  missions().missionSkipSkip();
  EXPECT_FALSE(main().missionSkipOpenFlag);
  EXPECT_EQ(game.prefs().getInt(game::kGoldKey), 0);
  EXPECT_EQ(game.prefs().getInt("currentMissionId"), 2);
  EXPECT_EQ(game.prefs().getInt("Mission_1isCompleted"), 1);
}

TEST_F(ClassicModes, MissionsNineAndTenPlayPastFiveGoals) {
  load();
  // The goal limit follows the stored mission and mode within one frame, without a match being
  // started: 10 goals for mission 9 and 30 for mission 10.
  for (int id : {9, 10}) {
    game.prefs().setInt("currentMissionId", id);
    game.prefs().setInt("isThisMissionMode", 1);
    game.frames(1);
    EXPECT_EQ(main().goalThreshold, id == 9 ? 10 : 30);
  }
}

// --- the scenes ---------------------------------------------------------------------------------------------------

TEST_F(ClassicModes, TheSceneHoldsWhatPowerUpsTheTournamentAndMissionsLookUp) {
  // Scripts find these objects by string, so a renamed object would fail only when it is looked
  // up. The checks use EXPECT, so one run reports all missing names.
  load();
  for (const char* name :
       {"MainObj", "PluginDeposu", "SoccerBall", "MainMenuButtonsPanel", "levelPanel", "levelPanel2", "effectSource",
        "missionSkipPanel", "EndMissionPanelSuccessful", "EndMissionPanelUnsuccessful", "missionSucHeader",
        "missionUnsucHeader", "resumeButton", "rematchButton", "menuButton", "RedPlayer1", "RedPlayer2", "BluePlayer1",
        "BluePlayer2", "Kale_Red", "Kale_Blue"})
    EXPECT_NE(game.scene().findIncludingInactive(name), nullptr) << name;
  for (const char* tag : {"effectSource", "goldSprite"}) EXPECT_NE(game.scene().findWithTag(tag), nullptr) << tag;
  auto& m = main();
  // Each country code doubles as the name of its button object, which is what pickCountry() is
  // given. At least sixteen are needed because drawn ids run from 0 to 15.
  for (const std::string& country : m.countriesIOC)
    EXPECT_NE(game.scene().findIncludingInactive(country), nullptr) << "the button of " << country;
  EXPECT_GE(m.countriesIOC.size(), 16u);
  // The list holds addresses so that the members themselves are tested. Its element type is
  // deduced, so the listed members must share one type; a field of another type needs its own
  // check.
  for (auto* ref : {&m.countrypickPanel, &m.needAmateurPanel, &m.needSeniorPanel, &m.fixturPanel, &m.champLabel,
                    &m.runnerupLabel, &m.fixCupSprite, &m.fiksturStartbuttonMatch1, &m.fiksturStartbuttonMatch2,
                    &m.fiksturbackButton, &m.getRewardButton, &m.getRewardText, &m.getRewardText_afterEndTournament,
                    &m.getRewardText_afterEndTournamentSecLoss, &m.getRewardText_afterEndTournamentFirstLoss,
                    &m.startSecondMatchAfterFirstWininTournament, &m.backMenuButtonAfterWin,
                    &m.getRewardAfterFirstLoseinTournament, &m.getRewardAfterSecondWininTournament,
                    &m.getRewardAfterSecondLoseinTournament, &m.afterrewCount1, &m.afterrewCount2, &m.afterrewCount3,
                    &m.tournamentSurePanel, &m.missionSurePanel, &m.missionSuccessfullReturnMenu,
                    &m.missionUnsuccessfullReturnMenu, &m.missionExLabel, &m.missionEx, &m.takenObj})
    EXPECT_TRUE(*ref);
  EXPECT_EQ(m.inProgressTournament.size(), 4u);
  EXPECT_EQ(m.cflag_rows.size(), 4u);
  EXPECT_TRUE(m.mis) << "the match controller reaches the missions";

  auto& mi = missions();
  EXPECT_TRUE(mi.ms && mi.gs && mi.bs && mi.u);
  for (auto* ref : {&mi.missionsConter, &mi.leftArrow, &mi.rightArrow, &mi.missionSkipPanel,
                    &mi.EndMissionPanelSuccessful, &mi.EndMissionPanelUnsuccessful, &mi.endMissionSucMenuButton,
                    &mi.endMissionSucMissionButton, &mi.goldXpTabSuc, &mi.misDescBGSuc, &mi.missionGoldTextSuc,
                    &mi.missionXpTextSuc, &mi.missionDescTextSuc, &mi.endMissionUnsucMenuButton,
                    &mi.endMissionUnsucRematchButton, &mi.goldXpTabUnsuc, &mi.misDescBGUnsuc, &mi.missionGoldTextUnsuc,
                    &mi.missionXpTextUnsuc, &mi.missionDescTextUnsuc})
    EXPECT_TRUE(*ref);
  for (auto& slot : mi.slots)
    for (auto* ref : {&slot.color, &slot.body, &slot.lock, &slot.lockText, &slot.name, &slot.name2, &slot.explanation,
                      &slot.playButton, &slot.skipButton, &slot.completed, &slot.goldText, &slot.xpText, &slot.tick})
      EXPECT_TRUE(*ref);
  // The four tables run in parallel: one mission's text, gold, experience and skip price share an
  // index. A mission added to one must be added to all.
  EXPECT_EQ(mi.missionDescriptions.size(), 51u);
  EXPECT_EQ(mi.missionGold.size(), 51u);
  EXPECT_EQ(mi.missionXp.size(), 51u);
  EXPECT_EQ(mi.missionSkipGold.size(), 51u);

  auto& u = ups();
  // The null test comes first so that an unset reference fails the check without being
  // dereferenced. The component is required because its trigger handler is what applies a pick-up.
  for (auto* ref : {&u.YELLOWpowerupballBiggerObj, &u.YELLOWpowerupballSmallerObj, &u.GREENpowerupPlayerJumpIncrease,
                    &u.REDpowerupPlayerJumpDecrease, &u.REDpowerupPlayerOwnFreeze, &u.GREENpowerupPlayerOppFreeze,
                    &u.GREENpowerupBasketOwnDecrease, &u.REDpowerupBasketOppDecrease, &u.GREENpowerupBasketOppIncrease,
                    &u.REDpowerupBasketOwnIncrease, &u.REDpowerupHeadOppIncrease, &u.GREENpowerupHeadOwnIncrease,
                    &u.GREENpowerupHeadOppDecrease, &u.REDpowerupHeadOwnDecrease})
    EXPECT_TRUE(*ref && (*ref)->getComponent<game::powerUps_Taken>()) << "a template that the ball can take";
  // Two parts are the minimum because the head is read at index 1.
  for (const char* figure : {"RedPlayer1", "RedPlayer2", "BluePlayer1", "BluePlayer2"})
    EXPECT_GE(game.find(figure)->getComponent<game::PlayerController2>()->physicsParts_.size(), 2u) << "its head";
}

// --- keyboard prototypes -------------------------------------------------------------------------------------------

TEST(ClassicPrototypes, TheSceneHoldsWhatTheFiguresZonesAndKickersLookUp) {
  TestGame game;
  game.load("ClassicPrototypes");
  game.frames(2);
  auto& s = game.scene();
  // The names are needed exactly as written, and tags differ by case, so "Ground" and "ground" are
  // two tags and both must be present.
  for (const char* name : {"Top", "effectSource", "areaEffectorLeft", "areaEffectorRight", "shooterLeft", "shooterRight"})
    EXPECT_NE(s.find(name), nullptr) << name;
  // The kicker's foot sensors look for "Ground", the puncher's legs for "ground".
  for (const char* tag : {"Ground", "ground", "effectSource"}) EXPECT_NE(s.findWithTag(tag), nullptr) << tag;
  EXPECT_TRUE(s.find("effectSource")->getComponent<game::effectController>());
  EXPECT_TRUE(s.find("Top")->getComponent<pg::Rigidbody2D>());
  // The child is looked up beneath each shooter, so a sprite of that name elsewhere in the scene
  // does not satisfy the check.
  for (const char* kicker : {"shooterLeft", "shooterRight"})
    EXPECT_NE(s.find(kicker)->transform().find("New Sprite"), nullptr) << kicker;

  auto* kicker = s.find("RedPlayer1");
  // A hard stop, because the pointer is dereferenced right below. Each limb must be a child of the
  // kicker and have a body of its own.
  ASSERT_NE(kicker, nullptr);
  for (const char* part : {"LeftLeg", "LeftArm", "RightArm", "Head", "RightLeg"}) {
    auto* t = kicker->transform().find(part);
    EXPECT_TRUE(t && t->gameObject().getComponent<pg::Rigidbody2D>()) << part;
  }
  auto* pc = kicker->getComponent<game::PlayerController>();
  EXPECT_TRUE(pc->tekmebacak);
  EXPECT_EQ(pc->hingeJoints.size(), 2u) << "the body's own hinges drive the arms";

  auto* puncher = s.find("Puncher")->getComponent<game::PlayerScript>();
  for (auto* ref : {&puncher->rightUpperArm, &puncher->rightDownArm, &puncher->leftUpperArm, &puncher->leftDownArm,
                    &puncher->mouth})
    EXPECT_TRUE(*ref);
}

// The scene plays headless by itself.
TEST(ClassicPrototypes, RunsHeadless) {
  // The "seconds" stop reason shows that the run lasted its full five seconds and was not ended by
  // something else.
  const auto result = playHeadless("ClassicPrototypes", 5);
  EXPECT_EQ(result["scene"], "ClassicPrototypes");
  EXPECT_EQ(result["stoppedBy"], "seconds");
}

TEST(ClassicPrototypes, RightingTorquesAndSpinLimits) {
  TestGame game;
  game.load("ClassicPrototypes");
  game.frames(2);
  auto* kicker = game.find("RedPlayer1");
  auto* pc = kicker->getComponent<game::PlayerController>();
  auto* body = kicker->getComponent<pg::Rigidbody2D>();
  struct Row {
    float tilt, torque;
  };
  body->setKinematic(true);  // held at each tilt while the step reads it
  // The torque is five times the lean and acts against it: 50 degrees gives -250, while 350 counts
  // as leaning 10 degrees the other way and gives 50. Upright gives 0.
  for (Row r : {Row{50, -250}, Row{350, 50}, Row{0, 0}}) {
    // Spin is cleared before the frame so that the tilt stays put while the body takes over the
    // transform's angle. It is cleared again afterwards so that each row starts balancing from
    // rest.
    body->setAngularVelocity(0);
    kicker->transform().setEulerAngles({0, 0, r.tilt});
    game.frames(1);
    ASSERT_NEAR(body->rotation(), r.tilt, 0.01f);
    // The ground contact is set by hand after the frame, because the figure is held in place and
    // the step could overwrite an earlier value.
    pc->leftOnGround = true;
    body->setAngularVelocity(0);
    pc->balance_to_balance();
    EXPECT_NEAR(pc->lastBalanceTorque, r.torque, 1.0f) << r.tilt;
  }
  // Balancing also limits the kicker's spin, cutting 12 down to 7. The puncher's own righting
  // method has no such limit at this speed and leaves 12 as it is.
  body->setAngularVelocity(12);
  pc->balance_to_balance();
  EXPECT_FLOAT_EQ(body->angularVelocity(), 7);

  auto* puncher = game.find("Puncher")->getComponent<game::PlayerScript>();
  auto* pbody = game.find("Puncher")->getComponent<pg::Rigidbody2D>();
  pbody->setAngularVelocity(12);
  puncher->HaciYatmaz();
  EXPECT_FLOAT_EQ(pbody->angularVelocity(), 12);
}

TEST(ClassicPrototypes, ASlowingZoneLetsTheFirstEntryPassAndDividesTheNextByThreePointSix) {
  TestGame game;
  game.load("ClassicPrototypes");
  game.frames(2);
  auto* zone = game.find("areaEffectorLeft")->getComponent<game::areaEffector>();
  auto* top = game.find("Top");
  auto* rb = top->getComponent<pg::Rigidbody2D>();
  auto* ball = top->getComponent<pg::Collider2D>();
  rb->setVelocity({7.2f, 3.6f});
  // The handler is called directly with no frames between the entries, so no game time passes and
  // only the zone can change the velocity. The second entry gives 7.2 / 3.6 = 2 and 3.6 / 3.6 = 1.
  // A third division would give about 0.56, so staying at 2 shows that the zone is resting.
  zone->onTriggerEnter2D(*ball);
  EXPECT_FLOAT_EQ(rb->velocity().x, 7.2f);
  zone->onTriggerEnter2D(*ball);
  EXPECT_FLOAT_EQ(rb->velocity().x, 2);
  EXPECT_FLOAT_EQ(rb->velocity().y, 1);
  zone->onTriggerEnter2D(*ball);  // within the following second
  EXPECT_FLOAT_EQ(rb->velocity().x, 2);
}

// A whole computer match with power-ups on: pick-ups spawn, and no mission is touched.
TEST(ClassicModesLongRun, AComputerMatchSpawnsPowerUpsAndLeavesTheMissions) {
  // Two minutes leave ample time for a first spawn, which comes within twelve seconds. The run
  // starts on fresh preferences, so a mission id still at 1 means that the match did not advance
  // the missions.
  const auto result = playHeadless("ClassicSoccer", 120);
  EXPECT_GE(result["match"]["powerUpsSpawned"].get<int>(), 1);
  EXPECT_EQ(result["prefs"]["currentMissionId"], 1);
}

}  // namespace
