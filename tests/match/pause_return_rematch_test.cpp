// The in-game panel, leaving for the menu, rematches and the end panel's
// video offers, tapped through the real scene with the scripted advertising
// service standing in for the adverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "menu/AdManager_RewardedVideo.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/UiDriver.h"

using match_test::Match;
using testing_support::UiDriver;

namespace {

// A match whose advertising service is scripted (installed before the scene's
// advert manager wakes).
struct AdMatch : Match {
  // Points at the installed service and does not own it. It is set after the base class has built
  // the game, since the engine is needed to reach the service.
  pg::ScriptedAdService* ads;
  // The callback goes to the Match constructor, so the service and the test's own preferences are
  // in place before the scene loads. An empty extra is allowed and skipped.
  AdMatch(const std::string& map, int people, std::function<void(pg::Preferences&)> extra = {})
      : Match(map, people, [extra](Match& m) {
          pg::installAdService<pg::ScriptedAdService>(m.game.engine());
          if (extra) extra(m.game.prefs());
        }),
        ads(dynamic_cast<pg::ScriptedAdService*>(&pg::adService(game.engine()))) {}
  // A running total that scene loads do not reset, so a test with several exits compares the count
  // before and after each one.
  int shows() const { return ads->count("show"); }
};

// Looks among inactive objects too, because the buttons' places are also read after the panel has
// been switched off.
pg::Vec3 localOf(Match& m, const char* name) { return m.game.scene().findIncludingInactive(name)->transform().localPosition(); }

// Only x and y are compared; the z of the expected place is ignored.
void expectAt(Match& m, const char* name, pg::Vec3 at) {
  const pg::Vec3 p = localOf(m, name);
  EXPECT_NEAR(p.x, at.x, 1e-3) << name;
  EXPECT_NEAR(p.y, at.y, 1e-3) << name;
}

}  // namespace

// Paused by the panel's buttons or by the named entries they call, alike.
TEST(MatchPause, PanelSlidesItsButtonsInHoldsTheGameAndSlidesThemOut) {
  for (bool byButtons : {true, false}) {
    SCOPED_TRACE(byButtons ? "the panel's buttons" : "the named entries");
    Match m("_234Players_Map_2_Combat", 2);
    ASSERT_TRUE(m.untilStarted());
    m.game.scaledSeconds(1.0);
    UiDriver ui(m.game);
    if (byButtons)
      ASSERT_TRUE(ui.tap("pauseButton"));
    else
      m.gc->stopFunction();
    EXPECT_FLOAT_EQ(m.game.time().timeScale(), 0.0f);
    EXPECT_TRUE(m.gc->ingamePanel->activeSelf());
    // The time scale is already 0, so scaled time stands still and the slide has to be waited for
    // in real seconds.
    m.game.realSeconds(0.5);
    expectAt(m, "resumeButton", {0, 97, 0});
    expectAt(m, "rematchButton", {0, 0, 0});
    expectAt(m, "menuButton", {0, -100, 0});
    EXPECT_FLOAT_EQ(game::fx::alpha(m.game.find("InGamePanel")), 1.0f);
    EXPECT_NEAR(game::fx::alpha(m.game.find("playerControlButtons")), 0.0f, 1e-4);
    EXPECT_FALSE(ui.tappable(m.game.scene(), "pauseButton"));  // faded out and switched off
    // Both the scene's time and the match clock are noted, then compared after two real seconds to
    // show that neither has moved.
    const double frozen = m.game.time().time();
    const int clock = m.gc->gameTime;
    m.game.realSeconds(2.0);
    EXPECT_DOUBLE_EQ(m.game.time().time(), frozen);
    EXPECT_EQ(m.gc->gameTime, clock);

    if (byButtons)
      ASSERT_TRUE(ui.tap("resumeButton"));
    else
      m.gc->contiuneFunction();
    // A running match plays at 1.4 times normal speed, not 1, and that speed is back at once,
    // before the panel has finished sliding out.
    EXPECT_FLOAT_EQ(m.game.time().timeScale(), 1.4f);
    // At speed 1.4 this is about 0.29 real seconds, enough for the panel to switch off. The
    // further 0.25 below lets the fade of the control buttons finish before it is checked.
    m.game.scaledSeconds(0.4);
    EXPECT_FALSE(m.gc->ingamePanel->activeSelf());
    m.game.realSeconds(0.25);
    // These are the places the buttons slide in from, each higher than where it stops: the resume
    // button travels from 537 to 97 and back.
    expectAt(m, "resumeButton", {0, 537, 0});
    expectAt(m, "rematchButton", {0, 638, 0});
    expectAt(m, "menuButton", {0, 740, 0});
    EXPECT_NEAR(game::fx::alpha(m.game.find("playerControlButtons")), 1.0f, 1e-4);
    EXPECT_TRUE(ui.tappable(m.game.scene(), "pauseButton"));

    // The panel's menu button leaves the game.
    if (!byButtons) continue;
    ASSERT_TRUE(ui.tap("pauseButton"));
    m.game.realSeconds(0.5);
    ASSERT_TRUE(ui.tap("menuButton"));
    EXPECT_EQ(m.game.scene().name(), "MainMenu");
  }
}

