// The one-button figures on their real scenes: Sumo's spin, push and ring-out,
// its rounds, KnockOut's rocks and stun, and the referee's end rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/FigureReferee.h"
#include "arena/KnockOutController.h"
#include "arena/SumoController.h"
#include "match/MatchFx.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/UiDriver.h"

using arena_test::Arena;
using arena_test::turned;
using arena_test::yawOf;

namespace {

// Far outside the ring's volume: the next physics step sees the figure leave it.
void ringOut(Arena& a, int seat) {
  auto* f = a.figure(seat);
  f->transform().setPosition({40, 0.8f, 40 + 5.0f * seat});
}

// Lanes switched off, so only the test's own rock runs.
void quietLanes(Arena& a) {
  for (const char* lane : {"RockLane_West", "RockLane_East", "RockLane_North", "RockLane_South"})
    if (auto* o = a.scene().find(lane)) o->setActive(false);
  for (auto& o : a.scene().objects())
    if (o->name == "Rock__") o->setActive(false);
}

// Sends a lane rock into the figure along heading f, from just behind where it touches.
pg::GameObject* throwRock(Arena& a, int seat, pg::Vec3 f) {
  pg::GameObject* rock = nullptr;
  for (auto& o : a.scene().objects())
    if (o->name == "Rock__" && !o->activeSelf()) rock = o.get();
  if (!rock) return nullptr;
  const pg::Vec3 at = a.figure(seat)->transform().position();
  rock->transform().setPosition({at.x - 1.3f * f.x, 0.75f, at.z - 1.3f * f.z});
  rock->transform().setRotation(pg::lookRotation(f));
  rock->setActive(true);
  rock->getComponent<pg::Rigidbody>()->setVelocity(f * 6.0f);
  return rock;
}

}  // namespace

TEST(SumoFigure, ReleasedItStopsDeadAndSpinsTheOtherWay) {
  Arena a("Sumo", 2);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(0.5);
  auto* blue = a.figure(1);
  const float before = yawOf(blue->transform());
  a.game.scaledSeconds(1.0);
  const float spunBefore = turned(before, yawOf(blue->transform()));
  EXPECT_NEAR(spunBefore, 75, 3);

  testing_support::UiDriver ui(a.game);
  ASSERT_TRUE(ui.press("tankControlButton_Blue"));
  const float heading = yawOf(blue->transform());
  a.game.scaledSeconds(0.6);
  EXPECT_NEAR(turned(heading, yawOf(blue->transform())), 0, 1);  // pushed, not spinning
  EXPECT_GT(glm::length(a.body(1)->velocity()), 0.5f);
  ASSERT_TRUE(ui.release("tankControlButton_Blue"));
  EXPECT_LT(glm::length(a.body(1)->velocity()), 0.05f);
  const float released = yawOf(blue->transform());
  a.game.scaledSeconds(1.0);
  EXPECT_NEAR(turned(released, yawOf(blue->transform())), -75, 3);
}

