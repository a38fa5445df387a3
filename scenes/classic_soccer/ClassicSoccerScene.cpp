/*
 * Assembles the classic soccer match: pitch, goals, cameras, ball, sounds, crowd, four jointed
 * players and the whole screen interface. The builders mostly make objects and store them in the
 * fields of a few game scripts, above all MainScript, which then run the match. Order matters,
 * because later steps look up by name or component what earlier ones made: cameras before
 * MainScript, the ball before the players, the players before the camera hookup, and the basic
 * widgets before the menu, progress, online, tournament and mission panels. Players come from two
 * tables, one for the limbs and one for the four identities.
 */
#include "scenes/classic_soccer/ClassicSoccerScene.h"

#include <array>
#include <string>
#include <tuple>

#include "classic_soccer/CheckOnGorund.h"
#include "classic_soccer/FPSDisplay.h"
#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/PitchLines.h"
#include "classic_soccer/PlayerButtonControls.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/Player_AI.h"
#include "classic_soccer/adsManager.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/crowdControl.h"
#include "classic_soccer/effectController.h"
#include "classic_soccer/effectControllerBall.h"
#include "classic_soccer/powerUps_.h"
#include "customization/Customization.h"
#include "menu/Level.h"
#include "minigames/goalScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/classic_soccer/ClassicModePanels.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/classic_soccer/MenuPanels.h"
#include "scenes/classic_soccer/OnlinePanels.h"
#include "scenes/classic_soccer/ProgressPanels.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

using game::kClassicMarks;
namespace hud = scenes::hud;

const pg::Color kBlue = pg::Color::rgb255(40, 90, 200);
const pg::Color kRed = pg::Color::rgb255(200, 40, 35);
const pg::Color kSkin = pg::Color::rgb255(235, 190, 150);

// The body of a player, relative to his origin (0.36 above the grass, the low
// centre of mass that rights him like a tumbler). Scene masses; each frame the
// limbs carry twice these.
struct LimbSpec {
  const char* part;  // after the player's name, or the whole name for the head
  bool ownName;      // the head bone has one name for all four players
  pg::Vec3 at;
  float radius, length;  // length 0: a sphere
  float mass;
  int parent;        // -1 the main body, else the limb index
  pg::Vec3 anchor;   // relative to the player's origin
  enum Kind { Leg, Arm, Head } kind;
  const char* side;  // "Left", "Right" or ""
  pg::Color color;
};

// Element 1 is the head, as the power-ups expect.
const std::array<LimbSpec, 7> kLimbs{{
    {"UpperLeg_Left_jnt", false, {-0.18f, 0.43f, 0}, 0.13f, 0.5f, 0.6f, -1, {-0.18f, 0.66f, 0}, LimbSpec::Leg,
     "Left", pg::Color::white()},
    {"Head_jnt", true, {0, 1.93f, 0}, 0.3f, 0, 0.5f, -1, {0, 1.66f, 0}, LimbSpec::Head, "", kSkin},
    {"UpperLeg_Right_jnt", false, {0.18f, 0.43f, 0}, 0.13f, 0.5f, 0.6f, -1, {0.18f, 0.66f, 0}, LimbSpec::Leg,
     "Right", pg::Color::white()},
    {"LowerLeg_Left_jnt", false, {-0.18f, -0.06f, 0}, 0.13f, 0.6f, 0.5f, 0, {-0.18f, 0.2f, 0}, LimbSpec::Leg,
     "Left", kSkin},
    {"LowerLeg_Right_jnt", false, {0.18f, -0.06f, 0}, 0.13f, 0.6f, 0.5f, 2, {0.18f, 0.2f, 0}, LimbSpec::Leg,
     "Right", kSkin},
    {"UpperArm_Left_jnt", false, {-0.47f, 1.3f, 0}, 0.1f, 0.65f, 0.3f, -1, {-0.47f, 1.6f, 0}, LimbSpec::Arm, "Left",
     kSkin},
    {"UpperArm_Right_jnt", false, {0.47f, 1.3f, 0}, 0.1f, 0.65f, 0.3f, -1, {0.47f, 1.6f, 0}, LimbSpec::Arm, "Right",
     kSkin},
}};

// The seven limbs add up to 3.3 in the table, or 6.6 when doubled, so the torso outweighs them all
// and its low origin governs how the player rights himself.
constexpr float kTorsoMass = 14;

// The two flags drive every difference between players: side sets the kit, kicking leg and hip
// axis, while the keeper flag sets the jump factor. Together they choose the player's slot in the
// ball script.
struct PlayerSpec {
  const char* name;
  const char* tag;
  bool blue;
  bool keeper;
};
// The names are keys. Each must match a player name in the kick-off marks, and the camera hookup
// finds "BluePlayer1" and "RedPlayer1" by the same text, so rename them everywhere at once.
constexpr PlayerSpec kPlayerSpecs[] = {{"BluePlayer1", "player1_1", true, true},
                                       {"BluePlayer2", "player1_2", true, false},
                                       {"RedPlayer1", "player2_1", false, true},
                                       {"RedPlayer2", "player2_2", false, false}};

