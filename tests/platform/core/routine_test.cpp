/*
 * Tests routines and delayed calls started by name, then the fixed-step clock and the random
 * ranges. The Timers component counts its own progress, and its table ties each name to a method.
 * A test starts a name, moves the simulated game on by frames, scaled seconds or real seconds, and
 * reads the counters. Time passes only through those calls, so the tests can predict the frame on
 * which a wait ends. Scaled and real seconds part ways once a test changes the time scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

class Timers : public pg::Behaviour {
 public:
  PG_COMPONENT(Timers)
  int steps = 0;
  int loops = 0;
  // -1 means the routine has not resumed yet, which no real frame number or time can be mistaken
  // for.
  int64_t resumedFrame = -1;
  double resumedReal = -1;
  int calls = 0;
  std::string lastArg;

  // steps is 1 while one instance waits and 2 once it has finished; several instances add to the
  // same counter.
  pg::Routine counting() {
    ++steps;  // runs inside the starting call
    co_await pg::wait(1.0f);
    ++steps;
  }
  pg::Routine threeScaled() {
    co_await pg::wait(3.0f);
    resumedFrame = time().frameCount();
    resumedReal = time().unscaledTime();
  }
  pg::Routine realWait() {
    co_await pg::waitRealtime(0.5f);
    resumedReal = time().unscaledTime();
  }
  pg::Routine looping() {
    co_await pg::wait(0.5f);
    ++loops;
    // The new instance runs up to its own wait inside this call, and then the old one ends, so one
    // is left running between rounds.
    startCoroutine("looping");  // starts itself again at its end
  }
  pg::Routine withArgument(std::string s) {
    lastArg = s;
    co_await pg::nextFrame();
    lastArg += "!";
  }
  // The fixed values 10 and 20 show which wait was passed last, where a counter would only show
  // how many.
  pg::Routine frameThenEnd() {
    co_await pg::nextFrame();
    steps = 10;
    co_await pg::endOfFrame();
    steps = 20;
  }
  // A plain method that doesn't wait, listed in the same table so that invoke() can find it by
  // name.
  void ping() { ++calls; }

  const pg::RoutineTable* routineTable() const override {
    // The table is built on first use and shared by all instances. Being static, it outlives the
    // call, so the returned pointer stays valid.
    static const pg::RoutineTable table{
        pg::entry("counting", &Timers::counting),
        pg::entry("threeScaled", &Timers::threeScaled),
        pg::entry("realWait", &Timers::realWait),
        pg::entry("looping", &Timers::looping),
        pg::entry("withArgument", &Timers::withArgument),
        pg::entry("frameThenEnd", &Timers::frameThenEnd),
        pg::entry("ping", &Timers::ping),
    };
    return &table;
  }
};

// One object with one Timers, already run for a frame so that start-up is over before a test
// begins. The pointer is borrowed from the scene, which game keeps alive.
struct Fixture {
  TestGame game{bareOptions()};
  Timers* timers = nullptr;
  Fixture() {
    game.loadBuilt("S", [](pg::Scene& s) { s.create("T")->addComponent<Timers>(); });
    game.frames(1);
    timers = game.find("T")->getComponent<Timers>();
  }
};

}  // namespace

TEST(CoreRoutines, FirstStepRunsInsideTheStartingCall) {
  Fixture f;
  f.timers->startCoroutine("counting");
  EXPECT_EQ(f.timers->steps, 1);
  // The extra 0.05 s is three frames of margin past the one-second wait.
  f.game.scaledSeconds(1.05);
  EXPECT_EQ(f.timers->steps, 2);
}

TEST(CoreRoutines, ScaledWaitResumesOnFirstFrameAtOrAfterItsTime) {
  Fixture f;
  f.game.time().setTimeScale(1.4f);
  double startScaled = f.game.time().time();
  int64_t startFrame = f.game.time().frameCount();
  f.timers->startCoroutine("threeScaled");
  f.game.realSeconds(3.0);
  ASSERT_GE(f.timers->resumedFrame, 0);
  // Frames of 1/60 s at scale 1.4: the first frame whose scaled time reaches start + 3.0.
  int64_t frames = f.timers->resumedFrame - startFrame;
  // 3.0 / 1.4 is about 2.143 real seconds, or 128.6 frames, so the routine resumes on frame 129:
  // 129 frames give 3.01 scaled seconds and 128 only 2.987. The two checks below pin it from both
  // sides.
  double perFrame = 1.4 / 60.0;
  EXPECT_GE(startScaled + frames * perFrame, startScaled + 3.0 - 1e-6);
  EXPECT_LT(startScaled + (frames - 1) * perFrame, startScaled + 3.0);
  EXPECT_NEAR(frames / 60.0, 3.0 / 1.4, 1.0 / 60.0);
}

TEST(CoreRoutines, RealtimeWaitEndsAtTimeScaleZeroWhileScaledWaitsFreeze) {
  Fixture f;
  f.game.time().setTimeScale(0.0f);
  double start = f.game.time().unscaledTime();
  f.timers->startCoroutine("realWait");
  // Both waits run through the same real second, so the frozen one is seen to stand still while
  // the other ends.
  f.timers->startCoroutine("counting");
  f.game.realSeconds(1.0);
  EXPECT_GE(f.timers->resumedReal, start + 0.5 - 1e-9);
  EXPECT_LT(f.timers->resumedReal, start + 0.5 + 1.0 / 60 + 1e-9);
  EXPECT_EQ(f.timers->steps, 1) << "a scaled wait stands still at time scale 0";
}

TEST(CoreRoutines, StoppingANameStopsEveryInstanceStartedUnderIt) {
  Fixture f;
  f.timers->startCoroutine("counting");
  f.timers->startCoroutine("counting");
  EXPECT_EQ(f.timers->runningCount("counting"), 2);
  // Each start ran its first step at once, making 2. Without the stop, both would resume and bring
  // it to 4.
  EXPECT_EQ(f.timers->steps, 2);
  f.timers->stopCoroutine("counting");
  EXPECT_EQ(f.timers->runningCount("counting"), 0);
  f.game.scaledSeconds(2);
  EXPECT_EQ(f.timers->steps, 2);
}

// A stop by name belongs to the component it is called on: the same name
// running on another object, or on another component of the same object, runs on.
TEST(CoreRoutines, StoppingANameLeavesTheSameNameOnOtherComponentsRunning) {
  TestGame game{bareOptions()};
  game.loadBuilt("S", [](pg::Scene& s) {
    s.create("T")->addComponent<Timers>();
    s.create("U")->addComponent<Timers>();
    s.find("T")->addComponent<Timers>();
  });
  game.frames(1);
  std::vector<Timers*> t = game.find("T")->getComponents<Timers>();
  ASSERT_EQ(t.size(), 2u);
  Timers* other = game.find("U")->getComponent<Timers>();
  // Three components start the same name; two of them share an object, so stopping by object
  // instead of by component would show up in t[1].
  for (Timers* c : {t[0], t[1], other}) c->startCoroutine("counting");
  t[0]->stopCoroutine("counting");
  EXPECT_EQ(t[0]->runningCount("counting"), 0);
  EXPECT_EQ(t[1]->runningCount("counting"), 1);
  EXPECT_EQ(other->runningCount("counting"), 1);
  game.scaledSeconds(1.05);
  EXPECT_EQ(t[0]->steps, 1);
  EXPECT_EQ(t[1]->steps, 2);
  EXPECT_EQ(other->steps, 2);
}

TEST(CoreRoutines, DeactivatingTheObjectEndsItsRoutinesButDisablingDoesNot) {
  Fixture f;
  f.timers->startCoroutine("counting");
  f.timers->setEnabled(false);
  EXPECT_EQ(f.timers->runningCount("counting"), 1);
  f.timers->gameObject().setActive(false);
  EXPECT_EQ(f.timers->runningCount("counting"), 0);
  // Activating the object again doesn't bring the routine back: steps stays at 1, though two
  // seconds are more than the wait needed.
  f.timers->gameObject().setActive(true);
  f.game.scaledSeconds(2);
  EXPECT_EQ(f.timers->steps, 1);
}

TEST(CoreRoutines, SelfRestartingRoutineLoopsUntilStopped) {
  Fixture f;
  f.timers->startCoroutine("looping");
  // The waits end at 0.5, 1.0, 1.5 and 2.0 s, which makes four loops; the fifth is waiting when
  // the stop comes.
  f.game.scaledSeconds(2.01);
  EXPECT_EQ(f.timers->loops, 4);
  EXPECT_EQ(f.timers->runningCount("looping"), 1);
  f.timers->stopCoroutine("looping");
  f.game.scaledSeconds(2);
  EXPECT_EQ(f.timers->loops, 4);
}

TEST(CoreRoutines, UnknownNameStartsNothingAndArgumentsArrive) {
  Fixture f;
  pg::Log::Capture capture;
  // A return of 0 means nothing was started. The log line names the routine, and the scheduler's
  // size confirms that no entry was left.
  EXPECT_EQ(f.timers->startCoroutine("noSuchRoutine"), 0u);
  EXPECT_TRUE(capture.contains("noSuchRoutine"));
  EXPECT_EQ(f.game.engine().routines().size(), 0u);
  f.timers->startCoroutine("withArgument", std::string("hi"));
  EXPECT_EQ(f.timers->lastArg, "hi");
  f.game.frames(1);
  EXPECT_EQ(f.timers->lastArg, "hi!");
}

TEST(CoreRoutines, NextFrameAndEndOfFrameWaits) {
  Fixture f;
  f.timers->startCoroutine("frameThenEnd");
  // Nothing stands before the first wait, so the starting call changes nothing.
  EXPECT_EQ(f.timers->steps, 0);
  f.game.frames(1);
  // Resumed for the next frame, then again at that same frame's end.
  EXPECT_EQ(f.timers->steps, 20);
}

TEST(CoreRoutines, InvokesCallByNameAfterTheirDelayAndCancel) {
  Fixture f;
  f.timers->invoke("ping", 0.5f);
  f.game.scaledSeconds(0.45);
  EXPECT_EQ(f.timers->calls, 0);
  f.game.scaledSeconds(0.1);
  EXPECT_EQ(f.timers->calls, 1);
  // The call from the first part is still counted. Repeats fall due at 0, 0.25, 0.5, 0.75 and 1.0
  // s, which would make 6; asking for 5 leaves room for a frame of delay.
  f.timers->invokeRepeating("ping", 0.0f, 0.25f);
  f.game.scaledSeconds(1.01);
  EXPECT_GE(f.timers->calls, 5);
  EXPECT_TRUE(f.timers->isInvoking("ping"));
  f.timers->cancelInvoke("ping");
  int before = f.timers->calls;
  f.game.scaledSeconds(1);
  EXPECT_EQ(f.timers->calls, before);
}

TEST(CoreTime, FixedStepsFollowScaledTime) {
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene&) {});
  game.time().setTimeScale(1.4f);
  double fixedBefore = game.time().fixedTime();
  // That is 70 steps. The tolerance is a little over one step, since a last partial step may still
  // be waiting.
  game.realSeconds(1.0);
  // 1.4 scaled seconds of 0.02 s steps.
  EXPECT_NEAR(game.time().fixedTime() - fixedBefore, 1.4, 0.021);
  EXPECT_NEAR(game.time().unscaledDeltaTime(), 1.0 / 60.0, 1e-7);
  EXPECT_NEAR(game.time().deltaTime(), 1.4 / 60.0, 1e-6);
}

TEST(CoreRandom, RangesFollowTheEngineRules) {
  pg::Random r(42);
  // With only four possible values, 2000 draws make it practically certain that both 3 and 6 turn
  // up, so a range that is too narrow fails too.
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7) << "the upper bound of an integer range is excluded";
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
    float f = r.range(-1.0f, 1.0f);
    // The float range may return its upper bound, unlike the integer one.
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  // An empty integer range gives its lower bound instead of failing.
  EXPECT_EQ(r.range(5, 5), 5);
  // Equal seeds must give equal sequences, which makes runs repeatable.
  pg::Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
