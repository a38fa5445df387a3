#include "arena/SumoGuySeat.h"

#include "outfits/FigureHatSet.h"
#include "platform/core/Preferences.h"

namespace game {

void SumoGuySeat::start() {
  if (!isThisChicken) buildModel();
}

void SumoGuySeat::buildModel() {
  if (!DummySumoObject) return;
  auto* copy = copySumoGuy(DummySumoObject.get(), sumoGuyScale, lastCreatedDummySumo.get());
  if (auto* anim = copy->getComponent<pg::Animator>()) a = anim;
  lastCreatedDummySumo = copy;
}

void SumoGuySeat::resetSumoPlayer() {
  if (prefs().getInt("isMultiplayer_") != 0 || isThisChicken) return;
  buildModel();
  FigureHatSet::redressRebuiltFigure(*this);
}

}  // namespace game
