// The advert manager walked through the real menu and mini-game scenes with
// the scripted advertising service: creation, what each outcome of each video
// pays or clears, the no-adverts state, failures, and completions that arrive
// after the scene changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/MenuController.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/TestGame.h"

using testing_support::TestGame;
using Manager = game::AdManager_RewardedVideo;
using Purpose = Manager::ShowPurpose;

namespace {

// Integer preferences that mark which reward a video is for. They read 1 from the moment its show
// starts, and 0 once it has been paid or the show has failed; a skipped video leaves its 1 behind.
constexpr const char* kDaily = "isThisDailyReward2xGainer";
constexpr const char* kTimed = "isThisTimedReward2xGainer";
constexpr const char* kXp = "isThisReward_50PlusGold";

// A game with the scripted service installed and no scene loaded by this fixture yet, so the
// manager's first calls are recorded too. The ads member is initialised from game.engine(), so
// game has to stay declared above it.
struct AdGame {
  TestGame game;
  pg::ScriptedAdService& ads = pg::installAdService<pg::ScriptedAdService>(game.engine());

  // The callback runs after the seeded preferences, so it can override them, and before menu() or
  // miniGame() loads a scene, so settings and scripted outcomes are in place when the manager is
  // created.
  explicit AdGame(std::function<void(AdGame&)> before = {}) {
    auto& p = game.prefs();
    menu_test::skipFirstUse(game);
    p.setInt("oneTimePrefForLevelSystem", 1);  // the menu has run before: no first-run level grant
    p.setFloat("sonXpDegeri", 0.5f);
    p.setInt("currentGold_", 1000);
    if (before) before(*this);
  }
  void menu() {
    game.load("MainMenu");
    game.frames(3);  // initialised, rewarded placement loaded
  }
  // The map name serves both as the gameType preference and as the scene name. Both preferences
  // are written before the load, so the scene starts with them in place.
  void miniGame(const std::string& map = "_234Players_Map_2_Combat", int people = 2) {
    game.prefs().setString("gameType", map);
    game.prefs().setInt("playerCount", people);
    game.load(map);
    game.frames(3);
  }
  // Looks the manager up in the current scene on each call. The returned reference is good until
  // that scene is replaced; tests that cross a scene change hold a pg::Ref instead.
  Manager& manager() {
    auto* m = game.scene().findComponent<Manager>();
    if (!m) throw std::runtime_error("no advert manager in " + game.scene().name());
    return *m;
  }
  game::GameController& controller() {
    auto* gc = game.scene().findComponent<game::GameController>();
    if (!gc) throw std::runtime_error("no match controller in " + game.scene().name());
    return *gc;
  }
  game::MenuController& menuController() { return menu_test::menu(game); }
  int gold() { return game.prefs().getInt("currentGold_"); }
  float xp() { return game.prefs().getFloat("sonXpDegeri"); }
  int loads() { return ads.count("load"); }
  int shows() { return ads.count("show"); }
  // Matches by prefix, so "onShowComplete" alone finds a completion of any placement and result,
  // while "onShowComplete rewardedVideo completed" narrows it to one outcome. An empty record
  // gives false.
  bool delivered(const std::string& what) {
    for (const auto& d : ads.delivered())
      if (d.starts_with(what)) return true;
    return false;
  }
};

using Start = void (Manager::*)(const std::string&);

}  // namespace

// --- creation -------------------------------------------------------------------------

