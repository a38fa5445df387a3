// Every object the carry, gun, lap-car, soccer-ball and traffic components
// look up by name or tag is in the scenes that use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchMaps.h"
#include "ragdoll/APRController.h"
#include "tests/minigames/MinigameFixture.h"
#include "traffic/carRoamStreet.h"

namespace {

// Pairs each map with the object names its scene must hold, then loads the maps one by one and
// searches for every name. Small helpers build the lists from per-seat names and from sets shared
// by several maps. Maps whose components rely on more than names then get checks of tags, layers
// and children, and last the ragdolls' links to their seat objects are compared. The test steps no
// frames itself, so it sees each scene as loading left it.
struct MapNames {
  std::string_view map;
  std::vector<std::string> names;
};

// Seat indices start at 1, so "Tank_" by index gives Tank_1 to Tank_4, while "Car_" by name gives
// Car_Blue and so on. The prefix must carry its own underscore.
std::vector<std::string> perSeat(const std::string& prefix, bool byIndex) {
  std::vector<std::string> out;
  for (auto& s : game::seats()) out.push_back(prefix + (byIndex ? std::to_string(s.index) : std::string(s.name)));
  return out;
}

// Keeps order and duplicates; a name listed twice is just searched for twice.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<std::string> kGunArena{"wallColliderBackward", "wallColliderForward", "wallColliderLeft",
                                          "wallColliderRight",    "CombatMapNonDestroyable", "CombatMapDestroyable",
                                          "ObstacleWall",         "Ground"};
// Shared by the three lap maps, so a name added here becomes required in all of them.
const std::vector<std::string> kTrack{"CheckPoint_1", "CheckPoint_2", "CheckPoint_3", "CheckPoint_4",
                                      "CheckPoint_5", "CheckPoint_6", "FinishLine",   "Racing_SoundSource"};

TEST(CarrySceneNames, EveryLookedUpNameExists) {
  const std::vector<MapNames> maps{
      {game::maps::Chicken,
       join({perSeat("Chicken_", true), perSeat("Release_Trigger_", false), perSeat("wallC_Trigger_", false),
             {"wallC_Trigger_Top", "wallC_Trigger_Down", "wallC_Trigger_Right", "wallC_Trigger_Left", "Chicken_",
              "wallCollider_"}})},
      {game::maps::Steal, join({perSeat("Chicken_", true), {"Grabble_"}})},
      {game::maps::Combat, join({perSeat("Tank_", true), kGunArena})},
      {game::maps::Tanks, join({perSeat("Tank_", true), kGunArena})},
      {game::maps::ShootingRange,
       join({perSeat("Tank_", true), {"SM_Prop_Targets_Blue", "SM_Prop_Targets_Yellow", "SM_Prop_Targets_Red"}})},
      {game::maps::Racing, join({perSeat("Car_", false), kTrack})},
      {game::maps::MotoCross, join({perSeat("Car_", false), kTrack})},
      {game::maps::MonsterTrucks, join({perSeat("Car_", false), kTrack})},
      {game::maps::Soccer,
       {"soccerBall_", "MiniGameController", "_Scene", "wallColliderForward", "wallColliderBackward",
        "wallColliderRight", "wallColliderLeft", "Pole", "RopeBoneForward", "RopeBoneBackward", "RopeBoneRight",
        "RopeBoneLeft"}},
      {game::maps::Street, {"4Flashers", "exitBus", "StreetTraffic", "car_Right", "car_Left"}},
  };
  for (const auto& m : maps) {
    SCOPED_TRACE(std::string(m.map));
    testing_support::TestGame g;
    // Four people keep every seat in play; with two or three, the absent seats' objects would
    // leave the scene.
    minigame_test::loadMap(g, m.map, 4);
    // Inactive objects count as present, and EXPECT rather than ASSERT lets one run report every
    // missing name.
    for (const auto& n : m.names) EXPECT_NE(g.scene().findIncludingInactive(n), nullptr) << n;
    if (m.map == game::maps::Chicken) {
      EXPECT_GE(g.scene().findAllWithTag("Chickens_").size(), 4u);
      auto* chicken = g.scene().find("Chicken_");
      // Stops the test here when the model is missing, because the next line dereferences it.
      ASSERT_NE(chicken->transform().find("ChickenModel_"), nullptr);
      EXPECT_NE(chicken->transform().find("ChickenModel_")->find("Toon Chicken"), nullptr);
    }
    if (m.map == game::maps::Steal) {
      auto* prop = g.scene().find("Grabble_");
      EXPECT_EQ(prop->tag, "CanBeGrabbed");
      EXPECT_NE(prop->transform().find("ChickenModel_")->find("Items_Cash_03"), nullptr);
    }
    if (m.map == game::maps::Soccer) {
      for (const char* tag : {"redGoalTrigger", "blueGoalTrigger"})
        EXPECT_EQ(g.scene().findAllWithTag(tag).size(), 1u) << tag;
      // The ball's walls count on layer 17 only.
      for (auto& o : g.scene().objects())
        if (o->name.rfind("wallCollider", 0) == 0) {
          // Reached only by names that begin with wallCollider: rfind from position 0 can match
          // nowhere else.
          EXPECT_EQ(o->layer(), 17) << o->name;
        }
    }
    if (m.map == game::maps::Street) {
      // Every car the traffic copies kills on the hazard layer.
      auto* traffic = g.find("StreetTraffic")->getComponent<game::carRoamStreet>();
      EXPECT_EQ(traffic->spawnerType, 0);
      ASSERT_EQ(traffic->carSpawnPoints.size(), 6u);
      // Without this, an empty list would let the layer loop below pass having checked nothing.
      ASSERT_FALSE(traffic->cars_Lane.empty());
      for (auto& car : traffic->cars_Lane) EXPECT_EQ(car->layer(), 18) << car->name;
    }
    // Each ragdoll names its own seat objects.
    for (auto& s : game::seats()) {
      auto* apr = ragdoll_test::ragdollOf(g, s.color);
      if (m.map == game::maps::Chicken || m.map == game::maps::Steal) {
        // The link must match the seat's own index: Red, seat 2, must hold Chicken_2.
        EXPECT_EQ(apr->thisChickenPlayerObject->name, "Chicken_" + std::to_string(s.index));
      }
      if (m.map == game::maps::Combat || m.map == game::maps::Tanks) {
        EXPECT_EQ(apr->thisTankPlayerObject->name, "Tank_" + std::to_string(s.index));
      }
      if (m.map == game::maps::Racing) {
        EXPECT_EQ(apr->thisCarPlayerObject->name, "Car_" + std::string(s.name));
      }
    }
  }
}

}  // namespace
