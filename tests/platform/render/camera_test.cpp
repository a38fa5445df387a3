/*
 * Checks the camera's mapping between world and screen, the choice of the main camera, and what
 * happens with senseless field values. Scenes are built through TestGame, with the camera's fields
 * set directly on the component. The mapping is tested as a round trip, world to screen to ray and
 * back, for several views, so the directions have to agree with each other and not merely look
 * plausible alone. The choice of main camera is tested both by a fresh search and through a cache
 * the caller keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/TestGame.h"

namespace {

using pg::Vec2;
using pg::Vec3;

// A camera on a new object tagged MainCamera.
pg::Camera* taggedMainCamera(pg::Scene& s, const char* name = "Main Camera") {
  auto* o = s.create(name);
  o->tag = "MainCamera";
  return o->addComponent<pg::Camera>();
}

// Takes away the part of the offset that runs along the ray and measures what is left. This holds
// for a unit direction, and it measures to the whole line, so a point behind the origin can count
// as near.
float distanceToRay(const pg::Ray& r, Vec3 p) {
  Vec3 d = p - r.origin;
  return glm::length(d - r.direction * glm::dot(d, r.direction));
}

// One view to test. The rect is in fractions of the screen, and leaving it as {} keeps the
// default.
struct CameraCase {
  const char* what;
  bool orthographic;
  float fov;
  pg::ViewportRect rect;
  int screenW, screenH;
  Vec3 position;
  Vec3 euler;
};

class RenderCamera : public ::testing::TestWithParam<CameraCase> {};

// Points seen by the camera go to the screen and come back along the ray
// through that screen point; the screen point of any point on that ray is the same.
TEST_P(RenderCamera, WorldToScreenAndScreenToRayRoundTrip) {
  const CameraCase& c = GetParam();
  testing_support::TestGame game(testing_support::bareOptions());
  pg::Camera* cam = nullptr;
  game.loadBuilt("Cam", [&](pg::Scene& s) {
    auto* o = s.create("Main Camera");
    o->tag = "MainCamera";
    o->transform().setPosition(c.position);
    o->transform().setEulerAngles(c.euler);
    cam = o->addComponent<pg::Camera>();
    cam->orthographic = c.orthographic;
    cam->fieldOfView = c.fov;
    cam->orthographicSize = 6;
    cam->rect = c.rect;
  });
  // The screen size has to be set before any conversion, since the pixel rect and the aspect are
  // derived from it.
  pg::Screen::install(game.engine()).setSize(c.screenW, c.screenH);
  // Given in the camera's own space, all in front of it, so each z is also the depth expected on
  // the screen point: {3, -2, 12} must come back with a depth of 12.
  const Vec3 offsets[] = {{0, 0, 10}, {3, -2, 12}, {-4, 1.5f, 25}, {1, 2, 4}};
  for (Vec3 local : offsets) {
    Vec3 world = cam->transform().transformPoint(local);
    Vec3 screen = cam->worldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.what;
    pg::Ray ray = cam->screenPointToRay(Vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // The error allowed grows with depth, because a small error in direction spreads along the
    // ray: 0.011 at depth 10, 0.026 at depth 25.
    EXPECT_LT(distanceToRay(ray, world), 1e-3f * (1 + local.z)) << c.what;
    // Further along the same ray: the same pixel.
    Vec3 further = cam->worldToScreenPoint(ray.getPoint(40));
    // The point 40 along the ray is at another depth than the first one, so this would catch a ray
    // with a slightly wrong direction that still passed close to the first point.
    EXPECT_NEAR(further.x, screen.x, 0.05f) << c.what;
    EXPECT_NEAR(further.y, screen.y, 0.05f) << c.what;
    // And back from the screen point with its depth.
    Vec3 back = cam->screenToWorldPoint(screen);
    EXPECT_LT(glm::length(back - world), 2e-3f * (1 + local.z)) << c.what;
  }
  // The centre of the camera's rect looks straight ahead.
  pg::Vec4 r = cam->pixelRect();
  // The rect's z and w are its width and height. For the right half of a 1280 by 720 screen it
  // starts at x = 640 and is 640 wide, so straight ahead is pixel 960, 360.
  Vec3 ahead = cam->worldToScreenPoint(cam->transform().position() + cam->transform().forward() * 7.0f);
  EXPECT_NEAR(ahead.x, r.x + r.z / 2, 0.05f) << c.what;
  EXPECT_NEAR(ahead.y, r.y + r.w / 2, 0.05f) << c.what;
}

// Cases are named by index because their descriptions hold spaces and commas, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    RenderViews, RenderCamera,
    ::testing::Values(
        CameraCase{"perspective, reference screen", false, 60, {}, 1280, 720, {0, 12, -14}, {40, 0, 0}},
        CameraCase{"narrow field of view", false, 13.2f, {}, 1280, 720, {5, 3, -30}, {5, 20, 0}},
        CameraCase{"portrait screen", false, 44, {}, 720, 1280, {0, 2, 0}, {0, 180, 10}},
        CameraCase{"right half of the screen", false, 60, {0.5f, 0, 0.5f, 1}, 1280, 720, {1, 1, 1}, {30, -45, 0}},
        CameraCase{"orthographic", true, 60, {}, 1280, 720, {0, 20, 0}, {90, 0, 0}},
        CameraCase{"orthographic, quarter rect", true, 60, {0.25f, 0.25f, 0.5f, 0.5f}, 1920, 1080, {2, 5, -8},
                   {20, 10, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

// Y up in the world is up on the screen, X right is right, from a camera looking along +Z.
TEST(RenderCameraAxes, ScreenPointsRunRightAndUpFromTheBottomLeft) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::Camera* cam = nullptr;
  game.loadBuilt("Cam", [&](pg::Scene& s) { cam = taggedMainCamera(s); });
  // No size is set in this test, so the centre of 640, 360 also pins the default screen at 1280 by
  // 720.
  Vec3 centre = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  EXPECT_GT(cam->worldToScreenPoint({1, 0, 10}).x, centre.x);
  EXPECT_GT(cam->worldToScreenPoint({0, 1, 10}).y, centre.y);
  // Behind the camera: negative depth, not seen.
  EXPECT_LT(cam->worldToScreenPoint({0, 0, -5}).z, 0);
  EXPECT_FALSE(cam->seesPoint({0, 0, -5}));
  EXPECT_TRUE(cam->seesPoint({0, 0, 5}));
}

TEST(RenderCameraMain, IsTheFirstActiveEnabledCameraTaggedMainCamera) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::Camera *untagged = nullptr, *inactive = nullptr, *disabled = nullptr, *wanted = nullptr, *later = nullptr;
  pg::GameObject* inactiveObject = nullptr;
  game.loadBuilt("Cams", [&](pg::Scene& s) {
    untagged = s.create("Other")->addComponent<pg::Camera>();
    // The order of these calls matters: among cameras that qualify, the one whose object was
    // created first wins.
    auto make = [&](const char* name) { return taggedMainCamera(s, name); };
    inactive = make("Inactive");
    inactiveObject = &inactive->gameObject();
    inactiveObject->setActive(false);
    disabled = make("Disabled");
    disabled->setEnabled(false);
    wanted = make("Wanted");
    later = make("Later");
  });
  EXPECT_EQ(pg::Camera::main(game.scene()), wanted);
  wanted->setEnabled(false);
  EXPECT_EQ(pg::Camera::main(game.scene()), later);
  // Switching an earlier object on takes the place from a later camera that was already main; the
  // choice does not stick.
  inactiveObject->setActive(true);
  EXPECT_EQ(pg::Camera::main(game.scene()), inactive);
  // All cameras draw by depth, then creation order.
  untagged->depth = 5;
  // The tag does not count here, but being active and enabled does: the untagged camera, Inactive
  // and Later remain. The untagged one was created first, so its place at the end comes from its
  // depth of 5.
  auto all = pg::Camera::allCameras(game.scene());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.back(), untagged);
}

// A caller that keeps the camera list between asks sees every change the full search sees.
TEST(RenderCameraMain, AKeptListFollowsTagsFlagsNewCamerasAndDestruction) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::Camera *first = nullptr, *second = nullptr;
  pg::GameObject* bare = nullptr;
  game.loadBuilt("Cams", [&](pg::Scene& s) {
    // Created before the two tagged cameras, so a camera given to it later still comes first:
    // order follows the object, not when the component was added.
    bare = s.create("Bare");
    first = taggedMainCamera(s, "First");
    second = taggedMainCamera(s, "Second");
  });
  // Kept through every change below; a fresh cache for each row would hide a stale entry.
  pg::Camera::MainCache cache;
  pg::Camera* added = nullptr;
  struct Change {
    const char* what;
    std::function<void()> make;
    // A function rather than a pointer, because the added camera does not exist yet when the table
    // is built. It is asked after the change has been made.
    std::function<pg::Camera*()> expected;
  };
  const Change changes[] = {
      {"nothing yet", [] {}, [&] { return first; }},
      {"first's tag taken away", [&] { first->gameObject().tag = "Untagged"; }, [&] { return second; }},
      {"a camera added to an earlier object",
       [&] {
         bare->tag = "MainCamera";
         added = bare->addComponent<pg::Camera>();
       },
       [&] { return added; }},
      {"that object switched off", [&] { bare->setActive(false); }, [&] { return second; }},
      {"first tagged again", [&] { first->gameObject().tag = "MainCamera"; }, [&] { return first; }},
      {"first disabled", [&] { first->setEnabled(false); }, [&] { return second; }},
      {"second destroyed", [&] { game.scene().destroy(&second->gameObject()); }, [&] { return nullptr; }},
  };
  // The rows build on each other: each starts from the state the one before it left, so they
  // cannot be reordered or run singly.
  for (const auto& c : changes) {
    c.make();
    game.frames(1);
    EXPECT_EQ(pg::Camera::main(game.scene()), c.expected()) << c.what;
    EXPECT_EQ(pg::Camera::main(game.scene(), cache), c.expected()) << c.what;
  }
}

TEST(RenderCameraBadFields, OddPlanesAndRectsGiveFiniteResultsNotACrash) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::Camera* cam = nullptr;
  game.loadBuilt("Cam", [&](pg::Scene& s) { cam = taggedMainCamera(s); });
  // The near plane is negative and the far plane lies behind it, and with a field of view of 0 a
  // plain projection would divide by zero.
  cam->nearClipPlane = -1;
  cam->farClipPlane = -10;
  cam->fieldOfView = 0;
  cam->rect = {0.9f, 0.9f, 0.5f, 0.5f};  // sticks out of the screen: clamped
  // The rect would end at 0.9 + 0.5 = 1.4 of the screen. Cut at the edge, its start plus its size
  // comes to exactly the screen's width and height.
  pg::Vec4 r = cam->pixelRect();
  EXPECT_NEAR(r.x + r.z, 1280, 0.01f);
  EXPECT_NEAR(r.y + r.w, 720, 0.01f);
  Vec3 p = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // The point lies inside what is left of the rect, which starts at 0.9 * 1280 = 1152 and 0.9 *
  // 720 = 648.
  pg::Ray ray = cam->screenPointToRay({1200, 700});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.x));
  // An empty rect has no width or height, so an aspect or a scale taken from it must not turn the
  // result into NaN or infinity.
  cam->rect = {0, 0, 0, 0};
  p = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
