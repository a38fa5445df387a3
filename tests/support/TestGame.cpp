/*
 * Runs a headless engine on a preferences file in its own temporary folder. The constructor makes
 * the folder and writes any starting preferences before startEngine builds the engine, adjusts its
 * settings and registers the game's scenes if asked. A restart repeats only startEngine, so the
 * folder and file carry over while scene and object pointers taken earlier do not.
 */
#include "tests/support/TestGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/GameSetup.h"

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, so it needs this writable string, which then holds the
  // real path.
  std::string tmpl = (std::filesystem::temp_directory_path() / "partygame-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(TestGameOptions options) : options_(std::move(options)), dir_(std::make_unique<TempDir>()) {
  prefsPath_ = dir_->file("prefs.json");
  if (!options_.prefsFileContents.empty()) std::ofstream(prefsPath_) << options_.prefsFileContents;
  startEngine();
}

TestGame::~TestGame() { engine_.reset(); }

void TestGame::startEngine() {
  pg::EngineConfig config;
  config.headless = true;
  config.seed = options_.seed;
  config.startUnixMillis = options_.startUnixMillis;
  config.prefsPath = prefsPath_;
  config.devKeys = options_.devKeys;
  engine_ = std::make_unique<pg::Engine>(config);
  engine_->settings().set("language", "English");
  // No world-time service: the reward clock fails at once (and its windows stay
  // hidden) unless a test points it at its own fake.
  engine_->settings().set("worldTime.root", "");
  // No test reaches a ladder server by chance; the online tests start their own.
  engine_->settings().set("backendRoot", "");
  if (options_.devKeys) engine_->settings().set("devKeys", "1");
  if (options_.registerGame) game::registerGame(*engine_);
}

void TestGame::restart() {
  // The old engine goes first because ending it saves the preferences that the new one reads.
  engine_.reset();
  startEngine();
}

pg::Scene& TestGame::scene() {
  if (!engine_->activeScene()) throw std::runtime_error("no scene loaded");
  return *engine_->activeScene();
}

pg::Scene& TestGame::load(const std::string& name) {
  if (!engine_->scenes().loadNow(name)) throw std::runtime_error("unknown scene " + name);
  return scene();
}

pg::Scene& TestGame::loadBuilt(const std::string& name, pg::SceneBuilder builder) {
  engine_->scenes().registerScene(name, std::move(builder));
  return load(name);
}

pg::GameObject* TestGame::find(const std::string& name) {
  return engine_->activeScene() ? engine_->activeScene()->find(name) : nullptr;
}

}  // namespace testing_support
