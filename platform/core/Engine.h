#pragma once
// The engine: clocks, routines, preferences, settings, random numbers, the
// scene manager and the services modules attach, and the frame that drives
// them in a fixed order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"

namespace pg {

class Engine;

// An engine-wide service (input, audio, web, adverts, window) with frame hooks.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // After the physics steps, before update: input and finished requests arrive here.
  virtual void beginFrame() {}
  // Drawing, after lateUpdate.
  virtual void render(Scene&) {}
  // At the very end of the frame.
  virtual void endFrame() {}
  virtual void sceneLoaded(Scene&) {}
  virtual void sceneUnloading(Scene&) {}
  virtual int order() const { return 0; }
};

// The wall clock: real in the window, injected and advancing with frames headless.
class WallClock {
 public:
  int64_t nowUnixMillis() const;
  // Offset of local time from UTC, in minutes.
  int localOffsetMinutes() const { return localOffsetMinutes_; }
  void setLocalOffsetMinutes(int m) { localOffsetMinutes_ = m; }
  // Headless: the clock starts here and advances only with frames.
  void inject(int64_t unixMillis) {
    injected_ = true;
    injectedMillis_ = static_cast<double>(unixMillis);
  }
  void advance(double realSeconds) {
    if (injected_) injectedMillis_ += realSeconds * 1000.0;
  }
  bool injected() const { return injected_; }

 private:
  bool injected_ = false;
  double injectedMillis_ = 0;
  int localOffsetMinutes_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;
using PrefabBuilder = std::function<GameObject*(Scene&, GameObject* parent)>;

// A scene loaded in the background. At the end of the frame that asked for it
// the new scene is built but not live (progress 0.9); it replaces the active
// scene at the end of the first frame in which its activation is allowed
// (progress 1, done). Holding the activation keeps it waiting at 0.9.
class AsyncSceneLoad {
 public:
  static constexpr float kBuiltProgress = 0.9f;
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& e) : engine_(e) {}
  static constexpr int kNotInBuild = -1;

  void registerScene(int slot, std::string name, SceneBuilder builder);
  void registerScene(std::string name, SceneBuilder builder) { registerScene(kNotInBuild, std::move(name), std::move(builder)); }
  bool hasScene(std::string_view name) const;
  int slotOf(std::string_view name) const;        // kNotInBuild when not in the build table
  std::string nameOfSlot(int slot) const;         // empty when no such slot
  std::vector<std::string> sceneNames() const;

  // Carried out at the end of the frame. False (with a log line) for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int slot);
  bool loadPending() const { return !pending_.empty(); }
  // Loads at once (start-up and tests).
  bool loadNow(std::string_view name);
  // A background load (see AsyncSceneLoad); null (with a log line) for an
  // unknown scene. A later request, background or not, replaces it.
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int slot);

  Scene* activeScene() const { return active_.get(); }
  void unloadActive();

  void registerPrefab(std::string name, PrefabBuilder builder);
  GameObject* buildPrefab(std::string_view name, Scene& scene, GameObject* parent) const;
  bool hasPrefab(std::string_view name) const;

  void processPendingLoad();

 private:
  struct Entry {
    int slot;
    std::string name;
    SceneBuilder builder;
  };
  const Entry* find(std::string_view name) const;
  std::unique_ptr<Scene> build(const Entry& e);
  void activate(const Entry& e, std::unique_ptr<Scene> built);
  void dropBackgroundLoad(const char* why);
  void advanceBackgroundLoad();
  Engine& engine_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, PrefabBuilder> prefabs_;
  std::string pending_;
  std::unique_ptr<Scene> active_;
  std::shared_ptr<AsyncSceneLoad> async_;
  std::unique_ptr<Scene> staged_;  // the background load's scene, built and waiting
};

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 1;
  // Empty: preferences kept in memory only.
  std::string prefsPath;
  // Headless start of the wall clock (Unix milliseconds); 0 = 2026-01-01 12:00 UTC.
  int64_t startUnixMillis = 0;
  bool devKeys = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process while one exists (for code without a component at hand).
  static Engine* current();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  RoutineRunner& routines() { return routines_; }
  Random& random() { return random_; }
  // A second seeded stream for choices that are only looked at (outfits), so
  // drawing them never shifts the gameplay's sequence.
  Random& lookRandom() { return lookRandom_; }
  Preferences& prefs() { return *prefs_; }
  Settings& settings() { return settings_; }
  WallClock& wallClock() { return wallClock_; }
  SceneManager& scenes() { return scenes_; }
  Scene* activeScene() const { return scenes_.activeScene(); }
  bool headless() const { return config_.headless; }
  bool devKeys() const { return config_.devKeys; }

  template <class T>
  T& service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    addService(typeid(T), std::move(s));
    return ref;
  }
  template <class T>
  T* findService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void installService(std::unique_ptr<T> s) {
    addService(typeid(T), std::move(s));
  }
  const std::vector<EngineService*>& services() const { return serviceOrder_; }

  // One frame of realDt real seconds (headless: 1/60).
  void runFrame(float realDt);
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runFrame(kHeadlessFrame);
  }
  // Steps whole headless frames until at least realSeconds have passed.
  void runForReal(double realSeconds);
  // Steps until at least scaledSeconds of game time have passed.
  void runForScaled(double scaledSeconds);

  void quit();
  bool quitRequested() const { return quit_; }

  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  // The longest frame the clocks accept, so a stall does not explode physics.
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

 private:
  void addService(std::type_index t, std::unique_ptr<EngineService> s);
  // Defined and used in Engine.cpp only.
  template <class Fn>
  void forEachLive(Scene& s, const Fn& fn, const char* what, uint8_t hook);
  EngineConfig config_;
  Time time_;
  RoutineRunner routines_;
  Random random_;
  Random lookRandom_;
  std::unique_ptr<Preferences> prefs_;
  Settings settings_;
  WallClock wallClock_;
  SceneManager scenes_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<EngineService*> serviceOrder_;
  int64_t fixedStepCount_ = 0;
  bool quit_ = false;
};

// Calls an entry point; an error is logged and ends only this call.
template <class F>
void safeCall(const char* what, const Component* c, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logLine(what, " of ", c ? c->typeName() : "?", " failed: ", e.what());
  } catch (...) {
    logLine(what, " of ", c ? c->typeName() : "?", " failed");
  }
}

}  // namespace pg
