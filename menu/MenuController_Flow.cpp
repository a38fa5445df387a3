// MenuController: home navigation and party start, the customization step
// and series-mode entries.

#include <charconv>
#include <string>

#include "customization/CustomizationScreen.h"
#include "menu/GameTable.h"
#include "menu/Level.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "modes/ChampionshipMode.h"
#include "modes/TournamentMode.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

// --- home navigation and party ------------------------------------------------------------

void MenuController::homeMenu_1PlayerGo() {
  // Ignored while the daily reward panel is open or a menu change is barred. The preferences
  // written below are what the later steps read to tell the one-player list from the 2-4 player
  // one.
  if (dailyRewardOpenFlag || !canChangeMenu) return;
  startCoroutine("homeMenu_1PlayerGoNum");
  prefs().setInt("_1PlayerGameMode", 1);
  prefs().setInt("playerCount", 1);
  playerCount = 1;
}

// A named wrapper, since the routine is started by its name and the shared one needs to be told
// which list to show.
pg::Routine MenuController::homeMenu_1PlayerGoNum() { return showGameList(_1playerGamesScrollList); }

// The move from the home screen to a game list; both lists go the same way.
pg::Routine MenuController::showGameList(pg::Ref<pg::GameObject> list) {
  // The flag is tested again because this runs as a routine of its own, apart from the button's
  // check. The black fade runs alongside: the home screen fades out at once, the main menu fades
  // in after one blackFadeEffectTime, and the list is switched on after two more, so three in all.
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
  // The 2-4 player games need a stored level above 0. At level 0 neither the screen nor the mode
  // preference changes, and the level-needed panel opens instead.
  if (prefs().getInt("sonLevelDegeri") > 0) {
    startCoroutine("homeMenu_234PlayersGoNum");
    prefs().setInt("_234PlayersGameMode", 1);
  } else {
    levelNeededPanelOpen(1);
  }
}

pg::Routine MenuController::homeMenu_234PlayersGoNum() { return showGameList(_234playersGamesScrollList); }

// Going home clears both player-mode flags, then cancels any series still pending, so that a
// half-prepared championship or tournament does not carry over into the next visit to a game list.
// Championship modes 1 and 2 are cancelled by the same call.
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

// The way back from showGameList. Both lists are switched off without asking which one was open,
// and this waits for one blackFadeEffectTime so that they do not vanish before the fade has had
// time to cover them. The home screen fades in after a second one.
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

// The type is "1" only when the one-player flag is set and the 2-4 player flag is not. Every other
// combination, including both flags set, gives "234". It is stored before the panel opens.
void MenuController::partyModePanelIn() {
  auto& p = prefs();
  p.setInt("partyMode", 1);
  p.setString("partyMode_Type",
              p.getInt("_1PlayerGameMode") == 1 && p.getInt("_234PlayersGameMode") == 0 ? "1" : "234");
  openPanel(partyModePanel.get(), partyModePanelOpenFlag, 0.1f, "partyModePanel");
}

// Undoes what partyModePanelIn stored as well as closing the panel, so backing out leaves no party
// mode switched on.
void MenuController::partyModePanelOut() {
  prefs().setInt("partyMode", 0);
  prefs().setString("partyMode_Type", "");
  closePanel(partyModePanel.get(), partyModePanelOpenFlag, 0.1f, "partyModePanel");
}

// Starts the party game as if its tile had been tapped: the open list's wrapper is closed,
// championship mode is cleared so the game is not taken for part of a series, and kPartyGameId
// goes to the usual selection routine.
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
  // Stopped before it is started, so that repeated taps restart one routine instead of leaving
  // several running side by side.
  stopCoroutine("canClickResetGamesNum");
  startCoroutine("canClickResetGamesNum");
  // With one player there is no count to ask for, so it is filled in by a routine. In the 2-4
  // player mode nothing is chosen here.
  if (p.getInt("_1PlayerGameMode") == 1 && p.getInt("_234PlayersGameMode") == 0)
    startCoroutine("preStartPartyMode_1PlayerStarter");
}

pg::Routine MenuController::preStartPartyMode_1PlayerStarter() {
  // The wait moves the choice out of preStartPartyMode's own call to the end of the frame, after
  // the selection routine has been started.
  co_await pg::endOfFrame();
  SelectPlayerCount("1");
}

