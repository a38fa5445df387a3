#pragma once
// The advert manager, on the scene controller object of the menu ("Scene")
// and of every mini-game ("_Scene"). It shows the between-games advert, starts
// rewarded videos noting what each is for, and when a video completes pays the
// pending reward through the controller on its own object.
//
// The match controller calls ShowInterstitialAd (between games) and its end
// panel's buttons call ShowRewardedAdRematch / ShowRewardedAd. On completion
// in a mini-game the manager calls, by name, the match controller's
// "externalRestartGame" and "watchVideo3xGainGold" (GameController lists both
// in its routine table).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

enum class ShowCompletion { Completed, Skipped, Indeterminate };

class AdManager_RewardedVideo : public pg::Behaviour {
 public:
  PG_COMPONENT(AdManager_RewardedVideo)

  std::string gameID;              // chosen per platform at creation from the settings
  bool testMode = false;
  std::string Video_ad = "video";
  std::string RewardedVideo_ad = "rewardedVideo";
  std::string Banner_ad = "banner";
  std::string Interstitial_ad = "interstitial";
  bool isBannerOpen = false;
  pg::Ref<pg::GameObject> _3xButton;   // the triple-gold button of the end panel
  bool canWatchRematchVideo = false;
  bool _3xWatched = false;
  // The between-games advert finished pays nothing: only a video the player
  // asked for is rewarded (see showsInterstitialNow_).
  bool canWatch_Daily_2x = true;
  bool canWatch_Timed_2x = true;
  bool canGain_50Xp = true;

  void awake() override;

  void LoadRewardedAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void ShowRewardedAd(const std::string& placement = {});
  void ShowRewardedAdRematch(const std::string& placement = {});
  void ShowDailyReward_2xAd(const std::string& placement = {});
  void ShowTimedReward_2xAd(const std::string& placement = {});
  void WatchVideoXpReward_2Plus50(const std::string& placement = {});
  void hideBanner();

  // Listener of the advertising service.
  void onInitializationComplete();
  void onInitializationFailed(int error, const std::string& message);
  void onAdLoaded(const std::string& placement);
  void onAdFailedToLoad(const std::string& placement, int error, const std::string& message);
  void onShowFailed(const std::string& placement, int error, const std::string& message);
  void onShowStart(const std::string& placement);
  void onShowClick(const std::string& placement);
  void onShowComplete(const std::string& placement, ShowCompletion state);

  pg::Routine canWatch_Daily_2xHandler();
  pg::Routine canWatch_Timed_2xHandler();
  pg::Routine WatchVideoXpReward_2Plus50Handler();
  const pg::RoutineTable* routineTable() const override;

  // True while the last show was the between-games advert.
  bool showingInterstitial() const { return showingInterstitial_; }

 private:
  void show(const std::string& placement, bool interstitial);
  void load(const std::string& placement);
  bool serviceSupported() const;
  void payInMatch();
  void payInMenu();
  bool callOnController(const char* name, pg::RoutineArg arg = {});
  bool showingInterstitial_ = false;
};

}  // namespace game
