#include "arena/SumoController.h"

namespace game {

namespace {
constexpr FigureRules kSumo{.game = "Sumo",
                            .releaseBrakes = true,
                            .walkNeedsPush = true,
                            .walkVolumeFromPrefs = true,
                            .personWalkPlays = 1,
                            .botWalkPlays = 1,
                            .hitVolumeFromPrefs = false,
                            .stopFlags = true,
                            .loopingBot = false};
}  // namespace

const FigureRules& SumoController::rules() const { return kSumo; }

}  // namespace game
