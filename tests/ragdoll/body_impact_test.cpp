// Body impacts: the level kit's named hazards push a ragdoll once per re-arm
// period whichever part they hit, leave the part's stun chance raised until a
// plain hazard, kill by boulder and car, and nothing acts in the contact pause.
#include <gtest/gtest.h>

#include <string>

#include "match/MatchMaps.h"
#include "ragdoll/ImpactContact.h"
#include "ragdoll/runAwayBall.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using ragdoll_test::momentum;

struct ImpactFixture : ragdoll_test::FightArena {
  pg::GameObject* hazard(const std::string& name, int layer = 18) {
    auto* o = game.scene().create(name);
    o->setLayer(layer);
    o->transform().setPosition({30, 0, 30});
    return o;
  }
  game::ImpactContact& contactOf(const pg::Ref<pg::GameObject>& part) { return *part->getComponent<game::ImpactContact>(); }
  void hit(const pg::Ref<pg::GameObject>& part, pg::GameObject* what) {
    pg::Collision c;
    c.gameObject = what;
    c.transform = &what->transform();
    contactOf(part).onCollisionEnter(c);
  }
  // Out of the contact pause and of any stun the last roll gave.
  void readyForHazards(game::APRController& a) {
    ASSERT_TRUE(game.stepUntil([&] { return a.canContactSoundPlay && !a.isRagdollStunned; }, 600));
  }
  // Blue is pushed toward Red, who may take part of the push within a few frames.
  pg::Vec3 bothMomenta() { return momentum(*blue) + momentum(*red); }
};

TEST_F(ImpactFixture, TwoPartsOnOnePendulumPushOnceAndThePartKeepsTheRaisedStunChance) {
  load();
  auto* pendulum = hazard("PendulumCollider");
  const pg::Vec3 before = bothMomenta();
  hit(blue->Body, pendulum);
  hit(blue->Head, pendulum);
  game.frames(3);
  EXPECT_NEAR((bothMomenta() - before).z, 20000 * 0.02f, 40.0f) << "one push of 20000 for one step";
  EXPECT_FALSE(blue->pendulumImpactFlag);
  EXPECT_FLOAT_EQ(contactOf(blue->Body).stunPercent, 0.75f);
  // The second part met the pause the first contact started: untouched.
  EXPECT_FLOAT_EQ(contactOf(blue->Head).stunPercent, 0.25f);

  // Past the pause and the re-arm: an unnamed hazard lowers the chance again.
  game.scaledSeconds(1.6);
  ASSERT_TRUE(blue->pendulumImpactFlag);
  readyForHazards(*blue);
  hit(blue->Body, hazard("Crate"));
  EXPECT_FLOAT_EQ(contactOf(blue->Body).stunPercent, 0.25f);
}

TEST_F(ImpactFixture, AHazardInsideTheContactPauseDoesNothingAtAll) {
  load();
  auto* glove = hazard("SM_Prop_BoxingGlove_01");
  hit(blue->Body, hazard("Crate"));
  ASSERT_FALSE(blue->canContactSoundPlay);
  game.scaledSeconds(0.4);
  const pg::Vec3 before = momentum(*blue);
  hit(blue->LeftFoot, glove);
  game.frames(3);
  EXPECT_TRUE(blue->boxingGloveImpactFlag);
  EXPECT_LT(std::abs((momentum(*blue) - before).z), 20.0f);
  EXPECT_FLOAT_EQ(contactOf(blue->LeftFoot).stunPercent, 0.25f);
}

