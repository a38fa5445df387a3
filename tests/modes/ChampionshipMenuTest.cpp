// The championship on the menu, tapped as a person would: the mode panel, the
// seat count and customization, then the reveal of three random games or the
// five-game picker and its reveal, up to the first game's scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/H_ScrollListMenu.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Widget.h"
#include "tests/modes/ChampionshipSupport.h"
#include "tests/support/UiDriver.h"

using namespace championship_test;
using menu_test::active;
using menu_test::labelText;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

enum class Series { Random, Chosen };

// One menu frame in scaled seconds (time scale 1.4), with a little room.
constexpr double kFrame = 1.4 / 60 + 1e-6;
// A load lands at the end of the frame of the call, and the new scene runs its first frame.
constexpr double kLoadFrames = 2 * kFrame;

// From the home screen to the customization step's Start, in the list given.
void startSeries(TestGame& g, UiDriver& ui, const char* homeButton, Series series, int people) {
  ASSERT_TRUE(ui.tap(homeButton));
  g.scaledSeconds(1.0);
  ASSERT_TRUE(ui.tap("championShipUIButtonObj"));
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap(series == Series::Random ? "csRandomGamesButton" : "csSelectableGamesButton"));
  EXPECT_EQ(g.prefs().getInt("championshipMode"), series == Series::Random ? 1 : 2);
  EXPECT_EQ(g.prefs().getInt("championshipMode_GameCount"), series == Series::Random ? 3 : 5);
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("PlayerCountButton_" + std::to_string(people)));
  EXPECT_EQ(g.prefs().getInt("playerCount"), people);
  g.scaledSeconds(0.6);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
}

float scroll(game::MenuController& m) { return m.mainGamesScrollBar_->getComponent<pg::ProgressBar>()->value(); }

pg::GameObject* slotTile(pg::GameObject* slot) {
  for (auto* t : slot->transform().children())
    if (t->gameObject().getComponent<pg::Widget>() && t->gameObject().name != "slotNumber" &&
        t->gameObject().name != "csQuestionmarkText")
      return &t->gameObject();
  return nullptr;
}

}  // namespace

