#pragma once
// The goal counter on the classic soccer ball, read by the mission watchers.
// The goal sequence raises `sayac` for a blue goal whose last touch was a blue
// head; the ball sets `yereDegdimi` when it lands after a blue touch. Match
// resets zero both, and each kick-off clears `yereDegdimi`.
#include "platform/core/Component.h"

namespace game {

class goalScript : public pg::Behaviour {
 public:
  PG_COMPONENT(goalScript)

  int sayac = 0;
  bool yereDegdimi = false;
};

}  // namespace game
