/*
 * Gives the bots something to run after: a marker per bot that follows a closed loop of waypoints.
 * arenaBotLoop supplies floor points on an ellipse; placeBotRunTargets raises them to root height,
 * builds one loop shared by the bots, and starts each marker at the point nearest to its ragdoll.
 * A bot that already has a target keeps it, so the map's own targets and the ragdolls must be in
 * place before the call.
 */
#include "scenes/prefabs/BotRunTargets.h"

#include <cmath>
#include <limits>
#include <string>

#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ragdoll/APRController.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"
#include "scenes/prefabs/RagdollBody.h"

namespace scenes {

namespace {
constexpr int kLoopPoints = 8;

// Loop index of the point nearest to p on the floor.
int nearestPoint(const std::vector<pg::Vec3>& points, pg::Vec3 p) {
  // An empty list would also give 0, so the caller makes sure there are points. On a tie the lower
  // index wins.
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    const pg::Vec3 d = points[i] - p;
    // Height is left out, and squared distances are enough to compare.
    const float flat = d.x * d.x + d.z * d.z;
    if (flat < bestDistance) {
      bestDistance = flat;
      best = static_cast<int>(i);
    }
  }
  return best;
}

game::WaypointController* buildLoop(pg::Scene& scene, const std::vector<pg::Vec3>& points) {
  auto* loop = scene.create("BotRunLoop");
  auto* controller = loop->addComponent<game::WaypointController>();
  auto* section = scene.create("Section", loop);
  auto* list = section->addComponent<game::WaypointNodeList>();
  for (size_t i = 0; i < points.size(); ++i) {
    auto* nodeObject = scene.create("Node_" + std::to_string(i), section);
    nodeObject->transform().setPosition(points[i]);
    // Nodes are added in the order of the points, so an index from nearestPoint is also the index
    // of the node in this list.
    list->nodeList.push_back(nodeObject->addComponent<game::WaypointNode>());
  }
  controller->waypoint.push_back(list);
  return controller;
}
}  // namespace

std::vector<pg::Vec3> arenaBotLoop(pg::Vec3 centre, float halfWidth, float halfDepth) {
  std::vector<pg::Vec3> points;
  // Angles k * 45 degrees: neighbours' sines never match, so no step is level in z.
  for (int k = 0; k < kLoopPoints; ++k) {
    const float a = static_cast<float>(k) * 2.0f * pg::kPi / kLoopPoints;
    // With half sizes 10 and 6 the first points are (10, 0), (7.07, 4.24) and (0, 6) in x and z
    // from the centre. A halfDepth of 0 would put them all at the same z.
    points.push_back(centre + pg::Vec3(halfWidth * std::cos(a), 0, halfDepth * std::sin(a)));
  }
  return points;
}

void placeBotRunTargets(pg::Scene& scene, const std::vector<pg::Vec3>& arenaLoop) {
  const float rootHeight = ragdollBody().parts[game::apr::Root].center.y;
  std::vector<pg::Vec3> points;
  for (const pg::Vec3& p : arenaLoop) {
    const pg::Vec3 node = p + pg::Vec3(0, rootHeight, 0);
    // The test comes after the raise and catches points within 0.00001 of the origin. A floor
    // point at y 0 passes as long as the root height is not close to zero; one exactly that height
    // below the origin is dropped.
    if (glm::dot(node, node) < 1e-10f) {
      pg::logLine("placeBotRunTargets: a loop point at the world origin would read as no target; dropped");
      continue;
    }
    points.push_back(node);
  }
  // Counted after the drops, so three points with two dropped end here as well. No chase markers
  // are made in that case either.
  if (points.size() < 2) {
    pg::logLine("placeBotRunTargets: a loop needs two points or more, got ", points.size(),
                "; no run targets placed");
    return;
  }

  // Built when the first bot needs it, so a map that has placed all targets itself gets no unused
  // loop.
  game::WaypointController* controller = nullptr;
  for (const game::Seat& seat : game::seats()) {
    if (seat.color == game::SeatColor::Blue) continue;  // never a bot
    auto* player = scene.findIncludingInactive(seat.playerObjectName());
    auto* apr = player ? player->getComponent<game::APRController>() : nullptr;
    if (!apr || !apr->Root) {
      pg::logLine("placeBotRunTargets: no ragdoll body \"", seat.playerObjectName(), "\"; its bot gets no run target");
      continue;
    }
    // Done before the check for an existing target, because a bot with a target from the map needs
    // its chase marker too.
    if (!apr->thisPlayer_nextTargetChaser)
      apr->thisPlayer_nextTargetChaser = scene.create(std::string(seat.name) + "ChaseMarker");
    if (apr->thisPlayer_nextTarget) continue;  // the map placed one of its own
    if (!controller) controller = buildLoop(scene, points);

    // Searches the filtered points, not arenaLoop, whose indexes shift once a point is dropped.
    const int first = nearestPoint(points, apr->Root->transform().position());
    auto* marker = scene.create(std::string(seat.name) + "RunTarget");
    auto* follower = marker->addComponent<game::WaypointFollower>();
    follower->_waypointController = controller;
    follower->followerObject = apr->Root.get();
    follower->speed = kBotRunTargetSpeed;
    // The loop runs the way the board's courses do: active from the start,
    // back to its first point after its last.
    follower->adventureMode = true;
    // Comes after the controller, the followed root, the speed and the mode are set, so the
    // follower is fully filled in when it starts from the nearest node.
    follower->activateAdventureBot(game::pathCode{0, 1, first});
    apr->thisPlayer_nextTarget = marker;
    // Blue was skipped at the top of the loop, which leaves Yellow for the default case.
    switch (seat.color) {
      case game::SeatColor::Red: controller->redFollower = follower; break;
      case game::SeatColor::Green: controller->greenFollower = follower; break;
      default: controller->yellowFollower = follower; break;
    }
  }
}

}  // namespace scenes
