/*
 * Binds the advert routine names to their methods in one static table shared by the instances;
 * asking for an interstitial writes a log line and nothing more.
 */
#include "classic_soccer/adsManager.h"

#include "platform/core/Log.h"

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

namespace game {

void adsManager::showIntAd() { pg::logLine("classic soccer: an interstitial is asked for; none is shown"); }

}  // namespace game
