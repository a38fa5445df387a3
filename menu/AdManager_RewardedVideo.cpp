/*
 * Starts advert shows one at a time, remembers what each was for, and turns a finished show into
 * its reward. Every show uses the placement RewardedVideo_ad, so the service's answer cannot say
 * which request it belongs to; inFlight_ holds that from show() until onShowFailed or
 * onShowComplete clears it. Menu rewards are also noted in three stored keys, and the rematch in
 * canWatchRematchVideo, and the pay methods read these to choose the payment. Service events
 * arrive through the Listener object, which forwards them to the manager. awake must run first,
 * since it creates the listener and reads the placements.
 */
#include "menu/AdManager_RewardedVideo.h"

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"

namespace game {

namespace {

// These stored integers mark a menu reward as pending: 1 means the running video was started for
// it, 0 means it was not. The four starts that write them set all three, so at most one is 1
// afterwards.
constexpr const char* kDailyKey = "isThisDailyReward2xGainer";
constexpr const char* kTimedKey = "isThisTimedReward2xGainer";
constexpr const char* kXpKey = "isThisReward_50PlusGold";

// Gives wording for log lines only. The switch has no default, and the return after it covers a
// value outside the enumerators.
const char* purposeName(AdManager_RewardedVideo::ShowPurpose p) {
  using P = AdManager_RewardedVideo::ShowPurpose;
  switch (p) {
    case P::None:
      return "none";
    case P::BetweenGames:
      return "between-games advert";
    case P::Plain:
      return "rewarded video";
    case P::Rematch:
      return "rematch video";
    case P::DailyDouble:
      return "doubled daily reward video";
    case P::TimedBonus:
      return "timed reward video";
    case P::Experience:
      return "experience video";
  }
  return "none";
}

}  // namespace

// The service holds listeners weakly; this one dies with its manager, so a
// completion that arrives after the scene changed reaches no one.
class AdManager_RewardedVideo::Listener : public pg::AdsListener {
 public:
  explicit Listener(AdManager_RewardedVideo* m) : manager_(m) {}
  // Each callback looks the manager up again and does nothing if it is gone, which also covers a
  // listener the service is still holding during a call.
  void onInitComplete() override {
    if (auto* m = manager_.get()) m->onInitializationComplete();
  }
  void onInitFailed(pg::AdError e, const std::string& msg) override {
    if (auto* m = manager_.get()) m->onInitializationFailed(e, msg);
  }
  void onLoaded(const std::string& p) override {
    if (auto* m = manager_.get()) m->onAdLoaded(p);
  }
  void onLoadFailed(const std::string& p, pg::AdError e, const std::string& msg) override {
    if (auto* m = manager_.get()) m->onAdFailedToLoad(p, e, msg);
  }
  void onShowFailed(const std::string& p, pg::AdError e, const std::string& msg) override {
    if (auto* m = manager_.get()) m->onShowFailed(p, e, msg);
  }
  void onShowStart(const std::string& p) override {
    if (auto* m = manager_.get()) m->onShowStart(p);
  }
  void onShowClick(const std::string& p) override {
    if (auto* m = manager_.get()) m->onShowClick(p);
  }
  void onShowComplete(const std::string& p, pg::ShowCompletion c) override {
    if (auto* m = manager_.get()) m->onShowComplete(p, c);
  }

 private:
  pg::Ref<AdManager_RewardedVideo> manager_;
};

// The table is built once, on the first call, and shared by all managers. payInMenu starts the
// three handlers by these strings, so a name changed here must change there too.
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
      pg::entry("LoadRewardedAd", &AdManager_RewardedVideo::LoadRewardedAd),
      pg::entry("LoadInterstitialAd", &AdManager_RewardedVideo::LoadInterstitialAd),
      pg::entry("hideBanner", &AdManager_RewardedVideo::hideBanner),
  };
  return &table;
}

pg::AdService& AdManager_RewardedVideo::service() { return pg::adService(engine()); }

std::weak_ptr<pg::AdsListener> AdManager_RewardedVideo::listener() const { return listener_.ptr; }