TEST(SumoFigure, RingOutPutsAFigureOutOnceAndTheLastOneScoresTheRound) {
  Arena a("Sumo", 4);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(0.5);
  ringOut(a, 2);
  a.game.frames(3);
  auto* red = a.figure(2);
  EXPECT_FALSE(red->sumoActive);
  EXPECT_TRUE(a.body(2)->isKinematic());
  EXPECT_FLOAT_EQ(game::fx::spriteColor(red->tankControlButton.get()).a, 0.35f);
  EXPECT_TRUE(red->deathParticleFX->activeSelf());
  EXPECT_EQ(a.playedOn(red->hitHurtSound, "Sumo_2"), 2);
  // Back in the ring and out again: already out, no second death.
  red->transform().setPosition({0, 0.8f, 0});
  a.game.frames(2);
  ringOut(a, 2);
  a.game.frames(3);
  EXPECT_EQ(a.playedOn(red->hitHurtSound, "Sumo_2"), 2);

  ringOut(a, 3);
  ringOut(a, 4);
  a.game.frames(3);
  EXPECT_EQ(a.gc->sumo1_Score, 1);
  EXPECT_EQ(a.gc->sumo2_Score + a.gc->sumo3_Score + a.gc->sumo4_Score, 0);
  a.game.scaledSeconds(0.8);
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    EXPECT_TRUE(a.figure(seat)->sumoActive);
    EXPECT_NEAR(glm::length(a.figure(seat)->transform().position() - a.figure(seat)->SumoStartPosition), 0, 0.05f);
  }
  EXPECT_FLOAT_EQ(game::fx::spriteColor(red->tankControlButton.get()).a, 1.0f);
  EXPECT_EQ(a.gc->sumo1_Score, 1);  // the round was reported once

  // A third point ends the game for the figure left standing.
  a.gc->sumo4_Score = 2;
  for (int seat : {1, 2, 3}) ringOut(a, seat);
  a.game.frames(3);
  a.game.scaledSeconds(0.8);
  EXPECT_TRUE(a.gc->sumoGameOver);
  EXPECT_EQ(a.gc->winner(), "Yellow");
  a.game.scaledSeconds(1.5);
  EXPECT_EQ(a.prefs().getInt("sumoPlayedCount"), 1);
}

TEST(FigureControls, PressesDoNothingAfterTheGamesOwnEnd) {
  for (const char* type : {"Sumo", "KnockOut"}) {
    SCOPED_TRACE(type);
    Arena a(type, 2);
    ASSERT_TRUE(a.untilStarted());
    a.game.scaledSeconds(0.5);
    a.gc->figureGameEnd(*game::figures::byType(type), "Red");
    auto* blue = a.figure(1);
    blue->moveTank();
    EXPECT_TRUE(blue->rotateAvailable);
    EXPECT_EQ(blue->runningCount("TankMoveSound"), 0);
  }
}

TEST(KnockOutFigure, ARockShovesAlongItsHeadingOnceAndTheStunPressesAgain) {
  Arena a("KnockOut", 4);
  quietLanes(a);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(0.5);
  auto* blue = a.figure<game::KnockOutController>(1);
  testing_support::UiDriver ui(a.game);
  ASSERT_TRUE(ui.press("tankControlButton_Blue"));
  a.game.scaledSeconds(0.3);

  const pg::Vec3 f = glm::normalize(pg::Vec3{0.6f, 0, 0.8f});
  auto* rock = throwRock(a, 1, f);
  ASSERT_NE(rock, nullptr);
  ASSERT_TRUE(a.game.stepUntil([&] { return !rock->activeSelf(); }, 60));
  const double hit = a.game.time().time();
  EXPECT_TRUE(blue->rotateAvailable);  // the stun released the button
  a.game.frames(2);
  // 700 per unit of heading for one step on a 1 kg body, a little of it lost to drag.
  const pg::Vec3 v = a.body(1)->velocity();
  EXPECT_GT(glm::dot(glm::normalize(pg::Vec3{v.x, 0, v.z}), f), 0.98f);
  EXPECT_NEAR(glm::length(v), 700 * 0.02f, 2.0f);
  a.game.frames(10);
  EXPECT_FALSE(rock->activeSelf());

  // A second rock during the stun starts it over: the figure presses again
  // 0.75 to 2.5 s after the second hit.
  a.game.scaledSeconds(0.4);
  ASSERT_TRUE(blue->rotateAvailable);
  auto* second = throwRock(a, 1, -f);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(a.game.stepUntil([&] { return !second->activeSelf(); }, 60));
  const double secondHit = a.game.time().time();
  ASSERT_TRUE(a.game.stepUntil([&] { return !blue->rotateAvailable; }, 400));
  const double pressedAfter = a.game.time().time() - secondHit;
  EXPECT_GE(pressedAfter, 0.75 - 0.02);
  EXPECT_LE(pressedAfter, 2.5 + 0.05);
  EXPECT_GT(secondHit - hit, 0.3);
  EXPECT_TRUE(blue->canAiSetterWorks);
}