// Marks a body part so its contacts can be told apart. A null limb means the torso. The side goes
// into the leg name for legs and into the arm name for everything else, so the head writes an
// empty arm name.
void addSensor(pg::GameObject& part, const LimbSpec* limb) {
  auto* sensor = part.addComponent<game::CheckOnGorund>();
  if (!limb) {
    sensor->isThisSpine = true;
    return;
  }
  sensor->isThisLeg = limb->kind == LimbSpec::Leg;
  sensor->isThisArm = limb->kind == LimbSpec::Arm;
  sensor->isThisHead = limb->kind == LimbSpec::Head;
  (sensor->isThisLeg ? sensor->thisLegName : sensor->thisArmName) = limb->side;
}

// Builds a player in two passes over the limb table: first all the objects, then their colliders,
// bodies, joints and sensors. The main body comes before both, since the hips, shoulders and neck
// are joined to it. The caller stores the returned object in the ball script.
pg::GameObject* buildPlayer(pg::Scene& s, const PlayerSpec& who, pg::Vec3 at, pg::GameObject& ball) {
  const pg::Color kit = who.blue ? kBlue : kRed;
  auto* player = s.create(who.name);
  player->tag = who.tag;
  player->transform().setPosition(at);
  auto* body = player->addComponent<pg::Rigidbody>();
  body->setMass(kTorsoMass);
  body->setAngularDrag(0.5f);
  // The game is played side-on: bodies stay on the pitch line and tip only forwards and back.
  body->setConstraints(pg::RigidbodyConstraints::FreezePositionX | pg::RigidbodyConstraints::FreezeRotationY |
                       pg::RigidbodyConstraints::FreezeRotationZ);
  auto* torso = player->addComponent<pg::BoxCollider>();
  // The origin is near the feet, so the box is lifted to span 0.65 to 1.65. The hip anchors at
  // 0.66 and the neck anchor at 1.66 meet its lower and upper edges.
  torso->center = {0, 1.15f, 0};
  torso->size = {0.7f, 1.0f, 0.45f};
  pg::createPrimitive(s, pg::PrimitiveType::Box, std::string(who.name) + "Torso_mesh", player,
                      {.position = {0, 1.15f, 0}, .scale = {0.7f, 1.0f, 0.45f}, .color = kit});
  addSensor(*player, nullptr);

  auto* pc = player->addComponent<game::PlayerController2>();
  pc->Top_ = &ball;
  pc->transformPower = {0, 0, 1.2f};
  pc->ziplama_factor = who.keeper ? 8800.0f : 7600.0f;
  // Every player carries the keeper's factor here, whatever his own jump factor is: a striker has
  // 7600 in the field above and 8800 in this one.
  pc->ziplama_factorGK_ = 8800;
  pc->spammingBalanceForce = 2;
  pc->tekmeYemeFactor = {0, 0, 2500};
  pc->shadowProjectorFollowVector = {0, 0, 0};

  std::array<pg::GameObject*, kLimbs.size()> parts{};
  for (size_t i = 0; i < kLimbs.size(); ++i) {
    const LimbSpec& limb = kLimbs[i];
    // A limb becomes, say, "BluePlayer1UpperLeg_Left_jnt", which is unique in the scene. The four
    // heads share one name, so a head has to be reached through its player or his parts list.
    const std::string name = limb.ownName ? limb.part : std::string(who.name) + limb.part;
    const bool sphere = limb.length == 0;
    pg::GameObject* part = nullptr;
    if (limb.kind == LimbSpec::Head) {
      // The head bone keeps scale 1, the size the head power-ups restore; its look is a child.
      part = s.create(name, player);
      part->transform().setLocalPosition(limb.at);
      pg::createPrimitive(s, pg::PrimitiveType::Sphere, name + "_mesh", part,
                          {.scale = pg::Vec3(2 * limb.radius), .color = limb.color});
    } else {
      // A capsule's mesh is two units tall and one wide at scale 1, hence half the length but the
      // full diameter. A thigh of radius 0.13 and length 0.5 gets scale 0.26, 0.25, 0.26.
      part = pg::createPrimitive(
          s, sphere ? pg::PrimitiveType::Sphere : pg::PrimitiveType::Capsule, name, player,
          {.position = limb.at,
           .scale = sphere ? pg::Vec3(2 * limb.radius) : pg::Vec3{2 * limb.radius, limb.length / 2, 2 * limb.radius},
           .color = limb.color});
    }
    part->tag = who.tag;
    parts[i] = part;
  }
  // This pass reads the parent's rigidbody, so a parent limb has to stand earlier in the table
  // than its child. The thighs are entries 0 and 2 and their shins 3 and 4; swapping them would
  // leave a shin connected to nothing.
  for (size_t i = 0; i < kLimbs.size(); ++i) {
    const LimbSpec& limb = kLimbs[i];
    pg::GameObject* part = parts[i];
    // Colliders in the part's unscaled frame: undo the visual scale.
    const pg::Vec3 scale = part->transform().localScale();
    // For the thigh this gives radius 0.13 / 0.26 = 0.5 and height 0.5 / 0.25 = 2, which the
    // transform scales back to real size. The head has scale 1 and keeps its 0.3.
    if (limb.length == 0) {
      part->addComponent<pg::SphereCollider>()->radius = limb.radius / scale.x;
    } else {
      auto* capsule = part->addComponent<pg::CapsuleCollider>();
      capsule->radius = limb.radius / scale.x;
      capsule->height = limb.length / scale.y;
    }
    // Limbs get no freeze flags of their own; the joints to the constrained torso hold them near
    // the pitch line.
    auto* rb = part->addComponent<pg::Rigidbody>();
    rb->setMass(limb.mass);
    rb->setAngularDrag(0.5f);
    pg::Rigidbody* to = limb.parent < 0 ? body : parts[limb.parent]->getComponent<pg::Rigidbody>();
    // The table gives the anchor from the player's origin, while the joint wants it in the limb's
    // scaled frame. For the left thigh, (0.66 - 0.43) / 0.25 = 0.92, close to the capsule's top
    // end at 1.
    const pg::Vec3 anchor = (limb.anchor - limb.at) / scale;
    if (limb.parent >= 0) {
      // The shin is locked to the thigh, so a leg swings from the hip as one stiff piece and a
      // kick needs to move only the thigh.
      auto* knee = part->addComponent<pg::FixedJoint>();
      knee->connectedBody = to;
      knee->anchor = anchor;
    } else {
      auto* joint = part->addComponent<pg::CharacterJoint>();
      joint->connectedBody = to;
      joint->anchor = anchor;
      // Twist about the hip's sideways axis swings a leg along the pitch; the
      // kicking leg swings towards the end his side attacks.
      joint->axis = {who.blue ? -1.0f : 1.0f, 0, 0};
      joint->swingAxis = {0, 0, 1};
      // Blue kicks with the right leg and red with the left. Shins have the same kind and side,
      // but they took the fixed-joint branch, so only a thigh can become the shooter leg.
      const bool kicking = limb.kind == LimbSpec::Leg && std::string(limb.side) == (who.blue ? "Right" : "Left");
      // Half the twist range in degrees, mirrored below: an arm may turn from -40 to 40, the head
      // from -10 to 10 and a leg from -5 to 5. The kicking leg starts with the same tight limits
      // as the other one.
      const float twist = limb.kind == LimbSpec::Head ? 10.0f : (limb.kind == LimbSpec::Arm ? 40.0f : 5.0f);
      joint->lowTwistLimit = {-twist, 0, 0};
      joint->highTwistLimit = {twist, 0, 0};
      joint->swing1Limit = {5, 0, 0};
      joint->swing2Limit = {limb.kind == LimbSpec::Arm ? 30.0f : 5.0f, 0, 0};
      if (kicking) pc->shooterLeg = part;
    }
    addSensor(*part, &limb);
    // Filled in table order, which is how the head ends up as element 1. Skipping a limb or
    // pushing in another order would shift that index.
    pc->physicsParts_.push_back(part);
  }
  // The origin is 0.36 above the grass, so 0.35 down leaves the disc 0.01 clear of it and it does
  // not flicker into the ground.
  auto* shadow = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "playerShadow_", player,
                                     {.position = {0, -0.35f, 0}, .scale = {0.9f, 0.01f, 0.6f},
                                      .color = pg::Color(0, 0, 0, 0.35f), .shading = pg::Shading::Unlit});
  (void)shadow;
  return player;
}

