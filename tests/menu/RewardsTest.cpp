// The reward clock, the daily calendar, the timed reward, the reward videos'
// grants, the video questions and the no-adverts purchase, walked through the
// real menu scene with the injected clock, the scripted adverts and a local
// world-time service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/AdManager_RewardedVideo.h"
#include "menu/CloudClockBuilder.h"
#include "menu/DailyRewards.h"
#include "menu/DailyRewardsInterface.h"
#include "menu/MenuController.h"
#include "menu/TimedRewards.h"
#include "menu/TimedRewardsInterface.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/web/WorldTime.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/FakeWebBackend.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

using testing_support::TestGame;

namespace {

// All spans are in milliseconds, the unit of the injected clock, and 64 bits wide, since a date
// such as kT does not fit in 32.
constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;
constexpr int64_t kDay = 24 * kHour;
// 2026-03-10 10:00:37 UTC: a device second that is not 0, so an added one shows.
constexpr int64_t kT = 1773136837000;

// Holds one game together with its scripted adverts and gives the tests short ways to the reward
// objects. The accessors look their object up on every call, so they stay usable after a menu load
// or a restart has replaced the scene.
struct RewardGame {
  TestGame game;
  pg::ScriptedAdService* ads = nullptr;

  explicit RewardGame(int64_t start = kT) : game(options(start)) { prepare(); }
  // Static because the constructor calls it to build the game member, before the rest of the
  // object exists.
  static testing_support::TestGameOptions options(int64_t start) {
    testing_support::TestGameOptions o;
    o.startUnixMillis = start;
    return o;
  }
  // A run of the app at another time, on the same preferences.
  void restartAt(int64_t unixMillis) {
    // The order matters: the restart comes first, the new time is injected into the restarted
    // engine, and prepare then repeats the settings and renews the ads pointer.
    game.restart();
    game.engine().wallClock().inject(unixMillis);
    prepare();
  }
  void prepare() {
    // Tests run on the device clock unless they switch the world time on themselves, which has to
    // happen after this line and before the menu loads.
    game.engine().settings().set("rewards.useCloudClock", "0");
    ads = &pg::installAdService<pg::ScriptedAdService>(game.engine());
    menu_test::skipFirstUse(game);
    game.prefs().setInt("oneTimePrefForLevelSystem", 1);
  }
  // Loads the menu; the hook runs after creation, before the first frame.
  template <class F>
  void menu(F&& beforeStart) {
    // Values such as resetPrize and cloudClockList are read when the clocks start, so the hook
    // sits between the load and the first frame; set later, they would come too late.
    game.load("MainMenu");
    beforeStart();
    game.frames(2);
  }
  void menu() {
    menu([] {});
  }
  // The menu with the world time asked of `entries`, once every entry has failed.
  bool menuWithFailingWorldTime(const std::vector<game::CloudClock>& entries) {
    game.engine().settings().set("rewards.useCloudClock", "1");
    menu([&] {
      daily().cloudClockList = entries;
      timed().cloudClockList = entries;
    });
    auto& builder = game::CloudClockBuilder::of(game.engine());
    // The requests take real time, so this steps the engine until the builder reports failure. The
    // result is false if that state was not reached, and callers assert on it.
    const bool failed = testing_support::stepUntilReal(
        game.engine(), [&] { return builder.currentState == game::CloudClockBuilder::State::FailedToInitialize; });
    game.frames(2);
    return failed;
  }
  game::MenuController& controller() { return menu_test::menu(game); }
  game::DailyRewards& daily() { return *clock<game::DailyRewards>(); }
  game::TimedRewards& timed() { return *clock<game::TimedRewards>(); }
  template <class T>
  T* clock() {
    // A clock outlives a menu load, so a scene can briefly hold the old one and a new duplicate.
    // The duplicate is passed over because it is not the one the windows use.
    for (auto* c : game.scene().findComponents<T>())
      if (!c->isDuplicate()) return c;
    throw std::runtime_error("no reward clock");
  }
  game::DailyRewardsInterface& dailyWindow() {
    return *game.scene().findComponent<game::DailyRewardsInterface>(true);
  }
  game::TimedRewardsInterface& timedWidget() {
    return *game.scene().findComponent<game::TimedRewardsInterface>(true);
  }
  bool windowOpen() { return menu_test::active(game, "dailyRewardsCanvas"); }
  int gold() { return game.prefs().getInt("currentGold_"); }
  // Gold is credited with a delay after a claim, so a balance read without this wait could still
  // be the old one.
  void landCoins() { game.scaledSeconds(1.5); }
  game::AdManager_RewardedVideo& adverts() {
    return *game.find("Scene")->getComponent<game::AdManager_RewardedVideo>();
  }
  // A video watched to the end, its completion delivered.
  void watch(void (game::AdManager_RewardedVideo::*start)(const std::string&)) {
    // The outcome must be scripted before the advert starts. It takes 2 frames, and the 3 run
    // below cover its delivery.
    ads->script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 2});
    (adverts().*start)("");
    game.frames(3);
  }
  // Writes the pair of keys that a real claim leaves behind, in the same round-trip format, so it
  // has to be called before the menu starts.
  void storeLastClaim(int day, int64_t at) {
    game.prefs().setInt("LastReward", day);
    game.prefs().setString("LastRewardTime", pg::formatRoundTrip(at, 0));
  }
};

}  // namespace

