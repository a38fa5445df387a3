/*
 * Gives a component access to its engine through the object it sits on, and turns coroutine and
 * timed invoke requests into routines owned by the component. Named starts and calls look the name
 * up in routineTable(); an invoke runs a small routine that waits and then goes through
 * callByName, so the name is looked up when the time comes. All of them share the engine's routine
 * list, where owner and name are the key for stopping and counting.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pg {

// These accessors follow gameObject_ without a test, so they need a component that is attached to
// an object.
Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Preferences& Component::prefs() const { return engine().prefs(); }
Random& Component::random() const { return engine().random(); }

bool Component::isActiveAndEnabled() const {
  return gameObject_ && gameObject_->activeInHierarchy() && enabled() && !destroying_;
}

void Behaviour::setEnabled(bool e) {
  // Setting the same value again must not activate or deactivate the component twice.
  if (enabled_ == e) return;
  enabled_ = e;
  // The flag is already stored; outside a live scene or on an inactive object there is nothing to
  // switch right now.
  if (!gameObject_ || !gameObject_->scene().isLive() || !gameObject_->activeInHierarchy()) return;
  if (e)
    scene().activateComponent(*this);
  else
    scene().deactivateComponent(*this);
}

RoutineId Component::startCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    logLine("routine not started: '", gameObject_ ? gameObject_->name : "?", "' is inactive");
    return 0;
  }
  return engine().routines().start(std::move(routine), this, {});
}

RoutineId Component::startCoroutine(std::string_view name, RoutineArg arg) {
  const NamedEntry* e = findEntry(routineTable(), name);
  if (!e || !e->isRoutine) {
    logLine(typeName(), ": no routine named '", name, "'; nothing started");
    return 0;
  }
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    logLine("routine '", name, "' not started: '", gameObject_ ? gameObject_->name : "?", "' is inactive");
    return 0;
  }
  Routine r;
  try {
    // Only the making of the routine is covered here: an exception from it is logged and the
    // caller gets 0, the id for nothing started.
    r = e->routine(*this, arg);
  } catch (const std::exception& ex) {
    logLine("routine '", name, "' failed to start: ", ex.what());
    return 0;
  }
  return engine().routines().start(std::move(r), this, std::string(name));
}

void Component::stopCoroutine(std::string_view name) {
  if (gameObject_) engine().routines().stopByName(this, name);
}
void Component::stopCoroutine(RoutineId id) {
  if (gameObject_ && id) engine().routines().stop(id);
}
void Component::stopAllCoroutines() {
  if (gameObject_) engine().routines().stopAll(this);
}
int Component::runningCount(std::string_view name) const {
  return gameObject_ ? engine().routines().countRunning(this, name) : 0;
}

bool Component::callByName(std::string_view name, RoutineArg arg) {
  const NamedEntry* e = findEntry(routineTable(), name);
  if (!e) {
    logLine(typeName(), ": nothing named '", name, "' to call");
    return false;
  }
  if (e->isRoutine) {
    startCoroutine(name, std::move(arg));
    // True means the name was found, not that the routine started: on an inactive object
    // startCoroutine logs and returns 0.
    return true;
  }
  safeCall(e->name.c_str(), this, [&] { e->method(*this, arg); });
  return true;
}

namespace {
// The prefix keeps an invoke of a name apart from a coroutine of the same name, so stopping one
// leaves the other running.
std::string invokeName(std::string_view method) { return "invoke:" + std::string(method); }

// The method name is taken by value because the routine outlives the call that started it; a view
// of the caller's text could dangle by the time the wait ends.
Routine invokeRoutine(Component* self, std::string method, float delay, float repeat) {
  co_await wait(delay);
  for (;;) {
    self->callByName(method);
    // A negative repeat means once. With a delay of 2 and a repeat of 0.5 the calls come at about
    // 2, 2.5 and 3 seconds.
    if (repeat < 0) co_return;
    co_await wait(repeat);
  }
}
}  // namespace

void Component::invoke(std::string_view method, float delaySeconds) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  engine().routines().start(invokeRoutine(this, std::string(method), delaySeconds, -1.0f), this,
                            invokeName(method));
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  // Raised to at least 0, since a negative interval would make invokeRoutine stop after one call.
  engine().routines().start(invokeRoutine(this, std::string(method), delaySeconds, std::max(0.0f, repeatSeconds)),
                            this, invokeName(method));
}

void Component::cancelInvoke(std::string_view method) {
  if (gameObject_) engine().routines().stopByName(this, invokeName(method));
}

void Component::cancelInvoke() {
  if (!gameObject_) return;
  // Goes through the table's names and not stopAll, so the component's ordinary coroutines keep
  // running.
  if (const RoutineTable* table = routineTable())
    for (auto& entry : *table) engine().routines().stopByName(this, invokeName(entry.name));
}

bool Component::isInvoking(std::string_view method) const {
  return gameObject_ && engine().routines().countRunning(this, invokeName(method)) > 0;
}

}  // namespace pg