void buildPitch(pg::Scene& s) {
  // The three pitch cameras; the stored choice switches them at start-up.
  // "Main Camera" looks side-on from +x, the pitch running left (blue's end)
  // to right (red's end), and has no follow rule; the other two follow play.
  struct CameraSpec {
    const char* name;
    const char* camId;
    pg::Vec3 position, euler;
  };
  const CameraSpec cameras[] = {{"Main Camera", "sideOn", {24, 4.5f, 0}, {6, -90, 0}},
                                {"ChaseCam1", "ChaseCam1", {14.4f, 12.7f, -13.12f}, {36, -52, 0}},
                                {"inGameCam1", "inGameCam1", {2.84f, 4.587f, -9.36f}, {22, -18, 0}}};
  for (const CameraSpec& c : cameras) {
    auto* camera = s.create(c.name);
    // All three cameras carry this tag, so a lookup by tag does not say which view it found; the
    // object name and camId do.
    camera->tag = "MainCamera";
    camera->transform().setPosition(c.position);
    camera->transform().setEulerAngles(c.euler);
    camera->addComponent<pg::Camera>()->fieldOfView = 45;
    camera->addComponent<game::FPSDisplay>()->camId = c.camId;
  }
  auto* light = s.create("Directional Light");
  light->transform().setEulerAngles({45, -60, 0});
  light->addComponent<pg::Light>();

  // One unit thick and centred at -0.5, so the grass surface is at y 0 and the heights of goals,
  // walls and ball are measured from there. Its 34 length reaches z 17, well behind both nets.
  auto* ground = pg::createPrimitive(s, pg::PrimitiveType::Box, "Ground", nullptr,
                                     {.position = {0, -0.5f, 0}, .scale = {12, 1, 34},
                                      .color = pg::Color::rgb255(70, 160, 70)});
  ground->tag = "Ground";
  ground->setLayer(pg::Layers::nameToLayer("Ground"));
  ground->addComponent<pg::BoxCollider>()->material = pg::PhysicMaterial::make(0.8f, 0.8f, 0);

  // Walls in line with the posts keep the ball and the players on the pitch line.
  for (float x : {-2.4f, 2.4f}) {
    // The walls have a collider but no mesh, so the side-on camera sees through them. Centred at
    // 2.4 and 0.2 thick, they have their inner faces at 2.3, which is where the 4.6 wide crossbar
    // ends.
    auto* wall = s.create(x < 0 ? "PitchWall_Left" : "PitchWall_Right");
    wall->transform().setPosition({x, 6, 0});
    wall->addComponent<pg::BoxCollider>()->size = {0.2f, 12, 34};
  }

  struct Goal {
    const char* name;
    pg::Vec3 position, scale;
    float mouthZ, backZ;
  };
  // Mouth and back lie evenly around each goal's position: for blue, -8.15 and -12.85 have their
  // middle at -10.5. Red's negative z scale turns the same frame to face the other way. Move
  // position, mouth and back together.
  const Goal goals[] = {{"Kale_Blue", {0, 3.18f, -10.5f}, {4.34f, 5, 4.705307f}, -8.15f, -12.85f},
                        {"Kale_Red", {0, 3.18f, 10.39f}, {4.34f, 5, -4.705307f}, 8.04f, 12.74f}};
  // The frame's centre height plus half its height of 5, so the bar sits at 5.68.
  const float top = 3.18f + 2.5f;
  for (const Goal& g : goals) {
    // The goal itself is the frame's look; its pieces are separate so no
    // collider sits under its mirrored scale.
    auto* goal = s.create(g.name);
    goal->transform().setPosition(g.position);
    goal->transform().setLocalScale(g.scale);
    // The sign of z differs between the two ends, so the depth needs the absolute value; a
    // negative one would give the red or blue boxes a negative size. Both goals come out 4.7 deep.
    const float midZ = (g.mouthZ + g.backZ) / 2, depth = std::abs(g.backZ - g.mouthZ);
    auto* bar = pg::createPrimitive(s, pg::PrimitiveType::Box, std::string(g.name) + "_Crossbar", nullptr,
                                    {.position = {0, top, g.mouthZ}, .scale = {4.6f, 0.2f, 0.2f}});
    bar->tag = "kaleDirekUst";
    // No size is set here, because the collider takes the bar's own scale. The roof has no mesh
    // and scale 1, so it states its size instead.
    bar->addComponent<pg::BoxCollider>();
    auto* roof = s.create(std::string(g.name) + "_Roof");
    roof->transform().setPosition({0, top, midZ});
    roof->addComponent<pg::BoxCollider>()->size = {4.6f, 0.1f, depth};
    auto* net = pg::createPrimitive(s, pg::PrimitiveType::Box, std::string(g.name) + "_Net", nullptr,
                                    {.position = {0, top / 2, g.backZ}, .scale = {4.6f, top, 0.1f},
                                     .color = pg::Color(1, 1, 1, 0.5f)});
    net->addComponent<pg::BoxCollider>();
    // The mouth, from the grass to the bar, for the goal detectors.
    auto* mouth = s.create(std::string(g.name) + "_Mouth");
    mouth->transform().setPosition({0, top / 2, midZ});
    auto* trigger = mouth->addComponent<pg::BoxCollider>();
    // The volume fills the goal from the mouth to the net, so a ball counts as inside at any
    // depth. It must stay a trigger, as a solid box would close the goal.
    trigger->size = {4.34f, top, depth};
    trigger->isTrigger = true;
  }
}

