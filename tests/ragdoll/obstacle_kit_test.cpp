// The level kit's obstacles running by themselves: a blocked piston gives up,
// boxing-arm rests, the spinner's drive and cap, the pendulum's pump, and the
// cannon's timing, growth and removal of balls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/BallCannon.h"
#include "ragdoll/APRController.h"
#include "ragdoll/BoxerObject.h"
#include "ragdoll/Pendulum.h"
#include "ragdoll/PistonObject.h"
#include "ragdoll/Spinner.h"
#include "scenes/prefabs/ObstacleKit.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using testing_support::TestGame;

struct KitFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  template <class Build>
  void load(Build build) {
    // The arena is built first, with no seats, and the test's own builder then adds its obstacle
    // to the same scene.
    game.loadBuilt("KitArena", [build](pg::Scene& s) {
      ragdoll_test::buildArena(s, {});
      build(s);
    });
  }
  double now() { return game.time().time(); }
};

TEST_F(KitFixture, ABlockedPistonGivesUpAfterTwoSecondsAndReversesUnsnapped) {
  load([](pg::Scene& s) {
    scenes::buildPiston(s, nullptr, {0, 0, 0}, 0, 3);
    // A fixed box one unit in front of the head: the stroke cannot reach its end.
    auto* wall = s.create("Block");
    // With a depth of 0.5 the box spans z -1.85 to -1.35, so its near face stands well before the
    // stroke's end at -3.
    wall->transform().setPosition({0, 0.8f, -1.6f});
    wall->addComponent<pg::BoxCollider>()->size = {4, 2, 0.5f};
  });
  auto* piston = game.find("Piston")->getComponent<game::PistonObject>();
  auto* head = game.find("PistonHead");
  ASSERT_TRUE(piston->isExtracting);
  // The stroke is timed from the step where pushPiston is first seen running, so the rest before
  // it does not count towards the two seconds.
  ASSERT_TRUE(game.stepUntil([&] { return piston->runningCount("pushPiston") > 0; }, 600));
  const double strokeStart = now();
  ASSERT_TRUE(game.stepUntil([&] { return piston->runningCount("pushPiston") == 0; }, 600));
  EXPECT_NEAR(now() - strokeStart, game::PistonObject::kGiveUpSeconds, 0.1);
  EXPECT_FALSE(piston->isExtracting) << "the next stroke goes back";
  const float stoppedAt = head->transform().localPosition().z;
  EXPECT_GT(stoppedAt, -1.2f) << "held by the box, short of its end at -3";
  EXPECT_LT(stoppedAt, -0.3f) << "it did push out";
  // Back home on the next stroke, measured from the retracted position.
  ASSERT_TRUE(game.stepUntil([&] { return piston->runningCount("pushPiston") > 0; }, 600));
  ASSERT_TRUE(game.stepUntil([&] { return piston->runningCount("pushPiston") == 0; }, 600));
  EXPECT_NEAR(head->transform().localPosition().z, 0, 0.3f);
}

TEST_F(KitFixture, BoxingArmRestsStayWithinOneToThreeSecondsAndThePunchReachesItsLength) {
  load([](pg::Scene& s) { scenes::buildBoxer(s, nullptr, {0, 0, 0}, false); });
  auto* boxer = game.find("BoxerStand")->getComponent<game::BoxerObject>();
  auto* arm = game.find("BoxerArm");
  // Read before the first frame, while the arm has not yet moved; both the reach and the final
  // return are measured from it.
  const float home = arm->transform().localPosition().x;
  float farthest = 0, shortest = 10, longest = 0;
  auto reach = [&] { farthest = std::max(farthest, arm->transform().localPosition().x - home); };
  for (int rest = 0; rest < 8; ++rest) {
    ASSERT_TRUE(game.stepUntil([&] {
      // Sampled inside the predicate, so the arm is measured at each check while a punch is under
      // way and not just when the wait ends.
      reach();
      return boxer->runningCount("waitForCooldown") > 0;
    }, 900));
    shortest = std::min(shortest, boxer->lastRest);
    longest = std::max(longest, boxer->lastRest);
    // The rest must be over before the next pass, or that pass would find waitForCooldown still
    // running and read the same lastRest again.
    ASSERT_TRUE(game.stepUntil([&] { return boxer->runningCount("waitForCooldown") == 0; }, 900));
  }
  EXPECT_GE(shortest, 1.0f);
  EXPECT_LE(longest, 3.0f);
  EXPECT_GT(longest - shortest, 0.5f) << "drawn anew each time";
  EXPECT_GE(farthest, 2.0f);
  EXPECT_NEAR(arm->transform().localPosition().x, home, 0.3f);
}