TEST(ChampionshipMenu, ThreeRandomGamesAreRevealedOneByOneThenTheFirstLoads) {
  TestGame g;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  cs.csTestMode = true;
  cs.csTestMode_Game_1 = 2;
  cs.csTestMode_Game_2 = 7;
  cs.csTestMode_Game_3 = 4;
  startSeries(g, ui, "homeButton_1Player", Series::Random, 1);
  // The customization screen closes, and half a second later the panel opens and the games are drawn.
  const double tapped = g.time().time();
  ASSERT_TRUE(g.stepUntil([&] { return !cs.randBlockIds.empty(); }, 120));
  const double drawn = g.time().time();
  EXPECT_NEAR(drawn - tapped, 0.5, kFrame);
  EXPECT_TRUE(m.championShipModeRandomGamesOpenFlag);
  EXPECT_FALSE(m.championShipModeOpenFlag);
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  ASSERT_EQ(cs.randBlockIds, (std::vector<int>{2, 7, 4}));

  auto slot = [&](int k) { return cs.randomGameList[k - 1].get(); };
  struct Reveal {
    int k;
    double at;
    int id;
  };
  for (const Reveal& r : {Reveal{1, 0.25, 3}, Reveal{2, 1.0, 8}, Reveal{3, 1.75, 5}}) {
    SCOPED_TRACE(r.k);
    ASSERT_TRUE(g.stepUntil([&] { return slotTile(slot(r.k)) != nullptr; }, 200));
    EXPECT_NEAR(g.time().time() - drawn, r.at, kFrame);
    auto* copy = slotTile(slot(r.k));
    EXPECT_EQ(copy->name, std::to_string(r.id));
    EXPECT_EQ(copy->transform().localPosition(), pg::Vec3(-24.5f, 0, 0));
    EXPECT_EQ(copy->transform().localScale(), pg::Vec3(3, 3, 3));
    EXPECT_EQ(g.prefs().getInt(gameIdKey(r.k)), r.id);
    EXPECT_FALSE(active(g, slot(r.k)->name + "/csQuestionmarkText")) << "the question mark goes";
    if (r.k < 3) {
      EXPECT_EQ(g.prefs().getInt(gameIdKey(r.k + 1)), 0);
    }
    g.scaledSeconds(0.125 + kFrame);
    EXPECT_FLOAT_EQ(copy->transform().localScale().x, 0.95f) << "dropped into place";
  }
  EXPECT_EQ(g.prefs().getInt(gameIdKey(4)), 0);
  EXPECT_EQ(g.prefs().getInt(gameIdKey(5)), 0);

  // A copy is a picture of its tile: it stays put, cannot be tapped, and draws under its caption.
  g.frames(3);
  auto* copy = slotTile(slot(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &slot(1)->transform());
  EXPECT_EQ(copy->getComponent<pg::Button>(), nullptr);
  EXPECT_EQ(copy->getComponent<game::H_ScrollListMenu>(), nullptr);
  EXPECT_FALSE(copy->getComponent<pg::Widget>()->raycastTarget);
  EXPECT_EQ(copy->transform().find("Background")->gameObject().getComponent<pg::Widget>()->depth, -72);
  auto* caption = copy->transform().find("Caption_players");
  EXPECT_EQ(caption->gameObject().getComponent<pg::Widget>()->depth, 75);
  EXPECT_EQ(caption->find("Caption_playersShad")->gameObject().getComponent<pg::Widget>()->depth, 74);
  EXPECT_EQ(g.scene().findIncludingInactive("3")->transform().parent()->gameObject().name, "_1playerGamesScrollList")
      << "the tile itself stays in its list";

  // The starting notice a second after the last game, the first game 1.5 seconds later.
  ASSERT_TRUE(g.stepUntil([&] { return active(g, "championShipStartingObj"); }, 200));
  EXPECT_NEAR(g.time().time() - drawn, 2.75, kFrame);
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != "MainMenu"; }, 200));
  EXPECT_NEAR(g.time().time() - drawn, 4.25, kLoadFrames);
  EXPECT_EQ(g.scene().name(), "_1Player_Map_3");
  EXPECT_EQ(g.prefs().getString("gameType"), "_1Player_Map_3");
  EXPECT_EQ(g.prefs().getInt("championshipMode_GameCount"), 3);
}