TEST(MatchPause, InSeriesGamesThePanelsRematchButtonIsDimmedAndInert) {
  struct Case {
    const char* key;
    int value;
    bool inert;
  };
  // Championship values 1 and 2 both count as a series. The last case has the party setting
  // present but 0, which must leave the button usable.
  for (const Case& c : {Case{"championshipMode", 1, true}, Case{"championshipMode", 2, true},
                        Case{"tournamentMode", 1, true}, Case{"partyMode", 1, true}, Case{"partyMode", 0, false}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    Match m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) { p.setInt(c.key, c.value); });
    ASSERT_TRUE(m.untilStarted());
    UiDriver ui(m.game);
    ASSERT_TRUE(ui.tap("pauseButton"));
    m.game.realSeconds(0.5);
    auto* rematch = m.game.find("rematchButton");
    // An inert button has lost its Button component, so there is nothing left for a tap to press.
    EXPECT_EQ(rematch->getComponent<pg::Button>() == nullptr, c.inert);
    EXPECT_NEAR(rematch->getComponent<pg::Widget>()->color.a, c.inert ? 120.0f / 255.0f : 1.0f, 1e-5);
    // Taken before the tap: the reference empties when a reload destroys the controller, which is
    // how the test tells a reload from no reaction.
    pg::Ref<game::GameController> same(m.gc);
    EXPECT_EQ(static_cast<bool>(ui.tap("rematchButton")), !c.inert);
    m.game.frames(1);
    EXPECT_EQ(static_cast<bool>(same), c.inert);  // a usable button reloads the game
  }
}

// An online match runs on while the panel is open: the speed stays at 1.4 and the resume button is
// still at its starting height of 537.
TEST(MatchPause, OnlineThePanelOpensWithoutMovingOrStopping) {
  Match m("_234Players_Map_2_Combat", 2, [](pg::Preferences& p) { p.setInt("isMultiplayer_", 1); });
  ASSERT_TRUE(m.untilStarted());
  m.gc->stopFunction();
  m.game.realSeconds(0.5);
  EXPECT_TRUE(m.gc->ingamePanel->activeSelf());
  EXPECT_FLOAT_EQ(m.game.time().timeScale(), 1.4f);
  expectAt(m, "resumeButton", {0, 537, 0});
}

