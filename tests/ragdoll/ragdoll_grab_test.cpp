// Hand grab and throw: a bot's hand holds another player and throws it, the
// thrown one goes limp for a while and stands again; short holds only let go;
// stunned players are not grabbed; cooldowns by map.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "ragdoll/HandContact.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;

// A bot's hand, or in one test a person's, is touched against another player's torso, and the
// tests follow the hold from joint to release. The touch makes the joint, fills the record of
// layer and controller and starts the cooldown; the length of the hold then decides between a
// throw with a stun and a plain release. load reads hand again after the arena is built, because
// it belongs to the Red just loaded, so settings on the hand must follow load. Outcomes are read
// from the hand's record, the players' stun flags and their momentum.
struct GrabFixture : ragdoll_test::FightArena {
  game::HandContact* hand = nullptr;  // Red's right hand
  void load(const std::string& gameType = "") {
    FightArena::load(gameType);
    hand = red->GrabRight.get();
  }
  // Red's right hand touches Blue's torso.
  void touchBlue() { ragdoll_test::touch(*hand, *blue->Body); }
};

TEST_F(GrabFixture, AHoldOverHalfASecondThrowsAlongTheHoldersFacingAndStunsForAWhile) {
  load();
  pg::Log::Capture log;
  touchBlue();
  ASSERT_TRUE(hand->hasJoint);
  ASSERT_NE(hand->grabJoint(), nullptr);
  EXPECT_EQ(hand->lastGrabbedLayer, 24);
  EXPECT_EQ(hand->lastGrabbedAPRController.get(), blue);
  EXPECT_FALSE(hand->canRightGrab);  // the cooldown started

  game.scaledSeconds(0.6);
  const pg::Vec3 f = red->Body->transform().forward();
  const pg::Vec3 before = ragdoll_test::momentum(*blue) + ragdoll_test::momentum(*red);
  hand->releaseObject();
  game.frames(3);
  // Both bodies together: the joints between them cancel, the throw does not.
  const pg::Vec3 change = ragdoll_test::momentum(*blue) + ragdoll_test::momentum(*red) - before;
  // A force of 8500 over one 0.02 s physics step gives a momentum of 170. Each horizontal axis may
  // miss its share by 15 percent of that, 25.5.
  const float throwImpulse = 8500 * 0.02f;
  EXPECT_NEAR(change.x, f.x * throwImpulse, 0.15f * throwImpulse);
  EXPECT_NEAR(change.z, f.z * throwImpulse, 0.15f * throwImpulse);
  EXPECT_EQ(hand->grabJoint(), nullptr);
  EXPECT_EQ(hand->lastGrabbedLayer, 0);
  EXPECT_FALSE(hand->lastGrabbedAPRController);

  ASSERT_TRUE(blue->isRagdollStunned);
  EXPECT_TRUE(blue->isRagdoll);
  EXPECT_TRUE(log.contains("Ragdoll Stunned"));
  // The stun length differs from throw to throw, so the test checks its range and then times the
  // stun against the value the hand kept.
  const float stun = hand->playerStunTimeDuration;
  EXPECT_GE(stun, 1.5f);
  EXPECT_LE(stun, 2.75f);
  // The release was three frames ago, 0.05 s at 60 frames a second, so this goes back to the
  // moment of the throw.
  const double thrownAt = now() - 0.05;
  ASSERT_TRUE(game.stepUntil([&] { return !blue->isRagdollStunned; }));
  EXPECT_NEAR(now() - thrownAt, stun, 0.1);
  EXPECT_FALSE(blue->isRagdoll);
  EXPECT_TRUE(blue->balanced);
  game.scaledSeconds(3);
  EXPECT_GT(ragdoll_test::rootHeight(*blue), 0.8f) << "back on its feet";
}

TEST_F(GrabFixture, AHoldOfHalfASecondOrLessOnlyBreaksTheJointAndKeepsTheRecord) {
  load();
  touchBlue();
  game.scaledSeconds(0.3);
  const pg::Vec3 before = ragdoll_test::momentum(*blue) + ragdoll_test::momentum(*red);
  hand->releaseObject();
  game.frames(3);
  const pg::Vec3 change = ragdoll_test::momentum(*blue) + ragdoll_test::momentum(*red) - before;
  // The bound is not zero because the two bodies still move and balance on their own; 10 is far
  // below the 170 of a throw.
  EXPECT_LT(std::hypot(change.x, change.z), 10.0f);
  EXPECT_FALSE(hand->hasJoint);
  EXPECT_EQ(hand->grabJoint(), nullptr);
  EXPECT_FALSE(blue->isRagdollStunned);
  EXPECT_FALSE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
  // A throw empties this record to 0 and null, but a short hold leaves both values, so a filled
  // record does not prove that something is held.
  EXPECT_EQ(hand->lastGrabbedLayer, 24);
  EXPECT_EQ(hand->lastGrabbedAPRController.get(), blue);
}

