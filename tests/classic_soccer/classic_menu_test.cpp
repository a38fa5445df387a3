// The classic soccer menu: from a mode button through the uniform screen and
// the match settings to the kick-off, the sub-screens, the settings toggles
// and the daily reward claim, driven by taps on the real scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Run.h"
#include "classic_soccer/BallChoice.h"
#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/openBox.h"
#include "customization/Customization.h"
#include "menu/Achievements.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace {

using testing_support::TestGame;
using testing_support::UiDriver;

// Shared by the fixture's load() and by the headless run at the end, so both exercise the same
// scene.
constexpr const char* kScene = "ClassicSoccer";

// Every test gets its own TestGame with a UiDriver bound to it. The driver is built from game, so
// game has to stay declared first. Preferences belong to the game rather than to the scene, which
// is why a test can set them before load() and find them again after a second one.
struct ClassicMenu : ::testing::Test {
  TestGame game;
  UiDriver ui{game};
  // The daily reward of a first start would take the first back press.
  ClassicMenu() { game.prefs().setInt("firstOpenforDailyRew", 1); }
  // May be called several times in one test, and a repeated call plays the part of a restart: the
  // scene is built anew while the stored preferences stay. A reference taken from the old scene
  // must not be used afterwards, so the tests look their components up again.
  void load() {
    // Set ahead of the load because the scene can press the mode button by itself: the headless
    // test at the end gives this same key the value "one" and ends up in a running match.
    game.engine().settings().set("classicSoccer.autoStart", "");
    game.load(kScene);
    game.scaledSeconds(0.5);  // the start-up routine has applied the stored settings and put the settings panel away
  }
  // Looks the object up on each call instead of keeping a reference, so it stays right across a
  // reload. The result is dereferenced unchecked, so load() has to come first.
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  game::MainMenuScript& menu() {
    // The lookup includes inactive objects, so the tests can call the menu's methods during a
    // match as well, whether or not the panel is showing then.
    return *game.scene().findIncludingInactive("MainMenuButtonsPanel")->getComponent<game::MainMenuScript>();
  }
  // A name that matches nothing also reads as false. An expectation that something is hidden
  // therefore passes for a misspelt name too; SceneHoldsEveryObjectTheMenuLooksUp separately
  // checks that many of the objects exist.
  bool active(const char* name) {
    auto* o = game.scene().findIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // Mode button, ready, start: the taps a person makes to kick off.
  void startByTaps(const char* modeButton, const char* startButton) {
    // A failed ASSERT leaves this helper but not the test that called it, so the test's own
    // expectations still run and report after a missed tap.
    ASSERT_TRUE(ui.tap(modeButton));
    game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap("readyToGoButton"));
    game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap(startButton));
  }
};

TEST_F(ClassicMenu, OnePlayerFlowFromTheMenuKicksOffAgainstTheComputer) {
  load();
  // The mode button copies these four stored choices to keys of the same name with a "2" at the
  // end, which serve as working copies while the uniform screen is open.
  const char* committed[] = {"sira_bluepivot", "sira_blueguard", "sira_redpivot", "sira_redguard"};
  // Stores 3, 5, 7 and 9. The values differ so that a copy landing under the wrong key shows up as
  // a mismatch.
  for (int i = 0; i < 4; ++i) game.prefs().setInt(committed[i], 3 + 2 * i);
  // A value left by another flow: the 0 expected after the tap can then come from the button
  // alone, not from an unset key.
  game.prefs().setInt("sira_customizePanel", 2);

  ASSERT_TRUE(ui.tap("onePlayerButton"));
  EXPECT_EQ(game.prefs().getInt("sira_customizePanel"), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(game.prefs().getInt(std::string(committed[i]) + "2"), 3 + 2 * i);
  EXPECT_TRUE(active("blueCustPanel"));
  // Despite its name this flag stands for the whole uniform step: it is up while blueCustPanel
  // shows. The ready button lowers it and raises matchSettingsEnable, so one of the two is up at a
  // time along this path.
  EXPECT_TRUE(main().redCostimizeEnable);
  EXPECT_FALSE(main().matchSettingsEnable);

  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("readyToGoButton"));
  EXPECT_FALSE(main().redCostimizeEnable);
  EXPECT_TRUE(main().matchSettingsEnable);
  // The settings screen has two start buttons and shows the one that fits the chosen mode. The
  // two-player button also serves the computer match, as the table in EachModeButtonStartsItsMatch
  // shows.
  EXPECT_TRUE(active("_1playerStartButton"));
  EXPECT_FALSE(active("_2playersStartButton"));

  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("_1playerStartButton"));
  EXPECT_TRUE(main()._1player);
  EXPECT_TRUE(main().cpuMode);
  EXPECT_FALSE(main().matchSettingsEnable) << "the gate drops with the screen";
  EXPECT_EQ(ui.labelText("playerinfo_Blue"), "YOU") << "an empty nickname";
  EXPECT_EQ(ui.labelText("playerinfo_Red"), "CPU");
  // The arrows point at the person's (blue) side for 5.25 s.
  EXPECT_FALSE(active("arrowIcon0") || active("arrowIcon1"));
  EXPECT_TRUE(active("arrowIcon2") && active("arrowIcon3"));
  // The two waits bracket the 5.25 s: at 5.0 s the arrows must still be there, and at 5.4 s all
  // four must be gone.
  game.scaledSeconds(5.0);
  EXPECT_TRUE(active("arrowIcon2"));
  game.scaledSeconds(0.4);
  for (const char* a : {"arrowIcon0", "arrowIcon1", "arrowIcon2", "arrowIcon3"}) EXPECT_FALSE(active(a)) << a;
  // Either side may get the ball at the kick-off, so one raised flag of the two is enough.
  EXPECT_TRUE(main().blueAttacking || main().redttacking) << "the kick-off ran";
}

