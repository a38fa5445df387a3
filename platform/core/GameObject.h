#pragma once
// A named object in a scene: tag, layer, active flags, transform, components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace pg {

class Scene;

class GameObject : public Object {
  // Read by every frame pass, so kept in the same cache line as the header.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  mutable bool frameHooksKnown_ = false;
  mutable uint8_t frameHooks_ = 0;

 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void setLayer(int layer);
  bool compareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation calls enable handlers (and creation, the first time);
  // deactivation calls disable handlers and ends the components' routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  GameObject* parent() const;
  // Marked objects are moved into the next scene when a scene is loaded.
  bool surviveLoads = false;
  bool isDestroyed() const { return destroyQueued_ || !isAlive(); }

  template <class T, class... A>
  T* addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (c->isAlive() && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->isAlive() && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first; inactive ones too when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ct : transform_.children())
      if (auto* t = ct->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The Component::FrameHook bits any of its components has (worked out again
  // after the components change).
  uint8_t frameHooks() const;

  // Engine use.
  void attach(std::unique_ptr<Component> c);
  void hierarchyChanged();
  void refreshActive();
  bool destroyQueued_ = false;
  double destroyAt_ = -1;  // scaled time of a delayed destruction
  // Deletes destroyed components (the frame hooks may then name more than there
  // are, which only costs a visit).
  void removeDeadComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return !c->isAlive(); });
  }
  std::vector<std::unique_ptr<Component>>& mutableComponents() {
    frameHooksKnown_ = false;
    return components_;
  }
  void setScene(Scene* s) { scene_ = s; }

 private:
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : getComponents<T>()) out.push_back(c);
    for (auto* ct : transform_.children()) ct->gameObject().collectInChildren<T>(out, includeInactive);
  }
  void applyActiveChange(bool wasActive);
  friend class Scene;

  Scene* scene_;
  Transform transform_;
  int layer_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pg