// Each kind pushes with its own force and one-shot flag; names off layer 18 are no hazards.
TEST_F(ImpactFixture, EachPushingHazardUsesItsForceAndFlag) {
  struct Case {
    const char* name;
    bool game::APRController::*flag;
    float force;
  };
  const Case cases[] = {{"SlidingObjectColliderTop", &game::APRController::slidingObjectImpactFlag, 10000},
                        {"SlidingObjectColliderBottom", &game::APRController::slidingObjectImpactFlag, 10000},
                        {"BallPrefab(Clone)", &game::APRController::giantBallImpactFlag, 20000},
                        {"SM_Prop_BoxingGlove_01", &game::APRController::boxingGloveImpactFlag, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    hit(blue->Body, hazard(c.name, 0));
    EXPECT_TRUE(blue->*c.flag) << "on the default layer the name means nothing";
    const pg::Vec3 before = bothMomenta();
    hit(blue->Body, hazard(c.name));
    game.frames(3);
    EXPECT_FALSE(blue->*c.flag);
    EXPECT_NEAR((bothMomenta() - before).z, c.force * 0.02f, 40.0f);
    game.scaledSeconds(1.6);
    EXPECT_TRUE(blue->*c.flag) << "re-armed after 1.5 s";
  }
}

TEST_F(ImpactFixture, ABoulderThatCanHurtKillsAndGoesOneThatCannotOnlyRollsTheStun) {
  load(std::string(game::maps::RunAway));  // where a death without a cause puts the player out
  auto* boulder = hazard("BallPrefab_2(Clone)");
  auto* ball = boulder->addComponent<game::runAwayBall>();
  ball->canHurt = false;
  hit(blue->Body, boulder);
  EXPECT_TRUE(blue->isPlayerAlive);
  EXPECT_TRUE(blue->giantBallImpactFlag);
  EXPECT_FALSE(boulder->isDestroyed());
  EXPECT_FLOAT_EQ(contactOf(blue->Body).stunPercent, 0.25f) << "a known name whose rule fails keeps the chance";

  readyForHazards(*blue);
  ball->canHurt = true;
  hit(blue->Body, boulder);
  EXPECT_FALSE(blue->isPlayerAlive);
  EXPECT_FALSE(ball->canHurt);
  EXPECT_FLOAT_EQ(contactOf(blue->Body).stunPercent, 0.0f);
  game.frames(1);
  EXPECT_EQ(game.find("BallPrefab_2(Clone)"), nullptr);
}

TEST_F(ImpactFixture, ACarKillsAPlayerOnFootOncePerTwoAndAHalfSecondsAndAChainsawOnlyARider) {
  load();
  auto* car = hazard("car_Body");
  auto* saw = hazard("carDestroyer_");
  hit(blue->Body, saw);
  EXPECT_TRUE(blue->isPlayerAlive) << "the chainsaw takes riders only";
  readyForHazards(*blue);
  hit(blue->Body, car);
  EXPECT_FALSE(blue->isPlayerAlive);
  EXPECT_FALSE(blue->playerDeadImpactFlag);
  EXPECT_FLOAT_EQ(contactOf(blue->Body).stunPercent, 1.0f);
  game.scaledSeconds(2.0);
  EXPECT_FALSE(blue->playerDeadImpactFlag);
  game.scaledSeconds(0.6);
  EXPECT_TRUE(blue->playerDeadImpactFlag);

  red->playerCarMode = true;
  hit(red->Body, car);
  EXPECT_TRUE(red->isPlayerAlive) << "a rider is safe from cars";
  readyForHazards(*red);
  hit(red->Body, saw);
  EXPECT_FALSE(red->isPlayerAlive);
  EXPECT_FALSE(red->carDeadImpactFlag);
}

// Two cars at once, on two parts, in the same step and the next: one death,
// one respawn. A second death would start a second respawn.
TEST_F(ImpactFixture, ARagdollHitByTwoCarsDiesOnce) {
  load();
  readyForHazards(*blue);
  auto* first = hazard("car_Body");
  auto* second = hazard("car_Body");
  hit(blue->Body, first);
  hit(blue->LeftFoot, second);
  game.frames(1);
  hit(blue->Head, second);
  hit(blue->RightFoot, first);
  EXPECT_FALSE(blue->isPlayerAlive);
  EXPECT_EQ(blue->runningCount("playerDeadPlayerDestroy"), 1);
}

}  // namespace
