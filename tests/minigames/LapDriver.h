#pragma once
// A person's hand on a lap map: a finger on a seat's on-screen stick that
// steers the seat's car at the next gate it still needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "minigames/RacingController.h"
#include "platform/input/Input.h"
#include "platform/ui/TapTarget.h"
#include "tests/support/TestGame.h"

namespace minigame_test {

using testing_support::TestGame;

// A person's finger on a seat's on-screen stick, pointing it each frame toward
// a spot on the ground, as a player watching the map would.
class Finger {
 public:
  Finger(TestGame& g, std::string stick, int touch) : g_(g), stick_(std::move(stick)), touch_(touch) {}

  ::testing::AssertionResult press() {
    const pg::StickAim aim = pg::ui::aimStick(g_.scene(), stick_);
    if (!aim) return ::testing::AssertionFailure() << stick_ << " cannot be held: " << aim.refusal;
    centre_ = aim.centre;
    radius_ = aim.radiusPixels;
    pg::Input::of(g_.engine()).touchDown(touch_, centre_);
    return ::testing::AssertionSuccess();
  }
  void lift() { pg::Input::of(g_.engine()).touchUp(touch_); }

  void pointAt(pg::Vec3 from, pg::Vec3 to) {
    const pg::Vec3 d = to - from;
    const float len = std::hypot(d.x, d.z);
    if (len < 1e-3f) return;
    // The map camera looks down -z from +z: the stick's right is -x, its up is -z.
    const pg::Vec2 dir(-d.x / len, -d.z / len);
    pg::Input::of(g_.engine()).touchMove(touch_, centre_ + dir * (radius_ * 0.9f));
  }

 private:
  TestGame& g_;
  std::string stick_;
  int touch_;
  pg::Vec2 centre_{0, 0};
  float radius_ = 0;
};

// A person drives the lap (Blue's stick unless told otherwise): the finger points at the next gate the car still needs.
class LapDriver {
 public:
  LapDriver(TestGame& g, game::RacingController& car, std::string stick = "Joystick_Blue", int touch = 71)
      : g_(g), car_(car), finger_(g, std::move(stick), touch) {}

  ::testing::AssertionResult press() { return finger_.press(); }
  void lift() { finger_.lift(); }

  void steer() {
    if (car_.isAllCheckPointsTaken()) roundedTheTrack_ = true;
    if (pg::GameObject* target = nextGate())
      finger_.pointAt(car_.transform().position(), target->transform().position());
  }

  // Every checkpoint was passed at least once: the laps were driven, not got at the start.
  bool roundedTheTrack() const { return roundedTheTrack_; }

 private:
  pg::GameObject* nextGate() {
    for (size_t i = 0; i < car_.checkPoints.size() && i < car_.checkPointsObj.size(); ++i)
      if (!car_.checkPoints[i]) return car_.checkPointsObj[i].get();
    return g_.find("FinishLine");
  }

  TestGame& g_;
  game::RacingController& car_;
  Finger finger_;
  bool roundedTheTrack_ = false;
};

}  // namespace minigame_test
