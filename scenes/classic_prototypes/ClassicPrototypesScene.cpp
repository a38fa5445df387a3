/*
 * Builds a small 2D physics test scene: two jointed figures on a two-part floor between two walls,
 * a ball, two trigger zones and two fixed kickers. The shared helpers make a box body with its
 * look and hinge one part to another. Each figure builder makes the torso first, since limbs are
 * parented to it and hinge to its rigidbody, then attaches the game scripts and fills in the
 * references they need. The scene builder sets up camera, light and sound, then the floor,
 * figures, ball and zones, and the last function registers it under its scene name.
 */
#include "scenes/classic_prototypes/ClassicPrototypesScene.h"

#include <string>

#include "classic_soccer/PlayerController.h"
#include "classic_soccer/PlayerScript.h"
#include "classic_soccer/effectController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Sprite.h"

namespace scenes {

namespace {

// A box body in the plane with its look.
pg::GameObject* box(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec2 at, pg::Vec2 size,
                    pg::Color color, bool dynamic, float mass = 1) {
  auto* o = s.create(name, parent);
  o->transform().setLocalPosition({at.x, at.y, 0});
  // The size goes on a child look and on the collider, never on the body object itself, so parts
  // parented to a body are placed in plain units and do not inherit a stretch.
  pg::createPrimitive(s, pg::PrimitiveType::Box, name + "_look", o, {.scale = {size.x, size.y, 0.4f}, .color = color});
  o->addComponent<pg::BoxCollider2D>()->size = size;
  // Floors, walls and kickers get a collider only. A part that will be hinged must be dynamic,
  // because the hinge connects to its rigidbody.
  if (dynamic) o->addComponent<pg::Rigidbody2D>()->setMass(mass);
  return o;
}

// Sprites draw on the screen, not in the world: these on the figures and kickers
// keep their names and tints for the code and draw nothing over the view.
pg::Sprite* unDrawn(pg::Sprite* sprite) {
  sprite->width = sprite->height = 0;
  return sprite;
}

// The hinge sits on the part, so the anchor is in the part's own frame. A head centred 0.95 above
// the torso with anchor -0.3 turns at 0.65, just over the torso's top edge at 0.6.
pg::HingeJoint2D* pin(pg::GameObject* part, pg::GameObject* to, pg::Vec2 anchor, bool motor) {
  auto* h = part->addComponent<pg::HingeJoint2D>();
  h->connectedBody = to->getComponent<pg::Rigidbody2D>();
  h->anchor = anchor;
  h->useMotor = motor;
  return h;
}

void buildKicker(pg::Scene& s, pg::Vec2 at) {
  const pg::Color kit = pg::Color::rgb255(200, 40, 35), skin = pg::Color::rgb255(235, 190, 150);
  auto* body = box(s, "RedPlayer1", nullptr, at, {0.8f, 1.2f}, kit, true, 4);
  auto* pc = body->addComponent<game::PlayerController>();
  pc->ziplama_factor = 900;
  auto* head = box(s, "Head", body, {0, 0.95f}, {0.6f, 0.6f}, skin, true, 0.5f);
  pin(head, body, {0, -0.3f}, false);
  for (const char* side : {"LeftArm", "RightArm"}) {
    const float x = std::string(side) == "LeftArm" ? -0.55f : 0.55f;
    auto* arm = box(s, side, body, {x, 0.1f}, {0.2f, 0.8f}, skin, true, 0.3f);
    // The body's own hinges drive the arms.
    auto* h = body->addComponent<pg::HingeJoint2D>();
    // Here the hinge belongs to the torso, so the anchor is in the torso's frame, unlike in pin.
    // The arm is centred at 0.1 and 0.8 long, so its top is at 0.5 and the pivot at 0.45 lies just
    // inside it.
    h->connectedBody = arm->getComponent<pg::Rigidbody2D>();
    h->anchor = {x, 0.45f};
    h->useMotor = true;
  }
  for (const char* side : {"LeftLeg", "RightLeg"}) {
    const float x = std::string(side) == "LeftLeg" ? -0.2f : 0.2f;
    auto* leg = box(s, side, body, {x, -1.0f}, {0.25f, 0.9f}, pg::Color::white(), true, 0.5f);
    pin(leg, body, {0, 0.45f}, std::string(side) == "RightLeg");
    // Only the right leg has a hinge motor, and it is the leg the controller is given to kick
    // with; change both together.
    if (std::string(side) == "RightLeg") pc->tekmebacak = leg;
    auto* foot = s.create(std::string(side) == "LeftLeg" ? "LeftFoot" : "RightFoot", body);
    // The foot hangs on the torso, not on the leg, so the ground sensor keeps its place under the
    // body while the leg swings.
    foot->transform().setLocalPosition({x, -1.5f, 0});
    auto* sensor = foot->addComponent<pg::BoxCollider2D>();
    sensor->size = {0.3f, 0.2f};
    sensor->isTrigger = true;
    foot->addComponent<game::GroundCheck>()->isLeft = std::string(side) == "LeftLeg";
  }
}

void buildPuncher(pg::Scene& s, pg::Vec2 at) {
  const pg::Color kit = pg::Color::rgb255(40, 90, 200), skin = pg::Color::rgb255(235, 190, 150);
  auto* body = box(s, "Puncher", nullptr, at, {0.8f, 1.2f}, kit, true, 4);
  auto* ps = body->addComponent<game::PlayerScript>();
  ps->mouths = {"mouthOpen", "mouthRest", "mouthShout"};
  auto* head = box(s, "Head", body, {0, 0.95f}, {0.6f, 0.6f}, skin, true, 0.5f);
  pin(head, body, {0, -0.3f}, false);
  auto* mouth = s.create("Mouth", head);
  unDrawn(mouth->addComponent<pg::Sprite>())->spriteName = "mouthRest";
  for (const char* side : {"LeftArm", "RightArm"}) {
    const float x = std::string(side) == "LeftArm" ? -0.55f : 0.55f;
    auto* upper = box(s, side, body, {x, 0.3f}, {0.2f, 0.5f}, skin, true, 0.3f);
    pin(upper, body, {0, 0.25f}, true);
    // Both lower arms carry the same name, so only their parent tells them apart. The anchor 0.25
    // up from a centre at -0.5 puts the elbow at -0.25, the lower edge of the upper arm.
    auto* lower = box(s, "Leg1", upper, {0, -0.5f}, {0.18f, 0.5f}, skin, true, 0.2f);
    pin(lower, upper, {0, 0.25f}, true);
  }
  for (const char* side : {"LeftLeg", "RightLeg"}) {
    const float x = std::string(side) == "LeftLeg" ? -0.2f : 0.2f;
    auto* leg = box(s, side, body, {x, -1.0f}, {0.25f, 0.9f}, pg::Color::white(), true, 0.5f);
    pin(leg, body, {0, 0.45f}, false);
    leg->addComponent<game::LegGraundCheck>()->LeftOrLeg = std::string(side) == "LeftLeg";
  }
}

}  // namespace

void buildClassicPrototypesScene(pg::Scene& s) {
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition({0, 3, 22});
  // The half turn makes the camera look back from z 22 towards the plane at z 0 where the bodies
  // move.
  camera->transform().setEulerAngles({0, 180, 0});
  camera->addComponent<pg::Camera>()->fieldOfView = 45;
  s.create("Directional Light")->addComponent<pg::Light>();
  auto* fx = s.create("effectSource");
  fx->tag = "effectSource";
  fx->addComponent<pg::AudioSource>()->playOnAwake = false;
  fx->addComponent<game::effectController>();

  // The kicker's floor and the puncher's floor carry the two tags their sensors look for.
  box(s, "Floor", nullptr, {-6, -0.5f}, {12, 1}, pg::Color::rgb255(70, 160, 70), false)->tag = "Ground";
  box(s, "floor", nullptr, {6, -0.5f}, {12, 1}, pg::Color::rgb255(60, 140, 60), false)->tag = "ground";
  box(s, "WallLeft", nullptr, {-12.5f, 5}, {1, 12}, pg::Color::rgb255(120, 120, 130), false);
  box(s, "WallRight", nullptr, {12.5f, 5}, {1, 12}, pg::Color::rgb255(120, 120, 130), false);

  // At 1.6 the foot sensors, which reach 1.6 below the torso's centre, just touch the floor's top
  // at 0.
  buildKicker(s, {-5, 1.6f});
  buildPuncher(s, {5, 1.6f});

  auto* top = s.create("Top");
  top->transform().setPosition({0, 6, 0});
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Top_look", top, {.scale = pg::Vec3(0.7f)});
  auto* ball = top->addComponent<pg::CircleCollider2D>();
  // Half the look's 0.7 diameter, so the ball collides where it is seen.
  ball->radius = 0.35f;
  ball->material.bounciness = 0.6f;
  top->addComponent<pg::Rigidbody2D>()->setMass(0.4f);

  for (const char* zone : {"areaEffectorLeft", "areaEffectorRight"}) {
    auto* z = s.create(zone);
    z->transform().setPosition({std::string(zone) == "areaEffectorLeft" ? -3.0f : 3.0f, 3, 0});
    auto* trigger = z->addComponent<pg::BoxCollider2D>();
    // Centred at height 3 and 6 tall, each zone reaches from the floor to y 6. As a trigger it
    // lets bodies pass through.
    trigger->size = {2, 6};
    trigger->isTrigger = true;
    z->addComponent<game::areaEffector>();
  }
  for (const char* kicker : {"shooterLeft", "shooterRight"}) {
    const float x = std::string(kicker) == "shooterLeft" ? -11 : 11;
    auto* k = box(s, kicker, nullptr, {x, 0.5f}, {1, 1}, pg::Color::rgb255(90, 90, 90), false);
    unDrawn(s.create("New Sprite", k)->addComponent<pg::Sprite>())->spriteName = "kicker";
    k->addComponent<game::shooterShoot>();
  }
}

void registerClassicPrototypesScene(pg::Engine& engine) {
  engine.scenes().registerScene(kClassicPrototypesScene, buildClassicPrototypesScene);
}

}  // namespace scenes
