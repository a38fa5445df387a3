// MenuController: game selection, seat count and Start.

#include <charconv>
#include <string>

#include "menu/GameTable.h"
#include "customization/CustomizationScreen.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "modes/AdventureGameData.h"
#include "modes/ChampionshipMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
// Returns a seat count from 1 to 4, or nothing for any other text. The parse has to end at the
// last character, so "3" gives 3 while "3p", "", "0" and "5" give nullopt; a number too large for
// int is caught through ec.
std::optional<int> countOf(const std::string& text) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || v < 1 || v > 4) return std::nullopt;
  return v;
}
// True for table ids 55 to 66, both ends included, and false for a scene outside the game table.
// The result decides the map key in updateLocalGameMapSets and the seat figures in
// UpdatePlayerCount.
bool isMultiSeatMap(const std::string& scene) {
  const auto* e = gameByScene(scene);
  return e && e->id >= 55 && e->id <= 66;
}
}  // namespace

// A null tile and a tile without the named child both give null, so the result has to be treated
// as optional.
pg::GameObject* MenuController::tileChild(pg::GameObject* tile, const char* name) const {
  if (!tile) return nullptr;
  auto* t = tile->transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// --- game selection ---------------------------------------------------------------

void MenuController::selectGame(pg::GameObject* tile) {
  if (!tile) {
    pg::logLine("MenuController::selectGame: no tile");
    return;
  }
  // The tile's object name is the game id in digits. The renumbering loop further down depends on
  // the same naming when it finds a tile from its id.
  auto id = tileNumber(tile->name);
  if (!id) {
    pg::logLine("MenuController::selectGame: tile name '", tile->name, "' is not a game id; ignored");
    return;
  }
  auto& p = prefs();
  // Tournament mode wins over both pick modes below. The id is only stored here; startGameFULL2
  // later turns it into a scene through checkAndSetChampionShipNextStage.
  if (p.getInt("tournamentMode") == 1) {
    p.setString("lastSelectedTournamentGameName", ui::text(tileChild(tile, "Caption_players")));
    p.setInt("tournament_Game_Id", *id);
    pg::logLine("Tournament Game Id = ", p.getInt("tournament_Game_Id"));
    tournamentModePanelIn();
    ButtonClickPlay();
    return;
  }
  // 0 picks one game to play and 1 collects a list of games for ChampionshipMode; other values
  // ignore the tap. SelectPlayerCount stores the 1 when championshipMode is 2.
  const int pickMode = p.getInt("championShipSelectableGamesMode");
  if (pickMode == 0) {
    // One tap, one selection: a tap during the running fade is ignored.
    if (!canChangeMenu) return;
    startCoroutine("blackFadeEffect");
    if (p.getInt("_1PlayerGameMode") == 1) startCoroutine("wrapperTempCloser", 1);
    else if (p.getInt("_234PlayersGameMode") == 1) startCoroutine("wrapperTempCloser", 234);
    p.setInt("championshipMode", 0);
    startCoroutine("selectGameNum", *id);
    if (auto* b = DailyRewardOpenButton.get()) b->setActive(false);
    ButtonClickPlay();
    // Stopping the old wait first makes the delay count from this pick. Otherwise a wait left from
    // an earlier pick could allow a reset too soon.
    stopCoroutine("canClickResetGamesNum");
    startCoroutine("canClickResetGamesNum");
    return;
  }
  if (pickMode != 1) return;
  auto* cs = gameObject().getComponent<ChampionshipMode>();
  if (!cs) {
    pg::logLine("MenuController::selectGame: no ChampionshipMode beside the menu");
    return;
  }
  // Once the list is full, taps do nothing, and that includes taps meant to take a pick back.
  if (cs->currentSelectableSelectedGameCounter >= cs->csMaximumSelectableGameCount) return;
  // The row text on the tile is the picked marker: empty means this tap adds the game, anything
  // else means it removes it.
  const bool picked = !ui::text(tileChild(tile, "selectedCsGameRow")).empty();
  if (!picked) {
    cs->selectableBlockIds.push_back(*id);
    ++cs->currentSelectableSelectedGameCounter;
    openSelectedGameAnimation(tile, cs->currentSelectableSelectedGameCounter);
    ButtonClickPlay();
  } else {
    if (cs->currentSelectableSelectedGameCounter == 0) return;
    closeSelectedGameAnimation(tile);
    // The list keeps the order of picking, and the counter moves with it. With picks 12, 7 and 30,
    // removing 7 leaves 12 and 30, so tile 30 goes from number 3 to number 2.
    std::erase(cs->selectableBlockIds, *id);
    --cs->currentSelectableSelectedGameCounter;
    // Renumber the remaining picks so no order number appears twice.
    for (size_t i = 0; i < cs->selectableBlockIds.size(); ++i)
      openSelectedGameAnimation(scene().find(std::to_string(cs->selectableBlockIds[i])), static_cast<int>(i) + 1);
    ButtonClickPlay();
  }
  // Only an added pick can get here, because a full list returned early above and a removal lowers
  // the counter. The start sequence therefore runs once, on the pick that fills the list.
  if (cs->currentSelectableSelectedGameCounter == cs->csMaximumSelectableGameCount) {
    pg::logLine("Ready to Cs Trigger Start");
    for (auto* o : {championShipMode_ResetGamesButton.get(), championShipMode_SelectableCancelButton.get(),
                    championShipMode_SelectableSelectGamesText.get(), championShipMode_SelectableSelectGamesText2.get()})
      if (o) o->setActive(false);
    scrollGamesTo(0.0f);
    championShipSelectableGamesPanelOpen();
    cs->startingSelectablePicking();
  }
}

pg::Routine MenuController::selectGameNum(int gameId) {
  ui::fadeAlpha(scene().find("TimedRewards_Landscape"), 0.0f, 0.3f);
  co_await pg::endOfFrame();
  // This comes before SelectPlayerCount because it zeroes championshipMode and isMultiplayer_ and
  // sets cameLocalGamePlay to 1. Those values send the automatic choice of one seat down the plain
  // local path.
  startGameFULL();
  killTweens();
  auto& p = prefs();
  p.setInt("currentGameId", gameId);
  // For an id outside the table, currentGameId is still stored but gameType keeps its earlier
  // value.
  if (const auto* e = gameById(gameId)) {
    p.setString("gameType", std::string(e->scene));
    gameType = p.getString("gameType");
    // A one-person game in one-player mode has no seat question left, so the panel just requested
    // is answered at once with "1".
    if (isOnePersonGame(gameId) && p.getInt("_1PlayerGameMode") == 1) SelectPlayerCount("1");
  }
  updateLocalGameMapSets();
}

// Copies the scene of the given id into both last-game members, the gameType preference and the
// gameType member. An unknown id changes none of them, which startGameFULL2 uses to detect a bad
// tournament id.
void MenuController::checkAndSetChampionShipNextStage(int gameId) {
  const auto* e = gameById(gameId);
  if (!e) return;
  lastChampionshipGameSceneName = lastTounamentGameSceneName = std::string(e->scene);
  prefs().setString("gameType", lastChampionshipGameSceneName);
  gameType = lastChampionshipGameSceneName;
}

void MenuController::updateLocalGameMapSets() {
  auto& p = prefs();
  const std::string type = p.getString("gameType");
  // The key holding the map choice differs by game: its own for the first map,
  // "<scene>_Map" for maps 2-6, the scene name itself for the rest.
  const GameEntry* game = gameByScene(type);
  // An unknown scene becomes id 0, which matches none of the ranges below.
  const int id = game ? game->id : 0;
  std::string key;
  if (id == 1) key = "_1Player_Id_Map";
  else if (id >= 2 && id <= 6) key = type + "_Map";
  else if ((id >= 7 && id <= 9) || isMultiSeatMap(type))
    key = type;
  // Ids 10 to 54, like id 0, have no key here. For them the gameMap already held is written back
  // unchanged.
  if (!key.empty()) gameMap = p.getString(key);
  p.setString("gameMap", gameMap);
}

void MenuController::resetSelectGame() {
  // One reset per unlock: the flag is cleared below, and canClickResetGamesNum raises it again
  // after the next single-game pick.
  if (!canClickResetGames) return;
  pg::logLine("current Reset Games");
  ButtonClickPlay();
  startCoroutine("resetSelectGameNum");
  canClickResetGames = false;
}

pg::Routine MenuController::canClickResetGamesNum() {
  // Slightly longer than the two waits of resetSelectGameNum. With a blackFadeEffectTime of 0.5, a
  // reset becomes possible after 1.1 seconds.
  co_await pg::wait(2 * blackFadeEffectTime + 0.1f);
  canClickResetGames = true;
}

pg::Routine MenuController::resetSelectGameNum() {
  startCoroutine("blackFadeEffect");
  // The fade is split into two equal waits: the daily reward and start buttons change after the
  // first, and the timed rewards and mode buttons come back after the second.
  co_await pg::wait(blackFadeEffectTime);
  if (auto* b = DailyRewardOpenButton.get()) b->setActive(true);
  if (auto* b = STARTMATCH_MiniGamesSingle.get()) b->setActive(false);
  co_await pg::wait(blackFadeEffectTime);
  ui::fadeAlpha(scene().find("TimedRewards_Landscape"), 1.0f, 0.3f);
  if (auto* b = championShipUIButtonObj.get()) b->setActive(true);
  if (auto* b = tournamentModeButton.get()) b->setActive(true);
}

// --- seat count and Start ------------------------------------------------------------------

void MenuController::startGameFULL() {
  // These three values must be stored before the panel opens, because PlayerCountPanelOpen and the
  // later seat choice read the mode from preferences.
  prefs().setInt("isMultiplayer_", 0);
  prefs().setInt("championshipMode", 0);
  prefs().setInt("cameLocalGamePlay", 1);
  PlayerCountPanelOpen();
}

void MenuController::PlayerCountPanelOpen() {
  const int mode = prefs().getInt("championshipMode");
  // The flag stops a second opening while the panel is already up.
  if (mode < 0 || mode > 2 || playerCountPanelOpenFlag) return;
  ui::setColliderEnabled(selectPlayer_1Button.get(), true);
  if (auto* c = selectPlayer_1Coming.get()) c->setActive(false);
  UpdatePlayerCount(std::to_string(playerCount));
  openPanel(PlayerCountPanel.get(), playerCountPanelOpenFlag, 0.3f);
}

void MenuController::UpdatePlayerCount(const std::string& countText) {
  auto& p = prefs();
  const int mode = p.getInt("championshipMode");
  // One-player mode leaves the seat buttons and figures as they are.
  if (p.getInt("_1PlayerGameMode") != 0) return;
  if (mode == 0) {
    // All buttons go back to scale 3 and no rotation first, so the previous choice does not stay
    // enlarged.
    for (auto& b : PlayerCountButtons)
      if (b) {
        b->transform().setLocalScale(pg::Vec3(3));
        b->transform().setLocalRotation(pg::identityQuat());
      }
    auto n = countOf(countText);
    // Counts start at 1 and the list at 0, so "2" enlarges PlayerCountButtons[1] to 3.35. The size
    // check covers a list with fewer than four buttons.
    if (n && *n <= static_cast<int>(PlayerCountButtons.size()) && PlayerCountButtons[*n - 1])
      PlayerCountButtons[*n - 1]->transform().setLocalScale(pg::Vec3(3.35f));
    if (isMultiSeatMap(p.getString("gameType")))
      for (auto& f : playerCountFigures)
        if (f) f->setActive(true);
  } else if (mode == 1 || mode == 2) {
    for (auto& f : playerCountFigures)
      if (f) f->setActive(true);
  }
}

void MenuController::SelectPlayerCount(const std::string& countText) {
  auto n = countOf(countText);
  if (!n) {
    pg::logLine("MenuController::SelectPlayerCount: '", countText, "' is not a seat count; ignored");
    return;
  }
  auto& p = prefs();
  // startGameFULL2 goes on to a match only while this is 0; with 1 it just closes the
  // customization.
  p.setInt("customizeInputMode", 0);
  const int mode = p.getInt("championshipMode");
  const int multi = p.getInt("isMultiplayer_");
  if (mode != 0) {
    // Championship modes 1 and 2 take a seat count only in local play; other combinations store no
    // count.
    if (multi != 0 || (mode != 1 && mode != 2)) return;
    if (mode == 2) p.setInt("championShipSelectableGamesMode", 1);
    // Read before PlayerCountPanelClose, which itself stores 1 under this key. Closing first would
    // make the test always succeed.
    if (p.getInt("cameLocalGamePlay") == 1) startCoroutine("spcToCustNum");
    p.setInt("playerCount", *n);
    playerCount = *n;
    UpdatePlayerCount(countText);
    // In these modes PlayerCountPanelClose also calls championShipPanelOpen, so championShipClose
    // has to come after it.
    PlayerCountPanelClose();
    championShipClose();
    return;
  }
  if (multi == 0) {
    if (p.getInt("cameLocalGamePlay") == 1) startCoroutine("spcToCustNum");
    if (*n == 1) setBotNames_onePlayerGames();
    p.setInt("playerCount", *n);
    playerCount = *n;
    UpdatePlayerCount(countText);
    PlayerCountPanelClose();
  } else if (multi == 1) {
    // With isMultiplayer_ at 1 the count is stored and shown, but the panel stays open and no
    // customization coroutine starts.
    p.setInt("playerCount", *n);
    playerCount = *n;
    UpdatePlayerCount(countText);
  }
}

void MenuController::PlayerCountPanelClose() {
  auto& p = prefs();
  const int mode = p.getInt("championshipMode");
  if (mode >= 0 && mode <= 2) {
    closePanel(PlayerCountPanel.get(), playerCountPanelOpenFlag, 0.3f);
    p.setInt("cameLocalGamePlay", 1);
    if (mode == 1 || mode == 2) championShipPanelOpen();
  }
  // Checked whatever the championshipMode is, so party mode gets its panel even when the block
  // above was skipped.
  if (p.getInt("partyMode") == 1) partyModePanelIn();
}

void MenuController::selectPlayer_1ButtonDisable() {
  prefs().setInt("playerCount", 2);
  playerCount = 2;
  ui::setColliderEnabled(selectPlayer_1Button.get(), true);
  if (auto* c = selectPlayer_1Coming.get()) c->setActive(false);
}

// The stored type is one lower than the number in the class name: 1 means Customization_2 and 3
// means Customization_4. Other values, or a missing component, do nothing.
void MenuController::closeCustomizationByType() {
  switch (prefs().getInt("customizationType")) {
    case 0: if (auto* c = gameObject().getComponent<Customization>()) c->closeCustomize(); break;
    case 1: if (auto* c = gameObject().getComponent<Customization_2>()) c->closeCustomize(); break;
    case 2: if (auto* c = gameObject().getComponent<Customization_3>()) c->closeCustomize(); break;
    case 3: if (auto* c = gameObject().getComponent<Customization_4>()) c->closeCustomize(); break;
    default: break;
  }
}

// Uses the same mapping as closeCustomizationByType but calls closeCustomizeStartGame. The start
// paths call it before they load a scene.
void MenuController::commitCustomizationByType() {
  switch (prefs().getInt("customizationType")) {
    case 0: if (auto* c = gameObject().getComponent<Customization>()) c->closeCustomizeStartGame(); break;
    case 1: if (auto* c = gameObject().getComponent<Customization_2>()) c->closeCustomizeStartGame(); break;
    case 2: if (auto* c = gameObject().getComponent<Customization_3>()) c->closeCustomizeStartGame(); break;
    case 3: if (auto* c = gameObject().getComponent<Customization_4>()) c->closeCustomizeStartGame(); break;
    default: break;
  }
}

void MenuController::loadGameScene(const std::string& sceneName) {
  // Only a scene of the game table is loaded; anything else stays in the menu.
  if (!gameByScene(sceneName) || !engine().scenes().hasScene(sceneName)) {
    pg::logLine("MenuController: '", sceneName, "' is not a game scene; staying in the menu");
    return;
  }
  engine().scenes().loadScene(sceneName);
}

void MenuController::startGameFULL3() {
  auto& p = prefs();
  // Party mode 1 goes straight to the party scene, 0 continues in startGameFULL2, and any other
  // value starts nothing.
  const int party = p.getInt("partyMode");
  if (party == 1) {
    pg::logLine("Party Mode Starting - Scene Loading");
    AdventureGameData::initialize(p.getInt("playerCount"));
    // The seats' customization chosen before a party is kept.
    commitCustomizationByType();
    p.setString("gameType", std::string(kPartyScene));
    loadGameScene(std::string(kPartyScene));
    return;
  }
  if (party != 0) return;
  startGameFULL2();
}

void MenuController::startGameFULL2() {
  auto& p = prefs();
  const int input = p.getInt("customizeInputMode");
  // In this mode Start only closes the customization screen; no scene is loaded.
  if (input == 1) {
    closeCustomizationByType();
    return;
  }
  if (input != 0) return;
  if (p.getInt("tournamentMode") == 1) {
    // Cleared first so that an id missing from the table leaves it empty. Without this, the scene
    // of an earlier match would be loaded instead.
    lastTounamentGameSceneName.clear();
    checkAndSetChampionShipNextStage(p.getInt("tournament_Game_Id"));
    if (lastTounamentGameSceneName.empty()) {
      pg::logLine("MenuController: tournament game id ", p.getInt("tournament_Game_Id"),
                  " is not in the game table; staying in the menu");
      return;
    }
    const int row = p.getInt("tournamentLastClickedGameRow");
    // Row 1 raises the first ready flag and lowers the second, row 2 the reverse. Any other row
    // leaves the flags and match status alone, yet the scene still loads.
    if (row == 1 || row == 2) {
      p.setInt("turnuvaReadymatch1Start", row == 1 ? 1 : 0);
      p.setInt("turnuvaReadymatch2Start", row == 1 ? 0 : 1);
      p.setInt("tournamentMatchStatus", row);
      // The other semi-final is decided once, before match 1: the bracket has
      // shown its winner by the time the final starts.
      if (row == 1) p.setInt("sagAltKazanan", random().range(0, 2));
    }
    // The hats chosen on the tournament screen are kept.
    commitCustomizationByType();
    loadGameScene(lastTounamentGameSceneName);
    return;
  }
  const int mode = p.getInt("championshipMode");
  if (mode == 1 || mode == 2) {
    // Both championship variants hand over to a coroutine, so neither customization nor scene is
    // handled here for them.
    startCoroutine(mode == 1 ? "startGameFULL2ChampionshipStarting" : "startGameFULL2ChampionshipStartingSelectable");
    return;
  }
  if (mode != 0) return;
  commitCustomizationByType();
  p.setInt("isMultiplayer_", 0);
  loadGameScene(p.getString("gameType"));
}

}  // namespace game
