#pragma once
// A one-shot sparkle on a sprite: each time the object is switched on it grows
// and fades out, then switches itself off again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace scenes {

class SparkleBurst : public pg::Behaviour {
 public:
  PG_COMPONENT(SparkleBurst)
  float seconds = 0.9f;  // real time, so it plays out in slow motion too
  float startScale = 0.4f, endScale = 1.8f;
  void onEnable() override;

 private:
  pg::Routine play();
};

}  // namespace scenes
