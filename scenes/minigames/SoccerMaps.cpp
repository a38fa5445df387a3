/*
 * Builds a walled pitch with a goal at each x end and a ball at the kick-off point, then points
 * the Red bot at that ball. buildSoccerPitch lays the floor first and places walls, goals and ball
 * around the same centre, so one set of half sizes keeps them aligned. The two entry points share
 * no variables: aimSoccerBots finds the ball and the blue goal's trigger by name. It must
 * therefore run after buildSoccerPitch, and once Red's player object is in the scene.
 */
#include "scenes/minigames/SoccerMaps.h"

#include <array>
#include <string>

#include "match/Seat.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "minigames/SoccerBotRunTarget.h"
#include "minigames/goalScript.h"
#include "ragdoll/APRController.h"

namespace scenes {

namespace {

// Pitch half sizes inside the walls, and the goal mouth's half width and height.
constexpr float kHalfX = 15, kHalfZ = 12;
// The depth runs from the middle of the posts to the middle of the back net: x 15.25 to 17.85 on
// the +x side.
constexpr float kMouth = 3, kGoalHeight = 2.5f, kGoalDepth = 2.6f;
// Only the boundary walls use this layer; posts, nets and roof keep the default 0 of solid().
constexpr int kWallLayer = 17;

pg::GameObject* solid(pg::Scene& s, const std::string& name, pg::PrimitiveType type, pg::Vec3 at, pg::Vec3 scale,
                      pg::Color color, int layer = 0) {
  auto* o = pg::createPrimitive(s, type, name, nullptr, {.position = at, .scale = scale, .color = color});
  o->setLayer(layer);
  if (type == pg::PrimitiveType::Cylinder)
    o->addComponent<pg::CapsuleCollider>();
  else
    o->addComponent<pg::BoxCollider>();
  return o;
}

// One goal behind the wall at side * kHalfX: posts and crossbar ("Pole"),
// the back net and the side nets (rope bones pushing back into the pitch),
// a roof, and the trigger a little behind the line.
void buildGoal(pg::Scene& s, pg::Vec3 c, float side, const char* triggerTag, const char* backNet) {
  const pg::Color post = pg::Color(0.95f, 0.95f, 0.95f), net = pg::Color(0.85f, 0.85f, 0.9f, 0.6f);
  // The posts stand at x 15.25, in the middle of the end wall's thickness (15 to 15.5). At z 3.2
  // and 0.4 wide, each leaves the mouth clear from -3 to 3.
  const float line = side * (kHalfX + 0.25f);
  for (float z : {-kMouth - 0.2f, kMouth + 0.2f})
    solid(s, "Pole", pg::PrimitiveType::Cylinder, c + pg::Vec3(line, kGoalHeight / 2, z), {0.4f, kGoalHeight / 2, 0.4f},
          post);
  // The bar is 6.8 long and so reaches z 3.4 both ways, just over the outer edges of the posts.
  solid(s, "Pole", pg::PrimitiveType::Box, c + pg::Vec3(line, kGoalHeight, 0), {0.4f, 0.4f, 2 * kMouth + 0.8f}, post);
  const float back = side * (kHalfX + 0.25f + kGoalDepth);
  const float middle = side * (kHalfX + 0.25f + kGoalDepth / 2);
  solid(s, backNet, pg::PrimitiveType::Box, c + pg::Vec3(back, kGoalHeight / 2, 0), {0.2f, kGoalHeight, 2 * kMouth + 0.6f},
        net);
  solid(s, "RopeBoneForward", pg::PrimitiveType::Box, c + pg::Vec3(middle, kGoalHeight / 2, kMouth + 0.4f),
        {kGoalDepth, kGoalHeight, 0.2f}, net);
  solid(s, "RopeBoneBackward", pg::PrimitiveType::Box, c + pg::Vec3(middle, kGoalHeight / 2, -kMouth - 0.4f),
        {kGoalDepth, kGoalHeight, 0.2f}, net);
  solid(s, "goalRoof", pg::PrimitiveType::Box, c + pg::Vec3(middle, kGoalHeight + 0.1f, 0),
        {kGoalDepth, 0.2f, 2 * kMouth + 0.6f}, net);
  // The trigger's name and tag are the same string. aimSoccerBots looks up "blueGoalTrigger" by
  // name, so renaming it there or here alone leaves the bot without a goal to attack.
  auto* trigger = s.create(std::string(triggerTag));
  trigger->tag = triggerTag;
  // The centre is at x 16.8 and the box is 2.1 deep, so it begins at 15.75. A ball of radius 0.5
  // first touches it when its centre is at 15.25, level with the posts, and not while it merely
  // rolls along the end wall.
  trigger->transform().setPosition(c + pg::Vec3(side * (kHalfX + 0.5f + kGoalDepth / 2), kGoalHeight / 2, 0));
  auto* box = trigger->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {kGoalDepth - 0.5f, kGoalHeight - 0.1f, 2 * kMouth};
}

// The walls on layer 17; the end walls leave the goal mouth open.
void buildWalls(pg::Scene& s, pg::Vec3 c) {
  const pg::Color wall = pg::Color(0.40f, 0.43f, 0.50f);
  const int layer = kWallLayer;
  // This gives 36.7, or 18.35 to each side, so the long walls run on past the back nets at 17.85
  // and also close the strips beside the goals.
  const float length = 2 * kHalfX + 2 * kGoalDepth + 1.5f;
  solid(s, "wallColliderForward", pg::PrimitiveType::Box, c + pg::Vec3(0, 1, kHalfZ + 0.25f), {length, 2, 0.5f}, wall,
        layer);
  solid(s, "wallColliderBackward", pg::PrimitiveType::Box, c + pg::Vec3(0, 1, -kHalfZ - 0.25f), {length, 2, 0.5f}, wall,
        layer);
  // Each end wall is two pieces of 12 - 3 - 0.4 = 8.6, centred at z 7.7. They span 3.4 to 12 and
  // so start at the outer edge of a post, with no gap for the ball. A wider mouth shortens them by
  // itself, as long as it stays below kHalfZ - 0.4.
  const float piece = kHalfZ - kMouth - 0.4f;
  const float pieceZ = kMouth + 0.4f + piece / 2;
  for (float z : {pieceZ, -pieceZ}) {
    solid(s, "wallColliderRight", pg::PrimitiveType::Box, c + pg::Vec3(kHalfX + 0.25f, 1, z), {0.5f, 2, piece}, wall,
          layer);
    solid(s, "wallColliderLeft", pg::PrimitiveType::Box, c + pg::Vec3(-kHalfX - 0.25f, 1, z), {0.5f, 2, piece}, wall,
          layer);
  }
}

void buildBall(pg::Scene& s, pg::Vec3 kickOff) {
  auto* ball = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "soccerBall_", nullptr,
                                   {.position = kickOff, .scale = {1, 1, 1}});
  auto* collider = ball->addComponent<pg::SphereCollider>();
  // Half of the ball's scale of 1; a new ball size needs the trigger's distance from the goal line
  // checked too.
  collider->radius = 0.5f;
  collider->material = pg::PhysicMaterial::make(0.5f, 0.5f, 0.6f);
  auto* body = ball->addComponent<pg::Rigidbody>();
  body->setMass(1.5f);
  body->setDrag(0.2f);
  body->setAngularDrag(0.4f);
  auto* source = ball->addComponent<pg::AudioSource>();
  // The source stays silent at load and is handed to the script together with the names of the
  // sounds.
  source->playOnAwake = false;
  auto* script = ball->addComponent<game::goalScript>();
  script->s = source;
  script->hitSounds = {"ballHit_1", "ballHit_2", "ballHit_3"};
  script->poleHitSound = "poleHitSound";
  script->goalSound = "goalSound";
}

}  // namespace

