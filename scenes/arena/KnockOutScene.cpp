// "KnockOut": the Sumo ring crossed by rock lanes; a rock shoves and stuns the
// figure it meets, and the last figure on the ring wins.
#include <array>

#include "arena/KnockOutController.h"
#include "arena/RockLane.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/SumoRing.h"

namespace scenes::arena {

namespace {
struct Lane {
  const char* name;
  pg::Vec3 start;
  float yaw;  // heading
  float pauseMin, pauseMax;
};
// Four lanes across the ring, each from beyond its rim to beyond the other side.
constexpr std::array<Lane, 4> kLanes{{{"RockLane_West", {-14, 0.75f, -2}, 90, 1.5f, 4.0f},
                                      {"RockLane_East", {14, 0.75f, 2.5f}, -90, 2.0f, 5.0f},
                                      {"RockLane_North", {2, 0.75f, -14}, 0, 2.5f, 5.5f},
                                      {"RockLane_South", {-2.5f, 0.75f, 14}, 180, 3.0f, 6.0f}}};
}  // namespace

void buildKnockOutScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 17, 14}, {50, 180, 0}});
  buildSumoRing(s, kKnockOutFlagRadius);
  buildRingSeats<game::KnockOutController>(s, gc, "KnockOut", gc.KnockOut_C);
  auto slippery = pg::PhysicMaterial::make(0, 0, 0);
  slippery->frictionCombine = pg::PhysicMaterialCombine::Minimum;
  for (const Lane& l : kLanes) {
    auto* lane = s.create(l.name);
    lane->transform().setPosition(l.start);
    lane->transform().setEulerAngles({0, l.yaw, 0});
    auto* rock = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Rock__", nullptr,
                                     {.position = l.start, .scale = {1.4f, 1.4f, 1.4f},
                                      .color = pg::Color(0.45f, 0.42f, 0.4f)});
    rock->addComponent<pg::SphereCollider>()->material = slippery;
    auto* rb = rock->addComponent<pg::Rigidbody>();
    rb->setMass(8);
    rb->setUseGravity(false);
    rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation | pg::RigidbodyConstraints::FreezePositionY);
    auto* rl = lane->addComponent<game::RockLane>();
    rl->rock = rock;
    rl->pauseMin = l.pauseMin;
    rl->pauseMax = l.pauseMax;
  }
}

}  // namespace scenes::arena
