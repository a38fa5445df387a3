#pragma once
// A RunAway boulder: it may kill one player (the body-impact rule clears
// canHurt), and it removes itself at the back wall.
#include "platform/core/Component.h"

namespace game {

class runAwayBall : public pg::Behaviour {
 public:
  PG_COMPONENT(runAwayBall)

  bool canHurt = true;

  void onCollisionEnter(const pg::Collision& collision) override;
};

}  // namespace game