TEST(ChampionshipMenu, FiveChosenGamesPickerNumbersInPlayOrderAndReveals) {
  TestGame g;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  startSeries(g, ui, "homeButton_234Players", Series::Chosen, 2);
  EXPECT_EQ(g.prefs().getInt("championShipSelectableGamesMode"), 1);
  g.scaledSeconds(1.0);  // the seat-count panel, back under the closed customization screen, fades away
  EXPECT_NEAR(scroll(m), 0.0f, 1e-4);
  // The list is the picker now.
  EXPECT_FALSE(active(g, "championShipUIButtonObj"));
  EXPECT_FALSE(active(g, "partyModeButton"));
  EXPECT_FALSE(active(g, "tournamentModeButton"));
  for (const char* o : {"championShipMode_ResetGamesButton", "championShipMode_SelectableCancelButton",
                        "championShipMode_SelectableSelectGamesText", "championShipMode_SelectableSelectGamesText2"})
    EXPECT_TRUE(active(g, o)) << o;

  // Mark three, unmark the second, mark a fourth: the numbers are the play order.
  for (const char* id : {"58", "55", "63"}) ASSERT_TRUE(ui.tap(id));
  ASSERT_TRUE(ui.tap("55"));
  ASSERT_TRUE(ui.tap("60"));
  EXPECT_EQ(cs.selectableBlockIds, (std::vector<int>{58, 63, 60}));
  for (size_t i = 0; i < cs.selectableBlockIds.size(); ++i) {
    const std::string id = std::to_string(cs.selectableBlockIds[i]);
    EXPECT_EQ(labelText(g, id + "/selectedCsGameRow"), std::to_string(i + 1)) << id;
    EXPECT_EQ(labelText(g, id + "/selectedCsGameRow/selectedCsGameRowShad"), std::to_string(i + 1)) << id;
  }
  EXPECT_EQ(labelText(g, "55/selectedCsGameRow"), "");

  // Reset: nothing marked, still picking.
  ASSERT_TRUE(ui.tap("championShipMode_ResetGamesButton"));
  EXPECT_TRUE(cs.selectableBlockIds.empty());
  EXPECT_EQ(cs.currentSelectableSelectedGameCounter, 0);
  EXPECT_EQ(labelText(g, "58/selectedCsGameRow"), "");
  EXPECT_EQ(g.prefs().getInt("championShipSelectableGamesMode"), 1);

  const std::vector<int> order{66, 55, 61, 57, 64};
  for (int id : order) ASSERT_TRUE(ui.tap(std::to_string(id)));
  EXPECT_TRUE(m.championShipModeSelectableGamesOpenFlag);
  EXPECT_FALSE(active(g, "championShipMode_SelectableCancelButton"));
  // At five a tap does nothing (the panel covers the list; the tile's own click too).
  g.scene().findIncludingInactive("59")->getComponent<pg::Button>()->click();
  EXPECT_EQ(cs.selectableBlockIds, order);
  EXPECT_EQ(labelText(g, "59/selectedCsGameRow"), "");

  // Revealed at 0.25 s steps to 1.25 s, each without its order number; loaded at 3.75 s.
  const double fifth = g.time().time();
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    auto* slot = cs.selectableGameList[k - 1].get();
    ASSERT_TRUE(g.stepUntil([&] { return slotTile(slot) != nullptr; }, 200));
    EXPECT_NEAR(g.time().time() - fifth, 0.25 * k, kFrame);
    EXPECT_EQ(g.prefs().getInt(gameIdKey(k)), order[k - 1]);
    EXPECT_FALSE(slotTile(slot)->transform().find("selectedCsGameRow")->gameObject().activeSelf());
  }
  ASSERT_TRUE(g.stepUntil([&] { return active(g, "championShipStartingObj"); }, 200));
  EXPECT_NEAR(g.time().time() - fifth, 2.25, kFrame);
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != "MainMenu"; }, 200));
  EXPECT_NEAR(g.time().time() - fifth, 3.75, kLoadFrames);
  EXPECT_EQ(g.scene().name(), "_234Players_Map_12_MonsterTrucks");
}

TEST(ChampionshipMenu, CancelEndsThePickerAndTheSeries) {
  TestGame g;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  startSeries(g, ui, "homeButton_1Player", Series::Chosen, 1);
  g.scaledSeconds(1.0);
  for (const char* id : {"4", "2"}) ASSERT_TRUE(ui.tap(id));
  g.prefs().setInt(gameIdKey(1), 4);  // a key left from an earlier series
  g.prefs().setInt(pointsKey(3), 7);
  ASSERT_TRUE(ui.tap("championShipMode_SelectableCancelButton"));
  for (const char* key : {"championshipMode", "championshipMode_GameCount", "championShipSelectableGamesMode"})
    EXPECT_EQ(g.prefs().getInt(key), 0) << key;
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.prefs().getInt(gameIdKey(k)), 0);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.prefs().getInt(pointsKey(s)), 0);
  EXPECT_TRUE(cs.selectableBlockIds.empty());
  EXPECT_EQ(labelText(g, "4/selectedCsGameRow"), "");
  g.scaledSeconds(0.1);
  EXPECT_TRUE(active(g, "championShipUIButtonObj"));
  EXPECT_TRUE(active(g, "partyModeButton"));
  EXPECT_TRUE(active(g, "tournamentModeButton"));
  EXPECT_FALSE(active(g, "championShipMode_ResetGamesButton"));
  EXPECT_FALSE(active(g, "championShipMode_SelectableSelectGamesText"));
  g.scaledSeconds(0.6);
  EXPECT_NEAR(scroll(m), 0.135f, 1e-4);
  // A tile tap is an ordinary game choice again.
  ASSERT_TRUE(ui.tap("2"));
  EXPECT_TRUE(cs.selectableBlockIds.empty());
  EXPECT_EQ(g.prefs().getInt("currentGameId"), 2);
}