TEST(DailyRewards, FirstRunOpensOnDayOneAndAClaimPaysAndRecordsIt) {
  RewardGame g;
  g.menu();
  ASSERT_TRUE(g.windowOpen());
  EXPECT_TRUE(g.controller().dailyRewardOpenFlag);
  EXPECT_EQ(g.daily().availableReward, 1);
  EXPECT_EQ(menu_test::labelText(g.game, "dailyTextTimeDue"), "YOU CAN CLAIM YOUR REWARD!");
  EXPECT_EQ(menu_test::labelText(g.game, "day_1/textDay"), "Day 1");
  const int gold0 = g.gold();

  testing_support::UiDriver ui(g.game);
  ASSERT_TRUE(ui.tap("dailyButtonClaim"));
  EXPECT_TRUE(menu_test::active(g.game, "dailyPanelReward"));
  EXPECT_EQ(menu_test::labelText(g.game, "dailyTextReward"), "YOU GOT 150 COINS!");
  g.landCoins();
  EXPECT_EQ(g.gold(), gold0 + 150);
  auto& p = g.game.prefs();
  EXPECT_EQ(p.getInt("LastReward"), 1);
  EXPECT_EQ(p.getInt("lastClaimedDailyRewardAmount"), 150);
  EXPECT_EQ(p.getInt("dailyRewardClaimedCount"), 1);
  auto stored = pg::parseRoundTrip(p.getString("LastRewardTime"));
  ASSERT_TRUE(stored) << p.getString("LastRewardTime");
  // The 2000 ms allow for the frames run since the start. Adding the device second a second time
  // would be off by 37000 ms and fail.
  EXPECT_NEAR(static_cast<double>(*stored - kT), 0, 2000);
  EXPECT_EQ(g.daily().availableReward, 0);

  // Closing the reward panel keeps the window open on the countdown.
  ASSERT_TRUE(ui.tap("dailyButtonCloseReward"));
  EXPECT_TRUE(g.windowOpen());
  EXPECT_FALSE(menu_test::active(g.game, "dailyButtonClaim"));
  EXPECT_TRUE(menu_test::active(g.game, "dailyButtonClose"));
  // The search from position 0 is a test for a prefix. The seconds are left out because they
  // depend on how many frames have run.
  EXPECT_EQ(menu_test::labelText(g.game, "dailyTextTimeDue").rfind("COME BACK IN 23:59:", 0), 0u);
  // A second claim of the same day pays nothing.
  g.daily().ClaimPrize();
  g.landCoins();
  EXPECT_EQ(g.gold(), gold0 + 150);
  EXPECT_EQ(p.getInt("dailyRewardClaimedCount"), 1);
}

