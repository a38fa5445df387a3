#include "match/SeatFollowCamera.h"

#include "arena/FigureController.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GroupFraming.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// The drawn extent of one seat: every visible mesh under its object.
bool drawnBounds(const std::vector<pg::Ref<pg::MeshRenderer>>& meshes, pg::Bounds& out) {
  bool any = false;
  for (const auto& ref : meshes) {
    const pg::MeshRenderer* r = ref.get();
    if (!r || !r->isVisible() || !r->mesh) continue;
    const pg::Bounds b = r->worldBounds();
    if (!any) {
      out = b;
      any = true;
    } else {
      out.min = glm::min(out.min, b.min);
      out.max = glm::max(out.max, b.max);
    }
  }
  return any;
}

}  // namespace

const std::vector<pg::Ref<pg::MeshRenderer>>& SeatFollowCamera::meshesOf(size_t seat) const {
  bool sameSeats = meshesSeats_.size() == followSeats.size();
  for (size_t i = 0; sameSeats && i < followSeats.size(); ++i) sameSeats = meshesSeats_[i] == followSeats[i].get();
  if (!sameSeats || meshesRevision_ != scene().componentRevision() || meshesParents_ != pg::Transform::reparentings()) {
    meshes_.assign(followSeats.size(), {});
    meshesSeats_.clear();
    for (size_t i = 0; i < followSeats.size(); ++i) {
      const pg::GameObject* o = followSeats[i].get();
      meshesSeats_.push_back(o);
      if (o)
        for (auto* r : o->getComponentsInChildren<pg::MeshRenderer>(true)) meshes_[i].emplace_back(r);
    }
    meshesRevision_ = scene().componentRevision();
    meshesParents_ = pg::Transform::reparentings();
  }
  return meshes_[seat];
}

std::vector<pg::Vec3> SeatFollowCamera::framedPoints() const {
  std::vector<pg::Vec3> corners;
  corners.reserve(8 * followSeats.size());
  for (size_t s = 0; s < followSeats.size(); ++s) {
    const auto& seat = followSeats[s];
    pg::Bounds b;
    if (!seat || !seat->activeInHierarchy() || !drawnBounds(meshesOf(s), b) || b.center().y < lowestY ||
        b.center().y > highestY)
      continue;
    // A figure out of the round (dead, waiting to respawn) no longer pulls the camera.
    if (auto* figure = seat->getComponent<FigureController>(); figure && !figure->inPlayFlag()) continue;
    for (int i = 0; i < 8; ++i)
      corners.push_back({i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
  }
  return corners;
}

namespace {

pg::FramingLens lensOf(const pg::Camera& c) { return {c.transform().rotation(), c.fieldOfView, c.aspect()}; }

}  // namespace

bool SeatFollowCamera::goal(pg::Vec3& out) const {
  const pg::Camera* c = cam.get();
  if (!c) return false;
  const auto at = pg::framingPosition(lensOf(*c), {edgeMargin, 1 - edgeMargin, edgeMargin, 1 - topBand},
                                      framedPoints(), minDistance);
  if (!at) return false;
  out = *at;
  return true;
}

void SeatFollowCamera::start() {
  pg::Vec3 at;
  if (goal(at)) transform().setPosition(at);
}

void SeatFollowCamera::lateUpdate() {
  const pg::Camera* c = cam.get();
  if (!c) return;
  const std::vector<pg::Vec3> points = framedPoints();
  const pg::FramingLens lens = lensOf(*c);
  const auto at = pg::framingPosition(lens, {edgeMargin, 1 - edgeMargin, edgeMargin, 1 - topBand}, points, minDistance);
  if (!at) return;
  // The rig stands where the camera rests; a shake moves only the camera below it.
  const pg::Vec3 now = transform().position();
  const float k = 1 - std::exp(-followSpeed * std::max(0.0f, time().deltaTime()));
  pg::Vec3 next = now + (*at - now) * k;
  // Where the eased place would lose a seat under the band or off the screen,
  // go on toward the goal (which frames them all) just far enough to keep it.
  const pg::FramingWindow hard{hardEdgeMargin, 1 - hardEdgeMargin, hardEdgeMargin, 1 - hardTopBand};
  if (!pg::framesAll(lens, hard, points, next)) {
    float lo = 0, hi = 1;
    const pg::Vec3 from = next;
    for (int i = 0; i < 12; ++i) {
      const float mid = 0.5f * (lo + hi);
      (pg::framesAll(lens, hard, points, from + (*at - from) * mid) ? hi : lo) = mid;
    }
    next = from + (*at - from) * hi;
  }
  transform().setPosition(next);
}

}  // namespace game
