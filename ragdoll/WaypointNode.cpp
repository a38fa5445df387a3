/*
 * Supplies walking targets for one course node and stores the address given to it.
 */
#include "ragdoll/WaypointNode.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace game {

pg::Vec3 WaypointNode::getRandomPoint() const {
  const pg::Vec3 centre = transform().position();
  if (straightRun) return centre;
  // A width of 4 gives offsets between -2 and 2; y and z stay at the centre.
  const float half = nodeSize.x / 2;
  return centre + pg::Vec3(random().range(-half, half), 0, 0);
}

void WaypointNode::setAddress(const nodeIndexes& address) {
  nodeData = address;
  ListIndex = address.listNumber;
  ForkIndex = address.forkIndex;
  NodeIndex = address.nodeIndex;
}

}  // namespace game