TEST(AdManagerCreation, PrivacyFirstThenInitialiseWithTheIdAndTestFlagThenLoad) {
  // The settings are applied before the scene loads; id, flag and placement are what the service
  // should then be given. The flag is text, "live" or "test", and is compared with the manager's
  // boolean testMode further down.
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string scene;
    std::string id, flag, placement;
  };
  const std::vector<Case> cases{
      {"defaults in the menu", {}, "MainMenu", "partygame-android", "live", "rewardedVideo"},
      {"desktop takes the Android id", {{"ads.gameId.android", "111"}, {"ads.gameId.ios", "222"}}, "MainMenu", "111",
       "live", "rewardedVideo"},
      {"iOS, test adverts, own placement",
       {{"device.platform", "iOS"}, {"ads.gameId.ios", "222"}, {"ads.testMode", "1"},
        {"ads.placement.rewardedVideo", "rv_2"}},
       "_234Players_Map_2_Combat", "222", "test", "rv_2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame g([&](AdGame& a) {
      for (const auto& [k, v] : c.settings) a.game.engine().settings().set(k, v);
    });
    if (c.scene == "MainMenu")
      g.menu();
    else
      g.miniGame(c.scene);
    const std::vector<pg::AdCall> expected{
        {"setMetaData", {"privacy", "mode", "mixed"}},
        {"initialize", {c.id, c.flag}},
        {"load", {c.placement}},
    };
    // Compares the whole call list, so a changed order, a repeated load or any extra call fails,
    // not just a missing one.
    EXPECT_EQ(g.ads.calls(), expected);
    EXPECT_EQ(g.manager().gameID, c.id);
    EXPECT_EQ(g.manager().testMode, c.flag == "test");
    EXPECT_TRUE(g.delivered("onLoaded " + c.placement));
    // Every show uses the rewarded placement, and its completion is the manager's.
    g.manager().ShowRewardedAd();
    g.game.frames(2);
    // Under the default script two frames are enough for the show to complete and the manager to
    // load again, so the last two calls are the show followed by its reload.
    EXPECT_EQ(g.ads.calls().back(), (pg::AdCall{"load", {c.placement}}));
    EXPECT_EQ(g.ads.calls()[g.ads.calls().size() - 2], (pg::AdCall{"show", {c.placement}}));
  }
}

TEST(AdManagerCreation, UnsupportedServiceIsNotInitialisedAndShowsNoBetweenGamesAdvert) {
  AdGame g([](AdGame& a) { a.ads.setSupported(false); });
  g.miniGame();
  // The privacy setting is still sent when the service is unsupported, but neither an initialise
  // nor a load follows it.
  EXPECT_EQ(g.ads.calls(), (std::vector<pg::AdCall>{{"setMetaData", {"privacy", "mode", "mixed"}}}));
  g.manager().ShowInterstitialAd();
  g.game.frames(2);
  EXPECT_EQ(g.shows(), 0);
  // The rewarded buttons still ask; the refusal leaves nothing pending.
  g.manager().ShowRewardedAdRematch();
  g.game.frames(2);
  // The count covers show requests, including those the service refuses, so 1 here means the
  // manager asked and not that a video ran.
  EXPECT_EQ(g.shows(), 1);
  // False does not mean the button is blocked: the rematch tests further down find the flag false
  // after an unpaid video and the next request still reaches the service.
  EXPECT_FALSE(g.manager().canWatchRematchVideo);
  EXPECT_EQ(g.manager().showInFlight(), Purpose::None);
}

// --- the menu ---------------------------------------------------------------------------

