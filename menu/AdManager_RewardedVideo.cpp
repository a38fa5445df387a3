#include "menu/AdManager_RewardedVideo.h"

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

const pg::RoutineTable* AdManager_RewardedVideo::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("canWatch_Daily_2xHandler", &AdManager_RewardedVideo::canWatch_Daily_2xHandler),
      pg::entry("canWatch_Timed_2xHandler", &AdManager_RewardedVideo::canWatch_Timed_2xHandler),
      pg::entry("WatchVideoXpReward_2Plus50Handler", &AdManager_RewardedVideo::WatchVideoXpReward_2Plus50Handler),
      pg::entry("ShowInterstitialAd", &AdManager_RewardedVideo::ShowInterstitialAd),
      pg::entry("ShowRewardedAd", &AdManager_RewardedVideo::ShowRewardedAd),
      pg::entry("ShowRewardedAdRematch", &AdManager_RewardedVideo::ShowRewardedAdRematch),
      pg::entry("ShowDailyReward_2xAd", &AdManager_RewardedVideo::ShowDailyReward_2xAd),
      pg::entry("ShowTimedReward_2xAd", &AdManager_RewardedVideo::ShowTimedReward_2xAd),
      pg::entry("WatchVideoXpReward_2Plus50", &AdManager_RewardedVideo::WatchVideoXpReward_2Plus50),
      pg::entry("hideBanner", &AdManager_RewardedVideo::hideBanner),
  };
  return &table;
}

void AdManager_RewardedVideo::awake() {
  // The desktop build takes the Android identifier, as the development editor does.
  gameID = engine().settings().get("adsGameIdAndroid");
  canWatch_Daily_2x = true;
  canWatch_Timed_2x = true;
  canGain_50Xp = true;
  canWatchRematchVideo = false;
  if (serviceSupported()) pg::logLine("adverts: initialising with game id '", gameID, "'");
}

bool AdManager_RewardedVideo::serviceSupported() const { return false; }

void AdManager_RewardedVideo::load(const std::string& placement) {
  pg::logLine("adverts: load '", placement, "' (no advertising service on this build)");
}

void AdManager_RewardedVideo::show(const std::string& placement, bool interstitial) {
  showingInterstitial_ = interstitial;
  pg::logLine("adverts: show '", placement, "'", serviceSupported() ? "" : " (no advertising service on this build)");
}

void AdManager_RewardedVideo::LoadRewardedAd() { load(RewardedVideo_ad); }
void AdManager_RewardedVideo::LoadInterstitialAd() { load(Interstitial_ad); }

void AdManager_RewardedVideo::ShowInterstitialAd() {
  if (serviceSupported() && prefs().getInt("adsFree") == 0) show(RewardedVideo_ad, true);
}

void AdManager_RewardedVideo::ShowRewardedAd(const std::string&) {
  prefs().setInt("isThisDailyReward2xGainer", 0);
  prefs().setInt("isThisTimedReward2xGainer", 0);
  prefs().setInt("isThisReward_50PlusGold", 0);
  show(RewardedVideo_ad, false);
}

void AdManager_RewardedVideo::ShowRewardedAdRematch(const std::string&) {
  if (canWatchRematchVideo) return;
  canWatchRematchVideo = true;
  show(RewardedVideo_ad, false);
}

void AdManager_RewardedVideo::ShowDailyReward_2xAd(const std::string&) {
  if (!canWatch_Daily_2x) return;
  prefs().setInt("isThisDailyReward2xGainer", 1);
  show(RewardedVideo_ad, false);
}

void AdManager_RewardedVideo::ShowTimedReward_2xAd(const std::string&) {
  if (!canWatch_Timed_2x) return;
  prefs().setInt("isThisTimedReward2xGainer", 1);
  show(RewardedVideo_ad, false);
}

void AdManager_RewardedVideo::WatchVideoXpReward_2Plus50(const std::string&) {
  if (!canGain_50Xp) return;
  prefs().setInt("isThisReward_50PlusGold", 1);
  show(RewardedVideo_ad, false);
}

void AdManager_RewardedVideo::hideBanner() {
  if (prefs().getInt("adsFree") == 0 && serviceSupported()) pg::logLine("adverts: hide banner");
}

void AdManager_RewardedVideo::onInitializationComplete() {
  pg::logLine("adverts: initialisation complete");
  LoadRewardedAd();
}
void AdManager_RewardedVideo::onInitializationFailed(int, const std::string&) {}
void AdManager_RewardedVideo::onAdLoaded(const std::string& placement) { pg::logLine("adverts: loaded ", placement); }
void AdManager_RewardedVideo::onAdFailedToLoad(const std::string&, int, const std::string&) {}
void AdManager_RewardedVideo::onShowFailed(const std::string& placement, int, const std::string&) {
  // A failed rematch video must not block the next request.
  if (placement == RewardedVideo_ad && !showingInterstitial_) canWatchRematchVideo = false;
  showingInterstitial_ = false;
}
void AdManager_RewardedVideo::onShowStart(const std::string&) {}
void AdManager_RewardedVideo::onShowClick(const std::string&) {}

