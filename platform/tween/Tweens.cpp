/*
 * Animates transforms and values reached through accessors over time. A factory method builds a
 * tween, add registers it in the shared list, and the returned handle adjusts it. From the next
 * frame on, frameUpdate advances it: the delay runs out, begin reads the start values once, and
 * later steps apply eased progress to them. Ending a tween only marks it dead; frameUpdate drops
 * marked tweens after its pass, so handlers may start or kill tweens while the list is being
 * walked.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Path.h"

namespace pg {

namespace {

// Handlers and accessors come from game code; an error is logged and ends
// only that call.
template <class F>
bool guarded(const char* what, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    logLine("Tween ", what, " failed: ", e.what());
  } catch (...) {
    logLine("Tween ", what, " failed");
  }
  // The caller decides what a failure means: a failed begin or apply ends the tween, while a
  // failed update or completion handler changes nothing.
  return false;
}

// NaN, infinity and negative values become 0, so the timing code can compare and subtract without
// checking again.
float sanitizedSeconds(float s, const char* what) {
  if (std::isfinite(s) && s >= 0) return s;
  logLine("Tween: ", what, " ", s, " is not a finite non-negative number; 0 used");
  return 0;
}

// Finds the game object an owner belongs to, which lets killAll and objectDestroyed reach tweens
// made on a transform or component. Gives null for other kinds of object.
const GameObject* objectOf(const Object* o) {
  if (!o) return nullptr;
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g;
  if (auto* t = dynamic_cast<const Transform*>(o)) return &t->gameObject();
  if (auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject();
  return nullptr;
}

// Smooth in and out within one swing of a shake or punch.
float swing(float u) { return 0.5f - 0.5f * std::cos(u * kPi); }

}  // namespace

namespace detail {

// A tween waits out its delay, starts, runs its loops and completes. Complete and dead differ: a
// completed tween with keep set stays in the list and can be restarted, while a dead one cannot
// come back, as restart refuses it and frameUpdate erases it.
class Tween {
 public:
  virtual ~Tween() = default;

  // --- set up by the factory and the handle ---
  Ref<Object> target;
  const GameObject* targetObject = nullptr;  // for identity only; never dereferenced
  // Tells a tween that never had a target, which runs on its own, from one whose target has gone,
  // which must end.
  bool hasTarget = false;
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  // When set, it is used in place of ease.
  std::optional<AnimationCurve> curve;
  // Negative means for ever; the handle stores -1 for that and otherwise at least 1.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool keep = false;
  bool paused = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // frameUpdate skips the tween while this is still the current frame.
  int64_t createdFrame = 0;

  // --- state ---
  double delayLeft = 0;
  // Seconds into the current loop, without the delay or earlier loops.
  double loopTime = 0;
  // Counts from 0 and is not raised when the last loop finishes.
  int loopIndex = 0;
  bool started = false;
  bool complete = false;
  bool dead = false;

  bool targetAlive() const { return !hasTarget || target.get() != nullptr; }

  // Moves the tween on by dt seconds. The target is checked before anything else can touch it,
  // because begin and apply dereference it unchecked.
  void advance(double dt) {
    if (dead || complete || paused) return;
    if (!targetAlive()) {
      dead = true;
      return;
    }
    if (delayLeft > 0) {
      delayLeft -= dt;
      if (delayLeft > 0) return;
      // The part of the frame left after the delay goes into the first loop: with 0.010 s to wait
      // and a frame of 0.016 s, the loop starts 0.006 s in.
      dt = -delayLeft;
      delayLeft = 0;
    }
    // Starting only after the delay means the start values are those at the moment motion begins,
    // not those when the tween was made.
    if (!start()) return;
    loopTime += dt;
    // A long frame may finish several loops; zero-length loops finish one per frame.
    constexpr double kEps = 1e-6;
    // With a duration of 0.5 and loopTime at 1.2, two loops finish and 0.2 s carries over, giving
    // progress 0.4 in the third. The tolerance ends a loop that rounding left just short of its
    // duration.
    while (duration <= 0 || loopTime + kEps >= duration) {
      if (loops >= 0 && loopIndex + 1 >= loops) {
        finish();
        return;
      }
      // The tolerance can let a loop end slightly early, so the remainder is kept from going below
      // zero.
      loopTime = duration > 0 ? std::max(0.0, loopTime - duration) : 0.0;
      ++loopIndex;
      if (loopType == LoopType::Incremental) shift();
      // Without this break a zero-length tween that loops for ever would never leave the while
      // loop.
      if (duration <= 0) break;
    }
    if (!applyProgress(duration > 0 ? static_cast<float>(loopTime / duration) : 1.0f)) return;
    if (onUpdate) guarded("update handler", onUpdate);
  }

  // Jumps to the end of the last loop (the current one when looping for ever).
  void finish() {
    // A tween killed with completion during its delay has not begun yet, so its start values are
    // taken here first.
    if (!start()) return;
    if (!applyProgress(1.0f)) return;
    loopTime = duration;
    // The flags are set before the handlers run, so a completion handler can restart a kept tween
    // without its new state being overwritten afterwards.
    complete = true;
    if (!keep) dead = true;
    if (onUpdate) guarded("update handler", onUpdate);
    if (onComplete) guarded("completion handler", onComplete);
  }

  void kill(bool completeIt) {
    if (dead) return;
    if (completeIt && !complete && targetAlive()) {
      // Clearing keep makes finish mark the tween dead before its handlers run, so a restart or
      // second kill from inside them does nothing.
      keep = false;
      finish();
    }
    dead = true;
  }

  // Replays from the start values first captured, without reading the target again. A started
  // tween jumps back to them at once and then waits out its delay again; one not yet started only
  // has its counters and delay reset.
  void restart() {
    if (dead || !targetAlive()) return;
    // Must come before applyProgress: on an odd Yoyo loop, progress 0 would be mirrored to 1 and
    // put the target at its end.
    loopIndex = 0;
    loopTime = 0;
    if (started) {
      rewind();
      applyProgress(0.0f);
    }
    delayLeft = delay;
    complete = false;
    paused = false;
  }

 protected:
  // Takes the start values from the target.
  virtual void begin() = 0;
  // Sets the values for eased progress e of the current loop (0 start, 1 end;
  // may overshoot).
  virtual void apply(float e) = 0;
  // Incremental loops: the start moves to the end, the end on by the same change.
  virtual void shift() {}
  // Back to the start values taken by begin.
  virtual void rewind() {}

 private:
  // Runs begin once in the tween's life, restarts included. If it throws, the tween dies, since
  // there are no start values to work from.
  bool start() {
    if (started) return true;
    if (!guarded("start", [&] { begin(); })) {
      dead = true;
      return false;
    }
    started = true;
    return true;
  }

  bool applyProgress(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Yoyo's way back mirrors the way there.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1 - t;
    // Yoyo mirrors t before easing, so the way back retraces the same values: 0.25 on an odd loop
    // is eased as 0.75. The eased result is not clamped, which lets Back and Elastic shapes
    // overshoot.
    float e = curve ? curve->evaluate(t) : evaluateEase(ease, t);
    if (!guarded("step", [&] { apply(e); })) {
      dead = true;
      return false;
    }
    return true;
  }
};

}  // namespace detail

namespace {

using detail::Tween;

// The cast is unchecked: use it only in tweens added with a Transform as target, and only after
// targetAlive has been tested, as advance, kill and restart do.
Transform& transformOf(Tween& t) { return *static_cast<Transform*>(t.target.get()); }

// A straight run between two vectors; an incremental loop carries both ends on by the run.
class SpanTween : public Tween {
 public:
  explicit SpanTween(Vec3 to) : to_(to), to0_(to) {}
  // A run from 0 to 2 becomes 2 to 4, then 4 to 6. The difference must be taken before from_ is
  // overwritten.
  void shift() override {
    Vec3 d = to_ - from_;
    from_ = to_;
    to_ += d;
  }
  // Undoes every shift since the start by going back to the saved first run.
  void rewind() override {
    from_ = from0_;
    to_ = to0_;
  }

 protected:
  void startFrom(Vec3 from) { from_ = from0_ = from; }
  // An e above 1 goes past the end: from 0 to 10 with e = 1.1 gives 11.
  Vec3 at(float e) const { return from_ + (to_ - from_) * e; }

 private:
  Vec3 from_{}, from0_{}, to_, to0_;
};

class MoveTween final : public SpanTween {
 public:
  MoveTween(Vec3 to, bool local) : SpanTween(to), local_(local) {}
  void begin() override {
    Transform& t = transformOf(*this);
    startFrom(local_ ? t.localPosition() : t.position());
  }
  // Writes an absolute position each step, so it replaces whatever else moved the object in
  // between.
  void apply(float e) override {
    Vec3 p = at(e);
    if (local_)
      transformOf(*this).setLocalPosition(p);
    else
      transformOf(*this).setPosition(p);
  }

 private:
  bool local_;
};

class ScaleTween final : public SpanTween {
 public:
  explicit ScaleTween(Vec3 to) : SpanTween(to) {}
  void begin() override { startFrom(transformOf(*this).localScale()); }
  void apply(float e) override { transformOf(*this).setLocalScale(at(e)); }
};

class RotateTween final : public Tween {
 public:
  // to0_ copies the normalized to_, which works because to_ is declared before it and so is
  // initialized first.
  RotateTween(Quat to, bool local) : to_(glm::normalize(to)), to0_(to_), local_(local) {}
  void begin() override {
    Transform& t = transformOf(*this);
    from_ = glm::normalize(local_ ? t.localRotation() : t.rotation());
    // The shortest way: the target on the start's side of the quaternion sphere.
    if (glm::dot(from_, to_) < 0) to_ = -to_;
    from0_ = from_;
    // Saved again here because the sign of to_ may just have changed; rewind has to restore the
    // sign that fits from_.
    to0_ = to_;
  }
  void apply(float e) override {
    Quat q = glm::normalize(glm::slerp(from_, to_, e));
    if (local_)
      transformOf(*this).setLocalRotation(q);
    else
      transformOf(*this).setRotation(q);
  }
  void shift() override {
    // d is the turn that takes from_ to to_. Applying it once more carries a turn from 0 to 90
    // degrees on to 180, and normalizing keeps rounding errors from building up over many loops.
    Quat d = to_ * glm::inverse(from_);
    from_ = to_;
    to_ = glm::normalize(d * to_);
  }
  void rewind() override {
    from_ = from0_;
    to_ = to0_;
  }

 private:
  Quat from_{1, 0, 0, 0}, from0_{1, 0, 0, 0}, to_, to0_;
  bool local_;
};

template <class T>
T mixValue(const T& a, const T& b, float e) {
  return a + (b - a) * e;
}
// Works channel by channel, alpha included, so it needs no arithmetic operators on Color.
template <>
Color mixValue<Color>(const Color& a, const Color& b, float e) {
  return Color(a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e);
}
template <class T>
T addValue(const T& a, const T& b, const T& c) {  // a + (b - c)
  return a + (b - c);
}
// Nothing is clamped here: an incremental channel going from 0.2 to 0.8 is next aimed at 1.4.
template <>
Color addValue<Color>(const Color& a, const Color& b, const Color& c) {
  return Color(a.r + b.r - c.r, a.g + b.g - c.g, a.b + b.b - c.b, a.a + b.a - c.a);
}

// Reads the getter once, in begin, and from then on only calls the setter, so changes made to the
// value elsewhere are overwritten at the next step.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to), to0_(to) {}
  void begin() override { from_ = from0_ = get_(); }
  void apply(float e) override { set_(mixValue(from_, to_, e)); }
  void shift() override {
    // The next end is worked out before from_ changes, since it depends on the old run.
    T next = addValue(to_, to_, from_);
    from_ = to_;
    to_ = next;
  }
  void rewind() override {
    from_ = from0_;
    to_ = to0_;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{}, from0_{}, to_, to0_;
};

// Animates alpha alone. It has no shift, so incremental loops repeat the same fade, and no rewind,
// because from_ does not change after begin.
class FadeTween final : public Tween {
 public:
  FadeTween(std::function<Color()> get, std::function<void(Color)> set, float to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void begin() override { from_ = get_().a; }
  void apply(float e) override {
    // The colour is read afresh at every step, so red, green and blue changes made by other code
    // during the fade survive.
    Color c = get_();
    c.a = from_ + (to_ - from_) * e;
    set_(c);
  }

 private:
  std::function<Color()> get_;
  std::function<void(Color)> set_;
  float from_ = 1, to_;
};

class PathTween final : public Tween {
 public:
  PathTween(std::vector<Vec3> points, PathOptions o) : points_(std::move(points)), options_(o) {}
  // The object's own position becomes the first point of the curve. The curve is built once and
  // reused by every loop and restart.
  void begin() override {
    Transform& t = transformOf(*this);
    Vec3 start = options_.local ? t.localPosition() : t.position();
    std::vector<Vec3> all;
    all.reserve(points_.size() + 1);
    all.push_back(start);
    // Points lying on the start are skipped until a different one is found, which avoids a
    // zero-length first segment. Later repeats are kept.
    for (const Vec3& p : points_)
      if (glm::length(p - all.back()) > 1e-5f || all.size() > 1) all.push_back(p);
    path_ = CatmullRomPath(std::move(all), options_.samplesPerSegment);
  }
  void apply(float e) override {
    Transform& t = transformOf(*this);
    // Overshooting eases are held at the ends of the path.
    float a = std::clamp(e, 0.0f, 1.0f);
    Vec3 p = path_.pointAt(a);
    if (options_.local)
      t.setLocalPosition(p);
    else
      t.setPosition(p);
    if (!options_.orientToPath) return;
    float look = std::clamp(options_.lookAhead > 0 ? options_.lookAhead : 0.001f, 0.0001f, 1.0f);
    // Near the end the look-ahead window slides back, so the object keeps its heading as it arrives.
    float ahead = std::min(1.0f, a + look);
    // With a = 0.98 and a look-ahead of 0.05, ahead stops at 1 and the direction is taken from
    // 0.95 to 1.
    Vec3 dir = path_.pointAt(ahead) - path_.pointAt(ahead - look);
    Quat q;
    if (options_.mode2D) {
      // Without a measurable direction the object keeps the rotation it has. The limit is on the
      // squared length.
      if (dir.x * dir.x + dir.y * dir.y < 1e-12f) return;
      // A direction of (1, 0) gives no turn and (0, 1) gives 90 degrees about vec3::forward.
      q = angleAxis(std::atan2(dir.y, dir.x) * kRad2Deg, vec3::forward);
    } else {
      if (glm::length(dir) < 1e-6f) return;
      q = lookRotation(dir, options_.up);
    }
    if (options_.local)
      t.setLocalRotation(q);
    else
      t.setRotation(q);
  }

 private:
  std::vector<Vec3> points_;
  PathOptions options_;
  CatmullRomPath path_;
};

// Offsets visited in equal slices of the tween, from zero through each key
// and back to zero; the object's local position or scale is its start plus
// the current offset.
class OffsetTween final : public Tween {
 public:
  enum class What { Position, Scale };
  OffsetTween(What what, std::vector<Vec3> keys, bool snapping, Vec3 limit = Vec3(kInfinity))
      : what_(what), keys_(std::move(keys)), snapping_(snapping), limit_(glm::abs(limit)) {
    // With zero at both ends, n keys make n + 1 slices, and the object leaves from and returns to
    // its start.
    keys_.insert(keys_.begin(), vec3::zero);
    keys_.push_back(vec3::zero);
  }
  void begin() override {
    Transform& t = transformOf(*this);
    start_ = what_ == What::Position ? t.localPosition() : t.localScale();
  }
  void apply(float e) override {
    // With keys 0, A, B, 0 there are three slices: e = 0.5 gives x = 1.5, so slice 1 half way,
    // midway between A and B.
    int segments = static_cast<int>(keys_.size()) - 1;
    float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
    // At e = 1, x equals the number of slices; the cap keeps s + 1 inside the keys and lands on
    // the final zero.
    int s = std::min(static_cast<int>(x), segments - 1);
    float u = swing(x - static_cast<float>(s));
    Vec3 offset = keys_[s] + (keys_[s + 1] - keys_[s]) * u;
    if (snapping_) {
      // Whole units, never past the limit (rounding 0.6 up would leave a 0.75 box).
      Vec3 r = glm::round(offset);
      // On an axis with limit 0.75, an offset of 0.6 rounds to 1, exceeds the limit and is cut to
      // 0 instead.
      for (int a = 0; a < 3; ++a)
        if (std::fabs(r[a]) > limit_[a]) r[a] = std::trunc(offset[a]);
      offset = r;
    }
    Transform& t = transformOf(*this);
    if (what_ == What::Position)
      t.setLocalPosition(start_ + offset);
    else
      t.setLocalScale(start_ + offset);
  }

 private:
  What what_;
  std::vector<Vec3> keys_;
  bool snapping_;
  Vec3 limit_;
  Vec3 start_{};
};

// A uniform height and a uniform angle around the axis spread directions evenly over the sphere.
// The max guards the square root against a tiny negative from rounding.
Vec3 randomUnit(Random& r) {
  float z = r.range(-1.0f, 1.0f);
  float phi = r.range(0.0f, 2 * kPi);
  float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vec3(s * std::cos(phi), s * std::sin(phi), z);
}

std::vector<Vec3> shakeKeys(Random& r, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Vibrato is in slices per second: 10 over 0.5 s gives 5 slices, so 4 keys. The minimum of 2
  // leaves at least one key even for a zero duration.
  int count = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
  strength = glm::abs(strength);
  std::vector<Vec3> keys;
  keys.reserve(count - 1);
  Vec3 dir = randomUnit(r);
  // count slices: count - 1 shaken keys, then the way home.
  for (int k = 0; k < count - 1; ++k) {
    if (k > 0) {
      // Each key points roughly opposite the last, turned by up to randomness degrees, so the
      // object swings across its start. If the random vector is nearly parallel to dir there is no
      // usable axis, and the plain reversal stands.
      dir = -dir;
      Vec3 axis = glm::cross(dir, randomUnit(r));
      float angle = r.range(-randomness, randomness);
      if (glm::length(axis) > 1e-4f) dir = glm::normalize(angleAxis(angle, axis) * dir);
    }
    // Each key reaches the edge of the strength box (per axis), so a shake
    // along one axis keeps its full strength whatever the drawn direction.
    float reach = 0;
    for (int a = 0; a < 3; ++a)
      if (strength[a] > 0) reach = std::max(reach, std::fabs(dir[a]));
    // With 4 keys the strengths fade as 1, 0.75, 0.5 and 0.25.
    float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count - 1) : 1.0f;
    // Dividing by reach scales the largest axis that has strength to its full value. With no
    // strength on any axis reach stays 0, and the key is zero rather than a division by zero.
    keys.push_back(reach > 1e-6f ? dir / reach * strength * fade : vec3::zero);
  }
  return keys;
}

// The first key is the full punch; the rest alternate sides and shrink. Vibrato 3 with elasticity
// 1 gives factors 1, -0.75, 0.5 and -0.25. Elasticity 0 makes the later keys zero, so the object
// goes back and rests there.
std::vector<Vec3> punchKeys(Vec3 punch, int vibrato, float elasticity) {
  int swings = std::max(1, vibrato);
  elasticity = std::clamp(std::isfinite(elasticity) ? elasticity : 1.0f, 0.0f, 1.0f);
  std::vector<Vec3> keys;
  keys.push_back(punch);
  for (int k = 1; k <= swings; ++k) {
    float m = (1.0f - static_cast<float>(k) / static_cast<float>(swings + 1)) * elasticity;
    keys.push_back(punch * ((k % 2) ? -m : m));
  }
  return keys;
}

// Offsets walked through at an even pace: shakes and punches.
std::shared_ptr<Tween> offsetTween(OffsetTween::What what, std::vector<Vec3> keys, bool snapping,
                                   Vec3 limit = Vec3(kInfinity)) {
  auto tw = std::make_shared<OffsetTween>(what, std::move(keys), snapping, limit);
  // Replaces the default ease, which would make the early slices pass faster than the late ones.
  tw->ease = Ease::Linear;
  return tw;
}

// A tween through a getter and a setter; none (logged) without both.
template <class T, class Get, class Set, class To>
std::shared_ptr<Tween> accessorTween(const char* what, Get get, Set set, To to) {
  if (!get || !set) {
    logLine("Tween: ", what, " needs a getter and a setter; none made");
    return nullptr;
  }
  return std::make_shared<T>(std::move(get), std::move(set), to);
}

}  // namespace

// --- handle -------------------------------------------------------------------

TweenHandle& TweenHandle::ease(Ease e) {
  if (auto t = lock()) {
    t->ease = e;
    // A curve would otherwise still take precedence and hide the new ease.
    t->curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::ease(std::string_view name) {
  if (auto e = easeFromName(name)) return ease(*e);
  logLine("Tween: unknown ease \"", name, "\"; the ease is unchanged");
  return *this;
}

TweenHandle& TweenHandle::curve(AnimationCurve c) {
  if (auto t = lock()) t->curve = std::move(c);
  return *this;
}

// Ignored once the tween has started. Setting it before then begins the wait anew with the full
// delay.
TweenHandle& TweenHandle::delay(float seconds) {
  if (auto t = lock())
    if (!t->started) {
      t->delay = sanitizedSeconds(seconds, "delay");
      t->delayLeft = t->delay;
    }
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
  if (auto t = lock()) {
    // A count of 0 is raised to 1.
    t->loops = count < 0 ? -1 : std::max(1, count);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> f) {
  if (auto t = lock()) t->onComplete = std::move(f);
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> f) {
  if (auto t = lock()) t->onUpdate = std::move(f);
  return *this;
}

TweenHandle& TweenHandle::unscaled(bool on) {
  if (auto t = lock()) t->unscaled = on;
  return *this;
}

TweenHandle& TweenHandle::keepAfterComplete(bool keep) {
  if (auto t = lock()) {
    t->keep = keep;
    // A completed tween was held only by keep, so dropping it ends the tween.
    if (!keep && t->complete) t->dead = true;
  }
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (auto t = lock()) t->kill(complete);
}

void TweenHandle::pause() {
  if (auto t = lock()) t->paused = true;
}

// Only lifts a pause; a completed tween needs restart to run again.
void TweenHandle::play() {
  if (auto t = lock()) t->paused = false;
}

void TweenHandle::restart() {
  if (auto t = lock()) t->restart();
}

// Paused tweens and completed ones that are kept still count as active.
bool TweenHandle::isActive() const {
  auto t = lock();
  return t && !t->dead && t->targetAlive();
}

bool TweenHandle::isPlaying() const {
  auto t = lock();
  return t && !t->dead && t->targetAlive() && !t->paused && !t->complete;
}

bool TweenHandle::isComplete() const {
  auto t = lock();
  return t && t->complete;
}

float TweenHandle::elapsed() const {
  auto t = lock();
  return t ? static_cast<float>(t->loopTime) : 0.0f;
}

float TweenHandle::duration() const {
  auto t = lock();
  return t ? t->duration : 0.0f;
}

int TweenHandle::completedLoops() const {
  auto t = lock();
  if (!t) return 0;
  // The last loop does not raise loopIndex, so it is added here: after 3 loops the index is 2 and
  // the result 3.
  return t->complete ? t->loopIndex + 1 : t->loopIndex;
}

// --- system -------------------------------------------------------------------

Tweens::Tweens(Scene& scene) : scene_(scene), engine_(scene.engine()) {}

Tweens::~Tweens() = default;

// Registers a tween, which must not be null. Without a target it runs until it ends or is killed;
// with one, it also ends when the target goes.
TweenHandle Tweens::add(std::shared_ptr<Tween> t, const Object* target, float duration) {
  t->duration = sanitizedSeconds(duration, "duration");
  if (target) {
    t->hasTarget = true;
    t->target = const_cast<Object*>(target);
    t->targetObject = objectOf(target);
  }
  t->createdFrame = engine_.time().frameCount();
  tweens_.push_back(t);
  return TweenHandle(t);
}

TweenHandle Tweens::move(Transform& t, Vec3 to, float duration) {
  return add(std::make_shared<MoveTween>(to, false), &t, duration);
}

TweenHandle Tweens::moveLocal(Transform& t, Vec3 to, float duration) {
  return add(std::make_shared<MoveTween>(to, true), &t, duration);
}

// The angles become a quaternion, which keeps no full turns: 360 degrees about one axis moves
// nothing, and 270 goes 90 the other way.
TweenHandle Tweens::rotate(Transform& t, Vec3 eulerDegrees, float duration) {
  return rotate(t, euler(eulerDegrees), duration, false);
}

TweenHandle Tweens::rotateLocal(Transform& t, Vec3 eulerDegrees, float duration) {
  return rotate(t, euler(eulerDegrees), duration, true);
}

TweenHandle Tweens::rotate(Transform& t, Quat to, float duration, bool local) {
  return add(std::make_shared<RotateTween>(to, local), &t, duration);
}

TweenHandle Tweens::scale(Transform& t, Vec3 to, float duration) {
  return add(std::make_shared<ScaleTween>(to), &t, duration);
}

TweenHandle Tweens::path(Transform& t, std::vector<Vec3> points, float duration, PathOptions options) {
  return add(std::make_shared<PathTween>(std::move(points), options), &t, duration);
}

TweenHandle Tweens::shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
  // Checked before add does so because shakeKeys needs a finite duration to count its slices. The
  // random keys are drawn now, so loops and restarts repeat the same shake.
  float d = sanitizedSeconds(duration, "duration");
  return add(offsetTween(OffsetTween::What::Position,
                         shakeKeys(engine_.random(), d, strength, vibrato, randomness, fadeOut), snapping, strength),
             &t, d);
}

TweenHandle Tweens::punchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return add(offsetTween(OffsetTween::What::Position, punchKeys(punch, vibrato, elasticity), false), &t, duration);
}

TweenHandle Tweens::punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return add(offsetTween(OffsetTween::What::Scale, punchKeys(punch, vibrato, elasticity), false), &t, duration);
}

TweenHandle Tweens::value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                          const Object* owner) {
  auto tw = accessorTween<ValueTween<float>>("a value tween", std::move(get), std::move(set), to);
  // accessorTween has already logged the missing accessor; the caller gets an empty handle.
  return tw ? add(std::move(tw), owner, duration) : TweenHandle{};
}

TweenHandle Tweens::value(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                          const Object* owner) {
  auto tw = accessorTween<ValueTween<Vec3>>("a value tween", std::move(get), std::move(set), to);
  return tw ? add(std::move(tw), owner, duration) : TweenHandle{};
}

TweenHandle Tweens::value(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                          const Object* owner) {
  auto tw = accessorTween<ValueTween<Color>>("a value tween", std::move(get), std::move(set), to);
  return tw ? add(std::move(tw), owner, duration) : TweenHandle{};
}

TweenHandle Tweens::fade(std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration,
                         const Object* owner) {
  auto tw = accessorTween<FadeTween>("a fade", std::move(get), std::move(set), toAlpha);
  return tw ? add(std::move(tw), owner, duration) : TweenHandle{};
}

// A transform or component matches only tweens made on exactly that object, while a game object
// also matches those made on its parts.
bool Tweens::matches(const Tween& t, const Object& target) const {
  if (t.dead || !t.hasTarget) return false;
  Object* live = t.target.get();
  if (!live) return false;
  if (live == &target) return true;
  // A game object stands for its transform and components too.
  return dynamic_cast<const GameObject*>(&target) && t.targetObject == &target;
}

void Tweens::killAll(const Object& target, bool complete) {
  // Completion handlers may start or kill tweens: work on a snapshot.
  auto snapshot = tweens_;
  // Tweens that completion handlers start during this loop are not in the snapshot and survive it.
  for (auto& t : snapshot)
    if (matches(*t, target)) t->kill(complete);
}

// Also reaches tweens without a target, which the overload above passes over.
void Tweens::killAll(bool complete) {
  auto snapshot = tweens_;
  for (auto& t : snapshot) t->kill(complete);
}

int Tweens::count(const Object& target) const {
  int n = 0;
  for (auto& t : tweens_)
    if (matches(*t, target)) ++n;
  return n;
}

int Tweens::activeCount() const {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->dead && t->targetAlive()) ++n;
  return n;
}

void Tweens::frameUpdate() {
  const Time& time = engine_.time();
  const int64_t frame = time.frameCount();
  const double scaled = time.deltaTime();
  const double real = time.unscaledDeltaTime();
  // Tweens made during this pass (by handlers) wait for the next frame; the
  // vector may grow meanwhile, so each tween is held while it runs.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer rather than a reference into the vector, which a handler's new tween
    // could reallocate.
    std::shared_ptr<Tween> t = tweens_[i];
    if (t->createdFrame == frame) continue;
    t->advance(t->unscaled ? real : scaled);
  }
  // Erasing waits until the pass is over so that the indexes above stay valid. It also drops
  // paused tweens whose target has gone.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->dead || !t->targetAlive(); });
}

// Compares addresses only and leaves the list's size alone, so it can be called while frameUpdate
// is walking it.
void Tweens::objectDestroyed(GameObject& o) {
  // The object is still readable here but about to go; its tweens end
  // without another step.
  for (auto& t : tweens_)
    if (t->hasTarget && t->targetObject == &o) t->dead = true;
}

}  // namespace pg
