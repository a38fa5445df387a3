/*
 * Obstacles and map props are put together here from primitives, colliders, a physics body and a
 * game component that drives them. Sliding parts get a body with the unwanted axes frozen, turning
 * parts a body on a hinge fixed to the world, and the component is then given that body or finds
 * its settings filled in. Colliders often sit on child parts while the body sits on their parent,
 * so the parts move as one. The returned object is not always the outermost one: the sliding bar
 * and the boxer return the moving part, while the pendulum and the piston return the fixed frame.
 */
#include "scenes/prefabs/ObstacleKit.h"

#include <array>
#include <string>

#include "match/EngineRegistration.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Transition.h"
#include "ragdoll/AscenderObject.h"
#include "ragdoll/AscenderObject2.h"
#include "ragdoll/BallCannon.h"
#include "ragdoll/BoxerObject.h"
#include "ragdoll/Conveyor.h"
#include "ragdoll/ConveyorObject.h"
#include "ragdoll/HugeWheelObject.h"
#include "ragdoll/Pendulum.h"
#include "ragdoll/PistonObject.h"
#include "ragdoll/RotateObject.h"
#include "ragdoll/props/RunAway_Walls.h"
#include "ragdoll/SlidingObjective.h"
#include "ragdoll/SpinningDiscObject.h"
#include "ragdoll/Spinner.h"
#include "ragdoll/WheelObject.h"
#include "ragdoll/releaseTriggerScript.h"
#include "ragdoll/runAwayBall.h"
#include "ragdoll/streetExitBus.h"

namespace scenes {

namespace {

const pg::Color kHazardRed(0.85f, 0.25f, 0.2f);
const pg::Color kSteel(0.55f, 0.58f, 0.62f);
const pg::Color kMoverBlue(0.35f, 0.55f, 0.85f);

pg::GameObject* box(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, pg::Vec3 scale,
                    pg::Color color) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, name, parent, {.position = at, .scale = scale, .color = color});
  // The collider gets no size of its own; the dimensions come in through the object's scale.
  o->addComponent<pg::BoxCollider>();
  return o;
}

// A body that moves only along the axes left free, never turns and ignores gravity.
pg::Rigidbody* sliderBody(pg::GameObject& o, float mass, pg::RigidbodyConstraints frozen) {
  auto* rb = o.addComponent<pg::Rigidbody>();
  rb->setMass(mass);
  // Slabs built with kFreezeXZ are free along y, so gravity would pull them down between moves.
  rb->setUseGravity(false);
  // `frozen` names the position axes to hold, so the direction of travel is the one left out.
  // Rotation is added here so that a hit off centre can't twist the part.
  rb->setConstraints(frozen | pg::RigidbodyConstraints::FreezeRotation);
  return rb;
}

// kFreezeYZ leaves x free for the sliding bar and the boxing arm; kFreezeXZ leaves y free for the
// slabs that rise and sink.
constexpr auto kFreezeYZ = pg::RigidbodyConstraints::FreezePositionY | pg::RigidbodyConstraints::FreezePositionZ;
constexpr auto kFreezeXZ = pg::RigidbodyConstraints::FreezePositionX | pg::RigidbodyConstraints::FreezePositionZ;

// A body held to the world by a hinge about `axis` through its own origin.
pg::Rigidbody* hingedBody(pg::GameObject& o, float mass, pg::Vec3 axis, pg::Vec3 anchor = {0, 0, 0}) {
  auto* rb = o.addComponent<pg::Rigidbody>();
  rb->setMass(mass);
  // No connected body is set, which is what ties the hinge to the world rather than to another
  // part.
  auto* hinge = o.addComponent<pg::HingeJoint>();
  hinge->axis = axis;
  // The anchor is in the body's own space. Zero turns the body about its origin; the pendulum
  // passes an offset to hang below its hinge.
  hinge->anchor = anchor;
  return rb;
}

}  // namespace

