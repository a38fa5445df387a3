// A seat beyond the number of people is out of play: its car (the PushCars map
// and figure duel), drop zone (the Steal map), boat (the objective arenas),
// balloon (PumpUp) or hoop (Basketball) leaves with it, so nothing stands
// there unplayed.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using minigame_test::loadMap;
using testing_support::TestGame;

TEST(AbsentSeatProps, WhatAnAbsentSeatOwnsLeavesWithIt) {
  struct Case {
    std::string_view map;
    const char* prefix;
    int people;
    std::array<bool, 4> shown;  // Blue, Red, Green, Yellow
  };
  const Case cases[] = {
      {game::maps::PushCars, "Car_", 1, {true, true, true, true}},
      {game::maps::PushCars, "Car_", 2, {true, true, false, false}},
      {game::maps::PushCars, "Car_", 3, {true, true, true, false}},
      {game::maps::PushCars, "Car_", 4, {true, true, true, true}},
      {game::maps::Steal, "Release_Trigger_", 1, {true, true, true, true}},
      {game::maps::Steal, "Release_Trigger_", 2, {true, true, false, false}},
      {game::maps::Steal, "Release_Trigger_", 3, {true, true, true, false}},
      {"PushCars", "SR_Veh_MuscleCar_", 1, {true, true, true, true}},
      {"PushCars", "SR_Veh_MuscleCar_", 2, {true, true, false, false}},
      {"PumpUp", "Balloon_", 3, {true, true, true, false}},
      {"Basketball", "Hoop_", 2, {true, true, false, false}},
      {"Steal", "boatTrigger_", 2, {true, true, false, false}},
      {"Restaurant", "boatTrigger_", 3, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " with " + std::to_string(c.people));
    TestGame g;
    loadMap(g, c.map, c.people);
    g.frames(2);
    for (const auto& seat : game::seats()) {
      const std::string name = c.prefix + std::string(seat.name);
      ASSERT_NE(g.scene().findIncludingInactive(name), nullptr) << name;
      EXPECT_EQ(g.find(name) != nullptr, c.shown[static_cast<size_t>(seat.index - 1)]) << name;
    }
  }
}

}  // namespace
