/*
 * Plays the level-complete banner in and out by stepping image fills on the fixed clock and
 * chaining fades through their end callbacks. Show resets the glow state, activates the object and
 * starts the opening: outline, text, body, then the next button, whose finished fade starts the
 * countdown. Hide runs the outline and body back down, then fades the rest and deactivates the
 * banner and its background. The steps share the images' fill amounts, so each fill loop carries
 * on from wherever the last one stopped.
 */
#include "menu/LevelCompleteController.h"

#include "menu/MenuWidgets.h"
#include "menu/ShinePulse.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

// At 5 per second a fill from 0 to 1 takes about 0.2 seconds, or some ten steps of 0.02.
constexpr float kFillPerSecond = 5;
constexpr float kCountdownSeconds = 3.5f;

pg::Sprite* image(const pg::Ref<pg::GameObject>& o) { return o ? o->getComponent<pg::Sprite>() : nullptr; }
float fillOf(const pg::Ref<pg::GameObject>& o) {
  auto* s = image(o);
  return s ? s->fillAmount : 1;  // a missing image counts as full, so no fill loop waits on it
}
void setFill(const pg::Ref<pg::GameObject>& o, float v) {
  if (auto* s = image(o)) s->fillAmount = v;
}
void activate(const pg::Ref<pg::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
// A fade whose end runs `then` (also when the object has no widget to fade).
void fadeThen(const pg::Ref<pg::GameObject>& o, float to, float seconds, std::function<void()> then) {
  // With nothing to fade, the callback runs at once, so the countdown or the final deactivation
  // that hangs on it still happens.
  if (!o || !o->getComponent<pg::Widget>()) {
    if (then) then();
    return;
  }
  auto& t = pg::AlphaTransition::begin(*o, seconds, to);
  if (then) t.onFinishedOnce.push_back(std::move(then));
}

}  // namespace

const pg::RoutineTable* LevelCompleteController::routineTable() const {
  using L = LevelCompleteController;
  static const pg::RoutineTable table{
      pg::entry("openingSequence", &L::openingSequence),
      pg::entry("buttonCountdown", &L::buttonCountdown),
      pg::entry("hideSequence", &L::hideSequence),
      pg::entry("Show", &L::Show),
      pg::entry("Hide", &L::Hide),
      pg::entry("NextButton", &L::NextButton),
  };
  return &table;
}

// A new object reference must join this list, or it is not remapped when the banner is cloned.
void LevelCompleteController::remapReferences(const pg::CloneMap& map) {
  for (auto* r : {&completeOutline, &completeBody, &completeText, &baitsContainer, &completeReward,
                  &completeRewardBackground, &completeRewardBackground2, &completeRewardText, &nextButton,
                  &nextButtonFill, &nextButtonText, &nextButtonAdText, &uiBackground})
    map.remap(*r);
}

void LevelCompleteController::update() {
  auto& input = pg::Input::of(engine());
  if (input.getDevKeyDown(pg::Key::Keypad1)) Show();
  if (input.getDevKeyDown(pg::Key::Keypad2)) Hide();
}

void LevelCompleteController::fixedUpdate() {
  const float dt = time().fixedDeltaTime();
  // Turning stops as soon as Hide clears isOpening, while the pulse below is called on every fixed
  // step.
  if (isOpening) shine::turn(degree, count, dt, {{completeRewardBackground.get(), 20}, {completeRewardBackground2.get(), 20}});
  shine::pulse(*this, isGrowing, isScaling, {completeRewardBackground.get(), completeRewardBackground2.get()});
}

void LevelCompleteController::Show() {
  degree = 0;
  count = 0;
  isOpening = true;
  isGrowing = true;
  isScaling = false;
  if (auto* b = completeRewardBackground.get()) b->transform().setLocalScale({1, 1, 1});
  // hideSequence leaves this object inactive, so it is switched on before its coroutine starts.
  gameObject().setActive(true);
  startCoroutine("openingSequence");
}

void LevelCompleteController::Hide() {
  isOpening = false;
  startCoroutine("hideSequence");
}

pg::Routine LevelCompleteController::openingSequence() {
  // Brings back the alpha that hideSequence faded to 0; the text is activated further down, once
  // the outline is full.
  ui::fadeAlpha(completeText.get(), 1, 0.01f);
  while (fillOf(completeOutline) < 1) {
    setFill(completeOutline, fillOf(completeOutline) + kFillPerSecond * time().fixedDeltaTime());
    co_await pg::nextFixedStep();
  }
  co_await pg::wait(0.2f);
  activate(completeText, true);
  while (fillOf(completeBody) < 1) {
    setFill(completeBody, fillOf(completeBody) + kFillPerSecond * time().fixedDeltaTime());
    co_await pg::nextFixedStep();
  }
  // The fade may finish after this component is gone or disabled, so the callback holds a
  // reference and tests it before starting the countdown.
  pg::Ref<LevelCompleteController> self = this;
  fadeThen(nextButton, 1, 0.5f, [self] {
    if (self && self->isActiveAndEnabled()) self->startCoroutine("buttonCountdown");
  });
}

pg::Routine LevelCompleteController::buttonCountdown() {
  // Cleared at the start, so a reward left from an earlier round cannot end this countdown early.
  hasReward = false;
  setFill(nextButtonFill, 1);
  while (fillOf(nextButtonFill) > 0) {
    if (hasReward) {
      setFill(nextButtonFill, 0);
      break;
    }
    // With a fixed step of 0.02 seconds this takes off about 0.0057 each time, so a full button
    // empties in roughly 175 steps.
    setFill(nextButtonFill, fillOf(nextButtonFill) - time().fixedDeltaTime() / kCountdownSeconds);
    co_await pg::nextFixedStep();
  }
  pg::Ref<pg::GameObject> text = nextButtonText, adText = nextButtonAdText;
  fadeThen(nextButtonText, 0, 0.5f, [text, adText] {
    ui::fadeAlpha(text.get(), 1, 0.5f);
    ui::fadeAlpha(adText.get(), 0, 0.5f);
  });
}

pg::Routine LevelCompleteController::hideSequence() {
  ui::fadeAlpha(completeText.get(), 0, 0.1f);
  activate(completeText, false);
  // The image test is needed because fillOf reports a missing image as 1, which setFill could
  // never lower, and the loop would not end.
  while (image(completeOutline) && fillOf(completeOutline) > 0) {
    const float step = kFillPerSecond * time().fixedDeltaTime();
    setFill(completeOutline, fillOf(completeOutline) - step);
    setFill(completeBody, fillOf(completeBody) - step);
    co_await pg::nextFixedStep();
  }
  ui::fadeAlpha(baitsContainer.get(), 0, 0.5f);
  ui::fadeAlpha(completeReward.get(), 0, 0.5f);
  pg::Ref<pg::GameObject> banner = &gameObject(), adText = nextButtonAdText, fill = nextButtonFill;
  // Deactivation waits for the button's fade, so the half-second fades started above can play out.
  // The ad text's alpha and the button's fill are put back to 1 here, ready for the next opening.
  fadeThen(nextButton, 0, 0.5f, [banner, adText, fill] {
    ui::fadeAlpha(adText.get(), 1, 0.01f);
    setFill(fill, 1);
    if (banner) banner->setActive(false);
  });
  pg::Ref<pg::GameObject> background = uiBackground;
  fadeThen(uiBackground, 0, 0.5f, [background] {
    if (background) background->setActive(false);
  });
}

}  // namespace game
