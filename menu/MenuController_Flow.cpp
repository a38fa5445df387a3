// MenuController: game selection, seat count and Start, home navigation and
// party start, the customization step, series-mode entries and the gold and
// experience grants.
#include <charconv>
#include <string>

#include "customization/CustomizationScreen.h"
#include "menu/GameTable.h"
#include "menu/GoldAnimation.h"
#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "modes/ChampionshipMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
std::optional<int> tileId(const pg::GameObject& tile) {
  int v = 0;
  const std::string& s = tile.name;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}
std::optional<int> countOf(const std::string& text) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || v < 1 || v > 4) return std::nullopt;
  return v;
}
bool isMultiSeatMap(const std::string& scene) {
  const auto* e = gameByScene(scene);
  return e && e->id >= 55 && e->id <= 66;
}
}  // namespace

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
  auto id = tileId(*tile);
  if (!id) {
    pg::logLine("MenuController::selectGame: tile name '", tile->name, "' is not a game id; ignored");
    return;
  }
  auto& p = prefs();
  if (p.getInt("tournamentMode") == 1) {
    p.setString("lastSelectedTournamentGameName", ui::text(tileChild(tile, "Caption_players")));
    p.setInt("tournament_Game_Id", *id);
    pg::logLine("Tournament Game Id = ", p.getInt("tournament_Game_Id"));
    tournamentModePanelIn();
    ButtonClickPlay();
    return;
  }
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
  if (cs->currentSelectableSelectedGameCounter >= cs->csMaximumSelectableGameCount) return;
  const bool picked = !ui::text(tileChild(tile, "selectedCsGameRow")).empty();
  if (!picked) {
    cs->selectableBlockIds.push_back(*id);
    ++cs->currentSelectableSelectedGameCounter;
    openSelectedGameAnimation(tile, cs->currentSelectableSelectedGameCounter);
    ButtonClickPlay();
  } else {
    if (cs->currentSelectableSelectedGameCounter == 0) return;
    closeSelectedGameAnimation(tile);
    std::erase(cs->selectableBlockIds, *id);
    --cs->currentSelectableSelectedGameCounter;
    // Renumber the remaining picks so no order number appears twice.
    for (size_t i = 0; i < cs->selectableBlockIds.size(); ++i)
      openSelectedGameAnimation(scene().find(std::to_string(cs->selectableBlockIds[i])), static_cast<int>(i) + 1);
    ButtonClickPlay();
  }
  if (cs->currentSelectableSelectedGameCounter == cs->csMaximumSelectableGameCount) {
    pg::logLine("Ready to Cs Trigger Start");
    for (auto* o : {championShipMode_ResetGamesButton.get(), championShipMode_SelectableCancelButton.get(),
                    championShipMode_SelectableSelectGamesText.get(), championShipMode_SelectableSelectGamesText2.get()})
      if (o) o->setActive(false);
    ui::moveSliderValue(mainGamesScrollBar_.get(), 0.0f, tweenScrollBartime);
    championShipSelectableGamesPanelOpen();
    cs->startingSelectablePicking();
  }
}

pg::Routine MenuController::selectGameNum(int gameId) {
  ui::fadeAlpha(scene().find("TimedRewards_Landscape"), 0.0f, 0.3f);
  co_await pg::endOfFrame();
  startGameFULL();
  killTweens();
  auto& p = prefs();
  p.setInt("currentGameId", gameId);
  if (const auto* e = gameById(gameId)) {
    p.setString("gameType", std::string(e->scene));
    gameType = p.getString("gameType");
    if (isOnePersonGame(gameId) && p.getInt("_1PlayerGameMode") == 1) SelectPlayerCount("1");
  }
  updateLocalGameMapSets();
}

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
  const int id = game ? game->id : 0;
  std::string key;
  if (id == 1) key = "_1Player_Id_Map";
  else if (id >= 2 && id <= 6) key = type + "_Map";
  else if ((id >= 7 && id <= 9) || isMultiSeatMap(type))
    key = type;
  if (!key.empty()) gameMap = p.getString(key);
  p.setString("gameMap", gameMap);
}

void MenuController::resetSelectGame() {
  if (!canClickResetGames) return;
  pg::logLine("current Reset Games");
  ButtonClickPlay();
  startCoroutine("resetSelectGameNum");
  canClickResetGames = false;
}