TEST_F(ClassicMenu, StartPressesWithinOneAndAHalfSecondsStartOneMatch) {
  load();
  game.prefs().setString("myUserNickName", "Deniz");
  startByTaps("onePlayerButton", "_1playerStartButton");
  EXPECT_EQ(ui.labelText("playerinfo_Blue"), "Deniz");
  EXPECT_EQ(main().weatherStatus_, "");

  // A second press while the button is locked reads no settings and starts nothing.
  game.prefs().setInt("weatherStatus_", 1);
  // The first start lowered this gate. Raising it by hand leaves the time lock as the one thing
  // that can refuse the next press; without this line the test would pass on the gate alone.
  main().matchSettingsEnable = true;
  // The presses fall on both sides of the 1.5 s lock: the first at 1.3 s is refused, the second at
  // 1.3 + 0.3 = 1.6 s is accepted.
  game.scaledSeconds(1.3);
  menu().StartAfterMatchSettings();
  EXPECT_EQ(main().weatherStatus_, "");
  game.scaledSeconds(0.3);
  menu().StartAfterMatchSettings();
  // The stored 1 became "rain", which proves that the accepted press read the settings again.
  EXPECT_EQ(main().weatherStatus_, "rain") << "accepted again after 1.5 s";
}

TEST_F(ClassicMenu, EachModeButtonStartsItsMatch) {
  // The first three fields drive the taps and the state before them; flow is the value expected in
  // sira_customizePanel, and the rest are the expected mode flags and name labels.
  struct Row {
    const char* button;
    const char* start;
    bool cpuAlreadySet;
    int flow;
    bool one, two, cpu;
    const char* blue;
    const char* red;
  };
  const Row rows[] = {
      {"onePlayerButton", "_1playerStartButton", false, 0, true, false, false, "YOU", "CPU"},
      {"twoPlayersButton", "_2playersStartButton", false, 2, false, true, false, "", ""},
      {"cpuvscpuButton", "_2playersStartButton", false, 2, false, false, true, "CPU", "CPU"},
      // A two-player start with the computer mode left set plays the computer match.
      {"twoPlayersButton", "_2playersStartButton", true, 2, false, false, true, "CPU", "CPU"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.button) + (r.cpuAlreadySet ? " with cpu mode set" : ""));
    load();
    // Set after load(), because the flag lives in the scene's script and a reload replaces that
    // object. In the last row it outweighs the two-player button, so _2players is expected to stay
    // false.
    main()._cpuvscpumode = r.cpuAlreadySet;
    startByTaps(r.button, r.start);
    EXPECT_EQ(game.prefs().getInt("sira_customizePanel"), r.flow);
    EXPECT_EQ(main()._1player, r.one);
    EXPECT_EQ(main()._2players, r.two);
    // Not the same flag as cpuMode: a one-player match expects this one false, while the first
    // test expects cpuMode to be true in that very match.
    EXPECT_EQ(main()._cpuvscpumode, r.cpu);
    EXPECT_EQ(ui.labelText("playerinfo_Blue"), r.blue);
    EXPECT_EQ(ui.labelText("playerinfo_Red"), r.red);
  }
}

TEST_F(ClassicMenu, OnlyATournamentStartSwitchesEndlessOff) {
  for (int tournament : {1, 0}) {
    SCOPED_TRACE(tournament ? "tournament" : "plain");
    // Written again on each pass, since the tournament pass leaves 0 behind and the plain pass
    // needs endless mode on at its start.
    game.prefs().setInt("endlessToggleStatus", 1);
    load();
    ASSERT_TRUE(main().endlessMode);
    // Stored after the load and before the taps, so it is the match start that has to read it, not
    // the start-up routine.
    game.prefs().setInt("isThisTournamentMatch", tournament);
    startByTaps("onePlayerButton", "_1playerStartButton");
    EXPECT_EQ(game.prefs().getInt("endlessToggleStatus"), tournament ? 0 : 1);
    EXPECT_EQ(main().endlessMode, !tournament);
    EXPECT_FALSE(active("SettingsPanel")) << "the settings panel is only lent for the switch";
    // The goal threshold follows endlessMode in the frame update, so it needs one frame after the
    // start. With endless switched off it is 5, with endless on 500.
    game.frames(1);
    EXPECT_EQ(main().goalThreshold, tournament ? 5 : 500);
  }
}

TEST_F(ClassicMenu, SubScreensRaiseTheirFlagsUntilClosed) {
  struct Row {
    const char* open;
    const char* close;
    const char* panel;
    // A pointer to the member, so that one loop can read a different flag of MainScript for each
    // screen through main().*r.flag.
    bool game::MainScript::*flag;
  };
  const Row rows[] = {
      {"tournamentButton", "closeTournamentButton", "tournamentPanel", &game::MainScript::tournamentOpenFlag},
      {"missionsButton", "closeMissionsButton", "missionsPanel", &game::MainScript::missionOpenFlag},
      {"cupsButton", "closeCupsButton", "cupsPanelGuncel", &game::MainScript::cupsOpenFlag},
      {"bagButton", "closeBagButton", "bagOpenPanel", &game::MainScript::bagOpenFlag},
  };
  load();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.open);
    ASSERT_TRUE(ui.tap(r.open));
    EXPECT_TRUE(main().*r.flag);
    game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap(r.close));
    EXPECT_FALSE(main().*r.flag);
    // Closing lowers the flag at once, but the panel takes a moment to go away. That is why the
    // flag is checked before this wait and the panel after it.
    game.scaledSeconds(0.2);
    EXPECT_FALSE(active(r.panel));
  }
  // The cup detail raises the flag this scene's back key reads.
  menu().openCupsExplanationScreen();
  EXPECT_TRUE(main().cupsExplanationOpenFlag);
  menu().closeCupsExplanationModeScreen();
  EXPECT_FALSE(main().cupsExplanationOpenFlag);
}

