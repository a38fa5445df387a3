// "MotoCross": four bikes on a start line, each with its rider figure
// "SumoMotoCrossPlayer" on "Moto_<colour>". The riding and the laps come with
// the MotoCross game; until then the clock decides, on the lap scores.
#include <array>
#include <string>

#include "match/GameController.h"
#include "minigames/MotoCrossController.h"
#include "outfits/HatPlacementTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Layers.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"
#include "scenes/prefabs/FigureRig.h"

namespace scenes::arena {

namespace {

constexpr std::array<float, 4> kLaneX{-4.5f, -1.5f, 1.5f, 4.5f};

// The rider sits astride the bike: a body, a head, and the rig down to the neck.
void buildRider(pg::Scene& s, const game::Seat& seat, pg::GameObject& bike) {
  auto* rider = s.create("SumoMotoCrossPlayer", &bike);
  rider->transform().setLocalPosition({0, 0.55f, -0.1f});
  pg::createPrimitive(s, pg::PrimitiveType::Capsule, "Body", rider,
                      {.position = {0, 0.15f, 0}, .scale = {0.9f, 0.55f, 0.9f}, .color = seat.rgb});
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Head", rider,
                      {.position = {0, 0.62f, 0}, .scale = {0.5f, 0.5f, 0.5f}, .color = pg::Color(1, 0.85f, 0.7f)});
  buildNeckChain(s, *rider, {0, 0, 0}, 0.42f, game::kNeckBoneWorldScale);
}

}  // namespace

void buildMotoCrossScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 9, -12}, {30, 0, 0}});
  auto* track = buildWall(s, "MotoCrossTrack", {0, -0.5f, 20}, {16, 1, 60}, pg::Color(0.55f, 0.42f, 0.3f));
  track->setLayer(pg::Layers::nameToLayer("Ground"));
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* o = s.create("MotoCross_" + std::to_string(seat.index));
    o->setLayer(seat.layer);
    o->transform().setPosition({kLaneX[i], 0, 0});
    o->addComponent<pg::AudioSource>();
    gc.MotoCross_C[i] = o->addComponent<game::MotoCrossController>();
    auto* bike = s.create("Moto_" + std::string(seat.name), o);
    pg::createPrimitive(s, pg::PrimitiveType::Box, "Frame", bike,
                        {.position = {0, 0.45f, 0}, .scale = {0.35f, 0.35f, 1.6f}, .color = seat.rgb});
    for (float z : {-0.65f, 0.65f})
      pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "Wheel", bike,
                          {.position = {0, 0.3f, z}, .scale = {0.6f, 0.1f, 0.6f}, .eulerAngles = {0, 0, 90},
                           .color = pg::Color(0.1f, 0.1f, 0.1f)});
    buildRider(s, seat, *bike);
  }
}

}  // namespace scenes::arena
