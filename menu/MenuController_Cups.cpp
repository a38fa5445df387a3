// The menu's side of the cups screen: opening, closing and putting an
// inspected cup back. The screen itself is drawn by Achievements.
#include "menu/Achievements.h"
#include "menu/MenuController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace game {

void MenuController::playerCupsMode() {
  openPanel(cupsPanelUpdated.get(), cupsOpenFlag, 0.1f, "achievementsPanelUpdated");
  if (auto* a = achievements.get()) a->cupsScreenUpdate();
}

void MenuController::closeCupsModeScreen() {
  closePanel(cupsPanelUpdated.get(), cupsOpenFlag, 0.1f, "achievementsPanelUpdated");
}

void MenuController::closeCupsExplanationModeScreen() {
  closePanel(cupsInformationUpdated.get(), cupsExplanationOpenFlag, 0.3f, "cupsInformationUpdated");
  auto* a = achievements.get();
  if (!a) {
    pg::logLine("MenuController: no cups to put back");
    return;
  }
  a->cupsGeriGit(prefs().getInt("lastClickedCupId"));
  a->updateArrows();
}

}  // namespace game
