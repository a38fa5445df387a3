#pragma once
// A Basketball figure seat ("Basketball_1" … "Basketball_4"). The ball and the
// boat triggers come with the Basketball game's issue.
#include <string>

#include "arena/SumoGuySeat.h"

namespace game {

class BasketballController : public SumoGuySeat {
 public:
  PG_COMPONENT(BasketballController)
  std::string basketballerShootSound = "basketballerShootSound";
  void BasketballerBasketSound();
};

}  // namespace game
