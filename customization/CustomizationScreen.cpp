#include "customization/CustomizationScreen.h"

#include <string>

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace game {

const pg::RoutineTable* CustomizationScreen::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("openCustomize", &CustomizationScreen::openCustomize),
      pg::entry("closeCustomize", &CustomizationScreen::closeCustomize),
      pg::entry("closeCustomizeStartGame", &CustomizationScreen::closeCustomizeStartGame),
  };
  return &table;
}

MenuController* CustomizationScreen::menu() const { return gameObject().getComponent<MenuController>(); }

void CustomizationScreen::openCustomize() {
  auto* m = menu();
  if (m) {
    m->checkBotModeStatus_2();
    m->blueCostimizeEnable = true;
  }
  // The screen's own pages, captions and seat tabs belong to the customization screens' issue.
}

void CustomizationScreen::closeCustomize() {
  closeCheck();
  if (auto* m = menu()) m->blueCostimizeEnable = false;
  if (auto* panel = customizeMainPanelObj.get()) ui::fadeAlpha(panel, 0.0f, 0.2f);
  startCoroutine(afterClose());
}

pg::Routine CustomizationScreen::afterClose() {
  co_await pg::wait(0.2f);
  if (auto* panel = customizeMainPanelObj.get()) panel->setActive(false);
  co_await pg::wait(0.1f);
  auto& p = prefs();
  if (p.getInt("customizeInputMode") != 0) co_return;
  auto* m = menu();
  if (!m) co_return;
  if (p.getInt("tournamentMode") == 1)
    m->FixturStarting();
  else if (p.getInt("customizationType") == customizationType() && p.getInt("_234PlayersGameMode") == 1)
    m->PlayerCountPanelOpen();
}

void CustomizationScreen::closeCustomizeStartGame() {
  auto& p = prefs();
  for (const char* slot : kCustomizationSlots) {
    std::string key = std::string(keyPrefix()) + slot;
    p.setInt(key, p.getInt(key + "2"));
  }
}

}  // namespace game
