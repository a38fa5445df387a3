/*
 * Switches a board seat's ragdoll between moving and standing still, and steers seat 1 through its
 * joystick's preference keys when the board plays it. Each activate call is undone by the
 * deactivate call of the same kind, which also turns the trigger off. While autoSteer is on,
 * update rewrites the stick from the direction to the follow target.
 */
#include "modes/AdventurePlayerController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "match/Seat.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"

namespace game {

void AdventurePlayerController::setTrigger(bool on) {
  if (auto* o = triggerCollider.get()) o->setActive(on);
}

void AdventurePlayerController::activatePlayer() {
  setTrigger(true);
  if (auto* r = _controller.get()) {
    r->unkinematePlayer();
    r->enableThisJoystick();
  }
}

void AdventurePlayerController::activateBot() {
  setTrigger(true);
  if (auto* r = _controller.get()) {
    r->unkinematePlayer();
    r->botMode = true;
  }
  // The ragdoll steers the other seats' bots itself; seat 1 goes by its stick.
  autoSteer = playerNumber == 1;
}

void AdventurePlayerController::update() {
  if (!autoSteer) return;
  auto* r = _controller.get();
  auto* target = r ? r->thisPlayer_nextTarget.get() : nullptr;
  if (!r || !r->Root || !target) return;
  // Height is dropped, so only the flat distance counts. A target 3 away in x and 4 in z gives
  // length 5 and the stick (-0.6, -0.8); under 0.5 the stick is let go, which also avoids dividing
  // by zero.
  pg::Vec3 d = target->transform().position() - r->Root->transform().position();
  d.y = 0;
  const float len = glm::length(d);
  // A stick pushed up walks toward -z and one pushed right toward -x.
  if (len < 0.5f)
    writeStick(0, 0, false);
  else
    writeStick(-d.x / len, -d.z / len, true);
}

void AdventurePlayerController::writeStick(float x, float y, bool pressed) {
  const Seat* seat = seatByIndex(playerNumber);
  if (!seat) return;
  auto& p = prefs();
  p.setFloat(seat->joystickKey("X"), x);
  p.setFloat(seat->joystickKey("Y"), y);
  p.setInt(seat->joystickKey("isPressed"), pressed ? 1 : 0);
}

void AdventurePlayerController::deactivePlayer() {
  pg::logLine("disable");
  auto* r = _controller.get();
  if (r) r->disableThisJoystick();
  setTrigger(false);
  if (r) r->kinematePlayer();
}

void AdventurePlayerController::deactivateBot() {
  // The stick is let go here because update stops writing once autoSteer is off, and the last push
  // would stay in the preferences.
  if (autoSteer) writeStick(0, 0, false);
  autoSteer = false;
  setTrigger(false);
  if (auto* r = _controller.get()) {
    r->kinematePlayer();
    r->botMode = false;
  }
}

void AdventurePlayerController::setColor(pg::Color color) {
  if (auto* m = playerMesh.get()) m->material().color = color;
}

void AdventurePlayerController::resetPlayer() {
  if (auto* r = _controller.get()) r->resetPlayer();
}

void AdventurePlayerController::remapReferences(const pg::CloneMap& map) {
  map.remap(_controller);
  map.remap(playerMesh);
  map.remap(triggerCollider);
}

}  // namespace game