TEST(AdManagerMenu, EachCompletedVideoPaysItsRewardOnceAndReloads) {
  // One row per menu video. Null members switch off the checks that do not apply: the plain video
  // has no pending key, trigger or gate, and the experience video has a key and a gate but no
  // trigger.
  struct Case {
    const char* name;
    Start start;
    const char* key;      // pending key the video notes, or null
    const char* trigger;  // close trigger written on payment, or null
    bool Manager::*gate;  // cooldown gate, or null
    double cooldown;
    int gold;  // gold credited (checked for the plain video only; the others pay through reward windows)
    float xp;
    bool closesGoldPanel;
  };
  const Case cases[] = {
      {"plain", &Manager::ShowRewardedAd, nullptr, nullptr, nullptr, 0, 100, 0, true},
      {"doubled daily", &Manager::ShowDailyReward_2xAd, kDaily, "dailyRewInPanelCloseTrigger",
       &Manager::canWatch_Daily_2x, 5.0, -1, 0, false},
      {"timed", &Manager::ShowTimedReward_2xAd, kTimed, "timedRewInPanelCloseTrigger", &Manager::canWatch_Timed_2x,
       5.0, -1, 0, false},
      {"experience", &Manager::WatchVideoXpReward_2Plus50, kXp, nullptr, &Manager::canGain_50Xp, 1.0, -1, 0.25f,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame g;
    // Four frames of delay leave a window between the request and its completion, in which the
    // pending key can be seen at 1 before payment clears it.
    g.ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 4});
    g.menu();
    auto& m = g.manager();
    // Set by hand so that a change is visible: the plain video should turn it off, and the other
    // three should leave it on.
    g.menuController().inClickGoldOpenFlag = true;
    const int gold0 = g.gold();
    const float xp0 = g.xp();
    const int loads0 = g.loads();

    (m.*c.start)("ignored");
    EXPECT_EQ(g.shows(), 1);
    if (c.key) {
      EXPECT_EQ(g.game.prefs().getInt(c.key), 1);
    }
    g.game.frames(4);  // the completion arrives
    ASSERT_TRUE(g.delivered("onShowComplete rewardedVideo completed"));
    // Checks all three keys and not just the row's own, so a payment that left another reward
    // pending would fail here.
    for (const char* k : {kDaily, kTimed, kXp}) EXPECT_EQ(g.game.prefs().getInt(k), 0) << k;
    if (c.trigger) {
      // Written "1", then taken by the reward window, which writes "0" back.
      EXPECT_EQ(g.game.prefs().getString(c.trigger), "0");
    }
    EXPECT_EQ(g.menuController().inClickGoldOpenFlag, !c.closesGoldPanel);

    if (c.gate) {
      // Within the cooldown the same button starts nothing.
      EXPECT_FALSE(m.*c.gate);
      (m.*c.start)("");
      EXPECT_EQ(g.shows(), 1);
      // Brackets the cooldown by 0.2 seconds on either side. For a 5 second gate it is still
      // closed after 4.8 seconds and open after 5.2; for the 1 second gate the points are 0.8 and
      // 1.2.
      g.game.scaledSeconds(c.cooldown - 0.2);
      EXPECT_FALSE(m.*c.gate);
      g.game.scaledSeconds(0.4);
      EXPECT_TRUE(m.*c.gate);
    }
    g.game.scaledSeconds(2.0);  // the coin fly-in has landed; nothing more arrives
    // A gold value of -1 skips the check. Only the plain row gives a real amount: 1000 at the
    // start becomes 1100.
    if (c.gold >= 0) {
      EXPECT_EQ(g.gold(), gold0 + c.gold);
    }
    EXPECT_NEAR(g.xp(), xp0 + c.xp, 1e-5);
    // One reload for the one completed show. The press refused during the cooldown must not cause
    // another load.
    EXPECT_EQ(g.loads(), loads0 + 1);
  }
}

TEST(AdManagerMenu, SkippedOrIndeterminateVideoPaysNothingAndCannotMisdirectTheNext) {
  struct Case {
    pg::AdOutcome outcome;
    bool reloads;
  };
  // Neither outcome pays, but they differ in what follows: a skipped video makes the manager load
  // again, an indeterminate one does not.
  for (const Case c : {Case{pg::AdOutcome::Skipped, true}, Case{pg::AdOutcome::Indeterminate, false}}) {
    SCOPED_TRACE(c.reloads ? "skipped" : "indeterminate");
    AdGame g;
    g.ads.script("rewardedVideo", {.show = c.outcome, .frames = 2});
    g.menu();
    auto& m = g.manager();
    const int gold0 = g.gold();
    const int loads0 = g.loads();
    m.ShowDailyReward_2xAd();
    g.game.frames(3);
    EXPECT_EQ(g.game.prefs().getInt(kDaily), 1);  // still pending for another try
    EXPECT_EQ(g.game.prefs().getString("dailyRewInPanelCloseTrigger"), "");
    // The cooldown starts with a payment, so a video that paid nothing leaves the gate open.
    EXPECT_TRUE(m.canWatch_Daily_2x);
    EXPECT_EQ(g.loads(), loads0 + (c.reloads ? 1 : 0));

    // The timed-reward video watched next pays the timed bonus, not the daily one.
    g.ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 2});
    // The daily key is still 1 at this point. Paying by whichever key is set could therefore pick
    // the wrong reward; the new show has to replace the old mark.
    m.ShowTimedReward_2xAd();
    g.game.frames(3);
    EXPECT_EQ(g.game.prefs().getString("timedRewInPanelCloseTrigger"), "0");  // written, then taken
    EXPECT_EQ(g.game.prefs().getString("dailyRewInPanelCloseTrigger"), "");
    EXPECT_TRUE(m.canWatch_Daily_2x);
    EXPECT_FALSE(m.canWatch_Timed_2x);
    // The leftover daily mark is gone as well, although its bonus was not paid, so it cannot be
    // claimed by a later video.
    EXPECT_EQ(g.game.prefs().getInt(kDaily), 0);
    EXPECT_EQ(g.game.prefs().getInt(kTimed), 0);
    g.game.scaledSeconds(1.0);
    // The plain video's 100 gold would show up here if either completion had been taken for a
    // plain one.
    EXPECT_EQ(g.gold(), gold0);
  }
}

