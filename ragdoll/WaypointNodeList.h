#pragma once
// One section of a bot course: a chain of nodes, or up to four alternative
// chains (forks) of which each bot takes one at random every time it enters.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class WaypointNode;

class WaypointNodeList : public pg::Behaviour {
 public:
  PG_COMPONENT(WaypointNodeList)

  bool HaveFork = false;
  std::vector<pg::Ref<WaypointNode>> nodeList;  // the chain of an unforked section
  int forkCount = 1;                            // branches of a forked section, 1 to 4
  std::vector<pg::Ref<WaypointNode>> forkOne, forkTwo, forkThree, forkFour;

  // The chain a branch index names: the one chain of an unforked section (the
  // index plays no part), or branch 0..3 of a forked one; null for any other
  // index in a forked section, so a bad address reads as no node.
  const std::vector<pg::Ref<WaypointNode>>* chain(int forkIndex) const;
  // forkCount kept to 1..4, whatever the scene wrote.
  int usableForkCount() const;

  void remapReferences(const pg::CloneMap& map) override;
};

}  // namespace game
