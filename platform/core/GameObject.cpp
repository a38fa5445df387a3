/*
 * Keeps each object's effective active state in line with its own flag and its parent's, and wakes
 * or disables its components through the scene when that state changes, but only in a live scene.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace pg {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() {
  transform_.markDestroyed();
  for (auto& c : components_) c->markDestroyed();
}

void GameObject::setLayer(int layer) { layer_ = (layer < 0 || layer > 31) ? 0 : layer; }

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

uint8_t GameObject::frameHooks() const {
  if (!frameHooksKnown_) {
    frameHooks_ = 0;
    for (const auto& c : components_) frameHooks_ |= c->frameHooks();
    frameHooksKnown_ = true;
  }
  return frameHooks_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // The new component may bring hooks the cached bits lack, and frame passes would then skip this
  // object.
  frameHooksKnown_ = false;
  transform_.subtreeChanged();
  if (scene_) scene_->componentsChanged();
  // Comes last, so its handlers find the component listed and its owner set.
  if (scene_ && scene_->isLive() && activeInHierarchy_) scene_->activateComponent(*raw);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::hierarchyChanged() { refreshActive(); }

void GameObject::refreshActive() {
  bool was = activeInHierarchy_;
  GameObject* p = parent();
  activeInHierarchy_ = activeSelf_ && (!p || p->activeInHierarchy_);
  // A child switched off itself stays inactive when its parent is turned on, so it gets no calls.
  if (was != activeInHierarchy_) applyActiveChange(was);
  // Walks a copy, since handlers may change the children.
  for (auto* ct : std::vector<Transform*>(transform_.children())) ct->gameObject().refreshActive();
}

void GameObject::applyActiveChange(bool wasActive) {
  if (!scene_ || !scene_->isLive() || destroyQueued_) return;
  if (!wasActive) {
    // Indexed, because a handler may add components and move the array.
    for (size_t i = 0; i < components_.size(); ++i) scene_->activateComponent(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) scene_->deactivateComponent(*components_[i]);
  }
}

}  // namespace pg