// Builds the ball with the scripts that live on it. The scene builder later fetches ballStart and
// powerUps_ from this object, so both have to be added here.
pg::GameObject* buildBall(pg::Scene& s) {
  auto* ball = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "SoccerBall", nullptr,
                                   {.position = {game::kKickOffBallX, game::kKickOffBallHeight, -2},
                                    .scale = pg::Vec3(0.7f)});
  auto* collider = ball->addComponent<pg::SphereCollider>();
  auto material = pg::PhysicMaterial::make(0.4f, 0.4f, 0.86f);
  // Taking the larger bounce of the two surfaces lets the ball keep its 0.86 on the grass, whose
  // own value is 0. An average would cut it to 0.43.
  material->bounceCombine = pg::PhysicMaterialCombine::Maximum;
  collider->material = material;
  auto* body = ball->addComponent<pg::Rigidbody>();
  body->setMass(1.55f);
  body->setAngularDrag(0.3f);
  auto* bs = ball->addComponent<game::ballStart>();
  // The script is handed the same material as the collider, not a second one made with equal
  // values.
  bs->pmat = material;
  // Keeper clearances fly a little higher and longer; a zero vector would stop the ball.
  bs->gkCritShootVector = {0, 1.2f, 1.25f};
  bs->strikerCritShootVector = {0, 1.1f, 1.2f};
  ball->addComponent<game::powerUps_>();
  ball->addComponent<game::goalScript>();
  ball->addComponent<game::PitchLines>();
  // The shadow has no parent, because a child would turn with the rolling ball. The ball script
  // holds it instead.
  bs->_ballShadow = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "ballShadow", nullptr,
                                        {.scale = {0.6f, 0.01f, 0.6f}, .color = pg::Color(0, 0, 0, 0.35f),
                                         .shading = pg::Shading::Unlit});
  return ball;
}

