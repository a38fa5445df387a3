#pragma once
// What the vehicle scenes (cars, bikes, trucks) share: the lap of ordered
// checkpoints round a ring, the start grid past the finish line, the vehicle's
// stick, button, engine loop and body, and the shared sound sources.
#include <string_view>
#include <vector>

#include "arena/FigureVehicle.h"
#include "match/GameController.h"
#include "scenes/arena/FigureArena.h"
#include "scenes/prefabs/TrackKit.h"

namespace scenes::arena {

using ObjectRefs = std::vector<pg::Ref<pg::GameObject>>;

// The figure stage, with the component that ends the car and truck games on their points.
game::GameController& buildVehicleStage(pg::Scene& s, CameraPose camera);

// A ring track (curbs and road in `look`'s colours; its width is the ring's): floor, the inner island "collider_", "ColSphere" round it all,
// "CheckPoint_1" … "CheckPoint_<n>" counter-clockwise from the finish line and
// "FinishLine". Returns the bots' targets: checkpoint k+1 at entry k, the
// finish line last.
ObjectRefs buildLapTrack(pg::Scene& s, int checkpoints, float radius, pg::Color ground, TrackLook look = {});

struct Pose {
  pg::Vec3 at;
  float yaw;
};
// A seat's place on the grid just past the finish line, facing along the lap.
Pose lapStart(const game::Seat& seat, float radius);
// A seat's lane in one row across the track: for a race of a single lap, where
// a place in a front row would decide it.
Pose lapStartAbreast(const game::Seat& seat, float radius);

// The seat's stick and button, a collider of the vehicle's size and the engine loop.
void dressVehicle(pg::Scene& s, game::GameController& gc, game::FigureVehicle& v, const game::Seat& seat,
                  pg::Vec3 colliderSize);
template <class C>
C* buildVehicle(pg::Scene& s, game::GameController& gc, std::string_view game, const game::Seat& seat, Pose p,
                pg::Vec3 colliderSize) {
  auto* v = buildFigure<C>(s, gc, game, seat, p.at, p.yaw);
  dressVehicle(s, gc, *v, seat, colliderSize);
  return v;
}

struct BodyShape {
  pg::Vec3 size;        // the body box
  float wheelDiameter;  // four wheels at the body's corners
  pg::Vec3 bodyOffset{0, 0, 0};
};
// "Car_" under `parent`: a body in the seat's colour, four wheels and the dust
// puff named `wheelParticle` that the score blink leaves alone. The wheels are
// named by `wheelNames` where given.
pg::GameObject* buildCarBody(pg::Scene& s, pg::GameObject& parent, const game::Seat& seat, const BodyShape& shape,
                             std::string_view wheelParticle, const char* const* wheelNames = nullptr);

// The shared source a game's score and crash clips play on.
pg::GameObject* buildSoundSource(pg::Scene& s, std::string_view name);
// The vehicles' points show on the HUD's per-seat score labels.
void showPointsOnScoreLabels(game::GameController& gc);

}  // namespace scenes::arena
