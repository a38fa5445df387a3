/*
 * Builds an engine from the options, plays one scene headless frame by frame and reports the run
 * as JSON. A recorder installed as an engine service keeps the run clock and the list of scenes
 * and games; the play loop reads that clock to decide which scripted actions are due and when to
 * end. prepare must succeed before play, since it resolves the scene names that play loads and
 * watches for. Call result once, after play: closing the record adds the active scene's game to
 * the list on each call.
 */
#include "app/Run.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"

namespace game {

// The road the run took: the run clock, each scene loaded and when, and the
// result of each game as it is left. The run clock counts scaled seconds, and
// real ones while the game stands still (a pause panel at time scale 0), so
// a script can act on a paused game and every run ends.
class RunRecorder : public pg::EngineService {
 public:
  RunRecorder(pg::Engine& engine, std::string untilScene) : engine_(engine), untilScene_(std::move(untilScene)) {}

  void beginFrame() override {
    // With frames of 1/60 s, a time scale of 0.5 adds 1/120 s a frame, so ten run seconds take
    // 1200 frames. At scale 0 the full 1/60 s is added.
    const pg::Time& t = engine_.time();
    clock_ += t.deltaTime() > 0 ? t.deltaTime() : t.unscaledDeltaTime();
  }
  void sceneLoaded(pg::Scene& scene) override {
    if (finished_) return;
    // The scene the run starts in does not count as reaching the until-scene.
    if (!scenes_.empty() && scene.name() == untilScene_) untilReached_ = true;
    scenes_.push_back({{"name", scene.name()}, {"at", clock_}, {"frame", engine_.time().frameCount()}});
  }
  void sceneUnloading(pg::Scene&) override {
    if (!finished_) recordGame();
  }

  double clock() const { return clock_; }
  bool untilReached() const { return untilReached_; }
  // The active scene's game too, then nothing more (the engine's own teardown follows).
  void finish(nlohmann::json& result) {
    recordGame();
    finished_ = true;
    result["scenes"] = scenes_;
    result["games"] = games_;
  }

 private:
  // A scene whose report has no "match" key leaves no entry, so the list of games can be shorter
  // than the list of scenes.
  void recordGame() {
    nlohmann::json j;
    describeResult(engine_, j);
    if (!j.contains("match")) return;
    j["scene"] = engine_.activeScene()->name();
    games_.push_back(std::move(j));
  }

