#pragma once
// The tweening facility: moves, rotations, scales, values through a getter
// and setter, fades, Catmull-Rom paths, position shakes and punches. Tweens
// belong to their scene (a scene system) and advance once per frame after
// update and the frame's routines. A tween made during a frame starts
// advancing in the next one, and takes its start values when it starts (after
// its delay). A tween whose target is destroyed is dropped without touching
// the target and without calling its handlers.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/tween/Ease.h"

namespace pg {

class Engine;
class Tweens;
namespace detail {
class Tween;
}

enum class LoopType {
  Restart,      // every loop runs from the start values to the end values
  Yoyo,         // every other loop runs back
  Incremental,  // every loop adds the change again (moves, rotations, scales, values)
};

// A weak handle on a tween; every call on a handle whose tween is gone does
// nothing. The setters return the handle so they chain.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& ease(Ease e);
  // An unknown name is logged and leaves the ease as it was.
  TweenHandle& ease(std::string_view name);
  // A custom ease: the curve maps progress in [0, 1] to eased progress.
  TweenHandle& curve(AnimationCurve c);
  // Seconds before the tween starts (only before it has started).
  TweenHandle& delay(float seconds);
  // count plays in all; -1 loops for ever.
  TweenHandle& loops(int count, LoopType type = LoopType::Restart);
  TweenHandle& onComplete(std::function<void()> f);
  // After every advance, once the new values are set.
  TweenHandle& onUpdate(std::function<void()> f);
  // Runs on real time, so it keeps running at time scale 0.
  TweenHandle& unscaled(bool on = true);
  // Kept after completion (holding its end values, ready to restart) until
  // killed or until its target is destroyed.
  TweenHandle& keepAfterComplete(bool keep = true);

  // Stops where it stands. With complete, first jumps to the end values and
  // calls the completion handler (not for a destroyed target).
  void kill(bool complete = false);
  void pause();
  void play();
  // From the start values (and the delay) again; also a completed kept tween.
  void restart();

  // Waiting, running, paused, or completed and kept.
  bool isActive() const;
  // Active, not paused and not complete.
  bool isPlaying() const;
  bool isComplete() const;
  // Seconds played in the current loop (delay excluded).
  float elapsed() const;
  float duration() const;
  int completedLoops() const;

  bool operator==(const TweenHandle& o) const { return !tween_.owner_before(o.tween_) && !o.tween_.owner_before(tween_); }

 private:
  friend class Tweens;
  explicit TweenHandle(std::weak_ptr<detail::Tween> t) : tween_(std::move(t)) {}
  std::shared_ptr<detail::Tween> lock() const { return tween_.lock(); }
  std::weak_ptr<detail::Tween> tween_;
};

struct PathOptions {
  // Path points and the walk in local coordinates of the parent.
  bool local = false;
  // Turn the object to face along its direction of travel.
  bool orientToPath = false;
  // Fraction of the path ahead of the object that it faces.
  float lookAhead = 0.01f;
  // Side view: the object turns about Z only, its X axis along the path.
  // Otherwise its forward (Z) axis points along the path, keeping `up`.
  bool mode2D = false;
  int samplesPerSegment = 10;
  Vec3 up = vec3::up;
};

class Tweens final : public SceneSystem {
 public:
  explicit Tweens(Scene& scene);
  ~Tweens() override;
  static Tweens& of(Scene& scene) { return scene.system<Tweens>(); }
  static Tweens& of(GameObject& o) { return of(o.scene()); }

  // --- transforms -------------------------------------------------------------
  TweenHandle move(Transform& t, Vec3 to, float duration);
  TweenHandle moveLocal(Transform& t, Vec3 to, float duration);
  // Turns the shortest way to the rotation of the Euler angles (degrees).
  TweenHandle rotate(Transform& t, Vec3 eulerDegrees, float duration);
  TweenHandle rotateLocal(Transform& t, Vec3 eulerDegrees, float duration);
  TweenHandle rotate(Transform& t, Quat to, float duration, bool local = false);
  // Local scale.
  TweenHandle scale(Transform& t, Vec3 to, float duration);
  TweenHandle scale(Transform& t, float to, float duration) { return scale(t, Vec3(to), duration); }
  // From where the object stands through every point (a first point at the
  // object's position is not doubled), at constant speed along the curve.
  TweenHandle path(Transform& t, std::vector<Vec3> points, float duration, PathOptions options = {});
  // Shakes the local position about its start and returns to it. Vibrato is
  // shakes per second, randomness (0 to 180 degrees) how far each shake's
  // direction strays from the reverse of the last; snapping rounds offsets
  // to whole units; fadeOut lets the strength die away. Linear ease unless set.
  TweenHandle shakePosition(Transform& t, float duration, Vec3 strength = vec3::one, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
  // Pushes the local position (or scale) by punch and springs back through
  // vibrato smaller swings; elasticity (0 to 1) is how far the swings go
  // past the start. Linear ease unless set.
  TweenHandle punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // --- anything with a getter and a setter ---------------------------------------
  // owner: the object the getter and setter work on (a component, a game
  // object or a transform). When it is destroyed the tween stops without
  // calling either. Without one, the caller keeps the accessed data alive.
  TweenHandle value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const Object* owner = nullptr);
  TweenHandle value(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                    const Object* owner = nullptr);
  TweenHandle value(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                    const Object* owner = nullptr);
  // Alpha only: the colour's other channels are read fresh at every step.
  TweenHandle fade(std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration,
                   const Object* owner = nullptr);
  TweenHandle fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float toAlpha,
                   float duration, const Object* owner = nullptr) {
    return value(std::move(getAlpha), std::move(setAlpha), toAlpha, duration, owner);
  }

  // --- control -------------------------------------------------------------------
  // Every tween of the target; for a game object also those of its transform
  // and components.
  void killAll(const Object& target, bool complete = false);
  void killAll(bool complete = false);
  // Active tweens of a target (as killAll counts them), and of the scene.
  int count(const Object& target) const;
  int activeCount() const;

  void frameUpdate() override;
  void objectDestroyed(GameObject& o) override;

 private:
  TweenHandle add(std::shared_ptr<detail::Tween> t, const Object* target, float duration);
  bool matches(const detail::Tween& t, const Object& target) const;
  Scene& scene_;
  Engine& engine_;
  std::vector<std::shared_ptr<detail::Tween>> tweens_;
  bool updating_ = false;
};

}  // namespace pg
