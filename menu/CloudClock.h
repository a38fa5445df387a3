#pragma once
// One world-time entry the reward clock tries, in list order.
#include <string>

namespace game {

struct CloudClock {
  std::string name;  // for the log only
  std::string url;
  // The one layout the world-time reply is read in; an entry that asks for
  // another fails its attempts.
  std::string timeFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
};

}  // namespace game