pg::GameObject* buildSounds(pg::Scene& s) {
  // The sound sources travel with the camera in use.
  auto* sources = s.create("soundSources");
  // The same spot as "Main Camera", which is the side-on view. The returned parent goes to
  // MainScript and to each camera's display script.
  sources->transform().setPosition({24, 4.5f, 0});
  auto* fx = s.create("effectSource", sources);
  fx->tag = "effectSource";
  fx->addComponent<pg::AudioSource>()->playOnAwake = false;
  fx->addComponent<game::effectController>();
  auto* ballFx = s.create("effectSourceBall", sources);
  ballFx->tag = "effectSourceBall";
  ballFx->addComponent<pg::AudioSource>()->playOnAwake = false;
  ballFx->addComponent<game::effectControllerBall>();
  auto* music = s.create("musicSource", sources);
  auto* source = music->addComponent<pg::AudioSource>();
  // The music source starts silent and with no clip, so something has to give it one before it can
  // play.
  source->clip = nullptr;
  source->playOnAwake = false;
  return sources;
}

// Two stands behind the far touchline, each two rows of fans that bob.
void buildCrowd(pg::Scene& s, game::crowdControl& crowd) {
  struct Row {
    const char* name;
    // A pointer to the crowdControl field, so the loop below can store each finished row in its
    // own slot without a branch per row.
    pg::Ref<pg::GameObject> game::crowdControl::*field;
    pg::Vec3 world;  // where the row stands at its high point
    pg::Vec3 localHigh;
    pg::Color shirts;
  };
  const Row rows[] = {
      {"crowd1", &game::crowdControl::crowd1, {-9, 3.3f, -6}, {-7.6f, -12.22f, 14.9f}, kBlue},
      {"crowd1_1", &game::crowdControl::crowd1_1, {-10.5f, 4.5f, -6}, {-8.490974f, -9.81f, 13.16f}, kBlue},
      {"crowd2", &game::crowdControl::crowd2, {-9, 3.3f, 6}, {-30.83f, -12.22f, 14.9f}, kRed},
      {"crowd2_1", &game::crowdControl::crowd2_1, {-10.5f, 4.5f, 6}, {-8.39214f, -9.8f, 13.14205f}, kRed},
  };
  // The terraces they stand on.
  for (float z : {-6.0f, 6.0f})
    pg::createPrimitive(s, pg::PrimitiveType::Box, z < 0 ? "crowdTerrace_Blue" : "crowdTerrace_Red", nullptr,
                        {.position = {-9.75f, 1.4f, z}, .scale = {3.2f, 3.2f, 11}, .color = pg::Color::rgb255(120, 120, 130)});
  for (const Row& r : rows) {
    // The stand's frame puts the row's local high point where the row stands.
    auto* stand = s.create(std::string(r.name) + "_stand");
    // For crowd1 the stand goes to (-9 + 7.6, 3.3 + 12.22, -6 - 14.9) = (-1.4, 15.52, -20.9), and
    // adding the local high point lands the row back on its world place. The rows can then bob in
    // local coordinates.
    stand->transform().setPosition(r.world - r.localHigh);
    auto* row = s.create(r.name, stand);
    row->transform().setLocalPosition(r.localHigh);
    for (int i = 0; i < 7; ++i) {
      // Seven fans 1.5 apart, from -4.5 to 4.5, centred on the row. Around z -6 that is -10.5 to
      // -1.5, which stays on the 11 long terrace.
      const float z = -4.5f + 1.5f * static_cast<float>(i);
      pg::createPrimitive(s, pg::PrimitiveType::Capsule, std::string(r.name) + "_fan" + std::to_string(i), row,
                          {.position = {0, 0, z}, .scale = {0.6f, 0.5f, 0.6f}, .color = r.shirts});
      pg::createPrimitive(s, pg::PrimitiveType::Sphere, std::string(r.name) + "_head" + std::to_string(i), row,
                          {.position = {0, 0.75f, z}, .scale = pg::Vec3(0.45f), .color = kSkin});
    }
    crowd.*r.field = row;
  }
}

// One kick button: its press and release call the pair of that name.
void kickButton(pg::Scene& s, pg::GameObject* layout, const std::string& pair, pg::Vec3 at,
                game::PlayerButtonControls& controls, const char* sprite) {
  // No target or method name is given, since a kick button needs separate press and release calls,
  // wired below.
  auto* b = hud::button(s, pair, layout, at, sprite, nullptr, "", {150, 150});
  // The keeper's button has its own word, so a two-button layout reads at a glance.
  classic::captioned(s, b, std::string(sprite).find("Keeper") != std::string::npos ? "KEEPER" : "KICK");
  if (auto* button = b->getComponent<pg::Button>()) {
    // The pair name is copied, but controls is held by reference, so it must outlive the button.
    // It sits on the panel above all the layouts. "oneplayer_onebuttonmode" calls
    // "oneplayer_onebuttonmodeKickHold", so the pair text has to match the functions known to
    // callByName.
    button->onPress.push_back([&controls, pair] { controls.callByName(pair + "KickHold"); });
    button->onRelease.push_back([&controls, pair] { controls.callByName(pair + "KickRelease"); });
  }
}

