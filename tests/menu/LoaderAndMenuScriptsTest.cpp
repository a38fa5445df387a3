/*
 * Checks three small scripts: the loading scene's progress line and its hand-over to the next
 * scene, the touch script on a tile's part, and the list item that reparents itself. The loader is
 * watched by a coroutine that collects the line's text, while the other two tests build their own
 * objects, let a frame pass and read the result from the preferences or the hierarchy.
 */
#include <gtest/gtest.h>

#include "menu/H_ScrollListMenu.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "menu/uiSlider_InputDetect.h"
#include "platform/core/Log.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {

// Reads the loader's line at the end of every frame, before a pending load replaces the scene.
class LineRecorder : public pg::Behaviour {
 public:
  PG_COMPONENT(LineRecorder)
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
  pg::Ref<pg::GameObject> label;
  void start() override { startCoroutine(record()); }
  pg::Routine record() {
    for (;;) {
      co_await pg::endOfFrame();
      if (label) lines->push_back(game::ui::text(label.get()));
    }
  }
};

}  // namespace

TEST(Loader, ShowsTheRawFractionAndHandsOverToSlotOneAtTheHeldMark) {
  TestGame g;
  g.load("Loading");
  auto* recorder = g.scene().create("recorder")->addComponent<LineRecorder>();
  recorder->label = g.scene().find("loadingText");
  // The list is held through a shared pointer of its own because the recorder belongs to the
  // Loading scene, and the lines are read after that scene has been replaced.
  auto lines = recorder->lines;
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != "Loading"; }, 60));
  // The first frame builds slot 1 behind the line; the first poll finds the held mark and lets it in.
  ASSERT_FALSE(lines->empty());
  EXPECT_EQ(lines->back(), "% 0.9");
  for (size_t i = 0; i + 1 < lines->size(); ++i) EXPECT_EQ((*lines)[i], "% 0") << i;
  EXPECT_EQ(g.scene().buildIndex(), 1);
  EXPECT_EQ(g.scene().name(), "_1Player_Map_1");
}

TEST(MenuScripts, ATouchOnAnyPartOfATileSelectsTheTileItself) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  // A tile made of parts, as a root object of its own.
  auto* tile = g.scene().create("56");
  auto* part = g.scene().create("tileIcon", g.scene().create("tileFrame", tile));
  auto* touch = part->addComponent<game::uiSlider_InputDetect>();
  touch->mController = &m;
  pg::Log::Capture log;
  // The touch lands two levels down, on tileIcon under tileFrame. A stored id of 56 therefore
  // means that the selection used the root's name and not that of the touched part.
  touch->onMouseDown();
  EXPECT_TRUE(log.contains("hebe"));
  g.frames(1);
  EXPECT_EQ(g.prefs().getInt("currentGameId"), 56);
  EXPECT_EQ(g.prefs().getString("gameType"), "_234Players_Map_2_Combat");
}

TEST(MenuScripts, AListItemMovesUnderItsNamedObjectAfterTheFirstFrame) {
  TestGame g(testing_support::bareOptions());
  g.loadBuilt("Lists", [](pg::Scene& s) {
    s.create("holder");
    auto* item = s.create("item");
    item->transform().setLocalPosition({3, 0, 0});
    item->addComponent<game::H_ScrollListMenu>()->thisUIObjName = "holder";
    // The second item names an object that does not exist: it must stay at the root, and the log
    // must carry the name it looked for.
    auto* lost = s.create("lost");
    lost->addComponent<game::H_ScrollListMenu>()->thisUIObjName = "nowhere";
  });
  auto* item = g.find("item");
  EXPECT_EQ(item->transform().parent(), nullptr) << "not before the end of the first frame";
  pg::Log::Capture log;
  g.frames(1);
  ASSERT_NE(item->transform().parent(), nullptr);
  EXPECT_EQ(item->transform().parent()->gameObject().name, "holder");
  EXPECT_NEAR(item->transform().position().x, 3, 1e-5) << "it keeps its place on screen";
  EXPECT_EQ(g.find("lost")->transform().parent(), nullptr);
  EXPECT_TRUE(log.contains("nowhere"));
}