pg::GameObject* buildPendulum(pg::Scene& s, pg::GameObject* parent, pg::Vec3 pivot, float length) {
  auto* frame = s.create("PendulumFrame", parent);
  frame->transform().setPosition(pivot);
  pg::createPrimitive(s, pg::PrimitiveType::Box, "PendulumBeam", frame,
                      {.position = {0, 0.2f, 0}, .scale = {0.4f, 0.4f, 3}, .color = kSteel});
  // The swinging object's origin is at the ball, so its distance from the
  // start is the ball's swing; the hinge sits at the pivot above it.
  auto* arm = s.create("PendulumArm", frame);
  // With the pivot at y 6 and length 4, the arm's origin is at y 2. The rod's centre is 2 above
  // that and its ends reach y 2 and y 6, and the anchor {0, 4, 0} lands back on the pivot. All
  // three depend on the same length, so change them together.
  arm->transform().setPosition(pivot - pg::Vec3(0, length, 0));
  pg::createPrimitive(s, pg::PrimitiveType::Box, "PendulumRod", arm,
                      {.position = {0, length / 2, 0}, .scale = {0.15f, length, 0.15f}, .color = kSteel});
  // The ball alone has a collider; the beam and the rod are pictures that bodies pass through.
  auto* ball = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "PendulumCollider", arm,
                                   {.scale = {1.6f, 1.6f, 1.6f}, .color = kHazardRed});
  ball->setLayer(game::layers::Hazard);
  ball->addComponent<pg::SphereCollider>();
  // A hinge about z lets the arm swing in the x-y plane, which carries the ball across x.
  auto* rb = hingedBody(*arm, 120, {0, 0, 1}, {0, length, 0});
  rb->setAngularDrag(0.2f);
  // The pump adds a little at every pass; the cap holds the swing near 60 degrees.
  rb->setMaxAngularVelocity(1.5f);
  // The component sits on the fixed frame while the body is on the arm, so the body has to be
  // handed over.
  auto* p = frame->addComponent<game::Pendulum>();
  p->_rb = rb;
  p->pendulumCollider = ball;
  return frame;
}

pg::GameObject* buildSlidingBar(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float slideDistance) {
  auto* track = s.create("SlidingTrack", parent);
  // The marker starts to one side of the bar: with centre x 0 and slideDistance 2, the track is at
  // x 2 and the bar at x 0. It is a sibling of the bar, so it doesn't move along with it.
  track->transform().setPosition(centre + pg::Vec3(slideDistance, 0, 0));
  auto* indicator = pg::createPrimitive(s, pg::PrimitiveType::Box, "SlidingIndicator", track,
                                        {.position = {0, 0.01f, 0}, .scale = {1, 0.02f, 0.8f},
                                         .color = pg::Color(0.9f, 0.8f, 0.2f)});
  auto* bar = s.create("SlidingBar", parent);
  bar->transform().setPosition(centre + pg::Vec3(0, 0.9f, 0));
  // Two blocks 0.8 high, centred 0.45 above and below the bar's origin, leave a gap of 0.1 between
  // them. With the origin 0.9 above the centre, the lower block starts 0.05 above it and so
  // doesn't drag on a floor at that height.
  for (auto [name, y] : {std::pair{"SlidingObjectColliderTop", 0.45f}, std::pair{"SlidingObjectColliderBottom", -0.45f}}) {
    auto* part = box(s, name, bar, {0, y, 0}, {1.2f, 0.8f, 0.8f}, kHazardRed);
    part->setLayer(game::layers::Hazard);
  }
  auto* slider = bar->addComponent<game::SlidingObjective>();
  // The body goes on the parent, so both blocks slide as one compound shape.
  slider->_rb = sliderBody(*bar, 40, kFreezeYZ);
  slider->indicator = indicator;
  slider->slideDistance = slideDistance;
  return bar;
}

pg::GameObject* buildSpinner(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float length) {
  auto* spinner = s.create("Spinner", parent);
  // Raised by 0.5, the bar fills heights 0.3 to 0.7 and the hub 0.1 to 0.9, so neither scrapes a
  // floor at the centre's height.
  spinner->transform().setPosition(centre + pg::Vec3(0, 0.5f, 0));
  box(s, "SpinnerBar", spinner, {0, 0, 0}, {length, 0.4f, 0.4f}, kMoverBlue);
  box(s, "SpinnerHub", spinner, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, kSteel);
  auto* rb = hingedBody(*spinner, 60, {0, 1, 0});
  spinner->addComponent<game::Spinner>()->_rb = rb;
  return spinner;
}

