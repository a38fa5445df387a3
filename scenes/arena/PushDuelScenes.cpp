// The push duels, one button per seat: "PushCars" (each figure pushes its
// muscle car down its lane to "finishTrigger"), "PumpUp" (each pumps its
// balloon until one pops) and "PullTheRope" (Blue and Green against Red and
// Yellow on one rope; the side dragged onto "dead_Collider" loses).
#include <array>
#include <memory>
#include <string>

#include "match/GameController.h"
#include "minigames/PushCarsController.h"
#include "minigames/PushCarsController2.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

namespace {

enum class Duel { PushCars, PumpUp, PullTheRope };

std::shared_ptr<pg::AnimatorController> duelAnimator() {
  static auto c = [] {
    auto ctl = std::make_shared<pg::AnimatorController>();
    ctl->addFloat("Speed_f").addBool("Death_b").addBool("Jump_b").addBool("Crouch_b");
    ctl->addInt("WeaponType_int").addFloat("Body_Vertical_f").addState({.name = "Idle"});
    return ctl;
  }();
  return c;
}

struct Place {
  pg::Vec3 at;
  float yaw;
};

// Seats 1-4 per duel. The rope's Blue side (1, 3) stands west facing east, the Red side east facing west.
constexpr std::array<Place, 4> kLanes{{{{-9, 0, 4.5f}, 90}, {{-9, 0, 1.5f}, 90}, {{-9, 0, -1.5f}, 90}, {{-9, 0, -4.5f}, 90}}};
constexpr std::array<Place, 4> kPumps{{{{-4.5f, 0, 0}, 180}, {{-1.5f, 0, 0}, 180}, {{1.5f, 0, 0}, 180}, {{4.5f, 0, 0}, 180}}};
constexpr std::array<Place, 4> kRope{{{{-2.5f, 0, 0.6f}, 90}, {{2.5f, 0, 0.6f}, -90}, {{-4.5f, 0, -0.6f}, 90}, {{4.5f, 0, -0.6f}, -90}}};

void buildFloor(pg::Scene& s) {
  auto* floor = buildWall(s, "DuelFloor", {0, -0.5f, 0}, {30, 1, 16}, pg::Color(0.6f, 0.62f, 0.55f));
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
}

void buildMuscleCar(pg::Scene& s, game::GameController& gc, const game::Seat& seat, pg::Vec3 at) {
  auto* car = pg::createPrimitive(s, pg::PrimitiveType::Box, "SR_Veh_MuscleCar_" + std::string(seat.name), nullptr,
                                  {.position = at + pg::Vec3{0, 0.5f, 0}, .scale = {2.4f, 1, 1.3f}, .color = seat.rgb});
  car->addComponent<pg::BoxCollider>();
  auto* rb = car->addComponent<pg::Rigidbody>();
  // As light as its pusher: each press moves both.
  rb->setMass(0.1f);
  rb->setDrag(0.5f);
  rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
  auto* lane = car->addComponent<game::PushCarsController2>();
  lane->GM = &gc;
  lane->thisPlayerColor = std::string(seat.name);
}

// Three ropes, one per seat count; the first figure ties the one its count needs.
std::array<pg::GameObject*, 3> buildRopes(pg::Scene& s) {
  std::array<pg::GameObject*, 3> ropes{};
  const char* names[] = {"Rope_1_4Player", "Rope_2", "Rope_3"};
  for (size_t i = 0; i < 3; ++i) {
    auto* rope = pg::createPrimitive(s, pg::PrimitiveType::Box, names[i], nullptr,
                                     {.position = {0, 1.1f, 0}, .scale = {11, 0.12f, 0.12f},
                                      .color = pg::Color(0.75f, 0.6f, 0.35f)});
    // A trigger: the rope pulls through its joints and passes over the line.
    rope->addComponent<pg::BoxCollider>()->isTrigger = true;
    auto* rb = rope->addComponent<pg::Rigidbody>();
    rb->setMass(0.5f);
    rb->setUseGravity(false);
    rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
    rope->setActive(false);
    ropes[i] = rope;
  }
  return ropes;
}

void buildDuel(pg::Scene& s, Duel duel) {
  auto& gc = buildFigureStage(s, {{0, 13, -15}, {40, 0, 0}});
  buildFloor(s);
  const auto& places = duel == Duel::PushCars ? kLanes : duel == Duel::PumpUp ? kPumps : kRope;
  std::array<pg::GameObject*, 3> ropes{};
  if (duel == Duel::PullTheRope) {
    ropes = buildRopes(s);
    auto* line = buildWall(s, "dead_Collider", {0, 0.15f, 0}, {0.4f, 0.3f, 4}, pg::Color(0.85f, 0.15f, 0.1f));
    line->setLayer(pg::Layers::nameToLayer("Ground"));
  }
  if (duel == Duel::PushCars) buildBoxTrigger(s, "finishTrigger", {11, 1, 0}, {1, 2, 12});
  const auto pm = pg::PhysicMaterial::make(0.6f, 0.6f, 0);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* figure = buildFigure<game::PushCarsController>(s, gc, "PushCars", seat, places[i].at, places[i].yaw);
    buildSeatButton(s, gc, *figure, seat);
    gc.Push_C[i] = figure;
    figure->pm = pm;
    if (auto* anim = figure->DummySumoObject->getComponent<pg::Animator>()) anim->controller = duelAnimator();
    // Light, so a press of 10 is a step forward, and free to slide once stopped.
    figure->m_Rigidbody->setMass(0.1f);
    figure->m_Rigidbody->setDrag(0.5f);
    figure->Rope_1_4Player = ropes[0];
    figure->Rope_2 = ropes[1];
    figure->Rope_3 = ropes[2];
    if (duel == Duel::PushCars) buildMuscleCar(s, gc, seat, places[i].at + pg::Vec3{2.5f, 0, 0});
    if (duel == Duel::PumpUp)
      figure->thisBalloon = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Balloon_" + std::string(seat.name),
                                                nullptr, {.position = places[i].at + pg::Vec3{0, 2.8f, 0.6f},
                                                          .scale = {0.4f, 0.4f, 0.4f}, .color = seat.rgb});
  }
}

}  // namespace

void buildPushCarsScene(pg::Scene& s) { buildDuel(s, Duel::PushCars); }
void buildPumpUpScene(pg::Scene& s) { buildDuel(s, Duel::PumpUp); }
void buildPullTheRopeScene(pg::Scene& s) { buildDuel(s, Duel::PullTheRope); }

}  // namespace scenes::arena
