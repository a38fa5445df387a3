#pragma once
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/ScriptedPerson.h"
#include "platform/core/Engine.h"

namespace game {

// Builds an engine from the options: preferences, settings, seed, language.
std::unique_ptr<pg::Engine> makeEngine(const Options& options, bool headless);
// A scene given by name or build slot number; empty, with why (naming the
// option), when there is no such scene or slot.
std::string resolveScene(pg::Engine& engine, const std::string& given, const std::string& option,
                         std::string& error);
class RunRecorder;

// One headless run: the engine, the scripted person and the record of the
// road the game took. runHeadless is prepare, play and result in turn; a
// test may look into the engine between play and result.
class HeadlessRun {
 public:
  explicit HeadlessRun(const Options& options);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Finds the scenes the options name; false, with why, when the run cannot start.
  bool prepare(std::string& error);
  // Loads the first scene and plays until the end of the run, the game's quit or the until-scene.
  void play(std::ostream& err);
  // The result line's contents.
  nlohmann::json result();
  // 0, or 3 when an action was refused.
  int exitCode() const { return person_.anyRefused() ? 3 : 0; }
  pg::Engine& engine() { return *engine_; }

 private:
  const Options options_;
  std::unique_ptr<pg::Engine> engine_;
  RunRecorder* recorder_ = nullptr;  // owned by the engine
  ScriptedPerson person_;
  std::string scene_;
  std::string untilScene_;
  std::string stoppedBy_ = "seconds";
  pg::Ref<pg::Component> board_;  // the board game being played, once found
};

// Plays options.scene (default: the menu) headless with the scripted person
// of options.actions for options.seconds on the run clock, or until the game
// quits or loads options.untilScene, and writes the result as one JSON line
// to out. Returns the process exit code: 0, 2 for options that cannot run,
// 3 when an action was refused.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game