pg::GameObject* buildBoxer(pg::Scene& s, pg::GameObject* parent, pg::Vec3 base, bool facingLeft) {
  auto* stand = box(s, "BoxerStand", parent, base + pg::Vec3(0, 1, 0), {0.8f, 2, 0.8f}, kSteel);
  auto* arm = s.create("BoxerArm", parent);
  // The arm starts 0.9 out on the punching side. When facing left it is also turned half round, so
  // its local +x, where the glove is, points along world -x. The glove then spans 0.9 to 1.7 from
  // the base, clear of the stand, whose side is at 0.4.
  arm->transform().setPosition(base + pg::Vec3(facingLeft ? -0.9f : 0.9f, 1.1f, 0));
  arm->transform().setEulerAngles({0, facingLeft ? 180.0f : 0.0f, 0});
  auto* glove = box(s, "SM_Prop_BoxingGlove_01", arm, {0.4f, 0, 0}, {0.8f, 0.8f, 0.8f}, kHazardRed);
  glove->setLayer(game::layers::Hazard);
  auto* boxer = stand->addComponent<game::BoxerObject>();
  // The stand has no body and stays put while the arm slides. Freezing y and z suits both facings,
  // because a half turn keeps the punch on the x axis.
  boxer->_boxerRb = sliderBody(*arm, 20, kFreezeYZ);
  return arm;
}

pg::GameObject* buildPiston(pg::Scene& s, pg::GameObject* parent, pg::Vec3 base, float yaw, float distance) {
  auto* housing = s.create("Piston", parent);
  housing->transform().setPosition(base);
  housing->transform().setEulerAngles({0, yaw, 0});
  // The head's back face and the housing's front face meet at local z 0.4, so at rest the head
  // sits flush against the housing and strokes away from it.
  auto* head = box(s, "PistonHead", housing, {0, 0.8f, 0}, {2.5f, 1.4f, 0.8f}, kMoverBlue);
  pg::createPrimitive(s, pg::PrimitiveType::Box, "PistonHousing", housing,
                      {.position = {0, 0.8f, 0.9f}, .scale = {2.8f, 1.6f, 1}, .color = kSteel})
      ->addComponent<pg::BoxCollider>();
  // Free along the head's local z only: world x or z by the housing's turn.
  const bool alongX = static_cast<int>(yaw) % 180 != 0;
  // The constraints hold world axes, so yaw must be a quarter turn. A yaw of 90 leaves 90 % 180 =
  // 90 and frees x; 0 or 180 leaves 0 and frees z.
  sliderBody(*head, 30, pg::RigidbodyConstraints::FreezePositionY |
                            (alongX ? pg::RigidbodyConstraints::FreezePositionZ : pg::RigidbodyConstraints::FreezePositionX));
  // The component lives on the housing, which has no body, and is told which child to drive.
  auto* piston = housing->addComponent<game::PistonObject>();
  piston->pistonHead = head;
  piston->pistonDistance = distance;
  return housing;
}

pg::GameObject* buildConveyor(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec2 size, float yaw) {
  auto* belt = s.create("Conveyor", parent);
  belt->transform().setPosition(centre);
  belt->transform().setEulerAngles({0, yaw, 0});
  // The belt picture has no collider; bodies are noticed by the trigger volume above it.
  auto* picture = pg::createPrimitive(s, pg::PrimitiveType::Box, "ConveyorBelt", belt,
                                      {.position = {0, 0.02f, 0}, .scale = {size.x, 0.04f, size.y},
                                       .color = pg::Color(0.25f, 0.25f, 0.28f)});
  belt->addComponent<game::Conveyor>()->conveyorTextures = {picture};
  // As a child of the belt this object takes on its yaw, so the push direction turns along with
  // the picture.
  auto* push = s.create("ConveyorPush", belt);
  push->transform().setLocalPosition({0, 1, 0});
  auto* volume = push->addComponent<pg::BoxCollider>();
  // A trigger reports the bodies inside it without blocking them. It is 2 high and centred 1 above
  // the belt, so it reaches from the belt's surface level to 2 above it.
  volume->isTrigger = true;
  volume->size = {size.x, 2, size.y};
  push->addComponent<game::ConveyorObject>();
  return belt;
}

pg::GameObject* buildUpDownMover(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec3 size) {
  auto* slab = box(s, "UpDownMover", parent, centre, size, kMoverBlue);
  // With x, z and rotation held, a body landing on the edge can't tip the slab or shove it
  // sideways.
  sliderBody(*slab, 400, kFreezeXZ);
  auto* mover = slab->addComponent<game::AscenderObject2>();
  mover->velocityFactor = 1;
  mover->timeFactor = 1.5f;
  return slab;
}

pg::GameObject* buildLift(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec3 size, float height) {
  // Same slab and body as buildUpDownMover; the difference is the component, set here by an axis
  // and a height instead of by velocity and time factors.
  auto* slab = box(s, "Lift", parent, centre, size, kMoverBlue);
  sliderBody(*slab, 400, kFreezeXZ);
  auto* lift = slab->addComponent<game::AscenderObject>();
  // Up first: the first move goes against the axis.
  lift->movementAxis = {0, -1, 0};
  lift->ascendHeight = height;
  return slab;
}

