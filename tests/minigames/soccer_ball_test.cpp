// The ragdoll Soccer ball: goals through the map's triggers and goal block,
// and the ball's pushes and speed-ups off walls, posts, nets and players.
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/goalScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/MiniGameController.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

// Steps frames until the physics has taken one more fixed step.
void physicsStep(TestGame& g) {
  const double before = g.time().fixedTime();
  while (g.time().fixedTime() == before) g.frames(1);
}

void putBallAt(pg::GameObject& ball, pg::Vec3 at) {
  auto* body = ball.getComponent<pg::Rigidbody>();
  body->setPosition(at);
  body->setVelocity({0, 0, 0});
}

TEST(SoccerGoals, ATriggerScoresForItsColourThenTheBlockHoldsTwoSecondsAndNothingCountsAfterTheEnd) {
  TestGame g;
  auto* gc = minigame_test::loadMap(g, game::maps::Soccer, 1);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 10));
  // The bot keeps off the ball, so only the test scores.
  ragdoll_test::ragdollOf(g, SeatColor::Red)->botMode_234Players = false;
  auto* ball = g.find("soccerBall_");
  auto* block = g.find("MiniGameController")->getComponent<game::MiniGameController>();
  const auto triggerOf = [&](const char* tag) {
    const auto tagged = g.scene().findAllWithTag(tag);
    EXPECT_EQ(tagged.size(), 1u) << tag;
    return tagged.front()->transform().position();
  };
  const pg::Vec3 redGoal = triggerOf("redGoalTrigger"), blueGoal = triggerOf("blueGoalTrigger");
  auto score = [&](SeatColor c) { return gc->scoreOf(game::seat(c)); };
  const auto shootInto = [&](pg::Vec3 goal) {
    putBallAt(*ball, goal);
    for (int i = 0; i < 3; ++i) physicsStep(g);
  };

  shootInto(redGoal);
  EXPECT_EQ(score(SeatColor::Blue), 1);
  EXPECT_EQ(score(SeatColor::Red), 0);
  EXPECT_FALSE(block->canGoal);
  // Inside the 2 s block neither goal counts, the ball back on its spot or not.
  const double goalAt = g.time().time();
  shootInto(blueGoal);
  g.scaledSeconds(1.6);
  shootInto(redGoal);
  EXPECT_EQ(score(SeatColor::Blue), 1);
  EXPECT_EQ(score(SeatColor::Red), 0);
  minigame_test::stepTo(g, goalAt + 2.1);
  ASSERT_TRUE(block->canGoal);
  shootInto(blueGoal);
  EXPECT_EQ(score(SeatColor::Red), 1);

  minigame_test::stepTo(g, g.time().time() + 2.1);
  ASSERT_TRUE(block->canGoal);
  gc->gameController_GameOver = true;
  shootInto(redGoal);
  EXPECT_EQ(score(SeatColor::Blue), 1);
  EXPECT_TRUE(block->canGoal) << "no block after the end";
}

// A ball floating still in a scene of its own, so each contact's effect shows
// in its velocity after one physics step.
struct BallFixture : ::testing::Test {
  TestGame g{testing_support::bareOptions()};
  game::goalScript* script = nullptr;
  pg::Rigidbody* body = nullptr;

  void load() {
    g.loadBuilt("Ball", [](pg::Scene& s) {
      auto* ball = s.create("soccerBall_");
      ball->addComponent<pg::SphereCollider>()->radius = 0.5f;
      auto* rb = ball->addComponent<pg::Rigidbody>();
      rb->setMass(1.5f);
      rb->setDrag(0);
      rb->setAngularDrag(0);
      rb->setUseGravity(false);
      auto* source = ball->addComponent<pg::AudioSource>();
      auto* goal = ball->addComponent<game::goalScript>();
      goal->s = source;
      goal->poleHitSound = "poleHitSound";
    });
    script = g.find("soccerBall_")->getComponent<game::goalScript>();
    body = g.find("soccerBall_")->getComponent<pg::Rigidbody>();
    g.frames(1);
  }
  // The speed one 1000 push gives in one step.
  float pushSpeed() { return 1000 * g.time().fixedDeltaTime() / body->mass(); }
  void touch(const std::string& name, int layer) {
    pg::GameObject* other = g.scene().create(name);
    other->setLayer(layer);
    script->onCollisionEnter(minigame_test::contactWith(*other));
  }
  // The velocity one step after the contact, from a set start velocity.
  pg::Vec3 afterTouch(const std::string& name, int layer, pg::Vec3 start) {
    body->setVelocity(start);
    touch(name, layer);
    physicsStep(g);
    return body->velocity();
  }
};

TEST_F(BallFixture, WallsAndPostsActOnlyOnTheirLayersAndRopeBonesOnAny) {
  load();
  const float push = pushSpeed();
  const pg::Vec3 start{2, 0, 1};
  const struct {
    const char* name;
    int layer;
    pg::Vec3 expected;
  } table[] = {
      {"wallColliderRight", 17, start + pg::Vec3(-push, 0, 0)},
      {"wallColliderForward", 0, start + pg::Vec3(0, 0, -push)},
      {"wallColliderLeft", 5, start},
      {"wallColliderBackward", 23, start},
      {"Pole", 0, {4, 0, 2}},
      {"Pole", 17, {4, 0, 2}},
      {"Pole", 9, start},
      {"RopeBoneLeft", 9, start + pg::Vec3(push, 0, 0)},
      {"RopeBoneBackward", 0, start + pg::Vec3(0, 0, push)},
      {"APR_Body", 25, {3, 250 * g.time().fixedDeltaTime() / 1.5f, 1.5f}},
      {"APR_Body", 28, start},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.name) + " on layer " + std::to_string(row.layer));
    const pg::Vec3 v = afterTouch(row.name, row.layer, start);
    EXPECT_NEAR(v.x, row.expected.x, 0.02f);
    EXPECT_NEAR(v.y, row.expected.y, 0.02f);
    EXPECT_NEAR(v.z, row.expected.z, 0.02f);
    // Past every cooldown before the next row.
    g.scaledSeconds(0.2);
  }
}

TEST_F(BallFixture, PostsAndPlayersActOncePerCooldown) {
  load();
  body->setVelocity({1, 0, 1});
  touch("Pole", 0);
  touch("Pole", 0);
  physicsStep(g);
  EXPECT_NEAR(body->velocity().x, 2, 0.01f) << "two posts at once double the speed once";
  g.scaledSeconds(0.2);
  body->setVelocity({2, 0, 0});
  touch("APR_Body", 24);
  physicsStep(g);
  touch("APR_Body", 27);
  physicsStep(g);
  EXPECT_NEAR(body->velocity().x, 3, 0.01f) << "a second player inside 0.15 s adds nothing";
}

TEST_F(BallFixture, WallsPushOncePerCooldownWithEffectsOnOrOff) {
  for (int effects : {0, 1}) {
    SCOPED_TRACE(effects == 0 ? "effects on" : "effects off");
    g.prefs().setInt("effectToggleStatus", effects);
    load();
    const float push = pushSpeed();
    body->setVelocity({0, 0, 0});
    // Contacts at 0, 0.05 and 0.1 s push once; one after the 0.15 s pause pushes again.
    const double first = g.time().time();
    for (double at : {0.0, 0.05, 0.1, 0.17}) {
      minigame_test::stepTo(g, first + at);
      touch("wallColliderLeft", 17);
    }
    physicsStep(g);
    EXPECT_NEAR(body->velocity().x, 2 * push, 0.05f);
  }
}

}  // namespace
