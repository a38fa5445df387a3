#include "scenes/minigames/LapCarMaps.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/Seat.h"
#include "minigames/RacingController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/minigames/RiderGunMaps.h"

namespace scenes {

namespace {

constexpr int kCheckPointCount = 6;
// Out of reach of the seats' start corners (8.5 from the middle), so no car starts inside a gate.
constexpr float kTrackRadius = 12;

// Checkpoints round the middle, counter-clockwise seen from above, from the
// near right; the finish line lies between the sixth and the first.
pg::Vec3 trackPoint(pg::Vec3 centre, float turn) {
  const float a = turn * 2 * 3.14159265f;
  return centre + pg::Vec3(kTrackRadius * std::cos(a), 0, kTrackRadius * std::sin(a));
}

pg::GameObject* gate(pg::Scene& s, const std::string& name, pg::Vec3 at, pg::Color colour) {
  const float rootY = ragdollBody().parts[game::apr::Root].center.y;
  auto* o = s.create(name);
  o->transform().setPosition(at + pg::Vec3(0, rootY, 0));
  auto* box = o->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {5, 3, 5};
  pg::createPrimitive(s, pg::PrimitiveType::Disc, "GateMark", o,
                      {.position = {0, -rootY + 0.02f, 0}, .scale = {4, 1, 4}, .color = colour});
  return o;
}

void spinningWheel(pg::Scene& s, pg::GameObject* car, const char* name, pg::Vec3 at, pg::Ref<pg::GameObject>& slot) {
  slot = buildSpinningWheel(s, car, name, at, {0.5f, 0.15f, 0.5f}, 0.4f);
}

// The wreck the rider's chainsaw death shows in place of the car.
pg::GameObject* buildWreck(pg::Scene& s, const game::Seat& seat) {
  auto* wreck = pg::createPrimitive(s, pg::PrimitiveType::Box, "CarBlown_" + std::string(seat.name), nullptr,
                                    {.position = {0, -100, 0}, .scale = {1.6f, 0.5f, 2.6f},
                                     .color = pg::Color(0.2f, 0.2f, 0.2f)});
  for (int i = 1; i <= 4; ++i)
    pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "Wheel_" + std::to_string(i), wreck,
                        {.position = {i % 2 ? 0.6f : -0.6f, -0.3f, i <= 2 ? 0.8f : -0.8f}, .scale = {0.4f, 0.1f, 0.4f},
                         .eulerAngles = {0, 0, 90}, .color = pg::Color(0.1f, 0.1f, 0.1f)});
  wreck->setActive(false);
  return wreck;
}

void buildCar(pg::Scene& s, game::GameController& gc, const game::Seat& seat,
              const std::vector<pg::Ref<pg::GameObject>>& checkPoints) {
  game::APRController* apr = gc.ragdoll(seat);
  if (!apr || !apr->Root) return;
  // On the root, as a trigger: it moves with the rider and meets the gates
  // and the other cars without pushing the body about.
  auto* car = s.create("Car_" + std::string(seat.name), apr->Root.get());
  car->transform().setLocalPosition({0, -0.6f, 0});
  auto* box = car->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {1.6f, 1.0f, 2.6f};
  pg::createPrimitive(s, pg::PrimitiveType::Box, "CarBody", car, {.scale = {1.4f, 0.5f, 2.4f}, .color = seat.rgb});
  auto* engine = car->addComponent<pg::AudioSource>();
  engine->playOnAwake = false;
  engine->loop = true;
  engine->volume = 0;
  auto* lap = car->addComponent<game::RacingController>();
  lap->GM = &gc;
  lap->thisPlayerColor = std::string(seat.name);
  lap->st = engine;
  lap->checkPointsObj = checkPoints;
  lap->checkPoints.assign(checkPoints.size(), false);
  lap->thisCarBlownModelSource_ = buildWreck(s, seat);
  spinningWheel(s, car, "tankWheel_Front_Right", {-0.75f, -0.2f, 0.8f}, lap->tankWheel_Front_Right);
  spinningWheel(s, car, "tankWheel_Front_Left", {0.75f, -0.2f, 0.8f}, lap->tankWheel_Front_Left);
  spinningWheel(s, car, "tankWheel_Rear_Right", {-0.75f, -0.2f, -0.8f}, lap->tankWheel_Rear_Right);
  spinningWheel(s, car, "tankWheel_Rear_Left", {0.75f, -0.2f, -0.8f}, lap->tankWheel_Rear_Left);
  lap->backLight_R = pg::createPrimitive(s, pg::PrimitiveType::Box, "backLight_R", car,
                                         {.position = {-0.5f, 0.1f, -1.22f}, .scale = {0.3f, 0.15f, 0.05f},
                                          .color = pg::Color(1, 0.1f, 0.1f), .shading = pg::Shading::Unlit});
  lap->backLight_L = pg::createPrimitive(s, pg::PrimitiveType::Box, "backLight_L", car,
                                         {.position = {0.5f, 0.1f, -1.22f}, .scale = {0.3f, 0.15f, 0.05f},
                                          .color = pg::Color(1, 0.1f, 0.1f), .shading = pg::Shading::Unlit});
  auto* smoke = s.create("tankWheel_backSmoke_R", car);
  smoke->transform().setLocalPosition({-0.4f, -0.1f, -1.3f});
  auto* ps = smoke->addComponent<pg::ParticleSystem>();
  ps->startSize = 0.275f;
  ps->startLifetime = 0.6f;
  ps->startSpeed = 0.5f;
  lap->tankWheel_backSmoke_R = smoke;
  apr->thisCarPlayerObject = car;
  apr->playerCarMode = true;
}

}  // namespace

void buildLapCarMap(pg::Scene& s, std::string_view, game::GameController& gc, pg::Vec3 centre) {
  std::vector<pg::Ref<pg::GameObject>> checkPoints;
  for (int i = 0; i < kCheckPointCount; ++i) {
    const float turn = (static_cast<float>(i) + 0.5f) / (kCheckPointCount + 1);
    checkPoints.emplace_back(
        gate(s, "CheckPoint_" + std::to_string(i + 1), trackPoint(centre, turn), pg::Color(0.95f, 0.85f, 0.2f)));
  }
  gate(s, "FinishLine", trackPoint(centre, (kCheckPointCount + 0.5f) / (kCheckPointCount + 1)), pg::Color(1, 1, 1));
  for (const auto& seat : game::seats()) buildCar(s, gc, seat, checkPoints);
}

}  // namespace scenes