pg::Routine MenuController::canClickResetGamesNum() {
  co_await pg::wait(2 * blackFadeEffectTime + 0.1f);
  canClickResetGames = true;
}

pg::Routine MenuController::resetSelectGameNum() {
  startCoroutine("blackFadeEffect");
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
  prefs().setInt("isMultiplayer_", 0);
  prefs().setInt("championshipMode", 0);
  prefs().setInt("cameLocalGamePlay", 1);
  PlayerCountPanelOpen();
}

void MenuController::PlayerCountPanelOpen() {
  const int mode = prefs().getInt("championshipMode");
  if (mode < 0 || mode > 2 || playerCountPanelOpenFlag) return;
  ui::setColliderEnabled(selectPlayer_1Button.get(), true);
  if (auto* c = selectPlayer_1Coming.get()) c->setActive(false);
  UpdatePlayerCount(std::to_string(playerCount));
  openPanel(PlayerCountPanel.get(), playerCountPanelOpenFlag, 0.3f);
}

void MenuController::UpdatePlayerCount(const std::string& countText) {
  auto& p = prefs();
  const int mode = p.getInt("championshipMode");
  if (p.getInt("_1PlayerGameMode") != 0) return;
  if (mode == 0) {
    for (auto& b : PlayerCountButtons)
      if (b) {
        b->transform().setLocalScale(pg::Vec3(3));
        b->transform().setLocalRotation(pg::identityQuat());
      }
    auto n = countOf(countText);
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
  p.setInt("customizeInputMode", 0);
  const int mode = p.getInt("championshipMode");
  const int multi = p.getInt("isMultiplayer_");
  if (mode != 0) {
    if (multi != 0 || (mode != 1 && mode != 2)) return;
    if (mode == 2) p.setInt("championShipSelectableGamesMode", 1);
    if (p.getInt("cameLocalGamePlay") == 1) startCoroutine("spcToCustNum");
    p.setInt("playerCount", *n);
    playerCount = *n;
    UpdatePlayerCount(countText);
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
  if (p.getInt("partyMode") == 1) partyModePanelIn();
}

void MenuController::selectPlayer_1ButtonDisable() {
  prefs().setInt("playerCount", 2);
  playerCount = 2;
  ui::setColliderEnabled(selectPlayer_1Button.get(), true);
  if (auto* c = selectPlayer_1Coming.get()) c->setActive(false);
}

void MenuController::closeCustomizationByType() {
  switch (prefs().getInt("customizationType")) {
    case 0: if (auto* c = gameObject().getComponent<Customization>()) c->closeCustomize(); break;
    case 1: if (auto* c = gameObject().getComponent<Customization_2>()) c->closeCustomize(); break;
    case 2: if (auto* c = gameObject().getComponent<Customization_3>()) c->closeCustomize(); break;
    case 3: if (auto* c = gameObject().getComponent<Customization_4>()) c->closeCustomize(); break;
    default: break;
  }
}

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
  const int party = p.getInt("partyMode");
  if (party == 1) {
    pg::logLine("Party Mode Starting - Scene Loading");
    // The board game's own start belongs to the party board's issue.
    pg::logLine("MenuController: AdventureGameData::initialize(", p.getInt("playerCount"), ") is not built yet");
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
  if (input == 1) {
    closeCustomizationByType();
    return;
  }
  if (input != 0) return;
  if (p.getInt("tournamentMode") == 1) {
    lastTounamentGameSceneName.clear();
    checkAndSetChampionShipNextStage(p.getInt("tournament_Game_Id"));
    if (lastTounamentGameSceneName.empty()) {
      pg::logLine("MenuController: tournament game id ", p.getInt("tournament_Game_Id"),
                  " is not in the game table; staying in the menu");
      return;
    }
    const int row = p.getInt("tournamentLastClickedGameRow");
    if (row == 1 || row == 2) {
      p.setInt("turnuvaReadymatch1Start", row == 1 ? 1 : 0);
      p.setInt("turnuvaReadymatch2Start", row == 1 ? 0 : 1);
      p.setInt("tournamentMatchStatus", row);
      p.setInt("sagAltKazanan", random().range(0, 2));
    }
    // The hats chosen on the tournament screen are kept.
    commitCustomizationByType();
    loadGameScene(lastTounamentGameSceneName);
    return;
  }
  const int mode = p.getInt("championshipMode");
  if (mode == 1 || mode == 2) {
    pg::logLine("MenuController: the championship start routines are not built yet");
    return;
  }
  if (mode != 0) return;
  commitCustomizationByType();
  p.setInt("isMultiplayer_", 0);
  loadGameScene(p.getString("gameType"));
}

// --- home navigation and party ------------------------------------------------------------

void MenuController::homeMenu_1PlayerGo() {
  if (dailyRewardOpenFlag || !canChangeMenu) return;
  startCoroutine("homeMenu_1PlayerGoNum");
  prefs().setInt("_1PlayerGameMode", 1);
  prefs().setInt("playerCount", 1);
  playerCount = 1;
}

pg::Routine MenuController::homeMenu_1PlayerGoNum() { return showGameList(_1playerGamesScrollList); }

// The move from the home screen to a game list; both lists go the same way.
pg::Routine MenuController::showGameList(pg::Ref<pg::GameObject> list) {
  if (dailyRewardOpenFlag) co_return;
  startCoroutine("blackFadeEffect");
  ui::fadeAlpha(_homeUI_Root.get(), 0.0f, 0.3f);
  co_await pg::wait(blackFadeEffectTime);
  ui::fadeAlpha(_mainMenuUI_Root.get(), 1.0f, 0.3f);
  ui::fadeAlpha(scene().find("TimedRewards_Landscape"), 1.0f, 0.3f);
  co_await pg::wait(2 * blackFadeEffectTime);
  if (auto* l = list.get()) l->setActive(true);
}

void MenuController::homeMenu_234PlayersGo() {
  if (dailyRewardOpenFlag || !canChangeMenu) return;
  if (prefs().getInt("sonLevelDegeri") > 0) {
    startCoroutine("homeMenu_234PlayersGoNum");
    prefs().setInt("_234PlayersGameMode", 1);
  } else {
    inInsuffLevelPanelOpen();
    ui::setText(LevelLevelAmounth.get(), "LEVEL 1");
    ui::setText(LevelLevelAmounthShad.get(), "LEVEL 1");
  }
}

pg::Routine MenuController::homeMenu_234PlayersGoNum() { return showGameList(_234playersGamesScrollList); }

void MenuController::_ReturnMenuMenuHomeButton() {
  if (dailyRewardOpenFlag || !canChangeMenu) return;
  startCoroutine("_ReturnMenuMenuHomeButtonNum");
  auto& p = prefs();
  p.setInt("_1PlayerGameMode", 0);
  p.setInt("_234PlayersGameMode", 0);
  const int mode = p.getInt("championshipMode");
  if (mode == 1 || mode == 2) {
    cancelSelectableCsMode();
    pg::logLine("Auto cancel championship");
  }
  if (p.getInt("tournamentMode") == 1) {
    cancelTournamentMode();
    pg::logLine("Auto cancel tournament");
  }
}

pg::Routine MenuController::_ReturnMenuMenuHomeButtonNum() {
  if (dailyRewardOpenFlag) co_return;
  startCoroutine("blackFadeEffect");
  ui::fadeAlpha(_mainMenuUI_Root.get(), 0.0f, 0.3f);
  co_await pg::wait(blackFadeEffectTime);
  ui::fadeAlpha(scene().find("TimedRewards_Landscape"), 0.0f, 0.3f);
  if (auto* l = _1playerGamesScrollList.get()) l->setActive(false);
  if (auto* l = _234playersGamesScrollList.get()) l->setActive(false);
  co_await pg::wait(blackFadeEffectTime);
  ui::fadeAlpha(_homeUI_Root.get(), 1.0f, 0.3f);
}

void MenuController::partyModePanelIn() {
  auto& p = prefs();
  p.setInt("partyMode", 1);
  p.setString("partyMode_Type",
              p.getInt("_1PlayerGameMode") == 1 && p.getInt("_234PlayersGameMode") == 0 ? "1" : "234");
  openPanel(partyModePanel.get(), partyModePanelOpenFlag, 0.1f, "partyModePanel");
}

void MenuController::partyModePanelOut() {
  prefs().setInt("partyMode", 0);
  prefs().setString("partyMode_Type", "");
  closePanel(partyModePanel.get(), partyModePanelOpenFlag, 0.1f, "partyModePanel");
}

void MenuController::preStartPartyMode() {
  if (!canChangeMenu) return;
  auto& p = prefs();
  startCoroutine("blackFadeEffect");
  if (p.getInt("_1PlayerGameMode") == 1) startCoroutine("wrapperTempCloser", 1);
  else if (p.getInt("_234PlayersGameMode") == 1) startCoroutine("wrapperTempCloser", 234);
  p.setInt("championshipMode", 0);
  startCoroutine("selectGameNum", kPartyGameId);
  if (auto* b = DailyRewardOpenButton.get()) b->setActive(false);
  ButtonClickPlay();
  stopCoroutine("canClickResetGamesNum");
  startCoroutine("canClickResetGamesNum");
  if (p.getInt("_1PlayerGameMode") == 1 && p.getInt("_234PlayersGameMode") == 0)
    startCoroutine("preStartPartyMode_1PlayerStarter");
}

pg::Routine MenuController::preStartPartyMode_1PlayerStarter() {
  co_await pg::endOfFrame();
  SelectPlayerCount("1");
}

void MenuController::startGameMultiFULL() {
  prefs().setInt("isMultiplayer_", 1);
  SelectPlayerCount("2");
  hmmStartMultiplayerStage_1();
}

void MenuController::openMultiUI() {
  if (auto* o = fakeShadDailyNMulti.get()) {
    o->setActive(true);
    ui::fadeAlpha(o, 1.0f, 0.3f);
  }
}

void MenuController::closeMultiUI() {
  if (fakeShadDailyNMulti) startCoroutine("panelDeaktif", fakeShadDailyNMulti);
}

pg::Routine MenuController::diceTextureAnim() {
  auto face = [&](size_t i) { return i < partyModeDices_6.size() ? partyModeDices_6[i].get() : nullptr; };
  co_await pg::wait(0.2f);
  for (size_t k = 1; k <= 5; ++k) {
    if (auto* f = face(k - 1)) f->setActive(false);
    if (auto* f = face(k)) f->setActive(true);
    co_await pg::wait(0.2f);
  }
  if (auto* f = face(5)) f->setActive(false);
  if (auto* f = face(0)) f->setActive(true);
  const bool home = prefs().getInt("_1PlayerGameMode") == 0 && prefs().getInt("_234PlayersGameMode") == 0;
  for (auto& o : insideMenuParticles)
    if (o) o->setActive(!home);
  for (auto& o : homeMenuParticles)
    if (o) o->setActive(home);
  startCoroutine("diceTextureAnim");
}

// --- customization step ----------------------------------------------------------------------

void MenuController::refreshBrowseCopies(bool uniforms, bool hats) {
  auto& p = prefs();
  for (const char* prefix : {"sira_", "sira2_"}) {
    if ((prefix[4] == '_' && !uniforms) || (prefix[4] == '2' && !hats)) continue;
    for (const char* slot : kCustomizationSlots) {
      std::string key = std::string(prefix) + slot;
      p.setInt(key + "2", p.getInt(key));
    }
  }
}

pg::Routine MenuController::spcToCustNum() {
  prefs().setInt("customizationType", 0);
  co_await pg::wait(0.3f);
  prefs().setInt("isMultiplayer_", 0);
  auto* uniforms = gameObject().getComponent<Customization>();
  if (uniforms) uniforms->currentStartStatus = "1";
  prefs().setInt("sira_customizePanel", 0);
  refreshBrowseCopies(true, true);
  if (uniforms) {
    if (auto* panel = uniforms->customizeMainPanelObj.get()) {
      panel->setActive(true);
      ui::fadeAlpha(panel, 1.0f, 0.1f);
    }
    uniforms->openCustomize();
  }
  co_await pg::endOfFrame();
  spcToCustNumExecute_2();
}

void MenuController::customizationTab(int tab) {
  auto& p = prefs();
  if (tab == 2 && p.getInt("customizationType_1Tutorial") == 0) p.setInt("customizationType_1Tutorial", 1);
  closeCustomizationByType();
  p.setInt("customizationType", tab - 1);
  static constexpr const char* kRoutines[] = {"spcToCustNumForDirectCust_1", "spcToCustNumForDirectCust_2",
                                              "spcToCustNumForDirectCust_3", "spcToCustNumForDirectCust_4"};
  if (tab >= 1 && tab <= 4) startCoroutine(kRoutines[tab - 1]);
}

pg::Routine MenuController::openCustomizationScreen(int screen, bool refreshUniforms) {
  CustomizationScreen* s = screen == 0 ? static_cast<CustomizationScreen*>(gameObject().getComponent<Customization>())
                                       : gameObject().getComponent<Customization_2>();
  if (s) s->currentStartStatus = "1";
  prefs().setInt("sira_customizePanel", 0);
  refreshBrowseCopies(refreshUniforms, true);
  if (s) {
    if (auto* panel = s->customizeMainPanelObj.get()) {
      panel->setActive(true);
      ui::fadeAlpha(panel, 1.0f, 0.1f);
    }
    s->openCustomize();
  } else {
    pg::logLine("MenuController: no customization screen on the menu object");
  }
  co_await pg::nextFrame();
}

pg::Routine MenuController::spcToCustNumForDirectCust() { return openCustomizationScreen(0, true); }
pg::Routine MenuController::spcToCustNumForDirectCust_1() { return openCustomizationScreen(0, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_2() { return openCustomizationScreen(1, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_3() { return openCustomizationScreen(1, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_4() { return openCustomizationScreen(1, false); }

void MenuController::spcToCustNumExecute() {
  auto& p = prefs();
  const int seen = p.getInt("spcToCustNumExecuteFirstTimeClick_v196");
  if (seen == 0) {
    tutorialHatsCustPanelIn();
    startCoroutine("tutorialHatsPanelNum");
    p.setInt("spcToCustNumExecuteFirstTimeClick_v196", 1);
  } else if (seen == 1) {
    p.setInt("customizeInputMode", 1);
    p.setInt("customizationType", 0);
    startCoroutine("spcToCustNumForDirectCust");
  }
}

void MenuController::tutorialHatsCustPanelIn() {
  pg::logLine("tutorialHatsCustPanelIn");
  openPanel(tutorialHatsPanel.get(), tutorialHatsCustOpenFlag, 0.1f, "tutorialHatsPanel");
}

void MenuController::tutorialHatsCustPanelOut() {
  pg::logLine("tutorialHatsCustPanelOut");
  closePanel(tutorialHatsPanel.get(), tutorialHatsCustOpenFlag, 0.1f, "tutorialHatsPanel");
  spcToCustNumExecute();
}

pg::Routine MenuController::tutorialHatsPanelNum() {
  auto pic = [&](size_t i) { return i < tutorialHatsPanelHats.size() ? tutorialHatsPanelHats[i].get() : nullptr; };
  for (size_t k = 0; k < 4; ++k) {
    if (auto* o = pic((k + 3) % 4)) o->setActive(false);
    if (auto* o = pic(k)) o->setActive(true);
    co_await pg::wait(2.0f);
  }
  startCoroutine("tutorialHatsPanelNum");
}

void MenuController::openNewCustomizationSystem() {
  pg::logLine("New Cust Stage 1");
  auto& p = prefs();
  if (p.getInt("_1PlayerGameMode") == 1) startCoroutine("wrapperPermaCloser", 1);
  else if (p.getInt("_234PlayersGameMode") == 1) startCoroutine("wrapperPermaCloser", 234);
  if (auto* panel = newCustomizationPanel.get()) {
    panel->setActive(true);
    ui::fadeAlpha(panel, 1.0f, 0.3f);
  }
  if (auto* c = CustomizationScreenController.get()) c->setActive(true);
  newCustomizationPanelFlag = true;
  if (auto* hats = gameObject().getComponent<Customization_2>())
    if (auto* panel = hats->customizeMainPanelObj.get()) panel->setActive(false);
  if (auto* layer = _2D_UI.get()) layer->setActive(false);
}

void MenuController::openNewCustomizationSystemClose() {
  newCustomizationPanelFlag = false;
  if (auto* panel = newCustomizationPanel.get()) {
    ui::fadeAlpha(panel, 0.0f, 0.3f);
    panel->setActive(false);
  }
  if (auto* c = CustomizationScreenController.get()) c->setActive(false);
  if (auto* layer = _2D_UI.get()) layer->setActive(true);
  if (auto* hats = gameObject().getComponent<Customization_2>())
    if (auto* panel = hats->customizeMainPanelObj.get()) panel->setActive(true);
  if (prefs().getInt("_1PlayerGameMode") == 1) {
    if (auto* l = _1playerGamesScrollList.get()) l->setActive(true);
  } else if (prefs().getInt("_234PlayersGameMode") == 1) {
    if (auto* l = _234playersGamesScrollList.get()) l->setActive(true);
  }
}

// --- series modes: what the menu Parts call ----------------------------------------------------

void MenuController::FixturStarting() {
  pg::logLine("MenuController::FixturStarting: the tournament bracket is not built yet");
}
void MenuController::FixturClose() {
  inFixtureOpenFlag = false;
  prefs().setInt("tournamentMode", 0);
}
void MenuController::chooseCountryClose() {
  inSelectCountryOpenFlag = false;
  prefs().setInt("tournamentMode", 0);
}
void MenuController::tournamentModePanelIn() {
  auto* panel = tournamentModePanel.get();
  const std::string name = prefs().getString("lastSelectedTournamentGameName");
  if (auto* label = tournamentModeCurrentGameName.get()) {
    ui::setText(label, name);
    if (auto* shad = label->transform().find("tournamentheaderLeftPartShad")) ui::setText(&shad->gameObject(), name);
  }
  openPanel(panel, tournamentModePanelOpenFlag, 0.1f, "tournamentModePanel");
}
void MenuController::tournamentModePanelOut() {
  closePanel(tournamentModePanel.get(), tournamentModePanelOpenFlag, 0.1f, "tournamentModePanel");
}
void MenuController::cancelSelectableCsMode() {
  if (auto* cs = gameObject().getComponent<ChampionshipMode>()) {
    for (int id : cs->selectableBlockIds) closeSelectedGameAnimation(scene().find(std::to_string(id)));
    cs->resetSelectableGamesMode();
  }
}
void MenuController::cancelTournamentMode() {
  prefs().setInt("tournamentMode", 0);
}
void MenuController::championShipClose() {
  closePanel(championShipModePanel.get(), championShipModeOpenFlag, 0.3f);
}
void MenuController::championShipPanelOpen() {
  if (!dailyRewardOpenFlag) openPanel(championShipModePanel.get(), championShipModeOpenFlag, 0.3f);
}
void MenuController::championShipRandomGamesPanelOpen() {
  if (!dailyRewardOpenFlag)
    openPanel(championShipRandomGamesModePanel.get(), championShipModeRandomGamesOpenFlag, 0.3f);
}
void MenuController::championShipSelectableGamesPanelOpen() {
  if (!dailyRewardOpenFlag)
    openPanel(championShipSelectableGamesModePanel.get(), championShipModeSelectableGamesOpenFlag, 0.3f);
}
void MenuController::championShipSceneLoad_StartStage() {
  const int mode = prefs().getInt("championshipMode");
  if (mode != 1 && mode != 2) return;
  lastChampionshipGameSceneName.clear();
  checkAndSetChampionShipNextStage(prefs().getInt("championShip_Game1_Id"));
  loadGameScene(lastChampionshipGameSceneName);
}
void MenuController::openSelectedGameAnimation(pg::GameObject* tile, int order) {
  if (!tile) return;
  ui::setColorTweenEnabled(tileChild(tile, "Background"), true);
  ui::setText(tileChild(tile, "selectedCsGameRow"), std::to_string(order));
  ui::setText(tileChild(tile, "selectedCsGameRow/selectedCsGameRowShad"), std::to_string(order));
}
void MenuController::closeSelectedGameAnimation(pg::GameObject* tile) {
  if (!tile) return;
  auto* bg = tileChild(tile, "Background");
  ui::setColorTweenEnabled(bg, false);
  ui::setColor(bg, pg::Color(0, 0, 0, 1));
  ui::setText(tileChild(tile, "selectedCsGameRow"), "");
  ui::setText(tileChild(tile, "selectedCsGameRow/selectedCsGameRowShad"), "");
}
void MenuController::startGameFULLChampionship() {
  prefs().setInt("isMultiplayer_", 0);
  prefs().setInt("cameLocalGamePlay", 1);
  PlayerCountPanelOpen();
}
void MenuController::startGameFULLChampionship2() { startGameFULLChampionship(); }

// --- gold and experience ------------------------------------------------------------------------

pg::Vec3 MenuController::goldTarget() const {
  if (goldTextObjects.size() > 1 && goldTextObjects[1])
    if (auto* parent = goldTextObjects[1]->parent()) return parent->transform().localPosition();
  return {};
}

pg::Vec3 MenuController::xpTarget() const {
  if (!xpTextObjects.empty() && xpTextObjects[0])
    if (auto* parent = xpTextObjects[0]->parent()) return parent->transform().localPosition();
  return {};
}

pg::Routine MenuController::CoShowTweenMotion1(int amount, pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuGoldCredit, amount, target, iconCount, effectType, coinIconTemplate,
                    [layer] { return layer.get(); },
                    [this](int effect) {
                      if (effect != 0) return;
                      PlayGoldBigWin();
                      newCupOpenPlayDelayed();
                    }});
}

pg::Routine MenuController::CoShowTweenMotion2(pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuGoldBurst, 0, target, iconCount, effectType, coinIconTemplate,
                    [layer] { return layer.get(); },
                    [this](int effect) {
                      if (effect == 0) PlayGoldBigWin();
                    }});
}

pg::Routine MenuController::CoShowTweenMotion3(pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuXp, 0, target, iconCount, effectType, xpIconTemplate, [layer] { return layer.get(); }, {}});
}

void MenuController::GoldVer(int amount, pg::Vec3, pg::Vec3 target, int iconCount, int effectType) {
  startCoroutine(CoShowTweenMotion1(amount, target, iconCount, effectType));
  startCoroutine(CoShowTweenMotion2(target, iconCount, effectType));
}

void MenuController::goldVerExternal(int gold) {
  GoldVer(gold, {}, goldTarget(), 16, 0);
  Particle_Confetti_DailyRewClaimedInstantiate();
}

void MenuController::xpVerExternal(float levels) {
  if (auto* level = levelSystem.get()) level->xpHandler(levels);
  else pg::logLine("MenuController::xpVerExternal: no level system in the menu; ", levels, " levels not granted");
  startCoroutine(CoShowTweenMotion3(xpTarget(), 16, 0));
}

void MenuController::testModeXpGoldHandler() {
  GoldVer(1000, {}, goldTarget(), 2, 0);
  xpVerExternal(0.25f);
}

void MenuController::goldBarLabelsRegularUpdate() {
  for (auto& o : goldTextObjects)
    if (o)
      if (auto* g = o->getComponent<GoldAnimation>()) g->GoldTextRegularUpdate();
}

void MenuController::goldBarLabelsUpdate() {
  for (auto& o : goldTextObjects)
    if (o)
      if (auto* g = o->getComponent<GoldAnimation>()) g->GoldTextUpdate();
}

void MenuController::PlayGoldBigWin() { playCue(bigWinGoldSound); }
void MenuController::newCupOpenPlayDelayed() { invoke("newCupOpenPlay", 0.5f); }
void MenuController::newCupOpenPlay() { playCue(newCupOpens); }
void MenuController::CoinSpendingPlay() { playCue(Coin_spending, 5.0f); }
void MenuController::popBurstSoundInstant() { playCue(popBurstSound); }
void MenuController::SwooshSoundPlay() { playCue(swooshSound); }
void MenuController::levelBonusSoundInstant() { playCue(levelBonusSound, 0.25f); }
void MenuController::levelUpSoundInstant() { playCue(levelUpSound, 0.25f); }
void MenuController::Particle_Confetti_DailyRewClaimedInstantiate() {
  // The confetti burst belongs to the reward claims' issue.
}

void MenuController::gainGoldWithRewardedClaim() { goldVerExternal(100); }
void MenuController::gainGoldWithDailyReward2xAd() {
  pg::logLine("MenuController::gainGoldWithDailyReward2xAd: the daily rewards are not built yet");
}
void MenuController::gainGoldWithTimedReward2xAd() {
  pg::logLine("MenuController::gainGoldWithTimedReward2xAd: the timed rewards are not built yet");
}
void MenuController::levelExpandedPanelUpdateScreen() {
  if (auto* level = levelSystem.get()) level->LevelScreenUpdate();
}
void MenuController::inGoldPanelClose() { closePanel(clickGoldPanel.get(), inClickGoldOpenFlag, 0.3f); }

}  // namespace game