TEST(AdManagerMenu, AFailedLoadOrShowLeavesNoRewardPending) {
  // Each way of failing is arranged through the callback that runs before the menu loads, since a
  // refused initialisation or load has to be in force when the manager is created.
  struct Failure {
    const char* name;
    std::function<void(pg::ScriptedAdService&)> arrange;
  };
  const Failure failures[] = {
      {"show fails", [](pg::ScriptedAdService& a) { a.script("rewardedVideo", {.show = pg::AdOutcome::ShowFails}); }},
      {"load and show fail",
       [](pg::ScriptedAdService& a) { a.script("rewardedVideo", {.loads = false, .show = pg::AdOutcome::ShowFails}); }},
      {"initialisation fails", [](pg::ScriptedAdService& a) { a.scriptInit(false); }},
      {"not supported", [](pg::ScriptedAdService& a) { a.setSupported(false); }},
  };
  const std::pair<const char*, Start> starts[] = {
      {"plain", &Manager::ShowRewardedAd},
      {"daily", &Manager::ShowDailyReward_2xAd},
      {"timed", &Manager::ShowTimedReward_2xAd},
      {"experience", &Manager::WatchVideoXpReward_2Plus50},
  };
  // Four failures times four buttons gives sixteen combinations, each in a fresh game so that no
  // preference or gate carries over.
  for (const auto& f : failures)
    for (const auto& [startName, start] : starts) {
      SCOPED_TRACE(std::string(f.name) + ", " + startName);
      AdGame g([&](AdGame& a) { f.arrange(a.ads); });
      g.menu();
      auto& m = g.manager();
      g.menuController().inClickGoldOpenFlag = true;
      const int gold0 = g.gold();
      (m.*start)("");
      g.game.frames(2);
      // All four failures reach the manager as the same failed-show report, even when the cause
      // was an earlier initialisation or load.
      EXPECT_TRUE(g.delivered("onShowFailed rewardedVideo"));
      for (const char* k : {kDaily, kTimed, kXp}) EXPECT_EQ(g.game.prefs().getInt(k), 0) << k;
      EXPECT_EQ(m.showInFlight(), Purpose::None);
      // A failed show starts no cooldown. All three gates are checked, whichever button was
      // pressed.
      EXPECT_TRUE(m.canWatch_Daily_2x && m.canWatch_Timed_2x && m.canGain_50Xp);
      // The gold panel is closed by a payment, so a failure must leave it open.
      EXPECT_TRUE(g.menuController().inClickGoldOpenFlag);
      (m.*start)("");  // the button works again
      // The second press has to reach the service again. A purpose left in flight would make the
      // manager refuse it, and the count would stay at 1.
      EXPECT_EQ(g.shows(), 2);
      g.game.scaledSeconds(1.0);
      EXPECT_EQ(g.gold(), gold0);
    }
}

