/*
 * Builds the parts a vehicle scene is put together from: the stage, a circular lap with trigger
 * gates, the start poses, and a vehicle's controls, sound and body. Places on the lap come from a
 * radius and an angle counted from the finish line at angle 0. The same angle gives the heading
 * through lapYaw, so gates and start poses agree on which way the lap runs. dressVehicle works on
 * a figure that already exists and reads components off it, so the figure has to be built first.
 */
#include "scenes/arena/VehicleStage.h"

#include <cmath>
#include <string>

#include "arena/FigureRaceEnd.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitives.h"
#include "scenes/prefabs/TrackKit.h"

namespace scenes::arena {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTrackWidth = 9;

// Angle of a point on the ring, counter-clockwise seen from above, to its yaw along the lap.
float lapYaw(float angle) { return -angle * 180.0f / kPi; }
// Angle 0 gives (radius, y, 0), where lapYaw is 0 and the lap heads toward +z. A quarter lap on,
// the point is (0, y, radius) with yaw -90, heading toward -x.
pg::Vec3 onRing(float radius, float angle, float y = 0) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Built on the first call and shared by every vehicle dressed here, so a change to it reaches all
// of them. With one state and no transition, setting either parameter does not change the state.
std::shared_ptr<pg::AnimatorController> vehicleAnimator() {
  static auto c = [] {
    auto ctl = std::make_shared<pg::AnimatorController>();
    ctl->addFloat("Speed_f").addBool("Death_b").addState({.name = "Drive"});
    return ctl;
  }();
  return c;
}

}  // namespace

game::GameController& buildVehicleStage(pg::Scene& s, CameraPose camera) {
  auto& gc = buildFigureStage(s, camera);
  gc.gameObject().addComponent<game::FigureRaceEnd>();
  return gc;
}

ObjectRefs buildLapTrack(pg::Scene& s, int checkpoints, float radius, pg::Color ground, TrackLook look) {
  // look is a copy, so the caller's own stays as it was. The gates, the floor and the island's
  // clearance assume this width, whatever the caller put in.
  look.width = kTrackWidth;
  buildRoundFloor(s, "Track", {0, 0, 0}, radius + kTrackWidth / 2 + 2, ground);
  // The ring the lap runs on, with its curbs, lane line and chequered finish, drawn over the ground.
  buildTrack(s, "TrackRing", ringLoop({0, 0.02f, 0}, radius), look);
  // At radius 20 the island is 12 by 12 and its corners lie about 8.5 from the middle, clear of
  // the road's inner edge at 15.5.
  buildWall(s, "collider_", {0, 1, 0}, {radius * 0.6f, 2, radius * 0.6f}, pg::Color(0.45f, 0.6f, 0.35f));
  buildSphereTrigger(s, "ColSphere", {0, 0, 0}, radius + kTrackWidth / 2 + 8);
  ObjectRefs targets;
  // The finish line takes one share of the circle too: 3 checkpoints give a step of 90 degrees,
  // with gates at 90, 180 and 270 and the finish at 0.
  const float step = 2 * kPi / static_cast<float>(checkpoints + 1);
  auto gate = [&](const std::string& name, float angle, pg::Color c) {
    auto* o = buildBoxTrigger(s, name.c_str(), onRing(radius, angle, 1.5f), {kTrackWidth, 3, 3});
    // Turns the box's long x side onto the radius, so it spans the road from edge to edge at any
    // angle.
    o->transform().setEulerAngles({0, lapYaw(angle), 0});
    // A line across the track shows where the gate is (the finish has its chequered strip).
    if (name != "FinishLine")
      pg::createPrimitive(s, pg::PrimitiveType::Box, "gateLine", o,
                          {.position = {0, -1.45f, 0}, .scale = {kTrackWidth, 0.05f, 0.4f}, .color = c,
                           .shading = pg::Shading::Unlit});
    targets.emplace_back(o);
  };
  for (int k = 1; k <= checkpoints; ++k)
    gate("CheckPoint_" + std::to_string(k), step * static_cast<float>(k), pg::Color(0.95f, 0.8f, 0.2f));
  // Has to come after the loop: the entries follow the order of these calls, and the finish line
  // belongs last.
  gate("FinishLine", 0, pg::Color::white());
  return targets;
}

