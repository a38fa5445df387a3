#pragma once
// Carries out a headless run's script as a person would: each action at its
// time on the run clock, taps aimed and refused exactly as the tests' UI
// driver does (platform/ui/TapTarget), keys through the input service, sticks
// as a touch held on the seat's on-screen stick.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/core/Engine.h"

namespace game {

class ScriptedPerson {
 public:
  // The actions run in time order; ties keep the order given.
  explicit ScriptedPerson(std::vector<ScriptAction> actions);

  // Before each frame: lets go of what is due, then starts what is due at
  // runClock. A refusal is written to err at once.
  void act(pg::Engine& engine, double runClock, std::ostream& err);
  // Actions never reached are reported as not run, with why.
  void stop(const std::string& why);

  bool anyRefused() const;
  // Each action with done, refused or notRun, the reason and the scene it met.
  nlohmann::json report() const;

 private:
  enum class Status { Pending, Done, Refused, NotRun };
  struct Entry {
    ScriptAction action;
    Status status = Status::Pending;
    std::string reason;
    std::string scene;
  };
  // Something held down, undone at its time (and never in the frame it began).
  struct Hold {
    enum class Kind { TouchMove, TouchUp, KeyUp } kind;
    double due;  // on the run clock; below zero: the next frame
    int touchId = 0;
    pg::Vec2 position{0, 0};
    pg::Key key = pg::Key::None;
  };
  void start(Entry& e, pg::Engine& engine, std::ostream& err);

  std::vector<Entry> entries_;
  size_t next_ = 0;
  std::vector<Hold> holds_;
  int nextTouchId_ = 1000;
};

}  // namespace game
