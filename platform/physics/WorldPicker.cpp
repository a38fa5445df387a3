/*
 * Turns a screen point into the object under it by casting a physics ray from one camera after
 * another and returning the first hit. The same camera order answers the reverse question, which
 * camera shows a given object. Once installed, the search runs for Input against whichever scene
 * is active at that moment.
 */
#include "platform/physics/WorldPicker.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace pg {

namespace {

// The range test comes first because shifting by a negative amount or by 32 and more is undefined.
bool drawsLayer(const Camera& c, int layer) { return layer >= 0 && layer < 32 && ((c.cullingMask >> layer) & 1u); }

bool onCameraRect(const Camera& c, Vec2 p) {
  Vec4 r = c.pixelRect();
  return r.z > 0 && r.w > 0 && p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

// Drawn last first.
std::vector<Camera*> topmostFirst(const Scene& scene) {
  std::vector<Camera*> cams = Camera::allCameras(scene);
  return {cams.rbegin(), cams.rend()};
}

}  // namespace

GameObject* pickWorldObject(Scene& scene, Vec2 screen) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return nullptr;
  PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
  if (!world) return nullptr;
  for (Camera* cam : topmostFirst(scene)) {
    if (!cam->gameObject().activeInHierarchy() || !onCameraRect(*cam, screen)) continue;
    Ray ray = cam->screenPointToRay(screen);
    float reach = cam->farClipPlane - cam->nearClipPlane;
    // Written as a negation so that a NaN distance is skipped too.
    if (!(reach > 0)) continue;
    LayerMask mask = LayerMask(cam->cullingMask) & LayerMask::defaultRaycast();
    // A hit is only taken if this camera draws it: the ray of a camera that
    // shows nothing there lets the touch through to the camera below.
    if (auto hit = world->raycast(ray.origin, ray.direction, reach, mask, QueryTriggers::Collide))
      if (GameObject* o = hit->gameObject()) return o;
  }
  return nullptr;
}

Camera* cameraShowing(const Scene& scene, const GameObject& object) {
  Vec3 at = object.transform().position();
  // Only the object's position is tested, so an object whose origin is out of view counts as not
  // shown even if part of it is visible.
  for (Camera* cam : topmostFirst(scene))
    if (cam->gameObject().activeInHierarchy() && drawsLayer(*cam, object.layer()) && cam->seesPoint(at)) return cam;
  return nullptr;
}

void installWorldPicker(Engine& engine) {
  // The callback keeps a reference to the engine, so the engine must outlive it.
  Input::of(engine).setWorldPicker([&engine](Vec2 screen) -> GameObject* {
    Scene* s = engine.activeScene();
    return s ? pickWorldObject(*s, screen) : nullptr;
  });
}

}  // namespace pg
