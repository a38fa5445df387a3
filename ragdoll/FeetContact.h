#pragma once
// The contact handler on each foot of a ragdoll: a touch-down on "Ground"
// ends a jump's air state and sounds the footsteps.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class APRController;

class FeetContact : public pg::Behaviour {
 public:
  PG_COMPONENT(FeetContact)

  pg::Ref<APRController> APR_Player;
  float releaseAfterSoundTime = 0.35f;  // footsteps still sound this long after a stick release
  bool walkieSoundFlag = true;

  void start() override;
  void onCollisionEnter(const pg::Collision& collision) override;
  // The contact rule for a touch-down on a collider of the given layer.
  void touchDown(int otherLayer);

 private:
  static int otherLayerOf(const pg::Collision& collision);
  int groundLayer() const;
};

}  // namespace game