TEST(FigureReferee, EndsEachGameByItsRow) {
  struct Case {
    const char* type;
    std::vector<int> out;  // seats put out in one frame
    const char* winner;    // "": a new round with no point
  };
  const std::vector<Case> cases{{"KnockOut", {1, 2, 4}, "Green"},
                                {"RunAway", {1, 2, 3, 4}, "Draw"},
                                {"Sumo", {1, 2, 3, 4}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 4);
    ASSERT_TRUE(a.untilStarted());
    a.game.scaledSeconds(0.5);
    for (int seat : c.out) a.figure(seat)->DestroyTank();
    a.game.frames(2);
    if (*c.winner) {
      EXPECT_EQ(a.gc->winner(), c.winner);
      a.game.scaledSeconds(1.5);
      EXPECT_EQ(a.prefs().getInt(std::string(game::figures::byType(c.type)->playedCounter)), 1);
      continue;
    }
    EXPECT_FALSE(a.gc->endReported());
    a.game.scaledSeconds(0.8);
    for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(a.figure(seat)->sumoActive);
    EXPECT_EQ(a.gc->sumo1_Score + a.gc->sumo2_Score + a.gc->sumo3_Score + a.gc->sumo4_Score, 0);
    EXPECT_EQ(a.gc->sumoRoundCount, 2);
  }
}

TEST(FigureReferee, TimeUpGoesToTheStrictlyHighestScoreInPlay) {
  struct Case {
    const char* type;
    int people;
    std::vector<int> scores;
    const char* winner;
  };
  const std::vector<Case> cases{{"Sumo", 4, {2, 1, 0, 0}, "Blue"},
                                {"Sumo", 4, {1, 1, 0, 0}, "Draw"},
                                {"Sumo", 2, {0, 0, 2, 0}, "Draw"},  // seat 3 sits out
                                {"Soccer", 2, {1, 2, 0, 0}, "Red"},
                                {"KnockOut", 4, {0, 0, 0, 0}, "Draw"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.winner);
    Arena a(c.type, c.people);
    ASSERT_TRUE(a.untilStarted());
    int* sumo[] = {&a.gc->sumo1_Score, &a.gc->sumo2_Score, &a.gc->sumo3_Score, &a.gc->sumo4_Score};
    int* soccer[] = {&a.gc->soccer1_Score, &a.gc->soccer2_Score, &a.gc->soccer3_Score, &a.gc->soccer4_Score};
    for (size_t i = 0; i < 4; ++i) *(std::string(c.type) == "Soccer" ? soccer : sumo)[i] = c.scores[i];
    a.gc->gameTime = 1;
    a.game.scaledSeconds(1.5);
    EXPECT_EQ(a.gc->winner(), c.winner);
  }
}

TEST(SumoFigure, ABotPressesAfterItsPauseWithItsLevelsForceAndAStopFlagReleasesIt) {
  struct Case {
    int status;
    float force;
  };
  for (const Case& c : {Case{0, 45}, Case{1, 50}, Case{2, 55}}) {
    SCOPED_TRACE(c.status);
    Arena a("Sumo", 1, [&](pg::Preferences& p) { p.setInt("currentSelectedBots_Status", c.status); });
    ASSERT_TRUE(a.untilStarted());
    const double go = a.game.time().time();
    auto* bot = a.figure(3);
    ASSERT_TRUE(a.game.stepUntil([&] { return !bot->rotateAvailable; }, 200));
    const double pause = a.game.time().time() - go;
    EXPECT_GE(pause, 0.6 - 0.02);
    EXPECT_LE(pause, 1.25 + 0.05);
    EXPECT_FLOAT_EQ(bot->SumoForwardSpeed, c.force);
    // A bot's press ticks no tutorial icon: only the person's seat has one.
    EXPECT_FALSE(a.gc->tutorialTickIcons[2]->activeSelf());
    ASSERT_TRUE(a.game.stepUntil([&] { return bot->rotateAvailable || !bot->sumoActive; }, 300));
    if (!bot->sumoActive) continue;  // knocked out before it reached a flag
    EXPECT_LT(glm::length(bot->m_Rigidbody->velocity()), 0.05f);
    EXPECT_EQ(bot->runningCount("AI_"), 1);
  }
}
