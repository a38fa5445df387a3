// "Soccer": a walled pitch laid round its kick-off spot; Blue and Green attack
// "redGoalTrigger", Red and Yellow "blueGoalTrigger", each figure steered by
// its seat's stick.
#include <array>

#include "arena/SoccerController.h"
#include "arena/soccerBall.h"
#include "match/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

namespace {

// The ball's restart point; the pitch lies round it, its surface one ball radius
// below, where the ball's shadow is drawn.
constexpr pg::Vec3 kKickOff{-57.3232f, 2.39f, -90.0f};
constexpr float kBallRadius = 1.5f;
constexpr float kHalfLength = 18, kHalfWidth = 11, kGoalHalfWidth = 4.5f, kGoalDepth = 3.5f;
const pg::Vec3 kPitch = kKickOff - pg::Vec3{0, kBallRadius, 0};

struct Place {
  pg::Vec3 offset;
  float yaw;
};
// Blue's side is +x (its own goal there), Red's -x; partners beside them.
constexpr std::array<Place, 4> kSeatPlace{{{{8, 0, 4}, -90}, {{-8, 0, 4}, 90}, {{8, 0, -4}, -90}, {{-8, 0, -4}, 90}}};

void buildPitch(pg::Scene& s) {
  const pg::Color grass = pg::Color::rgb255(70, 160, 70), wall = pg::Color(0.9f, 0.9f, 0.92f);
  auto* pitch = pg::createPrimitive(s, pg::PrimitiveType::Box, "soccerPitch", nullptr,
                                    {.position = kPitch - pg::Vec3{0, 0.5f, 0},
                                     .scale = {2 * (kHalfLength + kGoalDepth + 1), 1, 2 * (kHalfWidth + 1)},
                                     .color = grass});
  pitch->addComponent<pg::BoxCollider>();
  const float h = 4, y = kPitch.y + h / 2;
  auto at = [](float x, float yy, float z) { return pg::Vec3{kKickOff.x + x, yy, kKickOff.z + z}; };
  // Side walls, and the end walls either side of each goal mouth.
  for (float side : {-1.0f, 1.0f}) {
    buildWall(s, "wallCollider_", at(0, y, side * (kHalfWidth + 0.25f)), {2 * kHalfLength + 1, h, 0.5f}, wall);
    const float endLength = kHalfWidth - kGoalHalfWidth;
    for (float end : {-1.0f, 1.0f})
      buildWall(s, "wallCollider_", at(end * (kHalfLength + 0.25f), y, side * (kGoalHalfWidth + endLength / 2)),
                {0.5f, h, endLength}, wall);
  }
  // Each goal: a box behind the mouth, walled at its back and sides, its trigger inside.
  for (float end : {-1.0f, 1.0f}) {
    const float back = kHalfLength + kGoalDepth + 0.25f;
    buildWall(s, "wallCollider_", at(end * back, y, 0), {0.5f, h, 2 * kGoalHalfWidth + 1}, wall);
    for (float side : {-1.0f, 1.0f})
      buildWall(s, "wallCollider_", at(end * (kHalfLength + kGoalDepth / 2 + 0.25f), y, side * (kGoalHalfWidth + 0.25f)),
                {kGoalDepth + 0.5f, h, 0.5f}, wall);
    const char* trigger = end > 0 ? "blueGoalTrigger" : "redGoalTrigger";
    buildBoxTrigger(s, trigger, at(end * (kHalfLength + kGoalDepth / 2 + 0.5f), y, 0),
                    {kGoalDepth - 0.5f, h, 2 * kGoalHalfWidth});
    pg::createPrimitive(s, pg::PrimitiveType::Box, end > 0 ? "blueGoalMark" : "redGoalMark", nullptr,
                        {.position = at(end * (kHalfLength + kGoalDepth / 2 + 0.25f), kPitch.y + 0.01f, 0),
                         .scale = {kGoalDepth, 0.02f, 2 * kGoalHalfWidth},
                         .color = end > 0 ? pg::Color::rgb255(62, 122, 194) : pg::Color::rgb255(212, 56, 35)});
  }
}

pg::GameObject* buildBall(pg::Scene& s, game::GameController& gc) {
  auto* ball = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "soccerBall_", nullptr,
                                   {.position = kKickOff, .scale = {2 * kBallRadius, 2 * kBallRadius, 2 * kBallRadius}});
  ball->addComponent<pg::SphereCollider>()->material = pg::PhysicMaterial::make(0.4f, 0.4f, 0.6f);
  auto* rb = ball->addComponent<pg::Rigidbody>();
  rb->setMass(2);
  rb->setDrag(0.4f);
  auto* shadow = pg::createPrimitive(s, pg::PrimitiveType::Disc, "ballShadow", nullptr,
                                     {.position = {kKickOff.x, 0.864f, kKickOff.z}, .scale = {1, 1, 1},
                                      .color = pg::Color(0, 0, 0, 0.35f), .shading = pg::Shading::Transparent});
  auto* b = ball->addComponent<game::soccerBall>();
  b->GM = &gc;
  b->_ballShadow = shadow;
  return ball;
}

}  // namespace

void buildSoccerScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {kKickOff + pg::Vec3{0, 28, 22}, {52, 180, 0}});
  buildPitch(s);
  auto* ball = buildBall(s, gc);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* figure = buildFigure<game::SoccerController>(s, gc, "Soccer", seat, kPitch + kSeatPlace[i].offset,
                                                       kSeatPlace[i].yaw);
    figure->soccerPlayerForceFactor = 50;
    figure->ball_ = ball;
    figure->Joystick = s.find(seat.joystickObjectName());
    figure->thisCollider = s.create("SoccerHeadCollider_" + std::to_string(seat.index));
    gc.Soccer_C[i] = figure;
  }
}

}  // namespace scenes::arena
