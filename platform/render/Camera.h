#pragma once
// A view into the scene. Screen points are in pixels from the bottom-left
// corner of the screen; their z is the distance in front of the camera in
// world units. The screen is the window's, or the reference size headless.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace pg {

class Scene;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

// A part of the screen, in fractions of its width and height.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Behaviour {
 public:
  PG_COMPONENT(Camera)

  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ViewportRect rect;
  float depth = 0;  // cameras draw in rising depth; the higher one draws over
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor = Color::rgb255(49, 77, 121);
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers this camera draws

  // The first active, enabled camera on an object tagged "MainCamera".
  static Camera* main(const Scene& scene);
  // The same answer for a caller that asks every frame: the scene's cameras are listed once
  // (again only when components come or objects move between scenes) and their tags, active
  // and enabled flags read on each ask.
  struct MainCache {
    uint64_t revision = ~uint64_t{0};
    std::vector<Ref<Camera>> cameras;
  };
  static Camera* main(const Scene& scene, MainCache& cache);
  // Active, enabled cameras in drawing order (depth, then creation).
  static std::vector<Camera*> allCameras(const Scene& scene);

  // The screen this camera draws to, in pixels.
  Vec2 screenSize() const;
  // The camera's part of the screen in pixels: x, y (bottom-left), width, height.
  Vec4 pixelRect() const;
  float aspect() const;

  Mat4 viewMatrix() const;  // world to eye space (OpenGL convention, looking down -Z)
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;  // x, y in 0..1 over the camera's rect
  Vec3 screenToWorldPoint(Vec3 screen) const;   // z: distance in front of the camera
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  // A ray from the near plane through the screen point.
  Ray screenPointToRay(Vec2 screen) const;
  Ray viewportPointToRay(Vec2 viewport) const;
  // True when the point is in front of the camera and inside its rect.
  bool seesPoint(Vec3 world) const;
};

}  // namespace pg
