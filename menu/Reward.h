#pragma once
// One entry of a reward table: the daily calendar's days and the timed
// reward's choices.
#include <string>

namespace game {

struct Reward {
  std::string unit;    // shown beside or instead of the amount
  int reward = 0;      // gold
  std::string sprite;  // the picture's sprite name
};

}  // namespace game
