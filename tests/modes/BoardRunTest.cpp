#include <gtest/gtest.h>

#include <cmath>

#include "match/GameController.h"
#include "menu/GameTable.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "modes/AdventurePlayerController.h"
#include "modes/UIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "ragdoll/WaypointFollower.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/TestGame.h"

namespace {

using game::AdventureGameData;
using testing_support::TestGame;

game::AdventureGameController* board(TestGame& g) {
  return g.scene().findComponent<game::AdventureGameController>();
}

// A party mini-game won by Green with three people: the board comes back with
// Green first and pays 10, 7 and 4 keys by that order.
TEST(BoardRoundTrip, TheMiniGameWinnerMovesFirstAndTheKeysFollowThePlaces) {
  TestGame g;
  scenes::handOver(g.engine(), std::string(game::kPartyScene), 3);
  AdventureGameData::isNewGame = false;
  g.prefs().setString("gameType", "_234Players_Map_2_Combat");
  g.load("_234Players_Map_2_Combat");
  g.frames(2);
  g.scene().findComponent<game::GameController>()->_GameController_GameEndFunction("Green");
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() == game::kPartyScene; }, 60 * 20));
  g.frames(1);
  EXPECT_EQ(AdventureGameData::playerOrder, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(AdventureGameData::playerKeys, (std::vector<int>{12, 9, 15}));
  auto* ui = board(g)->_UIController.get();
  EXPECT_EQ(ui->resultTexts[2]->text, "1st");
  EXPECT_EQ(ui->keys[2]->text, "10");
  EXPECT_FALSE(ui->playerResults[3]->activeSelf());
  EXPECT_EQ(board(g)->playerSort[0]->getPlayerIndex(), 2);
}

// A headless run ends once the board it is playing has a winner; after the board scene is
// loaded again, the new board is the one asked.
TEST(BoardScene, DecidesTheRunByTheBoardOfTheSceneItIsIn) {
  TestGame g;
  scenes::handOver(g.engine(), std::string(game::kPartyScene), 1);
  g.load(std::string(game::kPartyScene));
  g.frames(2);
  pg::Ref<pg::Component> kept;
  EXPECT_FALSE(scenes::runDecided(g.engine(), kept));
  board(g)->winnerIndex = 0;
  EXPECT_TRUE(scenes::runDecided(g.engine(), kept));
  g.load(std::string(game::kPartyScene));
  g.frames(2);
  ASSERT_LT(board(g)->winnerIndex, 0);
  EXPECT_FALSE(scenes::runDecided(g.engine(), kept));
  board(g)->winnerIndex = 1;
  EXPECT_TRUE(scenes::runDecided(g.engine(), kept));
}

// Every object the board's components find by name is in the board scene.
TEST(BoardScene, HoldsWhatTheBoardLooksUp) {
  TestGame g;
  scenes::handOver(g.engine(), std::string(game::kPartyScene), 1);
  g.load(std::string(game::kPartyScene));
  g.frames(2);
  for (const char* name : {"_Scene", "Main Camera", "OutOffBounds", "reverseLock", "AdventureGame", "Ground",
                           "Joystick_Blue", "Joystick_Yellow"})
    EXPECT_NE(g.scene().findIncludingInactive(name), nullptr) << name;
  auto* b = board(g);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->chests.size(), 4u);
  for (auto& pc : b->_playerControllers) {
    ASSERT_TRUE(pc && pc->_controller && pc->triggerCollider);
    EXPECT_EQ(pc->triggerCollider->tag, "Trigger");
    EXPECT_TRUE(pc->_controller->thisPlayer_nextTarget);
  }
  EXPECT_EQ(g.prefs().getString("PlayerSelect42"), "4");
}

// Four bots from a new one-person board game, through mini-games, to a trophy.
TEST(BoardLongRun, FourBotsPlayToATrophyWinner) {
  TestGame g;
  g.engine().settings().set("boardAutoplay", "1");
  scenes::handOver(g.engine(), std::string(game::kPartyScene), 1);
  g.load(std::string(game::kPartyScene));
  int visits = 0;
  std::string last = g.scene().name();
  const bool won = g.stepUntil(
      [&] {
        if (g.scene().name() != last) {
          last = g.scene().name();
          const int slot = g.scene().buildIndex();
          EXPECT_TRUE((slot >= 1 && slot <= 9) || slot == game::kPartyEntry.slot) << last;
          if (slot == game::kPartyEntry.slot) ++visits;
        }
        auto* b = board(g);
        return b && b->winnerIndex >= 0;
      },
      60 * 60 * 20);
  ASSERT_TRUE(won);
  EXPECT_GE(visits, 2);
  const int w = board(g)->winnerIndex;
  EXPECT_EQ(AdventureGameData::playerTropies[static_cast<size_t>(w)], 1);
  EXPECT_TRUE(board(g)->_UIController->playerWins[static_cast<size_t>(w)]->activeSelf());
}

}  // namespace

// A board bot held fast away from its marker (wedged on a prop on its way) is put at the
// marker, so the turn does not wait on it for ever; a marker not asked to does nothing.
TEST(BoardScene, ABotThatMakesNoHeadwayIsPutAtItsMarker) {
  for (const bool unwedge : {true, false}) {
    SCOPED_TRACE(unwedge);
    TestGame g;
    scenes::handOver(g.engine(), std::string(game::kPartyScene), 1);
    g.load(std::string(game::kPartyScene));
    g.frames(2);
    auto* marker = g.find("YellowBoardMarker")->getComponent<game::WaypointFollower>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->putWedgedBotAtMarker);
    marker->putWedgedBotAtMarker = unwedge;
    pg::GameObject* root = marker->followerObject.get();
    ASSERT_NE(root, nullptr);
    root->getComponent<pg::Rigidbody>()->setKinematic(true);
    const pg::Vec3 body = root->transform().position();
    const pg::Vec3 at = body + pg::Vec3(4, 0, 0);
    marker->transform().setPosition(at);
    marker->followPoint = at;
    marker->isActive = true;
    g.scaledSeconds(7);
    // The root is held, so only being put at the marker moves it.
    const pg::Vec3 now = root->transform().position();
    const float moved = std::hypot(now.x - body.x, now.z - body.z);
    if (unwedge)
      EXPECT_GT(moved, 3.0f);
    else
      EXPECT_LT(moved, 0.1f);
  }
}