// The multiplayer flag is set before the count is chosen and the first stage begins, so both steps
// run with it already in place. The count is fixed at two.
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
  // The object is handed to a routine that is started by name, so the reference is tested here
  // first and nothing starts when it is empty.
  if (fakeShadDailyNMulti) startCoroutine("panelDeaktif", fakeShadDailyNMulti);
}

// One round shows six dice faces, 0.2 seconds apart. The lookup gives null for an index beyond the
// list, so a shorter set of faces leaves gaps but does not read past the end.
pg::Routine MenuController::diceTextureAnim() {
  auto face = [&](size_t i) { return i < partyModeDices_6.size() ? partyModeDices_6[i].get() : nullptr; };
  co_await pg::wait(0.2f);
  // Each step hides face k-1 and shows face k: the first swaps 0 for 1, the last swaps 4 for 5.
  // With the opening wait a round takes about 1.2 seconds, and the two lines after the loop bring
  // back face 0 for the next one.
  for (size_t k = 1; k <= 5; ++k) {
    if (auto* f = face(k - 1)) f->setActive(false);
    if (auto* f = face(k)) f->setActive(true);
    co_await pg::wait(0.2f);
  }
  if (auto* f = face(5)) f->setActive(false);
  if (auto* f = face(0)) f->setActive(true);
  // The particles are switched here too, once per round, so a move between home and a game list
  // shows in them up to a round later. Home means that neither player-mode flag is set.
  const bool home = prefs().getInt("_1PlayerGameMode") == 0 && prefs().getInt("_234PlayersGameMode") == 0;
  for (auto& o : insideMenuParticles)
    if (o) o->setActive(!home);
  for (auto& o : homeMenuParticles)
    if (o) o->setActive(home);
  // The routine keeps going by starting a fresh copy of itself as it ends. The name must match the
  // one the method is registered under.
  startCoroutine("diceTextureAnim");
}

// --- customization step ----------------------------------------------------------------------

void MenuController::refreshBrowseCopies(bool uniforms, bool hats) {
  // Copies each stored choice to a second key with "2" at its end, so the value under "sira_" plus
  // a slot name goes to that same key followed by "2". The screens can then browse on the copy
  // from the saved choice onwards.
  auto& p = prefs();
  for (const char* prefix : {"sira_", "sira2_"}) {
    // The character at index 4 tells the prefixes apart: '_' in "sira_" for uniforms and '2' in
    // "sira2_" for hats. A new prefix must differ at that place, or this test will not filter it.
    if ((prefix[4] == '_' && !uniforms) || (prefix[4] == '2' && !hats)) continue;
    for (const char* slot : kCustomizationSlots) {
      std::string key = std::string(prefix) + slot;
      p.setInt(key + "2", p.getInt(key));
    }
  }
}

// Opens the uniforms screen as a step towards a local game: the type goes back to 0, multiplayer
// is switched off, and both sets of browse copies are refreshed before openCustomize runs. When
// the component is absent, the preferences are still set and the second step still follows.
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
  // The second step waits for the end of the frame, so it runs after the panel has been activated
  // and the screen opened.
  co_await pg::endOfFrame();
  spcToCustNumExecute_2();
}

// Tabs count from 1 and the stored type from 0: tab 3 stores 2 and starts the routine ending in
// _3. Opening tab 2 also marks its tutorial as seen.
void MenuController::customizationTab(int tab) {
  auto& p = prefs();
  if (tab == 2 && p.getInt("customizationType_1Tutorial") == 0) p.setInt("customizationType_1Tutorial", 1);
  // Must come before the new type is stored, since the preference still holds the tab being left
  // at this point.
  closeCustomizationByType();
  p.setInt("customizationType", tab - 1);
  static constexpr const char* kRoutines[] = {"spcToCustNumForDirectCust_1", "spcToCustNumForDirectCust_2",
                                              "spcToCustNumForDirectCust_3", "spcToCustNumForDirectCust_4"};
  // The range test guards the array index. A tab outside 1 to 4 starts no routine, though the type
  // above has already been stored.
  if (tab >= 1 && tab <= 4) startCoroutine(kRoutines[tab - 1]);
}

