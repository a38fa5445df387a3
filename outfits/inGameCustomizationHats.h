#pragma once
// Set one: the Chicken, Basketball, Combat (Shooting Range) and KnockOut figures.
#include "outfits/FigureHatSet.h"

namespace game {

class inGameCustomizationHats : public FigureHatSet {
 public:
  PG_COMPONENT(inGameCustomizationHats)

 protected:
  std::span<const FigureHatGroup> groups() const override;
  std::string_view seatKeyPrefix() const override;
};

}  // namespace game