TEST_F(ClassicMenu, TournamentCupButtonsFollowTheRunningTournament) {
  struct Row {
    int inTournament, which;
    bool cup1, cup2, cup3;
  };
  // Locked from an earlier opening, so "unchanged" shows as locked.
  const Row rows[] = {{0, 2, true, true, true},
                      {1, 1, true, false, false},
                      {1, 2, false, true, false},
                      {1, 3, false, false, true},
                      {1, 7, false, false, false}};
  load();
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "in " << r.inTournament << " which " << r.which);
    // Every row starts with all three buttons locked, so an enabled button can only come from the
    // opening below and not from the previous row.
    for (auto* cup : {main().cup1.get(), main().cup2.get(), main().cup3.get()}) cup->getComponent<pg::Button>()->interactable = false;
    game.prefs().setInt("is_in_tournament", r.inTournament);
    game.prefs().setInt("whichTournament", r.which);
    // Outside a tournament all cups are unlocked, whatever whichTournament holds. Inside one just
    // the running cup is: with which = 2 only cup2 becomes usable, and 7, which names no cup,
    // leaves all three locked.
    menu().playerTournamentMode();
    EXPECT_EQ(main().cup1->getComponent<pg::Button>()->interactable, r.cup1);
    EXPECT_EQ(main().cup2->getComponent<pg::Button>()->interactable, r.cup2);
    EXPECT_EQ(main().cup3->getComponent<pg::Button>()->interactable, r.cup3);
    menu().closeTournamentModeScreen();
  }
}

TEST_F(ClassicMenu, ArrowsForAnUnknownSideStayHidden) {
  load();
  // Side 0 owns arrows 0 and 1; the person's blue side in the first test owns 2 and 3.
  menu().arrowActivatorTrig(0);
  EXPECT_TRUE(active("arrowIcon0") && active("arrowIcon1"));
  EXPECT_FALSE(active("arrowIcon2"));
  // The arrows of the previous call are still up here, so this checks that an unknown side also
  // hides what was showing, at once and without waiting for the 5.25 s.
  menu().arrowActivatorTrig(5);
  for (const char* a : {"arrowIcon0", "arrowIcon1", "arrowIcon2", "arrowIcon3"}) EXPECT_FALSE(active(a)) << a;
}

TEST_F(ClassicMenu, TogglesWriteTheirKeysAndARestartAppliesThem) {
  game.prefs().setInt("firstStartStatus", 1);
  // A stored 2 is neither of the values the taps write. The first tap takes replays from 2 to 1
  // and music from 2 to 0, so the two toggles do not treat it alike.
  game.prefs().setInt("replaysToggleStatus", 2);
  game.prefs().setInt("musicToggleStatus", 2);
  load();
  ASSERT_TRUE(ui.tap("settingsButton"));
  EXPECT_TRUE(main().settingsOpenFlag);
  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("replaysToggleButton"));
  ASSERT_TRUE(ui.tap("musicToggleButton"));
  EXPECT_EQ(game.prefs().getInt("replaysToggleStatus"), 1);
  EXPECT_TRUE(main().replayMode);
  EXPECT_EQ(game.prefs().getInt("musicToggleStatus"), 0);
  ASSERT_TRUE(ui.tap("musicToggleButton"));
  // For music, 1 means off: after the restart below the audio source has to be disabled.
  EXPECT_EQ(game.prefs().getInt("musicToggleStatus"), 1);
  ASSERT_TRUE(ui.tap("twoButtonsToggleButton"));
  // This toggle's starting value is not set by the test, so the value after the tap is remembered
  // and compared instead of a fixed number.
  const int twoButtons = game.prefs().getInt("twoButtonsToggleStatus");

  load();
  EXPECT_TRUE(main().replayMode);
  // The key's name and its meaning run opposite ways: any value other than 0 gives the one-button
  // layout.
  EXPECT_EQ(main().oneButtonMode, twoButtons != 0);
  auto* music = game.scene().findIncludingInactive("musicSource")->getComponent<pg::AudioSource>();
  EXPECT_FALSE(music->enabled()) << "music off survives the restart";
}

TEST_F(ClassicMenu, DailyClaimCreditsItsAmountOncePerOpening) {
  // Undoes the fixture constructor's 1, so that this load counts as a first start and opens the
  // reward.
  game.prefs().setInt("firstOpenforDailyRew", 0);
  game.prefs().setInt("currentGold_", 50);
  load();
  EXPECT_TRUE(main().dailyRewardOpenFlag) << "the first start shows the daily reward";
  game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("dailyClaimButton"));
  // The claim locks the panel against closing while the gold animation runs; the animation closes
  // it itself, as checked further down.
  EXPECT_FALSE(main().dailyRewardcanClosable);
  EXPECT_EQ(ui.labelText("dailyrewLabelAmounth1"), "YOU GOT [FFff00]100 [-]COINS!!!");
  menu().claimDailyReward();  // a second claim of the same opening
  game.scaledSeconds(5);
  // 50 stored plus one reward of 100 makes 150. Had the second claim been credited as well, the
  // balance would be 250.
  EXPECT_EQ(game.prefs().getInt("currentGold_"), 150);
  EXPECT_FALSE(main().dailyRewardOpenFlag) << "the gold animation closes the panel";
  EXPECT_EQ(game.prefs().getInt("firstOpenforDailyRew"), 1);
}