void AdManager_RewardedVideo::awake() {
  // The listener must exist before initialize below, because listener() hands out a weak pointer
  // to it and would otherwise give an empty one.
  listener_.ptr = std::make_shared<Listener>(this);
  auto& ads = service();
  const auto& settings = engine().settings();
  ads.setMetaData("privacy", "mode", "mixed");
  gameID = pg::adGameId(settings, engine().service<pg::Device>().platform());
  // A value already true on the component wins; the setting can switch test adverts on but not
  // off.
  testMode = testMode || settings.getBool("ads.testMode", false);
  Video_ad = pg::adPlacement(settings, "video");
  RewardedVideo_ad = pg::adPlacement(settings, "rewardedVideo");
  Banner_ad = pg::adPlacement(settings, "banner");
  Interstitial_ad = pg::adPlacement(settings, "interstitial");
  canWatch_Daily_2x = true;
  canWatch_Timed_2x = true;
  canGain_50Xp = true;
  canWatchRematchVideo = false;
  // No show of this manager can be running yet, so the request state and the cooldown flags all
  // start afresh here.
  inFlight_ = ShowPurpose::None;
  if (ads.supported()) {
    pg::logLine("adverts: initialising with game id '", gameID, "'", testMode ? " (test adverts)" : "");
    ads.initialize(gameID, testMode, listener());
  }
}

// Dropping the owning pointer lets the weak pointers given to initialize, load and show expire.
void AdManager_RewardedVideo::onDestroy() { listener_.ptr.reset(); }

void AdManager_RewardedVideo::load(const std::string& placement) { service().load(placement, listener()); }

void AdManager_RewardedVideo::LoadRewardedAd() { load(RewardedVideo_ad); }
void AdManager_RewardedVideo::LoadInterstitialAd() { load(Interstitial_ad); }

bool AdManager_RewardedVideo::mayStartShow(const char* what) const {
  if (inFlight_ == ShowPurpose::None) return true;
  // One show at a time: its outcome must be matched to what it was started for.
  pg::logLine("adverts: ", what, " not started; the ", purposeName(inFlight_), " is still running");
  return false;
}

void AdManager_RewardedVideo::show(ShowPurpose purpose) {
  // Set before the service is called: if it answered inside show(), onShowComplete would find None
  // and drop the completion.
  inFlight_ = purpose;
  pg::logLine("adverts: showing '", RewardedVideo_ad, "' as the ", purposeName(purpose));
  service().show(RewardedVideo_ad, listener());
}

void AdManager_RewardedVideo::ShowInterstitialAd() {
  // A nonzero "adsFree" suppresses this advert alone; the rewarded starts below do not look at it.
  if (!service().supported() || prefs().getInt("adsFree") != 0) return;
  if (!mayStartShow("between-games advert")) return;
  show(ShowPurpose::BetweenGames);
}

void AdManager_RewardedVideo::ShowRewardedAd(const std::string&) {
  if (!mayStartShow("rewarded video")) return;
  auto& p = prefs();
  // With all three keys at 0, payInMenu falls through to its last paying branch, the plain gold
  // claim.
  p.setInt(kDailyKey, 0);
  p.setInt(kTimedKey, 0);
  p.setInt(kXpKey, 0);
  show(ShowPurpose::Plain);
}

void AdManager_RewardedVideo::ShowRewardedAdRematch(const std::string&) {
  if (canWatchRematchVideo) return;
  if (!mayStartShow("rematch video")) return;
  // payInMatch takes the rematch branch on this flag, so it is raised before the show starts. It
  // also blocks a second request until the video is paid, skipped, indeterminate or failed.
  canWatchRematchVideo = true;
  show(ShowPurpose::Rematch);
}

// A video started for one reward notes only that reward as pending, so a
// stale key left by an earlier skipped video cannot take its payment.
void AdManager_RewardedVideo::ShowDailyReward_2xAd(const std::string&) {
  // The keys are written only after both checks pass. If a daily video is running with keys 1, 0,
  // 0, a refused request leaves them so and that video still pays the daily reward.
  if (!canWatch_Daily_2x || !mayStartShow("doubled daily reward video")) return;
  auto& p = prefs();
  p.setInt(kDailyKey, 1);
  p.setInt(kTimedKey, 0);
  p.setInt(kXpKey, 0);
  show(ShowPurpose::DailyDouble);
}

void AdManager_RewardedVideo::ShowTimedReward_2xAd(const std::string&) {
  // canWatch_Timed_2x is tested first, so a request during the cooldown returns without a log
  // line.
  if (!canWatch_Timed_2x || !mayStartShow("timed reward video")) return;
  auto& p = prefs();
  p.setInt(kDailyKey, 0);
  p.setInt(kTimedKey, 1);
  p.setInt(kXpKey, 0);
  show(ShowPurpose::TimedBonus);
}

