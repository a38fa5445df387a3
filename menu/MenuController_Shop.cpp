// The match-settings shop and the price and level checks other screens sell through.
#include "menu/MenuController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace game {

bool MenuController::checkPrice(int price) {
  // A negative price would pay the player for buying.
  if (price < 0) {
    pg::logLine("MenuController::checkPrice: price ", price, " refused");
    return false;
  }
  auto& p = prefs();
  const int gold = p.getInt("currentGold_");
  if (gold < price) {
    inInsuffGoldPanelOpen();
    return false;
  }
  p.setInt("currentGold_", gold - price);
  ButtonBuyPlay();
  return true;
}

bool MenuController::checkLevel(int level, int price) {
  // The level comes first: a player below it is never charged, whatever the gold.
  if (prefs().getInt("sonLevelDegeri") < level) {
    levelNeededPanelOpen(level);
    return false;
  }
  return checkPrice(price);
}

}  // namespace game
