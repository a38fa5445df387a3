#pragma once
// Places the traffic components with what they drive into a scene: the
// deadly car templates, the eight-lane background spawner and the two
// shuttling background vehicles. The Street map uses them, and so can any
// scene that wants moving cars.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class carRoam;
class carRoamStreet;
class carRoamGiftPack;
}  // namespace game

namespace game::traffic {

// Inactive car templates on the hazard layer (18), each one box collider on its
// root, pivot at the body's middle: a copy renamed "car_Body" kills a ragdoll on foot.
std::vector<pg::GameObject*> buildCarTemplates(pg::Scene& s, const char* prefix);

// The eight-lane spawner "GiftPackTraffic" round origin: lanes 1 to 6 along z,
// 3 units apart across x from origin.x - 7.5, leaving from z = origin.z -/+ 137.5;
// lanes 7 and 8 leave from one point, origin + (0, 0, 30), along -x and +x.
carRoamGiftPack* placeGiftPackTraffic(pg::Scene& s, pg::Vec3 origin = {0, 0, 0});

// The six-lane street spawner "StreetTraffic" (spawner type 0): lane N's spawn
// point at (laneX[N-1], carHeight, centre.z -/+ spawnZ), odd lanes leaving from
// the -z end toward +z, even ones from the +z end.
carRoamStreet* placeStreetTraffic(pg::Scene& s, pg::Vec3 centre, const std::array<float, 6>& laneX, float spawnZ,
                                  float carHeight = 0.7f);

// The two background vehicles "car_Right" (at right) and "car_Left" (at left),
// pivots on the ground, each with its light "carLight" and sound source, and the
// "BackgroundCars" object with their carRoam. Vehicle 1 (car_Right) first drives
// toward -z, vehicle 2 toward +z, 130 units each way.
carRoam* placeBackgroundCars(pg::Scene& s, pg::Vec3 right, pg::Vec3 left);

}  // namespace game::traffic