TEST(ChampionshipMenu, BattleRoyaleIsAOnePersonRandomSeriesFromTheHomeScreen) {
  TestGame g;
  menu_test::skipFirstUse(g);
  UiDriver ui(g);
  auto& m = menu_test::loadMenu(g);
  g.scaledSeconds(0.5);
  m.championShipModeOpenFlag = true;  // whatever its flag was
  ASSERT_TRUE(ui.tap("homeButton_BattleRoyale"));
  EXPECT_EQ(g.prefs().getInt("championshipMode"), 1);
  EXPECT_EQ(g.prefs().getInt("championshipMode_GameCount"), 3);
  EXPECT_FALSE(m.championShipModeOpenFlag);
  // The seat count "1" was pressed one frame later: the customization step follows.
  EXPECT_EQ(g.prefs().getInt("playerCount"), 1);
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  g.scaledSeconds(0.6);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  g.scaledSeconds(0.5);
  auto& cs = championship(g);
  ASSERT_EQ(cs.randBlockIds.size(), 3u);
  for (int v : cs.randBlockIds) EXPECT_LT(v, 9) << "the home screen draws one-person games";
  const std::string first = "_1Player_Map_" + std::to_string(cs.randBlockIds[0] + 1);
  g.scaledSeconds(4.3);
  EXPECT_EQ(g.scene().name(), first);
}

TEST(ChampionshipMenu, PanelButtonsNeedTheOpenPanel) {
  TestGame g;
  menu_test::skipFirstUse(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  cs.Cs_1_Random();
  cs.Cs_2_Selectable();
  EXPECT_EQ(g.prefs().getInt("championshipMode"), 0);
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  // Closing with the panel's own button forgets the series.
  m.championShipPanelOpen();
  cs.Cs_2_Selectable();
  EXPECT_EQ(g.prefs().getInt("championshipMode"), 2);
  m.championShipClose2();
  EXPECT_EQ(g.prefs().getInt("championshipMode"), 0);
  EXPECT_EQ(g.prefs().getInt("championshipMode_GameCount"), 0);
}

TEST(ChampionshipMenu, NamesTheSeriesLooksUpExist) {
  TestGame g;
  menu_test::skipFirstUse(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  for (const char* name : {"championShipModePanel", "championShipRandomGamesModePanel",
                           "championShipSelectableGamesModePanel", "championShipStartingObj", "championShipUIButtonObj",
                           "partyModeButton", "tournamentModeButton", "championShipMode_ResetGamesButton",
                           "championShipMode_SelectableCancelButton", "championShipMode_SelectableSelectGamesText",
                           "championShipMode_SelectableSelectGamesText2", "homeButton_BattleRoyale"})
    EXPECT_NE(g.scene().findIncludingInactive(name), nullptr) << name;
  ASSERT_EQ(m.championshipPlayableGamesList.size(), 21u);
  for (size_t i = 0; i < 21; ++i) {
    auto* tile = m.championshipPlayableGamesList[i].get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name, std::to_string(i < 9 ? i + 1 : i + 46));
    for (const char* path : {"Background", "Caption_players", "Caption_players/Caption_playersShad",
                             "selectedCsGameRow", "selectedCsGameRow/selectedCsGameRowShad"})
      EXPECT_NE(tile->transform().find(path), nullptr) << tile->name << " " << path;
  }
  ASSERT_EQ(cs.randomGameList.size(), 3u);
  for (auto& slot : cs.randomGameList) EXPECT_NE(slot->transform().find("csQuestionmarkText"), nullptr);
  EXPECT_EQ(cs.selectableGameList.size(), 5u);
}