// Creates the root and the widgets MainScript works with, and stores them in its fields. The later
// panel builders depend on this: they find "UI Root" by name and read the menu and online panels
// from those fields.
void buildWidgets(pg::Scene& s, game::MainScript& main) {
  auto* root = pg::UIRoot::create(s);
  auto* menu = hud::panel(s, "MainMenuButtonsPanel", root);
  main.MainMenuButtonsPanel_ = menu;
  hud::label(s, "classicTitle", menu, {0, 250, 0}, "CLASSIC SOCCER", 48)->getComponent<pg::Widget>()->setSize(700, 70);

  auto* controlsPanel = hud::panel(s, "ControlButtonsPanel", root);
  auto* controls = controlsPanel->addComponent<game::PlayerButtonControls>();
  // The ten layouts, with the kick buttons the table names (left is blue's side).
  struct ButtonAt {
    const char* pair;
    pg::Vec3 at;
    const char* sprite;
  };
  // Row i belongs to entry i of kControlLayouts, so the order is fixed and that list needs at
  // least as many entries as there are rows. The two empty rows still produce a panel each, which
  // keeps the indices of the rows after them right.
  const std::vector<std::vector<ButtonAt>> layouts{
      {{"oneplayer_onebuttonmode", {-520, -250, 0}, "kickBlue"}},
      {{"twoplayersBlue_onebuttonmode", {-520, -250, 0}, "kickBlue"},
       {"twoplayersRed_onebuttonmode", {520, -250, 0}, "kickRed"}},
      {{"oneplayerRed_twobuttonsmode1", {-520, -250, 0}, "kickBlue"},
       {"oneplayerRed_twobuttonsmode2", {-340, -250, 0}, "kickBlueKeeper"}},
      {{"twoplayersBlue_twobuttonsmode1", {-520, -250, 0}, "kickBlue"},
       {"twoplayersBlue_twobuttonsmode2", {-340, -250, 0}, "kickBlueKeeper"},
       {"twoplayersRed_twobuttonsmode1", {520, -250, 0}, "kickRed"},
       {"twoplayersRed_twobuttonsmode2", {340, -250, 0}, "kickRedKeeper"}},
      {},
      {{"multiplayer_onebuttonRedmode", {520, -250, 0}, "kickRed"}},
      {{"multiplayerRed_twobuttonsmode1", {520, -250, 0}, "kickRed"},
       {"multiplayerRed_twobuttonsmode2", {340, -250, 0}, "kickRedKeeper"}},
      {{"multiplayer_onebuttonBluemode", {-520, -250, 0}, "kickBlue"}},
      {{"multiplayerBlue_twobuttonsmode1", {-520, -250, 0}, "kickBlue"},
       {"multiplayerBlue_twobuttonsmode2", {-340, -250, 0}, "kickBlueKeeper"}},
      {},
  };
  for (size_t i = 0; i < layouts.size(); ++i) {
    auto* layout = hud::panel(s, game::kControlLayouts[i], controlsPanel, {}, 0);
    for (const ButtonAt& b : layouts[i]) kickButton(s, layout, b.pair, b.at, *controls, b.sprite);
    // Empty layouts are pushed too, so an index into this list is the same as the layout's index
    // in the table.
    main.controlButtons.push_back(layout);
  }

  hud::label(s, "playerinfo_Blue", root, {-400, 320, 0}, "", 26, kBlue);
  hud::label(s, "playerinfo_Red", root, {400, 320, 0}, "", 26, kRed);
  auto* gold = hud::label(s, "goldBarLabel", root, {560, 320, 0}, "0", 30, hud::kGold);
  // Customization has to be on the same object as MainScript before this runs. If it is not there,
  // the label is still made but never registered for gold updates.
  if (auto* c = main.gameObject().getComponent<game::Customization>()) c->goldBarLabels.push_back(gold);
  main.blueScoreStatusLabel.push_back(hud::label(s, "blueScoreLabel", root, {-80, 320, 0}, "0", 40));
  main.redScoreStatusLabel.push_back(hud::label(s, "redScoreLabel", root, {80, 320, 0}, "0", 40));
  hud::panel(s, "levelPanel", root, {-560, 320, 0});

  auto* end = hud::panel(s, "EndGamePanel", root, {}, 0);
  main.endgamePanel = end;
  for (auto [name, text, colour] : {std::tuple{"BlueWins", "BLUE WINS", kBlue}, std::tuple{"RedWins", "RED WINS", kRed}})
    hud::label(s, name, end, {0, 700, 0}, text, 64, colour)->getComponent<pg::Widget>()->setSize(800, 90);
  // Buttons name their MainScript function as text, so renaming the function in the class will not
  // produce a compile error here.
  classic::captioned(s, hud::button(s, "menuButtonEndGame", end, {0, 764, 0}, "menuButton", &main, "whoWins_OutFunction"),
                     "MENU");
  classic::captioned(s, hud::button(s, "rematchButtonEndGame", end, {0, 664, 0}, "rematchButton", &main,
                                    "rematchButtonFunction_EndGame"),
                     "REMATCH");
  auto* goldXp = hud::label(s, "goldXpEndGame", end, {-57, 564, 0}, "", 28, hud::kGold);
  // Both numbers are children of the goldXp label, so they move with it. Their offsets of -60 and
  // 60 put them at x -117 and 3 within the end panel.
  main.golTextEndGame = hud::label(s, "golTextEndGame", goldXp, {-60, 0, 0}, "0", 28, hud::kGold);
  main.xpTextEndGame = hud::label(s, "xpTextEndGame", goldXp, {60, 0, 0}, "0", 28);
  hud::panel(s, "levelPanel2", end, {0, -300, 0}, 0);
  // Switched off only after its children are built and its references stored, so MainScript can
  // turn it on later without a lookup.
  end->setActive(false);

  // The goal and out banners, hidden until a sequence shows them.
  auto* goalPanel = hud::panel(s, "GoalPanel", root, {}, 0);
  // Sprites are drawn as shapes: each banner carries its word as a label.
  const pg::Color bannerShade(0.05f, 0.08f, 0.2f, 0.8f);
  auto* goalSprite = hud::sprite(s, "goalSprite", goalPanel, {0, 60, 0}, "redGoal", {300, 120}, bannerShade);
  // The banner also starts at zero size, so turning the panel on shows nothing until the sprite is
  // scaled up. Its word is a child and grows with it.
  goalSprite->transform().setLocalScale(pg::Vec3(0));
  hud::label(s, "goalText", goalSprite, {}, "GOAL!", 44, hud::kGold);
  main.GoalPanelObj = goalPanel;
  goalPanel->setActive(false);
  auto* autPanel = hud::panel(s, "AutPanel", root, {}, 0);
  auto* autSprite = hud::sprite(s, "autSprite", autPanel, {0, 60, 0}, "redAut", {260, 110}, bannerShade);
  autSprite->transform().setLocalScale(pg::Vec3(0));
  hud::label(s, "autText", autSprite, {}, "OUT!", 44);
  main.AutPanelObj = autPanel;
  autPanel->setActive(false);
  auto* replay = hud::panel(s, "everyplayPanel", root);
  classic::captioned(s, hud::button(s, "replayButton", replay, {1200, -250, 0}, "replayButton", &main, "openEveryPlay",
                                    {120, 70}),
                     "REPLAY");
  main.everyplayPanel = replay;
  replay->setActive(false);

  // The fly-ins: one coin and one experience sprite to copy, and the markers
  // the rewards name (the flights themselves start at the root's origin).
  auto* coin = hud::sprite(s, "coinFly", root, {}, "coin", {40, 40}, hud::kGold);
  coin->setActive(false);
  main.coinTemplate = coin;
  auto* xp = hud::sprite(s, "xpFly", root, {}, "xpStar", {40, 40});
  xp->setActive(false);
  main.xpTemplate = xp;
  // Start and end markers are pushed as a pair, one to each list, so the same index fits both. The
  // end marker lies near the gold label at the top right.
  main.goldBarAnimsBaslangic.push_back(hud::panel(s, "goldBarAnimStart", root, {}, 0));
  main.goldBarAnimsBitis.push_back(hud::panel(s, "goldBarAnimEnd", root, {500, 290, 0}, 0));

  auto* inGame = hud::panel(s, "InGamePanel", root, {}, 0);
  main.ingamePanel = inGame;
  classic::captioned(s, hud::button(s, "resumeButton", inGame, {0, 537, 0}, "resumeButton", &main, "contiuneFunction"),
                     "RESUME");
  classic::captioned(s, hud::button(s, "rematchButton", inGame, {0, 638, 0}, "rematchButton", &main,
                                    "rematchButtonFunction_InGame"),
                     "REMATCH");
  classic::captioned(s, hud::button(s, "menuButton", inGame, {0, 740, 0}, "menuButton", &main, "returnMenuinGame"),
                     "MENU");
  inGame->setActive(false);

  auto* refuse = hud::panel(s, "youcantrestartPanel", root, {}, 0);
  hud::label(s, "youcantrestartText", refuse, {0, 40, 0}, "YOU CAN'T RESTART A TOURNAMENT MATCH", 30);
  classic::captioned(s, hud::button(s, "youcantrestartClose", refuse, {0, -60, 0}, "okButton", &main, "youCantRestartClose"),
                     "OK");
  main.youcantrestartPanel = refuse;
  refuse->setActive(false);

  auto* daily = hud::panel(s, "dailyRewPanel", root, {}, 0);
  daily->getComponent<pg::Widget>()->depth = classic::kMessageDepth;
  main.dailyRewPanel = daily;
  daily->setActive(false);
  auto* settings = hud::panel(s, "SettingsPanel", root, {}, 0);
  classic::backdrop(s, settings, "SettingsPanel_back");
  hud::label(s, "settingsTitle", settings, {0, 250, 0}, "SETTINGS", 44)->getComponent<pg::Widget>()->setSize(600, 70);
  for (const char* toggle : {"musicToggleSprite", "effectsToggleSprite", "replaysToggleSprite",
                             "twoButtonsToggleSprite", "endlessToggleSprite"})
    hud::sprite(s, toggle, settings, {}, "toggleOn");
  main.settingsPanel = settings;
  // Left as a bare object here; the online panel builder fills it later through main.OnlinePanel.
  auto* online = s.create("OnlinePanel", root);
  main.OnlinePanel = online;
  // The camera switch: the next pitch camera, kept for the next start.
  classic::captioned(s, hud::button(s, "changeCamButton", root, {580, 240, 0}, "cameraButton", &main, "ChangeCam", {80, 80}),
                     "CAM");
  // The in-match pause button; hidden until a match runs (the start-up puts its collider away too).
  auto* pause = hud::button(s, "backButton", root, {-580, 320, 0}, "pauseIcon", nullptr, "", {80, 80});
  // Hidden by alpha and not by switching it off, so the object stays active and raising the alpha
  // is enough to show it.
  pause->getComponent<pg::Widget>()->alpha = 0;
  main.backButtons.push_back(pause);
}

}  // namespace