TEST(DailyRewards, WhichDayIsClaimableByTheTimeSinceTheLastClaim) {
  struct Case {
    const char* name;
    int lastDay;
    int64_t sinceClaim;
    bool resetPrize;
    int available;
    const char* timeDue;  // prefix of the status line
  };
  // A claim opens the next day once 24 hours have passed. From day 3, one day gives day 4, but two
  // days break the streak and give day 1, unless resetPrize is off. Day 7 wraps to day 1 in either
  // case. A clock set back leaves nothing to claim and does not reset the streak.
  const Case cases[] = {
      {"a second before a day", 3, kDay - kSecond, true, 0, "COME BACK IN 00:00:01 FOR"},
      {"a day later", 3, kDay, true, 4, "YOU CAN CLAIM"},
      {"two days later", 3, 2 * kDay, true, 1, "YOU CAN CLAIM"},
      {"after the last day", 7, kDay + kHour, true, 1, "YOU CAN CLAIM"},
      {"clock moved back a day", 3, -kDay, true, 0, "COME BACK IN"},
      {"clock moved back two days", 3, -2 * kDay - kHour, true, 0, "COME BACK IN"},
      {"three days without resetPrize", 3, 3 * kDay, false, 4, "YOU CAN CLAIM"},
      {"last day, three days without resetPrize", 7, 3 * kDay, false, 1, "YOU CAN CLAIM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last claim stays at kT and the start time moves, so sinceClaim is the age of the claim,
    // and a negative value is a clock set back.
    RewardGame g(kT + c.sinceClaim);
    g.storeLastClaim(c.lastDay, kT);
    g.menu([&] { g.daily().resetPrize = c.resetPrize; });
    EXPECT_EQ(g.daily().availableReward, c.available);
    // The window opens by itself even in the rows where nothing can be claimed.
    EXPECT_EQ(g.windowOpen(), true);  // keepOpen
    EXPECT_EQ(menu_test::labelText(g.game, "dailyTextTimeDue").rfind(c.timeDue, 0), 0u)
        << menu_test::labelText(g.game, "dailyTextTimeDue");
  }
}

TEST(DailyRewards, TheCountdownTurnsClaimableAtTheDayAndAnUnreadableTimeIsNone) {
  RewardGame g(kT + kDay - 2 * kSecond);
  g.storeLastClaim(2, kT);
  g.menu();
  EXPECT_EQ(g.daily().availableReward, 0);
  // The start was 2 seconds short of the full day, so 2.1 real seconds carry the running countdown
  // over it, without a reload. Day 2 claimed makes day 3 available.
  g.game.realSeconds(2.1);
  EXPECT_EQ(g.daily().availableReward, 3);
  EXPECT_TRUE(menu_test::active(g.game, "dailyButtonClaim"));

  RewardGame broken;
  broken.game.prefs().setInt("LastReward", 4);
  // A time that cannot be parsed counts as no earlier claim. The stored day 4 is then ignored as
  // well, giving day 1 and not day 5.
  broken.game.prefs().setString("LastRewardTime", "yesterday");
  broken.menu();
  EXPECT_EQ(broken.daily().availableReward, 1);
}

TEST(DailyRewards, TheBackKeyAndTheQuestionCloseTheWindowByTheirTriggers) {
  RewardGame g;
  g.menu();
  ASSERT_TRUE(g.windowOpen());
  menu_test::pressBack(g.game);
  // The key press leaves a request that the window acts on in a later frame, hence one frame more
  // than pressBack runs.
  g.game.frames(1);
  EXPECT_FALSE(g.windowOpen());
  EXPECT_FALSE(g.controller().dailyRewardOpenFlag);
  // The trigger must be back at "0" once it has been acted on, so the same request does not stay
  // pending for the next opening.
  EXPECT_EQ(g.game.prefs().getString("dailyRewCloseTrigger"), "0");

  // The doubled-reward question opens only over the open window, and closes it.
  auto& m = g.controller();
  m.areYouSureWatchVideoOpen_daily();
  // The window has just been closed, so the question about the daily reward is refused.
  EXPECT_FALSE(m.areYouSureWatchAds_daily);
  g.dailyWindow().openDaily();
  ASSERT_TRUE(g.windowOpen());
  m.areYouSureWatchVideoOpen();  // the plain and level questions wait for the window
  m.areYouSureWatchVideoOpen_level();
  EXPECT_FALSE(m.areYouSureWatchAds || m.areYouSureWatchAds_level);
  m.areYouSureWatchVideoOpen_daily();
  EXPECT_TRUE(m.areYouSureWatchAds_daily);
  // The question opens at once, but the window beneath it closes through its own trigger, which
  // takes a frame.
  g.game.frames(1);
  EXPECT_FALSE(g.windowOpen());
  EXPECT_FALSE(m.dailyRewardOpenFlag);
  EXPECT_EQ(g.game.prefs().getString("dailyRewInPanel_DailyCloseTrigger"), "0");
}

TEST(DailyRewards, TheClockOfTheFirstMenuLoadServesTheNext) {
  RewardGame g;
  g.menu();
  g.game.load("MainMenu");
  g.game.frames(2);
  auto clocks = g.game.scene().findComponents<game::DailyRewards>();
  // The second scene brings its own clock, and that one has to give way. Two live clocks would
  // each keep a count of their own.
  ASSERT_EQ(clocks.size(), 1u);
  EXPECT_EQ(clocks[0]->GetInstanceCount(), 1);
  // The new window took the surviving clock and opened by it.
  EXPECT_EQ(g.dailyWindow().dailyRewards.get(), clocks[0]);
  EXPECT_TRUE(g.windowOpen());
  EXPECT_EQ(g.game.scene().findComponents<game::TimedRewards>().size(), 1u);
}

TEST(RewardVideos, ADailyClaimIsDoubledOnceAndATimedClaimTripledOnce) {
  RewardGame g;
  g.menu();
  const int gold0 = g.gold();
  g.daily().ClaimPrize();  // day 1: 150
  g.landCoins();
  g.watch(&game::AdManager_RewardedVideo::ShowDailyReward_2xAd);
  g.landCoins();
  // The video pays twice the claim on top of it: 150 + 300 = 450 in total.
  EXPECT_EQ(g.gold(), gold0 + 150 + 300);
  // After the cooldown a second video for the same claim pays nothing.
  g.game.scaledSeconds(5.5);
  // Makes sure the cooldown is over, so that the missing payment below comes from the claim being
  // used up and not from the wait.
  ASSERT_TRUE(g.adverts().canWatch_Daily_2x);
  g.watch(&game::AdManager_RewardedVideo::ShowDailyReward_2xAd);
  g.landCoins();
  EXPECT_EQ(g.gold(), gold0 + 450);

  // Timed: the claimed entry's amount is paid, recorded and tripled once.
  struct Case {
    int entry, amount;
  };
  int expected = g.gold();
  for (Case c : {Case{0, 25}, Case{1, 50}}) {
    SCOPED_TRACE(c.amount);
    // Claims by entry straight on the widget, so the two rounds need no hour between them.
    g.timedWidget().ClaimReward(c.entry);
    g.landCoins();
    expected += c.amount;
    EXPECT_EQ(g.gold(), expected);
    EXPECT_EQ(g.game.prefs().getInt("lastClaimedTimedRewardAmount"), c.amount);
    EXPECT_EQ(menu_test::labelText(g.game, "timedTextReward"), "YOU GOT " + std::to_string(c.amount) + " COINS!");
    g.game.scaledSeconds(5.5);
    g.watch(&game::AdManager_RewardedVideo::ShowTimedReward_2xAd);
    g.landCoins();
    // The video adds three times the claim: 25 is followed by 75, and 50 by 150.
    expected += 3 * c.amount;
    EXPECT_EQ(g.gold(), expected);
    // Waits out the cooldown again, so the second video really runs and still pays nothing.
    g.game.scaledSeconds(5.5);
    g.watch(&game::AdManager_RewardedVideo::ShowTimedReward_2xAd);
    g.landCoins();
    EXPECT_EQ(g.gold(), expected);
  }
}

TEST(TimedRewards, ClaimableAnHourAfterTheFirstStartAndARestartResumes) {
  RewardGame g;
  g.menu();
  EXPECT_FALSE(g.timed().canClaim);
  EXPECT_EQ(menu_test::labelText(g.game, "timedTextInfo").substr(0, 5), "01:00");
  g.restartAt(kT + 50 * 60 * kSecond);
  g.menu();
  EXPECT_FALSE(g.timed().canClaim);
  // The hour counts from the first start and not from the restart: 60 - 50 = 10 minutes, or 600
  // seconds, are left, within 2 seconds.
  EXPECT_NEAR(static_cast<double>(g.timed().timer), 600.0 * kSecond, 2000);
  EXPECT_EQ(menu_test::labelText(g.game, "timedTextInfo").substr(0, 5), "00:10");
  auto* button = g.game.scene().findIncludingInactive("timedRewardsUIClaimButton");
  EXPECT_FALSE(button->getComponent<pg::Button>()->interactable);
  g.restartAt(kT + 3600 * kSecond + kSecond);
  g.menu();
  EXPECT_TRUE(g.timed().canClaim);
  EXPECT_EQ(menu_test::labelText(g.game, "timedTextInfo"), "REWARD READY!");
  // Assigns and checks in one step. The restart has replaced the scene, so the pointer found
  // before it must not be used again.
  EXPECT_TRUE(button = g.game.scene().findIncludingInactive("timedRewardsUIClaimButton"));
  EXPECT_TRUE(button->getComponent<pg::Button>()->interactable);

  // The button hides under the open calendar; on the game list a tap claims one
  // of the entries and starts the hour again.
  EXPECT_FALSE(menu_test::active(g.game, "timedRewardsUIClaimButton"));
  testing_support::UiDriver ui(g.game);
  ASSERT_TRUE(ui.tap("dailyButtonCloseWindow"));
  ASSERT_TRUE(ui.tap("homeButton_1Player"));
  g.game.realSeconds(1.0);
  const int gold0 = g.gold();
  ASSERT_TRUE(ui.tap("timedRewardsUIClaimButton"));
  g.landCoins();
  const int paid = g.gold() - gold0;
  // Which entry a tap pays is not fixed, so either amount is accepted.
  EXPECT_TRUE(paid == 25 || paid == 50) << paid;
  EXPECT_FALSE(g.timed().canClaim);
  EXPECT_TRUE(menu_test::active(g.game, "timedPanelReward"));
  // The timed question closes the reward panel on the next frame.
  g.controller().areYouSureWatchVideoOpen_timed();
  EXPECT_TRUE(g.controller().areYouSureWatchAds_timed);
  g.game.frames(1);
  EXPECT_FALSE(menu_test::active(g.game, "timedPanelReward"));
}

TEST(RewardClock, TheWorldTimeIsFetchedOnceEntryByEntryAndAPauseCounts) {
  testing_support::FakeWebBackend web;
  web.routeStatus("/first", 503);
  web.routeJson("/second", {{"currentDateTime", "2026-03-10T08:00:00.000000-02:00"}});
  // 08:00 at an offset of -02:00 is 10:00:00 UTC. The value goes through the same parser as the
  // clock.
  const int64_t world = pg::parseWorldTime("2026-03-10T08:00:00.000000-02:00").value().unixMillis;
  RewardGame g(kT + 5 * kDay);  // the device clock is far off; the world time decides
  g.game.engine().settings().set("rewards.useCloudClock", "1");
  const std::vector<game::CloudClock> entries{{"one", web.url("/first")}, {"two", web.url("/second")}};
  g.menu([&] {
    g.daily().cloudClockList = entries;
    g.timed().cloudClockList = entries;
  });
  ASSERT_TRUE(testing_support::stepUntilReal(g.game.engine(), [&] { return g.daily().isInitialized; }));
  g.game.frames(2);
  // An entry is tried three times before the next one gets its turn.
  EXPECT_EQ(web.requestsTo("/first").size(), 3u);
  EXPECT_EQ(web.requestsTo("/second").size(), 1u);  // both clocks, one request
  EXPECT_EQ(game::CloudClockBuilder::of(g.game.engine()).currentState, game::CloudClockBuilder::State::Initialized);
  // The fetched time, run on by the frames since; no device second is added.
  for (int64_t now : {g.daily().now, g.timed().now}) {
    EXPECT_GE(now, world);
    // The device clock stands at second 37, so adding it to the fetched time would break the 10
    // second limit.
    EXPECT_LT(now - world, 10 * kSecond);
  }
  EXPECT_TRUE(g.windowOpen());
  EXPECT_TRUE(menu_test::active(g.game, "TimedRewards_Landscape"));

  // Two hours in the background count on resume.
  const int64_t before = g.daily().now;
  const int64_t timerBefore = g.timed().timer;
  g.daily().onApplicationPause(true);
  g.timed().onApplicationPause(true);
  // Takes seconds, unlike the millisecond constants above. Both clocks are told of the pause
  // before the time moves and of the resume after it.
  g.game.engine().wallClock().advance(2 * 3600.0);
  g.daily().onApplicationPause(false);
  g.timed().onApplicationPause(false);
  EXPECT_NEAR(static_cast<double>(g.daily().now - before), 2.0 * kHour, 1000);
  EXPECT_TRUE(g.timed().canClaim || g.timed().timer <= timerBefore - kHour);
  // At most one hour was left on the timer, so two hours away must make the reward claimable.
  EXPECT_TRUE(g.timed().canClaim);
}

TEST(RewardClock, EveryEntryFailingHidesBothWindowsForTheRun) {
  testing_support::FakeWebBackend web;
  web.routeJson("/nodate", {{"utcOffset", "+00:00"}});
  RewardGame g;
  ASSERT_TRUE(g.menuWithFailingWorldTime({{"one", web.url("/refused")}, {"two", web.url("/nodate")}}));
  // Two entries with three tries each make 6. An answer without a date counts as a failure and is
  // tried again like a refused one.
  EXPECT_EQ(web.requestCount(), 6u);
  EXPECT_TRUE(g.daily().isErrorConnect);
  EXPECT_FALSE(g.windowOpen());
  EXPECT_FALSE(g.controller().dailyRewardOpenFlag);
  EXPECT_FALSE(menu_test::active(g.game, "TimedRewards_Landscape"));
  // The reloaded menu asks no second time.
  g.game.load("MainMenu");
  g.game.frames(3);
  // The failed state belongs to the run and not to the scene, so loading the menu again sends
  // nothing.
  EXPECT_EQ(web.requestCount(), 6u);
  EXPECT_FALSE(g.windowOpen());
}

// Without the world time DAILY still shows the calendar, but nothing can be
// claimed: a claim stamped then would restart the streak on the next run.
TEST(RewardClock, WithoutTheTimeNothingIsPaidOrStoredAndTheNextRunStartsOnDayOne) {
  testing_support::FakeWebBackend web;
  RewardGame g;
  ASSERT_TRUE(g.menuWithFailingWorldTime({{"refused", web.url("/refused")}}));
  ASSERT_FALSE(g.windowOpen()) << "the window never opens by itself without the time";
  auto& p = g.game.prefs();
  const int gold0 = g.gold();

  testing_support::UiDriver ui(g.game);
  ASSERT_TRUE(ui.tap("DailyRewardOpenButton"));
  ASSERT_TRUE(g.windowOpen()) << "a tap on DAILY still shows the calendar";
  EXPECT_EQ(g.daily().availableReward, 0);
  EXPECT_FALSE(menu_test::active(g.game, "dailyButtonClaim"));
  // No countdown is shown either, because without a time there is nothing to count from.
  EXPECT_EQ(menu_test::labelText(g.game, "dailyTextTimeDue"), "");
  // The result is ignored on purpose: the button is inactive, and what counts is that the attempt
  // changes nothing. The direct calls after it go around the button and must be just as harmless.
  ui.tap("dailyButtonClaim");
  g.daily().ClaimPrize();  // as a named call would
  g.timedWidget().ClaimReward(0);
  g.timed().Reset();
  g.landCoins();
  EXPECT_EQ(g.gold(), gold0);
  // Asks whether the key exists and not for its value, because a stored 0 or empty text would look
  // the same as nothing stored.
  for (const char* key : {"LastRewardTime", "LastReward", "TimedRewardsTime", "lastClaimedDailyRewardAmount",
                          "dailyRewardClaimedCount", "lastClaimedTimedRewardAmount"})
    EXPECT_FALSE(p.hasKey(key)) << key;

  // The next run has the device clock: the same walk pays day 1.
  g.restartAt(kT + kDay);
  // The restart has switched back to the device clock through prepare, so this run has a time to
  // claim with.
  g.menu();
  testing_support::UiDriver next(g.game);
  ASSERT_TRUE(next.tap("dailyButtonCloseWindow"));
  ASSERT_FALSE(g.windowOpen());
  ASSERT_TRUE(next.tap("DailyRewardOpenButton"));
  ASSERT_TRUE(next.tap("dailyButtonClaim"));
  g.landCoins();
  EXPECT_EQ(g.gold(), gold0 + 150);
  EXPECT_EQ(g.game.prefs().getInt("LastReward"), 1);
  auto stored = pg::parseRoundTrip(g.game.prefs().getString("LastRewardTime"));
  ASSERT_TRUE(stored);
  EXPECT_NEAR(static_cast<double>(*stored - (kT + kDay)), 0, 2000);
}

TEST(RemoveAdverts, TheNoAdvertsStateCostsExactly35000Gold) {
  // The two amounts lie on either side of the price. With 35000 the balance drops to exactly 0;
  // with 34999 nothing is taken and the panel stays open.
  for (int gold : {34999, 35000}) {
    SCOPED_TRACE(gold);
    RewardGame g;
    g.menu();
    // Set after the menu has started, since a first start writes its own gold.
    g.game.prefs().setInt("currentGold_", gold);
    testing_support::UiDriver ui(g.game);
    // The calendar opens by itself on this first run and would lie over the button tapped next.
    ASSERT_TRUE(ui.tap("dailyButtonCloseWindow"));
    ASSERT_TRUE(ui.tap("removeAdsUIButton"));
    g.game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap("removeAdsBuyButton"));
    const bool bought = gold >= 35000;
    EXPECT_EQ(g.game.prefs().getInt("adsFree"), bought ? 1 : 0);
    EXPECT_EQ(g.gold(), bought ? 0 : gold);
    EXPECT_EQ(menu_test::active(g.game, "removeAdsUIButton"), !bought);
    EXPECT_EQ(g.controller().removeAdsPanelOpenFlag, !bought);
  }
}

