#pragma once
// Animation state machines. A controller (shared, read-only scene data)
// declares parameters, named states and transitions; an Animator component
// runs one on its object. Characters are built from primitives with named
// bone objects, so a state's pose callback moves bones procedurally.
// Animators step once per frame after update and the frame's routines, so a
// parameter set in any update is seen in the same frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pg {

class Animator;
class Transform;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Float;
  // The start value: a float, an int, or 0/1 for bools and triggers.
  float defaultValue = 0;
};

struct AnimatorCondition {
  enum class Mode {
    If,        // bool or trigger set
    IfNot,     // bool clear
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
  };
  std::string parameter{};
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  // Empty: from any state (checked before the current state's own).
  std::string from{};
  std::string to{};
  // All must hold; a transition with none needs an exit time.
  std::vector<AnimatorCondition> conditions{};
  // Normalised time of the current state from which the transition may fire
  // (1 is the end of the first play); none fires at any time.
  std::optional<float> exitTime{};
  // An any-state transition may re-enter the state it leads to only when set.
  bool canTransitionToSelf = false;
};

struct AnimatorEvent {
  // Normalised time within one play of the state, 0 to 1.
  float time = 1;
  std::function<void(Animator&)> fn{};
};

struct AnimatorState {
  std::string name{};
  // Seconds of one play at speed 1.
  float length = 1;
  bool loop = true;
  float speed = 1;
  std::function<void(Animator&)> onEnter{};
  std::function<void(Animator&)> onExit{};
  // Every frame while in the state, with the time of the current play (0 to 1).
  std::function<void(Animator&, float normalizedTime)> pose{};
  // Called as the state's time passes them, in every play of a looping state.
  std::vector<AnimatorEvent> events{};
};

class AnimatorController {
 public:
  AnimatorController& addFloat(std::string name, float value = 0);
  AnimatorController& addInt(std::string name, int value = 0);
  AnimatorController& addBool(std::string name, bool value = false);
  AnimatorController& addTrigger(std::string name);
  // The first state added is the default one unless defaultState is set.
  AnimatorController& addState(AnimatorState state);
  AnimatorController& addTransition(AnimatorTransition transition);

  std::string defaultState;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const AnimatorState* state(std::string_view name) const;
  const AnimatorParameter* parameter(std::string_view name) const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

class Animator : public Behaviour {
 public:
  Animator() = default;
  Animator(const Animator& o);
  std::unique_ptr<Component> clone() const override { return std::make_unique<Animator>(*this); }
  const char* typeName() const override { return "Animator"; }

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;
  // Real time, so the pose keeps moving at time scale 0.
  bool unscaledTime = false;

  // Parameters. An unknown name or a wrong type is logged (once per name)
  // and ignored; reads give 0 or false.
  void setFloat(std::string_view name, float v);
  void setInt(std::string_view name, int v);
  void setBool(std::string_view name, bool v);
  // Stays set until a transition that tests it fires, or resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  float getFloat(std::string_view name) const;
  int getInt(std::string_view name) const;
  bool getBool(std::string_view name) const;
  bool getTrigger(std::string_view name) const;

  // Enters the state at once (exit and enter handlers run). Playing the
  // current state again only restarts it when a start time is given.
  // False, with a log line, for an unknown state.
  bool play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);

  const std::string& currentStateName() const;
  bool isInState(std::string_view name) const { return currentStateName() == name; }
  // Plays of the current state so far: 0.5 halfway through the first, 2.25
  // a quarter into the third. A state that does not loop holds its last pose
  // past 1 while this keeps counting.
  float normalizedTime() const;
  // Seconds of one play of the current state; 0 without one.
  float stateLength() const;
  bool stateLoops() const;

  // Listeners of every state change of this animator (after the state's own).
  std::function<void(Animator&, const std::string& state)> onStateEnter;
  std::function<void(Animator&, const std::string& state)> onStateExit;

  // A descendant named so ("Neck_jnt"), depth first; null if none.
  Transform* bone(std::string_view name);

  // One step of dt seconds (the animator system calls it every frame).
  void step(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float v = 0;
  };
  bool ensureReady();
  Value* findParameter(std::string_view name, AnimatorParameterType wanted, bool forRead) const;
  void enter(const AnimatorState& s, float normalizedTime);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  void fireEvents(const AnimatorState& s, float from, float to);
  void warnOnce(std::string_view name, const char* why) const;

  const AnimatorController* readyFor_ = nullptr;
  std::shared_ptr<const AnimatorController> held_;  // keeps the controller in use alive
  mutable std::unordered_map<std::string, Value> values_;
  const AnimatorState* current_ = nullptr;
  float time_ = 0;  // seconds into the current state
  mutable std::unordered_set<std::string> warned_;
  std::unordered_map<std::string, Ref<Transform>> bones_;
};

// Steps the scene's enabled animators once per frame.
class AnimatorSystem final : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene& scene) : scene_(scene) {}
  void add(Animator& a);
  void remove(Animator& a);
  void frameUpdate() override;

 private:
  Scene& scene_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace pg