// Runs the builders in dependency order and connects their results. Most references are passed on
// as raw lookups without a check, so moving a step ahead of the one that creates its objects
// leaves null fields or dereferences a null.
void buildClassicSoccerScene(pg::Scene& s) {
  buildPitch(s);
  auto* ball = buildBall(s);
  auto* sounds = buildSounds(s);

  auto* mainObj = s.create("MainObj");
  auto* main = mainObj->addComponent<game::MainScript>();
  mainObj->addComponent<game::Customization>();
  // These names must match the camera table in buildPitch, which has to have run by now.
  main->cam1_ = s.find("Main Camera");
  main->cam2_ = s.find("ChaseCam1");
  main->cam3_ = s.find("inGameCam1");
  main->soundSources_ = sounds;
  main->_timeScale = 1;
  main->_Top = ball;
  main->easeCurveIn = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  main->easeCurveOut = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  auto* smoke = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "hitSmoke", nullptr,
                                    {.scale = pg::Vec3(0.5f), .color = pg::Color(0.9f, 0.9f, 0.9f, 0.6f)});
  // Kept inactive as the hit effect's object; MainScript holds the reference.
  smoke->setActive(false);
  main->hitSmokeObj = smoke;

  auto* plugins = s.create("PluginDeposu");
  plugins->addComponent<game::Level>();
  plugins->addComponent<game::Player_AI>();
  plugins->addComponent<game::adsManager>();
  buildCrowd(s, *plugins->addComponent<game::crowdControl>());

  auto* bs = ball->getComponent<game::ballStart>();
  for (const PlayerSpec& who : kPlayerSpecs) {
    // A player with no mark would stay at the origin, inside any other such player. The search
    // does not stop at a match, so with two marks for one name the last one wins.
    pg::Vec3 at{};
    for (const auto& mark : kClassicMarks)
      if (std::string(mark.player) == who.name) at = mark.position;
    auto* player = buildPlayer(s, who, at, *ball);
    (who.blue ? (who.keeper ? bs->blue1 : bs->blue2) : (who.keeper ? bs->red1 : bs->red2)) = player;
  }
  // Runs after the player loop, since the lookups need the finished figures. Each view is given
  // the two keepers, the first player of either side, whichever camera is in use.
  for (const char* name : {"Main Camera", "ChaseCam1", "inGameCam1"}) {
    auto* view = s.find(name)->getComponent<game::FPSDisplay>();
    view->soccerBall = ball;
    view->blue1 = s.find("BluePlayer1");
    view->red1 = s.find("RedPlayer1");
    view->soundSources_ = sounds;
  }
  buildWidgets(s, *main);
  buildClassicMenu(s, *main, s.find("UI Root"), main->MainMenuButtonsPanel_.get());
  // buildWidgets does not put a MainMenuScript on the menu panel, and it is dereferenced here
  // without a check, so the menu builder has to come first.
  buildClassicProgressPanels(s, *main, *main->MainMenuButtonsPanel_->getComponent<game::MainMenuScript>(),
                             s.find("UI Root"));
  buildOnlinePanels(s, *main, main->OnlinePanel.get(), main->MainMenuButtonsPanel_.get());

  // Power-ups, the country tournament and the missions.
  buildPowerUpPickups(s, *ball->getComponent<game::powerUps_>(), *main);
  // Like the mission panels, these hang directly on the root, not on the menu panel, so hiding the
  // menu does not hide them with it.
  buildTournamentPanels(s, *main, s.find("UI Root"));
  buildMissionPanels(s, *main, s.find("UI Root"));
}

void registerClassicSoccerScene(pg::Engine& engine) {
  engine.scenes().registerScene(kClassicSoccerScene, buildClassicSoccerScene);
}

}  // namespace scenes