// Shared by the routines below. Screen 0 is the Customization component and any other number is
// Customization_2. The cast gives both arms of the conditional one common pointer type, which the
// compiler needs in order to pick between two classes.
pg::Routine MenuController::openCustomizationScreen(int screen, bool refreshUniforms) {
  CustomizationScreen* s = screen == 0 ? static_cast<CustomizationScreen*>(gameObject().getComponent<Customization>())
                                       : gameObject().getComponent<Customization_2>();
  if (s) s->currentStartStatus = "1";
  prefs().setInt("sira_customizePanel", 0);
  // The hat copies are refreshed on each opening, the uniform copies only on request. The tab
  // routines pass false, so switching tabs keeps the uniform being browsed.
  refreshBrowseCopies(refreshUniforms, true);
  if (s) {
    if (auto* panel = s->customizeMainPanelObj.get()) {
      panel->setActive(true);
      ui::fadeAlpha(panel, 1.0f, 0.1f);
    }
    // Called after the start status, the panel preference and the browse copies are in place, so
    // the screen opens on the refreshed values.
    s->openCustomize();
  } else {
    pg::logLine("MenuController: no customization screen on the menu object");
  }
  co_await pg::nextFrame();
}

// The numbered routines exist because customizationTab starts them by name. Numbers 2, 3 and 4
// open the same component, and what tells them apart is the customizationType stored before they
// start.
pg::Routine MenuController::spcToCustNumForDirectCust() { return openCustomizationScreen(0, true); }
pg::Routine MenuController::spcToCustNumForDirectCust_1() { return openCustomizationScreen(0, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_2() { return openCustomizationScreen(1, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_3() { return openCustomizationScreen(1, false); }
pg::Routine MenuController::spcToCustNumForDirectCust_4() { return openCustomizationScreen(1, false); }

void MenuController::spcToCustNumExecute() {
  auto& p = prefs();
  // The first call shows the hats tutorial and stores 1. Closing that tutorial calls this method
  // again, which now finds 1 and opens the customization screen. Later calls go straight to the
  // screen, and a value other than 0 or 1 does nothing.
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
  // Goes on to what the player first asked for. This relies on the seen mark having been stored
  // when the tutorial opened, otherwise the tutorial would open again.
  spcToCustNumExecute();
}

// Cycles four pictures at two seconds each, eight seconds a round, then starts itself again.
// Indices beyond the list give null and are skipped.
pg::Routine MenuController::tutorialHatsPanelNum() {
  auto pic = [&](size_t i) { return i < tutorialHatsPanelHats.size() ? tutorialHatsPanelHats[i].get() : nullptr; };
  for (size_t k = 0; k < 4; ++k) {
    // The picture before k, wrapping round: for k = 0 this is (0 + 3) % 4 = 3, so the last picture
    // of one round is hidden as the next begins.
    if (auto* o = pic((k + 3) % 4)) o->setActive(false);
    if (auto* o = pic(k)) o->setActive(true);
    co_await pg::wait(2.0f);
  }
  startCoroutine("tutorialHatsPanelNum");
}

// The new screen takes over the view: the game list of the current mode is closed, and the older
// hats panel and the _2D_UI layer are switched off. What is hidden here must be brought back in
// openNewCustomizationSystemClose.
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
  // Only the list of the mode the player came from is shown again. With neither flag set, both
  // lists are left as they are.
  if (prefs().getInt("_1PlayerGameMode") == 1) {
    if (auto* l = _1playerGamesScrollList.get()) l->setActive(true);
  } else if (prefs().getInt("_234PlayersGameMode") == 1) {
    if (auto* l = _234playersGamesScrollList.get()) l->setActive(true);
  }
}

// --- series modes: what the menu Parts call ----------------------------------------------------

void MenuController::tournamentModePanelIn() {
  // The name is written twice, to the label and to its shadow child, so that the two stay alike.
  // The shadow is looked up by name and left out if the label has no such child.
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
// Closes the panel and gives up the tournament. tournamentModePanelOut only hides the panel and
// leaves the tournament as it stands.
void MenuController::tournamentModePanelOut2() {
  tournamentModePanelOut();
  cancelTournamentMode();
}

// Looks the component up on each call and logs when it is absent. The one-line forwards below rest
// on the null it then returns: a button press does nothing but leave a line in the log.
TournamentMode* MenuController::tournament() const {
  auto* t = gameObject().getComponent<TournamentMode>();
  if (!t) pg::logLine("MenuController: no TournamentMode beside the menu");
  return t;
}
void MenuController::startTournament() { if (auto* t = tournament()) t->startTournament(); }
void MenuController::chooseCountryOpen() { if (auto* t = tournament()) t->chooseCountryOpen(); }
void MenuController::chooseCountryClose() { if (auto* t = tournament()) t->chooseCountryClose(); }
void MenuController::pickCountry(pg::GameObject* button) { if (auto* t = tournament()) t->pickCountry(button); }
void MenuController::tournamentAccepted() { if (auto* t = tournament()) t->tournamentAccepted(); }
void MenuController::cancelTournamentMode() { if (auto* t = tournament()) t->cancelTournamentMode(); }
void MenuController::startTournament2() { if (auto* t = tournament()) t->startTournament2(); }
void MenuController::startTournament3() { if (auto* t = tournament()) t->startTournament3(); }
void MenuController::FixturOpen() { if (auto* t = tournament()) t->FixturOpen(); }
void MenuController::FixturStarting() { if (auto* t = tournament()) t->FixturStarting(); }
void MenuController::FixturClose() { if (auto* t = tournament()) t->FixturClose(); }
// The cancel has a wait in it, so it runs as a routine and this call returns before the mode
// buttons are back.
void MenuController::cancelSelectableCsMode() { startCoroutine("cancelSelectableCsModeNum"); }
void MenuController::championShipClose() {
  closePanel(championShipModePanel.get(), championShipModeOpenFlag, 0.3f);
}
void MenuController::championShipPanelOpen() {
  // Like the two openers below, this does nothing while the daily reward panel is open, so panels
  // do not stack on top of it.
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
// Loads the first game of a prepared championship. Mode 1 has three games and mode 2 has five, and
// their ids are logged before the load. In any other mode nothing is loaded.
void MenuController::championShipSceneLoad_StartStage() {
  const int mode = prefs().getInt("championshipMode");
  if (mode != 1 && mode != 2) return;
  auto& p = prefs();
  for (int k = 1; k <= (mode == 1 ? 3 : 5); ++k) {
    const std::string key = "championShip_Game" + std::to_string(k) + "_Id";
    pg::logLine(key, " = ", p.getInt(key));
  }
  // Cleared first so that the name passed to loadGameScene can only come from the lookup on the
  // next line, not from an earlier championship.
  lastChampionshipGameSceneName.clear();
  checkAndSetChampionShipNextStage(prefs().getInt("championShip_Game1_Id"));
  loadGameScene(lastChampionshipGameSceneName);
}
// Marks a tile as picked and writes its place in the order, on the label and on its shadow.
// closeSelectedGameAnimation must undo each of these changes.
void MenuController::openSelectedGameAnimation(pg::GameObject* tile, int order) {
  if (!tile) return;
  ui::setColorTweenEnabled(tileChild(tile, "Background"), true);
  ui::setText(tileChild(tile, "selectedCsGameRow"), std::to_string(order));
  ui::setText(tileChild(tile, "selectedCsGameRow/selectedCsGameRowShad"), std::to_string(order));
}
void MenuController::closeSelectedGameAnimation(pg::GameObject* tile) {
  if (!tile) return;
  auto* bg = tileChild(tile, "Background");
  // The tween is switched off before the colour is set. In the other order a running tween could
  // paint over the black and leave the tile half lit.
  ui::setColorTweenEnabled(bg, false);
  ui::setColor(bg, pg::Color(0, 0, 0, 1));
  ui::setText(tileChild(tile, "selectedCsGameRow"), "");
  ui::setText(tileChild(tile, "selectedCsGameRow/selectedCsGameRowShad"), "");
}
void MenuController::startGameFULLChampionship() {
  // A championship from here is a local one, so multiplayer is switched off before the
  // player-count panel opens.
  prefs().setInt("isMultiplayer_", 0);
  prefs().setInt("cameLocalGamePlay", 1);
  PlayerCountPanelOpen();
}
void MenuController::startGameFULLChampionship2() { startGameFULLChampionship(); }

}  // namespace game
