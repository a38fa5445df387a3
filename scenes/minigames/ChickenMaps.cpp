#include "scenes/minigames/ChickenMaps.h"

#include <array>
#include <memory>
#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "minigames/ChickenController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"

namespace scenes {

namespace {

constexpr int kPropLayer = 22;
constexpr int kChickenCount = 8;
constexpr float kChickenMass = 8, kChickenFleeForce = 10 * kChickenMass / 1.5f;
constexpr int kCashCount = 6;

// Pens in the seats' corners, as their colours' wall pushes say: Blue +x+z,
// Red -x+z, Green -x-z, Yellow +x-z. The seats start in these corners too
// (Green and Yellow swapped), so each walks its catch home past the others.
constexpr pg::Vec3 kPenOffset[4] = {{11, 0, 11}, {-11, 0, 11}, {-11, 0, -11}, {11, 0, -11}};

game::APRController* ragdollIn(pg::Scene& s, const game::Seat& seat) {
  auto* o = s.findIncludingInactive(seat.playerObjectName());
  return o ? o->getComponent<game::APRController>() : nullptr;
}

pg::GameObject* trigger(pg::Scene& s, const std::string& name, pg::Vec3 position, pg::Vec3 size) {
  auto* o = s.create(name);
  o->transform().setPosition(position);
  auto* box = o->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return o;
}

// A seat controller on its ragdoll's root, so it follows the seat about.
game::ChickenController* buildSeatController(pg::Scene& s, game::GameController& gc, const game::Seat& seat,
                                             bool cash, pg::GameObject* base) {
  game::APRController* apr = ragdollIn(s, seat);
  pg::GameObject* root = apr && apr->Root ? apr->Root.get() : nullptr;
  auto* o = s.create("Chicken_" + std::to_string(seat.index), root);
  o->addComponent<pg::AudioSource>()->playOnAwake = false;
  auto* c = o->addComponent<game::ChickenController>();
  c->classicGrabblingMode = cash;
  c->GM = &gc;
  c->thisReleasePoint = base;
  gc.Chicken_C[seat.index - 1] = c;
  if (apr) apr->thisChickenPlayerObject = o;
  return c;
}

// A carried item: a body on the grabbable layer with its model under "ChickenModel_".
pg::GameObject* buildItem(pg::Scene& s, game::GameController& gc, const char* name, const char* tag,
                          pg::Vec3 position, bool cash) {
  auto* o = s.create(name);
  o->tag = tag;
  o->setLayer(kPropLayer);
  o->transform().setPosition(position);
  auto* box = o->addComponent<pg::BoxCollider>();
  box->size = cash ? pg::Vec3(0.9f, 0.5f, 0.6f) : pg::Vec3(0.7f, 0.8f, 0.9f);
  auto* body = o->addComponent<pg::Rigidbody>();
  // A chicken is heavy enough that the throw a carrier lets go with at a pen
  // lands it inside the pen, and its flee push is scaled to its weight.
  body->setMass(cash ? 2.0f : kChickenMass);
  // Upright: a chicken turns about the vertical only.
  body->setConstraints(pg::RigidbodyConstraints::FreezeRotationX | pg::RigidbodyConstraints::FreezeRotationZ);
  o->addComponent<pg::AudioSource>()->playOnAwake = false;
  auto* model = s.create("ChickenModel_", o);
  auto* c = o->addComponent<game::ChickenController>();
  c->isThisChicken = true;
  c->classicGrabblingMode = cash;
  c->GM = &gc;
  c->m_Rigidbody = body;
  if (!cash) c->soccerPlayerForceFactor = kChickenFleeForce;
  if (cash) {
    pg::createPrimitive(s, pg::PrimitiveType::Box, "Items_Cash_03", model,
                        {.scale = {0.9f, 0.5f, 0.6f}, .color = pg::Color(0.3f, 0.75f, 0.3f)});
    return o;
  }
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Toon Chicken", model,
                      {.scale = {0.7f, 0.8f, 0.9f}, .color = pg::Color(0.97f, 0.96f, 0.9f)});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Comb", model,
                      {.position = {0, 0.45f, 0.3f}, .scale = {0.1f, 0.2f, 0.25f}, .color = pg::Color(0.9f, 0.1f, 0.1f)});
  auto controller = std::make_shared<pg::AnimatorController>();
  for (const char* p : {"Walk", "Run", "Eat", "Turn Head"}) controller->addBool(p);
  auto* animator = o->addComponent<pg::Animator>();
  animator->controller = controller;
  c->a = animator;
  c->isThisChicken_IdleSound = true;
  auto material = [](const game::Seat& seat) { return std::make_shared<pg::Material>(seat.rgb); };
  c->blueChicken = material(game::seat(game::SeatColor::Blue));
  c->redChicken = material(game::seat(game::SeatColor::Red));
  c->greenChicken = material(game::seat(game::SeatColor::Green));
  c->yellowChicken = material(game::seat(game::SeatColor::Yellow));
  return o;
}

}  // namespace

