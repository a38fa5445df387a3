#pragma once
// Components and their engine entry points ("handlers").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {

class GameObject;
class Transform;
class Scene;
class Engine;
class Collider;
struct Collision;
class Time;
class Preferences;
class Random;

// Maps originals to copies while a live object is copied, so references
// that point inside the copied tree can follow.
class CloneMap {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  template <class T>
  void remap(Ref<T>& ref) const {
    auto it = map_.find(ref.rawPointer());
    if (it != map_.end()) ref = dynamic_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Preferences& prefs() const;
  Random& random() const;

  // Enabled flag; plain components are always enabled.
  virtual bool enabled() const { return true; }
  bool isActiveAndEnabled() const;

  // --- handlers, called by the engine -------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  // Which of update, lateUpdate and fixedUpdate, and of the contact and
  // trigger handlers, its class has (FrameHook bits), so the engine need not
  // visit objects that have none of one. All for a class that does not say
  // (see PG_COMPONENT).
  enum FrameHook : uint8_t {
    kUpdateHook = 1,
    kLateUpdateHook = 2,
    kFixedUpdateHook = 4,
    kContactHook = 8,  // any of onCollision* and onTrigger*
    kAllFrameHooks = 15
  };
  virtual uint8_t frameHooks() const { return kAllFrameHooks; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onMouseDown() {}  // a touch that lands on this object's collider
  virtual void onMouseUp() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  // A joint on this object broke.
  virtual void onJointBreak(float /*force*/) {}

  // Copy of this component for a copy of its object; null if it cannot be copied.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  virtual void remapReferences(const CloneMap&) {}
  virtual const char* typeName() const { return "Component"; }

  // --- routines and calls by name -----------------------------------------
  // The table of routines and methods this class lets others start by name.
  virtual const RoutineTable* routineTable() const { return nullptr; }

  RoutineId startCoroutine(Routine routine);
  // Starts the named routine; a name with no routine behind it starts nothing.
  RoutineId startCoroutine(std::string_view name, RoutineArg arg = {});
  void stopCoroutine(std::string_view name);
  void stopCoroutine(RoutineId id);
  void stopAllCoroutines();
  int runningCount(std::string_view name) const;
  // Calls a method (or starts a routine) of the table by name; false if none.
  bool callByName(std::string_view name, RoutineArg arg = {});
  void invoke(std::string_view method, float delaySeconds);
  void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  // --- engine bookkeeping ---------------------------------------------------
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable has run and onDisable has not
  bool destroying_ = false;

 protected:
  GameObject* gameObject_ = nullptr;
  friend class GameObject;
  friend class Scene;
};

// A component with an enabled flag; its handlers run only while enabled.
class Behaviour : public Component {
 public:
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled);

 private:
  bool enabled_ = true;
};

// Declares the copy and type-name overrides of a component class.
#define PG_COMPONENT(Class)                                                                          \
  std::unique_ptr<::pg::Component> clone() const override { return std::make_unique<Class>(*this); } \
  const char* typeName() const override { return #Class; }                                           \
  uint8_t frameHooks() const override {                                                              \
    /* A subclass that does not say may have any of them. */                                         \
    if (typeid(*this) != typeid(Class)) return kAllFrameHooks;                                       \
    using Plain = void (::pg::Component::*)();                                                       \
    using PlainCollision = void (::pg::Component::*)(const ::pg::Collision&);                        \
    using PlainTrigger = void (::pg::Component::*)(::pg::Collider&);                                 \
    constexpr bool contacts = !std::is_same_v<decltype(&Class::onCollisionEnter), PlainCollision> || \
                              !std::is_same_v<decltype(&Class::onCollisionStay), PlainCollision> ||  \
                              !std::is_same_v<decltype(&Class::onCollisionExit), PlainCollision> ||  \
                              !std::is_same_v<decltype(&Class::onTriggerEnter), PlainTrigger> ||     \
                              !std::is_same_v<decltype(&Class::onTriggerStay), PlainTrigger> ||      \
                              !std::is_same_v<decltype(&Class::onTriggerExit), PlainTrigger>;        \
    return (std::is_same_v<decltype(&Class::update), Plain> ? 0 : kUpdateHook) |                     \
           (std::is_same_v<decltype(&Class::lateUpdate), Plain> ? 0 : kLateUpdateHook) |             \
           (std::is_same_v<decltype(&Class::fixedUpdate), Plain> ? 0 : kFixedUpdateHook) |           \
           (contacts ? kContactHook : 0);                                                            \
  }

}  // namespace pg
