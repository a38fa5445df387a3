// Touches on 3D objects land on what is drawn under them, whichever camera
// draws it: cameras side by side, a camera drawn over another, a camera that
// leaves a layer out, and the aim of a tap by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldPicker.h"
#include "platform/render/Camera.h"
#include "platform/ui/TapTarget.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

class Presses : public pg::Behaviour {
 public:
  PG_COMPONENT(Presses)
  int downs = 0, ups = 0;
  void onMouseDown() override { ++downs; }
  void onMouseUp() override { ++ups; }
};

pg::GameObject* target(pg::Scene& s, const std::string& name, pg::Vec3 at, int layer = 0) {
  auto* o = s.create(name);
  o->transform().setPosition(at);
  o->setLayer(layer);
  o->addComponent<pg::BoxCollider>();
  o->addComponent<Presses>();
  return o;
}

pg::Camera* camera(pg::Scene& s, const std::string& name, pg::Vec3 at, pg::ViewportRect rect, float depth) {
  auto* o = s.create(name);
  o->transform().setPosition(at);  // looking along +z
  auto* c = o->addComponent<pg::Camera>();
  c->rect = rect;
  c->depth = depth;
  return c;
}

// Two cameras side by side, each looking at its own box; a third box on a
// layer only the right camera draws, in front of the right box's neighbour.
struct Split {
  pg::Camera *left = nullptr, *right = nullptr;  // before the scene, which sets them
  UiScene t;
  explicit Split()
      : t([this](pg::Scene& s, pg::GameObject&) {
          left = camera(s, "LeftCam", {0, 0, -10}, {0, 0, 0.5f, 1}, 0);
          left->gameObject().tag = "MainCamera";
          right = camera(s, "RightCam", {100, 0, -10}, {0.5f, 0, 0.5f, 1}, 0);
          target(s, "LeftBox", {0, 0, 0});
          target(s, "RightBox", {100, 0, 0});
        }) {
    pg::installWorldPicker(t.game.engine());
  }
  Presses* presses(const std::string& name) { return t.get<Presses>(name); }
  void touch(int id, pg::Vec2 p) {
    t.input().touchDown(id, p);
    t.input().touchUp(id, p);
    t.game.frames(1);
  }
};

}  // namespace

TEST(WorldTaps, EachCameraHitsWhatItDrawsOnItsOwnPartOfTheScreen) {
  Split w;
  pg::Scene& s = w.t.game.scene();
  const pg::Vec3 l = w.left->worldToScreenPoint({0, 0, 0}), r = w.right->worldToScreenPoint({100, 0, 0});
  EXPECT_NEAR(l.x, 320, 1);  // the centres of the two halves
  EXPECT_NEAR(r.x, 960, 1);
  // A mouse (touch 0) and a finger (touch 3) alike.
  w.touch(0, {r.x, r.y});
  w.touch(3, {l.x, l.y});
  EXPECT_EQ(w.presses("RightBox")->downs, 1);
  EXPECT_EQ(w.presses("LeftBox")->downs, 1);
  EXPECT_EQ(w.presses("RightBox")->ups, 1);
  // The main camera's projection of the right box is far off screen: only the camera drawing it finds it.
  pg::TapAim aim = pg::ui::aimTap(s, "RightBox");
  ASSERT_TRUE(aim) << aim.refusal;
  EXPECT_NEAR(aim.point.x, r.x, 1);
  EXPECT_TRUE(w.t.ui.tap("RightBox"));
  EXPECT_EQ(w.presses("RightBox")->downs, 2);
  // Beside the boxes nothing is hit.
  w.touch(0, {r.x + 200, r.y});
  EXPECT_EQ(pg::pickWorldObject(s, {r.x + 200, r.y}), nullptr);
  EXPECT_EQ(w.presses("RightBox")->downs + w.presses("LeftBox")->downs, 3);
}

TEST(WorldTaps, ACameraDrawnOnTopIsAskedFirstAndSeesOnlyTheLayersItDraws) {
  Split w;
  pg::Scene& s = w.t.game.scene();
  // A full-screen overlay camera, drawn last, that draws only layer 9: a box on
  // layer 9 right in front of it, and a box on layer 0 in front of it too.
  auto* overlay = camera(s, "OverlayCam", {0, 50, -10}, {}, 5);
  overlay->cullingMask = 1u << 9;
  auto* badge = target(s, "Badge", {0, 50, -5}, 9);
  target(s, "Hidden", {0.3f, 50, -7}, 0);  // drawn by no camera: the overlay leaves layer 0 out
  const pg::Vec3 p = overlay->worldToScreenPoint(badge->transform().position());
  EXPECT_EQ(pg::pickWorldObject(s, {p.x, p.y}), badge);
  // Where the overlay draws nothing the touch goes through to the cameras under it.
  const pg::Vec3 r = w.right->worldToScreenPoint({100, 0, 0});
  EXPECT_EQ(pg::pickWorldObject(s, {r.x, r.y}), w.t.find("RightBox"));
  // A tap by name aims where the overlay draws the badge; an object no camera draws is refused.
  pg::TapAim aim = pg::ui::aimTap(s, "Badge");
  ASSERT_TRUE(aim) << aim.refusal;
  EXPECT_NEAR(aim.point.x, p.x, 1);
  EXPECT_NEAR(aim.point.y, p.y, 1);
  EXPECT_FALSE(pg::ui::aimTap(s, "Hidden"));
  // Points that are no place on the screen hit nothing.
  EXPECT_EQ(pg::pickWorldObject(s, {NAN, 10}), nullptr);
  EXPECT_EQ(pg::pickWorldObject(s, {-5000, -5000}), nullptr);
}
