/*
 * Loads the next scene in the background while showing its progress, and holds the switch until
 * the load is built. Two coroutines share the async handle: sahneyukle starts the load and holds
 * it, and aww polls it, updates the label and finally has yuklendimiamkq release it.
 */
#include "menu/loadingScene.h"

#include <charconv>
#include <string>

#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

namespace {

constexpr int kLoadedSlot = 1;

// The shortest text that reads back as the same float: 0, 0.9, 0.45.
std::string fractionText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

const pg::RoutineTable* loadingScene::routineTable() const {
  using L = loadingScene;
  static const pg::RoutineTable table{
      pg::entry("sahneyukle", &L::sahneyukle),
      pg::entry("aww", &L::aww),
      pg::entry("yukleamkq", &L::yukleamkq),
      pg::entry("yuklendimiamkq", &L::yuklendimiamkq),
  };
  return &table;
}

void loadingScene::start() {
  startCoroutine("sahneyukle");
  // Its first wait gives sahneyukle time to set async before aww reads it.
  startCoroutine("aww");
}

pg::Routine loadingScene::sahneyukle() {
  async = engine().scenes().loadSceneAsync(kLoadedSlot);
  if (!async) co_return;  // the scene manager logged why
  // Set before the coroutine first yields, so the new scene can't take over early.
  async->allowSceneActivation = false;
  asyncflag = true;
  // The local copy keeps this loop on its own load if yukleamkq starts another and replaces async.
  auto load = async;
  while (!load->isDone()) co_await pg::nextFrame();
}

pg::Routine loadingScene::aww() {
  for (;;) {
    co_await pg::wait(0.02f);
    // Still empty when the load couldn't be started, so polling ends instead of running forever.
    if (!async) {
      pg::logLine("loadingScene: no load to follow");
      co_return;
    }
    const float progress = async->progress();
    // The label shows the raw fraction behind the sign: progress 0.45 reads "% 0.45".
    ui::setText(loadingText.get(), "% " + fractionText(progress));
    // A held load stops at exactly this mark; only then may it take over.
    if (progress == pg::AsyncSceneLoad::kBuiltProgress) {
      yuklendimiamkq();
      co_return;
    }
  }
}

void loadingScene::yukleamkq() { startCoroutine("sahneyukle"); }

void loadingScene::yuklendimiamkq() {
  // Checked again because this can also be started by name; a call before the load is built does
  // nothing.
  if (async && async->progress() == pg::AsyncSceneLoad::kBuiltProgress) async->allowSceneActivation = true;
}

}  // namespace game
