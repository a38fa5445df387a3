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
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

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
  bool same = meshesSeats_.size() == followSeats.size();
  for (size_t i = 0; same && i < followSeats.size(); ++i) {
    const pg::GameObject* o = followSeats[i].get();
    same = meshesSeats_[i].object.get() == o && (!o || meshesSeats_[i].revision == o->transform().subtreeRevision());
  }
  if (!same) {
    meshes_.assign(followSeats.size(), {});
    meshesSeats_.clear();
    for (size_t i = 0; i < followSeats.size(); ++i) {
      const pg::GameObject* o = followSeats[i].get();
      meshesSeats_.push_back({followSeats[i], o ? o->transform().subtreeRevision() : 0});
      if (o)
        for (auto* r : o->getComponentsInChildren<pg::MeshRenderer>(true)) meshes_[i].emplace_back(r);
    }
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

// The first control a seat's box (eight corners a seat) would show under, seen from the position.
const pg::FramingWindow* controlCovering(const pg::FramingLens& lens, const std::vector<pg::Vec3>& points,
                                         const std::vector<pg::FramingWindow>& controls, pg::Vec3 position) {
  if (controls.empty()) return nullptr;
  for (size_t first = 0; first + 8 <= points.size(); first += 8) {
    pg::Vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    bool behind = false;
    for (size_t i = first; i < first + 8; ++i) {
      const pg::Vec3 v = pg::viewportPoint(lens, position, points[i]);
      behind = behind || !(v.z > 0);
      lo = glm::min(lo, pg::Vec2(v));
      hi = glm::max(hi, pg::Vec2(v));
    }
    if (behind) continue;
    for (const auto& c : controls)
      if (lo.x < c.right && hi.x > c.left && lo.y < c.top && hi.y > c.bottom) return &c;
  }
  return nullptr;
}

bool drawsSomething(const std::vector<pg::Ref<pg::Sprite>>& sprites) {
  for (const auto& ref : sprites)
    if (const pg::Sprite* sprite = ref.get(); sprite && sprite->visible() && sprite->finalAlpha() > pg::kMinVisibleAlpha)
      return true;
  return false;
}

}  // namespace

std::vector<pg::FramingWindow> SeatFollowCamera::drawnControls() const {
  std::vector<pg::FramingWindow> out;
  const pg::Camera* c = cam.get();
  if (!c || controlNames.empty()) return out;
  if (controlsRevision_ != scene().componentRevision() || controlsParents_ != pg::Transform::reparentings()) {
    controls_.clear();
    for (const auto& name : controlNames)
      if (auto* o = scene().findIncludingInactive(name))
        if (auto* w = o->getComponent<pg::Widget>()) {
          Control& control = controls_.emplace_back(Control{w, {}});
          for (auto* sprite : o->getComponentsInChildren<pg::Sprite>(true)) control.sprites.emplace_back(sprite);
        }
    controlsRevision_ = scene().componentRevision();
    controlsParents_ = pg::Transform::reparentings();
  }
  const pg::Vec2 screen = c->screenSize();
  if (!(screen.x > 0) || !(screen.y > 0)) return out;
  for (const auto& control : controls_) {
    const pg::Widget* w = control.widget.get();
    // A seat with no person has its controls switched off or their pictures
    // hidden: nothing drawn, nothing to avoid.
    if (!w || !w->visible() || !drawsSomething(control.sprites)) continue;
    const pg::Rect r = w->screenRect();
    if (r.empty()) continue;
    // Two pixels around it, so a seat eased just up to its edge does not touch it.
    constexpr float kPad = 2;
    out.push_back({(r.min.x - kPad) / screen.x, (r.max.x + kPad) / screen.x, (r.min.y - kPad) / screen.y,
                   (r.max.y + kPad) / screen.y});
  }
  return out;
}

bool SeatFollowCamera::goalClearOf(const pg::FramingLens& lens, const pg::FramingWindow& window,
                                   const std::vector<pg::Vec3>& points, const std::vector<pg::FramingWindow>& controls,
                                   pg::Vec3& out, bool& clear) const {
  const auto plain = pg::framingPosition(lens, window, points, minDistance);
  if (!plain) return false;
  out = *plain;
  clear = !controlCovering(lens, points, controls, *plain);
  if (clear) return true;
  // Shrink the window past each control a seat lands under, from below or above
  // and from the side, and keep the nearest place that leaves every seat clear.
  // A smaller window never brings the camera nearer, so a branch already
  // farther than the best found is dropped.
  const pg::Vec3 forward = lens.rotation * pg::vec3::forward;
  float best = -std::numeric_limits<float>::infinity();
  std::vector<pg::FramingWindow> open{window};
  for (int tries = 0; !open.empty() && tries < 64; ++tries) {
    const pg::FramingWindow w = open.back();
    open.pop_back();
    const auto at = pg::framingPosition(lens, w, points, minDistance);
    if (!at || glm::dot(*at, forward) <= best) continue;
    const pg::FramingWindow* under = controlCovering(lens, points, controls, *at);
    if (!under) {
      best = glm::dot(*at, forward);
      out = *at;
      clear = true;
      continue;
    }
    // A framed seat touches its window's edge: a little gap keeps rounding from putting it back under.
    constexpr float kGap = 0.005f;
    pg::FramingWindow vertical = w, sideways = w;
    if (under->bottom + under->top < 1)
      vertical.bottom = std::max(w.bottom, under->top + kGap);
    else
      vertical.top = std::min(w.top, under->bottom - kGap);
    if (under->left + under->right < 1)
      sideways.left = std::max(w.left, under->right + kGap);
    else
      sideways.right = std::min(w.right, under->left - kGap);
    for (const auto& next : {sideways, vertical})
      if (next.right > next.left && next.top > next.bottom) open.push_back(next);
  }
  if (!clear) out = *plain;
  return true;
}

bool SeatFollowCamera::goal(pg::Vec3& out) const {
  const pg::Camera* c = cam.get();
  if (!c) return false;
  bool clear = false;
  return goalClearOf(lensOf(*c), {edgeMargin, 1 - edgeMargin, edgeMargin, 1 - topBand}, framedPoints(),
                     drawnControls(), out, clear);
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
  const std::vector<pg::FramingWindow> controls = drawnControls();
  pg::Vec3 at;
  bool clear = false;
  if (!goalClearOf(lens, {edgeMargin, 1 - edgeMargin, edgeMargin, 1 - topBand}, points, controls, at, clear)) return;
  // The rig stands where the camera rests; a shake moves only the camera below it.
  const pg::Vec3 now = transform().position();
  const float k = 1 - std::exp(-followSpeed * std::max(0.0f, time().deltaTime()));
  pg::Vec3 next = now + (at - now) * k;
  // Where the eased place would lose a seat under the band, off the screen or
  // (when the goal keeps them clear) under a control, go on toward the goal
  // just far enough to keep it.
  const pg::FramingWindow hard{hardEdgeMargin, 1 - hardEdgeMargin, hardEdgeMargin, 1 - hardTopBand};
  const auto keeps = [&](pg::Vec3 p) {
    return pg::framesAll(lens, hard, points, p) && (!clear || !controlCovering(lens, points, controls, p));
  };
  if (!keeps(next)) {
    float lo = 0, hi = 1;
    const pg::Vec3 from = next;
    for (int i = 0; i < 12; ++i) {
      const float mid = 0.5f * (lo + hi);
      (keeps(from + (at - from) * mid) ? hi : lo) = mid;
    }
    next = from + (at - from) * hi;
  }
  transform().setPosition(next);
}

}  // namespace game