TEST(AdManagerMenu, OtherPlacementsAndStrayCompletionsAreIgnored) {
  AdGame g;
  g.menu();
  auto& m = g.manager();
  const int gold0 = g.gold();
  const int loads0 = g.loads();
  m.ShowDailyReward_2xAd();
  m.onShowComplete("interstitial", pg::ShowCompletion::Completed);  // not the rewarded placement
  // A completion for another placement must not settle the running show: its purpose stays in
  // flight and its key stays at 1, ready for the real completion.
  EXPECT_EQ(m.showInFlight(), Purpose::DailyDouble);
  EXPECT_EQ(g.game.prefs().getInt(kDaily), 1);
  g.game.frames(2);  // the real completion pays the daily reward
  EXPECT_EQ(g.game.prefs().getInt(kDaily), 0);
  EXPECT_EQ(g.game.prefs().getString("dailyRewInPanelCloseTrigger"), "0");  // written, then taken

  // A second report of the same show pays nothing again.
  pg::Log::Capture log;
  // The first completion has already reset the purpose to none, so this one finds no show to pay
  // for and is only logged.
  m.onShowComplete("rewardedVideo", pg::ShowCompletion::Completed);
  EXPECT_TRUE(log.contains("no show of this manager running"));
  g.game.scaledSeconds(1.0);
  EXPECT_EQ(g.gold(), gold0);
  // The real completion caused the single reload; neither of the two hand-made reports may add
  // one.
  EXPECT_EQ(g.loads(), loads0 + 1);
}

TEST(AdManagerMenu, OneShowAtATime) {
  AdGame g;
  // Five frames keep the experience video running while the second button is pressed in the same
  // frame.
  g.ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 5});
  g.menu();
  auto& m = g.manager();
  const int gold0 = g.gold();
  m.WatchVideoXpReward_2Plus50();
  m.ShowRewardedAd();  // refused: it would clear the experience video's pending key
  EXPECT_EQ(g.shows(), 1);
  EXPECT_EQ(g.game.prefs().getInt(kXp), 1);
  g.game.frames(5);
  g.game.scaledSeconds(1.0);
  // The fixture starts experience at 0.5 and the video adds 0.25. Losing the pending key to the
  // refused press would leave it at 0.5.
  EXPECT_NEAR(g.xp(), 0.75f, 1e-5);
  EXPECT_EQ(g.gold(), gold0);  // the plain video's 100 gold was never started
}

// --- mini-games ------------------------------------------------------------------------

TEST(AdManagerMatch, CompletedRematchVideoAddsTwoRematchesAndTheReloadedGamePaysOnce) {
  // Starts with no rematches, so the 2 found after the reload comes from the video alone.
  AdGame g([](AdGame& a) { a.game.prefs().setInt("localPlayer_RematchAvailableCount", 0); });
  g.ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 3});
  g.miniGame("_1Player_Map_5", 1);
  // The reload destroys this manager. The Ref then tests false, where a plain reference would
  // dangle.
  pg::Ref<Manager> first = &g.manager();
  const int gold0 = g.gold();
  const float xp0 = g.xp();

  first->ShowRewardedAdRematch();
  first->ShowRewardedAdRematch();  // a second tap while it is pending does nothing
  EXPECT_EQ(g.shows(), 1);
  g.game.frames(5);  // completion, the reload at the end of that frame, the new start
  EXPECT_FALSE(first);  // a new scene, a new manager
  EXPECT_EQ(g.game.prefs().getInt("localPlayer_RematchAvailableCount"), 2);
  EXPECT_EQ(g.game.prefs().getInt("isItClaiming_RestartMode"), 0);  // taken by the new start
  EXPECT_FALSE(g.manager().canWatchRematchVideo);
  g.game.scaledSeconds(1.0);
  // The reloaded game pays this part: 10 gold and 0.05 experience, on top of the two rematches.
  EXPECT_EQ(g.gold(), gold0 + 10);
  EXPECT_NEAR(g.xp(), xp0 + 0.05f, 1e-5);
  // Two more seconds give a repeated payout time to appear, so the same totals show that the claim
  // was used up.
  g.game.scaledSeconds(2.0);
  EXPECT_EQ(g.gold(), gold0 + 10);
  EXPECT_EQ(g.game.prefs().getInt("localPlayer_RematchAvailableCount"), 2);
}

