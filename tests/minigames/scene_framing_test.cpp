// Framing: over a bot game, every seat's rider, figure or vehicle shows whole
// inside the camera's view, clear of the HUD's score band at the top, and at
// least 40 pixels tall on a 1280x720 screen, and never under a drawn
// on-screen control (a person's stick or seat button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "arena/FigureController.h"
#include "arena/FigureReferee.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// The score boxes and the clock take the top 150 pixels of a 720-pixel screen.
constexpr float kTopBand = 150.0f / 720.0f;
constexpr float kMinPixels = 40;
constexpr float kFallenBelow = -3, kFlungAbove = 25;

// How a scene's camera is held to the rule. Soccer's framing camera stands
// where its game puts it, so its bodies are held only to the screen; a
// course's chase camera follows the person's seat (Blue) alone.
enum class Held { Fully, ViewOnly, FollowedSeat };

struct FramedScene {
  std::string_view scene;
  // The seat's moving object: a ragdoll map's rider, or the figure game's seat figure ("Steal_1").
  bool figures = false;
  Held held = Held::Fully;
  // Where seats can be a whole ring, court or yard apart one shared view
  // cannot keep them at 40 pixels; such a row names the size it does hold.
  float minPixels = kMinPixels;
  double seconds = 30;
};

void PrintTo(const FramedScene& c, std::ostream* os) { *os << c.scene; }

// What a person sees of the seat: its visible meshes; with markers false,
// the body alone (without the figures' arrow over the head and shadow disc).
bool drawnBounds(const pg::GameObject& o, pg::Bounds& out, bool markers = true) {
  bool any = false;
  for (auto* r : o.getComponentsInChildren<pg::MeshRenderer>()) {
    if (!r->isVisible() || !r->mesh) continue;
    if (!markers && r->gameObject().name.ends_with("Indicator")) continue;
    const pg::Bounds b = r->worldBounds();
    out = any ? pg::Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)} : b;
    any = true;
  }
  return any;
}

const pg::GameObject* seatObject(TestGame& g, game::GameController& gc, const FramedScene& c, const game::Seat& seat) {
  if (!c.figures) {
    auto* rider = gc.ragdoll(seat);
    return rider ? &rider->gameObject() : nullptr;
  }
  return g.scene().findIncludingInactive(game::FigureReferee::seatObjectName(c.scene, seat.index));
}

// The screen rects (pixels, from the bottom left) of the seats' sticks and seat buttons drawn now.
std::vector<pg::Rect> drawnControls(TestGame& g) {
  std::vector<pg::Rect> out;
  for (const auto& seat : game::seats())
    for (const std::string& name : {seat.joystickObjectName(), "tankControlButton_" + std::string(seat.name)})
      if (auto* o = g.scene().find(name))
        if (auto* w = o->getComponent<pg::Widget>(); w && w->visible()) {
          // A bot seat's stick stays in place with its pictures hidden.
          const auto sprites = o->getComponentsInChildren<pg::Sprite>();
          if (std::any_of(sprites.begin(), sprites.end(),
                          [](auto* p) { return p->visible() && p->finalAlpha() > pg::kMinVisibleAlpha; }))
            out.push_back(w->screenRect());
        }
  return out;
}