TEST(MenuRewardPanel, TheClaimAnimationCreditsAndClosesThePanel) {
  RewardGame g;
  g.menu();
  // Closes the calendar first, because it shares dailyRewardOpenFlag with the panel tested here.
  g.dailyWindow().buttonCloseSim();
  g.game.frames(1);
  auto& m = g.controller();
  m.dailyRewPanelOpen();
  EXPECT_TRUE(m.dailyRewardOpenFlag);
  const int gold0 = g.gold();
  m.startCoroutine("claimclaim", 40);
  // Read without a frame in between, so the coroutine must lock the panel in its first step,
  // before any wait, or it could be closed during the animation.
  EXPECT_FALSE(m.dailyRewardcanClosable);
  EXPECT_EQ(menu_test::labelText(g.game, "dailyrewLabelAmounthtext1"), "YOU GOT [FFff00]40 [-]COINS!!!");
  g.game.scaledSeconds(2.2);
  EXPECT_TRUE(m.dailyRewardcanClosable);
  EXPECT_FALSE(m.dailyRewardOpenFlag);
  EXPECT_EQ(g.gold(), gold0 + 40);
  // The flag has already fallen with the credit, while the panel object takes a little longer to
  // go inactive.
  g.game.scaledSeconds(0.5);
  EXPECT_FALSE(menu_test::active(g.game, "dailyRewPanel"));
}

