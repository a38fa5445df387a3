/*
 * Finds the seat whose player object name matches its own object, then passes two kinds of input
 * to the controller: a stored one-shot jump tap and the seat's button. The tap is handled before
 * the check for a person, so it also works for a seat no person plays.
 */
#include "ragdoll/SeatButtonInput.h"

#include "match/Seat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/input/Input.h"
#include "platform/window/SeatControls.h"
#include "ragdoll/APRController.h"

namespace game {

const Seat* SeatButtonInput::ownSeat() const {
  for (auto& s : seats())
    if (gameObject().name == s.playerObjectName()) return &s;
  return nullptr;
}

// Blue counts as a person whatever the stored number; the other seats need at least two people and
// a seat in play.
bool SeatButtonInput::personPlays(const Seat& seat) const {
  const int people = prefs().getInt("playerCount");
  if (seat.color == SeatColor::Blue) return true;
  return people > 1 && seatInPlay(people, seat.index);
}

void SeatButtonInput::start() {
  // The tap key outlives games in the store; an old tap must not jump this one.
  if (const Seat* seat = ownSeat()) prefs().setInt(seat->lowerKey("PlayerJumpInput"), 0);
}

void SeatButtonInput::update() {
  const Seat* seat = ownSeat();
  auto* apr = gameObject().getComponent<APRController>();
  if (!seat || !apr) return;
  auto& p = prefs();
  const std::string tapKey = seat->lowerKey("PlayerJumpInput");
  if (p.getInt(tapKey) == 1) {
    // Cleared before the jump, so one tap gives one jump.
    p.setInt(tapKey, 0);
    apr->jumpPlayer();
  }
  if (!personPlays(*seat)) return;
  auto* controls = engine().findService<pg::SeatControls>();
  // Without the controls service the seat's own keys are read straight from the keyboard.
  const pg::SeatControl c =
      controls ? controls->seat(seat->index) : pg::SeatControls::fromKeyboard(pg::Input::of(engine()), seat->keys);
  if (c.buttonDown) apr->movePlayerButtonDown_234();
  if (c.buttonUp) apr->movePlayerButtonUp_234();
}

}  // namespace game
