// The party board played from the home screen to its winner and back by
// people who only tap and push their sticks: they tap their dice as they come
// up and walk their ragdolls from tile to tile; bots take the seats nobody
// sits in. The mini-games between the visits are played out by whoever is in
// them (a person standing still there loses, or draws at time up).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "menu/GameTable.h"
#include "minigames/RacingController.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "modes/UIController.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/minigames/LapDriver.h"
#include "tests/modes/BoardPerson.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace {

using board_test::BoardPerson;
using game::AdventureGameData;
using testing_support::TestGame;
using testing_support::UiDriver;

game::AdventureGameController* boardOf(TestGame& g) {
  return g.engine().activeScene() ? g.scene().findComponent<game::AdventureGameController>() : nullptr;
}

// Blue's person in the mini-games that end only when someone plays them: the
// lap maps are driven, PushCars is pushed with the button held.
class MiniGameHand {
 public:
  explicit MiniGameHand(TestGame& g) : g_(g) {}

  void act(bool onTheBoard) {
    auto* gc = onTheBoard ? nullptr : g_.scene().findComponent<game::GameController>();
    if (gc != game_) letGo();
    game_ = gc;
    if (!gc || !gc->GAMESTARTED_ || gc->gameController_GameOver) return;
    if (g_.scene().name() == game::maps::PushCars) {
      if (!holding_) pg::Input::of(g_.engine()).pressKey(pg::Key::LeftShift);
      holding_ = true;
      return;
    }
    pg::GameObject* car = g_.find("Car_Blue");
    auto* racing = car ? car->getComponent<game::RacingController>() : nullptr;
    if (!racing) return;
    if (!driver_) {
      driver_ = std::make_unique<minigame_test::LapDriver>(g_, *racing);
      if (!driver_->press()) return;
    }
    driver_->steer();
  }

 private:
  void letGo() {
    if (holding_) pg::Input::of(g_.engine()).releaseKey(pg::Key::LeftShift);
    holding_ = false;
    if (driver_) driver_->lift();
    driver_.reset();
  }

  TestGame& g_;
  game::GameController* game_ = nullptr;
  std::unique_ptr<minigame_test::LapDriver> driver_;
  bool holding_ = false;
};

struct Walked {
  int visits = 0;
  std::vector<std::string> miniGames;
};

// From the home screen's party button, the given number of people, until a seat has bought a trophy.
Walked playBoardToItsWinner(TestGame& g, int people, std::vector<BoardPerson>& persons) {
  Walked w;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  menu_test::loadMenu(g);
  EXPECT_TRUE(ui.tap("homeButton_Party"));
  g.realSeconds(0.2);
  EXPECT_TRUE(ui.tap("partyStartButton"));
  g.scaledSeconds(0.5);
  EXPECT_TRUE(ui.tap("PlayerCountButton_" + std::to_string(people)));
  g.scaledSeconds(0.6);
  EXPECT_TRUE(ui.tap("hatScreen_StartButton"));
  EXPECT_TRUE(g.stepUntil([&] { return g.scene().name() == game::kPartyScene; }, 600));
  for (int i = 0; i < people; ++i) persons.emplace_back(g, i);
  MiniGameHand hand(g);
  std::string last;
  const bool won = g.stepUntil(
      [&] {
        const std::string now = g.scene().name();
        if (now != last) {
          last = now;
          if (now == game::kPartyScene)
            ++w.visits;
          else
            w.miniGames.push_back(now);
        }
        for (auto& p : persons) p.act();
        hand.act(now == game::kPartyScene);
        auto* b = boardOf(g);
        return b && b->winnerIndex >= 0;
      },
      60 * 60 * 40);
  std::string played;
  for (const auto& m : w.miniGames) played += " " + m;
  EXPECT_TRUE(won) << "no winner after " << w.visits << " visits; mini-games:" << played << "; now in " << last;
  return w;
}

void expectWinnerAndWayBack(TestGame& g, const Walked& w, const std::vector<BoardPerson>& persons) {
  auto* b = boardOf(g);
  ASSERT_NE(b, nullptr);
  const int winner = b->winnerIndex;
  EXPECT_EQ(AdventureGameData::playerTropies[static_cast<size_t>(winner)], 1);
  EXPECT_GE(w.visits, 2);
  EXPECT_EQ(g.prefs().getInt("playedGameCount"), static_cast<int>(w.miniGames.size()))
      << "every mini-game between the visits is counted as played";
  for (const auto& p : persons) {
    EXPECT_TRUE(p.refused.empty()) << p.refused.front();
    EXPECT_GE(p.taps, w.visits) << "a die tapped on every visit at least";
    EXPECT_GT(p.tilesWalked, 0);
  }
  // The winner banner's button takes the players home.
  g.scaledSeconds(1.0);
  UiDriver ui(g);
  ASSERT_TRUE(ui.tap("boardMenuButton_" + std::to_string(winner + 1)));
  EXPECT_TRUE(g.stepUntil([&] { return g.scene().name() == "MainMenu"; }, 600));
}

}  // namespace

class BoardWalkLongRun : public ::testing::TestWithParam<int> {};

// One person with three bots, and two people by themselves.
TEST_P(BoardWalkLongRun, PeoplePlayTheBoardToItsWinner) {
  const int people = GetParam();
  TestGame g;
  std::vector<BoardPerson> persons;
  persons.reserve(static_cast<size_t>(people));
  const Walked w = playBoardToItsWinner(g, people, persons);
  EXPECT_EQ(AdventureGameData::hasBots, people == 1);
  EXPECT_EQ(AdventureGameData::playerCount, people == 1 ? 4 : people);
  expectWinnerAndWayBack(g, w, persons);
}

INSTANTIATE_TEST_SUITE_P(People, BoardWalkLongRun, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "People"; });
