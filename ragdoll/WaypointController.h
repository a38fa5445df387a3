#pragma once
// The bot course of a map: its sections in order, each a chain of nodes or a
// fork of up to four chains, and the followers of the three bot seats.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ragdoll/nodeIndexes.h"

namespace game {

class WaypointNode;
class WaypointNodeList;
class WaypointFollower;

class WaypointController : public pg::Behaviour {
 public:
  PG_COMPONENT(WaypointController)

  std::vector<pg::Ref<WaypointNodeList>> waypoint;  // sections in course order
  pg::Ref<WaypointFollower> redFollower, greenFollower, yellowFollower;

  void start() override;

  // Gives every node its address (section, branch, place in the chain).
  void nodeSetup();
  // The node at an address, or null when the address names none.
  WaypointNode* getNodeByIndex(const nodeIndexes& indices) const;
  // The address after this one; entering a forked section draws its branch
  // anew. None at the end of the course.
  std::optional<nodeIndexes> getNextNodeData(const nodeIndexes& indices) const;

  void remapReferences(const pg::CloneMap& map) override;

 private:
  const WaypointNodeList* section(int listNumber) const;
};

}  // namespace game