void AdManager_RewardedVideo::WatchVideoXpReward_2Plus50(const std::string&) {
  if (!canGain_50Xp || !mayStartShow("experience video")) return;
  auto& p = prefs();
  p.setInt(kDailyKey, 0);
  p.setInt(kTimedKey, 0);
  p.setInt(kXpKey, 1);
  show(ShowPurpose::Experience);
}

void AdManager_RewardedVideo::hideBanner() {
  if (prefs().getInt("adsFree") == 0) service().hideBanner();
}

void AdManager_RewardedVideo::onInitializationComplete() {
  pg::logLine("adverts: initialisation complete");
  // The first load waits for this callback; later loads follow a completed or skipped show.
  LoadRewardedAd();
}

void AdManager_RewardedVideo::onInitializationFailed(pg::AdError error, const std::string& message) {
  pg::logLine("adverts: initialisation failed (", pg::adErrorName(error), "): ", message);
}

void AdManager_RewardedVideo::onAdLoaded(const std::string& placement) { pg::logLine("adverts: loaded ", placement); }

void AdManager_RewardedVideo::onAdFailedToLoad(const std::string& placement, pg::AdError error,
                                               const std::string& message) {
  // Not retried here: the next completed or skipped show loads again.
  pg::logLine("adverts: '", placement, "' failed to load (", pg::adErrorName(error), "): ", message);
}

void AdManager_RewardedVideo::clearRequest(ShowPurpose purpose) {
  auto& p = prefs();
  switch (purpose) {
    case ShowPurpose::Rematch:
      // The rematch prompt may be asked for again.
      canWatchRematchVideo = false;
      // The flag is lowered before this call, and inFlight_ was cleared by the caller, so a
      // controller that asks for another rematch video at once is not refused.
      callOnController("rematchVideoNotWatched");
      break;
    case ShowPurpose::DailyDouble:
      p.setInt(kDailyKey, 0);
      break;
    case ShowPurpose::TimedBonus:
      p.setInt(kTimedKey, 0);
      break;
    case ShowPurpose::Experience:
      p.setInt(kXpKey, 0);
      break;
    case ShowPurpose::None:
    case ShowPurpose::BetweenGames:
    case ShowPurpose::Plain:
      break;
  }
}

void AdManager_RewardedVideo::onShowFailed(const std::string& placement, pg::AdError error,
                                           const std::string& message) {
  // Ignores failures of other placements and failures that arrive while no show is running.
  if (placement != RewardedVideo_ad || inFlight_ == ShowPurpose::None) return;
  const ShowPurpose purpose = inFlight_;
  // Cleared before clearRequest, which may call the controller; the purpose is kept in a local
  // copy for the log and the clean-up.
  inFlight_ = ShowPurpose::None;
  pg::logLine("adverts: the ", purposeName(purpose), " could not be shown (", pg::adErrorName(error), "): ", message);
  // Nothing was watched, so nothing may stay pending for a later video.
  clearRequest(purpose);
}

void AdManager_RewardedVideo::onShowStart(const std::string&) {}
void AdManager_RewardedVideo::onShowClick(const std::string&) {}

void AdManager_RewardedVideo::onShowComplete(const std::string& placement, ShowCompletion state) {
  if (placement != RewardedVideo_ad) return;
  if (inFlight_ == ShowPurpose::None) {
    pg::logLine("adverts: a completion of '", placement, "' arrived with no show of this manager running; dropped");
    return;
  }
  const ShowPurpose purpose = inFlight_;
  // Cleared before paying, so code called by the payment can start a new show, and a repeated
  // completion is dropped by the check above instead of paying twice.
  inFlight_ = ShowPurpose::None;
  switch (state) {
    case ShowCompletion::Completed:
      pg::logLine("adverts: the ", purposeName(purpose), " was watched to the end");
      // The between-games advert is not a video the player asked for: it pays nothing.
      if (purpose != ShowPurpose::BetweenGames) {
        // Build index 0 is paid through the menu controller on this object; any other scene is
        // paid as a match.
        if (scene().buildIndex() != 0)
          payInMatch();
        else
          payInMenu();
      }
      LoadRewardedAd();
      break;
    case ShowCompletion::Skipped:
      pg::logLine("adverts: the ", purposeName(purpose), " was skipped; nothing is paid");
      // Only the rematch needs undoing here. A daily, timed or experience key stays as it is until
      // the next start that writes the keys sets all three.
      if (purpose == ShowPurpose::Rematch) clearRequest(purpose);
      LoadRewardedAd();
      break;
    case ShowCompletion::Indeterminate:
      pg::logLine("adverts: the ", purposeName(purpose), " ended indeterminate; nothing is paid");
      if (purpose == ShowPurpose::Rematch) clearRequest(purpose);
      break;
  }
}

