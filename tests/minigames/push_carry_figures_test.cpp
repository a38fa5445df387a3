// The push duels and the carry figures on their real scenes: the press rhythm,
// the balloon, the rope's line, boat deliveries and ball pick-ups, and the
// template's timed death.
#include <gtest/gtest.h>

#include <string>

#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "minigames/PushCarsController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/core/Preferences.h"
#include "platform/render/MeshRenderer.h"
#include "match/MatchFx.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

namespace {

game::PushCarsController* duelFigure(Arena& a, int seat) {
  auto* o = a.scene().find("PushCars_" + std::to_string(seat));
  return o ? o->getComponent<game::PushCarsController>() : nullptr;
}

pg::Collision touching(pg::GameObject* o) {
  pg::Collision c;
  c.gameObject = o;
  c.collider = o->getComponent<pg::Collider>();
  return c;
}

}  // namespace

TEST(PushDuel, APressMovesTheFigureUntilFourTenthsAfterTheLastPress) {
  Arena a("PushCars", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 1);
  auto* rb = f->m_Rigidbody.get();
  f->moveTank();
  a.game.scaledSeconds(0.3);
  EXPECT_GT(rb->velocity().x, 0.01f);
  a.game.scaledSeconds(0.15);  // held all along, no new press: stopped at 0.4 s
  EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-4f);
  a.game.scaledSeconds(0.05);
  f->moveTank();
  a.game.frames(2);
  EXPECT_GT(rb->velocity().x, 0.01f);
}

TEST(PushDuel, FivePumpsGrowTheBalloonByFiveAndThreeQuarters) {
  Arena a("PumpUp", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 2);
  const pg::Vec3 start = f->thisBalloonScale;
  for (int i = 0; i < 5; ++i) {
    f->moveTank();
    f->stopTank();
    a.game.scaledSeconds(0.25);
  }
  EXPECT_NEAR(f->thisBalloonScale.x - start.x, 5.75f, 1e-3f);
  EXPECT_NEAR(f->thisBalloon->transform().localScale().z - start.z, 5.75f, 1e-3f);
}

TEST(PushDuel, TheBalloonThatPopsWinsAndVanishesAlsoWhenMuted) {
  Arena a("PumpUp", 2, [](pg::Preferences& p) { p.setInt("effectToggleStatus", 1); });
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 2);
  f->pumpsToPop = 3;
  for (int i = 0; i < 3; ++i) {
    f->moveTank();
    a.game.scaledSeconds(0.25);
  }
  a.game.frames(2);
  EXPECT_EQ(a.gc->winner(), "Red");
  EXPECT_FALSE(f->thisBalloon->getComponent<pg::MeshRenderer>()->enabled());
}

TEST(PushDuel, TheGreenFigureOnTheRopesLineLosesForBlueAndRedWinsOnce) {
  Arena a("PullTheRope", 1);
  ASSERT_TRUE(a.untilStarted());
  auto* green = duelFigure(a, 3);
  auto* line = a.scene().find("dead_Collider");
  ASSERT_NE(line, nullptr);
  green->onCollisionEnter(touching(line));
  duelFigure(a, 2)->onCollisionEnter(touching(line));  // the game is over: no second end
  a.game.scaledSeconds(2);
  EXPECT_TRUE(a.gc->pushCarsGameOver);
  EXPECT_EQ(a.gc->winner(), "Red");
  EXPECT_EQ(a.prefs().getInt("pushCarsPlayedCount"), 1);
}

