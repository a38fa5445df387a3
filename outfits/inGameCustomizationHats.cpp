/*
 * Supplies the base class with four game groups and a key prefix; checkHats there does the
 * dressing. Each accessor receives a seat index from 0 to 3 and returns that seat's controller,
 * from which the listed child names lead to the neck chain.
 */
#include "outfits/inGameCustomizationHats.h"

#include "arena/KnockOutController.h"
#include "match/GameController.h"
#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "minigames/CombatController.h"

namespace game {

namespace {

// The Combat rider's figure sits one "SumoGuy" deeper than the others.
constexpr std::array<FigureHatGroup, 4> kGroups{{
    {{"Chicken"}, [](const GameController& g, size_t i) -> pg::Component* { return g.Chicken_C[i].get(); },
     {"SumoGuy"}},
    {{"Basketball"}, [](const GameController& g, size_t i) -> pg::Component* { return g.Basketball_C[i].get(); },
     {"SumoGuy"}},
    {{"Combat", "ShootingRange"},
     [](const GameController& g, size_t i) -> pg::Component* { return g.Combat_C[i].get(); },
     {"SumoGuy", "SumoGuy"}},
    {{"KnockOut"}, [](const GameController& g, size_t i) -> pg::Component* { return g.KnockOut_C[i].get(); },
     {"SumoGuy"}},
}};

}  // namespace

std::span<const FigureHatGroup> inGameCustomizationHats::groups() const { return kGroups; }
// Keeps this set's hat numbers for seats 2 to 4 under their own keys, such as
// "HeadCust_1_Player_sira2_redpivot" for seat 3.
std::string_view inGameCustomizationHats::seatKeyPrefix() const { return "HeadCust_1_Player_"; }

}  // namespace game