TEST_F(ClassicMenu, PauseStopsTimeWhileThePanelMovesInRealTime) {
  // The second speed shows that resuming brings back the speed from before the pause: with 1.0
  // alone, a resume that simply set 1 would pass as well.
  for (float before : {1.0f, 0.6f}) {
    SCOPED_TRACE(before);
    load();
    main()._timeScale = before;
    startByTaps("onePlayerButton", "_1playerStartButton");
    game.realSeconds(1);
    ASSERT_TRUE(ui.tap("backButton"));
    EXPECT_EQ(game.time().timeScale(), 0.0f);
    EXPECT_TRUE(main().stoppedFlag);
    EXPECT_FALSE(main().canClickBack);
    const auto scoreBefore = main().blueTeamScore + main().redTeamScore;
    // Must be real time, because game time stands still at scale 0. The panel still has to arrive
    // in this half second while the score stays as it was.
    game.realSeconds(0.5);
    for (const auto& layout : main().controlButtons)
      EXPECT_EQ(layout->getComponent<pg::Widget>()->alpha, 0.0f) << layout->name;
    // 97 is the height at which the resume button comes to rest. The tolerance of 0.5 lets the
    // movement end a fraction off.
    EXPECT_NEAR(game.scene().findIncludingInactive("resumeButton")->transform().localPosition().y, 97, 0.5) << "moves finish at scale 0";
    EXPECT_EQ(main().blueTeamScore + main().redTeamScore, scoreBefore);
    ASSERT_TRUE(ui.tap("resumeButton"));
    EXPECT_EQ(game.time().timeScale(), before);
    EXPECT_FALSE(main().stoppedFlag);
    game.realSeconds(0.5);
    // The next line looks at controlButtons[0] as the layout of the one-button mode, so that mode
    // is a precondition and not a result of the test.
    ASSERT_TRUE(main().oneButtonMode);
    EXPECT_EQ(main().controlButtons[0]->getComponent<pg::Widget>()->alpha, 1.0f) << "the person's layout is back";
    EXPECT_FALSE(active("InGamePanel"));
  }
}

TEST_F(ClassicMenu, AnOnlineMatchAsksToLeaveInsteadOfPausing) {
  load();
  startByTaps("onePlayerButton", "_1playerStartButton");
  // Switched on after an ordinary local start, so no connection is needed: stopFunction() reads
  // the key at the moment of the call. Time keeps running and no pause is flagged; the question
  // whether to leave appears instead.
  game.prefs().setInt("isMultiplayer_", 1);
  main().stopFunction();
  EXPECT_EQ(game.time().timeScale(), 1.0f);
  EXPECT_FALSE(main().stoppedFlag);
  EXPECT_TRUE(main().areyousureexitPanel);
  EXPECT_TRUE(active("areyousureexit"));
}

TEST_F(ClassicMenu, SceneHoldsEveryObjectTheMenuLooksUp) {
  load();
  // These objects are found by their names, so renaming one in the scene breaks the lookup without
  // any compile error. Inactive ones count as present, as many panels start hidden.
  for (const char* name :
       {"levelPanel", "MainMenuButtonsPanel", "chooseTournamentPanel", "missionPanel", "cupsPanelGuncel",
        "cupsInformationGuncel", "bagOpenPanel", "playerinfo_Red", "playerinfo_Blue", "MainObj", "PluginDeposu",
        "Main Camera", "Online Root", "ControlButtonsPanel", "SettingsPanel", "InGamePanel", "areyousureexit",
        "resumeButton", "rematchButton", "menuButton", "musicSource"})
    EXPECT_NE(game.scene().findIncludingInactive(name), nullptr) << name;
  auto& m = menu();
  // The list holds the addresses of the menu's references, and the loop tests whether each one is
  // filled. All entries of such a braced list must have the same type, so a member of another type
  // needs a loop of its own.
  for (auto* ref : {&m.blueCustPanel, &m.BallCustPanel, &m.BallblueCustPanel, &m.BallredCustPanel,
                    &m._1playerStartButton, &m._2playersStartButton, &m.tournamentPanel, &m.missionsPanel,
                    &m.cupsPanelGuncel, &m.cupsInformationGuncel, &m.bagOpenPanel, &m.Canvas,
                    &m.dailyrewLabelAmounthtext1, &m.dailyrewLabelAmounthtext2})
    EXPECT_TRUE(*ref);
  EXPECT_EQ(main().arrowIcons.size(), 4u);
  EXPECT_FALSE(m.goldSpriteObjList.empty());
  for (auto* cup : {&main().cup1, &main().cup2, &main().cup3}) EXPECT_TRUE(*cup);
  for (auto* panel : {&main().insuffPanel, &main().insuffGoldinFormPanel, &main().clickGoldPanel, &main().clickLevelPanel})
    EXPECT_TRUE(*panel);
  EXPECT_NE(game.find("PluginDeposu")->getComponent<game::Achievements>(), nullptr);
}

TEST_F(ClassicMenu, BackKeyClosesOnePanelPerPressInItsOrder) {
  load();
  // Both panels are opened by direct calls, since two stacked panels are what the test needs. The
  // registration panel goes first although the settings were opened last, so the order of closing
  // is fixed and does not follow the order of opening.
  main().firstRegisterOpen();
  main().settingsMenuIn();
  ASSERT_TRUE(main().firstRegistertoMultiplayer && main().settingsOpenFlag);
  ui.back();
  EXPECT_FALSE(main().firstRegistertoMultiplayer);
  EXPECT_TRUE(main().settingsOpenFlag) << "one panel per press";
  ui.back();
  EXPECT_FALSE(main().settingsOpenFlag);
  EXPECT_FALSE(main().quitFlag) << "the quit countdown waits for a further press";
}

