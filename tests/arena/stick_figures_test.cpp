// The stick-steered figures on their real scenes: figure Soccer's kicks, goals
// and bot loop, and RunAway's rocks and walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/RunAwayController.h"
#include "arena/SoccerController.h"
#include "arena/soccerBall.h"
#include "platform/core/Log.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

namespace {

// Counts objects that are active in the hierarchy, so a rock switched off but still in the scene
// is left out. The whole name has to match: "Rock__" is not counted as "Rock_".
int countNamed(pg::Scene& s, const std::string& name) {
  int n = 0;
  for (auto& o : s.objects()) n += o->name == name && o->activeInHierarchy();
  return n;
}

}  // namespace

TEST(FigureSoccer, ATouchKicksOnlyWhenTheFigureFacesTheBallAndMayKick) {
  struct Case {
    const char* what;
    int people, seat;
    bool facing, held, kicks;
  };
  // The rows change one condition at a time. The last one has no stick held and still kicks,
  // because a bot needs no stick; the person in row three, equally idle, does not.
  const std::vector<Case> cases{{"facing, stick held", 2, 1, true, true, true},
                                {"from behind, stick held", 2, 1, false, true, false},
                                {"facing, stick idle", 2, 2, true, false, false},
                                {"one-person bot facing", 1, 2, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a("Soccer", c.people);
    a.game.frames(2);  // the countdown has set the bot flag
    auto* ball = a.scene().find("soccerBall_");
    auto* figure = a.figure<game::SoccerController>(c.seat);
    const game::Seat& seat = *game::seatByIndex(c.seat);
    const pg::Vec3 b = ball->transform().position();
    // Just touching the ball from its +x side; facing it or turned away.
    figure->transform().setPosition({b.x + 1.98f, b.y - 0.7f, b.z});
    // The figure stands on the ball's +x side, so looking along -x faces the ball and looking
    // along +x turns its back.
    figure->transform().setRotation(pg::lookRotation({c.facing ? -1.0f : 1.0f, 0, 0}));
    a.prefs().setInt(seat.joystickKey("isPressed"), c.held ? 1 : 0);
    a.game.frames(3);
    const pg::Vec3 v = ball->getComponent<pg::Rigidbody>()->velocity();
    // A kick is 800 along the facing for one step on a 2 kg ball: about 8 units a second.
    if (c.kicks) {
      // The facing is -x, so a kick gives a negative x speed: 800 * 0.02 / 2 = 8. The bound of 5
      // leaves room for what contact and drag take.
      EXPECT_LT(v.x, -5.0f);
    } else {
      // A bound, not zero, since merely touching the ball may nudge it. It lies well under the 5
      // asked of a kick, so the two outcomes can't be confused.
      EXPECT_LT(glm::length(v), 2.0f);
    }
  }
}

TEST(FigureSoccer, TwoEntriesBeforeTheRestartScoreOnceAndOneBotLoopSurvivesThreeGoals) {
  Arena a("Soccer", 1);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(0.5);
  auto* ball = a.scene().find("soccerBall_");
  auto* redGoal = a.scene().find("redGoalTrigger");
  auto* out = a.scene().find("SoccerHeadCollider_1");
  ASSERT_NE(redGoal, nullptr);
  // Moves the ball straight into the trigger and runs three frames, so that physics notices the
  // entry before the caller looks at the score.
  auto putIn = [&] {
    ball->transform().setPosition(redGoal->transform().position());
    a.game.frames(3);
  };
  putIn();
  // The ball has to leave the goal first, otherwise the second putIn would be a continued stay in
  // the trigger and not a new entry.
  ball->transform().setPosition(out->transform().position() + pg::Vec3{0, 10, 0});
  a.game.frames(3);
  putIn();
  EXPECT_EQ(a.gc->soccer1_Score, 1);
  EXPECT_EQ(a.gc->soccer2_Score, 0);
  a.game.scaledSeconds(1.6);
  EXPECT_TRUE(a.gc->soccerGameCanGoal);
  EXPECT_NEAR(glm::length(ball->transform().position() - pg::Vec3{-57.3232f, 2.39f, -90}), 0, 0.2f);
  // These two wait out the restart after each goal, so both count: 1 + 2 = 3. Each restart is also
  // a chance for a second bot loop to start, which the count of "AI_" below would show.
  for (int goal = 2; goal <= 3; ++goal) {
    putIn();
    a.game.scaledSeconds(1.6);
  }
  EXPECT_EQ(a.gc->soccer1_Score, 3);
  EXPECT_EQ(a.figure(2)->runningCount("AI_"), 1);
  EXPECT_EQ(a.figure(3)->runningCount("AI_"), 0);  // one-person Soccer is one against one
  EXPECT_FALSE(a.figure(3)->gameObject().activeSelf());
}

TEST(FigureSoccer, TheWallPushesTheBallBackIntoPlay) {
  Arena a("Soccer", 2);
  a.game.frames(2);
  auto* ball = a.scene().find("soccerBall_");
  auto* rb = ball->getComponent<pg::Rigidbody>();
  // Rolling slowly into the side wall nearest the camera (+z).
  const pg::Vec3 k{-57.3232f, 2.39f, -90};
  ball->transform().setPosition(k + pg::Vec3{0, 0, 9.3f});
  // The slow speed is what makes the last check mean something: a bounce alone returns at most the
  // 1.0 the ball came with, so anything faster than 1.0 must include a push.
  rb->setVelocity({0, 0, 1.0f});
  ASSERT_TRUE(a.game.stepUntil([&] { return rb->velocity().z < 0; }, 60));
  a.game.frames(2);
  // Bounced and pushed off: back toward the pitch, not into the wall.
  EXPECT_LT(rb->velocity().z, -1.0f);
}

TEST(RunAwayFigure, RocksComeOnlyAfterTheGoStep) {
  Arena a("RunAway", 4);
  a.game.stepUntil([&] { return a.gc->GAMESTARTED_; }, 600);
  // Taken as soon as the started flag is up, which comes before the go step; a rock here would
  // mean the thrower had not waited.
  EXPECT_EQ(countNamed(a.scene(), "Rock_"), 0);
  a.game.scaledSeconds(2.6);
  EXPECT_GE(countNamed(a.scene(), "Rock_"), 1);
}

TEST(RunAwayFigure, ARockHitIsOutForGoodAndWallHitsInsideTheGateSoundOnce) {
  Arena a("RunAway", 4);
  ASSERT_TRUE(a.untilStarted());
  auto* thrower = a.figure<game::RunAwayController>(1);
  // With the thrower's own loop stopped, the rocks made by rockAt are the only new ones, and the
  // counts of sounds and rocks below can be exact.
  thrower->stopCoroutine("spawnRocks");
  a.game.frames(2);
  auto* tpl = thrower->rockTemplates[0].get();
  // Copies the thrower's template, then switches the copy on and names it "Rock_", the name
  // countNamed looks for at the end.
  auto rockAt = [&](pg::Vec3 at, pg::Vec3 v) {
    auto* r = a.scene().instantiate(*tpl, at, tpl->transform().rotation());
    r->setActive(true);
    r->name = "Rock_";
    r->getComponent<pg::Rigidbody>()->setVelocity(v);
    return r;
  };
  auto* red = a.figure<game::RunAwayController>(2);
  const pg::Vec3 at = red->transform().position();
  rockAt(at + pg::Vec3{-1.2f, 0, 0}, {6, 0, 0});
  a.game.frames(6);
  EXPECT_FALSE(red->sumoActive);
  EXPECT_TRUE(red->isStealDead);
  EXPECT_EQ(a.playedOn(red->hitHurtSound, "RunAway_2"), 2);
  const pg::Vec3 outAt = red->SumoLastPosition;
  // Aimed at where the figure is now, from the other side. Neither the sound count nor the stored
  // out position may change, as the figure is already out.
  rockAt(red->transform().position() + pg::Vec3{1.2f, 0, 0}, {-6, 0, 0});
  a.game.frames(6);
  EXPECT_EQ(a.playedOn(red->hitHurtSound, "RunAway_2"), 2);
  EXPECT_EQ(red->SumoLastPosition, outAt);
  // A reset brings it back where it went out, to be steered and hit again.
  red->resetSumoPlayer();
  EXPECT_TRUE(red->sumoActive);
  EXPECT_FALSE(red->isStealDead);
  EXPECT_NEAR(glm::length(red->transform().position() - outAt), 0, 1e-3f);
  red->transform().setPosition(red->SumoStartPosition);
  a.game.frames(2);

  // Three rocks reach the east wall together, a fourth 0.3 s later.
  a.sounds().clear();
  // Same x and same speed make the three arrive together, while 6 units between them in z keep
  // them from touching each other. One sound is expected for the three.
  for (float z : {-6.0f, 0.0f, 6.0f}) rockAt({11.0f, 0.5f, z}, {8, 0, 0});
  a.game.frames(12);
  EXPECT_EQ(a.playedOn(thrower->sumoHitSumo, "RunAway_1"), 1);
  // This pause outlasts the gate on the wall sound, so the fourth rock is heard and the total goes
  // from 1 to 2.
  a.game.scaledSeconds(0.3);
  rockAt({11.0f, 0.5f, 3}, {8, 0, 0});
  a.game.frames(12);
  EXPECT_EQ(a.playedOn(thrower->sumoHitSumo, "RunAway_1"), 2);
  EXPECT_EQ(countNamed(a.scene(), "Rock_"), 2);  // the wall took the four; the two by Red remain
}

TEST(FigureSoccer, TheSeatTwoBotAimsAtTheBallAndWritesRedsStick) {
  Arena a("Soccer", 1);
  ASSERT_TRUE(a.untilStarted());
  auto* bot = a.figure<game::SoccerController>(2);
  auto* ball = a.scene().find("soccerBall_");
  a.game.scaledSeconds(0.6);
  const pg::Vec3 to = glm::normalize(ball->transform().position() - bot->transform().position());
  const pg::Vec2 aim = bot->lastDirectionsFor_AI_Player_2;
  // The stick is flat: its y stands for world z. A dot product near 1 means the aim points at the
  // ball; 0.9 allows for the ball's height and for movement since the bot last aimed.
  EXPECT_GT(aim.x * to.x + aim.y * to.z, 0.9f);
  EXPECT_FLOAT_EQ(a.prefs().getFloat("joystickRed_X"), aim.x);
  EXPECT_FLOAT_EQ(a.prefs().getFloat("joystickRed_Y"), aim.y);
  EXPECT_FLOAT_EQ(bot->soccerPlayerForceFactor, 46);  // easy, as a fresh store reads
  EXPECT_GT(glm::dot(bot->m_Rigidbody->velocity(), to), 0.5f);
}

TEST(RunAwayFigure, AThrowerWithoutRocksOrSpawnPointSaysSoOnceAndKeepsTheGameGoing) {
  for (const char* missing : {"template", "spawn point"}) {
    SCOPED_TRACE(missing);
    Arena a("RunAway", 2);
    auto* thrower = a.figure<game::RunAwayController>(1);
    if (std::string(missing) == "template")
      thrower->rockTemplates.clear();
    else
      a.scene().find("rockSpawnPoint")->setActive(false);
    // Capturing starts before the countdown ends, so a message from the thrower's very first
    // attempt is caught too.
    pg::Log::Capture log;
    ASSERT_TRUE(a.untilStarted());
    a.game.scaledSeconds(12);
    int said = 0;
    // Each comparison adds 0 or 1, so this counts matching lines. A thrower that complained at
    // every attempt would push it past 1.
    for (const auto& line : log.lines()) said += line.find(std::string("no rock ") + missing) != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(countNamed(a.scene(), "Rock_"), 0);
    // The loop must still be running although it has nothing to throw; giving up for good would
    // also have kept the log quiet.
    EXPECT_GE(thrower->runningCount("spawnRocks"), 1);
  }
}