TEST_F(KitFixture, ASpinnerIsDrivenEveryStepAndNeverPassesItsMaximumSpeed) {
  load([](pg::Scene& s) { scenes::buildSpinner(s, nullptr, {0, 0, 0}, 6); });
  auto* spinner = game.find("Spinner")->getComponent<game::Spinner>();
  auto* rb = spinner->_rb.get();
  float fastest = 0;
  int slowSteps = 0;
  for (int f = 0; f < 240; ++f) {
    game.frames(1);
    const float w = glm::length(rb->angularVelocity());
    fastest = std::max(fastest, w);
    // Frames 0 to 60 are left for spinning up; from frame 61 on, a speed under 3.5 counts as a
    // slip from the 3.75 cap.
    if (f > 60 && w < 3.5f) ++slowSteps;
  }
  EXPECT_LE(fastest, 3.75f + 1e-3f);
  EXPECT_EQ(slowSteps, 0) << "held at its cap by the drive";
  EXPECT_LT(rb->angularVelocity().y, 0) << "counter-clockwise by default";
}

TEST_F(KitFixture, APendulumKicksOnlyNearItsLowestPointAndChangesSideAfterEachSwing) {
  load([](pg::Scene& s) { scenes::buildPendulum(s, nullptr, {0, 6.5f, 0}, 5.5f); });
  auto* pendulum = game.find("PendulumFrame")->getComponent<game::Pendulum>();
  auto* ball = game.find("PendulumCollider");
  int sideChanges = 0;
  bool lastSide = pendulum->isRight;
  float widest = 0;
  for (int f = 0; f < 60 * 12; ++f) {
    game.frames(1);
    const float d = glm::distance(pendulum->defaultPosition, pendulum->_rb->transform().localPosition());
    widest = std::max(widest, std::abs(ball->transform().position().x));
    // The rule reads the pose before the step, this test after it.
    if (d > game::Pendulum::kKickBand + 0.1f) {
      // applyingForce is expected to be true out here, away from the bottom, so it stands for the
      // swing under way rather than for a push in this very frame.
      EXPECT_TRUE(pendulum->applyingForce) << "out on its swing at " << d;
    }
    if (pendulum->isRight != lastSide) {
      ++sideChanges;
      EXPECT_LE(d, game::Pendulum::kReturnBand + 0.15f) << "the side changes on the way back through the bottom";
      lastSide = pendulum->isRight;
    }
  }
  EXPECT_GE(sideChanges, 6) << "a swing out and back each way, again and again";
  EXPECT_GT(widest, 2.0f) << "the pump keeps it swinging well across the path";
}

// The course's up-and-down slab is driven by its speed each frame: coming down
// on a body lying under it, it is held up by the body rather than pressing it
// through the floor or tearing it.
TEST_F(KitFixture, ALimpBodyUnderTheUpAndDownSlabHoldsItUpAndStaysWhole) {
  game.loadBuilt("KitArena", [](pg::Scene& s) { ragdoll_test::buildArena(s, {{game::SeatColor::Red, {0, 0, 0}}}); });
  auto* red = ragdoll_test::player(game, game::SeatColor::Red);
  // The body must not rise by itself during the long run under the slab; calling ActivateRagdoll
  // before each frame keeps it limp as well.
  red->autoGetUpWhenPossible = false;
  auto stayLimp = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      red->ActivateRagdoll();
      game.frames(1);
    }
  };
  stayLimp(120);
  // Low enough that its stroke ends 0.15 above the floor, below the lying body's top.
  const pg::Vec3 over = red->Root->transform().position();
  // Placed over where the root came to rest after two seconds limp, not over the seat's start, as
  // the fall can shift the body sideways.
  auto* slab = scenes::buildUpDownMover(game.scene(), nullptr, {over.x, 1.65f, over.z}, {3, 0.4f, 4});
  float slabLowest = 9, partLowest = 9;
  for (int f = 0; f < 600; ++f) {
    stayLimp(1);
    slabLowest = std::min(slabLowest, slab->transform().position().y);
    for (auto& part : red->APR_Parts) partLowest = std::min(partLowest, part->transform().position().y);
  }
  EXPECT_GT(slabLowest, 0.3f) << "the body held the slab up";
  EXPECT_GT(partLowest, 0.0f) << "no part pressed into the floor";
  // Part 0 is skipped. For the others, the widest gap between a joint's two anchors shows whether
  // the limb was pulled apart under the load.
  for (int part = 1; part < game::apr::PartCount; ++part)
    EXPECT_LT(red->APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->widestAnchorGap(), 0.1f)
        << red->APR_Parts[part]->name;
}

