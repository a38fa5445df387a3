#pragma once
// The advert manager, on the scene controller object of the menu ("Scene")
// and of every mini-game ("_Scene"). It initialises the engine's advertising
// service, shows the between-games advert, starts rewarded videos noting what
// each is for, and when a video completes pays the pending reward through the
// controller on its own object.
//
// The match controller calls ShowInterstitialAd (between games) and its end
// panel's buttons call ShowRewardedAdRematch / ShowRewardedAd. On completion
// in a mini-game the manager calls, by name, the match controller's
// "externalRestartGame", "watchVideo3xGainGold" and "rematchVideoNotWatched"
// (GameController lists them in its routine table).
//
// Settings read at creation: "ads.gameId.android" / "ads.gameId.ios",
// "ads.placement.<role>", and "ads.testMode" (test adverts; off unless set).
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

using ShowCompletion = pg::ShowCompletion;

class AdManager_RewardedVideo : public pg::Behaviour {
 public:
  PG_COMPONENT(AdManager_RewardedVideo)

  std::string gameID;  // chosen per platform at creation from the settings
  bool testMode = false;
  std::string Video_ad = "video";
  std::string RewardedVideo_ad = "rewardedVideo";
  std::string Banner_ad = "banner";
  std::string Interstitial_ad = "interstitial";
  bool isBannerOpen = false;
  pg::Ref<pg::GameObject> _3xButton;  // the triple-gold button of the end panel
  bool canWatchRematchVideo = false;
  bool _3xWatched = false;
  bool canWatch_Daily_2x = true;
  bool canWatch_Timed_2x = true;
  bool canGain_50Xp = true;

  void awake() override;
  void onDestroy() override;

  void LoadRewardedAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void ShowRewardedAd(const std::string& placement = {});
  void ShowRewardedAdRematch(const std::string& placement = {});
  void ShowDailyReward_2xAd(const std::string& placement = {});
  void ShowTimedReward_2xAd(const std::string& placement = {});
  void WatchVideoXpReward_2Plus50(const std::string& placement = {});
  void hideBanner();

  // Listener of the advertising service (reached through a listener object
  // that lives exactly as long as this component).
  void onInitializationComplete();
  void onInitializationFailed(pg::AdError error, const std::string& message);
  void onAdLoaded(const std::string& placement);
  void onAdFailedToLoad(const std::string& placement, pg::AdError error, const std::string& message);
  void onShowFailed(const std::string& placement, pg::AdError error, const std::string& message);
  void onShowStart(const std::string& placement);
  void onShowClick(const std::string& placement);
  void onShowComplete(const std::string& placement, ShowCompletion state);

  pg::Routine canWatch_Daily_2xHandler();
  pg::Routine canWatch_Timed_2xHandler();
  pg::Routine WatchVideoXpReward_2Plus50Handler();
  const pg::RoutineTable* routineTable() const override;

  // What the show this manager is waiting on was started for.
  enum class ShowPurpose { None, BetweenGames, Plain, Rematch, DailyDouble, TimedBonus, Experience };
  ShowPurpose showInFlight() const { return inFlight_; }
  // True while the show in flight is the between-games advert.
  bool showingInterstitial() const { return inFlight_ == ShowPurpose::BetweenGames; }

 private:
  class Listener;
  // Owns the service's listener; a copied manager starts without one and
  // makes its own when it wakes, so a copy never answers for the original.
  struct ListenerSlot {
    std::shared_ptr<Listener> ptr;
    ListenerSlot() = default;
    ListenerSlot(const ListenerSlot&) {}
    ListenerSlot& operator=(const ListenerSlot&) { return *this; }
  };

  pg::AdService& service();
  std::weak_ptr<pg::AdsListener> listener() const;
  // False (with a log line) while another show of this manager is running.
  bool mayStartShow(const char* what) const;
  void show(ShowPurpose purpose);
  void load(const std::string& placement);
  // Takes back what the request of `purpose` set, when its video paid nothing.
  void clearRequest(ShowPurpose purpose);
  void payInMatch();
  void payInMenu();
  bool callOnController(const char* name, pg::RoutineArg arg = {});

  ListenerSlot listener_;
  ShowPurpose inFlight_ = ShowPurpose::None;
};

}  // namespace game
