/*
 * Walks a marker from node to node toward a follow point, holding it back while its bot is
 * followDistance or more away, unless debugMode is set. On arrival update asks the controller for
 * the next address, and between arrivals it draws fresh points from the current node.
 * takePointsFromCurrentNode must run after nodeData changes, since setNodeData alone leaves the
 * old target in place.
 */
#include "ragdoll/WaypointFollower.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ragdoll/APRController.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointNode.h"

namespace game {

namespace {
// Arrival is judged along z only: the courses run along z.
constexpr float kArrivalDepth = 0.4f;
// A board bot walks straight at its marker, so a prop or a wall between them can
// hold it for good, and the board's turn waits on it for ever: a bot that makes
// less than this headway in this time, away from its marker, is put at it.
constexpr float kWedgedSeconds = 6;
constexpr float kHeadwayMetres = 0.5f;
constexpr float kAtMarkerMetres = 1.5f;
}  // namespace

void WaypointFollower::start() {
  if (!followerObject) pg::logLine("Waypoint Follower needs a Following Object");
  // In board use the first point comes from activateAdventureBot instead.
  if (adventureMode) return;
  takePointsFromCurrentNode();
  drawCooldown();
}

void WaypointFollower::update() {
  if (adventureMode && !isActive) return;
  if (!_waypointController || !followerObject) return;
  // The squared length is compared, so a point within 0.00001 of the origin counts as no target.
  if (glm::dot(followPoint, followPoint) < 1e-10f) return;
  if (isReachedEnd) return;
  pg::Transform& marker = transform();
  const pg::Vec3 here = marker.position();
  // This comes before the distance test, whose early return would otherwise skip the check for a
  // bot stuck far behind its marker.
  if (putWedgedBotAtMarker) unwedgeBoardBot(time().deltaTime());
  if (!debugMode && glm::distance(followerObject->transform().position(), here) >= followDistance) return;

  const float dt = time().deltaTime();
  timer += dt;
  const pg::Vec3 toPoint = followPoint - here;
  const float gap = glm::length(toPoint);
  const float stride = speed * dt;
  // At speed 0.5 a frame of 0.02 s gives a stride of 0.01. A gap no longer than the stride lands
  // exactly on the point, which prevents overshoot and a division by a zero gap.
  marker.setPosition(gap <= stride ? followPoint : here + toPoint * (stride / gap));

  if (std::fabs(marker.position().z - followPoint.z) < kArrivalDepth) callNextNode();
  if (isReachedEnd) return;
  // The timer grows only on frames in which the marker may move, so waiting for the bot does not
  // use up the cooldown.
  if (timer >= cooldown) {
    if (auto* node = _waypointUpdater.get()) followPoint = node->getRandomPoint();
    drawCooldown();
    timer = 0;
  }
}

void WaypointFollower::unwedgeBoardBot(float dt) {
  const pg::Vec3 body = followerObject->transform().position();
  const pg::Vec3 marker = transform().position();
  const auto flat = [](pg::Vec3 a, pg::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
  // Height is ignored. The reference spot moves only when one of these tests passes, so slow
  // progress adds up: five steps of 0.11 m in one direction count as headway.
  if (flat(body, headwayFrom_) > kHeadwayMetres || flat(body, marker) < kAtMarkerMetres) {
    headwayFrom_ = body;
    noHeadwaySeconds_ = 0;
    return;
  }
  noHeadwaySeconds_ += dt;
  if (noHeadwaySeconds_ < kWedgedSeconds) return;
  noHeadwaySeconds_ = 0;
  auto* apr = followerObject->getComponentInParent<APRController>();
  if (!apr) return;
  pg::logLine(gameObject().name, ": its bot made no headway for ", kWedgedSeconds, " s; it is put at the marker");
  // Only x and z come from the marker; the body keeps its own height. The headway count then
  // starts afresh from the new place.
  apr->teleportPlayer(marker.x, body.y, marker.z);
  headwayFrom_ = marker;
}

void WaypointFollower::callNextNode() {
  if (!_waypointController) {
    pg::logLine(gameObject().name, ": no waypoint controller to ask for the next node");
    return;
  }
  const std::optional<nodeIndexes> next = _waypointController->getNextNodeData(nodeData);
  if (!next) {
    if (!adventureMode) {
      isReachedEnd = true;
      return;
    }
    nodeData = {};
  } else {
    nodeData = *next;
  }
  takePointsFromCurrentNode();
}

void WaypointFollower::activateAdventureBot(std::optional<pathCode> position) {
  if (position) {
    // Board branches count from 1 and node addresses from 0, so a forkID of 2 becomes fork index
    // 1.
    nodeData = {position->listID, position->forkID - 1, position->tileID};
    WaypointNode* node = _waypointController ? _waypointController->getNodeByIndex(nodeData) : nullptr;
    if (node)
      transform().setPosition(node->transform().position());
    else
      pg::logLine(gameObject().name, ": no waypoint node at board position (", position->listID, ", ",
                  position->forkID, ", ", position->tileID, "); the marker stays where it is");
  } else {
    nodeData = {};
  }
  takePointsFromCurrentNode();
  isActive = true;
}

void WaypointFollower::resetToNode() {
  // With the marker at the bot the gap between them is zero, so the distance test does not hold
  // the marker back after a respawn.
  if (followerObject) transform().setPosition(followerObject->transform().position());
  takePointsFromCurrentNode();
}

void WaypointFollower::setNodeData(const nodeIndexes& indices) { nodeData = indices; }

void WaypointFollower::takePointsFromCurrentNode() {
  WaypointNode* node = _waypointController ? _waypointController->getNodeByIndex(nodeData) : nullptr;
  _waypointUpdater = node;
  if (!node) {
    // No node there: the marker stops rather than run to a stale point.
    pg::logLine(gameObject().name, ": no waypoint node at (", nodeData.listNumber, ", ", nodeData.forkIndex, ", ",
                nodeData.nodeIndex, "); the marker stops");
    // Zero is the value that update reads as no target.
    followPoint = {0, 0, 0};
    return;
  }
  followPoint = node->getRandomPoint();
}

void WaypointFollower::drawCooldown() { cooldown = random().range(minUpdateCooldown, maxUpdateCooldown); }

void WaypointFollower::remapReferences(const pg::CloneMap& map) {
  map.remap(_waypointController);
  map.remap(followerObject);
  map.remap(_waypointUpdater);
}

}  // namespace game
