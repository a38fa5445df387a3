#include "classic_soccer/adsManager.h"

namespace game {

const pg::RoutineTable* adsManager::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("requestIntAd", &adsManager::requestIntAd),
      pg::entry("showIntAd", &adsManager::showIntAd),
      pg::entry("getadid", &adsManager::getadid),
  };
  return &table;
}

}  // namespace game
