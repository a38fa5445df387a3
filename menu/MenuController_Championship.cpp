// MenuController: the championship's menu side between the customization
// step's Start and the first game: the random and chosen starts, the
// five-game picker's reset and cancel, and the home battle-royale start.

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "modes/ChampionshipMode.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace game {

// The running tween is killed first because the handle is about to be overwritten. Without the
// kill, an older slide could go on moving the same scroll bar against the new one, with no handle
// left to stop it.
void MenuController::scrollGamesTo(float value) {
  tweenScrollBar.kill();
  tweenScrollBar = ui::moveSliderValue(mainGamesScrollBar_.get(), value, tweenScrollBartime);
}

// The two groups are always set to opposite states: the mode buttons show while the picker
// controls are hidden, and the reverse. A widget added to the picker belongs in the second list,
// or it will stay on screen after a cancel.
void MenuController::showPicker(bool on) {
  for (auto* o : {championShipModeButton.get(), partyModeButton.get(), tournamentModeButton.get()})
    if (o) o->setActive(!on);
  for (auto* o : {championShipMode_ResetGamesButton.get(), championShipMode_SelectableCancelButton.get(),
                  championShipMode_SelectableSelectGamesText.get(), championShipMode_SelectableSelectGamesText2.get()})
    if (o) o->setActive(on);
}

// Both starts share the closing steps and part ways at the chosen flag. The half second lets the
// customization step go before the player-count and championship panels are closed. A random start
// opens its panel before the mode begins picking.
pg::Routine MenuController::championshipStarting(bool chosen) {
  closeCustomizationByType();
  co_await pg::wait(0.5f);
  PlayerCountPanelClose();
  championShipClose();
  auto* cs = gameObject().getComponent<ChampionshipMode>();
  if (!chosen) {
    championShipRandomGamesPanelOpen();
    if (cs)
      cs->startingRandomPicking();
    else
      pg::logLine("MenuController: no ChampionshipMode beside the menu; no games are drawn");
    co_return;
  }
  // The game list becomes the picker; the tile taps do the rest.
  showPicker(true);
  scrollGamesTo(0.0f);
}

// Restarts the selection without leaving the picker: the tiles lose their numbers, and the counter
// and the id list are emptied together so that they keep agreeing. The picker's buttons stay up,
// unlike in the cancel routine below.
void MenuController::resetSelectableCsMode() {
  for (auto& tile : championshipPlayableGamesList) closeSelectedGameAnimation(tile.get());
  if (auto* cs = gameObject().getComponent<ChampionshipMode>()) {
    cs->currentSelectableSelectedGameCounter = 0;
    cs->selectableBlockIds.clear();
  }
}

// Leaves the picker altogether. The tiles and the mode's selection are reset first, and only after
// a short wait do the mode buttons return and the list slide from the picker's 0.0 to 0.135. It is
// started by name from cancelSelectableCsMode.
pg::Routine MenuController::cancelSelectableCsModeNum() {
  for (auto& tile : championshipPlayableGamesList) closeSelectedGameAnimation(tile.get());
  if (auto* cs = gameObject().getComponent<ChampionshipMode>()) cs->resetSelectableGamesMode();
  co_await pg::wait(0.05f);
  showPicker(false);
  scrollGamesTo(0.135f);
}

// Closing the panel by this route also drops the games picked so far, which championShipClose
// alone does not do.
void MenuController::championShipClose2() {
  championShipClose();
  if (auto* cs = gameObject().getComponent<ChampionshipMode>()) cs->resetSelectableGamesMode();
}

void MenuController::homeMenu_BattleRoyaleGo() {
  if (auto* cs = gameObject().getComponent<ChampionshipMode>())
    cs->startBattleRoyale_inMenu();
  else
    pg::logLine("MenuController: no ChampionshipMode beside the menu; no battle royale");
}

}  // namespace game