  pg::Engine& engine_;
  std::string untilScene_;
  double clock_ = 0;
  bool untilReached_ = false;
  bool finished_ = false;
  // Made as arrays from the start, so a run that records nothing reports [] and not null.
  nlohmann::json scenes_ = nlohmann::json::array();
  nlohmann::json games_ = nlohmann::json::array();
};

// The order of the steps matters: the settings file, then --set over it, then the language.
// registerGame comes last so that its defaults and the scenes it registers meet settings that are
// already filled in.
std::unique_ptr<pg::Engine> makeEngine(const Options& options, bool headless) {
  pg::EngineConfig config;
  config.headless = headless;
  config.seed = options.seed;
  config.devKeys = options.devKeys;
  config.prefsPath = options.prefsPath.empty() ? defaultPrefsPath() : options.prefsPath;
  auto engine = std::make_unique<pg::Engine>(config);
  auto& settings = engine->settings();
  if (!options.settingsPath.empty() && !settings.loadFile(options.settingsPath))
    pg::logLine("settings file '", options.settingsPath, "' could not be read; using defaults");
  // The command line wins over the file.
  for (auto& [k, v] : options.settings) settings.set(k, v);
  // --lang comes first, then a non-empty LANG, passed on whole (such as "en_US.UTF-8"). With
  // neither, no language is set here.
  std::string lang = options.language;
  if (lang.empty())
    if (const char* env = std::getenv("LANG"); env && *env) lang = env;
  if (!lang.empty()) settings.setDefault("language", lang);
  if (options.devKeys) settings.set("devKeys", "1");
  registerGame(*engine);
  return engine;
}

// Text made of digits alone is always a slot, never a name; "007" means slot 7. A number too large
// for int leaves the name empty and ends in the same error as an unused slot. Slots are counted up
// to the first one without a name to give the range in the message.
std::string resolveScene(pg::Engine& engine, const std::string& given, const std::string& option,
                         std::string& error) {
  auto& scenes = engine.scenes();
  if (!given.empty() && given.find_first_not_of("0123456789") == std::string::npos) {
    int slot = -1;
    auto [ptr, ec] = std::from_chars(given.data(), given.data() + given.size(), slot);
    std::string name = ec == std::errc() ? scenes.nameOfSlot(slot) : std::string();
    if (name.empty() || !scenes.hasScene(name)) {
      int count = 0;
      while (!scenes.nameOfSlot(count).empty()) ++count;
      error = option + ": no build slot " + given + " (slots 0 to " + std::to_string(count - 1) + ")";
      return {};
    }
    return name;
  }
  if (scenes.hasScene(given)) return given;
  error = option + ": unknown scene '" + given + "'\nknown scenes:";
  for (auto& n : scenes.sceneNames()) error += ' ' + n;
  return {};
}

HeadlessRun::HeadlessRun(const Options& options)
    : options_(options), engine_(makeEngine(options, true)), person_(options.actions) {}

HeadlessRun::~HeadlessRun() = default;

// Both scenes are resolved before anything is loaded, so a misspelt until-scene fails at once and
// not after a full run.
bool HeadlessRun::prepare(std::string& error) {
  scene_ = options_.scene.empty() ? engine_->scenes().nameOfSlot(0)
                                  : resolveScene(*engine_, options_.scene, "--scene", error);
  if (scene_.empty()) return false;
  if (!options_.untilScene.empty()) {
    untilScene_ = resolveScene(*engine_, options_.untilScene, "--until-scene", error);
    if (untilScene_.empty()) return false;
  }
  return true;
}

void HeadlessRun::play(std::ostream& err) {
  pg::Engine& engine = *engine_;
  // The hand-over keys the menu writes before it opens a game; the menu itself writes its own.
  if (engine.scenes().slotOf(scene_) != 0) handOver(engine, scene_, options_.players);
  // The raw pointer is taken before ownership moves to the engine. The service goes in ahead of
  // loadNow so that the starting scene becomes the first entry, on which the until-scene test
  // relies.
  auto recorder = std::make_unique<RunRecorder>(engine, untilScene_);
  recorder_ = recorder.get();
  engine.installService(std::move(recorder));

  engine.scenes().loadNow(scene_);
  // Six hundred additions of 1/60 may come out a hair under 10; the 1e-9 keeps that rounding from
  // adding an extra frame.
  while (recorder_->clock() + 1e-9 < options_.seconds) {
    // The stops are tested before act, so actions due in this pass are not performed. If several
    // hold at once, quit is reported before decided, and decided before untilScene.
    if (engine.quitRequested()) {
      stoppedBy_ = "quit";
      person_.stop("the game quit first");
      break;
    }
    if (runDecided(engine, board_)) {
      stoppedBy_ = "decided";
      person_.stop("the game was decided first");
      break;
    }
    if (recorder_->untilReached()) {
      stoppedBy_ = "untilScene";
      person_.stop("the run stopped first: " + untilScene_ + " was reached");
      break;
    }
    // Acting before the step lets the coming frame see the input; an action at 0 is handed over
    // before the first frame.
    person_.act(engine, recorder_->clock(), err);
    engine.step();
  }
  person_.stop("the run ended first");
}

nlohmann::json HeadlessRun::result() {
  pg::Engine& engine = *engine_;
  nlohmann::json result;
  result["scene"] = engine.activeScene() ? engine.activeScene()->name() : "";
  result["frames"] = engine.time().frameCount();
  result["scaledSeconds"] = engine.time().time();
  result["realSeconds"] = engine.time().unscaledTime();
  result["runSeconds"] = recorder_ ? recorder_->clock() : 0.0;
  result["stoppedBy"] = stoppedBy_;
  result["actions"] = person_.report();
  describeResult(engine, result);
  // Without a call to play there is no recorder, and the result then has no "scenes" or "games".
  if (recorder_) recorder_->finish(result);
  if (options_.dumpPrefs) {
    nlohmann::json p = nlohmann::json::object();
    // Preference values are variants; visiting them stores each under its own JSON type, not as
    // text.
    for (auto& [k, v] : engine.prefs().all()) std::visit([&](auto&& x) { p[k] = x; }, v);
    result["prefs"] = p;
  }
  return result;
}

// When prepare fails, no JSON is written to out and the reason goes to err. dump without an indent
// keeps the result on one line.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  HeadlessRun run(options);
  std::string error;
  if (!run.prepare(error)) {
    err << "partygame: " << error << '\n';
    return 2;
  }
  run.play(err);
  out << run.result().dump() << '\n';
  return run.exitCode();
}

}  // namespace game
