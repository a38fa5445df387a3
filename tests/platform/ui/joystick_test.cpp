/*
 * Exercises the on-screen joystick: its value, its handle, its press and release handlers, and
 * which finger owns it. The scene has two sticks, so that one can be held while something happens
 * to the other. Pushing and releasing go through the driver, which leaves its finger down between
 * the two calls, while a raw touch plays the finger that must be ignored. A stick can also let go
 * without its finger lifting, when it is switched off or its object is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Joystick.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

// Two sticks in the bottom corners, as the seats' sticks sit on the screen.
void twoSticks(pg::Scene& s, pg::GameObject& root) {
  for (auto [name, x] : {std::pair{"Joystick_Blue", -440.0f}, std::pair{"Joystick_Red", 440.0f}}) {
    pg::GameObject* base = s.create(name, &root);
    base->transform().setLocalPosition({x, -160, 0});
    auto* stick = base->addComponent<pg::Joystick>();
    // Half of 240 is the stick's reach: at full deflection the handle sits 120 units from the
    // centre.
    stick->setSize(240, 240);
    pg::GameObject* visual = s.create("Visual", base);
    visual->addComponent<pg::Sprite>("stick_base")->setSize(240, 240);
    pg::GameObject* handle = s.create("Handle", base);
    handle->addComponent<pg::Sprite>("stick_handle")->setSize(80, 80);
    // The stick moves whatever transform it is given here, so this must be the Handle child and
    // not the base.
    stick->handle = &handle->transform();
  }
}

// Counts a stick's presses and releases. The handlers keep a pointer to this object, so it must
// not move or be destroyed while the stick can still call them.
struct StickEvents {
  int presses = 0, releases = 0;
  void watch(pg::Joystick* s) {
    s->onPress.push_back([this] { ++presses; });
    s->onRelease.push_back([this] { ++releases; });
  }
};

}  // namespace

TEST(UiJoystick, PushedFullyRightReadsOneAndZeroAndReleasedReadsZeros) {
  UiScene t(twoSticks);
  auto* stick = t.get<pg::Joystick>("Joystick_Blue");
  StickEvents events;
  events.watch(stick);
  t.game.time().setTimeScale(1.4f);

  // Read before the push, so that a press stamped with the game clock has to come out later.
  double before = t.game.time().time();
  ASSERT_TRUE(t.ui.pushStick("Joystick_Blue", {1, 0}));
  EXPECT_FLOAT_EQ(stick->x(), 1);
  EXPECT_FLOAT_EQ(stick->y(), 0);
  EXPECT_TRUE(stick->isPressed());
  EXPECT_EQ(events.presses, 1);
  EXPECT_GT(stick->pressStartTime(), before);
  EXPECT_NEAR(t.find("Joystick_Blue/Handle")->transform().localPosition().x, 120, 1e-3);

  ASSERT_TRUE(t.ui.releaseStick("Joystick_Blue"));
  EXPECT_EQ(stick->value(), pg::Vec2(0, 0));
  EXPECT_FALSE(stick->isPressed());
  EXPECT_EQ(events.releases, 1);
  EXPECT_EQ(t.find("Joystick_Blue/Handle")->transform().localPosition().x, 0);
  // The platform stick reports only; the seat keys are the game's.
  EXPECT_TRUE(t.game.prefs().all().empty());
}

TEST(UiJoystick, DeflectionIsClampedToTheUnitCircle) {
  struct Case {
    pg::Vec2 dir, expected;
  };
  // The length of {1, 1} is about 1.414, and dividing by it gives 0.7071 on both axes, which is
  // the square root of 0.5. {-2, 2} shortens to the same size, while {0, -0.5} is inside the
  // circle and passes unchanged.
  const float d = std::sqrt(0.5f);
  for (const Case& c : {Case{{3, 0}, {1, 0}}, Case{{0, -0.5f}, {0, -0.5f}}, Case{{1, 1}, {d, d}},
                        Case{{-2, 2}, {-d, d}}}) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir.x << ", " << c.dir.y);
    // A new scene for each case, so no stick is still held from the one before.
    UiScene t(twoSticks);
    ASSERT_TRUE(t.ui.pushStick("Joystick_Red", c.dir));
    auto* stick = t.get<pg::Joystick>("Joystick_Red");
    EXPECT_NEAR(stick->x(), c.expected.x, 1e-4);
    EXPECT_NEAR(stick->y(), c.expected.y, 1e-4);
    // The small allowance is for rounding in the normalised diagonals.
    EXPECT_LE(glm::length(stick->value()), 1 + 1e-5f);
  }
}

TEST(UiJoystick, FourFingersHoldTwoSticksAndSwitchingOneOffLetsGo) {
  UiScene t(twoSticks);
  auto* blue = t.get<pg::Joystick>("Joystick_Blue");
  auto* red = t.get<pg::Joystick>("Joystick_Red");
  StickEvents redEvents;
  redEvents.watch(red);
  ASSERT_TRUE(t.ui.pushStick("Joystick_Blue", {0, 1}));
  ASSERT_TRUE(t.ui.pushStick("Joystick_Red", {-1, 0}));
  EXPECT_EQ(blue->value(), pg::Vec2(0, 1));
  EXPECT_EQ(red->value(), pg::Vec2(-1, 0));
  // Different pointers are what keep the two sticks independent.
  EXPECT_NE(blue->pointerId(), red->pointerId());

  // A copy of a held stick starts released, its own handle centred; the original holds on.
  pg::GameObject* copy = t.scene->instantiate(*t.find("Joystick_Blue"));
  auto* copied = copy->getComponent<pg::Joystick>();
  EXPECT_FALSE(copied->isPressed());
  EXPECT_EQ(copied->value(), pg::Vec2(0, 0));
  // The handle reference has to point into the copy. If it still named the original's child,
  // moving the copy would drag the original's handle.
  EXPECT_EQ(copied->handle.get(), copy->transform().find("Handle"));
  EXPECT_FLOAT_EQ(copy->transform().find("Handle")->localPosition().y, 0);
  EXPECT_NEAR(t.find("Joystick_Blue/Handle")->transform().localPosition().y, 120, 1e-3);
  // Removed at once so that it takes no part in the touches below.
  t.scene->destroyImmediate(copy);

  // A second finger on a held stick changes nothing.
  pg::Vec2 redCentre = red->screenRect().center();
  // Below the centre, so if this finger took over, the value would turn downwards.
  t.input().touchDown(77, redCentre + pg::Vec2(0, -100));
  t.game.frames(1);
  EXPECT_EQ(red->value(), pg::Vec2(-1, 0));
  t.input().touchUp(77);
  t.game.frames(1);
  // Lifting the second finger must not release the stick either, because it never owned it.
  EXPECT_TRUE(red->isPressed());

  // Takes effect inside the call: the value is zero and the release handler has run before another
  // frame.
  red->setInteractable(false);
  EXPECT_FALSE(red->isPressed());
  EXPECT_EQ(red->value(), pg::Vec2(0, 0));
  EXPECT_EQ(redEvents.releases, 1);
  EXPECT_FALSE(t.ui.pushStick("Joystick_Red", {1, 0}));  // a switched-off stick takes no drag
  EXPECT_EQ(blue->value(), pg::Vec2(0, 1));

  // Hidden with its object, a held stick lets go too.
  t.find("Joystick_Blue")->setActive(false);
  EXPECT_FALSE(blue->isPressed());
  // The driver's finger is still down, and lifting it succeeds although the stick has already let
  // go.
  ASSERT_TRUE(t.ui.releaseStick("Joystick_Blue"));
}

TEST(UiJoystick, DragStickHoldsForTheGivenSeconds) {
  UiScene t(twoSticks);
  auto* stick = t.get<pg::Joystick>("Joystick_Blue");
  int heldFrames = 0;
  // Counts the frames in which the stick is seen fully left. Its update() dereferences both
  // pointers, so they must be set before the next frame runs.
  class Probe : public pg::Behaviour {
   public:
    PG_COMPONENT(Probe)
    pg::Joystick* stick = nullptr;
    int* frames = nullptr;
    void update() override {
      if (stick->isPressed() && stick->x() < -0.99f) ++*frames;
    }
  };
  auto* probe = t.scene->create("Probe")->addComponent<Probe>();
  probe->stick = stick;
  probe->frames = &heldFrames;
  ASSERT_TRUE(t.ui.dragStick("Joystick_Blue", {-1, 0}, 0.5));
  EXPECT_FALSE(stick->isPressed());
  // 0.5 s at 1/60 s a frame is 30 frames, with up to two more allowed for the edges of the drag.
  EXPECT_GE(heldFrames, 30);
  EXPECT_LE(heldFrames, 32);
}
