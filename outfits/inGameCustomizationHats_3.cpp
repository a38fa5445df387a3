/*
 * Supplies the figure hat base class with this set's two pieces of data, a table of figure groups
 * and a key prefix.
 */
#include "outfits/inGameCustomizationHats_3.h"

#include "arena/ReflexController.h"
#include "arena/RunController.h"
#include "arena/SoccerController.h"
#include "match/GameController.h"

namespace game {

namespace {

// The last row lists two names, so Soccer and Hockey both take their figures from Soccer_C.
constexpr std::array<FigureHatGroup, 4> kGroups{{
    {{"Reflex"}, [](const GameController& g, size_t i) -> pg::Component* { return g.Reflex_C[i].get(); },
     {"SumoGuy"}},
    {{"Run"}, [](const GameController& g, size_t i) -> pg::Component* { return g.Run_C[i].get(); }, {"SumoGuy"}},
    {{"RunAway"}, [](const GameController& g, size_t i) -> pg::Component* { return g.RunAway_C[i].get(); },
     {"SumoGuy"}},
    {{"Soccer", "Hockey"}, [](const GameController& g, size_t i) -> pg::Component* { return g.Soccer_C[i].get(); },
     {"SumoGuy"}},
}};

}  // namespace

std::span<const FigureHatGroup> inGameCustomizationHats_3::groups() const { return kGroups; }
// The 3 keeps these keys apart from set four's, which start with HeadCust_4_Player_.
std::string_view inGameCustomizationHats_3::seatKeyPrefix() const { return "HeadCust_3_Player_"; }

}  // namespace game