pg::GameObject* buildSpinningDisc(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius) {
  // The scale takes diameters, hence radius * 2: a radius of 3 makes a disc 6 across.
  auto* disc = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "SpinningDisc", parent,
                                   {.position = centre + pg::Vec3(0, 0.1f, 0), .scale = {radius * 2, 0.1f, radius * 2},
                                    .color = kMoverBlue});
  disc->addComponent<pg::BoxCollider>();  // a square slab stands in for the round top
  auto* rb = hingedBody(*disc, 200, {0, 1, 0});
  disc->addComponent<game::SpinningDiscObject>()->_rb = rb;
  return disc;
}

pg::GameObject* buildWheel(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius) {
  // A sphere keeps the same outline and collider at each angle of its roll, and the hinge about x
  // keeps it in place.
  auto* wheel = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Wheel", parent,
                                    {.position = centre, .scale = pg::Vec3(radius * 2), .color = kSteel});
  wheel->addComponent<pg::SphereCollider>();
  auto* rb = hingedBody(*wheel, 80, {1, 0, 0});
  wheel->addComponent<game::WheelObject>()->_rb = rb;
  return wheel;
}

pg::GameObject* buildHugeWheel(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius) {
  auto* wheel = s.create("HugeWheel", parent);
  wheel->transform().setPosition(centre);
  // Its up axis points along the course, so it turns like a mill wheel beside the path.
  wheel->transform().setEulerAngles({90, 0, 0});
  // Two crossed bars, one long in local x and one in local z, each as long as the diameter. The
  // turn above stands local z upright, so the cross is vertical.
  for (int spoke = 0; spoke < 2; ++spoke)
    box(s, "HugeWheelSpoke", wheel, {0, 0, 0}, spoke ? pg::Vec3(radius * 2, 0.4f, 0.5f) : pg::Vec3(0.5f, 0.4f, radius * 2),
        kMoverBlue);
  // The hinge axis is the wheel's own y, which the 90 degree turn has laid along world z.
  auto* rb = hingedBody(*wheel, 150, {0, 1, 0});
  wheel->addComponent<game::HugeWheelObject>()->_rb = rb;
  return wheel;
}

pg::GameObject* buildTurningSign(pg::Scene& s, pg::GameObject* parent, pg::Vec3 at) {
  auto* sign = pg::createPrimitive(s, pg::PrimitiveType::Box, "TurningSign", parent,
                                   {.position = at, .scale = {2.5f, 1.2f, 0.15f}, .color = pg::Color(0.95f, 0.78f, 0.2f)});
  // No collider or body is added: the sign is scenery and nothing bumps into it.
  sign->addComponent<game::RotateObject>();
  return sign;
}

