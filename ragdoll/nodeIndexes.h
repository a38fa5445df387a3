#pragma once
// The address of one waypoint node: section, branch and place in the chain.
// A value: every holder keeps its own copy.
namespace game {

struct nodeIndexes {
  int listNumber = 0;  // section, index into the controller's sections
  int forkIndex = 0;   // branch of a forked section (0..3); ignored in an unforked one
  int nodeIndex = 0;   // place in the chain, from 0

  bool operator==(const nodeIndexes&) const = default;
};

}  // namespace game