TEST(AdManagerMatch, RematchVideoNotWatchedPaysNothingAndMayBeAskedForAgain) {
  const std::pair<const char*, pg::AdOutcome> outcomes[] = {
      {"skipped", pg::AdOutcome::Skipped},
      {"indeterminate", pg::AdOutcome::Indeterminate},
      {"show failed", pg::AdOutcome::ShowFails},
  };
  for (const auto& [name, outcome] : outcomes) {
    SCOPED_TRACE(name);
    AdGame g([](AdGame& a) { a.game.prefs().setInt("localPlayer_RematchAvailableCount", 0); });
    g.ads.script("rewardedVideo", {.show = outcome, .frames = 2});
    g.miniGame("_1Player_Map_5", 1);
    auto& m = g.manager();
    auto& gc = g.controller();
    const int gold0 = g.gold();
    // Raised by hand so that the reset is visible: an unpaid rematch video must lower it again.
    gc.rematchVideoOpenFlag = true;
    m.ShowRewardedAdRematch();
    g.game.frames(3);
    EXPECT_EQ(&g.manager(), &m);  // no reload
    EXPECT_FALSE(m.canWatchRematchVideo);
    EXPECT_FALSE(gc.rematchVideoOpenFlag);
    EXPECT_FALSE(m._3xWatched);
    EXPECT_EQ(g.game.prefs().getInt("localPlayer_RematchAvailableCount"), 0);
    EXPECT_EQ(g.game.prefs().getInt("isItClaiming_RestartMode"), 0);
    // The first request has been settled without payment, so this one must go through and bring
    // the count to 2.
    m.ShowRewardedAdRematch();
    EXPECT_EQ(g.shows(), 2);
    g.game.scaledSeconds(1.0);
    EXPECT_EQ(g.gold(), gold0);
  }
}

TEST(AdManagerMatch, TripleGoldPaysOnceAndGreysTheButton) {
  AdGame g([](AdGame& a) { a.game.prefs().setInt("playedGameCount", 0); });  // the end makes it odd: no advert
  g.miniGame();
  auto& m = g.manager();
  g.controller()._GameController_GameEndFunction("Blue");
  g.game.scaledSeconds(3.0);
  EXPECT_EQ(g.shows(), 0);
  // Taken after the end payout has landed, so the 50 checked below is the video's share alone.
  const int gold0 = g.gold();

  m.ShowRewardedAd();
  g.game.frames(2);
  EXPECT_TRUE(m._3xWatched);
  auto* button = m._3xButton.get();
  // Stops the test here if the button was not found, since the lines below dereference it.
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->getComponent<pg::Button>()->interactable);
  const pg::Color c = button->getComponent<pg::Widget>()->color;
  EXPECT_NEAR(c.g, 50.0f / 255.0f, 1e-5);
  EXPECT_NEAR(c.b, 135.0f / 255.0f, 1e-5);
  EXPECT_NEAR(c.a, 0.5f, 1e-5);
  // The label shows the total and not the extra: a 25 gold end payout tripled is 75, of which the
  // video adds 50.
  EXPECT_EQ(menu_test::labelText(g.game, "golTextEndGame"), "+75");
  // The lookup includes inactive objects, so the colours can be checked even if a label is hidden
  // at this moment.
  for (const char* name : {"goldEndGame2", "golTextEndGame"}) {
    const pg::Color l = g.game.scene().findIncludingInactive(name)->getComponent<pg::Widget>()->color;
    EXPECT_TRUE(l.r == 0 && l.g == 1 && l.b == 0 && l.a == 1) << name;
  }
  g.game.scaledSeconds(1.5);
  EXPECT_EQ(g.gold(), gold0 + 50);

  m.ShowRewardedAd();  // paid at most once per scene
  g.game.frames(2);
  g.game.scaledSeconds(1.5);
  EXPECT_EQ(g.gold(), gold0 + 50);
}

TEST(AdManagerMatch, BetweenGamesAdvertFollowsTheNoAdvertsStateAndPaysNothing) {
  // The same match end is played with adverts on and with them bought off; the end payout must be
  // equal in both.
  for (const int adsFree : {0, 1}) {
    SCOPED_TRACE(adsFree ? "no-adverts bought" : "adverts on");
    AdGame g([&](AdGame& a) {
      a.game.prefs().setInt("adsFree", adsFree);
      a.game.prefs().setInt("playedGameCount", 1);  // the end makes it even: the advert is due
    });
    g.miniGame();
    auto& m = g.manager();
    const int gold0 = g.gold();
    g.controller()._GameController_GameEndFunction("Red");
    g.game.scaledSeconds(3.0);
    EXPECT_EQ(g.game.prefs().getInt("playedGameCount"), 2);
    EXPECT_EQ(g.shows(), adsFree ? 0 : 1);
    EXPECT_EQ(g.delivered("onShowComplete rewardedVideo completed"), !adsFree);
    // This advert completes on the same rewarded placement as the triple-gold video. The placement
    // therefore cannot tell them apart, and the manager must go by the purpose of the show, or the
    // player would get 50 more.
    EXPECT_EQ(g.gold(), gold0 + 25);  // the end payout only
    EXPECT_FALSE(m._3xWatched);

    // The player's own triple-gold video still shows and pays.
    m.ShowRewardedAd();
    g.game.frames(2);
    g.game.scaledSeconds(1.5);
    EXPECT_TRUE(m._3xWatched);
    // 25 from the match end plus 50 from the video. The no-adverts state stops the advert between
    // games but not a video the player asks for.
    EXPECT_EQ(g.gold(), gold0 + 25 + 50);
  }
}

