/*
 * Follows the player's way from the menu into a game: home button, tile, seat count, customization
 * and start, with the party board and the five-game pick as side routes. The menu passes its
 * choices on through preferences such as gameType, playerCount and the hat keys, and the start
 * then loads the scene they name. Selections and panels take frames or scaled time to settle, so
 * the tests wait before the next tap. Two further tests check that the game table and the scene's
 * object names match what the menu relies on.
 */
#include <gtest/gtest.h>

#include "menu/GameTable.h"
#include "modes/ChampionshipMode.h"
#include "platform/core/Log.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using testing_support::TestGame;

TEST(GameTable, MapsEveryIdToItsRegisteredSlot) {
  TestGame g;
  for (const auto& e : game::kGameTable) {
    EXPECT_EQ(g.engine().scenes().slotOf(e.scene), e.slot) << e.scene;
    // Ids up to 9 equal their slot, and the higher ones are shifted by 45, so 55 lands in slot 10
    // and 66 would land in slot 21, just before the party scene's 22. The ids tried below lie
    // right outside these two ranges or far from them.
    EXPECT_EQ(e.slot, e.id <= 9 ? e.id : e.id - 45);
  }
  EXPECT_EQ(g.engine().scenes().slotOf(game::kPartyScene), 22);
  for (int id : {0, 10, 54, 67, 99}) EXPECT_EQ(game::gameById(id), nullptr) << id;
}

TEST(MenuFlow, TileThenCountThenCustomizationThenStart) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  tap(g, "homeButton_234Players");
  g.scaledSeconds(1.0);
  ASSERT_TRUE(active(g, "56"));
  // A marker for the bot names: picking three seats must leave it alone, whereas the one-person
  // tile in the next test replaces the stored name.
  g.prefs().setString("localBotname_Player1", "Keep");
  pg::Log::Capture log;
  tap(g, "56");
  m.selectGame(g.scene().findIncludingInactive("56"));  // a second tap during the running selection is ignored
  g.frames(2);
  EXPECT_EQ(g.engine().routines().countRunning(&m, "selectGameNum"), 0);
  // A second accepted tap would have started another of these routines, so a count of one shows
  // that only the first tap got through.
  EXPECT_EQ(m.runningCount("canClickResetGamesNum"), 1);
  EXPECT_EQ(g.prefs().getInt("currentGameId"), 56);
  EXPECT_EQ(g.prefs().getString("gameType"), "_234Players_Map_2_Combat");
  EXPECT_EQ(g.prefs().getString("gameMap"), "");
  EXPECT_TRUE(m.playerCountPanelOpenFlag);

  // The key without the trailing 2 is the committed hat, and the one with it is the copy being
  // browsed. Opening customization copies committed to browsed, here 4, and the start button
  // copies back the other way, here 9.
  g.prefs().setInt("sira2_bluepivot", 4);
  tap(g, "PlayerCountButton_3");
  EXPECT_EQ(g.prefs().getInt("playerCount"), 3);
  EXPECT_EQ(g.prefs().getString("localBotname_Player1"), "Keep");
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  g.scaledSeconds(0.35);
  g.frames(2);
  EXPECT_EQ(g.prefs().getInt("customizationType"), 1);
  EXPECT_TRUE(m.blueCostimizeEnable);
  EXPECT_EQ(g.prefs().getInt("sira2_bluepivot2"), 4);  // browse copies refreshed from the committed keys
  EXPECT_TRUE(active(g, "hatScreen"));

  g.prefs().setInt("sira2_redguard2", 9);  // the player browses a hat
  tap(g, "hatScreen_StartButton");
  EXPECT_EQ(g.prefs().getInt("sira2_redguard"), 9);
  EXPECT_EQ(g.prefs().getInt("isMultiplayer_"), 0);
  g.frames(1);
  EXPECT_EQ(g.scene().name(), "_234Players_Map_2_Combat");
}

TEST(MenuFlow, OnePersonTileChoosesOneSeatWithFreshBotNames) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  // The map chosen in the shop is kept under this key. Tapping tile 1 copies it into gameMap,
  // while tile 56 in the test above leaves gameMap empty.
  g.prefs().setString("_1Player_Id_Map", "3");
  tap(g, "homeButton_1Player");
  g.scaledSeconds(1.0);
  g.prefs().setString("localBotname_Player1", "Old");
  tap(g, "1");
  g.frames(2);
  EXPECT_EQ(g.prefs().getInt("playerCount"), 1);
  EXPECT_EQ(g.prefs().getString("gameType"), "_1Player_Map_1");
  EXPECT_EQ(g.prefs().getString("gameMap"), "3");
  EXPECT_NE(g.prefs().getString("localBotname_Player1"), "Old");
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "PlayerCountPanel"));
}

TEST(MenuFlow, UnknownGameTypeStaysInTheMenu) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  g.prefs().setString("gameType", "NoSuchScene");
  pg::Log::Capture log;
  m.startGameFULL3();
  g.frames(2);
  EXPECT_EQ(g.scene().name(), "MainMenu");
  EXPECT_TRUE(log.contains("not a game scene"));
  // In tournament mode the start goes by tournament_Game_Id instead of gameType. An id outside the
  // table is refused with a different log line, and the menu stays loaded.
  g.prefs().setInt("tournamentMode", 1);
  g.prefs().setInt("tournament_Game_Id", 42);
  m.startGameFULL3();
  g.frames(2);
  EXPECT_EQ(g.scene().name(), "MainMenu");
  EXPECT_TRUE(log.contains("not in the game table"));
}

