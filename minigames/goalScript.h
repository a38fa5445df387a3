#pragma once
// The goal counter on the classic soccer ball. The match resets zero it; the
// mission watchers read it. Nothing raises `sayac` or sets `yereDegdimi` yet:
// the mission rules that would give them meaning are still to come.
#include "platform/core/Component.h"

namespace game {

class goalScript : public pg::Behaviour {
 public:
  PG_COMPONENT(goalScript)

  int sayac = 0;
  bool yereDegdimi = false;
};

}  // namespace game
