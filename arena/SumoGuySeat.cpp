/*
 * Builds the seat's visible model at start and again on an offline reset.
 */
#include "arena/SumoGuySeat.h"

#include "outfits/FigureHatSet.h"
#include "platform/core/Preferences.h"

namespace game {

void SumoGuySeat::start() {
  if (!isThisChicken) buildModel();
}

void SumoGuySeat::buildModel() {
  remakeSumoGuy(DummySumoObject.get(), sumoGuyScale, lastCreatedDummySumo, a);
}

void SumoGuySeat::resetSumoPlayer() {
  if (prefs().getInt("isMultiplayer_") != 0 || isThisChicken) return;
  buildModel();
  // The hat comes last because it goes on the new model.
  FigureHatSet::redressRebuiltFigure(*this);
}

}  // namespace game
