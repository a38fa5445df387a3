/*
 * Turns a stick's value into a seat's preference keys once a frame. update takes the value from
 * the widget or, when that is at rest, from the seat's keyboard and gamepad controls, and hands it
 * to writeKeys. writeKeys finds the start of a press through the colour's own flag and its end
 * through the stored pressed key. The object's name decides the seat; when no seat matches, no key
 * is written.
 */
#include "ragdoll/TamskJoystick.h"

#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Sprite.h"
#include "platform/window/SeatControls.h"

namespace game {

namespace {
// Keyboards and gamepads steer the seats too, through the window's one seat table.
pg::Vec2 seatControlsValue(pg::Engine& engine, const Seat& seat) {
  if (auto* controls = engine.findService<pg::SeatControls>()) return controls->seat(seat.index).stick;
  return pg::SeatControls::fromKeyboard(pg::Input::of(engine), seat.keys).stick;
}

void setSpriteShown(pg::GameObject& object, bool shown) {
  if (auto* sprite = object.getComponent<pg::Sprite>()) sprite->setEnabled(shown);
}

struct PressState {
  float* pressTime;
  float* releaseTime;
  bool* canGetInput;
};

// The pointers lead into the stick's own fields, so writing through them changes the component,
// and they must not outlive it. Blue also serves a colour value outside the four.
PressState stateOf(TamskJoystick& j, SeatColor c) {
  switch (c) {
    case SeatColor::Red: return {&j.redPressTime, &j.redReleaseTime, &j.redTouchCanGetInput};
    case SeatColor::Green: return {&j.greenPressTime, &j.greenReleaseTime, &j.greenTouchCanGetInput};
    case SeatColor::Yellow: return {&j.yellowPressTime, &j.yellowReleaseTime, &j.yellowTouchCanGetInput};
    case SeatColor::Blue: break;
  }
  return {&j.bluePressTime, &j.blueReleaseTime, &j.blueTouchCanGetInput};
}
}  // namespace

const Seat* TamskJoystick::ownSeat() const {
  for (auto& s : seats())
    if (gameObject().name == s.joystickObjectName()) return &s;
  return nullptr;
}

void TamskJoystick::start() {
  const Seat* seat = ownSeat();
  if (!seat) return;
  if (auto* stick = gameObject().getComponent<pg::Joystick>()) {
    // The widget keeps this callback in its list, so the callback tests a reference to the
    // behaviour instead of relying on a bare this.
    pg::Ref<TamskJoystick> self(this);
    stick->onRelease.push_back([self] {
      if (self) self->onPointerUp();
    });
  }
  // Clears what an earlier game may have left, as an idle stick does not write X and Y later.
  prefs().setFloat(seat->joystickKey("X"), 0);
  prefs().setFloat(seat->joystickKey("Y"), 0);
  prefs().setInt(seat->joystickKey("walkSoundBool"), 1);
}

void TamskJoystick::update() {
  // A switched-off stick lets go of its finger first, so it reads as released.
  if (!widgetInteractable()) NullPointerNow();
  writeKeys(widgetValue());
}

void TamskJoystick::writeKeys(pg::Vec2 v) {
  const Seat* seat = ownSeat();
  if (!seat) return;
  auto& p = prefs();
  const PressState st = stateOf(*this, seat->color);
  const float now = static_cast<float>(time().time());
  const std::string pressedKey = seat->joystickKey("isPressed");
  if (v.x != 0 || v.y != 0) {
    p.setInt(pressedKey, 1);
    // The flag is raised again only at release, so the press time marks the first frame of a hold
    // and not the latest one.
    if (*st.canGetInput) {
      *st.pressTime = now;
      *st.canGetInput = false;
    }
    p.setFloat(seat->joystickKey("X"), v.x);
    p.setFloat(seat->joystickKey("Y"), v.y);
  } else if (p.getInt(pressedKey) != 0) {
    // The release frame; also clears a pressed key left over from an earlier game.
    p.setInt(pressedKey, 0);
    *st.releaseTime = now;
    p.setFloat(seat->lowerKey("ReleaseTime"), now);
    *st.canGetInput = true;
    // A press shorter than 0.1 s is a tap: pressed at 2.00 and released at 2.06 asks for a jump,
    // released at 2.25 it does not.
    if (now - *st.pressTime < 0.1f) p.setInt(seat->lowerKey("PlayerJumpInput"), 1);
    p.setFloat(seat->joystickKey("X"), 0);
    p.setFloat(seat->joystickKey("Y"), 0);
  }
  // An idle stick writes neither pressed nor X and Y: a bot may own them meanwhile.
  const bool window = *st.releaseTime > 0 && now - *st.releaseTime < 0.1f;
  // Written on every frame, idle ones too, so the key falls back to 0 once 0.1 s have passed since
  // the release. The test for a release time above 0 keeps a stick that was never released from
  // opening the window in the scene's first moments.
  p.setInt(seat->lowerKey("PlayerReleaseWalk"), window ? 1 : 0);
}

void TamskJoystick::onPointerUp() {
  if (const Seat* seat = ownSeat()) prefs().setInt(seat->joystickKey("walkSoundBool"), 1);
}

void TamskJoystick::disableThisJoystick() {
  if (ownSeat()) setStickShown(gameObject(), false);
}

void TamskJoystick::enableThisJoystick() {
  if (ownSeat()) setStickShown(gameObject(), true);
}

// --- widget access ---------------------------------------------------------------------------------------
pg::Vec2 TamskJoystick::widgetValue() const {
  const Seat* seat = ownSeat();
  // A switched-off stick reads zero even while keys are held, so disabling it also cuts off the
  // keyboard and gamepad, and writeKeys sees a release.
  if (!seat || !widgetInteractable()) return {0, 0};
  if (auto* stick = gameObject().getComponent<pg::Joystick>(); stick && stick->value() != pg::Vec2(0, 0))
    return stick->value();
  return seatControlsValue(engine(), *seat);
}

bool TamskJoystick::widgetInteractable() const {
  auto* stick = gameObject().getComponent<pg::Joystick>();
  return stick ? stick->interactable : interactable_;
}

void TamskJoystick::NullPointerNow() {
  if (auto* stick = gameObject().getComponent<pg::Joystick>(); stick && stick->isPressed()) stick->dropPointer();
}

void TamskJoystick::setStickShown(pg::GameObject& stick, bool shown) {
  // Both flags are set because widgetInteractable falls back on the behaviour's own flag when the
  // object has no stick widget.
  if (auto* j = stick.getComponent<TamskJoystick>()) j->interactable_ = shown;
  if (auto* widget = stick.getComponent<pg::Joystick>()) widget->setInteractable(shown);
  setSpriteShown(stick, shown);
  for (const char* child : {"Visual", "Handle"})
    if (auto* t = stick.transform().find(child)) setSpriteShown(t->gameObject(), shown);
}

}  // namespace game