TEST(MenuFlow, PartyStartCommitsCustomizationAndLoadsTheBoard) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  tap(g, "homeButton_Party");
  EXPECT_EQ(g.prefs().getInt("partyMode"), 1);
  EXPECT_EQ(g.prefs().getString("partyMode_Type"), "234");
  g.prefs().setInt("customizationType", 1);
  g.prefs().setInt("sira2_blueguard2", 6);
  m.startGameFULL3();
  // The commit and the new gameType are checked before a frame runs, so both must be written
  // during the call itself; the scene changes only in the frame after.
  EXPECT_EQ(g.prefs().getInt("sira2_blueguard"), 6);
  EXPECT_EQ(g.prefs().getString("gameType"), "_234Players_Map_99_Party");
  g.frames(1);
  EXPECT_EQ(g.scene().name(), "_234Players_Map_99_Party");
}

TEST(MenuFlow, MultiSeatHomeButtonAtLevelZeroShowsLevelOne) {
  TestGame g;
  skipFirstUse(g);
  // Marks the level system as already set up, so that the menu's start does not replace the stored
  // level 0 with its first-run level 1.
  g.prefs().setInt("oneTimePrefForLevelSystem", 1);
  g.prefs().setInt("sonLevelDegeri", 0);
  auto& m = loadMenu(g);
  tap(g, "homeButton_234Players");
  EXPECT_TRUE(m.inInsuffLevelOpenFlag);
  EXPECT_EQ(labelText(g, "LevelLevelAmounth"), "LEVEL 1");
  EXPECT_EQ(g.prefs().getInt("_234PlayersGameMode"), 0);
  g.scaledSeconds(1.0);
  EXPECT_FALSE(active(g, "_234playersGamesScrollList"));
}

TEST(MenuFlow, FiveGamePickRenumbersAfterAnUnpick) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  tap(g, "homeButton_234Players");
  g.scaledSeconds(1.0);
  g.prefs().setInt("championShipSelectableGamesMode", 1);
  for (const char* id : {"55", "56", "57"}) tap(g, id);
  // Tapping a picked tile again removes it and closes the gap: 56 moves from 2 to 1, 57 from 3 to
  // 2, and the next pick, 58, gets 3. The mode's id list must keep the same order as these labels.
  tap(g, "55");  // unpick the first
  EXPECT_EQ(labelText(g, "56/selectedCsGameRow"), "1");
  EXPECT_EQ(labelText(g, "57/selectedCsGameRow"), "2");
  EXPECT_EQ(labelText(g, "55/selectedCsGameRow"), "");
  tap(g, "58");
  EXPECT_EQ(labelText(g, "58/selectedCsGameRow"), "3");
  auto* cs = g.scene().find("Scene")->getComponent<game::ChampionshipMode>();
  EXPECT_EQ(cs->selectableBlockIds, (std::vector<int>{56, 57, 58}));
  for (const char* id : {"59", "60"}) tap(g, id);
  // The fifth pick opens the panel by itself. A sixth tap must change neither the counter nor the
  // label of its tile.
  EXPECT_TRUE(m.championShipModeSelectableGamesOpenFlag);
  tap(g, "61");  // five are picked: ignored
  EXPECT_EQ(cs->currentSelectableSelectedGameCounter, 5);
  EXPECT_EQ(labelText(g, "61/selectedCsGameRow"), "");
}

TEST(MenuScene, NamesTheMenuPartsLookUpExist) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  // The menu finds these objects by their text names, so a renamed one would not stop the build;
  // this list makes it fail here, with the name in the message.
  for (const char* name :
       {"Scene", "UI Root", "SettingsPanel", "rateUsPanel", "braskDuelFight_Ads", "quitPanel", "quittimercounter",
        "effectsToggleSprite", "blackFadeEffect", "TimedRewards_Landscape", "privacyPolicyCheckbox", "partyModePanel",
        "tutorialHatsPanel", "tournamentModePanel", "easyText", "normalText", "hardText", "onText", "offText",
        "Player1_Username", "Player4_Username", "Bot2_Username", "Bot4_Username", "goldLabel", "themeLoop",
        "setTank1Speed", "setTank4ReloadTime", "setSumo3Size", "setCombat2ReloadTime", "setCombat4Rotate"})
    EXPECT_NE(g.scene().findIncludingInactive(name), nullptr) << name;
  for (const auto& e : game::kGameTable) {
    // A tile is named after its game id in decimal, so a table entry without a matching tile fails
    // here. The slash in a child name is a path to a nested object.
    auto* tile = g.scene().findIncludingInactive(std::to_string(e.id));
    ASSERT_NE(tile, nullptr) << e.id;
    for (const char* child : {"Caption_players", "selectedCsGameRow", "selectedCsGameRow/selectedCsGameRowShad",
                              "Background"})
      EXPECT_NE(tile->transform().find(child), nullptr) << e.id << "/" << child;
  }
  EXPECT_NE(g.scene().findIncludingInactive("setTank1Speed")->transform().find("tankSpeedBar"), nullptr);
}
