#pragma once
// Set two: the figures of the MonsterTrucks, MotoCross, push-car and racing games.
#include "outfits/FigureHatSet.h"

namespace game {

class inGameCustomizationHats_2 : public FigureHatSet {
 public:
  PG_COMPONENT(inGameCustomizationHats_2)

 protected:
  std::span<const FigureHatGroup> groups() const override;
  std::string_view seatKeyPrefix() const override;
};

}  // namespace game
