#pragma once
// Moves a marker object along a bot course a little ahead of its bot; the
// bot steers toward the marker. The marker waits whenever its bot lags too far
// behind. Outside board use it runs from the scene's start to the end of the
// course; in board use it idles until activated and loops from the end back
// to the start.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ragdoll/nodeIndexes.h"
#include "ragdoll/pathCode.h"

namespace game {

class WaypointController;
class WaypointNode;

class WaypointFollower : public pg::Behaviour {
 public:
  PG_COMPONENT(WaypointFollower)

  bool debugMode = false;      // move even when the follower object lags behind
  bool adventureMode = false;  // board use: idle until activated, loop at the end
  bool isActive = false;       // board use: the marker may move
  bool putWedgedBotAtMarker = false;  // the board's bots: one that makes no headway is put at the marker
  pg::Ref<WaypointController> _waypointController;
  pg::Ref<pg::GameObject> followerObject;  // the body that follows the marker
  float speed = 0.5f;                      // units per second
  float minUpdateCooldown = 1, maxUpdateCooldown = 3;
  float followDistance = 8;
  float cooldown = 0;
  nodeIndexes nodeData;
  pg::Ref<WaypointNode> _waypointUpdater;  // the node new follow points come from
  pg::Vec3 followPoint{0, 0, 0};           // exactly zero means "no target"
  bool isReachedEnd = false;
  float timer = 0;

  void start() override;
  void update() override;

  // Board use: runs from a board position (its branch numbered from 1), or
  // from the course's start when none is given.
  void activateAdventureBot(std::optional<pathCode> position);
  // Back on the node of nodeData, the marker at the follower object (a respawn).
  void resetToNode();
  void setNodeData(const nodeIndexes& indices);
  void callNextNode();

  void remapReferences(const pg::CloneMap& map) override;

 private:
  // The node of nodeData becomes the point source and gives a new follow point.
  void takePointsFromCurrentNode();
  void drawCooldown();
  // A bot wedged on its way to the marker is put at the marker.
  void unwedgeBoardBot(float dt);

  pg::Vec3 headwayFrom_{0, 0, 0};
  float noHeadwaySeconds_ = 0;
};

}  // namespace game
