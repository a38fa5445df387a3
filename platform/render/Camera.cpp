/*
 * Picks a scene's cameras and converts between world, viewport and screen points. World points go
 * through the view and projection matrices to viewport fractions, which pixelRect() scales to
 * pixels; the way back unprojects a viewport point into a ray and walks it to the wanted depth.
 * Both directions share viewProjection(), so a change to either matrix moves drawing points and
 * picking rays together.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"

namespace pg {

namespace {
// Near and far planes that the projection accepts whatever the fields hold.
void safePlanes(const Camera& c, float& n, float& f) {
  n = c.nearClipPlane;
  f = c.farClipPlane;
  // The negated comparisons are also true for NaN, so a NaN plane is replaced too.
  if (!(n > 1e-4f)) n = 1e-4f;
  if (!(f > n + 1e-3f)) f = n + 1e-3f;
}
}  // namespace

Camera* Camera::main(const Scene& scene) {
  for (GameObject* o : scene.findAllWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::main(const Scene& scene, MainCache& cache) {
  // Only the revision is compared, not the scene, so keep one cache per scene.
  if (cache.revision != scene.componentRevision()) {
    cache.cameras.clear();
    for (auto& o : scene.objects())
      for (Camera* c : o->getComponents<Camera>()) cache.cameras.emplace_back(c);
    cache.revision = scene.componentRevision();
  }
  for (auto& ref : cache.cameras) {
    Camera* c = ref.get();
    // A listed camera may have gone since the list was built.
    if (!c || c->destroying_) continue;
    const GameObject& o = c->gameObject();
    if (!o.isDestroyed() && o.activeInHierarchy() && o.tag == "MainCamera" && c->enabled()) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(const Scene& scene) {
  std::vector<Camera*> out;
  for (Camera* c : scene.findComponents<Camera>())
    if (c->enabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order in which the scene lists them.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Vec2 Camera::screenSize() const { return Screen::of(engine()).size(); }

Vec4 Camera::pixelRect() const {
  Vec2 s = screenSize();
  // Clamped to the screen, as the editor does with rects that stick out.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Each edge is clamped by itself, so a rect is cut, not shifted: x = -0.25 with width 1 gives 0
  // to 0.75.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
  Vec4 r = pixelRect();
  return (r.z > 0 && r.w > 0) ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // The camera looks along its forward (+Z); eye space looks down -Z.
  Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  float n, f;
  safePlanes(*this, n, f);
  float a = aspect();
  if (orthographic) {
    // Only a size near zero is replaced, as it would make the projection divide by zero; a
    // negative one keeps its sign.
    float h = std::abs(orthographicSize) > 1e-6f ? orthographicSize : 1e-6f;
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspective(fov * kDeg2Rad, a, n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec4 clip = viewProjection() * Vec4(world, 1.0f);
  float w = clip.w;
  // In perspective w is 0 in the plane through the camera; the sign is kept because points behind
  // have a negative w.
  if (std::abs(w) < 1e-12f) w = w < 0 ? -1e-12f : 1e-12f;
  Vec3 ndc = Vec3(clip) / w;
  float depthAlong = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, depthAlong};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  Vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  Ray ray = viewportPointToRay(Vec2(viewport));
  // The ray's direction is not along forward for off-centre points: walk it
  // until the depth along forward reaches z.
  Vec3 fwd = transform().forward();
  float start = glm::dot(ray.origin - transform().position(), fwd);
  float along = glm::dot(ray.direction, fwd);
  if (std::abs(along) < 1e-9f) return ray.origin;
  // Example: from a near plane at 0.3 to z = 10 with along = 0.8, the ray runs 9.7 / 0.8 = 12.125
  // units.
  return ray.getPoint((viewport.z - start) / along);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec4 r = pixelRect();
  float w = r.z > 0 ? r.z : 1, h = r.w > 0 ? r.w : 1;
  return viewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
  Mat4 inv = glm::inverse(viewProjection());
  Vec2 ndc = viewport * 2.0f - 1.0f;
  // Clip depths -1 and 1 are the near and far planes, so the ray starts on the near plane.
  Vec4 n = inv * Vec4(ndc, -1, 1), f = inv * Vec4(ndc, 1, 1);
  Vec3 pn = Vec3(n) / n.w, pf = Vec3(f) / f.w;
  Vec3 d = pf - pn;
  float len = glm::length(d);
  return {pn, len > 1e-12f ? d / len : transform().forward()};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec4 r = pixelRect();
  float w = r.z > 0 ? r.z : 1, h = r.w > 0 ? r.w : 1;
  return viewportPointToRay({(screen.x - r.x) / w, (screen.y - r.y) / h});
}

bool Camera::seesPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  float n, f;
  safePlanes(*this, n, f);
  // The depth test is needed because points behind a perspective camera can still project into
  // 0..1.
  return v.z >= n && v.z <= f && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace pg