TEST(CarryFigure, RedDeliveringAtGreensBoatScoresForGreenAndThrowsAGreenChickenOnce) {
  Arena a("Chicken", 3);
  ASSERT_TRUE(a.untilStarted());
  auto* red = a.figure<game::ChickenController>(2);
  auto* boat = a.scene().find("boatTrigger_Green");
  ASSERT_NE(boat, nullptr);
  a.prefs().setInt("joystickRed_isPressed", 1);
  const size_t before = a.scene().findAllWithTag("Chickens_").size();
  red->isStealGotMoney = true;
  red->onTriggerStay(*boat->getComponent<pg::Collider>());
  a.game.frames(1);
  EXPECT_EQ(a.gc->chicken3_Score, 1);
  EXPECT_EQ(a.gc->chicken2_Score, 0);
  const auto chickens = a.scene().findAllWithTag("Chickens_");
  ASSERT_EQ(chickens.size(), before + 1);
  pg::GameObject* thrown = chickens.back();
  EXPECT_EQ(thrown->name, "Chicken_");
  const pg::Vec3 v = thrown->getComponent<pg::Rigidbody>()->velocity();
  // Green's throw is (2500, 500, 2250): more along x than z.
  EXPECT_NEAR(v.x / v.z, 2500.0f / 2250.0f, 0.02f);
  EXPECT_GT(v.y, 0);
  // Within the second that follows, another delivery does nothing.
  red->isStealGotMoney = true;
  a.game.scaledSeconds(0.5);
  red->onTriggerStay(*boat->getComponent<pg::Collider>());
  EXPECT_EQ(a.gc->chicken3_Score, 1);
  EXPECT_TRUE(red->isStealGotMoney);
}

TEST(CarryFigure, ABasketballPersonScoresOnlyWhilePressingAndAHolderIgnoresBalls) {
  Arena a("Basketball", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* red = a.figure<game::BasketballController>(2);
  auto* basket = a.scene().find("boatTrigger_Blue")->getComponent<pg::Collider>();
  red->isStealGotMoney = true;
  red->onTriggerStay(*basket);
  EXPECT_EQ(a.gc->basketball1_Score, 0);
  a.prefs().setInt("joystickRed_isPressed", 1);
  red->onTriggerStay(*basket);
  a.game.frames(1);
  EXPECT_EQ(a.gc->basketball1_Score, 1);
  EXPECT_FALSE(red->isStealGotMoney);

  // Holding a ball, a figure runs through another and leaves it lying.
  a.game.scaledSeconds(1.1);
  auto* ball = a.scene().find("BasketballBalls_");
  red->isStealGotMoney = true;
  red->onCollisionEnter(touching(ball));
  a.game.frames(1);
  EXPECT_TRUE(pg::Ref<pg::GameObject>(ball));
}

TEST(FigureTemplate, ATimedDeathActsOnceAndTheRespawnRestoresTheButtonOnlyWithPeople) {
  for (int people : {1, 2}) {
    SCOPED_TRACE(people);
    Arena a("Basketball", people);
    ASSERT_TRUE(a.untilStarted());
    auto* f = a.figure<game::BasketballController>(1);
    f->isStealGotMoney = true;
    f->startCoroutine("BasketballerGrabBallLoopNum");
    const int hurtBefore = static_cast<int>(a.sounds().played("hitHurtSound").size());
    f->deadSteal();
    a.game.scaledSeconds(1);
    f->deadSteal();
    EXPECT_EQ(static_cast<int>(a.sounds().played("hitHurtSound").size()) - hurtBefore, 2);  // one death, two clips
    EXPECT_FALSE(f->isStealGotMoney);
    // Dead, the ball's bounce has stopped.
    const int bounces = a.playedOn("basketballerGrabBallSound", "Basketball_1");
    a.game.scaledSeconds(1.5);
    EXPECT_EQ(a.playedOn("basketballerGrabBallSound", "Basketball_1"), bounces);
    a.game.scaledSeconds(0.7);
    EXPECT_TRUE(f->sumoActive);
    EXPECT_FALSE(f->isStealDead);
    const float alpha = game::fx::spriteColor(f->tankControlButton.get()).a;
    EXPECT_FLOAT_EQ(alpha, people == 1 ? 0.35f : 1.0f);
  }
}
