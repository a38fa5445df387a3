/*
 * Each collision is reduced to the other object's layer, and touchDown runs two rules on it in
 * turn: the landing after a jump, then the footstep.
 */
#include "ragdoll/FeetContact.h"

#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"
#include "ragdoll/APRController.h"

namespace game {

void FeetContact::start() {
  const std::string& name = scene().name();
  // Silences both landing and step sounds on these maps; landings themselves are still handled.
  if (name == maps::Tanks || name == maps::Racing) walkieSoundFlag = false;
}

void FeetContact::onCollisionEnter(const pg::Collision& collision) { touchDown(otherLayerOf(collision)); }

void FeetContact::touchDown(int otherLayer) {
  APRController* apr = APR_Player.get();
  if (!apr) return;
  const bool ground = otherLayer == groundLayer();
  if (!apr->isJumping && apr->inAir && ground) {
    if (walkieSoundFlag) apr->playWalkSound(true);
    apr->PlayerLanded();
    pg::logLine("Player landed");
  }
  // inAir is read again here, so what PlayerLanded did to it decides whether the landing contact
  // also counts as a step.
  if (apr->isJumping || apr->inAir || !walkieSoundFlag || !ground) return;
  const Seat* seat = apr->ownSeat();
  if (!seat || !apr->useControls) return;
  auto& p = prefs();
  if (p.getInt(seat->joystickKey("isPressed")) == 1) {
    apr->playWalkSound(false);
  } else if (static_cast<float>(time().time()) - p.getFloat(seat->lowerKey("ReleaseTime")) <=
             releaseAfterSoundTime) {
    apr->playWalkSound(false);
  }
}

int FeetContact::otherLayerOf(const pg::Collision& collision) {
  return collision.gameObject ? collision.gameObject->layer() : -1;
}

int FeetContact::groundLayer() const { return pg::Layers::nameToLayer("Ground"); }

}  // namespace game
