// MenuController: the reward grants the advert manager pays, the confetti and
// the new-cup chime, the video questions, the menu's daily reward panel and
// the no-adverts purchase.

#include <string>

#include "menu/AdManager_RewardedVideo.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

namespace game {

namespace {
// In gold, compared with and taken from the currentGold_ preference in buyNoAds.
constexpr int kNoAdsPrice = 35000;
// Seconds until a confetti copy is destroyed. An effect that runs longer than this would be cut
// off.
constexpr float kConfettiLifetime = 3.0f;

// The bonus of one claim: its amount key and the key noting that its bonus was paid.
struct ClaimBonus {
  // The amount key holds the gold of the last claim and the paid key turns non-zero once its bonus
  // is paid. The paid key has to be back at 0 for a new claim, or payClaimBonus will refuse it.
  const char* amountKey;
  const char* paidKey;
  int factor;
  const char* what;
};
// The factor multiplies the claimed amount to give the bonus: a claim of 200 pays 400 here and 600
// with the timed bonus below.
constexpr ClaimBonus kDailyBonus{"lastClaimedDailyRewardAmount", "dailyReward2xPaid", 2, "doubled daily reward"};
constexpr ClaimBonus kTimedBonus{"lastClaimedTimedRewardAmount", "timedReward3xPaid", 3, "timed reward bonus"};

// Walks the whole tree under the object and sets each button it finds. A null object ends the
// walk, so callers may pass an unset reference.
void setButtonsInteractable(pg::GameObject* o, bool on) {
  if (!o) return;
  for (auto* b : o->getComponents<pg::Button>()) b->interactable = on;
  for (auto* child : o->transform().children()) setButtonsInteractable(&child->gameObject(), on);
}
}  // namespace

// --- grants ------------------------------------------------------------------------------------

void MenuController::gainGoldWithRewardedClaim() { goldVerExternal(100); }

static void payClaimBonus(MenuController& m, const ClaimBonus& bonus) {
  auto& p = m.prefs();
  // The amount comes from the stored claim, not from the caller, so the advert side need not know
  // it. Zero or less means there is no claim to add to.
  const int amount = p.getInt(bonus.amountKey);
  // One bonus per claim: a second video for the same claim pays nothing.
  if (amount <= 0) {
    pg::logLine("MenuController: no claim for the ", bonus.what, "; nothing paid");
    return;
  }
  if (p.getInt(bonus.paidKey) != 0) {
    pg::logLine("MenuController: the ", bonus.what, " of this claim was already paid; nothing more");
    return;
  }
  // Marked as paid before the gold is granted, so that another call for the same claim is turned
  // away from this moment on.
  p.setInt(bonus.paidKey, 1);
  m.goldVerExternal(amount * bonus.factor);
}

void MenuController::gainGoldWithDailyReward2xAd() { payClaimBonus(*this, kDailyBonus); }
// Pays by kTimedBonus, so the factor is 3 whatever the method's name says.
void MenuController::gainGoldWithTimedReward2xAd() { payClaimBonus(*this, kTimedBonus); }

// Plays a copy placed exactly where the template is, under the same parent. The template itself is
// left untouched and can be used again, even while an earlier copy is still playing.
void MenuController::Particle_Confetti_DailyRewClaimedInstantiate() {
  auto* tmpl = Particle_Confetti_DailyRewClaimed.get();
  if (!tmpl) return;
  auto* copy = scene().instantiate(*tmpl, tmpl->transform().position(), tmpl->transform().rotation(), tmpl->parent());
  // The copy is switched on explicitly, so the template may be kept inactive in the scene.
  copy->setActive(true);
  if (auto* ps = copy->getComponent<pg::ParticleSystem>()) ps->play();
  // The copy finishes by itself; it is cleared away once its particles are gone.
  scene().destroy(copy, kConfettiLifetime);
}

void MenuController::newCupOpenPlayInstant() { playCue(newCupOpens, 2.0f); }

// --- gold, experience and expanded level panels ------------------------------------------------------

void MenuController::inGoldPanelOpen() {
  // Held back while the daily reward panel is open, as the experience panel below is. The closing
  // methods have no such test, so a panel can be closed at any time.
  if (!dailyRewardOpenFlag) openPanel(clickGoldPanel.get(), inClickGoldOpenFlag, 0.3f);
}
void MenuController::inXpPanelOpen() {
  if (!dailyRewardOpenFlag) openPanel(clickXpPanel.get(), inClickXpOpenFlag, 0.3f);
}
void MenuController::inXpPanelClose() { closePanel(clickXpPanel.get(), inClickXpOpenFlag, 0.3f); }

void MenuController::levelExpandedPanelOpen() {
  openPanel(levelExpandedPanel.get(), levelExpandedOpenFlag, 0.1f, "levelExpandedPanel");
  // The texts are refreshed on each opening, so the panel shows the level as it is now.
  levelExpandedPanelUpdateScreen();
}
void MenuController::levelExpandedPanelClose() {
  closePanel(levelExpandedPanel.get(), levelExpandedOpenFlag, 0.1f, "levelExpandedPanel");
}

// --- video questions ---------------------------------------------------------------------------

void MenuController::areYouSureWatchVideoOpen() {
  // The gold panel is closed first because the question takes its place. When the daily panel is
  // open, this returns before touching either.
  if (dailyRewardOpenFlag) return;
  inGoldPanelClose();
  openPanel(areYouSureWatchAdsPanel.get(), areYouSureWatchAds, 0.3f);
}
void MenuController::areYouSureWatchVideoClose() {
  closePanel(areYouSureWatchAdsPanel.get(), areYouSureWatchAds, 0.3f);
}

void MenuController::areYouSureWatchVideoOpen_daily() {
  // The opposite test from the other questions: this one belongs to the daily reward panel and
  // opens only while that panel is open.
  if (!dailyRewardOpenFlag) return;
  prefs().setString("dailyRewInPanel_DailyCloseTrigger", "1");
  openPanel(areYouSureWatchAdsPanel_daily.get(), areYouSureWatchAds_daily, 0.3f);
}
void MenuController::areYouSureWatchVideoClose_daily() {
  closePanel(areYouSureWatchAdsPanel_daily.get(), areYouSureWatchAds_daily, 0.3f);
}

void MenuController::areYouSureWatchVideoOpen_level() {
  if (dailyRewardOpenFlag) return;
  // As with the gold question, the panel that led here is closed before the question opens.
  levelExpandedPanelClose();
  openPanel(areYouSureWatchAdsPanel_level.get(), areYouSureWatchAds_level, 0.3f);
}
void MenuController::areYouSureWatchVideoClose_level() {
  closePanel(areYouSureWatchAdsPanel_level.get(), areYouSureWatchAds_level, 0.3f);
}

void MenuController::areYouSureWatchVideoOpen_timed() {
  // No test of the daily reward flag here, so this question can open whether or not that panel is
  // up.
  prefs().setString("timedRewInPanel_TimedCloseTrigger", "1");
  openPanel(areYouSureWatchAdsPanel_timed.get(), areYouSureWatchAds_timed, 0.3f);
}
void MenuController::areYouSureWatchVideoClose_timed() {
  closePanel(areYouSureWatchAdsPanel_timed.get(), areYouSureWatchAds_timed, 0.3f);
}

// Takes the question's own close method as a member pointer, so each Yes button closes its panel
// before the advert is asked for. The panel closes even when no advert can be started, and the log
// line covers both a missing manager and a name that callByName turns down.
void MenuController::startVideo(void (MenuController::*close)(), const char* show) {
  (this->*close)();
  auto* ads = gameObject().getComponent<AdManager_RewardedVideo>();
  if (!ads || !ads->callByName(show)) pg::logLine("MenuController: no advert manager to start '", show, "'");
}

void MenuController::areYouSureWatchVideoYes() {
  // The string is looked up at run time by callByName, so a misspelt name still compiles and shows
  // only in the log. The same holds for the three Yes methods below.
  startVideo(&MenuController::areYouSureWatchVideoClose, "ShowRewardedAd");
}
void MenuController::areYouSureWatchVideoYes_daily() {
  startVideo(&MenuController::areYouSureWatchVideoClose_daily, "ShowDailyReward_2xAd");
}
void MenuController::areYouSureWatchVideoYes_level() {
  startVideo(&MenuController::areYouSureWatchVideoClose_level, "WatchVideoXpReward_2Plus50");
}
void MenuController::areYouSureWatchVideoYes_timed() {
  startVideo(&MenuController::areYouSureWatchVideoClose_timed, "ShowTimedReward_2xAd");
}

// --- remove-adverts --------------------------------------------------------------------------------

void MenuController::removeAdsPanelIn() {
  openPanel(removeAdsPanel.get(), removeAdsPanelOpenFlag, 0.1f, "removeAdsPanel");
}
void MenuController::removeAdsPanelOut() {
  closePanel(removeAdsPanel.get(), removeAdsPanelOpenFlag, 0.1f, "removeAdsPanel");
}

void MenuController::buyNoAds() {
  auto& p = prefs();
  // The balance is read once and that same value is tested and reduced. Exactly 35000 is enough
  // and leaves 0, 36000 leaves 1000, and 34999 buys nothing and opens the gold panel instead.
  const int gold = p.getInt("currentGold_");
  if (gold >= kNoAdsPrice) {
    p.setInt("adsFree", 1);
    p.setInt("currentGold_", gold - kNoAdsPrice);
    removeAdsPanelOut();
    // The button goes once the purchase is made, so that the player is not offered it a second
    // time from here.
    if (auto* b = removeAdsUIButton.get()) b->setActive(false);
    ButtonBuyPlay();
  } else if (!dailyRewardOpenFlag) {
    inGoldPanelOpen();
  }
}

// --- the menu's daily reward panel ------------------------------------------------------------------

void MenuController::fadeGroup(pg::GameObject* group, float to, float seconds, bool takesInput) {
  // Only the look changes over time. The buttons switch at once, so a group that is fading out
  // stops taking taps from the first frame.
  ui::fadeAlpha(group, to, seconds);
  setButtonsInteractable(group, takesInput);
}

void MenuController::dailyRewPanelOpen() {
  openMultiUI();
  // While this is set, the home buttons and many of the other panels refuse to open.
  // dailyRewPanelClose must clear it, or the menu stays blocked.
  dailyRewardOpenFlag = true;
  if (auto* o = dailyRewPanel.get()) o->setActive(true);
  if (auto* o = dailyRewPanelCanvas.get()) o->setActive(true);
  // Set to transparent first so that the fade starts from 0 even if the panel was left visible
  // last time.
  ui::setAlpha(dailyRewPanel.get(), 0.0f);
  ui::fadeAlpha(dailyRewPanel.get(), 1.0f, 0.3f);
  // Also turns the canvas buttons back on. closeDailyFull switches them off, so without this a
  // reopened panel would not react to taps.
  dailyAc();
  if (auto* o = dailyRewUiClickButton.get()) o->setActive(false);
}

void MenuController::dailyRewPanelClose() {
  closeMultiUI();
  dailyRewardOpenFlag = false;
  // Switching off is left to the panelDeaktif routine so that the fade below has something to act
  // on. Each reference is tested because it is handed to the routine as it is.
  if (dailyRewPanel) startCoroutine("panelDeaktif", dailyRewPanel);
  if (dailyRewPanelCanvas) startCoroutine("panelDeaktif", dailyRewPanelCanvas);
  ui::fadeAlpha(dailyRewPanel.get(), 0.0f, 0.2f);
  if (auto* o = dailyRewUiClickButton.get()) o->setActive(true);
}

void MenuController::dailyAc() { fadeGroup(dailyRewPanelCanvas.get(), 1.0f, 0.25f, true); }

// Makes the canvas deaf to taps and fades it before the panel itself closes, so nothing more can
// be pressed on the way out.
void MenuController::closeDailyFull() {
  fadeGroup(dailyRewPanelCanvas.get(), 0.0f, 0.35f, false);
  dailyRewPanelClose();
}

pg::Routine MenuController::claimclaim(int gold) {
  // Marks the panel as not closable for the whole sequence. The mark is lifted only near the end,
  // so a routine stopped half way would leave it set to false.
  dailyRewardcanClosable = false;
  fadeGroup(dailyRewPanelCanvas.get(), 0.0f, 0.25f, false);
  // The text is filled in while the canvas fades out, and the player reads it when the canvas
  // fades back in. Both labels get the same string.
  const std::string text = "YOU GOT [FFff00]" + std::to_string(gold) + " [-]COINS!!!";
  ui::setText(dailyrewLabelAmounthtext1.get(), text);
  ui::setText(dailyrewLabelAmounthtext2.get(), text);
  co_await pg::wait(0.25f);
  // Paid once the canvas has faded out, a quarter of a second in. The icons then have 1.25 seconds
  // before the canvas returns, and the panel closes about 1.75 seconds after the start.
  GoldVer(gold, {}, goldTarget(), 16, 0);
  co_await pg::wait(1.25f);
  fadeGroup(dailyRewPanelCanvas.get(), 1.0f, 0.25f, true);
  co_await pg::wait(0.25f);
  // Lifted before closeDailyFull, so the panel counts as closable again by the time it is closed.
  dailyRewardcanClosable = true;
  closeDailyFull();
}

}  // namespace game
