#pragma once
// The promotion panel of the classic soccer scene: every few checks it asks
// the ladder's feed for one of the makers' other games and, when the feed
// offers one with a picture that decodes, shows it; a tap opens its store page.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class tolvar_ads : public pg::Behaviour {
 public:
  PG_COMPONENT(tolvar_ads)
  const pg::RoutineTable* routineTable() const override;

  std::string adsName, adsStoreURL, adsImageURLLandscape, adsImageURLPortrait;
  pg::Ref<pg::GameObject> AdsUnitInGamePanel, AdsUnitInGame;
  // The scene's start event: one check when the scene starts.
  bool checkAtStart = false;

  void start() override;

  // One check of "adsShowd": counts down, and at 0 fetches (then 3).
  pg::Routine adChecker();
  void getAllAdsData();
  pg::Routine getAllAdsDataRoutin(std::string address);
  pg::Routine Show_Ads_LandScape();
  void reklamAc();
  void reklamKapa();
  void linkOpeningOnStore();
  pg::Routine panelDeaktif(pg::GameObject* panel);

  // The feed's address for this platform; empty where there is none.
  std::string feedAddress();
};

}  // namespace game