TEST(MenuScene, TheRewardPartsFindWhatTheyLookUp) {
  RewardGame g;
  g.menu();
  for (const char* name : {"Scene", "TimedRewards_Landscape", "removeAdsPanel", "DailyRewards", "TimedRewards"})
    EXPECT_NE(g.game.scene().findIncludingInactive(name), nullptr) << name;
  auto& m = g.controller();
  // A reference the scene failed to fill would otherwise show up only when some panel is first
  // used. New fields of this kind should be added to these lists.
  for (auto* ref : {&m.Particle_Confetti_DailyRewClaimed, &m.dailyRewPanel, &m.dailyRewPanelCanvas,
                    &m.dailyrewLabelAmounthtext1, &m.dailyrewLabelAmounthtext2, &m.dailyRewUiClickButton,
                    &m.areYouSureWatchAdsPanel, &m.areYouSureWatchAdsPanel_daily, &m.areYouSureWatchAdsPanel_level,
                    &m.areYouSureWatchAdsPanel_timed, &m.removeAdsPanel, &m.removeAdsUIButton,
                    &m.timedRewardsUIClaimButton, &m.DailyRewardOpenButton})
    EXPECT_TRUE(*ref);
  auto& w = g.dailyWindow();
  for (auto* ref : {&w.uiRootBlocker, &w.canvas, &w.dailyRewardTemplate, &w.panelDebug, &w.panelReward, &w.textReward,
                    &w.buttonCloseReward, &w.imageReward, &w.buttonClaim, &w.buttonClose, &w.buttonCloseWindow,
                    &w.textTimeDue, &w.dailyRewardsGroup, &w.scrollRect, &w.dailyRewText, &w.claimButtonText,
                    &w.congratsText, &w.closeText, &w.closeText2, &w.reklamIzle_2x_DailyRew})
    EXPECT_TRUE(*ref);
  // The window has to build one entry for each reward the clock offers, so the two lists must
  // agree in length.
  EXPECT_EQ(w.dailyRewardsUI.size(), g.daily().rewards.size());
  auto& t = g.timedWidget();
  for (auto* ref : {&t.canvas, &t.uiRootBlocker, &t.panelDebug, &t.buttonClaim, &t.textInfo, &t.panelReward,
                    &t.textReward, &t.buttonCloseReward, &t.imageRewardMessage, &t.panelAvailableRewards,
                    &t.rewardTemplate, &t.buttonCloseAvailable, &t.rewardsGroup, &t.reklamIzle_2x_TimedRew})
    EXPECT_TRUE(*ref);
  EXPECT_EQ(t.rewardsUI.size(), g.timed().rewards.size());
}
