/*
 * Tells the base class which vehicle and pushing games this set dresses and where each seat's
 * figure hangs. Games sharing a controller array share a group, so "Taxi" and "Parking" both look
 * in Race_C.
 */
#include "outfits/inGameCustomizationHats_2.h"

#include "match/GameController.h"
#include "minigames/MotoCrossController.h"

namespace game {

namespace {

// A MotoCross rider sits on its seat's bike.
constexpr std::array<FigureHatGroup, 4> kGroups{{
    {{"MonsterTrucks", "Derby"},
     [](const GameController& g, size_t i) -> pg::Component* { return g.MonsterTrucks_C[i].get(); },
     {"SumoGuy"}},
    {{"MotoCross"}, [](const GameController& g, size_t i) -> pg::Component* { return g.MotoCross_C[i].get(); },
     {"Moto_*", "SumoMotoCrossPlayer"}},
    {{"PushCars", "PumpUp", "PullTheRope"},
     [](const GameController& g, size_t i) -> pg::Component* { return g.Push_C[i].get(); },
     {"SumoGuy"}},
    {{"Racing", "Parking", "Taxi", "Trucks"},
     [](const GameController& g, size_t i) -> pg::Component* { return g.Race_C[i].get(); },
     {"SumoGuy"}},
}};

}  // namespace

// The array has static storage, so the span and the group pointers taken from it stay valid.
std::span<const FigureHatGroup> inGameCustomizationHats_2::groups() const { return kGroups; }
// Differs from the first set's prefix, so the two do not overwrite each other's drawn hats.
std::string_view inGameCustomizationHats_2::seatKeyPrefix() const { return "HeadCust_2_Player_"; }

}  // namespace game
