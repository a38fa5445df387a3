// "MotoCross": four bikes on the grid of a ring track of ten gates, each with
// its rider figure "SumoMotoCrossPlayer" on "Moto_<colour>". Three laps of
// one colour alone take the game.
#include <string>

#include "minigames/MotoCrossController.h"
#include "outfits/HatPlacementTable.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/VehicleStage.h"
#include "scenes/prefabs/FigureRig.h"

namespace scenes::arena {

namespace {

constexpr float kTrackRadius = 14;
constexpr pg::Vec3 kBikeSize{0.7f, 1.4f, 1.8f};
constexpr BodyShape kBikeFrame{{0.3f, 0.35f, 1.6f}, 0.7f, {0, -0.175f, 0}};

// The rider sits astride the bike: a body, a head, and the rig down to the neck.
void buildRider(pg::Scene& s, const game::Seat& seat, pg::GameObject& bike) {
  auto* rider = s.create("SumoMotoCrossPlayer", &bike);
  rider->transform().setLocalPosition({0, 0.1f, -0.1f});
  pg::createPrimitive(s, pg::PrimitiveType::Capsule, "Body", rider,
                      {.position = {0, 0.15f, 0}, .scale = {0.9f, 0.55f, 0.9f}, .color = seat.rgb});
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Head", rider,
                      {.position = {0, 0.62f, 0}, .scale = {0.5f, 0.5f, 0.5f}, .color = pg::Color(1, 0.85f, 0.7f)});
  buildNeckChain(s, *rider, {0, 0, 0}, 0.42f, game::kNeckBoneWorldScale);
}

}  // namespace

void buildMotoCrossScene(pg::Scene& s) {
  // High and steep, so the whole ring sits between the score boxes and the sticks.
  auto& gc = buildVehicleStage(s, {{0, 62, -33}, {62, 0, 0}});
  const ObjectRefs targets = buildLapTrack(s, 10, kTrackRadius, pg::Color(0.45f, 0.62f, 0.33f),
                                              {.road = pg::Color(0.58f, 0.42f, 0.26f),
                                               .curbA = pg::Color(0.95f, 0.55f, 0.1f),
                                               .laneLine = false});
  buildSoundSource(s, "MotoCross_SoundSource");
  for (const auto& seat : game::seats()) {
    auto* bike = buildVehicle<game::MotoCrossController>(s, gc, "MotoCross", seat, lapStart(seat, kTrackRadius),
                                                         kBikeSize);
    // The rider is the bike's own, not a rebuilt figure.
    bike->DummySumoObject = nullptr;
    auto* moto = s.create("Moto_" + std::string(seat.name), &bike->gameObject());
    buildCarBody(s, *moto, seat, kBikeFrame, "MotoCrossWheelParticle");
    buildRider(s, seat, *moto);
    bike->checkPoints.assign(10, false);
    bike->checkpointObjList = targets;
    gc.MotoCross_C[static_cast<size_t>(seat.index - 1)] = bike;
  }
  showPointsOnScoreLabels(gc);
}

}  // namespace scenes::arena
