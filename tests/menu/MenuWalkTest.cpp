// The whole road of a game through the real menu, tapped as a person would:
// home screen, game list, tile, seat count, customization, Start; then the
// game scene's countdown, its pause button and its menu button, back to a
// rebuilt menu on the home screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "menu/GameTable.h"
#include "platform/core/Log.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

struct Walk {
  int id;                 // the tile tapped; 99 walks the party start instead
  std::string scene;      // the scene the Start button loads
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.scene; }

std::vector<Walk> everyGame() {
  std::vector<Walk> walks;
  for (const auto& e : game::kGameTable) walks.push_back({e.id, std::string(e.scene)});
  walks.push_back({game::kPartyGameId, std::string(game::kPartyScene)});
  return walks;
}

game::GameController* matchController(TestGame& g) {
  auto* host = g.scene().find("_Scene");
  return host ? host->getComponent<game::GameController>() : nullptr;
}

class MenuWalk : public ::testing::TestWithParam<Walk> {};

}  // namespace

TEST_P(MenuWalk, TileToSceneCountdownAndBackToTheMenu) {
  const Walk walk = GetParam();
  TestGame g;
  skipFirstUse(g);
  UiDriver ui(g);
  loadMenu(g);

  const bool onePerson = game::isOnePersonGame(walk.id);
  if (walk.id == game::kPartyGameId) {
    ASSERT_TRUE(ui.tap("homeButton_Party"));
    g.realSeconds(0.2);  // the panel fades in
    ASSERT_TRUE(ui.tap("partyStartButton"));
    g.scaledSeconds(0.5);
    ASSERT_TRUE(ui.tap("PlayerCountButton_2"));
    EXPECT_EQ(g.prefs().getInt("currentGameId"), game::kPartyGameId);
  } else {
    ASSERT_TRUE(ui.tap(onePerson ? "homeButton_1Player" : "homeButton_234Players"));
    g.scaledSeconds(1.0);
    ASSERT_TRUE(ui.tap(std::to_string(walk.id)));
    if (!onePerson) {
      g.scaledSeconds(0.5);
      ASSERT_TRUE(ui.tap("PlayerCountButton_2"));
    }
    EXPECT_EQ(g.prefs().getInt("currentGameId"), walk.id);
    EXPECT_EQ(g.prefs().getString("gameType"), walk.scene);
  }
  EXPECT_EQ(g.prefs().getInt("playerCount"), onePerson ? 1 : 2);

  // The customization step lands on the hat screen; its Start hands over.
  g.scaledSeconds(0.6);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  g.frames(1);
  ASSERT_EQ(g.scene().name(), walk.scene);
  ASSERT_EQ(g.prefs().getString("gameType"), walk.scene);

  auto* gc = matchController(g);
  ASSERT_NE(gc, nullptr) << walk.scene << " has no match controller on \"_Scene\"";
  pg::Ref<game::GameController> controller = gc;
  EXPECT_FALSE(gc->GAMESTARTED_);
  EXPECT_EQ(gc->playerCount, onePerson ? 1 : 2);
  // The go step comes 3.0 scaled seconds after the scene starts.
  g.scaledSeconds(2.8);
  ASSERT_TRUE(controller);
  EXPECT_FALSE(controller->GAMESTARTED_) << walk.scene;
  g.scaledSeconds(0.4);
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->GAMESTARTED_) << walk.scene;

  // Pause, then the pause panel's menu button (its buttons slide in on real time).
  ASSERT_TRUE(ui.tap("pauseButton"));
  g.realSeconds(0.5);
  ASSERT_TRUE(ui.tap("menuButton"));
  g.frames(1);
  ASSERT_EQ(g.scene().name(), std::string(game::kMenuScene));
  EXPECT_EQ(g.engine().scenes().slotOf(g.scene().name()), game::kMenuSlot);
  EXPECT_FALSE(controller) << "the game scene ended";

  // The menu is rebuilt and back on its home screen, with the time scale restored.
  auto& m = menu(g);
  EXPECT_EQ(g.prefs().getInt("_1PlayerGameMode"), 0);
  EXPECT_EQ(g.prefs().getInt("_234PlayersGameMode"), 0);
  EXPECT_EQ(g.prefs().getInt("partyMode"), 0);
  EXPECT_FLOAT_EQ(g.time().timeScale(), 1.4f);
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  g.scaledSeconds(0.5);
  EXPECT_TRUE(ui.tappable(g.scene(), "homeButton_1Player"));
  EXPECT_TRUE(ui.tappable(g.scene(), "homeButton_Party"));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, MenuWalk, ::testing::ValuesIn(everyGame()),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                           return "Game" + std::to_string(info.param.id);
                         });
