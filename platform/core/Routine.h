#pragma once
// Timed routines as C++20 coroutines.
//
//   pg::Routine Blinker::blink() {
//     while (true) {
//       co_await pg::wait(0.5f);  // scaled seconds
//       light->setEnabled(!light->enabled());
//     }
//   }
//
// A routine runs its first step inside the call that starts it and resumes
// after each wait. Routines belong to a component and end when its object is
// deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Object.h"

namespace pg {

class Component;
class GameObject;
class RoutineRunner;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, FixedStep, Until };

struct RoutineState {
  WaitKind kind = WaitKind::None;
  double until = 0;          // Scaled / Realtime
  int64_t afterFrame = 0;    // NextFrame: resume in a frame with a larger count
  int64_t afterStep = 0;     // FixedStep
  std::function<bool()> predicate;  // Until
};

class Routine {
 public:
  struct promise_type {
    RoutineState wait;
    RoutineRunner* runner = nullptr;
    std::string name;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitables. Each suspends and tells the runner when to resume.
struct WaitAwaitable {
  RoutineState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Scaled seconds; a wait shorter than a frame ends on the next frame.
WaitAwaitable wait(float scaledSeconds);
WaitAwaitable waitRealtime(float realSeconds);
WaitAwaitable nextFrame();
WaitAwaitable endOfFrame();
WaitAwaitable nextFixedStep();
WaitAwaitable waitUntil(std::function<bool()> predicate);

// Argument passed to a routine or method started by name.
using RoutineArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

// By value: a parameter declared as a const reference binds to the copy.
template <class A>
std::decay_t<A> routineArgAs(const RoutineArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, RoutineArg>) {
    return arg;
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return r->get();
    return nullptr;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return {};
  } else if constexpr (std::is_arithmetic_v<D>) {
    if (auto* v = std::get_if<int>(&arg)) return static_cast<D>(*v);
    if (auto* v = std::get_if<float>(&arg)) return static_cast<D>(*v);
    if (auto* v = std::get_if<bool>(&arg)) return static_cast<D>(*v);
    if (auto* s = std::get_if<std::string>(&arg)) {
      try {
        return static_cast<D>(std::stod(*s));
      } catch (...) {
        return D{};
      }
    }
    return D{};
  } else {
    static_assert(sizeof(D) == 0, "unsupported argument type for a call by name");
  }
}

// One entry of a component's table of routines and methods callable by name.
struct NamedEntry {
  std::string name;
  bool isRoutine = false;
  std::function<Routine(Component&, const RoutineArg&)> routine;
  std::function<void(Component&, const RoutineArg&)> method;
};

using RoutineTable = std::vector<NamedEntry>;

template <class T, class R, class... A>
NamedEntry entry(std::string name, R (T::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "named entries take at most one argument");
  NamedEntry e;
  e.name = std::move(name);
  auto call = [fn](Component& c, const RoutineArg& arg) -> R {
    T& self = static_cast<T&>(c);
    if constexpr (sizeof...(A) == 0) {
      (void)arg;
      return (self.*fn)();
    } else {
      return (self.*fn)(routineArgAs<A...>(arg));
    }
  };
  if constexpr (std::is_same_v<R, Routine>) {
    e.isRoutine = true;
    e.routine = call;
  } else {
    e.method = [call](Component& c, const RoutineArg& a) { (void)call(c, a); };
  }
  return e;
}

const NamedEntry* findEntry(const RoutineTable* table, std::string_view name);

using RoutineId = uint64_t;

// Owns every running routine of one engine and resumes them at their waits.
class RoutineRunner {
 public:
  struct Clock {
    double scaled = 0;
    double real = 0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
  };
  ~RoutineRunner();

  // Runs the first step at once. Returns 0 when the routine ended in that step.
  RoutineId start(Routine routine, Component* owner, std::string name = {});
  void stop(RoutineId id);
  void stopByName(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  bool isRunning(RoutineId id) const;
  int countRunning(const Component* owner, std::string_view name) const;
  size_t size() const;

  // Resume phases, called by the engine's frame.
  void resumeFrameWaits();
  void resumeEndOfFrame();
  void resumeFixedStep();
  void stopEverything();

  Clock clock;

 private:
  struct Record {
    RoutineId id;
    Routine::Handle handle;
    const Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    std::string name;
    bool cancelled = false;
    bool running = false;
  };
  void resumeRecord(size_t index);
  bool ready(const RoutineState& w, bool endOfFramePhase, bool fixedPhase) const;
  void sweep();
  void resumeWhere(bool endOfFramePhase, bool fixedPhase);

  std::vector<std::unique_ptr<Record>> records_;
  RoutineId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace pg
