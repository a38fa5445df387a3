/*
 * Maps addresses to course nodes and works out which address follows another. At start it writes
 * each node's address from its place in the lists. Later lookups go from section to chain to
 * index, and an address that fits no node yields null or an empty result, which callers must test.
 */
#include "ragdoll/WaypointController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"

namespace game {

void WaypointController::start() { nodeSetup(); }

void WaypointController::nodeSetup() {
  auto address = [](const std::vector<pg::Ref<WaypointNode>>& chain, int list, int fork) {
    for (size_t j = 0; j < chain.size(); ++j)
      if (auto* node = chain[j].get()) node->setAddress({list, fork, static_cast<int>(j)});
  };
  for (size_t i = 0; i < waypoint.size(); ++i) {
    const WaypointNodeList* s = waypoint[i].get();
    // A missing section is skipped but keeps its number, so the addresses of later sections still
    // equal their index in waypoint.
    if (!s) {
      pg::logLine(gameObject().name, ": waypoint section ", i, " is missing");
      continue;
    }
    const int list = static_cast<int>(i);
    if (!s->HaveFork) {
      address(s->nodeList, list, 0);
      continue;
    }
    const int forks = s->forkCount;
    // Branch numbers start at 0: a forkCount of 2 addresses forkOne as 0 and forkTwo as 1 and
    // leaves the other two lists untouched.
    if (forks > 0) address(s->forkOne, list, 0);
    if (forks > 1) address(s->forkTwo, list, 1);
    if (forks > 2) address(s->forkThree, list, 2);
    if (forks >= 4) address(s->forkFour, list, 3);
  }
}

const WaypointNodeList* WaypointController::section(int listNumber) const {
  if (listNumber < 0 || listNumber >= static_cast<int>(waypoint.size())) return nullptr;
  return waypoint[static_cast<size_t>(listNumber)].get();
}

WaypointNode* WaypointController::getNodeByIndex(const nodeIndexes& indices) const {
  const WaypointNodeList* s = section(indices.listNumber);
  const auto* chain = s ? s->chain(indices.forkIndex) : nullptr;
  if (!chain || indices.nodeIndex < 0 || indices.nodeIndex >= static_cast<int>(chain->size())) return nullptr;
  return (*chain)[static_cast<size_t>(indices.nodeIndex)].get();
}

std::optional<nodeIndexes> WaypointController::getNextNodeData(const nodeIndexes& indices) const {
  const WaypointNodeList* s = section(indices.listNumber);
  const auto* chain = s ? s->chain(indices.forkIndex) : nullptr;
  if (!chain) {
    pg::logLine(gameObject().name, ": no waypoint chain at section ", indices.listNumber, " branch ",
                indices.forkIndex, "; the course ends here");
    return std::nullopt;
  }
  // In a chain of three nodes, index 1 leads to 2, and index 2 falls through to the next section.
  // An empty chain falls through at once.
  if (indices.nodeIndex + 1 >= 0 && indices.nodeIndex + 1 < static_cast<int>(chain->size()))
    return nodeIndexes{indices.listNumber, indices.forkIndex, indices.nodeIndex + 1};
  if (indices.listNumber + 1 >= static_cast<int>(waypoint.size())) {
    pg::logLine("Path End");
    return std::nullopt;
  }
  // An unforked section keeps the old branch number, which chain ignores there; a forked one
  // replaces it with a drawn branch.
  nodeIndexes next{indices.listNumber + 1, indices.forkIndex, 0};
  if (const WaypointNodeList* following = section(next.listNumber); following && following->HaveFork)
    next.forkIndex = random().range(0, following->usableForkCount());
  return next;
}

void WaypointController::remapReferences(const pg::CloneMap& map) {
  // A cloned course must point at its own sections and followers, so each reference goes through
  // the clone map.
  for (auto& s : waypoint) map.remap(s);
  map.remap(redFollower);
  map.remap(greenFollower);
  map.remap(yellowFollower);
}

}  // namespace game
