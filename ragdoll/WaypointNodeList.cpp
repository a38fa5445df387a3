/*
 * Selects a section's chain by branch index and keeps its node references valid across cloning.
 */
#include "ragdoll/WaypointNodeList.h"

#include <algorithm>

#include "ragdoll/WaypointNode.h"

namespace game {

const std::vector<pg::Ref<WaypointNode>>* WaypointNodeList::chain(int forkIndex) const {
  if (!HaveFork) return &nodeList;
  switch (forkIndex) {
    case 0: return &forkOne;
    case 1: return &forkTwo;
    case 2: return &forkThree;
    case 3: return &forkFour;
    default: return nullptr;
  }
}

// A count of 0 reads as 1 and a count of 7 as 4, matching the branches chain can return.
int WaypointNodeList::usableForkCount() const { return std::clamp(forkCount, 1, 4); }

void WaypointNodeList::remapReferences(const pg::CloneMap& map) {
  for (auto* list : {&nodeList, &forkOne, &forkTwo, &forkThree, &forkFour})
    for (auto& node : *list) map.remap(node);
}

}  // namespace game