TEST_F(ClassicMenu, BackKeyWalksTheStartFlowBackwards) {
  load();
  ASSERT_TRUE(ui.tap("onePlayerButton"));
  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("readyToGoButton"));
  ASSERT_TRUE(main().matchSettingsEnable);
  ui.back();
  EXPECT_FALSE(main().matchSettingsEnable);
  EXPECT_TRUE(main().redCostimizeEnable) << "back on the uniform screen";
  // The flags switch on the key press, while the panels still need time to move; their visibility
  // is checked after the wait.
  game.realSeconds(0.3);
  EXPECT_TRUE(active("blueCustPanel"));
  EXPECT_FALSE(active("matchSettingsPanel"));
  ui.back();
  EXPECT_FALSE(main().redCostimizeEnable);
  game.realSeconds(0.3);
  EXPECT_FALSE(active("blueCustPanel"));
  EXPECT_FALSE(main()._1player) << "no match was started";
}

TEST_F(ClassicMenu, InAOnePlayerMatchMenuFlagsLeaveTheKeyToThePause) {
  load();
  startByTaps("onePlayerButton", "_1playerStartButton");
  game.realSeconds(1);
  // Raised by hand during the match. At the menu these flags would send the back key to their
  // panels; here the key must pause and resume instead and leave both flags as they are.
  main().tournamentOpenFlag = true;
  main().missionOpenFlag = true;
  ui.back();
  EXPECT_TRUE(main().stoppedFlag);
  EXPECT_EQ(game.time().timeScale(), 0.0f);
  EXPECT_TRUE(main().tournamentOpenFlag && main().missionOpenFlag);
  ui.back();
  EXPECT_FALSE(main().stoppedFlag);
  EXPECT_EQ(game.time().timeScale(), 1.0f);
  // A goal banner keeps the key.
  main().goalWidgetEnable = true;
  ui.back();
  EXPECT_FALSE(main().stoppedFlag);
}

TEST_F(ClassicMenu, AtTheMenuTheBackKeyCountsDownAndASecondPressQuits) {
  load();
  ui.back();
  EXPECT_TRUE(main().quitFlag);
  EXPECT_TRUE(active("quitPanelObj"));
  EXPECT_EQ(ui.labelText("quittimercounter"), "3");
  // Each pair is a wait and the number expected after it. The waits add up, so the label is read
  // 1.5 s, 3.5 s and 5.5 s after the press, and about 6.5 s after it the countdown must be over.
  const double steps[][2] = {{1.5, 2}, {2, 1}, {2, 0}};
  for (const auto& step : steps) {
    game.scaledSeconds(step[0]);
    // The cast is needed because to_string of a double would give "2.000000" instead of "2".
    EXPECT_EQ(ui.labelText("quittimercounter"), std::to_string(static_cast<int>(step[1])));
  }
  game.scaledSeconds(1);
  EXPECT_FALSE(main().quitFlag) << "the countdown ran out";
  EXPECT_FALSE(game.engine().quitRequested());

  // The earlier countdown has run out, so this press starts a new one rather than quitting. The
  // press half a second later falls inside it and quits.
  ui.back();
  game.scaledSeconds(0.5);
  ui.back();
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(ClassicMenu, TheBackKeyIsIgnoredWhileTheNetworkDialogIsUp) {
  load();
  main().settingsMenuIn();
  main().netProblemDetectFlag = true;
  ui.back();
  EXPECT_TRUE(main().settingsOpenFlag);
  EXPECT_FALSE(main().quitFlag);
  // Called while the network flag is still up, to show that the flag holds back the key but not
  // the frame update that sets the threshold.
  main().endlessToggleFunction();
  game.frames(1);
  EXPECT_EQ(main().goalThreshold, 500) << "the threshold still follows endless";
  main().netProblemDetectFlag = false;
  // With the settings closed below nothing is open any more, and a back press would normally start
  // the quit countdown. This flag is then the one thing that holds it back.
  main().escCanClickable = false;
  main().settingsMenuOut();
  ui.back();
  EXPECT_FALSE(main().quitFlag) << "no countdown while the menu cannot take it";
}

TEST_F(ClassicMenu, TheFirstStartGivesABagAndOpeningItShowsThePrizeFor9Point4Seconds) {
  load();
  auto& box = *game.find("PluginDeposu")->getComponent<game::openBox>();
  // This key counts the bags that wait to be opened. While it is above 0 the bag and its menu
  // button keep turning, which the two transitions below show.
  EXPECT_EQ(game.prefs().getInt("kackutunvar"), 1);
  EXPECT_TRUE(box.Bag->getComponent<pg::RotationTransition>()->enabled());
  EXPECT_TRUE(box.bagbutton->getComponent<pg::RotationTransition>()->enabled());
  EXPECT_EQ(ui.labelText("bagCount"), "1");

  ASSERT_TRUE(ui.tap("bagButton"));
  EXPECT_EQ(ui.labelText("bagCountSentence"), "You have [00FF00]1[-] bag");
  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("bagOpenButton"));
  game.frames(1);  // the prize comes one frame after the press
  EXPECT_EQ(game.prefs().getInt("kackutunvar"), 0);
  EXPECT_EQ(ui.labelText("bagCount"), "0");
  EXPECT_EQ(ui.labelText("bagCountSentence"), "You have [00FF00]0[-] bag");
  EXPECT_FALSE(active("bagOpenButton"));
  // The prize is drawn at random, so the labels are compared with the entry at the drawn index s
  // and not with a fixed text.
  EXPECT_EQ(ui.labelText("outOfTheBag"), box.bags[box.s]);
  EXPECT_EQ(ui.labelText("outOfTheBag1"), box.bags[box.s]);
  // Brackets the 9.4 s: nothing may show at 9.3 s, and at 9.45 s the buy button and the bag must
  // be back.
  game.scaledSeconds(9.3);
  EXPECT_FALSE(active("buyBagButton"));
  game.scaledSeconds(0.15);
  EXPECT_TRUE(active("buyBagButton")) << "9.4 s after the prize";
  EXPECT_TRUE(active("Bag"));

  // No bag waiting: an opening does nothing; a second start gives no new bag.
  box.bagOpeningFonk();
  game.frames(2);
  EXPECT_EQ(game.prefs().getInt("kackutunvar"), 0);
  // From here on box refers to the old scene, which is why the last check fetches the component
  // again.
  load();
  EXPECT_EQ(game.prefs().getInt("kackutunvar"), 0);
  EXPECT_FALSE(game.find("PluginDeposu")->getComponent<game::openBox>()->bagbutton->getComponent<pg::RotationTransition>()->enabled());
}