bool AdManager_RewardedVideo::callOnController(const char* name, pg::RoutineArg arg) {
  // Asks the components in order and stops at the first that answers to the name. The manager
  // skips itself because it has a routine table of its own.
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
    // Adds two to the stored count, so 1 becomes 3. The count and the restart mark are stored
    // before externalRestartGame is called, so the controller can already read them.
    p.setInt("localPlayer_RematchAvailableCount", p.getInt("localPlayer_RematchAvailableCount") + 2);
    callOnController("externalRestartGame");
  } else if (!_3xWatched) {
    callOnController("watchVideo3xGainGold");
    // The triple gold is paid once per manager: nothing in this class lowers the flag again, so a
    // later video that is not a rematch pays nothing in this scene.
    _3xWatched = true;
    if (auto* b = _3xButton.get()) {
      ui::setButtonEnabled(b, false);
      ui::setColliderEnabled(b, false);
      ui::setColor(b, pg::Color(0.0f, 50.0f / 255.0f, 135.0f / 255.0f, 0.5f));
      // The tween is stopped before the rotation is reset; left running, it could turn the button
      // away from its upright pose again.
      ui::setRotationTweenEnabled(b, false);
      b->transform().setLocalRotation(pg::identityQuat());
    }
    for (const char* name : {"goldEndGame2", "golTextEndGame"})
      if (auto* o = scene().findIncludingInactive(name)) ui::setColor(o, pg::Color(0, 1, 0, 1));
    // Changes only the displayed text; the gold itself was handed to watchVideo3xGainGold above.
    if (auto* o = scene().findIncludingInactive("golTextEndGame")) ui::setText(o, "+75");
  }
}

void AdManager_RewardedVideo::payInMenu() {
  auto* menu = gameObject().getComponent<MenuController>();
  if (!menu) {
    pg::logLine("adverts: no menu controller beside the manager; the reward is dropped");
    return;
  }
  auto& p = prefs();
  // The first key holding 1 decides the payment, in the order daily, timed, experience, and just
  // one reward is paid per video. The paid key is then set back to 0 so that it cannot pay again.
  if (p.getInt(kDailyKey) == 1) {
    menu->gainGoldWithDailyReward2xAd();
    p.setString("dailyRewInPanelCloseTrigger", "1");
    startCoroutine("canWatch_Daily_2xHandler");
    p.setInt(kDailyKey, 0);
  } else if (p.getInt(kTimedKey) == 1) {
    menu->gainGoldWithTimedReward2xAd();
    p.setString("timedRewInPanelCloseTrigger", "1");
    startCoroutine("canWatch_Timed_2xHandler");
    p.setInt(kTimedKey, 0);
  } else if (p.getInt(kXpKey) == 1) {
    menu->xpVerExternal(0.25f);
    menu->levelExpandedPanelUpdateScreen();
    startCoroutine("WatchVideoXpReward_2Plus50Handler");
    p.setInt(kXpKey, 0);
  } else if (p.getInt(kDailyKey) == 0) {
    // Reached when no key holds 1 and the daily key is 0, as after ShowRewardedAd wrote 0, 0, 0. A
    // daily key of, say, 2 goes to the log line below and pays nothing.
    menu->inGoldPanelClose();
    menu->gainGoldWithRewardedClaim();
  } else {
    pg::logLine("adverts: \"", kDailyKey, "\" holds ", p.getInt(kDailyKey), "; no reward is paid");
  }
}

pg::Routine AdManager_RewardedVideo::canWatch_Daily_2xHandler() {
  // While the flag is down ShowDailyReward_2xAd refuses new requests. The cooldown starts at
  // payment, so a skipped or failed video does not cause one.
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
  // The same pattern with a shorter wait, 1 instead of 5, holding back WatchVideoXpReward_2Plus50.
  canGain_50Xp = false;
  co_await pg::wait(1.0f);
  canGain_50Xp = true;
}

}  // namespace game