// What an absent seat's corner shows instead of its pen: grey boards round it
// and across it, solid, so no chicken wanders into a pen nobody plays for.
pg::GameObject* buildClosedPen(pg::Scene& s, const game::Seat& seat, pg::Vec3 pen) {
  constexpr float kSide = 7, kBoardHeight = 0.9f;
  const pg::Color boards(0.45f, 0.45f, 0.47f), floor(0.3f, 0.3f, 0.32f);
  auto* closed = s.create("PenClosed_" + std::string(seat.name));
  closed->transform().setPosition(pen);
  pg::createPrimitive(s, pg::PrimitiveType::Box, "ClosedPenFloor", closed,
                      {.position = {0, 0.02f, 0}, .scale = {kSide, 0.03f, kSide}, .color = floor});
  auto board = [&](pg::Vec3 at, pg::Vec3 size, float yaw) {
    auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, "ClosedPenBoard", closed,
                                  {.position = at, .scale = size, .eulerAngles = {0, yaw, 0}, .color = boards});
    o->addComponent<pg::BoxCollider>();
  };
  const float edge = kSide / 2 - 0.1f, y = kBoardHeight / 2;
  for (float side : {-1.0f, 1.0f}) {
    board({side * edge, y, 0}, {0.2f, kBoardHeight, kSide}, 0);
    board({0, y, side * edge}, {kSide, kBoardHeight, 0.2f}, 0);
  }
  // Two planks nailed across: closed, not just empty.
  const float diagonal = kSide * 1.35f;
  board({0, kBoardHeight, 0}, {0.35f, 0.15f, diagonal}, 45);
  board({0, kBoardHeight, 0}, {0.35f, 0.15f, diagonal}, -45);
  closed->setActive(false);
  return closed;
}

void buildChickenMap(pg::Scene& s, game::GameController& gc, pg::Vec3 centre) {
  std::array<pg::GameObject*, 4> pens{}, closedPens{};
  for (const auto& seat : game::seats()) {
    const pg::Vec3 pen = centre + kPenOffset[seat.index - 1];
    auto* penObject = trigger(s, "Release_Trigger_" + std::string(seat.name), pen + pg::Vec3(0, 1, 0), {7, 2, 7});
    pg::createPrimitive(s, pg::PrimitiveType::Box, "PenFloor", penObject,
                        {.position = {0, -0.99f, 0}, .scale = {7, 0.02f, 7}, .color = seat.rgb});
    auto* base = s.create(std::string(seat.name) + "ChickenBase");
    base->transform().setPosition(pen + pg::Vec3(0, 1.2f, 0));
    buildSeatController(s, gc, seat, false, base);
    pens[seat.index - 1] = penObject;
    if (seat.index >= 3) closedPens[seat.index - 1] = buildClosedPen(s, seat, pen);
  }
  // With two or three people the absent seats' pens close (Chicken_1 swaps them at the start).
  if (auto* first = gc.Chicken_C[0].get()) {
    first->greenBlocks_Enable = {pg::Ref<pg::GameObject>(closedPens[2])};
    first->greenBlocks_Disable = {pg::Ref<pg::GameObject>(pens[2])};
    first->yellowBlocks_Enable = {pg::Ref<pg::GameObject>(closedPens[3])};
    first->yellowBlocks_Disable = {pg::Ref<pg::GameObject>(pens[3])};
  }
  // Strips along the walls and in the corners steer a chicken back into play.
  constexpr float kEdge = 13.5f, kLong = 27, kThin = 3;
  trigger(s, "wallC_Trigger_Top", centre + pg::Vec3(0, 1, kEdge), {kLong, 2, kThin});
  trigger(s, "wallC_Trigger_Down", centre + pg::Vec3(0, 1, -kEdge), {kLong, 2, kThin});
  trigger(s, "wallC_Trigger_Right", centre + pg::Vec3(kEdge, 1, 0), {kThin, 2, kLong});
  trigger(s, "wallC_Trigger_Left", centre + pg::Vec3(-kEdge, 1, 0), {kThin, 2, kLong});
  const pg::Vec3 corners[4] = {{kEdge, 1, kEdge}, {-kEdge, 1, kEdge}, {-kEdge, 1, -kEdge}, {kEdge, 1, -kEdge}};
  for (const auto& seat : game::seats())
    trigger(s, "wallC_Trigger_" + std::string(seat.name), centre + corners[seat.index - 1], {kThin, 2, kThin});
  // The knock walls just inside the arena's own.
  struct Wall {
    pg::Vec3 position, size;
  };
  const Wall walls[] = {{{14.9f, 1, 0}, {0.2f, 2, 30}}, {{-14.9f, 1, 0}, {0.2f, 2, 30}},
                        {{0, 1, 14.9f}, {30, 2, 0.2f}}, {{0, 1, -14.9f}, {30, 2, 0.2f}}};
  for (const Wall& w : walls) {
    auto* o = s.create("wallCollider_");
    o->transform().setPosition(centre + w.position);
    o->addComponent<pg::BoxCollider>()->size = w.size;
  }
  for (int i = 0; i < kChickenCount; ++i) {
    const float x = -6.0f + 4.0f * static_cast<float>(i % 4), z = i < 4 ? -2.0f : 2.0f;
    buildItem(s, gc, "Chicken_", "Chickens_", centre + pg::Vec3(x, 0.45f, z), false);
  }
}

void buildStealCashProps(pg::Scene& s, game::GameController& gc, pg::Vec3 centre) {
  for (int i = 0; i < kCashCount; ++i) {
    const float x = -5.0f + 2.0f * static_cast<float>(i);
    buildItem(s, gc, "Grabble_", "CanBeGrabbed", centre + pg::Vec3(x, 0.3f, (i % 2) ? 1.5f : -1.5f), true);
  }
  // A bot carries its cash to its own colour's drop zone.
  for (const auto& seat : game::seats())
    buildSeatController(s, gc, seat, true, s.find("Release_Trigger_" + std::string(seat.name)));
}

}  // namespace scenes
