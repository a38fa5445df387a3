/*
 * Checks that advert calls are answered through a listener in a later frame, not from inside the
 * call itself. A Recorder acts as the listener and notes what it hears and in which frame. The
 * scripted service answers as told per placement and keeps a log of the calls made to it, while
 * the simulated one runs a countdown on real time. The scripted service does not keep its listener
 * alive, so the test has to. Both services refuse a show made before initialisation.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/core/Engine.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Writes down every call: what, the frame, and whether it came on the main thread.
class Recorder : public pg::AdsListener {
 public:
  explicit Recorder(pg::Engine& e) : engine_(e) {}
  std::vector<std::string> heard;
  std::vector<int64_t> frames;
  bool offMainThread = false;
  std::function<void(const std::string&)> after;  // runs after each call

  void onInitComplete() override { note("initComplete"); }
  void onInitFailed(pg::AdError e, const std::string&) override { note("initFailed " + std::string(pg::adErrorName(e))); }
  void onLoaded(const std::string& p) override { note("loaded " + p); }
  void onLoadFailed(const std::string& p, pg::AdError e, const std::string&) override {
    note("loadFailed " + p + " " + std::string(pg::adErrorName(e)));
  }
  void onShowFailed(const std::string& p, pg::AdError e, const std::string&) override {
    note("showFailed " + p + " " + std::string(pg::adErrorName(e)));
  }
  void onShowStart(const std::string& p) override { note("start " + p); }
  void onShowClick(const std::string& p) override { note("click " + p); }
  void onShowComplete(const std::string& p, pg::ShowCompletion c) override {
    note("complete " + p + " " + std::string(pg::showCompletionName(c)));
  }

 private:
  // Records first and runs the hook last, so a hook that throws or drops a listener leaves its
  // call on record. heard and frames grow together: entry i of one belongs to entry i of the
  // other, as long as both are cleared together.
  void note(std::string s) {
    if (std::this_thread::get_id() != mainThread_) offMainThread = true;
    heard.push_back(s);
    frames.push_back(engine_.time().frameCount());
    if (after) after(s);
  }
  pg::Engine& engine_;
  // Taken when the recorder is built, so it must be built on the main thread.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

class AdsScripted : public ::testing::Test {
 protected:
  // The game comes first because the two members below are built from its engine. Members are
  // destroyed in reverse, so the engine outlives the fixture's hold on the listener that refers to
  // it.
  TestGame game{bareOptions()};
  pg::ScriptedAdService& ads = pg::installAdService<pg::ScriptedAdService>(game.engine());
  std::shared_ptr<Recorder> listener = std::make_shared<Recorder>(game.engine());

  // The frame delivers the init answer; without it that answer would land in the test's own
  // record. The lists are cleared after it so that a test starts from nothing.
  void initialise() {
    ads.initialize("id", false, listener);
    game.frames(1);
    listener->heard.clear();
    listener->frames.clear();
  }
};

TEST_F(AdsScripted, TheDefaultHeadlessServiceIsScripted) {
  TestGame other(bareOptions());
  EXPECT_NE(dynamic_cast<pg::ScriptedAdService*>(&pg::adService(other.engine())), nullptr);
  EXPECT_EQ(&pg::adService(other.engine()), &pg::adService(other.engine()));
}

TEST_F(AdsScripted, EachOutcomeReachesTheListenerOnceInOrderAfterItsFrames) {
  struct Case {
    const char* name;
    pg::PlacementScript script;
    bool load;  // load instead of show
    std::vector<std::string> heard;
    std::vector<int64_t> framesAfter;  // frames after the call
  };
  // With frames = 3 the start comes one frame after the call and the completion three frames after
  // it, giving {1, 3}. With frames = 1 both land in the same frame, start first. A click shares
  // the frame of the start. A failed show has no start and reports once, after its full count.
  const Case cases[] = {
      {"completed", {.show = pg::AdOutcome::Completed, .frames = 3}, false,
       {"start rewardedVideo", "complete rewardedVideo completed"}, {1, 3}},
      {"skipped", {.show = pg::AdOutcome::Skipped, .frames = 2}, false,
       {"start rewardedVideo", "complete rewardedVideo skipped"}, {1, 2}},
      {"indeterminate", {.show = pg::AdOutcome::Indeterminate, .frames = 1}, false,
       {"start rewardedVideo", "complete rewardedVideo indeterminate"}, {1, 1}},
      {"clicked", {.show = pg::AdOutcome::Completed, .click = true, .frames = 4}, false,
       {"start rewardedVideo", "click rewardedVideo", "complete rewardedVideo completed"}, {1, 1, 4}},
      {"show fails", {.show = pg::AdOutcome::ShowFails, .frames = 2}, false,
       {"showFailed rewardedVideo no advert to show"}, {2}},
      {"loads", {.loads = true, .frames = 5}, true, {"loaded rewardedVideo"}, {5}},
      {"load fails", {.loads = false, .frames = 1}, true, {"loadFailed rewardedVideo no advert to show"}, {1}},
      {"zero frames still waits a frame", {.show = pg::AdOutcome::Completed, .frames = 0}, false,
       {"start rewardedVideo", "complete rewardedVideo completed"}, {1, 1}},
  };
  initialise();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    listener->heard.clear();
    listener->frames.clear();
    ads.script("rewardedVideo", c.script);
    int64_t callFrame = game.time().frameCount();
    if (c.load)
      ads.load("rewardedVideo", listener);
    else
      ads.show("rewardedVideo", listener);
    EXPECT_TRUE(listener->heard.empty());  // never inside the call
    // Eight frames outlast the longest script, which takes five, so an answer delivered twice
    // would show up in the comparison.
    game.frames(8);
    EXPECT_EQ(listener->heard, c.heard);
    std::vector<int64_t> after;
    for (auto f : listener->frames) after.push_back(f - callFrame);
    EXPECT_EQ(after, c.framesAfter);
  }
  EXPECT_FALSE(listener->offMainThread);
}

TEST_F(AdsScripted, CallsAreRecordedInOrderAndAListenerMayCallBack) {
  // As the game's advert manager does: privacy first, then initialise, load on completion.
  listener->after = [&](const std::string& what) {
    // This runs inside the service's own delivery, so a load is queued while calls are being
    // handed out.
    if (what == "initComplete") ads.load("rewardedVideo", listener);
  };
  ads.setMetaData("privacy", "mode", "mixed");
  // The true appears in the call log as the word test. Calls that get no answer, such as
  // hideBanner, are logged as well.
  ads.initialize("partygame-android", true, listener);
  game.frames(3);
  ads.show("rewardedVideo", listener);
  ads.hideBanner();
  game.frames(3);
  const std::vector<pg::AdCall> expected = {
      {"setMetaData", {"privacy", "mode", "mixed"}},
      {"initialize", {"partygame-android", "test"}},
      {"load", {"rewardedVideo"}},
      {"show", {"rewardedVideo"}},
      {"hideBanner", {}},
  };
  EXPECT_EQ(ads.calls(), expected);
  EXPECT_EQ(ads.metaData("privacy", "mode"), "mixed");
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"initComplete", "loaded rewardedVideo", "start rewardedVideo",
                                                       "complete rewardedVideo completed"}));
  // The load asked for inside the completion call arrives in a later frame.
  EXPECT_GT(listener->frames[1], listener->frames[0]);
}

TEST_F(AdsScripted, ADroppedListenerGetsNothingAndNothingCrashes) {
  initialise();
  ads.script("rewardedVideo", {.show = pg::AdOutcome::Completed, .frames = 3});
  ads.show("rewardedVideo", listener);
  // Watches without owning. After the reset it can expire only if the service holds no owning
  // reference of its own.
  std::weak_ptr<Recorder> watch = listener;
  listener.reset();  // its owner went away, as a manager does with its scene
  game.frames(6);
  EXPECT_TRUE(watch.expired());
  // The undeliverable calls are taken off the queue but not counted as delivered, so the init
  // answer from the fixture is the sole entry.
  EXPECT_EQ(ads.queuedCalls(), 0u);
  EXPECT_EQ(ads.delivered(), std::vector<std::string>{"onInitComplete"});
}

TEST_F(AdsScripted, AListenerDroppedByAnotherCallInTheSameFrameGetsNothing) {
  initialise();
  auto second = std::make_shared<Recorder>(game.engine());
  // Both loads fall due in the same frame. The first answer destroys the second listener, which
  // must be found gone when its turn comes.
  listener->after = [&](const std::string&) { second.reset(); };
  ads.script("a", {.loads = true, .frames = 1});
  ads.load("a", listener);
  ads.load("a", second);
  game.frames(2);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"loaded a"});
  EXPECT_FALSE(second);
}

TEST_F(AdsScripted, AFailingListenerIsLoggedAndLaterCallsStillArrive) {
  initialise();
  listener->after = [](const std::string& what) {
    // The exception leaves through onShowStart into the service, which has to log it and still
    // send the completion.
    if (what.starts_with("start")) throw std::runtime_error("listener broke");
  };
  pg::Log::Capture log;
  ads.show("rewardedVideo", listener);
  game.frames(3);
  EXPECT_TRUE(log.contains("listener broke"));
  EXPECT_EQ(listener->heard.back(), "complete rewardedVideo completed");
}

TEST_F(AdsScripted, UnsupportedOrUninitialisedServicesFailTheirCalls) {
  ads.show("rewardedVideo", listener);  // before initialise
  game.frames(1);
  // Support is switched off before initialisation. From here the error is "not supported", though
  // the service was not initialised either.
  ads.setSupported(false);
  ads.initialize("id", false, listener);
  ads.show("rewardedVideo", listener);
  ads.load("rewardedVideo", listener);
  game.frames(1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"showFailed rewardedVideo not initialised", "initFailed not supported",
                                                       "showFailed rewardedVideo not supported",
                                                       "loadFailed rewardedVideo not supported"}));

  auto& fresh = pg::installAdService<pg::ScriptedAdService>(game.engine());
  auto l2 = std::make_shared<Recorder>(game.engine());
  // Initialisation is set to fail after two frames. The show is answered in the meantime with "not
  // initialised", so its answer comes before the init failure although it was asked for later.
  fresh.scriptInit(false, 2);
  fresh.initialize("id", false, l2);
  fresh.show("rewardedVideo", l2);
  game.frames(2);
  EXPECT_EQ(l2->heard, (std::vector<std::string>{"showFailed rewardedVideo not initialised", "initFailed unknown"}));
}

TEST(AdsSettings, GameIdsAndPlacementsAreSettings) {
  pg::Settings s;
  // With nothing set, a placement goes by its own name, and desktop and Android already share one
  // id.
  EXPECT_EQ(pg::adPlacement(s, "rewardedVideo"), "rewardedVideo");
  EXPECT_EQ(pg::adGameId(s, pg::Platform::Desktop), pg::adGameId(s, pg::Platform::Android));
  s.set("ads.gameId.android", "111");
  s.set("ads.gameId.ios", "222");
  s.set("ads.placement.rewardedVideo", "rv_2");
  EXPECT_EQ(pg::adGameId(s, pg::Platform::Android), "111");
  EXPECT_EQ(pg::adGameId(s, pg::Platform::Desktop), "111");  // development builds use the Android id
  EXPECT_EQ(pg::adGameId(s, pg::Platform::IOS), "222");
  EXPECT_EQ(pg::adPlacement(s, "rewardedVideo"), "rv_2");
  EXPECT_EQ(pg::adPlacement(s, "interstitial"), "interstitial");
}

class AdsSimulated : public ::testing::Test {
 protected:
  TestGame game{bareOptions()};
  pg::SimulatedAdService& ads = pg::installAdService<pg::SimulatedAdService>(game.engine());
  std::shared_ptr<Recorder> listener = std::make_shared<Recorder>(game.engine());

  void SetUp() override {
    game.engine().settings().set("ads.simulated.seconds", "2");
    ads.initialize("id", false, listener);
    game.frames(1);
    listener->heard.clear();
  }
};

TEST_F(AdsSimulated, TheCountdownRunsOutAndTheAdvertCompletes) {
  ads.show("rewardedVideo", listener);
  EXPECT_TRUE(ads.isShowing());
  EXPECT_EQ(ads.placement(), "rewardedVideo");
  EXPECT_FLOAT_EQ(ads.secondsLeft(), 2.0f);
  game.time().setTimeScale(0);  // a paused game: the advert runs on real time
  game.realSeconds(1.0);
  EXPECT_TRUE(ads.isShowing());
  EXPECT_NEAR(ads.secondsLeft(), 1.0f, 0.02f);
  // 1.0 and 1.1 seconds add up to 2.1, just past the end, and the time left stops at zero instead
  // of going negative.
  game.realSeconds(1.1);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(ads.secondsLeft(), 0.0f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"start rewardedVideo", "complete rewardedVideo completed"}));
}

TEST_F(AdsSimulated, ClosingEarlySkipsAndASecondShowFails) {
  ads.show("rewardedVideo", listener);
  ads.show("rewardedVideo", listener);  // one advert at a time
  game.realSeconds(0.5);
  ads.click();
  // About half a second of the two has run, so closing counts as skipped. Showing ends at once;
  // the frames that follow give the listener's answer time to arrive.
  ads.close();
  EXPECT_FALSE(ads.isShowing());
  game.frames(2);
  ads.close();  // nothing left to close
  game.frames(2);
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"start rewardedVideo", "showFailed rewardedVideo an advert is already showing",
                                      "click rewardedVideo", "complete rewardedVideo skipped"}));
}

// Stands outside the fixture because its SetUp initialises the service.
TEST(AdsSimulatedStart, ShowBeforeInitialiseFails) {
  TestGame game(bareOptions());
  auto& ads = pg::installAdService<pg::SimulatedAdService>(game.engine());
  auto l = std::make_shared<Recorder>(game.engine());
  ads.show("rewardedVideo", l);
  game.frames(1);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(l->heard, std::vector<std::string>{"showFailed rewardedVideo not initialised"});
}

}  // namespace