// Exits from a running game count, from the countdown on; every third shows
// the advert when no game or an odd number was played.
TEST(MatchReturn, EveryThirdExitFromARunningGameShowsTheBetweenGamesAdvert) {
  // One row gives the stored count of games played, the moment of leaving, and the adverts
  // expected at each of three exits.
  struct Case {
    int played;
    bool inTheCountdown;  // leave two frames in, before the go step
    std::vector<int> shows;
  };
  // The third exit shows the advert for 5, which is odd, and for 0, but not for 4. Leaving during
  // the countdown counts the same as leaving later.
  for (const Case& c : {Case{5, false, {0, 0, 1}}, Case{0, false, {0, 0, 1}}, Case{4, false, {0, 0, 0}},
                        Case{0, true, {0, 0, 1}}}) {
    SCOPED_TRACE("playedGameCount " + std::to_string(c.played) + (c.inTheCountdown ? ", in the countdown" : ""));
    AdMatch m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) { p.setInt("playedGameCount", c.played); });
    std::vector<int> shows;
    for (int exit = 1; exit <= 3; ++exit) {
      // The first exit uses the scene the constructor loaded; later ones load it again within the
      // same game, so the stored exit count goes 1, 2, 3.
      if (exit > 1) m.load("_234Players_Map_2_Combat");
      if (c.inTheCountdown) {
        m.game.frames(2);
        ASSERT_FALSE(m.gc->GAMESTARTED_);
      } else {
        ASSERT_TRUE(m.untilStarted());
      }
      // The difference across the call keeps adverts from earlier exits out of this one's figure.
      const int before = m.shows();
      m.gc->ReturnMenuFunction();
      shows.push_back(m.shows() - before);
      m.game.frames(1);
      EXPECT_EQ(m.game.scene().name(), "MainMenu");
      EXPECT_EQ(m.game.prefs().getInt("returnMenuCount"), exit);
    }
    EXPECT_EQ(shows, c.shows);
  }
}

TEST(MatchReturn, LeavingAFinishedGameCountsNothingAndShowsNoAdvert) {
  AdMatch m("_234Players_Map_2_Combat", 2, [](pg::Preferences& p) {
    // Starting at 2 makes the next counted exit the third, and the played count will be odd, so an
    // advert would be due if a finished game's exit were counted.
    p.setInt("returnMenuCount", 2);
    p.setInt("playedGameCount", 4);  // the end makes it 5: no end advert
  });
  ASSERT_TRUE(m.untilStarted());
  m.gc->_GameController_GameEndFunction("Blue");
  m.game.scaledSeconds(3.0);
  const int before = m.shows();
  m.gc->ReturnMenuFunction();
  EXPECT_EQ(m.shows(), before);
  EXPECT_EQ(m.game.prefs().getInt("returnMenuCount"), 2);
  m.game.frames(1);
  EXPECT_EQ(m.game.scene().name(), "MainMenu");
}

TEST(MatchReturn, ChampionshipAndTournamentExitsAdvertOnOddPlayedCounts) {
  // One odd and one even count, so played % 2 is the number of adverts expected: 1 for 5 and 0 for
  // 6.
  for (int played : {5, 6}) {
    SCOPED_TRACE("playedGameCount " + std::to_string(played));
    {
      // The block ends this match before the tournament one below is built, so the two games never
      // exist together.
      AdMatch m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) {
        p.setInt("championshipMode", 1);
        p.setInt("playedGameCount", played);
      });
      ASSERT_TRUE(m.untilStarted());
      m.gc->ReturnMenuFunction();
      EXPECT_EQ(m.shows(), played % 2);
      // Series exits leave the every-third counter alone; here only the played count decides about
      // the advert.
      EXPECT_EQ(m.game.prefs().getInt("returnMenuCount"), 0);
      m.game.frames(1);
      EXPECT_EQ(m.game.scene().name(), "MainMenu");
    }
    {
      AdMatch m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) {
        p.setInt("tournamentMode", 1);
        p.setInt("playedGameCount", played);
      });
      ASSERT_TRUE(m.untilStarted());
      UiDriver ui(m.game);
      auto* confirm = m.gc->areYouSureExit_TounamentPanel.get();
      EXPECT_FALSE(confirm->activeSelf());
      m.gc->ReturnMenuFunction();  // asks first
      m.game.realSeconds(0.4);
      EXPECT_TRUE(confirm->activeSelf());
      // Asking must not show an advert yet; that waits for the yes button.
      EXPECT_EQ(m.shows(), 0);
      ASSERT_TRUE(ui.tap("areYouSureExit_TounamentPanel/noButton"));
      m.game.scaledSeconds(0.4);
      EXPECT_FALSE(confirm->activeSelf());
      EXPECT_NE(m.game.scene().name(), "MainMenu");
      // Asks a second time after the no, so a declined prompt must be able to open again.
      m.gc->ReturnMenuFunction();
      m.game.realSeconds(0.4);
      ASSERT_TRUE(ui.tap("areYouSureExit_TounamentPanel/yesButton"));
      EXPECT_EQ(m.shows(), played % 2);
      EXPECT_EQ(m.game.scene().name(), "MainMenu");
    }
  }
}

