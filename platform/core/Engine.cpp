/*
 * Runs the frame loop and the scene changes that hang on it. Each frame sets the clocks first,
 * then runs fixed steps, service input, updates, routines, drawing and destruction, and turns to
 * scene loads near the end. Load requests therefore only leave a name or a handle behind, and the
 * scene being walked stays in place until the walk is over; loadNow is the exception and switches
 * at once. Services are owned by a map keyed on type, while a separate sorted list decides the
 * order in which they are called, so both must change together.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>

namespace pg {

namespace {
Engine* g_current = nullptr;
// 2026-01-01 12:00:00 UTC.
constexpr int64_t kDefaultHeadlessStart = 1767268800000LL;
}  // namespace

int64_t WallClock::nowUnixMillis() const {
  // The fraction stays in the double and is cut only here: 16.67 ms after one 1/60 s frame reads
  // as 16, yet nothing is lost for the next frame.
  if (injected_) return static_cast<int64_t>(injectedMillis_);
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// --- scene manager -------------------------------------------------------------

void SceneManager::registerScene(int slot, std::string name, SceneBuilder builder) {
  // A known name is overwritten in place, so names stay unique and the scene keeps its position in
  // the list.
  for (auto& e : entries_)
    if (e.name == name) {
      e.slot = slot;
      e.builder = std::move(builder);
      return;
    }
  entries_.push_back({slot, std::move(name), std::move(builder)});
}

// The result points into entries_ and may dangle once another scene is added, so keep the name
// across frames and look it up again.
const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const { return find(name) != nullptr; }

int SceneManager::slotOf(std::string_view name) const {
  const Entry* e = find(name);
  return e ? e->slot : kNotInBuild;
}

std::string SceneManager::nameOfSlot(int slot) const {
  // Scenes outside the build table share slot -1; without this test, asking for -1 would return
  // the first of them.
  if (slot < 0) return {};
  for (auto& e : entries_)
    if (e.slot == slot) return e.name;
  return {};
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

bool SceneManager::loadScene(std::string_view name) {
  if (!find(name)) {
    logLine("scene '", name, "' is not registered; load ignored");
    return false;
  }
  // There is room for one request: a second call in the same frame overwrites the first.
  pending_ = std::string(name);
  return true;
}

bool SceneManager::loadScene(int slot) {
  std::string name = nameOfSlot(slot);
  if (name.empty()) {
    logLine("no scene in build slot ", slot, "; load ignored");
    return false;
  }
  pending_ = name;
  return true;
}

// Goes through the same pending name as a deferred load, so it also replaces an earlier request
// and drops a background load. True means the name was known, even if its builder failed.
bool SceneManager::loadNow(std::string_view name) {
  if (!loadScene(name)) return false;
  processPendingLoad();
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  if (!find(name)) {
    logLine("scene '", name, "' is not registered; background load ignored");
    return nullptr;
  }
  // The caller may still hold the old handle; it remains readable but never becomes done.
  dropBackgroundLoad("a newer background load replaced it");
  async_ = std::make_shared<AsyncSceneLoad>();
  async_->name_ = std::string(name);
  return async_;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int slot) {
  std::string name = nameOfSlot(slot);
  if (name.empty()) {
    logLine("no scene in build slot ", slot, "; background load ignored");
    return nullptr;
  }
  return loadSceneAsync(name);
}

void SceneManager::dropBackgroundLoad(const char* why) {
  if (!async_) return;
  logLine("background load of '", async_->name_, "' dropped: ", why);
  async_.reset();
  staged_.reset();  // never live: its components were not woken, so none is told
}

void SceneManager::unloadActive() {
  if (!active_) return;
  // Services hear of the unloading while the scene is still whole and still the active one.
  for (auto* s : engine_.services()) s->sceneUnloading(*active_);
  active_->teardown();
  active_.reset();
}

std::unique_ptr<Scene> SceneManager::build(const Entry& e) {
  auto scene = std::make_unique<Scene>(engine_, e.name, e.slot);
  // A builder that throws a standard exception leaves a partly filled scene, which is still
  // returned and goes live like any other.
  try {
    e.builder(*scene);
  } catch (const std::exception& ex) {
    logLine("building scene '", e.name, "' failed: ", ex.what());
  }
  return scene;
}

void SceneManager::activate(const Entry& e, std::unique_ptr<Scene> built) {
  // The hand-over keys written before a load must survive a crash in the next scene.
  engine_.prefs().save();
  std::vector<std::unique_ptr<GameObject>> survivors;
  if (active_) {
    // Survivors must leave before the teardown, or they would go down with the old scene. They
    // join the new one before it goes live.
    survivors = active_->releaseSurvivors();
    unloadActive();
  }
  // A plain load builds only now, after the old scene is gone.
  if (!built) built = build(e);
  Scene* raw = built.get();
  active_ = std::move(built);
  for (auto& s : survivors) raw->adopt(std::move(s));
  raw->goLive();
  for (auto* s : engine_.services()) s->sceneLoaded(*raw);
}

void SceneManager::advanceBackgroundLoad() {
  if (!async_) return;
  const Entry* e = find(async_->name_);
  if (!e) {
    dropBackgroundLoad("its scene is gone");
    return;
  }
  if (!staged_) {
    staged_ = build(*e);
    async_->progress_ = AsyncSceneLoad::kBuiltProgress;
  }
  if (!async_->allowSceneActivation) return;
  // Both members are emptied before the new scene wakes, so a background load requested by its
  // handlers is stored as a new one and not mixed up with this one.
  auto load = std::move(async_);
  activate(*e, std::move(staged_));
  load->progress_ = 1;
  load->done_ = true;
}

void SceneManager::processPendingLoad() {
  if (pending_.empty()) {
    advanceBackgroundLoad();
    return;
  }
  // Taken out before activation, so a load requested while the new scene wakes waits for the next
  // frame instead of being erased.
  std::string name = std::move(pending_);
  pending_.clear();
  const Entry* e = find(name);
  if (!e) return;
  dropBackgroundLoad("a scene load replaced it");
  activate(*e, nullptr);
}

void SceneManager::registerPrefab(std::string name, PrefabBuilder builder) { prefabs_[std::move(name)] = std::move(builder); }

bool SceneManager::hasPrefab(std::string_view name) const { return prefabs_.count(std::string(name)) > 0; }

GameObject* SceneManager::buildPrefab(std::string_view name, Scene& scene, GameObject* parent) const {
  auto it = prefabs_.find(std::string(name));
  if (it == prefabs_.end()) {
    logLine("no template named '", name, "'");
    return nullptr;
  }
  try {
    return it->second(scene, parent);
  } catch (const std::exception& ex) {
    logLine("template '", name, "' failed: ", ex.what());
    return nullptr;
  }
}

// --- engine -----------------------------------------------------------------------

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed), lookRandom_(config_.seed ^ 0x9e3779b97f4a7c15ull), scenes_(*this) {
  prefs_ = config_.prefsPath.empty() ? std::make_unique<Preferences>() : std::make_unique<Preferences>(config_.prefsPath);
  if (config_.headless) wallClock_.inject(config_.startUnixMillis ? config_.startUnixMillis : kDefaultHeadlessStart);
  g_current = this;
}

Engine::~Engine() {
  // The scene goes first, while the routines, preferences and services its handlers may use still
  // exist; preferences are saved after that, to catch what those handlers wrote.
  scenes_.unloadActive();
  routines_.stopEverything();
  prefs_->save();
  // Services may refer to each other; drop them in reverse order of creation.
  while (!serviceOrder_.empty()) {
    // The list is sorted by order(), so creation order counts only among equals. The pointer is
    // popped before its service is freed, so the list never holds a dead one.
    EngineService* last = serviceOrder_.back();
    serviceOrder_.pop_back();
    for (auto it = services_.begin(); it != services_.end(); ++it)
      if (it->second.get() == last) {
        services_.erase(it);
        break;
      }
  }
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

namespace {
// Hooks may create services (a listener asking for one the first time): walk a
// copy, so the new ones join at the next frame, and skip any that were replaced.
template <class F>
void eachService(const std::vector<EngineService*>& live, F&& hook) {
  const std::vector<EngineService*> snapshot = live;
  for (EngineService* s : snapshot)
    if (std::find(live.begin(), live.end(), s) != live.end()) hook(*s);
}
}  // namespace

void Engine::addService(std::type_index t, std::unique_ptr<EngineService> s) {
  EngineService* raw = s.get();
  auto it = services_.find(t);
  // The old pointer must leave the list before the assignment below frees its service.
  if (it != services_.end()) std::erase(serviceOrder_, it->second.get());
  services_[t] = std::move(s);
  serviceOrder_.push_back(raw);
  // Stable, so equals keep their creation order: A(0), B(0), C(-1) are called as C, A, B.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](EngineService* a, EngineService* b) { return a->order() < b->order(); });
}

void Engine::quit() { quit_ = true; }

template <class Fn>
void Engine::forEachLive(Scene& scene, const Fn& fn, const char* what, uint8_t hook) {
  // Objects and components created during the pass wait for the next one
  // (a component added during it has not started yet).
  const auto& objects = scene.objectsWithFrameHooks();
  // Handlers may grow or shrink the list, hence indices instead of iterators and a second bound
  // against the current size.
  size_t n = objects.size();
  for (size_t i = 0; i < n && i < objects.size(); ++i) {
    GameObject* o = objects[i].get();
    if (!o || !o->isAlive() || !o->activeInHierarchy() || !(o->frameHooks() & hook)) continue;
    const auto& comps = o->components();
    size_t m = comps.size();
    for (size_t k = 0; k < m && k < comps.size(); ++k) {
      Component* c = comps[k].get();
      // Tested again for each component, because a handler that just ran may have disabled,
      // destroyed or deactivated the ones after it.
      if (!c->started_ || c->destroying_ || !c->enabled() || !o->activeInHierarchy()) continue;
      safeCall(what, c, [&] { fn(*c); });
    }
  }
}

void Engine::runFrame(float realDt) {
  // A two-second stall counts as 1/3 s on every clock here, the injected wall clock included; a
  // negative time counts as 0.
  realDt = std::clamp(realDt, 0.0f, kMaxDeltaTime);
  time_.unscaledDeltaTime_ = realDt;
  time_.deltaTime_ = realDt * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += realDt;
  time_.frameCount_++;
  wallClock_.advance(realDt);
  routines_.clock.scaled = time_.time_;
  routines_.clock.real = time_.unscaledTime_;
  routines_.clock.frame = time_.frameCount_;

  Scene* scene = scenes_.activeScene();
  if (scene) scene->runPendingStarts();

  // Fixed steps for the scaled time that passed.
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double fixed = time_.fixedDeltaTime_;
  // With a step of 0.02 and 0.05 saved up, two steps run and 0.01 is carried over. The 1e-9 lets a
  // sum that rounding left just short still count as a full step.
  while (scene && time_.fixedAccumulator_ + 1e-9 >= fixed) {
    time_.fixedAccumulator_ -= fixed;
    time_.fixedTime_ += fixed;
    time_.inFixedStep_ = true;
    // Objects made in the previous step must be started here, or forEachLive would skip them in
    // this one.
    scene->runPendingStarts();
    forEachLive(*scene, [](Component& c) { c.fixedUpdate(); }, "fixedUpdate", Component::kFixedUpdateHook);
    for (auto* s : std::vector<SceneSystem*>(scene->systems())) s->physicsStep(time_.fixedDeltaTime_);
    routines_.clock.fixedStep = ++fixedStepCount_;
    routines_.resumeFixedStep();
    time_.inFixedStep_ = false;
    // A load requested inside a step replaces the scene only at the end of the frame.
  }
  // Otherwise time spent without a scene would pile up and burst into many steps once one is
  // loaded.
  if (!scene) time_.fixedAccumulator_ = 0;

  eachService(serviceOrder_, [](EngineService& s) { s.beginFrame(); });

  if (scene) {
    scene->runPendingStarts();
    forEachLive(*scene, [](Component& c) { c.update(); }, "update", Component::kUpdateHook);
  }
  routines_.resumeFrameWaits();
  if (scene) {
    for (auto* s : std::vector<SceneSystem*>(scene->systems())) s->frameUpdate();
    forEachLive(*scene, [](Component& c) { c.lateUpdate(); }, "lateUpdate", Component::kLateUpdateHook);
    for (auto* s : std::vector<SceneSystem*>(scene->systems())) s->lateFrame();
    eachService(serviceOrder_, [&](EngineService& s) { s.render(*scene); });
  }
  routines_.resumeEndOfFrame();
  if (scene) scene->processDestroys(time_.time_);
  // This may free the scene, so the local pointer must not be used below.
  scenes_.processPendingLoad();
  eachService(serviceOrder_, [](EngineService& s) { s.endFrame(); });
  // Unscaled time, so preferences keep ticking while the game is paused by a time scale of 0.
  prefs_->tick(time_.unscaledTime_);
}

void Engine::runForReal(double realSeconds) {
  double end = time_.unscaledTime_ + realSeconds - 1e-9;
  while (time_.unscaledTime_ < end && !quit_) runFrame(kHeadlessFrame);
}

void Engine::runForScaled(double scaledSeconds) {
  double end = time_.time_ + scaledSeconds - 1e-9;
  // Counts stopped frames over the whole call, not in a row: the 601st, after about ten real
  // seconds, ends the run, while a short pause passes.
  int guard = 0;
  while (time_.time_ < end && !quit_) {
    runFrame(kHeadlessFrame);
    // Time scale 0 would never get there.
    if (time_.timeScale_ <= 0 && ++guard > 600) break;
  }
}

}  // namespace pg