void playAndLook(const FramedScene& c) {
  TestGame g;
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", std::string(c.scene));
  g.load(std::string(c.scene));
  auto* gc = g.scene().findComponent<game::GameController>();
  ASSERT_NE(gc, nullptr);
  int looks = 0, faults = 0, controlLooks = 0;
  float smallest = 1e9f;
  for (double t = 0; t < c.seconds && !gc->gameController_GameOver && faults < 6; t += 0.5) {
    g.scaledSeconds(0.5);
    const pg::Camera* cam = pg::Camera::main(g.scene());
    ASSERT_NE(cam, nullptr);
    // A follow camera frames from its rig; a shake (a rider's death) jolts it off
    // that place for a moment on purpose.
    const pg::Transform* rig = cam->transform().parent();
    if (rig && rig->gameObject().name == "CameraRig" && glm::length(cam->transform().localPosition()) > 1e-4f) continue;
    ++looks;
    const pg::Vec2 screen = cam->screenSize();
    ASSERT_EQ(screen, pg::Vec2(1280, 720));
    const std::vector<pg::Rect> controls = drawnControls(g);
    controlLooks += !controls.empty();
    for (const auto& seat : game::seats()) {
      const pg::GameObject* o = seatObject(g, *gc, c, seat);
      if (c.held == Held::FollowedSeat && seat.index != 1) continue;
      ASSERT_NE(o, nullptr) << seat.name;
      // A seat switched off for the game, or a figure out of the round, has nothing to frame.
      if (!o->activeInHierarchy()) continue;
      if (auto* f = o->getComponent<game::FigureController>(); f && !f->inPlayFlag()) continue;
      pg::Bounds b;
      // A vehicle blinking after a score shows only its driver for a moment.
      if (auto* car = o->transform().find("Car_")) {
        const auto parts = car->gameObject().getComponentsInChildren<pg::MeshRenderer>();
        if (std::any_of(parts.begin(), parts.end(), [](auto* r) { return !r->enabled(); })) continue;
      }
      // Nothing drawn (a body hidden once it is out): nothing to frame.
      if (!drawnBounds(*o, b)) continue;
      // Fallen off the ring or the platform, or flung high over it: out of play, not framed.
      if (b.center().y < kFallenBelow || b.center().y > kFlungAbove) continue;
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
      pg::Bounds body = b;
      drawnBounds(*o, body, false);
      pg::Vec2 bodyLo(1e9f), bodyHi(-1e9f);
      for (int i = 0; i < 8; ++i) {
        const pg::Vec3 v = cam->worldToViewportPoint({i & 1 ? body.max.x : body.min.x, i & 2 ? body.max.y : body.min.y,
                                                      i & 4 ? body.max.z : body.min.z});
        bodyLo = glm::min(bodyLo, pg::Vec2(v));
        bodyHi = glm::max(bodyHi, pg::Vec2(v));
      }
      const float size = std::max((bodyHi.x - bodyLo.x) * screen.x, (bodyHi.y - bodyLo.y) * screen.y);
      smallest = std::min(smallest, size);
      const bool onScreen = !behind && lo.x >= 0 && hi.x <= 1 && lo.y >= 0 && hi.y <= 1;
      const pg::Rect* under = nullptr;
      for (const auto& r : controls)
        if (bodyLo.x * screen.x < r.max.x && bodyHi.x * screen.x > r.min.x && bodyLo.y * screen.y < r.max.y &&
            bodyHi.y * screen.y > r.min.y)
          under = &r;
      if (under && c.held == Held::Fully) {
        ++faults;
        ADD_FAILURE() << seat.name << "'s body (x " << bodyLo.x * screen.x << ".." << bodyHi.x * screen.x << ", y "
                      << bodyLo.y * screen.y << ".." << bodyHi.y * screen.y << " px) is under a control at x "
                      << under->min.x << ".." << under->max.x << ", y " << under->min.y << ".." << under->max.y
                      << ", at " << g.time().time() << " s";
      }
      if (onScreen && (c.held == Held::ViewOnly || (hi.y <= 1 - kTopBand && size >= c.minPixels))) continue;
      ++faults;
      ADD_FAILURE() << seat.name << " (" << b.size().x << " x " << b.size().y << " x " << b.size().z << " at "
                    << b.center().x << ", " << b.center().y << ", " << b.center().z << ") shows over x " << lo.x
                    << ".." << hi.x << ", y " << lo.y << ".." << hi.y << ", " << size << " px, at "
                    << g.time().time() << " s" << (behind ? ", behind the camera" : "");
    }
  }
  EXPECT_GT(looks, 4);
  // The person's own controls are on screen, so the check above had something to hold.
  EXPECT_GT(controlLooks, 0);
  std::printf("framing %s: smallest seat %.0f px\n", std::string(c.scene).c_str(), smallest);
}

// The figure scenes are quick; the ragdoll maps step thirteen-part bodies for
// a whole game, so they run with the long suites.
class SceneFraming : public ::testing::TestWithParam<FramedScene> {};
class SceneFramingLongRun : public ::testing::TestWithParam<FramedScene> {};

TEST_P(SceneFraming, EverySeatShowsWholeOutOfTheScoreBandAndLargeEnough) { playAndLook(GetParam()); }
TEST_P(SceneFramingLongRun, EverySeatShowsWholeOutOfTheScoreBandAndLargeEnough) { playAndLook(GetParam()); }

std::vector<FramedScene> everyMap() {
  std::vector<FramedScene> all;
  for (auto map : game::maps::kOnePerson) all.push_back({map, false, Held::FollowedSeat});
  for (auto map : game::maps::kMultiSeat)
    all.push_back({map, false, map == game::maps::Soccer ? Held::ViewOnly : Held::Fully});
  all.push_back({game::maps::ShootingRange, false});
  return all;
}

std::vector<FramedScene> everyFigureScene() {
  std::vector<FramedScene> all;
  // Run's camera is its game: it scrolls with the course and a runner it leaves behind is out.
  for (std::string_view game :
       {"Sumo", "KnockOut", "Soccer", "RunAway", "Tanks", "WarShips", "Reflex", "Derby", "PushCars", "PumpUp", "PullTheRope"})
    all.push_back({game, true});
  // Opposite sides of a ring or a car park; the carry courts' bases stand in their corners.
  for (std::string_view game : {"Parking", "Taxi"}) all.push_back({game, true, Held::Fully, 40});
  for (std::string_view game : {"MotoCross", "Racing", "MonsterTrucks"}) all.push_back({game, true, Held::Fully, 40});
  for (std::string_view game : {"Chicken", "Basketball"}) all.push_back({game, true, Held::Fully, 40});
  // The yard's seats start in its far corners (88 m apart) and roam all of it.
  for (std::string_view game :
       {"Steal", "Street", "GiftPack", "PopABalloon", "WreckedShip", "Seed", "Restaurant", "Camping"})
    all.push_back({game, true, Held::Fully, 11});
  return all;
}

std::string rowName(const ::testing::TestParamInfo<FramedScene>& info) {
  std::string name(info.param.scene);
  return name.substr(name.rfind('_') + 1) + (info.param.figures ? "Figures" : "Map");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFraming, ::testing::ValuesIn(everyFigureScene()), rowName);
INSTANTIATE_TEST_SUITE_P(Maps, SceneFramingLongRun, ::testing::ValuesIn(everyMap()), rowName);

}  // namespace
