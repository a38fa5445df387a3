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
}  // namespace

pg::Vec3 pushCarsSeatStart(const game::Seat& seat) { return {kStartX, 0, kLaneZ[seat.index - 1]}; }

void buildPushCarsCars(pg::Scene& s) {
  for (const auto& seat : game::seats()) {
    auto* car = pg::createPrimitive(s, pg::PrimitiveType::Box, "Car_" + std::string(seat.name), nullptr,
                                    {.position = {kCarX, 0.6f, kLaneZ[seat.index - 1]},
                                     .scale = {3.5f, 1.2f, 2},
                                     .color = seat.rgb});
    car->addComponent<pg::BoxCollider>();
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