struct CannonFixture : KitFixture {
  game::BallCannon* cannon = nullptr;
  void loadCannon(bool withTemplate) {
    load([withTemplate](pg::Scene& s) {
      auto* tpl = s.create("BallPrefab");
      tpl->addComponent<pg::SphereCollider>();
      tpl->addComponent<pg::Rigidbody>();
      // The template is inactive, so it does not fall or roll about as a ball itself; the cannon's
      // copies are told apart by their (Clone) suffix.
      tpl->setActive(false);
      auto* o = s.create("Cannon");
      o->transform().setPosition({0, 2, 0});
      auto* c = o->addComponent<game::BallCannon>();
      // Without this the template still exists in the scene; just the cannon's reference to it is
      // left unset, which is the case under test.
      if (withTemplate) c->ballPrefab = tpl;
    });
    cannon = game.find("Cannon")->getComponent<game::BallCannon>();
  }
  int balls() {
    int n = 0;
    // A destroyed object can still be in the list, so isDestroyed is checked too; the bool adds 0
    // or 1.
    for (auto& o : game.scene().objects()) n += o->name == "BallPrefab(Clone)" && !o->isDestroyed();
    return n;
  }
};

TEST_F(CannonFixture, ShotsFollowARandomWaitAndBallsGrowToSizeAndAreRemovedOnceOutOfPlay) {
  loadCannon(true);
  ASSERT_TRUE(game.stepUntil([&] { return cannon->shotsFired == 1; }, 600));
  EXPECT_GE(now(), 1.0);
  EXPECT_LE(now(), 3.1);
  ASSERT_TRUE(game.stepUntil([&] { return cannon->runningCount("shootBall") == 0; }, 60));
  pg::GameObject* ball = nullptr;
  for (auto& o : game.scene().objects())
    if (o->name == "BallPrefab(Clone)") ball = o.get();
  ASSERT_NE(ball, nullptr);
  // Growth ends with the step that carries the scale past maxScale, so the finished ball is
  // slightly larger than that, by less than 1.
  EXPECT_GT(ball->transform().localScale().x, cannon->maxScale);
  EXPECT_LT(ball->transform().localScale().x, cannon->maxScale + 1);
  // Rolled off the floor, it falls out of play and is removed.
  const pg::Ref<pg::GameObject> watched = ball;
  // ball is a plain pointer and must not be used once frames run after this; watched turns false
  // when the object is gone.
  ball->transform().setPosition({300, -25, 0});
  game.frames(2);
  EXPECT_FALSE(watched) << "destroyed";
  EXPECT_EQ(balls(), 0);
  ASSERT_TRUE(game.stepUntil([&] { return cannon->shotsFired == 2; }, 600));
}

TEST_F(CannonFixture, WithoutATemplateItKeepsWaitingAndNeverShoots) {
  loadCannon(false);
  // Twelve seconds cover several waits of up to about 3 s, so a cannon that could shoot would have
  // done so by the end.
  game.scaledSeconds(12);
  EXPECT_EQ(cannon->shotsFired, 0);
  EXPECT_EQ(balls(), 0);
  // The two counts add up to 1 whichever routine is running at this moment: the cycle is alive and
  // has not been started twice.
  EXPECT_EQ(cannon->runningCount("waitCooldown") + cannon->runningCount("shootBall"), 1);
}

TEST_F(CannonFixture, ABallDestroyedWhileGrowingEndsTheShotAndTheCannonGoesOn) {
  loadCannon(true);
  ASSERT_TRUE(game.stepUntil([&] { return cannon->shotsFired == 1; }, 600));
  for (auto& o : game.scene().objects())
    if (o->name == "BallPrefab(Clone)") game.scene().destroy(o.get());
  // shotsFired rises while the ball is still growing, so it is destroyed mid-shot; within ten
  // steps the cannon must be waiting again rather than stuck in shootBall.
  ASSERT_TRUE(game.stepUntil([&] { return cannon->runningCount("waitCooldown") == 1; }, 10));
  ASSERT_TRUE(game.stepUntil([&] { return cannon->shotsFired == 2; }, 600));
}

}  // namespace
