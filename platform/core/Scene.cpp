/*
 * Owns the objects of one scene and takes them and their components through their life: awake,
 * onEnable, a queued start, then onDisable and onDestroy. Activation queues components for
 * runPendingStarts(), while destroy() only notes requests that processDestroys() carries out
 * later. Destruction has two stages: destroyNow() tells the handlers and marks the tree dead, and
 * the caller then erases the dead objects from objects_. Copies are built inactive and woken only
 * when whole. Handlers can create, disable or destroy things at nearly any point, so flags are set
 * before the calls and lists are walked by index or moved out first.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pg {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { teardown(); }

GameObject* Scene::create(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  if (parent) {
    raw->transform().setParent(&parent->transform(), false);
  }
  return raw;
}

void Scene::activateComponent(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy() || c.destroying_) return;
  if (!c.awoken_) {
    // Set before the call, so that an activation triggered from within awake() does not run it a
    // second time.
    c.awoken_ = true;
    safeCall("awake", &c, [&] { c.awake(); });
  }
  // awake may have deactivated the object or disabled the component.
  if (!o.activeInHierarchy() || !c.enabled() || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  safeCall("onEnable", &c, [&] { c.onEnable(); });
  // A component switched off and on again before its start is queued twice; runPendingStarts()
  // checks started_ and starts it once.
  if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
}

void Scene::deactivateComponent(Component& c) {
  // Pairs each onDisable with an earlier onEnable: a component that was never enabled gets
  // neither.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    safeCall("onDisable", &c, [&] { c.onDisable(); });
  }
  // Routines end when their object is switched off (not when only the component is).
  if (!c.gameObject().activeInHierarchy()) engine_.routines().stopAll(&c);
}

void Scene::goLive() {
  if (live_) return;
  live_ = true;
  // By index with the size read anew, since an awake() may create objects and grow the list. Those
  // already activated on the way are left alone by the flags in activateComponent().
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    for (size_t k = 0; k < o->components().size(); ++k) activateComponent(*o->components()[k]);
  }
}

void Scene::runPendingStarts() {
  // Starts may add components that start too; loop until none are left.
  while (!pendingStart_.empty()) {
    // Moved out first, so components queued by a start() go into a fresh list and not into the one
    // being walked.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c || c->started_ || c->destroying_) continue;
      // Dropping the entry loses nothing: started_ is still false, so activateComponent() queues
      // the component again.
      if (!c->isActiveAndEnabled()) {
        // Started later, when it is next enabled.
        continue;
      }
      c->started_ = true;
      safeCall("start", c, [&] { c->start(); });
    }
  }
}

GameObject* Scene::find(std::string_view name) const {
  // For "A/B/C" this finds "A" and then looks up "B/C" below it. The first part matches any active
  // object of that name, not just one without a parent, and only the first match is tried.
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    GameObject* root = find(name.substr(0, slash));
    if (!root) return nullptr;
    Transform* t = root->transform().find(name.substr(slash + 1));
    return (t && t->gameObject().activeInHierarchy()) ? &t->gameObject() : nullptr;
  }
  for (auto& o : objects_)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->isDestroyed() && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  return out;
}

// Returns a cached list, rebuilt only when componentRevision_ has moved on, so code that changes
// components or the object list must call componentsChanged(). An object can die while it is
// listed, so check each Ref before use.
const std::vector<Ref<GameObject>>& Scene::objectsWithFrameHooks() {
  if (hookedRevision_ != componentRevision_) {
    constexpr uint8_t kFrame = Component::kUpdateHook | Component::kLateUpdateHook | Component::kFixedUpdateHook;
    hooked_.clear();
    for (auto& o : objects_)
      if (o->isAlive() && (o->frameHooks() & kFrame)) hooked_.emplace_back(o.get());
    hookedRevision_ = componentRevision_;
  }
  return hooked_;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->isDestroyed() && !o->parent()) out.push_back(o.get());
  return out;
}

// Copies one object and, recursively, its children, without calling any handler. Each original and
// its copy go into map, and each component pair into pairs, so that the caller can redirect
// references once the whole tree exists.
GameObject* Scene::cloneTree(GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<Component*, Component*>>& pairs) {
  auto o = std::make_unique<GameObject>(this, original.name);
  GameObject* copy = o.get();
  objects_.push_back(std::move(o));
  componentsChanged();
  copy->tag = original.tag;
  copy->setLayer(original.layer());
  map.add(&original, copy);
  map.add(&original.transform(), &copy->transform());
  // Inactive until the whole tree exists, so creation handlers see complete copies.
  copy->activeSelf_ = false;
  copy->activeInHierarchy_ = false;
  if (parent) copy->transform().setParent(&parent->transform(), false);
  copy->transform().localPosition_ = original.transform().localPosition();
  copy->transform().localRotation_ = original.transform().localRotation();
  copy->transform().localScale_ = original.transform().localScale();
  copy->transform().markStale();
  for (auto& c : original.components()) {
    if (c->destroying_) continue;
    auto cc = c->clone();
    if (!cc) {
      logLine("copy of '", original.name, "': component ", c->typeName(), " cannot be copied; left out");
      continue;
    }
    Component* raw = cc.get();
    cc->gameObject_ = copy;
    // Put straight into the list, so the component is not awoken here; that waits until
    // instantiateTree() activates the root.
    copy->mutableComponents().push_back(std::move(cc));
    map.add(c.get(), raw);
    pairs.emplace_back(c.get(), raw);
  }
  // Walks a copy of the child list, so that a change to the original's children cannot invalidate
  // the loop.
  for (auto* child : std::vector<Transform*>(original.transform().children())) {
    if (child->gameObject().isDestroyed()) continue;
    cloneTree(child->gameObject(), copy, map, pairs);
  }
  return copy;
}

GameObject* Scene::instantiate(GameObject& original, GameObject* parent) {
  return instantiateTree(original, parent, nullptr, nullptr);
}

GameObject* Scene::instantiate(GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  return instantiateTree(original, parent, &position, &rotation);
}

GameObject* Scene::instantiateTree(GameObject& original, GameObject* parent, const Vec3* position,
                                   const Quat* rotation) {
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  // Cloned without the parent, which is attached only after both trees are collected. If the
  // parent lies inside the original, the copy would otherwise turn up among the originals.
  GameObject* root = cloneTree(original, nullptr, map, pairs);
  // Needs a pass of its own, as a component may refer to an object that is copied after it.
  for (auto& [from, to] : pairs) to->remapReferences(map);
  // Restore each copy's own active flag, then wake the tree once, posed, so
  // creation handlers see complete copies in their final place.
  std::vector<GameObject*> tree, originals;
  collectSubtree(root, tree);
  collectSubtree(&original, originals);
  for (size_t i = 0; i < tree.size() && i < originals.size(); ++i) tree[i]->activeSelf_ = originals[i]->activeSelf();
  if (parent) root->transform().setParent(&parent->transform(), false);
  if (position) root->transform().setPosition(*position);
  if (rotation) root->transform().setRotation(*rotation);
  root->name = original.name + "(Clone)";
  bool rootActive = root->activeSelf_;
  // The root is forced off so that setActive() starts from an inactive tree, whatever flag was
  // restored above.
  root->activeSelf_ = false;
  root->activeInHierarchy_ = false;
  root->setActive(rootActive);
  if (!rootActive) root->refreshActive();
  return root;
}

// The pose is set after the build, so anything that runs during buildPrefab() does not see it yet.
// A failed build is passed on as null.
GameObject* Scene::instantiatePrefab(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* o = engine_.scenes().buildPrefab(prefab, *this, parent);
  if (!o) return nullptr;
  o->transform().setPosition(position);
  o->transform().setRotation(rotation);
  return o;
}

// Lists a parent before its children; destroyNow() walks the result backwards to reach children
// first.
void Scene::collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto* c : o->transform().children()) collectSubtree(&c->gameObject(), out);
}

void Scene::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->isDestroyed()) return;
  // The earliest request wins. At time 10, a delay of 5 gives 15; a further call with delay 2
  // moves it to 12, and one with delay 8 changes nothing. A negative delay counts as 0.
  double at = engine_.time().time() + std::max(0.0f, delaySeconds);
  // A negative destroyAt_ means that no destruction is planned, so an object is listed only at its
  // first request.
  if (object->destroyAt_ < 0) doomedObjects_.push_back(Ref<GameObject>(object));
  if (object->destroyAt_ < 0 || at < object->destroyAt_) object->destroyAt_ = at;
  if (delaySeconds <= 0) object->destroyQueued_ = true;
}

void Scene::destroy(Component* component) {
  if (!component || component->destroying_) return;
  // Only queued: the component keeps working until the next processDestroys().
  pendingComponentDestroy_.push_back(Ref<Component>(component));
}

void Scene::destroyImmediate(GameObject* object) {
  if (!object || !object->isAlive()) return;
  destroyNow(object);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->isAlive(); });
}

// Tells and marks a whole tree but erases nothing from objects_, so callers can go on walking that
// list and must remove the dead objects afterwards.
void Scene::destroyNow(GameObject* object) {
  std::vector<GameObject*> tree;
  collectSubtree(object, tree);
  // Children first, as their parent still exists while they are told.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    o->destroyQueued_ = true;
    for (auto& c : o->components()) {
      if (c->destroying_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        safeCall("onDisable", c.get(), [&] { c->onDisable(); });
      }
      engine_.routines().stopAll(c.get());
      // A component that never ran awake() gets no onDestroy() either.
      if (c->awoken_) safeCall("onDestroy", c.get(), [&] { c->onDestroy(); });
      c->destroying_ = true;
    }
    // The systems hear of the object after its components' handlers, while it is not yet marked as
    // destroyed.
    for (auto* s : systemOrder_) s->objectDestroyed(*o);
  }
  // Only the top object has a parent that outlives it; links inside the tree are cleared below.
  if (Transform* parent = object->transform().parent()) {
    std::erase(parent->children_, &object->transform());
    parent->subtreeChanged();
  }
  object->transform().parent_ = nullptr;
  ++Transform::reparentings_;
  object->transform().markStale();
  // Done in a separate pass, so no object is marked dead while handlers elsewhere in the tree
  // still run.
  for (GameObject* o : tree) {
    o->transform().children_.clear();
    o->markDestroyed();
    o->transform().markDestroyed();
    for (auto& c : o->components()) c->markDestroyed();
  }
}

void Scene::processDestroys(double scaledNow) {
  // Taken out first: an onDestroy may destroy further components, for the next frame.
  const auto doomed = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  std::vector<GameObject*> owners;  // of the components destroyed on their own
  for (auto& r : doomed) {
    Component* c = r.get();
    if (!c) continue;
    owners.push_back(&c->gameObject());
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      safeCall("onDisable", c, [&] { c->onDisable(); });
    }
    engine_.routines().stopAll(c);
    if (c->awoken_) safeCall("onDestroy", c, [&] { c->onDestroy(); });
    c->destroying_ = true;
    c->markDestroyed();
  }
  // Only objects given to destroy() are looked at, but in creation order, as a full scan would.
  std::erase_if(doomedObjects_, [](const Ref<GameObject>& r) { return !r; });
  // Spares the full scan in frames where nothing is due.
  const bool due = std::any_of(doomedObjects_.begin(), doomedObjects_.end(), [&](const Ref<GameObject>& r) {
    return r->destroyQueued_ || scaledNow >= r->destroyAt_;
  });
  bool any = false;
  for (size_t i = 0; due && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->isAlive()) continue;
    // The check for a negative destroyAt_ is needed because "no destruction planned" would
    // otherwise look like a time long past.
    if (o->destroyQueued_ || (o->destroyAt_ >= 0 && scaledNow >= o->destroyAt_)) {
      destroyNow(o);
      any = true;
    }
  }
  // Components destroyed on their own are deleted here too.
  for (GameObject* o : owners)
    if (o->isAlive()) o->removeDeadComponents();
  if (any) {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->isAlive(); });
    std::erase_if(doomedObjects_, [](const Ref<GameObject>& r) { return !r; });
  }
}

// Takes over an object from another scene, such as one handed out by releaseSurvivors().
void Scene::adopt(std::unique_ptr<GameObject> object) {
  object->setScene(this);
  // A delayed destruction comes along into the new scene.
  if (object->destroyAt_ >= 0) doomedObjects_.push_back(Ref<GameObject>(object.get()));
  objects_.push_back(std::move(object));
  componentsChanged();
}

std::vector<std::unique_ptr<GameObject>> Scene::releaseSurvivors() {
  std::vector<std::unique_ptr<GameObject>> out;
  // A surviving root takes its whole tree along.
  std::vector<GameObject*> keep;
  // Only a root's surviveLoads counts: the flag on a child neither saves it nor takes it out of a
  // surviving tree.
  for (auto& o : objects_)
    if (o->isAlive() && !o->destroyQueued_ && o->surviveLoads && !o->parent()) collectSubtree(o.get(), keep);
  for (auto& o : objects_)
    if (std::find(keep.begin(), keep.end(), o.get()) != keep.end()) out.push_back(std::move(o));
  // Moving the survivors out left null pointers behind, which the other loops over objects_ would
  // dereference.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
  componentsChanged();
  return out;
}

void Scene::teardown() {
  tearingDown_ = true;
  // Roots first so every subtree is told once, children before parents.
  for (auto* root : rootObjects())
    if (root->isAlive()) destroyNow(root);
  // Catches whatever the pass over the roots left alive.
  for (auto& o : objects_)
    if (o->isAlive()) destroyNow(o.get());
  // Objects go before the systems, as destroyNow() still calls every system in systemOrder_. That
  // list holds bare pointers, so it is emptied before systems_ frees what they point to.
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
}

void Scene::addSystem(std::type_index t, std::unique_ptr<SceneSystem> s) {
  SceneSystem* raw = s.get();
  systems_[t] = std::move(s);
  systemOrder_.push_back(raw);
  // A stable sort keeps systems of equal order() in the sequence they were added.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
}

}  // namespace pg