void AdManager_RewardedVideo::onShowComplete(const std::string& placement, ShowCompletion state) {
  if (placement != RewardedVideo_ad) return;
  const bool interstitial = showingInterstitial_;
  showingInterstitial_ = false;
  switch (state) {
    case ShowCompletion::Completed:
      pg::logLine("adverts: video completed");
      // The between-games advert is not a video the player asked for: it pays nothing.
      if (!interstitial) {
        if (scene().buildIndex() != 0)
          payInMatch();
        else
          payInMenu();
      }
      LoadRewardedAd();
      break;
    case ShowCompletion::Skipped:
      pg::logLine("adverts: video skipped");
      if (!interstitial) canWatchRematchVideo = false;
      LoadRewardedAd();
      break;
    case ShowCompletion::Indeterminate:
      pg::logLine("adverts: video ended indeterminate");
      if (!interstitial) canWatchRematchVideo = false;
      break;
  }
}

bool AdManager_RewardedVideo::callOnController(const char* name, pg::RoutineArg arg) {
  for (auto& c : gameObject().components())
    if (c.get() != this && c->callByName(name, arg)) return true;
  pg::logLine("adverts: no controller beside the manager answers '", name, "'");
  return false;
}

void AdManager_RewardedVideo::payInMatch() {
  auto& p = prefs();
  if (canWatchRematchVideo) {
    p.setInt("isItClaiming_RestartMode", 1);
    canWatchRematchVideo = false;
    p.setInt("localPlayer_RematchAvailableCount", p.getInt("localPlayer_RematchAvailableCount") + 2);
    callOnController("externalRestartGame");
  } else if (!_3xWatched) {
    callOnController("watchVideo3xGainGold");
    _3xWatched = true;
    if (auto* b = _3xButton.get()) {
      ui::setButtonEnabled(b, false);
      ui::setColliderEnabled(b, false);
      ui::setColor(b, pg::Color(0.0f, 50.0f / 255.0f, 135.0f / 255.0f, 0.5f));
      ui::setRotationTweenEnabled(b, false);
      b->transform().setLocalRotation(pg::identityQuat());
    }
    for (const char* name : {"goldEndGame2", "golTextEndGame"})
      if (auto* o = scene().find(name)) ui::setColor(o, pg::Color(0, 1, 0, 1));
    if (auto* o = scene().find("golTextEndGame")) ui::setText(o, "+75");
  }
}

void AdManager_RewardedVideo::payInMenu() {
  auto* menu = gameObject().getComponent<MenuController>();
  if (!menu) {
    pg::logLine("adverts: no menu controller beside the manager; the reward is dropped");
    return;
  }
  auto& p = prefs();
  if (p.getInt("isThisDailyReward2xGainer") == 1) {
    menu->gainGoldWithDailyReward2xAd();
    p.setString("dailyRewInPanelCloseTrigger", "1");
    startCoroutine("canWatch_Daily_2xHandler");
    p.setInt("isThisDailyReward2xGainer", 0);
  } else if (p.getInt("isThisTimedReward2xGainer") == 1) {
    menu->gainGoldWithTimedReward2xAd();
    p.setString("timedRewInPanelCloseTrigger", "1");
    startCoroutine("canWatch_Timed_2xHandler");
    p.setInt("isThisTimedReward2xGainer", 0);
  } else if (p.getInt("isThisReward_50PlusGold") == 1) {
    menu->xpVerExternal(0.25f);
    menu->levelExpandedPanelUpdateScreen();
    startCoroutine("WatchVideoXpReward_2Plus50Handler");
    p.setInt("isThisReward_50PlusGold", 0);
  } else {
    menu->inGoldPanelClose();
    menu->gainGoldWithRewardedClaim();
  }
}

pg::Routine AdManager_RewardedVideo::canWatch_Daily_2xHandler() {
  canWatch_Daily_2x = false;
  co_await pg::wait(5.0f);
  canWatch_Daily_2x = true;
}
pg::Routine AdManager_RewardedVideo::canWatch_Timed_2xHandler() {
  canWatch_Timed_2x = false;
  co_await pg::wait(5.0f);
  canWatch_Timed_2x = true;
}
pg::Routine AdManager_RewardedVideo::WatchVideoXpReward_2Plus50Handler() {
  canGain_50Xp = false;
  co_await pg::wait(1.0f);
  canGain_50Xp = true;
}

}  // namespace game
