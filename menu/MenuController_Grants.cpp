// MenuController: the gold and experience grants.

#include <charconv>
#include <string>

#include "menu/GameTable.h"
#include "menu/GoldAnimation.h"
#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace game {

// --- gold and experience ------------------------------------------------------------------------

pg::Vec3 MenuController::goldTarget() const {
  // The coins fly to the parent of the second gold label. The position is local, so it is measured
  // against that object's own parent. With no second label, or none with a parent, a default
  // vector is returned.
  if (goldTextObjects.size() > 1 && goldTextObjects[1])
    if (auto* parent = goldTextObjects[1]->parent()) return parent->transform().localPosition();
  return {};
}

pg::Vec3 MenuController::xpTarget() const {
  // The same lookup for experience, but with the first label of its list.
  if (!xpTextObjects.empty() && xpTextObjects[0])
    if (auto* parent = xpTextObjects[0]->parent()) return parent->transform().localPosition();
  return {};
}

// The flight that carries the gold amount. For effect 0 its callback plays the big-win sound and
// the delayed cup chime. The layer reference is copied into the lambda and resolved when it is
// called, so a layer that goes away meanwhile is not held as a raw pointer.
pg::Routine MenuController::CoShowTweenMotion1(int amount, pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuGoldCredit, amount, target, iconCount, effectType, coinIconTemplate,
                    [layer] { return layer.get(); },
                    [this](int effect) {
                      if (effect != 0) return;
                      PlayGoldBigWin();
                      newCupOpenPlayDelayed();
                    }});
}

// The companion burst: its amount is 0, so it is for show and brings no gold of its own.
pg::Routine MenuController::CoShowTweenMotion2(pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuGoldBurst, 0, target, iconCount, effectType, coinIconTemplate,
                    [layer] { return layer.get(); },
                    [this](int effect) {
                      if (effect == 0) PlayGoldBigWin();
                    }});
}

// Uses the experience icon and passes an empty callback, so no sound is tied to it. The levels
// themselves are granted in xpVerExternal.
pg::Routine MenuController::CoShowTweenMotion3(pg::Vec3 target, int iconCount, int effectType) {
  ObjectRef layer = _2D_UI;
  return coinFlyIn({kMenuXp, 0, target, iconCount, effectType, xpIconTemplate, [layer] { return layer.get(); }, {}});
}

// Starts both flights together. Only the first is given the amount, so the gold is not counted
// twice. The unnamed second parameter is ignored, whatever start position a caller passes.
void MenuController::GoldVer(int amount, pg::Vec3, pg::Vec3 target, int iconCount, int effectType) {
  startCoroutine(CoShowTweenMotion1(amount, target, iconCount, effectType));
  startCoroutine(CoShowTweenMotion2(target, iconCount, effectType));
}

// The usual way to grant gold with full show: 16 icons, effect 0 and confetti. Callers who want no
// confetti use GoldVer directly, as claimclaim does.
void MenuController::goldVerExternal(int gold) {
  GoldVer(gold, {}, goldTarget(), 16, 0);
  Particle_Confetti_DailyRewClaimedInstantiate();
}

// The amount is in levels and may be a fraction: 0.25 asks for a quarter of a level. Without a
// level system the grant is logged as lost, but the icons still fly.
void MenuController::xpVerExternal(float levels) {
  if (auto* level = levelSystem.get()) level->xpHandler(levels);
  else pg::logLine("MenuController::xpVerExternal: no level system in the menu; ", levels, " levels not granted");
  startCoroutine(CoShowTweenMotion3(xpTarget(), 16, 0));
}

void MenuController::testModeXpGoldHandler() {
  GoldVer(1000, {}, goldTarget(), 2, 0);
  xpVerExternal(0.25f);
}

void MenuController::goldBarLabelsRegularUpdate() {
  // Empty entries and labels without a GoldAnimation are passed over, so the list may hold plain
  // text objects.
  for (auto& o : goldTextObjects)
    if (o)
      if (auto* g = o->getComponent<GoldAnimation>()) g->GoldTextRegularUpdate();
}

void MenuController::goldBarLabelsUpdate() {
  for (auto& o : goldTextObjects)
    if (o)
      if (auto* g = o->getComponent<GoldAnimation>()) g->GoldTextUpdate();
}

void MenuController::PlayGoldBigWin() { playCue(bigWinGoldSound); }
// Invoked by name half a second later, so the string must follow any renaming of newCupOpenPlay.
void MenuController::newCupOpenPlayDelayed() { invoke("newCupOpenPlay", 0.5f); }
void MenuController::newCupOpenPlay() { playCue(newCupOpens); }
void MenuController::CoinSpendingPlay() { playCue(Coin_spending, 5.0f); }
void MenuController::popBurstSoundInstant() { playCue(popBurstSound); }
void MenuController::SwooshSoundPlay() { playCue(swooshSound); }
void MenuController::levelBonusSoundInstant() { playCue(levelBonusSound, 0.25f); }
void MenuController::levelUpSoundInstant() { playCue(levelUpSound, 0.25f); }
void MenuController::levelExpandedPanelUpdateScreen() {
  const int level = prefs().getInt("sonLevelDegeri");
  // Gives null for an index the list does not reach, so a shorter list in the scene does not cause
  // a read past its end.
  auto entry = [&](size_t i) { return i < levelExpandedObjs.size() ? levelExpandedObjs[i].get() : nullptr; };
  // Entries 0 and 1 carry the same text. Entry 4 below gets the level times 100, so level 7 shows
  // "LEVEL: 7" and 700.
  for (size_t i : {0u, 1u}) ui::setText(entry(i), "LEVEL: " + std::to_string(level));
  // The gold that the next level-up pays.
  ui::setText(entry(4), std::to_string(level * 100));
}
void MenuController::inGoldPanelClose() { closePanel(clickGoldPanel.get(), inClickGoldOpenFlag, 0.3f); }

}  // namespace game
