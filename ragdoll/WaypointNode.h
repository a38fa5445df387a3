#pragma once
// One node of a bot course. A spread node (straightRun false) hands out points
// scattered sideways across its width, so bots do not run in single file.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "ragdoll/nodeIndexes.h"

namespace game {

class WaypointNode : public pg::Behaviour {
 public:
  PG_COMPONENT(WaypointNode)

  bool straightRun = true;
  pg::Vec3 nodeSize{1, 1, 1};  // x is the sideways spread
  nodeIndexes nodeData;        // set by the controller at its start
  int ListIndex = 0, ForkIndex = 0, NodeIndex = 0;

  // The node's centre, or for a spread node a point up to half its width to either side along x.
  pg::Vec3 getRandomPoint() const;
  void setAddress(const nodeIndexes& address);
};

}  // namespace game
