/*
 * Drives two small state machines frame by frame and checks which state they stand in, how far
 * along it they are and which callbacks ran. Parameters set on an Animator take effect when the
 * next frame steps it, while play switches state at once. The die covers a trigger, an exit time
 * and an end event; the figure covers bool, float and int conditions and a pose that turns a bone.
 * The Fixture builds both and steps one frame, so a test finds them standing in Idle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

using Mode = pg::AnimatorCondition::Mode;

struct Counts {
  int rollEnters = 0;
  int rollExits = 0;
  int rollEnds = 0;
  int walkEnters = 0;
};

// The die: idle until clicked, then one roll that returns to idle at its end.
std::shared_ptr<pg::AnimatorController> dieController(Counts& n) {
  auto c = std::make_shared<pg::AnimatorController>();
  c->addTrigger("Clicked");
  c->addState({.name = "Idle", .length = 1, .loop = true});
  c->addState({.name = "Roll",
               .length = 0.5f,
               .loop = false,
               .onEnter = [&n](pg::Animator&) { ++n.rollEnters; },
               .onExit = [&n](pg::Animator&) { ++n.rollExits; },
               .events = {{1.0f, [&n](pg::Animator&) { ++n.rollEnds; }}}});
  // An empty from matches whatever state is current. The trigger is used up when the transition
  // fires, so a click gives one roll.
  c->addTransition({.from = "", .to = "Roll", .conditions = {{"Clicked", Mode::If}}});
  // No condition is needed: the roll leaves by itself when its normalised time reaches 1.
  c->addTransition({.from = "Roll", .to = "Idle", .exitTime = 1.0f});
  return c;
}

// A figure with a neck bone: idle, walking while "Walk" holds.
std::shared_ptr<pg::AnimatorController> figureController(Counts& n) {
  auto c = std::make_shared<pg::AnimatorController>();
  c->addBool("Walk").addFloat("Speed_f", 0).addInt("WeaponType_int", 0);
  c->addState({.name = "Idle", .length = 1, .loop = true});
  c->addState({.name = "Walk",
               .length = 0.5f,
               .loop = true,
               .onEnter = [&n](pg::Animator&) { ++n.walkEnters; },
               .pose =
                   [](pg::Animator& a, float t) {
                     // t runs from 0 to 1 within a play and starts again on the next loop, so the
                     // neck turns from 0 towards 90 degrees in each half second. A figure without
                     // the bone is left alone.
                     if (auto* neck = a.bone("Neck_jnt")) neck->setLocalEulerAngles(pg::Vec3(0, 0, 90 * t));
                   }});
  c->addState({.name = "Run", .length = 0.4f, .loop = true});
  c->addState({.name = "Aim", .length = 1, .loop = true});
  c->addTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walk", Mode::If}}});
  c->addTransition({.from = "Walk", .to = "Idle", .conditions = {{"Walk", Mode::IfNot}}});
  c->addTransition({.from = "Walk", .to = "Run", .conditions = {{"Walk", Mode::If}, {"Speed_f", Mode::Greater, 0.5f}}});
  c->addTransition({.from = "Run", .to = "Walk", .conditions = {{"Speed_f", Mode::Less, 0.5f}}});
  // Reaches Aim from any state, so the weapon overrides walking and running. The way back goes
  // through Idle even if Walk is still set.
  c->addTransition({.from = "", .to = "Aim", .conditions = {{"WeaponType_int", Mode::Equals, 2}}});
  c->addTransition({.from = "Aim", .to = "Idle", .conditions = {{"WeaponType_int", Mode::NotEqual, 2}}});
  return c;
}

struct Fixture {
  TestGame game{bareOptions()};
  Counts counts;
  pg::Animator* die = nullptr;
  pg::Animator* figure = nullptr;
  Fixture() {
    game.loadBuilt("Board", [this](pg::Scene& s) {
      die = s.create("Dice")->addComponent<pg::Animator>();
      die->controller = dieController(counts);
      auto* body = s.create("Figure");
      auto* spine = s.create("Spine_jnt", body);
      // The neck sits two levels below the animator, so bone has to search the descendants and not
      // just the direct children.
      s.create("Neck_jnt", spine);
      figure = body->addComponent<pg::Animator>();
      figure->controller = figureController(counts);
    });
    game.frames(1);
  }
};

TEST(AnimatorTrigger, TriggerFiresItsTransitionOnce) {
  Fixture f;
  EXPECT_EQ(f.die->currentStateName(), "Idle");
  f.die->setTrigger("Clicked");
  f.game.frames(1);
  EXPECT_EQ(f.die->currentStateName(), "Roll");
  EXPECT_FALSE(f.die->getTrigger("Clicked"));  // consumed
  EXPECT_FLOAT_EQ(f.die->stateLength(), 0.5f);
  EXPECT_FALSE(f.die->stateLoops());
  // 15 frames at 60 a second are 0.25 s, half of the 0.5 s roll.
  f.game.frames(15);
  EXPECT_NEAR(f.die->normalizedTime(), 0.5f, 0.05f);
  f.game.realSeconds(2);
  EXPECT_EQ(f.die->currentStateName(), "Idle");
  EXPECT_EQ(f.counts.rollEnters, 1);
  EXPECT_EQ(f.counts.rollExits, 1);
  EXPECT_EQ(f.counts.rollEnds, 1);
  // A second click rolls again, once.
  f.die->setTrigger("Clicked");
  f.game.realSeconds(2);
  EXPECT_EQ(f.counts.rollEnters, 2);
}

TEST(AnimatorTrigger, UnconsumedTriggerWaitsAndResetClearsIt) {
  Fixture f;
  f.die->speed = 1;
  f.die->setTrigger("Clicked");
  f.die->resetTrigger("Clicked");
  f.game.frames(5);
  EXPECT_EQ(f.die->currentStateName(), "Idle");
  // Switched off, the machine does not step; the trigger waits for it.
  f.die->setEnabled(false);
  f.die->setTrigger("Clicked");
  f.game.frames(5);
  EXPECT_EQ(f.die->currentStateName(), "Idle");
  EXPECT_TRUE(f.die->getTrigger("Clicked"));
  f.die->setEnabled(true);
  f.game.frames(1);
  EXPECT_EQ(f.die->currentStateName(), "Roll");
}

TEST(AnimatorBool, BoolConditionHoldsTheState) {
  Fixture f;
  f.figure->setBool("Walk", true);
  f.game.frames(1);
  EXPECT_EQ(f.figure->currentStateName(), "Walk");
  // Three seconds are about six plays of the 0.5 s walk. Normalised time goes on counting past 1
  // in a loop, and repeating is not a new entry.
  f.game.realSeconds(3);
  // Many plays of the looping walk, still walking, entered once.
  EXPECT_EQ(f.figure->currentStateName(), "Walk");
  EXPECT_GT(f.figure->normalizedTime(), 5.0f);
  EXPECT_EQ(f.counts.walkEnters, 1);
  f.figure->setBool("Walk", false);
  f.game.frames(1);
  EXPECT_EQ(f.figure->currentStateName(), "Idle");
}

TEST(AnimatorConditions, FloatAndIntConditionsChooseTheState) {
  Fixture f;
  struct Step {
    bool walk;
    float speed;
    int weapon;
    const char* expected;
  };
  // The steps build on each other, so their order matters. Each target is at most one transition
  // away from the state before. The fifth step drops Walk but stays in Aim, because the weapon is
  // still 2; the sixth changes the weapon to 1, which lets Aim return to Idle.
  const Step steps[] = {
      {true, 0.2f, 0, "Walk"}, {true, 0.8f, 0, "Run"}, {true, 0.3f, 0, "Walk"},
      {true, 0.3f, 2, "Aim"},  {false, 0, 2, "Aim"},   {false, 0, 1, "Idle"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.expected);
    f.figure->setBool("Walk", s.walk);
    f.figure->setFloat("Speed_f", s.speed);
    f.figure->setInt("WeaponType_int", s.weapon);
    f.game.frames(1);
    EXPECT_EQ(f.figure->currentStateName(), s.expected);
    EXPECT_EQ(f.figure->getInt("WeaponType_int"), s.weapon);
    EXPECT_FLOAT_EQ(f.figure->getFloat("Speed_f"), s.speed);
  }
}

TEST(AnimatorPose, StateDrivesItsBonesAlongItsNormalisedTime) {
  Fixture f;
  auto* neck = f.game.find("Neck_jnt");
  ASSERT_EQ(f.figure->bone("Neck_jnt"), &neck->transform());
  EXPECT_EQ(f.figure->bone("Tail_jnt"), nullptr);
  f.figure->setBool("Walk", true);
  f.game.frames(1);
  f.game.frames(15);  // a quarter second into a half-second loop
  // 0.25 s of 0.5 s gives t = 0.5, and 90 * 0.5 is 45 degrees. The tolerance of 4 leaves room for
  // one frame, which turns the neck by 3 degrees.
  EXPECT_NEAR(neck->transform().localEulerAngles().z, 45.0f, 4.0f);
  f.game.frames(30);  // one play later, the same pose
  EXPECT_NEAR(neck->transform().localEulerAngles().z, 45.0f, 4.0f);
}

TEST(AnimatorPlay, PlayByNameEntersAtOnceAndUnknownNamesAreLogged) {
  Fixture f;
  std::vector<std::string> entered, exited;
  f.figure->onStateEnter = [&](pg::Animator&, const std::string& s) { entered.push_back(s); };
  f.figure->onStateExit = [&](pg::Animator&, const std::string& s) { exited.push_back(s); };
  // The second argument is the normalised time to start from. No frame is stepped in this test, so
  // the change and both callbacks have to happen inside the call.
  EXPECT_TRUE(f.figure->play("Run", 0.5f));
  EXPECT_TRUE(f.figure->isInState("Run"));
  EXPECT_FLOAT_EQ(f.figure->normalizedTime(), 0.5f);
  EXPECT_TRUE(f.figure->play("Run"));  // already there: carries on
  EXPECT_FLOAT_EQ(f.figure->normalizedTime(), 0.5f);
  pg::Log::Capture log;
  EXPECT_FALSE(f.figure->play("Dance"));
  EXPECT_TRUE(log.contains("no state \"Dance\""));
  EXPECT_TRUE(f.figure->isInState("Run"));
  EXPECT_EQ(entered, std::vector<std::string>{"Run"});
  EXPECT_EQ(exited, std::vector<std::string>{"Idle"});
}

TEST(AnimatorParameters, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
  Fixture f;
  pg::Log::Capture log;
  for (int i = 0; i < 10; ++i) f.figure->setFloat("Jump_b", 1);
  f.figure->setFloat("Walk", 1);  // a bool
  EXPECT_FALSE(f.figure->getBool("Walk"));
  EXPECT_EQ(f.figure->getFloat("Nothing"), 0.0f);
  int jumpLines = 0;
  // The comparison adds 1 for a line that names the parameter, so ten bad calls must leave a
  // single line.
  for (const auto& l : log.lines()) jumpLines += l.find("Jump_b") != std::string::npos;
  EXPECT_EQ(jumpLines, 1);
  EXPECT_TRUE(log.contains("is a bool, not a float"));
  // Without a controller nothing runs and nothing fails.
  auto* bare = f.game.scene().create("Bare")->addComponent<pg::Animator>();
  bare->setTrigger("Clicked");
  EXPECT_FALSE(bare->play("Idle"));
  f.game.frames(2);
  EXPECT_EQ(bare->currentStateName(), "");
}

TEST(AnimatorCopy, CopiedObjectStartsFromTheDefaults) {
  Fixture f;
  f.figure->setBool("Walk", true);
  f.game.frames(2);
  // The original is walking when it is copied. The copy takes over the controller but not the
  // current state or parameter values, and it looks up bones under its own object.
  auto* copy = f.game.scene().instantiate(f.figure->gameObject());
  auto* a = copy->getComponent<pg::Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FALSE(a->getBool("Walk"));
  ASSERT_NE(a->bone("Neck_jnt"), nullptr);
  EXPECT_NE(a->bone("Neck_jnt"), f.figure->bone("Neck_jnt"));
  f.game.frames(1);
  EXPECT_EQ(f.figure->currentStateName(), "Walk");
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST(AnimatorTime, ScaledAnimatorStandsAtTimeScaleZeroAndUnscaledRuns) {
  Fixture f;
  f.die->setTrigger("Clicked");
  f.figure->unscaledTime = true;  // stays in its one-second idle
  // The die has to be in Roll before time stops, as the check is that a running roll stands still.
  f.game.frames(1);
  f.game.time().setTimeScale(0);
  float dieBefore = f.die->normalizedTime();
  float figureBefore = f.figure->normalizedTime();
  f.game.realSeconds(0.5);
  EXPECT_EQ(f.die->normalizedTime(), dieBefore);
  EXPECT_EQ(f.die->currentStateName(), "Roll");
  // Half a real second in a one-second state moves it by 0.5.
  EXPECT_NEAR(f.figure->normalizedTime() - figureBefore, 0.5f, 0.02f);
}

}  // namespace
