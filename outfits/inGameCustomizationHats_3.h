#pragma once
// Set three: the Reflex, Run, RunAway and Soccer (Hockey) figures.
#include "outfits/FigureHatSet.h"

namespace game {

class inGameCustomizationHats_3 : public FigureHatSet {
 public:
  PG_COMPONENT(inGameCustomizationHats_3)

 protected:
  std::span<const FigureHatGroup> groups() const override;
  std::string_view seatKeyPrefix() const override;
};

}  // namespace game
