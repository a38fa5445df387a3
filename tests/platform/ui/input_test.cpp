/*
 * Tests the input layer from injection to what game code reads. Key and touch events queued
 * between frames become visible when the next frame begins, and most tests therefore follow the
 * pattern of inject, run frames, then query. KeyWatcher records what a behaviour sees from inside
 * the frame, and MouseTarget counts the mouse messages that reach a world object. The last test
 * follows a touch that no widget takes through the world picker to that object, first by raw
 * touches and then through the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

// Records what each frame's update saw of one key.
class KeyWatcher : public pg::Behaviour {
 public:
  // Appends one entry per frame to seen, such as "down held", or "-" when nothing about the key is
  // true, so a test can compare a whole sequence of frames at once.
  PG_COMPONENT(KeyWatcher)
  pg::Key key = pg::Key::Space;
  std::vector<std::string> seen;
  void update() override {
    auto& in = pg::Input::of(engine());
    std::string s;
    if (in.getKeyDown(key)) s += "down ";
    if (in.getKey(key)) s += "held ";
    if (in.getKeyUp(key)) s += "up ";
    // Each word was added with a space after it, so the last character is cut off.
    seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
  }
};

// Counts presses and releases separately, so that a release without its press, or a press left
// open, shows up in a test.
class MouseTarget : public pg::Behaviour {
 public:
  PG_COMPONENT(MouseTarget)
  int downs = 0, ups = 0;
  void onMouseDown() override { ++downs; }
  void onMouseUp() override { ++ups; }
};

}  // namespace

TEST(InputKeys, InjectedKeysShowAtTheNextFrameForThatWholeFrame) {
  UiScene t([](pg::Scene& s, pg::GameObject&) { s.create("Watcher")->addComponent<KeyWatcher>(); });
  auto* w = t.get<KeyWatcher>("Watcher");
  auto& in = t.input();
  // Setting up the scene has already run a frame, whose entry would otherwise head the list.
  w->seen.clear();
  in.pressKey(pg::Key::Space);
  EXPECT_FALSE(in.getKey(pg::Key::Space));  // not before the frame begins
  // Six frames in three pairs give the six entries checked below: "down held", "held", then "up",
  // "-", then "down up", "-".
  t.game.frames(2);
  in.releaseKey(pg::Key::Space);
  t.game.frames(2);
  // Down and up inside one frame: both show, and it is not held afterwards.
  in.pressKey(pg::Key::Space);
  in.releaseKey(pg::Key::Space);
  t.game.frames(2);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"down held", "held", "up", "-", "down up", "-"}));

  // The driver's back key: one frame down, one frame up.
  w->key = pg::Key::Escape;
  w->seen.clear();
  // The driver runs the frames itself, which is why two entries appear without a call to frames().
  t.ui.back();
  EXPECT_EQ(w->seen, (std::vector<std::string>{"down held", "up"}));
}

TEST(InputKeys, BackKeyAxesAndDeveloperKeys) {
  UiScene t;
  auto& in = t.input();
  in.pressKey(pg::Key::Escape);
  in.pressKey(pg::Key::LeftArrow);
  in.pressKey(pg::Key::W);
  in.pressKey(pg::Key::C);
  t.game.frames(1);
  EXPECT_TRUE(in.backKeyDown());
  // Back and Escape are one key under two names: Escape was pressed and Back reports it.
  EXPECT_TRUE(in.getKeyDown(pg::Key::Back));
  EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), -1);
  EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 1);
  // An unknown axis name reads as 0 and is no error.
  EXPECT_FLOAT_EQ(in.getAxisRaw("Sideways"), 0);
  // Without the developer setting, shortcuts such as "delete every preference" stay dead.
  EXPECT_TRUE(in.getKeyDown(pg::Key::C));
  EXPECT_FALSE(in.getDevKeyDown(pg::Key::C));

  // The setting is chosen when a game is created, so a second game is needed. Input belongs to its
  // engine, so the key has to be pressed again there.
  testing_support::TestGameOptions dev = testing_support::bareOptions();
  dev.devKeys = true;
  testing_support::TestGame devGame(dev);
  devGame.loadBuilt("Empty", [](pg::Scene&) {});
  pg::Input::of(devGame.engine()).pressKey(pg::Key::C);
  devGame.frames(1);
  EXPECT_TRUE(pg::Input::of(devGame.engine()).getDevKeyDown(pg::Key::C));

  EXPECT_EQ(pg::keyFromName("back"), pg::Key::Escape);
  EXPECT_EQ(pg::keyFromName("Keypad5"), pg::Key::Keypad5);
  EXPECT_EQ(pg::keyFromName("7"), pg::Key::Alpha7);
  // An unknown name gives an empty optional, so a caller has to check before using the key.
  EXPECT_EQ(pg::keyFromName("nonsense"), std::nullopt);
  EXPECT_STREQ(pg::keyName(pg::Key::RightArrow), "RightArrow");
}

TEST(InputTouches, PhasesFollowTheInjectedEventsAndNonsenseIsIgnored) {
  UiScene t;
  auto& in = t.input();
  pg::Log::Capture log;
  // Finger 3 goes down first and therefore drives the single pointer, whose position is checked
  // below.
  in.touchDown(3, {100, 100});
  in.touchDown(5, {500, 300});
  t.game.frames(1);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(3)->phase, pg::TouchPhase::Began);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), pg::Vec2(100, 100));

  in.touchMove(3, {110, 90});
  t.game.frames(1);
  EXPECT_EQ(in.touch(3)->phase, pg::TouchPhase::Moved);
  // The delta is the new position less the previous one: 110 - 100 = 10 and 90 - 100 = -10.
  EXPECT_EQ(in.touch(3)->deltaPosition, pg::Vec2(10, -10));
  EXPECT_EQ(in.touch(5)->phase, pg::TouchPhase::Stationary);
  EXPECT_FALSE(in.pointerDown());

  // Lifted without a position, the touch ends where it last was, at (110, 90).
  in.touchUp(3);
  in.touchMove(42, {1, 1});  // a finger that is not down
  in.touchUp(43, {1, 1});
  t.game.frames(1);
  EXPECT_EQ(in.touch(3)->phase, pg::TouchPhase::Ended);
  EXPECT_EQ(in.touch(3)->position, pg::Vec2(110, 90));
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.touch(42), nullptr);
  EXPECT_TRUE(log.contains("touch 43 went up without going down"));
  // An ended touch stays readable for one frame and is then dropped. The pointer passes to finger
  // 5, which is still down.
  t.game.frames(1);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.pointerPosition(), pg::Vec2(500, 300));

  // Focus lost: everything held goes up at the next frame.
  in.pressKey(pg::Key::A);
  // This frame makes A a held key before everything is let go.
  t.game.frames(1);
  in.releaseAll();
  t.game.frames(1);
  EXPECT_TRUE(in.getKeyUp(pg::Key::A));
  // A touch lost this way is Canceled, not Ended, so code can tell it from a finger that was
  // lifted.
  EXPECT_EQ(in.touch(5)->phase, pg::TouchPhase::Canceled);
}

TEST(InputWorld, TouchesThatMissTheWidgetsReachThe3DObjectTheRayHits) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    s.create("MoveButton3D")->addComponent<MouseTarget>();
    ui_test::makeButton(s, &root, "CornerButton", {-540, 260}, {200, 200}, nullptr);
  });
  auto* target = t.get<MouseTarget>("MoveButton3D");
  pg::GameObject* obj = t.find("MoveButton3D");
  std::vector<pg::Vec2> asked;
  // The picker stands for the ray cast: points right of x = 600 hit the object. It also logs each
  // query, so the test can tell when the world was asked at all.
  t.input().setWorldPicker([&](pg::Vec2 p) -> pg::GameObject* {
    asked.push_back(p);
    return p.x > 600 ? obj : nullptr;
  });

  t.input().touchDown(1, {900, 360});
  t.game.frames(1);
  EXPECT_EQ(target->downs, 1);
  EXPECT_EQ(target->ups, 0);
  t.input().touchMove(1, {100, 360});  // dragged off: the up still goes to the pressed object
  t.input().touchUp(1, {100, 360});
  t.game.frames(1);
  EXPECT_EQ(target->ups, 1);
  // One query for the whole drag: the object is picked at touch down and kept, although the picker
  // would have returned null at x = 100.
  EXPECT_EQ(asked.size(), 1u);

  // A widget under the touch takes it; the world never hears of it.
  pg::Vec2 corner = ui_test::centreOf(t.find("CornerButton"));
  t.input().touchDown(2, corner);
  t.input().touchUp(2, corner);
  t.game.frames(1);
  EXPECT_EQ(asked.size(), 1u);

  // The driver taps 3D objects through the same path.
  t.game.scene().system<pg::UiSystem>().setProjector([](pg::Vec3) { return pg::Vec3(900, 360, 5); });
  EXPECT_TRUE(t.ui.tap("MoveButton3D"));
  // One more of each than before, so the touch on the corner button added nothing.
  EXPECT_EQ(target->downs, 2);
  EXPECT_EQ(target->ups, 2);
  obj->setActive(false);
  EXPECT_FALSE(t.ui.tap("MoveButton3D"));
}