void buildSoccerPitch(pg::Scene& s, pg::Vec3 kickOff) {
  // Only x and z of the kick-off are used here, so the ground stays near y 0 however high the ball
  // is dropped from. The floor box is 1 thick around -0.48, which puts its top at 0.02.
  const pg::Vec3 c{kickOff.x, 0, kickOff.z};
  auto* pitch = pg::createPrimitive(s, pg::PrimitiveType::Box, "soccerPitch", nullptr,
                                    {.position = c + pg::Vec3(0, -0.48f, 0),
                                     .scale = {2 * (kHalfX + kGoalDepth + 1), 1, 2 * kHalfZ + 1},
                                     .color = pg::Color::rgb255(70, 160, 70)});
  pitch->addComponent<pg::BoxCollider>();
  buildWalls(s, c);
  buildGoal(s, c, 1, "blueGoalTrigger", "RopeBoneRight");
  buildGoal(s, c, -1, "redGoalTrigger", "RopeBoneLeft");
  buildBall(s, kickOff);
}

void aimSoccerBots(pg::Scene& s) {
  auto* ball = s.find("soccerBall_");
  auto* red = s.findIncludingInactive(game::seat(game::SeatColor::Red).playerObjectName());
  auto* apr = red ? red->getComponent<game::APRController>() : nullptr;
  // Without a ball or a Red ragdoll nothing is created, and Red's next target stays as it was.
  if (!ball || !apr) return;
  // Red scores in the Blue goal.
  auto* marker = s.create("RedBotRunTarget");
  auto* aim = marker->addComponent<game::SoccerBotRunTarget>();
  aim->bot = apr;
  aim->ball = ball;
  aim->attackedGoal = s.find("blueGoalTrigger");
  apr->thisPlayer_nextTarget = marker;
}

}  // namespace scenes
