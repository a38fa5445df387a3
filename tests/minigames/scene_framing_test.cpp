// Framing: over a bot game, every seat's rider or vehicle stays inside the
// camera's view and clear of the HUD's score band at the top.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/render/Camera.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// The score boxes and the clock take the top 150 pixels of a 720-pixel screen.
constexpr float kTopBand = 150.0f / 720.0f;

struct FramedScene {
  std::string_view scene;
  // The seat's moving body: a ragdoll map's rider (empty) or "<prefix><seat number>".
  std::string_view figurePrefix;
  double seconds;
};

void PrintTo(const FramedScene& c, std::ostream* os) { *os << c.scene; }

pg::Vec3 bodyOf(TestGame& g, game::GameController& gc, const FramedScene& c, const game::Seat& seat, bool& found) {
  found = false;
  if (c.figurePrefix.empty()) {
    auto* rider = gc.ragdoll(seat);
    if (!rider || !rider->Root) return {};
    found = true;
    return rider->Root->transform().position();
  }
  auto* o = g.find(std::string(c.figurePrefix) + std::to_string(seat.index));
  if (!o) return {};
  found = true;
  return o->transform().position();
}

class SceneFraming : public ::testing::TestWithParam<FramedScene> {};

TEST_P(SceneFraming, EverySeatStaysInViewAndOutOfTheScoreBand) {
  const FramedScene& c = GetParam();
  TestGame g;
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", std::string(c.scene));
  g.load(std::string(c.scene));
  auto* gc = g.scene().findComponent<game::GameController>();
  ASSERT_NE(gc, nullptr);
  int looks = 0;
  for (double t = 0; t < c.seconds && !gc->gameController_GameOver; t += 0.5, ++looks) {
    g.scaledSeconds(0.5);
    const pg::Camera* cam = pg::Camera::main(g.scene());
    ASSERT_NE(cam, nullptr);
    for (const auto& seat : game::seats()) {
      bool found = false;
      const pg::Vec3 at = bodyOf(g, *gc, c, seat, found);
      ASSERT_TRUE(found) << seat.name;
      const pg::Vec3 v = cam->worldToViewportPoint(at);
      EXPECT_GT(v.z, 0) << seat.name << " behind the camera at " << g.time().time();
      EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 - kTopBand)
          << seat.name << " at (" << at.x << ", " << at.y << ", " << at.z << ") shows at (" << v.x << ", " << v.y
          << ") at " << g.time().time() << " s";
    }
  }
  EXPECT_GT(looks, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneFraming,
    ::testing::Values(FramedScene{"_234Players_Map_7_Racing", "", 30}, FramedScene{"_234Players_Map_8_MotoCross", "", 30},
                      FramedScene{"_234Players_Map_12_MonsterTrucks", "", 30}, FramedScene{"Racing", "Racing_", 30},
                      FramedScene{"MotoCross", "MotoCross_", 30}, FramedScene{"MonsterTrucks", "MonsterTrucks_", 30},
                      FramedScene{"Basketball", "Basketball_", 30}),
    [](const auto& info) {
      std::string name(info.param.scene);
      return name.substr(name.rfind('_') + 1) + (info.param.figurePrefix.empty() ? "Map" : "Figures");
    });

}  // namespace
