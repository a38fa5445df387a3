/*
 * Builds the straight chain of bones that ends in a figure's neck, and attaches the three figure
 * hat sets to a controller object.
 */
#include "scenes/prefabs/FigureRig.h"

#include <array>

#include "outfits/FigureHatSet.h"
#include "outfits/inGameCustomizationHats.h"
#include "outfits/inGameCustomizationHats_2.h"
#include "outfits/inGameCustomizationHats_3.h"
#include "scenes/prefabs/HatModels.h"

namespace scenes {

pg::GameObject* buildNeckChain(pg::Scene& s, pg::GameObject& model, pg::Vec3 hips, float neckAboveHips,
                               float neckWorldScale) {
  const auto& chain = game::FigureHatSet::kNeckChain;
  // Five bones have four gaps between them, so a height of 0.4 gives steps of 0.1, and a height of
  // 0 stacks every bone at the hips.
  const float rise = neckAboveHips / static_cast<float>(chain.size() - 1);
  pg::GameObject* bone = &model;
  for (size_t i = 0; i < chain.size(); ++i) {
    bone = s.create(std::string(chain[i]), bone);
    bone->transform().setLocalPosition(i == 0 ? hips : pg::Vec3{0, rise, 0});
  }
  bone->transform().setLocalEulerAngles({0, 0, -90});
  // Must follow the parenting above, as the local scale is worked out from the parent's world
  // scale.
  setWorldScale(bone->transform(), neckWorldScale);
  return bone;
}

void addFigureHatSets(pg::GameObject& controller) {
  controller.addComponent<game::inGameCustomizationHats>();
  controller.addComponent<game::inGameCustomizationHats_2>();
  controller.addComponent<game::inGameCustomizationHats_3>();
}

}  // namespace scenes
