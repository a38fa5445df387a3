#pragma once
// Beside the network reachability check: keeps the last state's name in
// "netStatus_", which the online client reads before it sends anything.
#include <string>

#include "platform/core/Component.h"

namespace game {

class SkeletonQelExample : public pg::Behaviour {
 public:
  PG_COMPONENT(SkeletonQelExample)
  std::string netStatus;
  void start() override;
};

}  // namespace game
