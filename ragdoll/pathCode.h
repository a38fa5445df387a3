#pragma once
// A position on the party board's course. The board numbers its branches from
// 1; waypoint followers take it to find the node a board bot moves to.
namespace game {

struct pathCode {
  int listID = 0;  // section of the course
  int forkID = 1;  // branch of a forked section, from 1
  int tileID = 0;  // place in the chain
};

}  // namespace game