TEST(MatchEnd, TheEndsAdvertGoesThroughTheAdvertManagerOnEvenCounts) {
  // The end adds one before the parity is looked at: 3 becomes 4 and shows an advert, 4 becomes 5
  // and shows none.
  for (int before : {3, 4}) {
    SCOPED_TRACE("playedGameCount " + std::to_string(before));
    AdMatch m("_234Players_Map_6_RunAway", 2, [&](pg::Preferences& p) { p.setInt("playedGameCount", before); });
    ASSERT_TRUE(m.untilStarted());
    m.seat(2)->isPlayerAlive = false;
    m.game.frames(1);
    m.game.scaledSeconds(1.5);
    EXPECT_EQ(m.game.prefs().getInt("playedGameCount"), before + 1);
    EXPECT_EQ(m.shows(), (before + 1) % 2 == 0 ? 1 : 0);
  }
}

TEST(MatchRematch, NoRematchesLeftOffersTheVideoAndAWatchedOneReloadsWithItsReward) {
  AdMatch m("_1Player_Map_2", 1, [](pg::Preferences& p) {
    // With no rematches left, the rematch button has to offer the video instead of reloading.
    p.setInt("localPlayer_RematchAvailableCount", 0);
    p.setInt("currentGold_", 50);
    p.setInt("oneTimePrefForLevelSystem", 1);
  });
  ASSERT_TRUE(m.untilStarted());
  UiDriver ui(m.game);
  auto* prompt = m.gc->rematchVideoPanel.get();
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->activeSelf());
  pg::Ref<game::GameController> same(m.gc);
  // The game stays paused through the prompts that follow, so the waits between taps are in real
  // seconds.
  ASSERT_TRUE(ui.tap("pauseButton"));
  m.game.realSeconds(0.5);
  ASSERT_TRUE(ui.tap("rematchButton"));
  // The flag goes up with the press itself, before the prompt has faded in.
  EXPECT_TRUE(m.gc->rematchVideoOpenFlag);
  m.game.realSeconds(0.4);
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_FLOAT_EQ(game::fx::alpha(prompt), 1.0f);
  EXPECT_TRUE(same);  // nothing reloaded

  // Declining closes it (during the pause too) and a later press asks again.
  ASSERT_TRUE(ui.tap("clickRematchVideoPanel/noButton"));
  m.game.realSeconds(0.4);
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_FALSE(m.gc->rematchVideoOpenFlag);
  ASSERT_TRUE(ui.tap("rematchButton"));
  m.game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("clickRematchVideoPanel/yesButton"));
  m.game.realSeconds(0.4);
  // Two consents are needed: yes on the prompt only swaps it for this panel, and the advert starts
  // after the yes given here.
  auto* confirm = m.gc->areYouSureWatchAdsPanel_Rematch.get();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_TRUE(confirm->activeSelf());
  EXPECT_EQ(m.shows(), 0);

  ASSERT_TRUE(ui.tap("areYouSureWatchAdsPanel_Rematch/yesButton"));
  EXPECT_EQ(m.shows(), 1);
  // The scripted video completes: two rematches more and a reload that pays 10 gold once.
  pg::Ref<game::GameController> before(m.gc);
  ASSERT_TRUE(m.game.stepUntil([&] { return !before; }, 20));
  // The old controller went away with its scene, so the fixture's pointer must be set to the new
  // one before it is used again.
  m.gc = m.game.scene().findComponent<game::GameController>();
  EXPECT_EQ(m.game.prefs().getInt("localPlayer_RematchAvailableCount"), 2);
  m.game.scaledSeconds(1.0);
  // The claim mark is back at 0 once the reward is paid, and the gold stands at 50 + 10 = 60.
  EXPECT_EQ(m.game.prefs().getInt("isItClaiming_RestartMode"), 0);
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 60);
}

