/*
 * Checks the party board's rules on a small built board: which tiles close, how a roll is counted
 * off, what a tile does when the move ends on it, and how turn order, dice and screen texts
 * behave. Tests enter tiles and click dice by hand, then let scaled seconds pass so that panels
 * and callbacks can hand the turn on. The game's state sits in static members of
 * AdventureGameData, outside the TestGame and the scene. Tests that build the board themselves
 * therefore set or reset that state first, because the board reads it as it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "menu/GameTable.h"
#include "modes/BotController.h"
#include "modes/TestModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "tests/modes/BoardSupport.h"
#include "tests/support/TestGame.h"

namespace {

using board_test::SmallBoard;
using game::AdventureGameData;
using game::TileType;
using testing_support::TestGame;

// A tile's address, in the same order as a pathCode: pathway, branch, tile. Branch is 0 on an
// unforked pathway, while the fork on pathway 1 has branches 1 and 2. The defaulted comparison
// lets std::set order places and lets whole sets be compared at once.
struct Place {
  int list, fork, k;
  auto operator<=>(const Place&) const = default;
};

// Reads the board's real state from the colliders rather than from what lockTiles was asked to do,
// so a tile closed by mistake anywhere on the board shows up as an extra entry.
std::set<Place> locked(const SmallBoard& b) {
  std::set<Place> out;
  for (const auto& p : b.paths->pathList)
    for (auto* t : p.allTiles())
      if (t->lockingCollider->enabled()) out.insert({t->tileCode.listID, t->tileCode.forkID, t->tileCode.tileID});
  return out;
}

// The range is half open: all(2, 0, 4, 6) names tiles 4 and 5 of pathway 2, and equal ends give an
// empty set.
std::set<Place> all(int list, int fork, int from, int to) {
  std::set<Place> out;
  for (int k = from; k < to; ++k) out.insert({list, fork, k});
  return out;
}

// Union of the parts; a place named twice counts once.
std::set<Place> join(std::initializer_list<std::set<Place>> parts) {
  std::set<Place> out;
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

// --- locking the way back at the start of a turn ---------------------------------------------

TEST(BoardTiles, LockTilesClosesEverythingBehindTheSeat) {
  // One position and the full set of tiles that must be closed for it. On this board pathway 0 has
  // tiles 0 to 2, each branch of pathway 1 has tiles 0 and 1, and pathway 2 has tiles 0 to 5. The
  // set is compared exactly, so openAhead is there for the triggered flags, which the colliders
  // don't show.
  struct Case {
    const char* what;
    std::optional<game::pathCode> at;
    std::set<Place> locked;
    bool reverseLock;
    std::set<Place> openAhead;  // must stay open and uncounted
  };
  // A seat on branch 2, tile 1 closes pathway 0, tile 0 of its own branch and the whole of branch
  // 1, the branch it did not take. With nothing behind the seat, at no position or on the very
  // first tile, no tile closes and reverseLock is switched on instead.
  const std::vector<Case> cases{
      {"pathway 2, tile 3", game::pathCode{2, 0, 3},
       join({all(0, 0, 0, 3), all(1, 1, 0, 2), all(1, 2, 0, 2), all(2, 0, 0, 3)}), false, all(2, 0, 4, 6)},
      {"branch 2 of the fork, tile 1", game::pathCode{1, 2, 1}, join({all(0, 0, 0, 3), all(1, 1, 0, 2), all(1, 2, 0, 1)}),
       false, all(2, 0, 0, 6)},
      {"no position", std::nullopt, {}, true, join({all(0, 0, 0, 3), all(2, 0, 0, 6)})},
      {"pathway 0, tile 0", game::pathCode{0, 0, 0}, {}, true, join({all(0, 0, 1, 3), all(2, 0, 0, 6)})},
      // The board's last tile: the way on, onto pathways 0 and 1, stays open.
      {"the last tile", game::pathCode{2, 0, 5}, all(2, 0, 0, 5), false, join({all(0, 0, 0, 3), all(1, 1, 0, 2)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g(testing_support::bareOptions());
    SmallBoard b = board_test::loadSmallBoard(g, 4);
    // The board and its screen start their own sequences on loading; stopped here, they can't
    // change the locks before these are read.
    b.board->stopAllCoroutines();
    b.ui->stopAllCoroutines();
    b.paths->lockTiles(c.at);
    EXPECT_EQ(locked(b), c.locked);
    EXPECT_EQ(b.paths->reverseLock->activeSelf(), c.reverseLock);
    for (const Place& p : c.openAhead) {
      auto* t = b.tile(p.list, p.fork, p.k);
      EXPECT_FALSE(t->isTriggered || t->TriggerScript->isTriggered) << p.list << "/" << p.fork << "/" << p.k;
    }
    // The seat's own tile counts as already visited, so standing on it uses up none of the next
    // roll, yet it stays open. Without a position there is no tile to look up.
    if (c.at) {
      auto* here = b.paths->getMapTile(*c.at);
      EXPECT_TRUE(here->isTriggered && here->TriggerScript->isTriggered);
      EXPECT_FALSE(here->lockingCollider->enabled());
    }
  }
}

// --- the flow of one turn ----------------------------------------------------------------------

// Seat 0's turn on the small board, with a roll of n; the pending screen chain is cut.
void beginMove(TestGame& g, SmallBoard& b, int roll, std::optional<game::pathCode> at = std::nullopt) {
  // The order matters: pending sequences stop before the state is set, and the position, locks and
  // roll are in place before activatePlayer starts the move from them.
  b.board->stopAllCoroutines();
  b.ui->stopAllCoroutines();
  g.frames(1);
  b.board->playerIndex = 0;
  AdventureGameData::playerPathCodes[0] = at;
  b.paths->lockTiles(at);
  AdventureGameData::diceDatas[0] = roll;
  b.board->activatePlayer();
}

// The seat starts at the end of branch 1 with a roll of 3. Tile 0 leaves 2 moves, entering it
// again leaves 2, tile 1 leaves 1, and tile 2 ends the move. All the tiles are key tiles worth 3,
// so a tile that acted in passing would show in the key count.
TEST(BoardFlow, ARollOfNCountsNTilesAndOnlyTheLastActs) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 2, std::vector<TileType>(6, TileType::key));
  beginMove(g, b, 3, game::pathCode{1, 1, 1});
  const int keys = AdventureGameData::playerKeys[0];
  b.enter(b.tile(2, 0, 0));
  b.enter(b.tile(2, 0, 0));  // back over a counted tile: nothing
  b.enter(b.tile(2, 0, 1));
  EXPECT_EQ(AdventureGameData::playerKeys[0], keys);
  EXPECT_EQ(b.board->_playerControllers[0]->moveCount, 1);
  EXPECT_TRUE(b.tile(2, 0, 0)->lockingCollider->enabled());  // closed behind the walker
  b.enter(b.tile(2, 0, 2));
  EXPECT_EQ(AdventureGameData::playerKeys[0], keys + 3);
  ASSERT_TRUE(AdventureGameData::playerPathCodes[0]);
  EXPECT_TRUE(game::samePlace(*AdventureGameData::playerPathCodes[0], {2, 0, 2}));
  b.enter(b.tile(2, 0, 3));  // the move is over: no more counting
  EXPECT_EQ(AdventureGameData::playerKeys[0], keys + 3);
  g.scaledSeconds(4);
  EXPECT_EQ(b.board->playerIndex, 1);
}

// A roll of 3 from pathway 2, tile 4 is spent on tile 5, then on tiles 0 and 1 of pathway 0. The
// start of the turn closed pathway 0 as ground behind the seat, so it has to open when the last
// tile is crossed or the walk round could not go on.
TEST(BoardFlow, CrossingTheLastTileReopensTheFirstPathways) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 2);
  beginMove(g, b, 3, game::pathCode{2, 0, 4});
  EXPECT_TRUE(b.tile(0, 0, 0)->lockingCollider->enabled());
  b.enter(b.tile(2, 0, 5));
  EXPECT_FALSE(b.tile(0, 0, 0)->lockingCollider->enabled());
  b.enter(b.tile(0, 0, 0));
  b.enter(b.tile(0, 0, 1));
  ASSERT_TRUE(AdventureGameData::playerPathCodes[0]);
  EXPECT_TRUE(game::samePlace(*AdventureGameData::playerPathCodes[0], {0, 0, 1}));
}

// The trophy takes 30 keys but must leave at least one: 31 keys become 1 and a win, while 30 keys
// stay 30 and bring up the needMoreKeys panel.
TEST(BoardFlow, TrophyNeedsThirtyOneKeys) {
  struct Case {
    int keys;
    bool wins;
  };
  for (const Case c : {Case{30, false}, Case{31, true}}) {
    SCOPED_TRACE(c.keys);
    TestGame g(testing_support::bareOptions());
    SmallBoard b = board_test::loadSmallBoard(g, 2, std::vector<TileType>(6, TileType::trophy));
    beginMove(g, b, 1, game::pathCode{2, 0, 0});
    // Set after the move has begun, so the tile must judge the keys held at the moment it is
    // entered.
    AdventureGameData::playerKeys[0] = c.keys;
    b.enter(b.tile(2, 0, 1));
    g.frames(1);
    EXPECT_EQ(b.ui->needMoreKeys->activeSelf(), !c.wins);
    g.scaledSeconds(6);
    EXPECT_EQ(AdventureGameData::playerKeys[0], c.wins ? 1 : 30);
    EXPECT_EQ(AdventureGameData::playerTropies[0], c.wins ? 1 : 0);
    EXPECT_EQ(b.board->winnerIndex, c.wins ? 0 : -1);
    EXPECT_EQ(b.ui->playerWins[0]->activeSelf(), c.wins);
    // A win ends the turns; otherwise the next seat's turn has begun.
    EXPECT_EQ(b.board->playerIndex, c.wins ? 0 : 1);
  }
}

TEST(BoardFlow, ARerollRollsTheSameSeatAgain) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 2, std::vector<TileType>(6, TileType::doubleRoll));
  beginMove(g, b, 1, game::pathCode{2, 0, 0});
  // The first roll of this visit has been played on the die.
  auto* die = b.dice->playerDicesCenter[0].get();
  // The empty callback keeps this roll from moving the turn on; it only brings the die to the
  // state a finished roll leaves.
  b.dice->rollDices(0, [] {});
  die->diceClick();
  g.scaledSeconds(1);
  EXPECT_FALSE(die->_animator->enabled());

  b.enter(b.tile(2, 0, 1));
  g.scaledSeconds(4);  // the reroll panel, then the second roll waits for the tap
  EXPECT_EQ(b.board->playerIndex, 0);
  die->diceClick();
  g.scaledSeconds(1);
  // No tile has been entered since the second roll, so the moves left still equal the whole roll.
  // The lower bound rules out a match of two zeros.
  EXPECT_EQ(b.board->_playerControllers[0]->moveCount, AdventureGameData::diceDatas[0]);
  EXPECT_GE(b.board->_playerControllers[0]->moveCount, 1);
  EXPECT_EQ(b.board->playerIndex, 0);
}

TEST(BoardFlow, AKillSendsTheSeatBackToTheStart) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 2, std::vector<TileType>(6, TileType::kill));
  beginMove(g, b, 1, game::pathCode{2, 0, 0});
  b.enter(b.tile(2, 0, 1));
  // The position is cleared as soon as the tile is entered, before the death panel shows; an empty
  // position is how a seat at the start is stored.
  EXPECT_FALSE(AdventureGameData::playerPathCodes[0].has_value());
  g.scaledSeconds(2);
  EXPECT_TRUE(b.ui->deathPanel->activeSelf());
  g.scaledSeconds(2);
  EXPECT_EQ(b.board->playerIndex, 1);
}

// Kind 7 stands for a reward the screen doesn't know. Whoever waits on the callback would wait for
// good if such a kind returned without calling it.
TEST(BoardFlow, AnUnknownRewardKindStillCallsBack) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 2);
  b.ui->stopAllCoroutines();
  bool called = false;
  b.ui->showReward(7, [&] { called = true; });
  g.scaledSeconds(2.5);
  EXPECT_TRUE(called);
}

// --- visits, orders and awards ----------------------------------------------------------------

TEST(BoardVisit, OrderAndAwardsFollowTheStoredOrder) {
  TestGame g(testing_support::bareOptions());
  AdventureGameData::initialize(3);
  // Marks the game as already under way, so the board takes the stored order and pays awards
  // instead of asking for an order roll.
  AdventureGameData::isNewGame = false;
  AdventureGameData::playerOrder = {2, 0, 1};
  SmallBoard b;
  g.loadBuilt("SmallBoard", [&](pg::Scene& s) { b = board_test::buildSmallBoard(s); });
  g.frames(1);
  ASSERT_EQ(b.board->playerSort.size(), 3u);
  EXPECT_EQ(b.board->playerSort[0]->getPlayerIndex(), 2);
  EXPECT_EQ(b.board->playerSort[1]->getPlayerIndex(), 0);
  EXPECT_EQ(b.board->playerSort[2]->getPlayerIndex(), 1);
  // Keys are listed by seat, awards go by place: seat 2 came first and gets 10, seat 0 gets 7 and
  // seat 1 gets 4, each on top of the starting 5.
  EXPECT_EQ(AdventureGameData::playerKeys, (std::vector<int>{5 + 7, 5 + 4, 5 + 10}));
}

// Ties go to the lower seat, and the order is kept for the visits after this one.
TEST(BoardVisit, TheOrderRollSortsByRollAndStoresTheOrder) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    testing_support::TestGameOptions o = testing_support::bareOptions();
    o.seed = seed;
    TestGame g(o);
    AdventureGameData::initialize(3);
    SmallBoard b;
    g.loadBuilt("SmallBoard", [&](pg::Scene& s) { b = board_test::buildSmallBoard(s); });
    g.scaledSeconds(4.5);  // the start panel, then the order dice wait for their taps
    // The rolls are already drawn before anyone taps, and they are copied here because the board
    // sets them back to zero once the order is settled.
    const std::vector<int> rolls = AdventureGameData::diceDatas;
    ASSERT_EQ(rolls.size(), 3u);
    std::vector<int> expected{0, 1, 2};
    // Highest roll first; the stable sort keeps equal rolls in seat order. Rolls of 4, 6, 4 would
    // give the order 1, 0, 2.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int c) { return rolls[a] > rolls[c]; });
    for (auto& d : b.dice->playerDicesCorner)
      if (d->gameObject().activeSelf()) d->diceClick();
    g.scaledSeconds(1);
    EXPECT_EQ(AdventureGameData::playerOrder, expected) << seed;
    ASSERT_EQ(b.board->playerSort.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(b.board->playerSort[k]->getPlayerIndex(), expected[k]);
    EXPECT_EQ(AdventureGameData::diceDatas, std::vector<int>(3, 0));
  }
}

TEST(BoardVisit, OrdersKeepOnlySeatsOnTheBoard) {
  struct Case {
    int people;
    std::vector<int> wanted, order;
  };
  // Seats beyond the player count are dropped and the rest keep their order: 1, 2, 3, 0 for two
  // people becomes 1, 0. A repeated seat counts once and missing seats follow in ascending order,
  // so four zeros become 0, 1, 2, 3.
  const std::vector<Case> cases{
      {2, {1, 2, 3, 0}, {1, 0}},
      {3, {1, 2, 3, 0}, {1, 2, 0}},
      {4, {1, 2, 3, 0}, {1, 2, 3, 0}},
      {4, {0, 0, 0, 0}, {0, 1, 2, 3}},  // a result that named no order
  };
  for (const auto& c : cases) {
    AdventureGameData::initialize(c.people);
    EXPECT_EQ(AdventureGameData::completeOrder(c.wanted), c.order) << c.people;
  }
}

TEST(BoardVisit, KeyKOnTwoSeatsGivesBothATurn) {
  testing_support::TestGameOptions o = testing_support::bareOptions();
  o.devKeys = true;
  TestGame g(o);
  // Every slot up to the party's is registered, but only the party's gets a board; the others are
  // empty scenes.
  for (int slot = 0; slot <= game::kPartyEntry.slot; ++slot)
    g.engine().scenes().registerScene(slot, std::string(game::buildSlotScenes()[static_cast<size_t>(slot)]), [slot](pg::Scene& s) {
      if (slot == game::kPartyEntry.slot) board_test::buildSmallBoard(s);
    });
  AdventureGameData::initialize(2);
  AdventureGameData::isNewGame = false;
  g.loadBuilt("Keys", [](pg::Scene& s) { s.create("TestModule")->addComponent<game::TestModule>(); });
  pg::Input::of(g.engine()).pressKey(pg::keyForChar('K'));
  g.frames(3);
  ASSERT_EQ(g.scene().name(), game::kPartyScene);
  auto* board = g.scene().findComponent<game::AdventureGameController>();
  ASSERT_EQ(board->playerSort.size(), 2u);
  EXPECT_EQ(board->playerSort[0]->getPlayerIndex(), 1);
  EXPECT_EQ(board->playerSort[1]->getPlayerIndex(), 0);
}

// With no board data left, the count comes from the playerCount preference. Each seat holds just
// the starting 5 keys, since a new game has no result to pay awards for.
TEST(BoardVisit, AVisitWithoutABoardGameStartsOneFromTheSeatCount) {
  TestGame g(testing_support::bareOptions());
  AdventureGameData::resetData();
  g.prefs().setInt("playerCount", 3);
  SmallBoard b;
  g.loadBuilt("SmallBoard", [&](pg::Scene& s) { b = board_test::buildSmallBoard(s); });
  g.frames(1);
  EXPECT_EQ(AdventureGameData::playerCount, 3);
  EXPECT_FALSE(AdventureGameData::isNewGame);  // this visit began it
  EXPECT_EQ(AdventureGameData::playerKeys, std::vector<int>(3, 5));
  EXPECT_EQ(g.prefs().getString("PlayerSelect32"), "3");
}

TEST(BoardVisit, MiniGameDrawsStayInTheirSlots) {
  for (const std::string type : {"1", "234"}) {
    SCOPED_TRACE(type);
    TestGame g(testing_support::bareOptions());
    for (int slot = 0; slot <= game::kPartyEntry.slot; ++slot)
      g.engine().scenes().registerScene(slot, std::string(game::buildSlotScenes()[static_cast<size_t>(slot)]), [](pg::Scene&) {});
    g.prefs().setString("partyMode_Type", type);
    // Collects the slots reached over 120 draws. The lowest, the highest and the number of
    // different slots together show that the whole range was hit, with no gap and nothing outside
    // it: 9 slots for type 1, 12 for type 234.
    std::set<int> slots;
    for (int i = 0; i < 120; ++i) {
      SmallBoard b = board_test::loadSmallBoard(g, 2);
      b.board->startMinigame();
      g.frames(2);
      slots.insert(g.engine().activeScene()->buildIndex());
    }
    const int low = type == "1" ? 1 : 10, high = type == "1" ? 9 : 21;
    EXPECT_EQ(*slots.begin(), low);
    EXPECT_EQ(*slots.rbegin(), high);
    EXPECT_EQ(static_cast<int>(slots.size()), high - low + 1);
  }
}

// --- dice and screen --------------------------------------------------------------------------

TEST(BoardDice, InOnePersonPlayOnlySeatOnesDiceTakeTapsAndBotsTapInSeatOrder) {
  TestGame g(testing_support::bareOptions());
  SmallBoard b = board_test::loadSmallBoard(g, 1);
  b.board->stopAllCoroutines();
  b.ui->stopAllCoroutines();
  auto* bots = b.board->gameObject().addComponent<game::BotController>();
  b.dice->initialize(true, bots, {}, {});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.dice->playerDicesCorner[static_cast<size_t>(i)]->isInteractable, i == 0) << i;
    EXPECT_EQ(b.dice->playerDicesCenter[static_cast<size_t>(i)]->isInteractable, i == 0) << i;
  }
  std::vector<int> finished;
  bool done = false;
  b.dice->rollDicesSimultaneously(4, [&] { done = true; });
  // Wraps each die's callback to note the order in which rolls end. This comes after the roll has
  // begun, when the callbacks are in place, and each wrapper still calls the one it replaced, or
  // the shared roll would never count as done.
  for (int i = 0; i < 4; ++i) {
    auto* d = b.dice->playerDicesCorner[static_cast<size_t>(i)].get();
    auto next = d->_callback;
    d->_callback = [&finished, i, next] {
      finished.push_back(i);
      next();
    };
  }
  // Three bots at up to 2 s apiece need at most about 6 s, so 8 s leaves room for the last roll to
  // play out.
  g.scaledSeconds(8);
  EXPECT_EQ(finished, (std::vector<int>{1, 2, 3}));  // the bots, each 1-2 s after the one before
  EXPECT_FALSE(done);                                // seat 1 has not tapped
  b.dice->playerDicesCenter[1]->diceClick();         // a tap on a bot's die does nothing
  b.dice->playerDicesCorner[0]->diceClick();
  g.scaledSeconds(1);
  EXPECT_TRUE(done);
}

TEST(BoardScreen, TextsFollowTheLanguageAndAnUnknownOneKeepsTheScenes) {
  struct Case {
    const char* language;
    const char* turn;
    const char* trophy;
  };
  // Every label starts as "scene", so that word in the result means the text was left alone.
  // Indonesian has a turn text but no trophy text, which shows that each list falls back by
  // itself.
  for (const Case c : {Case{"German", "WENDE", "Trophäe verdient"}, Case{"Indonesian", "BELOK", "scene"},
                       Case{"Klingon", "scene", "scene"}}) {
    SCOPED_TRACE(c.language);
    TestGame g(testing_support::bareOptions());
    game::UIController* ui = nullptr;
    g.loadBuilt("Screen", [&](pg::Scene& s) {
      ui = s.create("BoardScreen")->addComponent<game::UIController>();
      for (auto* list : {&ui->TurnTexts, &ui->ThropyEarnedTexts}) {
        auto* o = s.create("Text");
        o->addComponent<pg::Label>()->text = "scene";
        list->push_back(o);
      }
    });
    ui->setLanguageTexts(c.language);
    EXPECT_EQ(ui->TurnTexts[0]->getComponent<pg::Label>()->text, c.turn);
    EXPECT_EQ(ui->ThropyEarnedTexts[0]->getComponent<pg::Label>()->text, c.trophy);
  }
}

}  // namespace
