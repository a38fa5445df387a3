#pragma once
// A person's seat controls beyond the stick, on the ragdoll player: the seat's
// button key (or the pad's A button) presses and releases the one-button
// control, and a quick tap of the stick (the seat's tap key) asks for a jump.
#include "platform/core/Component.h"

namespace game {

struct Seat;
class APRController;

class SeatButtonInput : public pg::Behaviour {
 public:
  PG_COMPONENT(SeatButtonInput)

  void start() override;
  void update() override;

 private:
  const Seat* ownSeat() const;
  // Bots play seats 2-4 in one-person play, and seats above the people count sit out.
  bool personPlays(const Seat& seat) const;
};

}  // namespace game