Pose lapStart(const game::Seat& seat, float radius) {
  // Two by two just past the finish line, so the first gate ahead is checkpoint 1.
  const float lane = (seat.index % 2 == 1) ? -2.5f : 2.5f;
  // Seats 1 and 2 form the front row, 0.1 radians ahead of seats 3 and 4; odd seats take the inner
  // lane.
  const float angle = seat.index <= 2 ? 0.12f : 0.02f;
  return {onRing(radius + lane, angle), lapYaw(angle)};
}

Pose lapStartAbreast(const game::Seat& seat, float radius) {
  // One angle for all four seats puts them level; their lanes lie 3 apart, at -4.5, -1.5, 1.5 and
  // 4.5 from the ring's middle line.
  constexpr float kAngle = 0.07f;
  const float lane = -4.5f + 3.0f * static_cast<float>(seat.index - 1);
  return {onRing(radius + lane, kAngle), lapYaw(kAngle)};
}

void dressVehicle(pg::Scene& s, game::GameController& gc, game::FigureVehicle& v, const game::Seat& seat,
                  pg::Vec3 colliderSize) {
  auto& o = v.gameObject();
  v.Joystick = s.find(seat.joystickObjectName());
  // The button sits beside the seat's stick, not over it.
  auto* button = buildSeatButton(s, gc, v, seat);
  const pg::Vec3 at = button->transform().localPosition();
  button->transform().setLocalPosition({at.x * 0.62f, at.y, at.z});
  if (auto* box = o.getComponent<pg::BoxCollider>()) box->size = colliderSize;
  auto* engine = o.getComponent<pg::AudioSource>();
  // The figure must already carry an AudioSource, as it is used here without a check. The loop
  // starts at volume 0, so it stays silent until the volume is raised.
  engine->setClip(v.engineSound);
  engine->loop = true;
  engine->volume = 0;
  engine->pitch = 0.5f;
  o.addComponent<pg::Animator>()->controller = vehicleAnimator();
  v.a = o.getComponent<pg::Animator>();
  v.sumoGuyScale = {1.5f, 1.5f, 1.5f};
}

pg::GameObject* buildCarBody(pg::Scene& s, pg::GameObject& parent, const game::Seat& seat, const BodyShape& shape,
                             std::string_view wheelParticle, const char* const* wheelNames) {
  auto* car = s.create("Car_", &parent);
  const pg::Vec3 half = shape.size * 0.5f;
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Body", car,
                      {.position = shape.bodyOffset, .scale = shape.size, .color = seat.rgb});
  const float d = shape.wheelDiameter;
  const float wheelY = shape.bodyOffset.y - half.y;
  int i = 0;
  // wheelNames is read in this order: +z end first, and -x before +x at each end. When given, it
  // must hold four names.
  for (float z : {half.z * 0.7f, -half.z * 0.7f})
    for (float x : {-half.x, half.x}) {
      const std::string name = wheelNames ? wheelNames[i] : "Wheel";
      pg::createPrimitive(s, pg::PrimitiveType::Cylinder, name, car,
                          {.position = {x, wheelY, z}, .scale = {d, 0.15f, d}, .eulerAngles = {0, 0, 90},
                           .color = pg::Color(0.1f, 0.1f, 0.1f)});
      ++i;
    }
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, std::string(wheelParticle), car,
                      {.position = {0, wheelY - d * 0.3f, -half.z - 0.3f}, .scale = {0.5f, 0.3f, 0.5f},
                       .color = pg::Color(0.6f, 0.55f, 0.5f, 0.5f), .shading = pg::Shading::Transparent});
  return car;
}

pg::GameObject* buildSoundSource(pg::Scene& s, std::string_view name) {
  auto* o = s.create(std::string(name));
  o->addComponent<pg::AudioSource>()->playOnAwake = false;
  return o;
}

// Takes what the Sumo list holds at the time of the call, so its labels have to be in place by
// then.
void showPointsOnScoreLabels(game::GameController& gc) { gc.racingScoreUIObects = gc.sumoScoreUIObects; }

}  // namespace scenes::arena
