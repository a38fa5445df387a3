#include "scenes/minigames/PushCarsMap.h"

#include <array>
#include <string>

#include "minigames/PushCarsController2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"

namespace scenes {

namespace {
// Lanes 5 apart across the floor, Blue to Yellow from north to south.
constexpr std::array<float, 4> kLaneZ{7.5f, 2.5f, -2.5f, -7.5f};
constexpr float kStartX = 11, kCarX = 7.5f, kFinishX = -11.5f;

// What makes the pushed box read as a car: a glass cabin, wheels and headlights
// toward the finish (-x). Visual only; the box alone meets the pushers. The
// children sit in the box's scaled space (3.5 by 1.2 by 2).
void dressPushCar(pg::Scene& s, pg::GameObject* car) {
  pg::createPrimitive(s, pg::PrimitiveType::Box, "PushCarCabin", car,
                      {.position = {0.05f, 0.75f, 0}, .scale = {0.45f, 0.5f, 0.8f}, .color = pg::Color(0.65f, 0.82f, 0.95f)});
  for (float x : {-0.31f, 0.31f})
    for (float z : {-0.52f, 0.52f})
      pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "PushCarWheel", car,
                          {.position = {x, -0.17f, z}, .scale = {0.23f, 0.075f, 0.67f}, .eulerAngles = {90, 0, 0},
                           .color = pg::Color(0.1f, 0.1f, 0.1f)});
  for (float z : {-0.3f, 0.3f})
    pg::createPrimitive(s, pg::PrimitiveType::Box, "PushCarHeadlight", car,
                        {.position = {-0.505f, 0.1f, z}, .scale = {0.01f, 0.15f, 0.12f}, .color = pg::Color(1, 0.95f, 0.6f),
                         .shading = pg::Shading::Unlit});
}
}  // namespace

pg::Vec3 pushCarsSeatStart(const game::Seat& seat) { return {kStartX, 0, kLaneZ[seat.index - 1]}; }

void buildPushCarsCars(pg::Scene& s) {
  for (const auto& seat : game::seats()) {
    auto* car = pg::createPrimitive(s, pg::PrimitiveType::Box, "Car_" + std::string(seat.name), nullptr,
                                    {.position = {kCarX, 0.6f, kLaneZ[seat.index - 1]},
                                     .scale = {3.5f, 1.2f, 2},
                                     .color = seat.rgb});
    car->addComponent<pg::BoxCollider>();
    dressPushCar(s, car);
    auto* rb = car->addComponent<pg::Rigidbody>();
    // Heavy: a push is a slow shove, so the race lasts.
    rb->setMass(40);
    rb->setDrag(6);
    // Upright and square to its lane, however the pusher leans on it.
    rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
    auto* steal = s.create("Steal_" + std::to_string(seat.index), car);
    s.create("SI_ArrowIcon", steal)->transform().setLocalPosition({0, 1.5f, 0});
  }
}

void buildPushCarsLanes(pg::Scene& s, game::GameController& gc) {
  auto* finish = s.create("finishTrigger");
  finish->transform().setPosition({kFinishX, 1, 0});
  auto* box = finish->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {1, 2, 22};
  pg::createPrimitive(s, pg::PrimitiveType::Box, "FinishLine_Mark", finish,
                      {.position = {0, -0.98f, 0}, .scale = {0.6f, 0.02f, 22}, .color = pg::Color(1, 1, 1)});
  for (const auto& seat : game::seats()) {
    auto* car = s.find("Car_" + std::string(seat.name));
    auto* player = s.findIncludingInactive(seat.playerObjectName());
    if (!car) continue;
    auto* lane = car->addComponent<game::PushCarsController2>();
    lane->GM = &gc;
    lane->thisPlayerColor = std::string(seat.name);
    lane->thisPlayer = player;
  }
}

}  // namespace scenes
