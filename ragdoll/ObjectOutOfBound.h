#pragma once
// The out-of-bounds volume for loose props: a prop that falls into it is put
// back at a fixed point, keeping its velocity.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class ObjectOutOfBound : public pg::Behaviour {
 public:
  PG_COMPONENT(ObjectOutOfBound)

  pg::Ref<pg::GameObject> objResetPoint;

  void onTriggerEnter(pg::Collider& other) override;
};

}  // namespace game
