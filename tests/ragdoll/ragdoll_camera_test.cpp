// The ragdoll maps' camera pose makes the stick read the way the screen looks:
// pushed right the player walks to the right of the screen, pushed up it walks
// up the screen (away from the viewer).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "scenes/prefabs/RagdollPlayer.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

struct Push {
  pg::Key key;  // Blue's keyboard stick: W up, A left, S down, D right
  pg::Vec2 screen;
};

TEST(RagdollMapCamera, StickDirectionsMoveThePlayerTheSameWayOnScreen) {
  const Push table[] = {
      {pg::Key::D, {1, 0}}, {pg::Key::A, {-1, 0}}, {pg::Key::W, {0, 1}}, {pg::Key::S, {0, -1}}};
  for (const Push& push : table) {
    TestGame game{ragdoll_test::arenaOptions()};
    SCOPED_TRACE(static_cast<int>(push.key));
    game.loadBuilt("RagdollCamera", [](pg::Scene& s) {
      // Facing 45 degrees, as the seats start on the maps.
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}, 45}});
      auto* cam = s.create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().setPosition(scenes::kRagdollMapCamera.position);
      cam->transform().setEulerAngles(scenes::kRagdollMapCamera.eulerAngles);
      cam->addComponent<pg::Camera>();
    });
    auto* blue = ragdoll_test::player(game, SeatColor::Blue);
    auto* cam = pg::Camera::main(game.scene());
    ASSERT_NE(cam, nullptr);
    game.scaledSeconds(1);
    // Held: the body turns to the stick, then walks; the walk is measured.
    auto& input = pg::Input::of(game.engine());
    input.pressKey(push.key);
    game.scaledSeconds(0.75);
    const pg::Vec3 from = cam->worldToScreenPoint(blue->Root->transform().position());
    ASSERT_GT(from.z, 0);  // in front of the camera
    game.scaledSeconds(1);
    input.releaseKey(push.key);
    const pg::Vec3 to = cam->worldToScreenPoint(blue->Root->transform().position());
    const pg::Vec2 moved{to.x - from.x, to.y - from.y};
    // Most of the move lies along the pushed direction, and it is a walk, not a
    // sway: about ten units, which the perspective shows as 100 pixels going
    // away and over 300 coming near (a standing body sways a few pixels).
    EXPECT_GT(glm::dot(moved, push.screen), 50.0f) << moved.x << ", " << moved.y;
    EXPECT_GT(glm::dot(moved, push.screen), 0.8f * glm::length(moved)) << moved.x << ", " << moved.y;
  }
}

}  // namespace
