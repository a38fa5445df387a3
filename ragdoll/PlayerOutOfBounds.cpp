/*
 * Maps whatever enters the volume to a seat by its layer, then either respawns that seat's ragdoll
 * or eliminates it. Respawns, resets and teleports all go through moveRagdoll, which relies on the
 * standing pose recorded in awake, so that must have run first. The per-seat getters hide the four
 * sets of colour fields from the rest of the code. PlayerPhysics is one scratch list shared by all
 * seats, refilled by collectBodies before each use, so its contents belong to whichever seat was
 * handled last. A controller's canRespawnFlag keeps several parts of one body from causing several
 * respawns.
 */
#include "ragdoll/PlayerOutOfBounds.h"

#include <algorithm>

#include "match/GameController.h"
#include "match/Seat.h"
#include "menu/GameTable.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"
#include "ragdoll/CheckPoint.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/LevelKit.h"
#include "ragdoll/MiniGameController.h"
#include "ragdoll/ResetPoint.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"

namespace game {

namespace {
// Null means the layer belongs to no seat, which is how onTriggerEnter ignores everything but
// ragdoll parts.
const Seat* seatOfLayer(int layer) {
  for (const Seat& s : seats())
    if (s.layer == layer) return &s;
  return nullptr;
}
}  // namespace

// The pose has to be taken here, while the bodies still stand as built; recorded after play began,
// it would make moveRagdoll restore a tumbled body.
void PlayerOutOfBounds::awake() {
  for (const Seat& seat : seats()) {
    const std::string name = "ResetPoint" + std::string(seat.name);
    resetPoint(seat) = scene().find(name);
    if (!resetPoint(seat)) pg::logLine("PlayerOutOfBounds: no \"", name, "\" in this scene");
    recordRestPose(seat);
  }
  if (auto* c = pg::Camera::main(scene())) cam = &c->gameObject();
}

pg::Ref<pg::GameObject>& PlayerOutOfBounds::playerObject(const Seat& seat) {
  switch (seat.color) {
    case SeatColor::Blue: return APR_Player_Blue;
    case SeatColor::Red: return APR_Player_Red;
    case SeatColor::Green: return APR_Player_Green;
    default: return APR_Player_Yellow;
  }
}

pg::Ref<pg::GameObject>& PlayerOutOfBounds::rootBody(const Seat& seat) {
  switch (seat.color) {
    case SeatColor::Blue: return APR_Root_Blue;
    case SeatColor::Red: return APR_Root_Red;
    case SeatColor::Green: return APR_Root_Green;
    default: return APR_Root_Yellow;
  }
}

// Returns the field itself by reference, so awake can fill the slot through the same getter that
// later code reads.
pg::Ref<pg::GameObject>& PlayerOutOfBounds::resetPoint(const Seat& seat) {
  switch (seat.color) {
    case SeatColor::Blue: return resetPointBlue;
    case SeatColor::Red: return resetPointRed;
    case SeatColor::Green: return resetPointGreen;
    default: return resetPointYellow;
  }
}

APRController* PlayerOutOfBounds::ragdollOf(const Seat& seat) {
  auto* player = playerObject(seat).get();
  return player ? player->getComponent<APRController>() : nullptr;
}

void PlayerOutOfBounds::recordRestPose(const Seat& seat) {
  // Seat indices start at 1 and the arrays at 0. Clearing first leaves an empty pose when the
  // player or root is unset, and moveRagdoll then falls back to plain offsets.
  auto& pose = restPose_[seat.index - 1];
  pose.clear();
  auto* player = playerObject(seat).get();
  auto* root = rootBody(seat).get();
  if (!player || !root) return;
  rootRest_[seat.index - 1] = root->transform().localPosition();
  const pg::Vec3 rootAt = root->transform().position();
  // Taking the root's rotation out lets the pose be replayed at another place and heading. With an
  // unturned root at (0, 1, 0), a part at (0, 2, 0) is stored as (0, 1, 0); replayed round a root
  // at (5, 3, 0) with no turn, it lands at (5, 4, 0).
  const pg::Quat toRoot = glm::inverse(root->transform().rotation());
  for (auto* rb : player->getComponentsInChildren<pg::Rigidbody>(true))
    pose.push_back({rb, toRoot * (rb->transform().position() - rootAt), toRoot * rb->transform().rotation()});
}

namespace {
// The heading the body has now, upright: a body that stood keeps its facing,
// and one that tumbled stands up facing the way its root pointed.
pg::Quat standingFacing(const pg::GameObject* root) {
  if (!root) return pg::identityQuat();
  const pg::Quat r = root->transform().rotation();
  pg::Vec3 forward = r * pg::vec3::forward;
  forward.y = 0;
  // Under 0.2 the forward axis is within about 11.5 degrees of vertical, and its flattened
  // remainder is too short to give a steady heading.
  if (glm::length(forward) < 0.2f) {
    // Pointing up or down: the back or the belly gives the heading.
    forward = r * pg::vec3::down;
    forward.y = 0;
  }
  // Guards the normalisation below, since a zero vector has no direction.
  if (glm::length(forward) < 1e-4f) return pg::identityQuat();
  return pg::lookRotation(glm::normalize(forward));
}
}  // namespace

void PlayerOutOfBounds::collectBodies(const Seat& seat) {
  PlayerPhysics.clear();
  if (auto* player = playerObject(seat).get())
    for (auto* rb : player->getComponentsInChildren<pg::Rigidbody>(true)) PlayerPhysics.emplace_back(rb);
}

// Refs that have become empty since the list was collected are skipped.
void PlayerOutOfBounds::setCollectedKinematic(bool on) {
  for (auto& rb : PlayerPhysics)
    if (rb) rb->setKinematic(on);
}

void PlayerOutOfBounds::moveRagdoll(const Seat& seat, pg::Vec3 target) {
  auto* player = playerObject(seat).get();
  if (!player) {
    pg::logLine("PlayerOutOfBounds: no player object for ", seat.name, "; nothing moved");
    return;
  }
  // A grab joint left across the move would pull the two bodies together
  // through whatever lies between them, tearing both.
  releaseGrabs(seat);
  collectBodies(seat);
  // Kinematic bodies do not answer to forces or joints, so the parts can be placed one after
  // another without the half-moved skeleton pulling on them.
  setCollectedKinematic(true);
  // A body that fell tumbling would arrive with its limbs in the floor if it
  // kept its pose, so each part goes to its standing place round the root,
  // turned the way the body faces. Bodies added after the build (none are by
  // the prefab) keep their offset from the root.
  auto* root = rootBody(seat).get();
  // This position, the offsets and the facing must all be read before the player object moves,
  // because that move carries its children along.
  const pg::Vec3 rootBefore = root ? root->transform().position() : player->transform().position();
  std::vector<pg::Vec3> offsets;
  // An empty ref still adds an entry, which keeps offsets[i] matched to PlayerPhysics[i].
  for (auto& rb : PlayerPhysics) offsets.push_back(rb ? rb->transform().position() - rootBefore : pg::Vec3(0));
  const pg::Quat facing = standingFacing(root);
  player->transform().setPosition(target);
  if (root) {
    // During play the root body wanders away from its player object. Restoring its local place
    // brings it back to the target: with a rest place of (0, 1, 0) and an unturned, unscaled
    // player moved to (5, 0, 0), the root ends at (5, 1, 0).
    root->transform().setLocalPosition(rootRest_[seat.index - 1]);
    root->transform().setRotation(facing);
  }
  const pg::Vec3 rootAfter = root ? root->transform().position() : target;
  const auto& pose = restPose_[seat.index - 1];
  for (size_t i = 0; i < PlayerPhysics.size(); ++i) {
    auto* rb = PlayerPhysics[i].get();
    // The root is already placed, and the other parts are measured from it.
    if (!rb || &rb->gameObject() == root) continue;
    auto rest = std::find_if(pose.begin(), pose.end(), [&](const RestPart& p) { return p.body.get() == rb; });
    if (rest == pose.end()) {
      rb->transform().setPosition(rootAfter + offsets[i]);
      continue;
    }
    // The stored offset is in the root's frame, so turning it by facing swings the whole standing
    // pose round to the new heading.
    rb->transform().setPosition(rootAfter + facing * rest->offset);
    rb->transform().setRotation(facing * rest->rotation);
  }
  setCollectedKinematic(false);
  // Drops the speed of the fall, which would otherwise carry on at the new place.
  for (auto& rb : PlayerPhysics)
    if (rb) {
      rb->setVelocity({0, 0, 0});
      rb->setAngularVelocity({0, 0, 0});
    }
}

// Goes through every seat's hands, the moved seat's included. The moved ragdoll's own hands drop
// whatever they hold, while another seat's hand opens only if the held body's root object carries
// the moved controller. A joint with no connected body counts only for the moved ragdoll's own
// hands.
void PlayerOutOfBounds::releaseGrabs(const Seat& seat) {
  APRController* moved = ragdollOf(seat);
  if (!moved) return;
  for (const Seat& other : seats()) {
    APRController* holder = ragdollOf(other);
    if (!holder) continue;
    for (HandContact* hand : {holder->GrabRight.get(), holder->GrabLeft.get()}) {
      pg::FixedJoint* grab = hand ? hand->grabJoint() : nullptr;
      if (!grab) continue;
      pg::Rigidbody* held = grab->connectedBody.get();
      if (holder == moved || (held && ragdollOfPart(held->gameObject()) == moved)) hand->letGo();
    }
  }
}

// Goes exactly where it is told: unlike resetPlayer it neither checks canRespawnFlag nor steps
// aside for a body already there. An unknown colour name does nothing.
void PlayerOutOfBounds::teleportPlayer(float x, float y, float z, const std::string& playerColor,
                                       bool respawnSoundPlay) {
  const Seat* seat = seatByName(playerColor);
  if (!seat) return;
  pg::logLine(playerColor, " / (", x, ", ", y, ", ", z, ")");
  moveRagdoll(*seat, {x, y, z});
  if (respawnSoundPlay)
    if (auto* apr = ragdollOf(*seat)) apr->PlayRespawnSound();
}

void PlayerOutOfBounds::resetPlayer(const std::string& Col, bool respawnSound) {
  const Seat* seat = seatByName(Col);
  APRController* apr = seat ? ragdollOf(*seat) : nullptr;
  // While the flag is down a repeated call does nothing at all, not even play the sound.
  if (!apr || !apr->canRespawnFlag) return;
  apr->canRespawnFlag = false;
  apr->startCoroutine("canRespawnFlagNum");
  pg::logLine("PlayerOutOfBounds: reset ", Col, " to its reset point");
  if (auto* point = resetPoint(*seat).get()) {
    moveRagdoll(*seat, respawnTarget(*seat, point->transform().position()));
    // Counted only when the body was really moved; a seat without a reset point still uses up its
    // flag and can still play the sound.
    ++apr->respawnCount;
  } else
    pg::logLine("PlayerOutOfBounds: ", Col, " has no reset point; it stays where it is");
  if (respawnSound) apr->PlayRespawnSound();
}

// The bodies stay kinematic until unkinematePlayer is called for the same colour, or until a
// moveRagdoll of that seat, which ends by making them physical again.
void PlayerOutOfBounds::kinematePlayer(const std::string& kColor) {
  const Seat* seat = seatByName(kColor);
  if (!seat) return;
  collectBodies(*seat);
  setCollectedKinematic(true);
}

void PlayerOutOfBounds::unkinematePlayer(const std::string& kColor) {
  const Seat* seat = seatByName(kColor);
  if (!seat) return;
  // Collected afresh, because the shared list may hold another seat's bodies by now.
  collectBodies(*seat);
  setCollectedKinematic(false);
}

// A falling ragdoll enters part by part. The first part to arrive lowers canRespawnFlag in
// respawn, and later parts are turned away while it is down. In elimination mode the controller
// must also still be alive, and any other workModeType leaves the body alone.
void PlayerOutOfBounds::onTriggerEnter(pg::Collider& other) {
  if (checkedTrigger) return;
  const Seat* seat = seatOfLayer(other.gameObject().layer());
  APRController* apr = seat ? ragdollOf(*seat) : nullptr;
  if (!apr) return;
  if (!instantDeadMode) {
    if (apr->canRespawnFlag) respawn(*seat, *apr);
    return;
  }
  if (workModeType == "KnockOut" && apr->canRespawnFlag && apr->isPlayerAlive) eliminate(*seat, *apr);
}

void PlayerOutOfBounds::respawn(const Seat& seat, APRController& apr) {
  // Raised for the length of the move, so an entry reported meanwhile returns at once, whichever
  // seat it belongs to.
  checkedTrigger = true;
  apr.canRespawnFlag = false;
  apr.startCoroutine("canRespawnFlagNum");
  const bool blue = seat.color == SeatColor::Blue;
  const bool onePerson = prefs().getInt("playerCount") == 1;
  auto* root = rootBody(seat).get();
  pg::Vec3 cameraOffset{0, 0, 0};
  // Measured before the move and applied after it, so the view jumps along with the player. A
  // camera at (0, 10, -8) over a root at (0, -5, 0) gives (0, 15, -8); with the root now at (20,
  // 1, 0) the camera goes to (20, 16, -8).
  if (blue && onePerson && cam && root) cameraOffset = cam->transform().position() - root->transform().position();
  if (auto* point = resetPoint(seat).get()) {
    moveRagdoll(seat, respawnTarget(seat, point->transform().position()));
    ++apr.respawnCount;
  } else {
    pg::logLine("PlayerOutOfBounds: ", seat.name, " has no reset point; it stays where it is");
  }
  if (blue && instantCameraUpdate && onePerson && cam && root)
    cam->transform().setPosition(root->transform().position() + cameraOffset);
  checkedTrigger = false;
  // Blue is left out here because resumeBotFollower knows followers for the other three colours
  // only.
  if (!blue && scene().buildIndex() <= kLastOnePersonSlot) resumeBotFollower(seat);
  apr.PlayRespawnSound();
}

pg::Vec3 PlayerOutOfBounds::respawnTarget(const Seat& seat, pg::Vec3 point) {
  // Seats that passed the same checkpoint share its spawn place; a body put
  // into another one is thrown apart by the two pushing out of each other.
  constexpr float kCrowded = 1.5f, kSeatSpacing = 2.0f;
  for (const Seat& other : seats()) {
    if (other.index == seat.index) continue;
    auto* root = rootBody(other).get();
    if (!root) continue;
    pg::Vec3 d = root->transform().position() - point;
    // Only the distance on the ground counts, so a body high above or far below the point still
    // makes it crowded.
    d.y = 0;
    // The step aside depends on the seat's own index: seats 1 to 4 go to x offsets -3, -1, 1 and
    // 3. Two seats moved aside from one point therefore still land 2 apart.
    if (glm::length(d) < kCrowded)
      return point + pg::Vec3((static_cast<float>(seat.index) - 2.5f) * kSeatSpacing, 0, 0);
  }
  return point;
}

// Follows the chain from reset point to last checkpoint to spawn node, where each link may be
// missing. The log names the first one that is.
void PlayerOutOfBounds::resumeBotFollower(const Seat& seat) {
  WaypointController* course = _miniGameController ? _miniGameController->_waypointController.get() : nullptr;
  WaypointFollower* follower = nullptr;
  if (course) {
    if (seat.color == SeatColor::Red) follower = course->redFollower.get();
    if (seat.color == SeatColor::Green) follower = course->greenFollower.get();
    if (seat.color == SeatColor::Yellow) follower = course->yellowFollower.get();
  }
  auto* point = resetPoint(seat).get();
  auto* record = point ? point->getComponent<ResetPoint>() : nullptr;
  CheckPoint* checkpoint = record ? record->lastCheckpoint.get() : nullptr;
  WaypointNode* node = checkpoint ? checkpoint->spawnNode.get() : nullptr;
  // A course built without one of these leaves the bot's marker where it is.
  if (!follower || !node) {
    pg::logLine("PlayerOutOfBounds: ", seat.name, "'s bot keeps its course position (",
                !follower ? "no follower" : !record ? "no ResetPoint" : !checkpoint ? "no last checkpoint" : "no spawn node",
                ")");
    return;
  }
  // The node data must be set first, as resetToNode takes no argument and works from what the
  // follower already holds.
  follower->setNodeData(node->nodeData);
  follower->resetToNode();
}

void PlayerOutOfBounds::eliminate(const Seat& seat, APRController& apr) {
  collectBodies(seat);
  apr.PlayerDead("knockOut");
  // The shadow is looked up in the scene by the seat's lower-case name, apart from the player
  // object, so hiding the body's meshes would not cover it.
  if (auto* shadow = scene().findIncludingInactive(std::string(seat.lower) + "PlayerShadow")) {
    if (auto* blob = shadow->getComponent<pg::BlobShadow>()) blob->setEnabled(false);
    if (auto* mesh = shadow->getComponent<pg::MeshRenderer>()) mesh->setEnabled(false);
  }
  playerMeshDisabler(playerObject(seat).get());
}

void PlayerOutOfBounds::playerMeshDisabler(pg::GameObject* meshRoot) {
  if (!meshRoot) return;
  auto* controllerObject = scene().find("_Scene");
  auto* gc = controllerObject ? controllerObject->getComponent<GameController>() : nullptr;
  // Once the game is over the body stays visible; without a GameController in the scene it is
  // hidden as usual.
  if (gc && gc->gameController_GameOver) return;
  // The skinned mesh and the separate part renderers are each switched off if present, so either
  // way of drawing the body ends up hidden.
  if (auto* mesh = meshRoot->transform().find("Onesie/Mesh"))
    if (auto* skinned = mesh->gameObject().getComponent<pg::SkinnedMeshRenderer>()) skinned->setEnabled(false);
  // The body is drawn by its parts' "Visual" children.
  for (auto* renderer : meshRoot->getComponentsInChildren<pg::MeshRenderer>(true))
    if (renderer->gameObject().name == "Visual") renderer->setEnabled(false);
  if (auto* other = meshRoot->transform().find("Onesie/Armature/APR_Root/Other")) other->gameObject().setActive(false);
  if (auto* apr = meshRoot->getComponent<APRController>()) apr->localIndicatorDisable();
}

}  // namespace game