TEST(MatchRematch, ASkippedRematchVideoLetsThePromptBeAskedForAgain) {
  AdMatch m("_1Player_Map_2", 1, [](pg::Preferences& p) { p.setInt("localPlayer_RematchAvailableCount", 0); });
  // Scripts only how the showing ends and leaves the other settings at their defaults. It has to
  // be set before the video is asked for.
  m.ads->script("rewardedVideo", {.show = pg::AdOutcome::Skipped});
  ASSERT_TRUE(m.untilStarted());
  UiDriver ui(m.game);
  pg::Ref<game::GameController> same(m.gc);
  // Called directly rather than through the pause panel, so this prompt opens while the game is
  // running.
  m.gc->RestartRound();
  m.game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("clickRematchVideoPanel/yesButton"));
  m.game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("areYouSureWatchAdsPanel_Rematch/yesButton"));
  m.game.frames(3);
  // A skipped video still counts as shown, but it must clear the open flag and add no rematches.
  EXPECT_EQ(m.shows(), 1);
  EXPECT_FALSE(m.gc->rematchVideoOpenFlag);
  EXPECT_EQ(m.game.prefs().getInt("localPlayer_RematchAvailableCount"), 0);
  m.game.scaledSeconds(0.5);
  m.gc->RestartRound();
  EXPECT_TRUE(m.gc->rematchVideoOpenFlag);
  m.game.realSeconds(0.4);
  EXPECT_TRUE(m.gc->rematchVideoPanel->activeSelf());
  // The controller is the one from the start, so neither the skip nor the second request reloaded
  // the scene.
  EXPECT_TRUE(same);
}

TEST(MatchEnd, TripleGoldOfferOnTheEndPanelPaysFiftyOnceThroughTheVideo) {
  AdMatch m("_234Players_Map_2_Combat", 2, [](pg::Preferences& p) {
    p.setInt("playedGameCount", 0);  // the end makes it 1: no end advert in the way
    p.setInt("currentGold_", 100);
    p.setInt("oneTimePrefForLevelSystem", 1);
  });
  ASSERT_TRUE(m.untilStarted());
  m.seat(1)->isPlayerAlive = false;
  m.game.frames(1);
  m.game.scaledSeconds(3.0);
  m.game.realSeconds(1.0);
  // The finished match pays 25 gold on top of the 100 set above.
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 125);
  UiDriver ui(m.game);
  ASSERT_TRUE(ui.tap("_3xButton"));
  m.game.realSeconds(0.4);
  ASSERT_TRUE(m.gc->areYouSureWatchAdsPanel_3x->activeSelf());
  ASSERT_TRUE(ui.tap("areYouSureWatchAdsPanel_3x/yesButton"));
  EXPECT_EQ(m.shows(), 1);
  m.game.scaledSeconds(1.0);
  EXPECT_FALSE(m.gc->areYouSureWatchAdsPanel_3x->activeSelf());
  // The video adds 50 more, so 125 becomes 175, and the label shows the sum of both payments, 25 +
  // 50 = 75, three times the first.
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 175);
  EXPECT_EQ(game::fx::text(m.game.scene().findIncludingInactive("golTextEndGame")), "+75");
  EXPECT_FALSE(ui.tap("_3xButton"));  // greyed out: the offer is spent
}