TEST_F(ClassicMenu, TheBandUpToAFifthDrawsARarePrize) {
  load();
  auto& box = *game.find("PluginDeposu")->getComponent<game::openBox>();
  struct Row {
    float band;
    bool rare;
  };
  // 0.2 itself still counts as rare and 0.20001 no longer does, so the limit is inclusive. 0 and 1
  // are the two ends of the range.
  for (const Row r : {Row{0.0f, true}, Row{0.2f, true}, Row{0.20001f, false}, Row{1.0f, false}}) {
    // The band fixes the group of prizes but not the prize within it, so each band is drawn
    // repeatedly.
    for (int i = 0; i < 20; ++i) {
      // An opening uses up a bag and does nothing without one, so a bag is handed out before every
      // draw.
      box.kutuVer(1);
      box.openWithDraw(r.band);
      // The prizes are ordered with the rare ones first: indices 0 to kRareLast are rare, those
      // after it up to kPrizeLast are not.
      EXPECT_EQ(box.s <= game::openBox::kRareLast, r.rare) << r.band << " drew " << box.s;
      EXPECT_GE(box.s, 0);
      EXPECT_LE(box.s, game::openBox::kPrizeLast);
    }
  }
}

// --- cups, gold and level panels, the ball choice ------------------------------------------------------

std::string cupPicture(int n) {
  // Cups are numbered from 1 and the names are indexed from 0, so cupPicture(2) uses
  // cupNames()[1]. n must be at least 1, as 0 would turn into a huge index. The path starts at the
  // cup's own object to tell its picture from those of the other cups.
  return std::string(game::Achievements::cupNames()[static_cast<size_t>(n - 1)]) + "/cupPulse/cupSpin/cupPicture";
}

