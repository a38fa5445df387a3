// The party board's dice are 3D objects under the board camera: a person taps
// them where they are drawn, with the mouse, a finger or the scripted tap by
// name, wherever the camera has moved to.
#include <gtest/gtest.h>

#include <string>

#include "menu/GameTable.h"
#include "modes/AdventureCameraController.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "modes/AdventurePlayerController.h"
#include "modes/Dice.h"
#include "modes/DiceController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ragdoll/APRController.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace {

using testing_support::TestGame;
using testing_support::UiDriver;

enum class Way { Mouse, Finger, ByName };
const char* wayName(Way w) { return w == Way::Mouse ? "mouse" : w == Way::Finger ? "finger" : "by name"; }

// Down and up at the die's drawn centre, each on its own frame.
::testing::AssertionResult tapDie(TestGame& g, game::Dice& die, Way way) {
  if (way == Way::ByName) return UiDriver(g).tap(die.gameObject().name);
  pg::Camera* cam = pg::Camera::main(g.scene());
  if (!cam) return ::testing::AssertionFailure() << "no main camera";
  const pg::Vec3 p = cam->worldToScreenPoint(die.transform().position());
  if (!cam->seesPoint(die.transform().position())) return ::testing::AssertionFailure() << "the die is out of view";
  auto& in = pg::Input::of(g.engine());
  const int id = way == Way::Mouse ? 0 : 7;
  in.touchDown(id, {p.x, p.y});
  g.frames(1);
  in.touchUp(id, {p.x, p.y});
  g.frames(1);
  return ::testing::AssertionSuccess();
}

struct Board {
  TestGame g;
  game::AdventureGameController* board = nullptr;
  game::DiceController* dice = nullptr;
  explicit Board(int people) {
    scenes::handOver(g.engine(), std::string(game::kPartyScene), people);
    g.load(std::string(game::kPartyScene));
    g.frames(2);
    board = g.scene().findComponent<game::AdventureGameController>();
    dice = board->_diceController.get();
  }
};

}  // namespace

// Four people: every die is a person's. The order dice come up together after
// the start panel; each taken tap plays the die's roll through to its end.
TEST(BoardDiceTaps, EachOrderDieRollsWhenItsPersonTapsIt) {
  Board b(4);
  ASSERT_TRUE(b.g.stepUntil([&] { return b.dice->playerDicesCorner[3]->gameObject().activeInHierarchy(); }, 60 * 10));
  const Way ways[] = {Way::Mouse, Way::Finger, Way::ByName, Way::Mouse};
  for (int i = 0; i < 4; ++i) {
    game::Dice& die = *b.dice->playerDicesCorner[static_cast<size_t>(i)];
    SCOPED_TRACE(die.gameObject().name + " " + wayName(ways[i]));
    const int left = b.dice->leftToRoll;
    ASSERT_TRUE(tapDie(b.g, die, ways[i]));
    ASSERT_TRUE(b.g.stepUntil([&] { return b.dice->leftToRoll == left - 1; }, 60 * 3)) << "the roll never ended";
    EXPECT_FALSE(die.gameObject().activeSelf()) << "an order die goes once rolled";
  }
  EXPECT_EQ(b.dice->leftToRoll, 0);
}

// Each seat's turn die, tapped three ways, with the camera at the start and
// following each seat across the board.
TEST(BoardDiceTaps, EachTurnDieRollsWhenTappedWhereverTheCameraFollows) {
  Board b(4);
  auto* cam = b.board->_cameraController.get();
  ASSERT_NE(cam, nullptr);
  for (int follow = -1; follow < 4; ++follow) {
    if (follow >= 0) {
      // Off the start pad, so each pose is a different one.
      auto* r = b.board->_playerControllers[static_cast<size_t>(follow)]->_controller.get();
      r->teleportPlayer(follow % 2 ? -6.5f : 6.5f, 0.1f, follow < 2 ? -8.0f : 6.0f);
      cam->followCharacter(r->Root.get());
      b.g.scaledSeconds(4.0);
    }
    for (int seat = 0; seat < 4; ++seat)
      for (Way way : {Way::Mouse, Way::Finger, Way::ByName}) {
        game::Dice& die = *b.dice->playerDicesCenter[static_cast<size_t>(seat)];
        SCOPED_TRACE(die.gameObject().name + " " + wayName(way) + " following seat " + std::to_string(follow));
        bool rolled = false;
        b.dice->rollDices(seat, [&] { rolled = true; });
        b.g.frames(1);
        ASSERT_TRUE(tapDie(b.g, die, way));
        ASSERT_TRUE(b.g.stepUntil([&] { return rolled; }, 60 * 3)) << "the roll never ended";
        EXPECT_TRUE(die.gameObject().activeSelf()) << "a turn die stays up with its roll on it";
      }
  }
}

// A turn die stays up with its roll on it; a tap on it then is spent on
// nothing, and its next roll (a reroll tile) waits for a tap of its own.
TEST(BoardDiceTaps, ATapOnARolledTurnDieIsNotKeptForItsNextRoll) {
  Board b(4);
  game::Dice& die = *b.dice->playerDicesCenter[0];
  int rolls = 0;
  b.dice->rollDices(0, [&] { ++rolls; });
  b.g.frames(1);
  ASSERT_TRUE(tapDie(b.g, die, Way::Mouse));
  ASSERT_TRUE(b.g.stepUntil([&] { return rolls == 1; }, 60 * 3));
  ASSERT_TRUE(tapDie(b.g, die, Way::Finger));
  b.dice->rollDices(0, [&] { ++rolls; });
  b.g.scaledSeconds(3.0);
  EXPECT_EQ(rolls, 1) << "the second roll went without a tap";
  ASSERT_TRUE(tapDie(b.g, die, Way::ByName));
  EXPECT_TRUE(b.g.stepUntil([&] { return rolls == 2; }, 60 * 3));
}
