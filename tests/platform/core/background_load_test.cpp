/*
 * Follows a scene load that is prepared in the background and goes live later. The fixture runs a
 * loader scene and registers a second scene whose builder counts its runs, and the components in
 * both scenes write their wake and destroy calls to one shared list. Each test starts a load, sets
 * whether it may activate, steps frames, and then compares progress, the active scene and that
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Points at the list of the fixture that is alive; null outside one, in which case the components
// record nothing.
std::vector<std::string>* g_woken = nullptr;

class Waker : public pg::Behaviour {
 public:
  PG_COMPONENT(Waker)
  std::string label;
  explicit Waker(std::string l = "") : label(std::move(l)) {}
  void awake() override {
    if (g_woken) g_woken->push_back(label + ".awake");
  }
  void onDestroy() override {
    if (g_woken) g_woken->push_back(label + ".onDestroy");
  }
};

struct Fixture {
  std::vector<std::string> woken;
  int builds = 0;
  TestGame game{bareOptions()};
  // Ends with one frame run and the list cleared, so the loader's own wake call does not show up
  // in what the tests compare.
  Fixture() {
    g_woken = &woken;
    game.engine().scenes().registerScene(1, "Next", [this](pg::Scene& s) {
      ++builds;
      s.create("NextObject")->addComponent<Waker>("next");
    });
    game.loadBuilt("Loader", [](pg::Scene& s) {
      auto* keep = s.create("Kept");
      keep->surviveLoads = true;
      s.create("LoaderObject")->addComponent<Waker>("loader");
    });
    game.frames(1);
    woken.clear();
  }
  // Runs before the members are destroyed, so calls made while the game is torn down are no longer
  // recorded.
  ~Fixture() { g_woken = nullptr; }
};

}  // namespace

TEST(CoreBackgroundLoad, HeldActivationWaitsAtNineTenthsWithTheSceneBuiltButAsleep) {
  Fixture f;
  auto load = f.game.engine().scenes().loadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  // Set before the next frame, because an allowed load would build and activate at the end of that
  // frame.
  load->allowSceneActivation = false;
  EXPECT_EQ(load->progress(), 0.0f);
  f.game.frames(1);
  EXPECT_EQ(load->progress(), 0.9f) << "built at the end of the frame that asked";
  EXPECT_EQ(f.builds, 1);
  f.game.frames(30);
  EXPECT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(f.builds, 1) << "built once, however long it waits";
  EXPECT_EQ(f.game.scene().name(), "Loader");
  EXPECT_TRUE(f.woken.empty()) << "nothing in the waiting scene wakes, nothing in the old one goes";

  load->allowSceneActivation = true;
  f.game.frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(f.game.scene().name(), "Next");
  EXPECT_EQ(f.builds, 1) << "the waiting scene is the one that goes live";
  // The old scene is torn down before the new one wakes, so both calls fall within the one frame
  // after permission is given.
  EXPECT_EQ(f.woken, (std::vector<std::string>{"loader.onDestroy", "next.awake"}));
  EXPECT_NE(f.game.find("Kept"), nullptr) << "objects that survive loads cross a background load too";
}

TEST(CoreBackgroundLoad, AllowedActivationLoadsStraightThrough) {
  Fixture f;
  auto load = f.game.engine().scenes().loadSceneAsync("Next");
  ASSERT_NE(load, nullptr);
  f.game.frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(f.game.scene().name(), "Next");
}

TEST(CoreBackgroundLoad, UnknownScenesAndAPlainLoadInBetween) {
  Fixture f;
  pg::Log::Capture capture;
  EXPECT_EQ(f.game.engine().scenes().loadSceneAsync("NoSuchScene"), nullptr);
  EXPECT_EQ(f.game.engine().scenes().loadSceneAsync(7), nullptr);
  EXPECT_TRUE(capture.contains("NoSuchScene"));

  // A plain load asked for while a held one waits wins, and the waiting scene is dropped unwoken.
  f.game.engine().scenes().registerScene("Other", [](pg::Scene& s) { s.create("OtherObject"); });
  auto load = f.game.engine().scenes().loadSceneAsync(1);
  load->allowSceneActivation = false;
  f.game.frames(1);
  f.game.engine().scenes().loadScene("Other");
  f.game.frames(1);
  EXPECT_EQ(f.game.scene().name(), "Other");
  EXPECT_TRUE(capture.contains("background load of 'Next' dropped"));
  // Permission given after the drop must not bring the scene back: the load stays unfinished and
  // "Other" stays active.
  load->allowSceneActivation = true;
  f.game.frames(2);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(f.game.scene().name(), "Other");
  EXPECT_EQ(std::count(f.woken.begin(), f.woken.end(), "next.awake"), 0);
}
