/*
 * Runs a bag-opening screen around one stored count. start() makes the first gift and sets the
 * first look; kutuVer adds bags and bagNum takes one away, each followed by BagScreenUpdate so
 * that labels and buttons match the store. An opening goes from bagOpeningFonk, which checks the
 * count, to openWithDraw, which picks an index, to bagNum, which writes the prize text, and on to
 * bagEffectAnimationNum for the timed show.
 */
#include "classic_soccer/openBox.h"

#include "classic_soccer/MainScript.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

constexpr const char* kCountKey = "kackutunvar";
constexpr const char* kFirstGiftKey = "kutuVermekIcinBirKezCalisanPref";

void show(pg::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void scaleTo(pg::GameObject* o, pg::Vec3 to, float seconds) {
  if (o) pg::ScaleTransition::begin(*o, seconds, to);
}

}  // namespace

const pg::RoutineTable* openBox::routineTable() const {
  using M = openBox;
  static const pg::RoutineTable table{
      pg::entry("BagScreenUpdate", &M::BagScreenUpdate),
      pg::entry("kutuVer", &M::kutuVer),
      pg::entry("buyKutu", &M::buyKutu),
      pg::entry("bagOpeningFonk", &M::bagOpeningFonk),
      pg::entry("bagNum", &M::bagNum),
      pg::entry("bagEffectAnimationNum", &M::bagEffectAnimationNum),
  };
  return &table;
}

void openBox::wobble(pg::GameObject* o, bool on) { ui::setRotationTweenEnabled(o, on); }

void openBox::stopWobble(pg::GameObject* o) {
  if (!o) return;
  // Switching the tween off alone could leave the object at the tilt it had reached.
  o->transform().setLocalRotation(pg::identityQuat());
  wobble(o, false);
}

void openBox::start() {
  if (auto* main = scene().find("MainObj")) ms = main->getComponent<MainScript>();
  auto& p = prefs();
  // The gift has its own flag, apart from the count, so using up the bag does not bring another at
  // the next start. The count is set to 1, not raised by 1.
  if (p.getInt(kFirstGiftKey) == 0) {
    p.setInt(kCountKey, 1);
    wobble(Bag.get(), true);
    p.setInt(kFirstGiftKey, 1);
  }
  const int count = p.getInt(kCountKey);
  ui::setText(bagsayac.get(), std::to_string(count));
  if (count <= 0)
    stopWobble(bagbutton.get());
  else
    wobble(bagbutton.get(), true);
}

void openBox::update() {
  if (ui::developerKeyDown(engine(), 'K')) {
    pg::logLine("1 kutu verdin");
    kutuVer(1);
  }
}

void openBox::BagScreenUpdate() {
  const int count = prefs().getInt(kCountKey);
  ui::setText(bagsayac.get(), std::to_string(count));
  const std::string sentence = "You have [00FF00]" + std::to_string(count) + "[-] bag";
  ui::setText(backpicturelabel.get(), sentence);
  ui::setText(backpicturelabel1.get(), sentence);
  if (count > 0) {
    wobble(bagbutton.get(), true);
    wobble(Bag.get(), false);
    show(bagOpenButton.get(), true);
    show(buyButton.get(), false);
  } else {
    stopWobble(bagbutton.get());
    wobble(Bag.get(), false);
    // The buy button is left as it stands in this branch; bagEffectAnimationNum shows it when it
    // ends.
    show(bagOpenButton.get(), false);
  }
}

void openBox::kutuVer(int k) {
  prefs().setInt(kCountKey, prefs().getInt(kCountKey) + k);
  BagScreenUpdate();
}

void openBox::bagOpeningFonk() {
  // The open button is the only guard in the scene; a call with no bag
  // waiting would take the count below zero.
  if (prefs().getInt(kCountKey) <= 0) return;
  openWithDraw(random().value());
}

void openBox::openWithDraw(float band) {
  show(bagOpenButton.get(), false);
  pg::logLine("bagopan");
  yuzde = band;
  // The upper bound is left out of the draw, hence the + 1. A band of 0.15 picks among the 11 rare
  // prizes, 0.6 among the 19 common ones; with even draws that is about 1.8 % for each rare prize
  // and 4.2 % for each common one.
  s = yuzde <= 0.2f ? random().range(0, kRareLast + 1) : random().range(kRareLast + 1, kPrizeLast + 1);
  startCoroutine("bagNum", s);
}

pg::Routine openBox::bagNum(int index) {
  co_await pg::nextFrame();
  // An index outside the list gives an empty text, and the bag is still used up.
  const std::string prize = index >= 0 && index < static_cast<int>(bags.size()) ? bags[index] : std::string();
  pg::logLine(prize);
  if (auto* picture = outofbagpicture.get()) {
    auto* label = picture->transform().find("outOfTheBag");
    ui::setText(label ? &label->gameObject() : nullptr, prize);
    auto* inner = label ? label->find("outOfTheBag1") : nullptr;
    ui::setText(inner ? &inner->gameObject() : nullptr, prize);
  }
  prefs().setInt(kCountKey, prefs().getInt(kCountKey) - 1);
  startCoroutine("bagEffectAnimationNum");
  BagScreenUpdate();
}

// The waits add up to one timeline: Bag wobbles from 0.5 s and gives way to duman at 1.5 s, odul
// appears at 1.7 s and starts to shrink at 8.8 s. Transitions run beside the waits, so changing
// one wait shifts the steps after it.
pg::Routine openBox::bagEffectAnimationNum() {
  co_await pg::wait(0.5f);
  wobble(Bag.get(), true);
  co_await pg::wait(1);
  wobble(Bag.get(), false);
  show(Bag.get(), false);
  show(duman.get(), true);
  scaleTo(duman.get(), {5, 5, 0}, 0.3f);
  scaleTo(animLabel.get(), {3, 3, 0}, 0.5f);
  co_await pg::wait(0.2f);
  if (animLabel) pg::PositionTransition::begin(*animLabel, 0.5f, {0, 180, 0});
  show(odul.get(), true);
  scaleTo(bagEffect.get(), {3, 3, 0}, 0.5f);
  scaleTo(odul.get(), {3, 3, 0}, 0.6f);
  co_await pg::wait(0.6f);
  scaleTo(odul.get(), {1, 1, 0}, 0.6f);
  co_await pg::wait(0.5f);
  scaleTo(odul.get(), {2, 2, 0}, 0.6f);
  co_await pg::wait(1);
  if (duman) pg::AlphaTransition::begin(*duman, 0.25f, 0);
  show(duman.get(), false);
  co_await pg::wait(5);
  scaleTo(animLabel.get(), {0, 0, 0}, 0.6f);
  scaleTo(odul.get(), {0, 0, 0}, 0.6f);
  co_await pg::wait(0.6f);
  show(odul.get(), false);
  // The wobble was switched off without a reset, so Bag could otherwise come back tilted.
  if (Bag) Bag->transform().setLocalRotation(pg::identityQuat());
  show(Bag.get(), true);
  show(buyButton.get(), true);
}

}  // namespace game
