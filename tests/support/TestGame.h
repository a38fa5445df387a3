#pragma once
// The headless test game: a temporary preferences folder, a seeded random
// generator, an injected wall clock, and helpers to step frames and find objects.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace testing_support {

struct TestGameOptions {
  uint64_t seed = 1;
  // Unix milliseconds; 0 keeps the engine's headless default.
  int64_t startUnixMillis = 0;
  bool registerGame = true;  // register the game's scenes and templates
  bool devKeys = false;
  // Preferences to put on disk before the engine starts (a device where the game ran before).
  std::string prefsFileContents;
};

// The engine alone: none of the game's scenes or templates registered.
inline TestGameOptions bareOptions() {
  TestGameOptions o;
  o.registerGame = false;
  return o;
}

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class TestGame {
 public:
  explicit TestGame(TestGameOptions options = {});
  ~TestGame();

  pg::Engine& engine() { return *engine_; }
  pg::Preferences& prefs() { return engine_->prefs(); }
  pg::Time& time() { return engine_->time(); }
  pg::Scene& scene();
  const std::string& prefsPath() const { return prefsPath_; }

  // Loads a registered scene at once.
  pg::Scene& load(const std::string& name);
  // Loads an ad-hoc scene built by the test.
  pg::Scene& loadBuilt(const std::string& name, pg::SceneBuilder builder);

  void frames(int n = 1) { engine_->step(n); }
  void realSeconds(double s) { engine_->runForReal(s); }
  void scaledSeconds(double s) { engine_->runForScaled(s); }
  // Steps until pred holds or maxFrames pass; true if it held.
  template <class P>
  bool stepUntil(P&& pred, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine_->step();
    }
    return pred();
  }

  pg::GameObject* find(const std::string& name);

  // Ends this engine (saving preferences) and starts a new one on the same
  // preferences file, as a restart of the app.
  void restart();

 private:
  void startEngine();
  TestGameOptions options_;
  std::unique_ptr<TempDir> dir_;
  std::string prefsPath_;
  std::unique_ptr<pg::Engine> engine_;
};

}  // namespace testing_support
