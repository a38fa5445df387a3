#pragma once
// The older advert component: it only picks its game identifier per
// platform; it never initialises the advertising service.
#include <string>

#include "platform/core/Component.h"

namespace game {

class AdManager_Video : public pg::Behaviour {
 public:
  PG_COMPONENT(AdManager_Video)

  std::string gameID;
  bool testMode = false;
  std::string Video_ad = "video";
  std::string RewardedVideo_ad = "rewardedVideo";
  std::string Banner_ad = "banner";
  std::string Interstitial_ad = "interstitial";

  void awake() override;
};

}  // namespace game
