/*
 * Supplies the shared figure template with the Sumo row of rules.
 */
#include "arena/SumoController.h"

namespace game {

const FigureRules& SumoController::rules() const { return figure_rules::Sumo; }

}  // namespace game