// The fail indicator follows the draw against stunPercent; the stun happens either way.
TEST_F(GrabFixture, TheFailIndicatorShowsWhenTheDrawFallsUnderStunPercent) {
  // The two ends of the range make a random draw predictable: 1 must show the indicator and 0 must
  // not.
  for (float percent : {1.0f, 0.0f}) {
    SCOPED_TRACE(percent);
    load();
    hand->stunPercent = percent;
    touchBlue();
    game.scaledSeconds(0.6);
    hand->releaseObject();
    game.frames(1);
    EXPECT_TRUE(blue->isRagdollStunned);
    EXPECT_EQ(ragdoll_test::failIndicatorShown(game, SeatColor::Blue), percent > 0);
  }
}

TEST_F(GrabFixture, StunnedPlayersAreNotGrabbedAndStunnedHandsGrabNothing) {
  load();
  blue->ragdollStunned(3);
  touchBlue();
  EXPECT_FALSE(hand->hasJoint);
  EXPECT_EQ(hand->lastGrabbedLayer, 0);
  EXPECT_TRUE(hand->canRightGrab) << "no cooldown for a refused grab";
  // 3.2 s outlasts the first stun of 3 s. Blue has to be free again, or the second refusal could
  // come from Blue's stun instead of Red's.
  game.scaledSeconds(3.2);
  ASSERT_FALSE(blue->isRagdollStunned);
  red->ragdollStunned(3);
  touchBlue();
  EXPECT_FALSE(hand->hasJoint);
  EXPECT_EQ(hand->lastGrabbedLayer, 0);
}

TEST_F(GrabFixture, ABotLetsGoAfterOneSecondAndThrows) {
  load();
  pg::Log::Capture log;
  touchBlue();
  const double grabbedAt = now();
  ASSERT_TRUE(game.stepUntil([&] { return log.contains("bot auto release"); }, 200));
  // The bot's own timer ends the hold, and at just over one second the hold is past the half
  // second that makes a release a throw.
  EXPECT_GT(now() - grabbedAt, 1.0);
  EXPECT_LT(now() - grabbedAt, 1.1);
  game.frames(1);
  EXPECT_TRUE(blue->isRagdollStunned);
  EXPECT_FALSE(hand->canThisHandGrab4) << "a five-second pause before the next auto release";
}

// A person's hand lets go as the stick comes back, whatever it holds.
TEST_F(GrabFixture, APersonsHandLetsGoWithTheStick) {
  load();
  auto* blueHand = blue->GrabLeft.get();
  auto& input = pg::Input::of(game.engine());
  // The stick is pushed before the touch, since this hand keeps its hold while the stick is out
  // and drops it when the stick returns.
  input.pressKey(pg::Key::W);
  game.frames(2);
  ragdoll_test::touch(*blueHand, *red->Body);
  ASSERT_TRUE(blueHand->hasJoint);
  game.frames(5);
  EXPECT_TRUE(blueHand->hasJoint);
  input.releaseKey(pg::Key::W);
  game.frames(3);
  EXPECT_FALSE(blueHand->hasJoint);
  EXPECT_FALSE(red->isRagdollStunned) << "a short hold throws nothing";
}

struct CooldownCase {
  const char* map;
  float seconds;
};

TEST_F(GrabFixture, AHandGrabsAgainOnlyAfterItsMapsCooldown) {
  for (const CooldownCase& c : {CooldownCase{"_234Players_Map_1_Soccer", 1.25f},
                                CooldownCase{"_234Players_Map_11_Steal", 1.25f},
                                CooldownCase{"_234Players_Map_4_Chicken", 1.5f},
                                CooldownCase{"_234Players_Map_2_Combat", 8.5f}}) {
    SCOPED_TRACE(c.map);
    load(c.map);
    EXPECT_FLOAT_EQ(hand->grapResetTime, c.seconds);
    touchBlue();
    // The stamp of the last accepted grab tells a refused touch from a new one: it stays equal
    // when refused and grows when accepted.
    const float first = hand->lastGrabbedTime;
    // The old joint must be gone, or hasJoint would be true below without a new grab.
    hand->deadReleaseObject();
    // For a cooldown of 1.25 s the second touch comes at about 1.15 s and is refused, and the
    // third at about 1.35 s and is accepted.
    game.scaledSeconds(c.seconds - 0.1);
    touchBlue();
    EXPECT_EQ(hand->lastGrabbedTime, first) << "still cooling down";
    EXPECT_FALSE(hand->hasJoint);
    game.scaledSeconds(0.2);
    touchBlue();
    EXPECT_GT(hand->lastGrabbedTime, first);
    EXPECT_TRUE(hand->hasJoint);
  }
}

}  // namespace