TEST_F(ClassicMenu, TheCupsScreenShowsTheCupsAndATappedCupsDetailTakesTheBackKey) {
  load();  // a first start: cup 2 is earned, its reward waits
  auto& cups = *game.find("PluginDeposu")->getComponent<game::Achievements>();
  ASSERT_TRUE(ui.tap("cupsButton"));
  game.scaledSeconds(0.2);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(active(game::Achievements::cupNames()[n - 1])) << n;
  EXPECT_FALSE(active(game::Achievements::cupNames()[3])) << "page 1 holds cups 1-3";
  // Takes a cup number from 1 and reads the texture the cup wears now. The true makes the search
  // include inactive children.
  auto look = [&](int n) {
    return cups.kupalarDizisi[n - 1]->getComponentInChildren<pg::MeshRenderer>(true)->material().mainTexture;
  };
  EXPECT_EQ(look(2), cups.textures[1]) << "an earned cup wears its own look";
  // Cup 1 has not been earned on a first start, so it wears the texture at index 30 instead of its
  // own at index 0.
  EXPECT_EQ(look(1), cups.textures[30]);

  ASSERT_TRUE(ui.tap(cupPicture(2)));
  EXPECT_TRUE(main().cupsExplanationOpenFlag);
  EXPECT_TRUE(active("cupsInformationGuncel"));
  EXPECT_EQ(ui.labelText("cupsExplanationHeaderText"), "WELCOME");
  // The stored id counts from 0, so the tapped cup 2 is kept as 1.
  EXPECT_EQ(game.prefs().getInt("lastClickedCupId"), 1);
  // The reward is claimed in the party game; here the waiting reward is only told.
  EXPECT_TRUE(active("claimReward"));
  EXPECT_EQ(game.scene().findIncludingInactive("claimReward")->getComponent<pg::Button>(), nullptr);
  game.scaledSeconds(0.6);

  ui.back();
  EXPECT_FALSE(main().cupsExplanationOpenFlag);
  EXPECT_TRUE(main().cupsOpenFlag) << "one press, one panel";
  game.scaledSeconds(0.6);
  EXPECT_FALSE(active("cupsInformationGuncel"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(active(game::Achievements::cupNames()[n - 1])) << n;
  EXPECT_TRUE(active("cupsNextButton")) << "the page arrows come back with the page";
  // The tapped cup has to return to its starting place. The distance is compared with a small
  // tolerance because the movement need not end on exactly the same floats.
  EXPECT_NEAR(glm::distance(cups.kupalarDizisi[1]->transform().localPosition(), cups.cupsStartPositions[1]), 0, 1e-3);
  ui.back();
  EXPECT_FALSE(main().cupsOpenFlag);
  EXPECT_FALSE(main().quitFlag);
}

TEST_F(ClassicMenu, GoldAndLevelPanelsOpenFromTheirCountersAndCloseByButtonOrBackKey) {
  struct Row {
    const char* screen;  // the screen the counter sits on (tapped first), or nullptr: the menu
    const char* counter;
    const char* panel;
    bool game::MainScript::*flag;
  };
  const Row rows[] = {
      {nullptr, "goldBarButton", "clickGoldPanel", &game::MainScript::inClickGoldOpenFlag},
      {"onePlayerButton", "custGoldButton", "insuffGoldinFormPanel", &game::MainScript::insufficientGoldFormOpenFlag},
      {nullptr, "levelPanelButton", "clickLevelPanel", &game::MainScript::clickLevelPanelFlag},
  };
  game.prefs().setInt("currentGold_", 240);
  for (const Row& r : rows) {
    for (bool byKey : {true, false}) {
      SCOPED_TRACE(std::string(r.panel) + (byKey ? " closed by the back key" : " closed by its button"));
      // Loads for every combination, so neither an open panel nor a raised flag carries over from
      // the round before.
      load();
      if (r.screen) {
        ASSERT_TRUE(ui.tap(r.screen));
        game.realSeconds(0.2);
      }
      ASSERT_TRUE(ui.tap(r.counter));
      EXPECT_TRUE(main().*r.flag);
      game.realSeconds(0.4);
      EXPECT_TRUE(active(r.panel));
      if (byKey)
        ui.back();
      else
        ASSERT_TRUE(ui.tap(std::string(r.panel) + "CloseButton"));
      EXPECT_FALSE(main().*r.flag);
      game.scaledSeconds(0.4);
      EXPECT_FALSE(active(r.panel));
    }
  }
}

TEST_F(ClassicMenu, GoldPanelsShowTheBalanceAndMoveTheUniformFiguresAside) {
  game.prefs().setInt("currentGold_", 240);
  load();
  auto& c = *game.find("MainObj")->getComponent<game::Customization>();
  // The test supplies its own figure, so its position changes through nothing but the panel calls
  // below. It starts on the place entered in startDummyPositions[0], which is where a closing
  // panel puts it back.
  auto* figure = game.scene().create("previewFigure");
  c.dummybluepivot = figure;
  c.startDummyPositions[0] = {1, 2, 3};
  figure->transform().setPosition({1, 2, 3});
  struct Row {
    void (game::MainScript::*open)();
    void (game::MainScript::*close)();
    const char* panel;
    bool movesFigures;
  };
  const Row rows[] = {
      {&game::MainScript::insuffGoldOpen, &game::MainScript::insuffGoldClose, "insuffPanel", false},
      {&game::MainScript::insuffGold_formOpen, &game::MainScript::insuffGold_formClose, "insuffGoldinFormPanel", true},
      {&game::MainScript::inGoldPanelOpen, &game::MainScript::inGoldPanelClose, "clickGoldPanel", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.panel);
    (main().*r.open)();
    EXPECT_EQ(ui.labelText(std::string(r.panel) + "Amount"), "240");
    // Panels that cover the uniform screen move the figure to (1000, 1000, 1000), out of the way;
    // insuffPanel leaves it at (1, 2, 3).
    EXPECT_EQ(figure->transform().position(), r.movesFigures ? pg::Vec3(1000, 1000, 1000) : pg::Vec3(1, 2, 3));
    (main().*r.close)();
    EXPECT_EQ(figure->transform().position(), pg::Vec3(1, 2, 3));
  }
}

TEST_F(ClassicMenu, TheLevelPanelShowsTheLevelItsProgressAndTheNextLevelUpsGold) {
  game.prefs().setInt("oneTimePrefForLevelSystem", 1);  // a returning player's level
  game.prefs().setInt("sonLevelDegeri", 4);
  game.prefs().setFloat("sonXpDegeri", 0.25f);
  load();
  EXPECT_EQ(ui.labelText("levelText"), "4") << "the menu shows the level";
  ASSERT_TRUE(ui.tap("levelPanelButton"));
  EXPECT_EQ(ui.labelText("clickLevelLevel"), "LEVEL 4");
  // The stored progress is a fraction of the level, so 0.25 is shown as 25 out of 100.
  EXPECT_EQ(ui.labelText("clickLevelXp"), "25/100");
  EXPECT_EQ(ui.labelText("clickLevelGold"), "400");
}

TEST_F(ClassicMenu, TheGoldPanelOverTheCupsPutsTheCupsAsideAndItsCloseBringsThemBack) {
  load();
  ASSERT_TRUE(ui.tap("cupsButton"));
  game.scaledSeconds(0.2);
  ASSERT_TRUE(ui.tap("cupsGoldButton"));
  // The same gold panel is used as from the menu. The additional cupsGoldOpenFlag records that it
  // was opened over the cups, so that its closing knows to bring them back.
  EXPECT_TRUE(main().cupsGoldOpenFlag && main().inClickGoldOpenFlag);
  EXPECT_FALSE(active("Podium_Big"));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(active(game::Achievements::cupNames()[n - 1])) << n;
  game.realSeconds(0.4);
  // The cups' close runs, not the missions' one, when both are flagged.
  main().missionGoldOpenFlag = true;
  ui.back();
  EXPECT_FALSE(main().cupsGoldOpenFlag || main().inClickGoldOpenFlag);
  EXPECT_TRUE(main().missionGoldOpenFlag);
  EXPECT_TRUE(active("Podium_Big"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(active(game::Achievements::cupNames()[n - 1])) << n;
  EXPECT_TRUE(main().cupsOpenFlag) << "the cups screen stays";
  game.scaledSeconds(0.4);
  EXPECT_FALSE(active("clickGoldPanel"));
}

TEST_F(ClassicMenu, TheBallScreenBrowsesRoundTheBallsAndOnlySelectTakesOne) {
  game.prefs().setInt("sira_selectBall", 2);
  load();
  auto& choice = *game.scene().findIncludingInactive("MainMenuButtonsPanel")->getComponent<game::BallChoice>();
  // Tells the balls apart by a single pixel of the match ball's texture, which has to equal the
  // body colour of the chosen entry in the list.
  auto ballLook = [&] {
    return game.find("SoccerBall")->getComponent<pg::MeshRenderer>()->material().mainTexture->getPixel(0, 0);
  };
  EXPECT_EQ(ballLook(), choice.balls[2].body) << "the match ball wears the taken ball from the start";

  ASSERT_TRUE(ui.tap("onePlayerButton"));
  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("custSelectBallButton"));
  game.realSeconds(0.2);
  EXPECT_TRUE(active("BallblueCustPanel"));
  EXPECT_FALSE(active("BallredCustPanel"));
  EXPECT_EQ(ui.labelText("ballName"), choice.balls[2].name);
  // Starting at ball 2, four steps go 3, 4, 5, 0: the list has six balls and wraps round. One step
  // back from 0 then gives 5.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(ui.tap("ballNextButton"));
  EXPECT_EQ(game.prefs().getInt("sira_selectBall2"), 0) << "past the last ball comes the first";
  ASSERT_TRUE(ui.tap("ballPrevButton"));
  EXPECT_EQ(game.prefs().getInt("sira_selectBall2"), 5);
  EXPECT_EQ(ui.labelText("ballName"), choice.balls[5].name);
  // Browsing writes sira_selectBall2, and the taken ball in sira_selectBall changes on select
  // alone. The uniforms keep a working copy under the same "2" suffix.
  EXPECT_EQ(game.prefs().getInt("sira_selectBall"), 2) << "browsing takes nothing";

  ASSERT_TRUE(ui.tap("ballSelectButton"));
  EXPECT_EQ(game.prefs().getInt("sira_selectBall"), 5);
  EXPECT_EQ(ballLook(), choice.balls[5].body);
  game.realSeconds(0.4);
  EXPECT_FALSE(active("BallCustPanel"));
  EXPECT_TRUE(active("blueCustPanel")) << "back on the uniform screen";
  EXPECT_TRUE(main().redCostimizeEnable);

  // Back from the ball screen keeps the taken ball.
  ASSERT_TRUE(ui.tap("custSelectBallButton"));
  game.realSeconds(0.2);
  ASSERT_TRUE(ui.tap("ballNextButton"));
  ASSERT_TRUE(ui.tap("ballBackButton"));
  // The next button moved the browsed ball on from 5, but leaving through the back button drops
  // that choice.
  EXPECT_EQ(game.prefs().getInt("sira_selectBall"), 5);
  // The back key on the ball screen leaves the uniform step altogether.
  game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("custSelectBallButton"));
  // Unlike ballBackButton, which returns to the uniform screen, the key closes both screens, so
  // neither panel may be showing afterwards.
  ui.back();
  game.realSeconds(0.4);
  EXPECT_FALSE(active("BallCustPanel"));
  EXPECT_FALSE(active("blueCustPanel"));
}

TEST_F(ClassicMenu, AStoredBallOutsideTheListReadsTheFirstBall) {
  // The valid indices are 0 to 5. The values tried are the one just below, the one just above and
  // one far outside, and all must lead to ball 0, both in the lookup and on the ball in the scene.
  for (int stored : {-1, 6, 1000}) {
    SCOPED_TRACE(stored);
    game.prefs().setInt("sira_selectBall", stored);
    load();
    auto& choice = *game.scene().findIncludingInactive("MainMenuButtonsPanel")->getComponent<game::BallChoice>();
    EXPECT_EQ(choice.ballOf(stored), 0);
    EXPECT_EQ(game.find("SoccerBall")->getComponent<pg::MeshRenderer>()->material().mainTexture->getPixel(0, 0),
              choice.balls[0].body);
  }
}

// Runs the program's headless entry point without the fixture, so the fixture's preference for the
// daily reward is not set here and no taps are made by the test.
TEST(ClassicMenuHeadless, OnePlayerAutoStartPressesTheMenu) {
  game::Options options;
  options.scene = kScene;
  options.seconds = 4;
  options.settings = {{"classicSoccer.autoStart", "one"}};
  // Adds the stored preferences to the output; the two prefs checks at the end depend on it.
  options.dumpPrefs = true;
  std::ostringstream out, err;
  ASSERT_EQ(game::runHeadless(options, out, err), 0) << err.str();
  // The output must be one JSON document and nothing else, or parse() throws. The result is const,
  // and reading a missing key from a const object is not allowed, so the keys used below have to
  // be present.
  const auto result = nlohmann::json::parse(out.str());
  EXPECT_EQ(result["match"]["mode"], "one");
  EXPECT_TRUE(result["match"]["started"].get<bool>());
  EXPECT_EQ(result["match"]["names"], nlohmann::json::array({"YOU", "CPU"}));
  EXPECT_EQ(result["prefs"]["sira_customizePanel"], 0);
  EXPECT_EQ(result["prefs"]["kackutunvar"], 1);
}

}  // namespace
