// "RunAway": a walled square the figures run about under their sticks while
// "RunAway_1" throws rocks in from the west; a rock hit is out for good.
#include <array>

#include "arena/RunAwayController.h"
#include "match/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "ragdoll/props/RunAway_Walls.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

namespace {

constexpr float kHalf = 12;
constexpr std::array<pg::Vec3, 4> kSeatStart{{{5, 0, 5}, {-5, 0, 5}, {5, 0, -5}, {-5, 0, -5}}};
constexpr std::array<float, 4> kSeatYaw{-135, 135, -45, 45};

void buildArena(pg::Scene& s) {
  for (auto* wall : buildWalledFloor(s, "RunAwayFloor", {0, 0, 0}, kHalf, kHalf, 0.5f, 1.5f,
                                     pg::Color(0.72f, 0.66f, 0.52f), pg::Color(0.45f, 0.42f, 0.4f)))
    wall->addComponent<game::RunAway_Walls>();
  // A figure knocked over a wall leaves the arena volume and is out.
  buildBoxTrigger(s, "ColSphere", {0, 2, 0}, {2 * kHalf + 1, 6, 2 * kHalf + 1});
  auto* spawn = s.create("rockSpawnPoint");
  spawn->transform().setPosition({-kHalf + 1.5f, 0.8f, 0});
}

// Rock templates, hidden; each copy flies along the template's forward (+x, into the arena).
std::vector<pg::Ref<pg::GameObject>> buildRockTemplates(pg::Scene& s) {
  auto* shelf = s.create("RockTemplates");
  std::vector<pg::Ref<pg::GameObject>> list;
  const std::array<std::pair<float, float>, 2> sizes{{{0.9f, 4}, {1.3f, 6}}};  // diameter, mass
  for (size_t i = 0; i < sizes.size(); ++i) {
    auto* rock = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "RockTemplate_" + std::to_string(i + 1), shelf,
                                     {.position = {0, -50, 0},
                                      .scale = {sizes[i].first, sizes[i].first, sizes[i].first},
                                      .eulerAngles = {0, 90, 0},
                                      .color = pg::Color(0.35f, 0.32f, 0.3f)});
    rock->addComponent<pg::SphereCollider>();
    rock->addComponent<pg::Rigidbody>()->setMass(sizes[i].second);
    rock->setActive(false);
    list.push_back(rock);
  }
  return list;
}

}  // namespace

void buildRunAwayScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 22, 18}, {52, 180, 0}});
  buildArena(s);
  const auto rocks = buildRockTemplates(s);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* figure = buildFigure<game::RunAwayController>(s, gc, "RunAway", seat, kSeatStart[i], kSeatYaw[i]);
    figure->soccerPlayerForceFactor = 50;
    figure->Joystick = s.find(seat.joystickObjectName());
    if (seat.index == 1) {
      figure->rockTemplates = rocks;
      figure->isStealGotMoney = true;
    }
    gc.RunAway_C[i] = figure;
  }
}

}  // namespace scenes::arena
