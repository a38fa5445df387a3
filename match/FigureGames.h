#pragma once
// The thirty figure games' end handlers as one table: the game type their
// scenes and controllers compare, the entry and routine names, the game's
// own game-over flag, its played counter, its gold and its extra steps. The
// match controller runs one implementation over a row.
#include <array>
#include <cstdint>
#include <string_view>

namespace game::figures {

// The game-over flags; several games share one.
enum class Flag : uint8_t {
  WarShips, Tank, Combat, Sumo, RunAway, KnockOut, Soccer, Steal,
  Chicken, Basketball, Run, PushCars, Reflex, Racing, MotoCross, MonsterTrucks,
};
inline constexpr int kFlagCount = 16;

// Each figure game's score quartet (None: the game keeps no per-seat score here).
enum class Scores : uint8_t {
  None, Sumo, Soccer, Steal, Chicken, Basketball, Reflex, ShootingRange, MotoCross, Racing, MonsterTrucks,
};
inline constexpr int kScoreSets = 11;

enum class Extra : uint8_t {
  None,
  ClockStopOnColour,  // a colour win stops the clock after its banner
  TwoSeatBanners,     // only Blue, Red and Draw have a banner
  BasketballSound,    // the game's own end sound
  Run,                // runners stopped, the winner jumps, the camera's travel stops
  LosingPairFalls,    // first step: the losing side of the duel falls
  ThreeLosersFall,    // second step: the three other seats fall
};

struct FigureGame {
  std::string_view type;     // game type of its scene ("Sumo")
  std::string_view entry;    // "sumoGameEnd"
  std::string_view routine;  // "sumoGameEndNum"
  Flag flag;
  std::string_view playedCounter;
  int gold;
  bool hidesControls;
  Extra extra;
  bool vibrates;
  Scores scores;
};

inline constexpr std::array<FigureGame, 30> kFigureGames{{
    {"WarShips", "warShipsGameEnd", "warShipsGameEndNum", Flag::WarShips, "warShipPlayedCount", 25, false,
     Extra::None, false, Scores::None},
    {"Tanks", "tankGameEnd", "tankGameEndNum", Flag::Tank, "tanksPlayedCount", 25, false, Extra::None, false,
     Scores::None},
    {"Combat", "combatGameEnd", "combatGameEndNum", Flag::Combat, "combatPlayedCount", 25, false, Extra::None, false,
     Scores::None},
    {"ShootingRange", "shootingRangeGameEnd", "shootingRangeGameEndNum", Flag::Combat, "shootingRangePlayedCount",
     25, false, Extra::None, false, Scores::ShootingRange},
    {"Sumo", "sumoGameEnd", "sumoGameEndNum", Flag::Sumo, "sumoPlayedCount", 25, false, Extra::None, false,
     Scores::Sumo},
    {"RunAway", "runAwayGameEnd", "runAwayGameEndNum", Flag::RunAway, "runAwayPlayedCount", 25, true,
     Extra::ClockStopOnColour, false, Scores::None},
    {"KnockOut", "knockOutGameEnd", "knockOutGameEndNum", Flag::KnockOut, "knockOutPlayedCount", 10, false,
     Extra::ClockStopOnColour, false, Scores::None},
    {"Soccer", "soccerGameEnd", "soccerGameEndNum", Flag::Soccer, "soccerPlayedCount", 25, true,
     Extra::TwoSeatBanners, false, Scores::Soccer},
    {"Hockey", "hockeyGameEnd", "hockeyGameEndNum", Flag::Soccer, "hockeyPlayedCount", 25, true,
     Extra::TwoSeatBanners, false, Scores::None},
    {"Steal", "stealGameEnd", "stealGameEndNum", Flag::Steal, "stealMoneyPlayedCount", 25, true, Extra::None, false,
     Scores::Steal},
    {"Restaurant", "restaurantGameEnd", "restaurantGameEndNum", Flag::Steal, "restaurantPlayedCount", 25, true,
     Extra::None, false, Scores::Steal},
    {"GiftPack", "giftPackGameEnd", "giftPackGameEndNum", Flag::Steal, "giftPackPlayedCount", 25, true, Extra::None,
     false, Scores::Steal},
    {"Street", "streetGameEnd", "streetGameEndNum", Flag::Steal, "streetPlayedCount", 25, true, Extra::None, false,
     Scores::Steal},
    {"WreckedShip", "wreckedShipGameEnd", "wreckedShipGameEndNum", Flag::Steal, "wreckedShipPlayedCount", 25, true,
     Extra::None, false, Scores::Steal},
    {"PopABalloon", "popABalloonGameEnd", "popABalloonGameEndNum", Flag::Steal, "popABalloonPlayedCount", 25, true,
     Extra::None, false, Scores::Steal},
    {"Seed", "seedGameEnd", "seedGameEndNum", Flag::Steal, "seedPlayedCount", 25, true, Extra::None, false,
     Scores::Steal},
    {"Chicken", "chickenGameEnd", "chickenGameEndNum", Flag::Chicken, "chickenPlayedCount", 25, true, Extra::None,
     false, Scores::Chicken},
    {"Basketball", "basketballGameEnd", "basketballGameEndNum", Flag::Basketball, "basketballPlayedCount", 25, true,
     Extra::BasketballSound, false, Scores::Basketball},
    {"Run", "runGameEnd", "runGameEndNum", Flag::Run, "runPlayedCount", 25, false, Extra::Run, false, Scores::None},
    {"PushCars", "pushCarsGameEnd", "pushCarsGameEndNum", Flag::PushCars, "pushCarsPlayedCount", 15, false,
     Extra::LosingPairFalls, true, Scores::None},
    {"PullTheRope", "pullTheRopeGameEnd", "pullTheRopeGameEndNum", Flag::PushCars, "pullTheRopePlayedCount", 15,
     false, Extra::ThreeLosersFall, true, Scores::None},
    {"PumpUp", "pumpUpGameEnd", "pumpUpGameEndNum", Flag::PushCars, "pumpUpPlayedCount", 15, false,
     Extra::ThreeLosersFall, true, Scores::None},
    {"Reflex", "reflexGameEnd", "reflexGameEndNum", Flag::Reflex, "reflexPlayedCount", 25, false, Extra::None, false,
     Scores::Reflex},
    {"Racing", "racingGameEnd", "racingGameEndNum", Flag::Racing, "racingPlayedCount", 25, true, Extra::None, false,
     Scores::Racing},
    {"Parking", "parkingGameEnd", "parkingGameEndNum", Flag::Racing, "parkingPlayedCount", 25, true, Extra::None,
     false, Scores::Racing},
    {"Taxi", "taxiGameEnd", "taxiGameEndNum", Flag::Racing, "taxiPlayedCount", 25, true, Extra::None, false,
     Scores::Racing},
    {"Trucks", "trucksGameEnd", "trucksGameEndNum", Flag::Racing, "trucksPlayedCount", 25, true, Extra::None, false,
     Scores::None},
    {"MotoCross", "motoCrossGameEnd", "motoCrossGameEndNum", Flag::MotoCross, "motoCrossPlayedCount", 25, true,
     Extra::None, false, Scores::MotoCross},
    {"MonsterTrucks", "monsterTrucksGameEnd", "monsterTrucksGameEndNum", Flag::MonsterTrucks,
     "monsterTrucksPlayedCount", 25, true, Extra::None, false, Scores::MonsterTrucks},
    {"Derby", "derbyGameEnd", "derbyGameEndNum", Flag::MonsterTrucks, "derbyPlayedCount", 25, true, Extra::None,
     false, Scores::MonsterTrucks},
}};

// The row of a figure game type ("Sumo"); null for a map scene or anything else.
// Camping has no end of its own: it ends, counts and pays as Steal.
constexpr const FigureGame* byType(std::string_view type) {
  if (type == "Camping") type = "Steal";
  for (const auto& g : kFigureGames)
    if (g.type == type) return &g;
  return nullptr;
}
// The row whose entry is named so ("sumoGameEnd").
constexpr const FigureGame* byEntry(std::string_view entry) {
  for (const auto& g : kFigureGames)
    if (g.entry == entry) return &g;
  return nullptr;
}

// The row of an entry, found while compiling: a misspelt entry does not build.
consteval const FigureGame& row(std::string_view entry) {
  for (const auto& g : kFigureGames)
    if (g.entry == entry) return g;
  throw "no figure game has this entry";
}

}  // namespace game::figures