void buildRunAwayCannon(pg::Scene& s, pg::Vec3 centre) {
  // This ball is the pattern handed to the cannon as ballPrefab, not one meant to be in play, so
  // it is kept 40 below the arena.
  auto* tpl = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "BallPrefab_2", nullptr,
                                  {.position = centre + pg::Vec3(0, -40, 0), .color = pg::Color(0.45f, 0.35f, 0.3f)});
  tpl->setLayer(game::layers::Hazard);
  tpl->addComponent<pg::SphereCollider>();
  tpl->addComponent<pg::Rigidbody>()->setMass(60);
  tpl->addComponent<game::runAwayBall>();
  // Switched off once it is complete; with a body and a runAwayBall of its own, an active template
  // would behave as a loose ball.
  tpl->setActive(false);

  // The cannon stands behind the north wall and fires south across the floor,
  // its lane off the middle where the bots gather in the countdown and through
  // the east seats' corners: a seat that stands still where it started is hit.
  constexpr float kLaneX = 6;
  auto* cannon = s.create("BallCannon");
  cannon->transform().setPosition(centre + pg::Vec3(kLaneX, 3, 16.5f));
  cannon->transform().setEulerAngles({0, 180, 0});
  // A cylinder stands along y, so a quarter turn about x lays the barrel along the line of fire.
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "CannonBarrel", cannon,
                      {.scale = {2.2f, 1.5f, 2.2f}, .eulerAngles = {90, 0, 0}, .color = kSteel});
  // A separate root object, not a child of the turned cannon, so it is placed directly in world
  // coordinates. It must share kLaneX with the cannon. At z 12 it is 4.5 in front of the cannon
  // and already between the side walls.
  auto* spawn = s.create("BallSpawnPoint", nullptr);
  spawn->transform().setPosition(centre + pg::Vec3(kLaneX, 3.5f, 12));
  // Keeps the source silent on load; the sound name is given to the cannon below.
  cannon->addComponent<pg::AudioSource>()->playOnAwake = false;
  auto* gun = cannon->addComponent<game::BallCannon>();
  gun->ballPrefab = tpl;
  gun->spawnPoint = spawn;
  gun->generateSpawnSoundFlag = true;
  gun->generateSound = "cannonShot";

  struct WallSpec {
    const char* name;
    pg::Vec3 at, scale;
  };
  // Centred 14.6 out and 0.6 thick, the walls have their inner faces 14.3 from the centre. There
  // is no entry for the north side, where the cannon fires in.
  const std::array<WallSpec, 3> walls{{{"wallColliderBackward", {0, 1.5f, -14.6f}, {29, 3, 0.6f}},
                                       {"wallCollider_", {14.6f, 1.5f, 0}, {0.6f, 3, 29}},
                                       {"wallCollider_", {-14.6f, 1.5f, 0}, {0.6f, 3, 29}}}};
  for (const WallSpec& w : walls) {
    auto* wall = box(s, w.name, nullptr, centre + w.at, w.scale, pg::Color(0.5f, 0.42f, 0.36f));
    // The layer number comes from the component's own constant, so the wall and the script can't
    // drift apart.
    wall->setLayer(game::RunAway_Walls::kWallLayer);
    auto* source = wall->addComponent<pg::AudioSource>();
    source->playOnAwake = false;
    auto* rumble = wall->addComponent<game::RunAway_Walls>();
    rumble->tankWalkSound = "tankWalk";
    // Each wall's component is pointed at its own wall.
    rumble->st = wall;
  }
}

pg::GameObject* buildStreetExitBus(pg::Scene& s, pg::Vec3 at, game::GameController& gc) {
  // Parked along the street, its long side to the road; it drives off down the street.
  auto* bus = box(s, "exitBus", nullptr, at, {2.6f, 3.2f, 9}, pg::Color(0.95f, 0.75f, 0.15f));
  auto* rb = bus->addComponent<pg::Rigidbody>();
  // The transition below moves the bus, so physics must not: a kinematic body pushes others but is
  // neither pushed back nor pulled down.
  rb->setKinematic(true);
  bus->addComponent<game::streetExitBus>()->GC = &gc;
  auto* drive = bus->addComponent<pg::PositionTransition>();
  // Read after box() has placed the bus, so the drive starts exactly where it is parked. Parked at
  // z 10, it ends at z 50.
  drive->from = bus->transform().localPosition();
  drive->to = drive->from + pg::Vec3(0, 0, 40);
  drive->duration = 6;
  // The drive runs on scaled time, so slowing or stopping the game's clock does the same to the
  // bus.
  drive->ignoreTimeScale = false;
  // Quadratic ease-in pulls away slowly: after 3 of the 6 seconds the bus has covered a quarter of
  // the way, 10 of 40.
  drive->ease = pg::Ease::InQuad;
  // Left disabled so that the bus stays parked until something enables the transition.
  drive->setEnabled(false);
  return bus;
}

void buildCashDropZones(pg::Scene& s, pg::Vec3 centre) {
  // Listed in seat order. Seat indices start at 1, so seat 1 gets {12, 0, 12}; an index outside 1
  // to 4 would read past the array.
  const std::array<pg::Vec3, 4> corners{{{12, 0, 12}, {-12, 0, 12}, {12, 0, -12}, {-12, 0, -12}}};
  for (const auto& seat : game::seats()) {
    // The seat's name becomes part of the object's name and its colour tints the zone. The alpha
    // of 0.3 needs the transparent shading to show. Each zone covers 10 to 14 from the centre on
    // both axes and is 1 high.
    auto* zone = pg::createPrimitive(s, pg::PrimitiveType::Box, "Release_Trigger_" + std::string(seat.name), nullptr,
                                     {.position = centre + corners[seat.index - 1] + pg::Vec3(0, 0.5f, 0),
                                      .scale = {4, 1, 4},
                                      .color = pg::Color(seat.rgb.r, seat.rgb.g, seat.rgb.b, 0.3f),
                                      .shading = pg::Shading::Transparent});
    // A trigger, so players can walk into the zone instead of bumping against it.
    zone->addComponent<pg::BoxCollider>()->isTrigger = true;
    zone->addComponent<game::releaseTriggerScript>();
  }
}

}  // namespace scenes
