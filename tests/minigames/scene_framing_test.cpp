// Framing: over a bot game, every seat's rider, figure or vehicle shows whole
// inside the camera's view, clear of the HUD's score band at the top, and at
// least 40 pixels tall on a 1280x720 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// The score boxes and the clock take the top 150 pixels of a 720-pixel screen.
constexpr float kTopBand = 150.0f / 720.0f;
constexpr float kMinPixels = 40;
constexpr float kFallenBelow = -3;

// How a scene's camera is held to the rule. Soccer's framing camera stands
// where its game puts it, so its bodies are held only to the screen; a
// course's chase camera follows the person's seat (Blue) alone. Where seats
// can be a whole ring or yard apart (the figure Racing and MotoCross rings,
// the Steal yard's corner spawns) one shared view cannot keep them at full
// size, so those too are held to the screen alone.
enum class Held { Fully, ViewOnly, FollowedSeat };

struct FramedScene {
  std::string_view scene;
  // The seat's moving object: a ragdoll map's rider (empty) or "<prefix><seat number>".
  std::string_view figurePrefix;
  Held held = Held::Fully;
  double seconds = 30;
};

void PrintTo(const FramedScene& c, std::ostream* os) { *os << c.scene; }

// What a person sees of the seat: its visible meshes.
bool drawnBounds(const pg::GameObject& o, pg::Bounds& out) {
  bool any = false;
  for (auto* r : o.getComponentsInChildren<pg::MeshRenderer>()) {
    if (!r->isVisible() || !r->mesh) continue;
    const pg::Bounds b = r->worldBounds();
    out = any ? pg::Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)} : b;
    any = true;
  }
  return any;
}

const pg::GameObject* seatObject(TestGame& g, game::GameController& gc, const FramedScene& c, const game::Seat& seat) {
  if (c.figurePrefix.empty()) {
    auto* rider = gc.ragdoll(seat);
    return rider ? &rider->gameObject() : nullptr;
  }
  return g.find(std::string(c.figurePrefix) + std::to_string(seat.index));
}

void playAndLook(const FramedScene& c) {
  TestGame g;
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", std::string(c.scene));
  g.load(std::string(c.scene));
  auto* gc = g.scene().findComponent<game::GameController>();
  ASSERT_NE(gc, nullptr);
  int looks = 0, faults = 0;
  for (double t = 0; t < c.seconds && !gc->gameController_GameOver && faults < 6; t += 0.5, ++looks) {
    g.scaledSeconds(0.5);
    const pg::Camera* cam = pg::Camera::main(g.scene());
    ASSERT_NE(cam, nullptr);
    const pg::Vec2 screen = cam->screenSize();
    ASSERT_EQ(screen, pg::Vec2(1280, 720));
    for (const auto& seat : game::seats()) {
      const pg::GameObject* o = seatObject(g, *gc, c, seat);
      if (c.held == Held::FollowedSeat && seat.index != 1) continue;
      // A seat switched off for the game has nothing on screen to frame.
      if (!o || !o->activeInHierarchy()) continue;
      pg::Bounds b;
      // Nothing drawn (a body hidden once it is out): nothing to frame.
      if (!drawnBounds(*o, b)) continue;
      // Fallen off the ring or the platform: out of the game, not framed.
      if (b.center().y < kFallenBelow) continue;
      pg::Vec2 lo(1e9f), hi(-1e9f);
      bool behind = false;
      for (int i = 0; i < 8; ++i) {
        const pg::Vec3 v = cam->worldToViewportPoint(
            {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
        behind = behind || v.z <= 0;
        lo = glm::min(lo, pg::Vec2(v));
        hi = glm::max(hi, pg::Vec2(v));
      }
      // A rider lying down or a car seen from above is as large as its longer side.
      const float size = std::max((hi.x - lo.x) * screen.x, (hi.y - lo.y) * screen.y);
      const bool onScreen = !behind && lo.x >= 0 && hi.x <= 1 && lo.y >= 0 && hi.y <= 1;
      if (onScreen && (c.held == Held::ViewOnly || (hi.y <= 1 - kTopBand && size >= kMinPixels))) continue;
      ++faults;
      ADD_FAILURE() << seat.name << " (" << b.size().x << " x " << b.size().y << " x " << b.size().z << " at "
                    << b.center().x << ", " << b.center().y << ", " << b.center().z << ") shows over x " << lo.x
                    << ".." << hi.x << ", y " << lo.y << ".." << hi.y << ", " << size << " px, at "
                    << g.time().time() << " s" << (behind ? ", behind the camera" : "");
    }
  }
  EXPECT_GT(looks, 4);
}

// The figure scenes are quick; the ragdoll maps step thirteen-part bodies for
// a whole game, so they run with the long suites.
class SceneFraming : public ::testing::TestWithParam<FramedScene> {};
class SceneFramingLongRun : public ::testing::TestWithParam<FramedScene> {};

TEST_P(SceneFraming, EverySeatShowsWholeOutOfTheScoreBandAndLargeEnough) { playAndLook(GetParam()); }
TEST_P(SceneFramingLongRun, EverySeatShowsWholeOutOfTheScoreBandAndLargeEnough) { playAndLook(GetParam()); }

std::vector<FramedScene> everyMap() {
  std::vector<FramedScene> all;
  for (auto map : game::maps::kOnePerson) all.push_back({map, "", Held::FollowedSeat});
  for (auto map : game::maps::kMultiSeat)
    all.push_back({map, "", map == game::maps::Soccer ? Held::ViewOnly : Held::Fully});
  all.push_back({game::maps::ShootingRange, ""});
  return all;
}

std::vector<FramedScene> everyFigureScene() {
  std::vector<FramedScene> all;
  // Run's camera is its game: it scrolls with the course and a runner it leaves behind is out.
  for (std::string_view figures :
       {"Sumo_", "KnockOut_", "Soccer_", "RunAway_", "Tanks_", "WarShips_", "Reflex_", "MotoCross_", "Racing_",
        "Parking_", "Taxi_", "MonsterTrucks_", "Derby_", "Steal_", "Street_", "GiftPack_", "PopABalloon_",
        "WreckedShip_", "Seed_", "Restaurant_", "Camping_", "PushCars_", "PumpUp_", "PullTheRope_", "Chicken_",
        "Basketball_"})
    all.push_back({figures.substr(0, figures.size() - 1), figures,
                   figures == "Racing_" || figures == "MotoCross_" || figures == "Steal_" ? Held::ViewOnly : Held::Fully});
  return all;
}

std::string rowName(const ::testing::TestParamInfo<FramedScene>& info) {
  std::string name(info.param.scene);
  return name.substr(name.rfind('_') + 1) + (info.param.figurePrefix.empty() ? "Map" : "Figures");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFraming, ::testing::ValuesIn(everyFigureScene()), rowName);
INSTANTIATE_TEST_SUITE_P(Maps, SceneFramingLongRun, ::testing::ValuesIn(everyMap()), rowName);

}  // namespace
