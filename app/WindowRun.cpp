#include "app/WindowRun.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "app/GameSetup.h"
#include "app/Run.h"
#include "app/ScriptedPerson.h"
#include "platform/core/Log.h"
#include "platform/window/Window.h"

// Leak-checked builds: the desktop bus library keeps an error buffer when
// there is no session bus (as under a virtual display); that is its memory, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace game {

namespace {

void explainNoWindow(std::ostream& err, const std::string& why) {
  err << "partygame: cannot open a window: " << why << "\n"
      << "  To play without a window, run a scene headless, for example:\n"
      << "    partygame --headless --scene MainMenu --seconds 10\n"
      << "  (partygame --help lists the options.)\n";
}

}  // namespace

int runWindow(const Options& options, std::ostream& err) {
  if (std::string why = pg::Window::displayProblem(); !why.empty()) {
    explainNoWindow(err, why);
    return 1;
  }
  auto engine = makeEngine(options, /*headless=*/false);

  std::string error;
  std::string scene =
      options.scene.empty() ? engine->scenes().nameOfSlot(0) : resolveScene(*engine, options.scene, "--scene", error);
  if (scene.empty()) {
    err << "partygame: " << error << '\n';
    return 2;
  }

  auto& window = engine->service<pg::Window>();
  pg::WindowOptions wo;
  if (!window.open(wo, error)) {
    explainNoWindow(err, error);
    return 1;
  }

  // The hand-over keys the menu would write before opening a map (the party board's too), as headless.
  if (!options.scene.empty() && engine->scenes().slotOf(scene) != 0) handOver(*engine, scene, options.players);
  engine->scenes().loadNow(scene);

  const bool screenshot = !options.screenshot.empty();
  game::ScriptedPerson person(options.actions);
  bool requested = false;
  int framesSinceRequest = 0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float dt = 1.0f / 60.0f;
  while (!engine->quitRequested()) {
    auto frameStart = Clock::now();
    if (screenshot && !requested && engine->time().unscaledTime() >= options.screenshotAfter) {
      window.requestScreenshot(options.screenshot);
      requested = true;
    }
    // Window runs go by real seconds.
    person.act(*engine, engine->time().unscaledTime(), err);
    engine->runFrame(dt);
    if (requested && !window.screenshotPending()) break;
    // Nothing drawn for a long while (no scene to draw): give up rather than wait forever.
    if (requested && ++framesSinceRequest > 600) break;

    // Hold the target frame rate; a slow frame is not made up for.
    int fps = engine->time().targetFrameRate();
    if (fps > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
    auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  if (screenshot) {
    if (!requested || !window.lastScreenshotOk()) {
      err << "partygame: no screenshot written"
          << (window.lastScreenshotError().empty() ? std::string(" (the game ended first)")
                                                    : ": " + window.lastScreenshotError())
          << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace game
