/*
 * Runs named animation states driven by typed parameters. A controller holds the parameters,
 * states and transitions, while each Animator keeps its own values, current state and clock. Once
 * a frame the system steps the enabled animators: the clock advances, events passed on the way
 * fire, at most one transition is taken, and the resulting state is posed. ensureReady ties the
 * two together by resetting the animator whenever its controller changes, so code that uses the
 * values or the current state relies on it having run.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace pg {

namespace {

const char* typeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Handlers are outside code, so what they throw is logged and swallowed here. Otherwise one
// failing handler would cut short the step and keep the animators after it from being updated that
// frame.
template <class F>
void guarded(const Animator& a, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logLine("Animator on ", a.gameObject().name, ": ", what, " failed: ", e.what());
  } catch (...) {
    logLine("Animator on ", a.gameObject().name, ": ", what, " failed");
  }
}

// Searches depth first: the whole subtree of the first child comes before the second child, and
// the first match wins. The starting transform itself is not tested.
Transform* findDescendant(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name == name) return c;
    if (Transform* d = findDescendant(*c, name)) return d;
  }
  return nullptr;
}

}  // namespace

// --- controller ------------------------------------------------------------------

AnimatorController& AnimatorController::addFloat(std::string name, float value) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Float, value});
  return *this;
}

AnimatorController& AnimatorController::addInt(std::string name, int value) {
  // Values of each type share one float field, so an int is held exactly up to 16,777,216 in size,
  // and larger ones may be rounded.
  parameters_.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(value)});
  return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool value) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f});
  return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
  parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}

AnimatorController& AnimatorController::addState(AnimatorState s) {
  // The first state of a name is kept, because lookups go by name.
  if (state(s.name)) {
    logLine("AnimatorController: a second state named \"", s.name, "\" ignored");
    return *this;
  }
  // The length is a divisor wherever normalized time is computed, so it must be positive and
  // finite. The negated test also catches NaN, which a plain s.length <= 0 would let pass.
  if (!(s.length > 0) || !std::isfinite(s.length)) {
    logLine("AnimatorController: state \"", s.name, "\" has length ", s.length, "; 1 used");
    s.length = 1;
  }
  if (!std::isfinite(s.speed)) s.speed = 1;
  states_.push_back(std::move(s));
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
  transitions_.push_back(std::move(t));
  return *this;
}

const AnimatorState* AnimatorController::state(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::parameter(std::string_view name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

// --- animator --------------------------------------------------------------------

// A copy starts afresh from its controller's defaults, as a new animator would.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      controller(o.controller),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      onStateEnter(o.onStateEnter),
      onStateExit(o.onStateExit) {}

void Animator::warnOnce(std::string_view name, const char* why) const {
  // Warnings are remembered by name alone, so a second problem with the same name stays silent
  // until a new controller clears the set. Missing transition targets share this set with
  // parameters.
  if (!warned_.insert(std::string(name)).second) return;
  logLine("Animator on ", gameObject_ ? gameObject().name : std::string("?"), ": parameter \"", name, "\" ", why);
}

// Returns true once values and state belong to the present controller. A changed controller resets
// them. Clearing the controller forgets readyFor_ as well, so putting the same one back starts
// afresh.
bool Animator::ensureReady() {
  if (!controller) {
    // Nothing to run; a later controller starts from its defaults.
    readyFor_ = nullptr;
    current_ = nullptr;
    return false;
  }
  if (readyFor_ == controller.get()) return true;
  held_ = controller;
  // Must be set before enter runs below: a handler that sets a parameter comes back into
  // ensureReady, which has to return at once instead of starting over.
  readyFor_ = held_.get();
  values_.clear();
  warned_.clear();
  for (const auto& p : held_->parameters()) values_[p.name] = Value{p.type, p.defaultValue};
  // Cleared so that enter does not run exit handlers for a state of the previous controller.
  current_ = nullptr;
  time_ = 0;
  const AnimatorState* first = held_->defaultState.empty() ? nullptr : held_->state(held_->defaultState);
  if (!first && !held_->defaultState.empty())
    logLine("Animator on ", gameObject().name, ": default state \"", held_->defaultState, "\" does not exist");
  // An empty or unknown default name falls back to the first state. A controller without states is
  // still ready, but current_ stays null and step does nothing.
  if (!first && !held_->states().empty()) first = &held_->states().front();
  if (first) enter(*first, 0);
  return true;
}

// Shared by the setters and getters. The const_cast lets a getter load the controller's defaults
// on first use, which may enter the start state and run its handlers. forRead silences just the
// missing-controller warning. Types must match exactly, so setFloat on an int parameter changes
// nothing and warns once.
Animator::Value* Animator::findParameter(std::string_view name, AnimatorParameterType wanted, bool forRead) const {
  if (!const_cast<Animator*>(this)->ensureReady()) {
    if (!forRead) warnOnce(name, "set on an animator without a controller");
    return nullptr;
  }
  auto it = values_.find(std::string(name));
  if (it == values_.end()) {
    warnOnce(name, "does not exist");
    return nullptr;
  }
  if (it->second.type != wanted) {
    warnOnce(name, (std::string("is a ") + typeWord(it->second.type) + ", not a " + typeWord(wanted)).c_str());
    return nullptr;
  }
  return &it->second;
}

void Animator::setFloat(std::string_view name, float v) {
  if (Value* p = findParameter(name, AnimatorParameterType::Float, false)) p->v = v;
}

void Animator::setInt(std::string_view name, int v) {
  if (Value* p = findParameter(name, AnimatorParameterType::Int, false)) p->v = static_cast<float>(v);
}

void Animator::setBool(std::string_view name, bool v) {
  if (Value* p = findParameter(name, AnimatorParameterType::Bool, false)) p->v = v ? 1.0f : 0.0f;
}

// The trigger stays set until a transition that tests it is taken or resetTrigger clears it.
void Animator::setTrigger(std::string_view name) {
  if (Value* p = findParameter(name, AnimatorParameterType::Trigger, false)) p->v = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (Value* p = findParameter(name, AnimatorParameterType::Trigger, false)) p->v = 0;
}

float Animator::getFloat(std::string_view name) const {
  const Value* p = findParameter(name, AnimatorParameterType::Float, true);
  return p ? p->v : 0.0f;
}

int Animator::getInt(std::string_view name) const {
  const Value* p = findParameter(name, AnimatorParameterType::Int, true);
  return p ? static_cast<int>(p->v) : 0;
}

bool Animator::getBool(std::string_view name) const {
  const Value* p = findParameter(name, AnimatorParameterType::Bool, true);
  return p && p->v != 0;
}

bool Animator::getTrigger(std::string_view name) const {
  const Value* p = findParameter(name, AnimatorParameterType::Trigger, true);
  return p && p->v != 0;
}

bool Animator::play(std::string_view name, std::optional<float> normalizedTime) {
  if (!ensureReady()) {
    logLine("Animator on ", gameObject().name, ": play(\"", name, "\") without a controller");
    return false;
  }
  const AnimatorState* s = held_->state(name);
  if (!s) {
    logLine("Animator on ", gameObject().name, ": no state \"", name, "\" to play");
    return false;
  }
  // Negative and non-finite times become 0, but values above 1 are kept: 1.5 in a state of length
  // 2 starts at 3 seconds.
  float start = normalizedTime && std::isfinite(*normalizedTime) ? std::max(0.0f, *normalizedTime) : 0.0f;
  // Replaying the current state runs no exit or enter handlers. Without a time it plays on
  // undisturbed, and with one just the clock moves.
  if (s == current_) {
    if (normalizedTime) time_ = start * s->length;
    return true;
  }
  enter(*s, start);
  return true;
}

// The old state's own exit handler runs first, then the animator's exit listener, and both still
// see the old state as current. Then the state and clock switch, and the enter handler and
// listener follow in the same order.
void Animator::enter(const AnimatorState& s, float normalizedTime) {
  if (const AnimatorState* old = current_) {
    std::string oldName = old->name;
    if (old->onExit) guarded(*this, "state exit handler", [&] { old->onExit(*this); });
    if (onStateExit) guarded(*this, "state exit listener", [&] { onStateExit(*this, oldName); });
  }
  current_ = &s;
  time_ = normalizedTime * s.length;
  const std::string name = s.name;
  if (s.onEnter) guarded(*this, "state enter handler", [&] { s.onEnter(*this); });
  if (onStateEnter) guarded(*this, "state enter listener", [&] { onStateEnter(*this, name); });
}

const std::string& Animator::currentStateName() const {
  // A static empty string, so the returned reference stays valid when there is no state.
  static const std::string none;
  return current_ ? current_->name : none;
}

// Not wrapped for looping states: 2.5 means halfway through the third play.
float Animator::normalizedTime() const { return current_ ? time_ / current_->length : 0.0f; }

float Animator::stateLength() const { return current_ ? current_->length : 0.0f; }

bool Animator::stateLoops() const { return current_ && current_->loop; }

// The conditions must hold together, and an empty list holds. A set trigger is stored as 1, so If
// tests it like a bool. A missing parameter blocks the transition whatever the mode.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    auto it = values_.find(c.parameter);
    if (it == values_.end()) {
      warnOnce(c.parameter, "tested by a transition does not exist");
      return false;
    }
    float v = it->second.v;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v != 0; break;
      case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called for the chosen transition alone, so a trigger tested by one that was not taken remains
// set for later steps.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = values_.find(c.parameter);
    if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.v = 0;
  }
}

// from and to are normalized times, and an event fires when it lies after from and up to to.
// Consecutive steps share an endpoint, so an event on the boundary fires in one of them, not both.
// If the clock stood still or ran backwards, nothing fires.
void Animator::fireEvents(const AnimatorState& s, float from, float to) {
  if (s.events.empty() || !(to > from)) return;
  for (const auto& e : s.events) {
    if (!e.fn) continue;
    float et = std::clamp(e.time, 0.0f, 1.0f);
    if (!s.loop) {
      if (from < et && et <= to) guarded(*this, "state event", [&] { e.fn(*this); });
      continue;
    }
    // Each play whose event time falls in (from, to]; a long frame is bounded.
    float firstPlay = std::floor(from - et) + 1;
    int fired = 0;
    for (float play = std::max(0.0f, firstPlay); play + et <= to && fired < 64; play += 1, ++fired)
      if (play + et > from) guarded(*this, "state event", [&] { e.fn(*this); });
    if (current_ != &s) return;  // an event changed the state
  }
}

void Animator::step(float dt) {
  if (!ensureReady() || !current_) return;
  const AnimatorState* s = current_;
  float before = time_ / s->length;
  // A state just entered counts its events from its very start.
  if (time_ == 0) before = -1e-6f;
  // A zero or invalid dt leaves the clock alone, but transitions and the pose below are still
  // handled, so a paused animator keeps reacting to its parameters.
  if (std::isfinite(dt) && dt > 0) time_ += dt * speed * s->speed;
  float after = time_ / s->length;
  fireEvents(*s, before, after);
  // A handler has moved to another state, so s no longer describes what is playing. Transitions
  // and posing wait for the next step.
  if (current_ != s) return;

  // Any-state transitions first, then the current state's, in declared order;
  // at most one per step so a cycle of satisfied transitions cannot spin.
  const AnimatorTransition* chosen = nullptr;
  const AnimatorState* target = nullptr;
  // Pass 0 looks at transitions with an empty from, pass 1 at those leaving the current state, so
  // a satisfied any-state transition wins even if declared later.
  for (int pass = 0; pass < 2 && !chosen; ++pass)
    for (const auto& t : held_->transitions()) {
      bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      if (!any && t.from != s->name) continue;
      const AnimatorState* to = held_->state(t.to);
      if (!to) {
        warnOnce(t.to, "names a transition target state that does not exist");
        continue;
      }
      if (any && to == s && !t.canTransitionToSelf) continue;
      // With neither a condition nor an exit time, nothing could say when to leave, so the
      // transition is not taken.
      if (t.conditions.empty() && !t.exitTime) continue;
      // Compared with unwrapped time: an exit time of 0.75 on a looping state is met from 0.75
      // onwards, not anew in every play.
      if (t.exitTime && normalizedTime() < *t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      chosen = &t;
      target = to;
      break;
    }
  if (chosen) {
    // Triggers are cleared before the handlers in enter run, so one set by such a handler survives
    // for the next step.
    consumeTriggers(*chosen);
    enter(*target, 0);
  }

  // Uses the state after a transition, so a state just entered is posed in the same step. At
  // normalized time 2.5 a looping state is posed at 0.5, and one that does not loop holds its end
  // at 1.
  if (current_ && current_->pose) {
    float nt = normalizedTime();
    float local = current_->loop ? nt - std::floor(nt) : std::min(nt, 1.0f);
    const AnimatorState* posed = current_;
    guarded(*this, "pose", [&] { posed->pose(*this, local); });
  }
}

Transform* Animator::bone(std::string_view name) {
  std::string key(name);
  auto it = bones_.find(key);
  if (it != bones_.end()) {
    Transform* t = it->second.get();
    // A cached bone is used only while it keeps its name and still hangs below this animator. A
    // failed search does not count as a hit, so a bone added later is found, at the price of a
    // full search per call until then.
    if (t && t->gameObject().name == name && t->isChildOf(&transform())) return t;
  }
  Transform* found = findDescendant(transform(), name);
  bones_[key] = found;
  return found;
}

void Animator::onEnable() {
  // Enters the start state already on enabling, before the first step. Enabling again with the
  // same controller keeps the state and clock.
  ensureReady();
  scene().system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
  if (auto* sys = scene().findSystem<AnimatorSystem>()) sys->remove(*this);
}

// --- system ----------------------------------------------------------------------

void AnimatorSystem::add(Animator& a) {
  // A second entry would step the animator twice a frame.
  for (auto& r : animators_)
    if (r.get() == &a) return;
  animators_.push_back(&a);
}

void AnimatorSystem::remove(Animator& a) {
  // Also sweeps out references whose animator is gone.
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.get() == &a || !r; });
}

void AnimatorSystem::frameUpdate() {
  const Time& time = scene_.engine().time();
  // Handlers may enable or disable animators meanwhile.
  auto snapshot = animators_;
  for (auto& r : snapshot) {
    Animator* a = r.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->step(a->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
  }
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace pg
