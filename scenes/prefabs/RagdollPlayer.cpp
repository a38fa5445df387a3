/*
 * Builds one seat's ragdoll as an object tree and wires it to its controller. makePart turns each
 * row of the body table into an object with a visual child, and buildRagdollPlayer hangs the parts
 * and hands side by side under the Armature, so in the tree no limb is the child of another. The
 * objects come first, then the controller with its references and contact reporters, and last
 * addRagdollPhysics, which takes the finished arrays. The table, the parts array and the
 * controller's fields share one part order.
 */
#include "scenes/prefabs/RagdollPlayer.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"
#include "ragdoll/FeetContact.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/ImpactContact.h"
#include "ragdoll/SeatButtonInput.h"
#include "scenes/prefabs/RagdollBody.h"

namespace scenes {

namespace {

using game::apr::PartCount;

// The parent must share the player's origin, because the part's centre is measured from there and
// used as the local position. Part and visual are both put on the given layer.
pg::GameObject* makePart(pg::Scene& scene, const BodyPartSpec& desc, pg::GameObject* parent, pg::Color colour,
                         int layer) {
  auto* part = scene.create(desc.name, parent);
  part->setLayer(layer);
  part->transform().setLocalPosition(desc.center);
  // The visual is a child so the part's own transform stays unscaled for the physics.
  pg::PrimitiveSpec look;
  look.color = colour;
  // The offset moves the visual alone, so the part's origin stays at desc.center.
  look.position = desc.shapeOffset;
  if (desc.shape == BodyShape::Sphere) {
    look.scale = pg::Vec3(2 * desc.radius);
    pg::createPrimitive(scene, pg::PrimitiveType::Sphere, "Visual", part, look)->setLayer(layer);
  } else {
    // The capsule mesh is 2 high and 1 wide along y.
    look.scale = {2 * desc.radius, desc.length / 2, 2 * desc.radius};
    // A quarter turn about z lays the mesh's long y axis along x; the one about x below lays it
    // along z. A CapsuleY needs no turn.
    if (desc.shape == BodyShape::CapsuleX) look.eulerAngles = {0, 0, 90};
    if (desc.shape == BodyShape::CapsuleZ) look.eulerAngles = {90, 0, 0};
    pg::createPrimitive(scene, pg::PrimitiveType::Capsule, "Visual", part, look)->setLayer(layer);
  }
  return part;
}

// The dizzy marker's template: a ring of small stars over the head, switched
// off; a stun shows a copy of it beside it.
pg::GameObject* buildDizzyMarker(pg::Scene& scene, pg::GameObject& head) {
  // As a child of the head the marker moves and tilts with it.
  auto* marker = scene.create("thisSunnedParticle", &head);
  marker->transform().setLocalPosition({0, 0.55f, 0});
  pg::PrimitiveSpec star;
  star.color = pg::Color(1, 1, 1);  // white reads on every seat colour, the yellow one too
  star.shading = pg::Shading::Unlit;
  star.scale = pg::Vec3(0.14f);
  constexpr int kStars = 5;
  for (int i = 0; i < kStars; ++i) {
    // Five stars stand 72 degrees apart on a circle of radius 0.32; star 1, for example, lands at
    // about x 0.10, z 0.30.
    const float a = 6.2831853f * static_cast<float>(i) / kStars;
    star.position = {0.32f * std::cos(a), 0, 0.32f * std::sin(a)};
    pg::createPrimitive(scene, pg::PrimitiveType::Sphere, "Star", marker, star);
  }
  marker->setActive(false);
  return marker;
}

}  // namespace

// The yaw is not applied to the player's transform or the parts here; it is only handed to
// addRagdollPhysics at the end. Until then the body is laid out unturned at the given position.
pg::GameObject* buildRagdollPlayer(pg::Scene& scene, const game::Seat& seat, pg::Vec3 position, float yawDegrees) {
  const RagdollBodySpec& body = ragdollBody();
  auto* player = scene.create(seat.playerObjectName());
  player->transform().setPosition(position);

  auto* onesie = scene.create("Onesie", player);
  scene.create("Mesh", onesie);
  auto* armature = scene.create("Armature", onesie);

  // Indexed by the game::apr part numbers, as body.parts is, so a row moved in the table moves
  // here too.
  std::array<pg::GameObject*, PartCount> parts{};
  for (int i = 0; i < PartCount; ++i) {
    parts[i] = makePart(scene, body.parts[i], armature, seat.rgb, seat.layer);
    parts[i]->tag = "CanBeGrabbed";
  }
  pg::GameObject* root = parts[game::apr::Root];
  scene.create("Other", root);
  // The Steal object hangs on the root, not on the player, so it travels with the pelvis. The
  // seat's index keeps its name apart from the other seats'.
  auto* steal = scene.create("Steal_" + std::to_string(seat.index), root);
  scene.create("SI_ArrowIcon", steal);

  // Right hand first, then left, as in the body table. The hands stay outside the parts array, so
  // the loops over parts below do not reach them.
  std::array<pg::GameObject*, 2> hands{};
  for (int h = 0; h < 2; ++h) {
    hands[h] = makePart(scene, body.hands[h], armature, seat.rgb, seat.layer);
    hands[h]->tag = "CanBeGrabbed";
  }

  // A child of the player rather than of the root, so the body's tilting and tumbling do not turn
  // it.
  auto* shadow = scene.create(std::string(seat.lower) + "PlayerShadow", player);
  // The disc falls on floors, never on a ragdoll (seat layers 24-27).
  shadow->addComponent<pg::BlobShadow>()->floorLayers = ~(0xFu << 24);

  auto* apr = player->addComponent<game::APRController>();
  apr->thisPlayerColor = std::string(seat.name);
  apr->forwardIsCameraDirection = false;
  apr->shadowProjectorFollowVector = body.shadowFollowVector;
  // These plain indices must follow the game::apr order: root, body, head, then right before left
  // for arms and legs, upper before lower, and the feet last. The head and feet are also looked up
  // by enum name below, so a change of order has to be made in both places.
  apr->Root = parts[0];
  apr->Body = parts[1];
  apr->Head = parts[2];
  apr->UpperRightArm = parts[3];
  apr->LowerRightArm = parts[4];
  apr->UpperLeftArm = parts[5];
  apr->LowerLeftArm = parts[6];
  apr->UpperRightLeg = parts[7];
  apr->LowerRightLeg = parts[8];
  apr->UpperLeftLeg = parts[9];
  apr->LowerLeftLeg = parts[10];
  apr->RightFoot = parts[11];
  apr->LeftFoot = parts[12];
  apr->COMP = scene.create("COMP", player);
  auto* source = player->addComponent<pg::AudioSource>();
  // Keeps the source silent when the scene starts.
  source->playOnAwake = false;
  apr->SoundSource = source;
  // Clip names; the audio library synthesises a sound for each.
  apr->throwSounds = {"throw"};
  apr->shoowsSound = {"swoosh_1", "swoosh_2"};
  apr->grabSound = {"grab_1", "grab_2"};
  apr->painSounds = {"pain_1", "pain_2", "pain_3"};
  apr->happySounds = {"happy_1", "happy_2"};
  apr->heeyaSounds = {"yeeha_1", "yeeha_2"};
  apr->contactSounds = {"hit_1", "hit_2"};
  apr->hitCasualSounds = {"bump_1", "bump_2"};
  apr->tickleSounds = {"tickle_1", "tickle_2"};
  apr->walkieSound = {"step_1", "step_2", "step_3"};
  apr->laughSound = {"laugh_1", "laugh_2"};
  apr->stunSound = {"stun_1", "stun_2"};
  apr->getUpSound = "getUp";
  apr->respawnSound = "respawn";
  apr->deadHurtSound = "deadHurt";
  apr->bigBlownUpSound = "bigExplosion";
  apr->destroyedSound = "destroyed";
  apr->localScoreSound = "localScore";
  apr->scoreSound = "score";
  apr->scoreNegSound = "scoreNeg";
  apr->scoreWistleSound = "whistle";
  apr->dizzySound = "dizzy";
  apr->jumpPadSound = "jumpPad";
  apr->carCrashSounds = {"carCrash_1", "carCrash_2"};
  apr->thisSunnedParticle = buildDizzyMarker(scene, *parts[game::apr::Head]);
  apr->thisStealPlayerObj = steal;
  // A free marker the bot steering moves onto the player it chases.
  apr->thisPlayer_nextTargetChaser = scene.create(std::string(seat.name) + "ChaseMarker");

  // Each hand's contact component and the controller point at each other, so both directions must
  // be set.
  auto* grabRight = hands[0]->addComponent<game::HandContact>();
  grabRight->APR_Player = apr;
  auto* grabLeft = hands[1]->addComponent<game::HandContact>();
  grabLeft->APR_Player = apr;
  // Set on hands[1] only; the right hand keeps the default.
  grabLeft->Left = true;
  apr->GrabRight = grabRight;
  apr->GrabLeft = grabLeft;
  // Every body part reports its contacts (the finish line, the hazards).
  for (auto* part : parts) part->addComponent<game::ImpactContact>()->APR_Player = apr;
  // The feet carry a second reporter besides the ImpactContact they got with the other parts.
  for (int foot : {game::apr::RightFoot, game::apr::LeftFoot})
    parts[foot]->addComponent<game::FeetContact>()->APR_Player = apr;

  player->addComponent<game::SeatButtonInput>();
  // Comes after every part and hand has been created and placed, since it works on those objects.
  addRagdollPhysics(scene, *player, parts, hands, yawDegrees);
  return player;
}

}  // namespace scenes
