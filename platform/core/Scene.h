#pragma once
// A loaded scene: its objects in creation order, finds, copies, destruction,
// and the per-scene systems (physics world, tweens, UI) that modules attach.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace pg {

class Engine;

// A per-scene service with hooks into the frame. Modules create them on demand.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Runs once per fixed step, after every component's fixedUpdate.
  virtual void physicsStep(float /*fixedDt*/) {}
  // Runs once per frame after update and the frame's routines.
  virtual void frameUpdate() {}
  virtual void lateFrame() {}
  // An object is about to be deleted (end of frame).
  virtual void objectDestroyed(GameObject&) {}
  // Lower numbers run first.
  virtual int order() const { return 0; }
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  // --- building -------------------------------------------------------------
  GameObject* create(std::string name, GameObject* parent = nullptr);
  // Copies a live object and its children with their components, named after
  // the original with "(Clone)" appended; references inside the tree follow.
  GameObject* instantiate(GameObject& original, GameObject* parent = nullptr);
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Builds a registered template ("prefab") into this scene.
  GameObject* instantiatePrefab(std::string_view prefab, Vec3 position = {}, Quat rotation = identityQuat(),
                                GameObject* parent = nullptr);

  // --- finding ----------------------------------------------------------------
  // First active object with this name, in creation order ("a/b" finds a path).
  GameObject* find(std::string_view name) const;
  // Also inactive ones.
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
        for (auto* c : o->getComponents<T>()) out.push_back(c);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Moves on whenever a component is added or objects come into or leave this scene, so a
  // list of components found by type stays good (in order) while it stands still.
  uint64_t componentRevision() const { return componentRevision_; }
  void componentsChanged() { ++componentRevision_; }
  std::vector<GameObject*> rootObjects() const;
  // The objects, in creation order, whose components have an update,
  // lateUpdate or fixedUpdate handler (most have none), found again only once
  // components or objects came since the last look. Ones destroyed since read
  // empty; their active state and each hook are for the caller to check.
  const std::vector<Ref<GameObject>>& objectsWithFrameHooks();

  // --- destruction --------------------------------------------------------------
  // Carried out at the end of the frame, or after a delay in scaled seconds.
  void destroy(GameObject* object, float delaySeconds = 0);
  void destroy(Component* component);
  void destroyImmediate(GameObject* object);

  // --- systems ------------------------------------------------------------------
  template <class T>
  T& system() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    addSystem(typeid(T), std::move(s));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  const std::vector<SceneSystem*>& systems() const { return systemOrder_; }

  // --- engine use -------------------------------------------------------------------
  bool isLive() const { return live_; }
  // The scene is being unloaded: its objects are going all at once.
  bool tearingDown() const { return tearingDown_; }
  void goLive();
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void runPendingStarts();
  void processDestroys(double scaledNow);
  void adopt(std::unique_ptr<GameObject> object);
  std::vector<std::unique_ptr<GameObject>> releaseSurvivors();
  void teardown();

 private:
  void addSystem(std::type_index t, std::unique_ptr<SceneSystem> s);
  GameObject* cloneTree(GameObject& original, GameObject* parent, CloneMap& map,
                        std::vector<std::pair<Component*, Component*>>& pairs);
  GameObject* instantiateTree(GameObject& original, GameObject* parent, const Vec3* position,
                              const Quat* rotation);
  void destroyNow(GameObject* object);
  void collectSubtree(GameObject* o, std::vector<GameObject*>& out);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  bool tearingDown_ = false;
  uint64_t componentRevision_ = 0;
  std::vector<Ref<GameObject>> hooked_;
  uint64_t hookedRevision_ = ~uint64_t{0};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<Ref<GameObject>> doomedObjects_;  // given to destroy(), now or later
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
};

}  // namespace pg