TEST(AdManagerMatch, HideBannerAsksOnlyWithAdvertsOn) {
  for (const int adsFree : {0, 1}) {
    AdGame g([&](AdGame& a) { a.game.prefs().setInt("adsFree", adsFree); });
    g.miniGame();
    g.manager().hideBanner();
    EXPECT_EQ(g.ads.count("hideBanner"), adsFree ? 0 : 1);
  }
}

// --- scene changes ------------------------------------------------------------------------

TEST(AdManagerSceneChange, ACompletionAfterTheSceneChangedPaysNothing) {
  // Each leave function starts a show and then changes the scene while that show is still running.
  struct Case {
    const char* name;
    std::function<void(AdGame&)> leave;
  };
  const Case cases[] = {
      {"between-games advert on the way to the menu",
       [](AdGame& g) {
         g.game.prefs().setInt("returnMenuCount", 2);  // the third exit shows one
         g.controller().ReturnMenuFunction();
       }},
      {"rematch video, then back to the menu",
       [](AdGame& g) {
         g.manager().ShowRewardedAdRematch();
         g.controller().ReturnMenuFunction();
       }},
      {"triple-gold video, then another game",
       [](AdGame& g) {
         g.manager().ShowRewardedAd();
         // The preference is changed along with the scene, as miniGame() does, so the two agree
         // when the new game starts.
         g.game.prefs().setString("gameType", "_234Players_Map_4_Chicken");
         g.game.engine().scenes().loadScene("_234Players_Map_4_Chicken");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdGame g([](AdGame& a) {
      a.game.prefs().setInt("localPlayer_RematchAvailableCount", 0);
      a.game.prefs().setInt("playedGameCount", 0);
    });
    // Thirty frames put the completion well past the scene change, which is checked after 3
    // frames. The 40 frames run later take the total to 43, beyond the point where it was due.
    g.ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 30});
    g.miniGame();
    pg::Ref<Manager> old = &g.manager();
    c.leave(g);
    EXPECT_EQ(g.shows(), 1);
    g.game.frames(3);
    // Everything below depends on the old manager being gone, so the test stops here if the scene
    // was not replaced.
    ASSERT_FALSE(old);
    // Baselines are read after the new scene has started, so whatever its start changes is not
    // mistaken for a late payment.
    const int gold0 = g.gold();
    const int rematches0 = g.game.prefs().getInt("localPlayer_RematchAvailableCount");  // the menu may seed it
    const std::string scene = g.game.scene().name();
    g.game.frames(40);
    EXPECT_EQ(g.game.scene().name(), scene);  // no reload
    EXPECT_FALSE(g.delivered("onShowComplete"));
    // An empty queue shows that the completion was dropped with its scene and is not merely still
    // waiting to arrive.
    EXPECT_EQ(g.ads.queuedCalls(), 0u);
    // The new manager must not inherit the show its predecessor started, or its own first video
    // would be refused.
    EXPECT_EQ(g.manager().showInFlight(), Purpose::None);
    EXPECT_FALSE(g.manager()._3xWatched);
    EXPECT_EQ(g.game.prefs().getInt("localPlayer_RematchAvailableCount"), rematches0);
    EXPECT_EQ(g.game.prefs().getInt("isItClaiming_RestartMode"), 0);
    g.game.scaledSeconds(1.0);
    EXPECT_EQ(g.gold(), gold0);
  }
}
