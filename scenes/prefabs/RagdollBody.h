#pragma once
// The ragdoll body's authored values, all in one place: shapes, sizes,
// positions, masses, joint anchors, axes, limits and the torso's drive.
//
// The body stands 2.4 high with its feet on y = 0 and faces +z; its right is
// +x. The root (pelvis) sits at 1.2, well inside the 2.5 ground ray. Masses
// total about 21.5 (0.4 to 4 a part): light enough that the later pushes move
// it visibly (a throw of 8500 for one 0.02 s step gives the torso ~40 units/s
// and the whole body ~8), heavy enough that a walk at 10 and a jump at 18
// drag the limbs without tearing the joints.
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "ragdoll/APRController.h"

namespace scenes {

enum class BodyShape { Sphere, CapsuleX, CapsuleY, CapsuleZ };

struct BodyPartSpec {
  const char* name;
  BodyShape shape;
  float radius;
  float length;      // capsule end to end, caps included
  pg::Vec3 center;   // the part's origin, relative to the player's (feet on the floor)
  float mass;
  int connectedTo;   // part index the joint links to; -1 the world (root), -2 none
  pg::Vec3 anchor;   // joint point, relative to the player's origin
  pg::Vec3 axis;     // primary joint axis (angular X), body space
  float lowX, highX; // angular X limits, degrees
  float limitY, limitZ;  // symmetric swing limits, degrees
  pg::Vec3 shapeOffset{0, 0, 0};  // collider and visual, from the part's origin
};

struct RagdollBodySpec {
  std::array<BodyPartSpec, game::apr::PartCount> parts;
  std::array<BodyPartSpec, 2> hands;  // right, left; fixed to the lower arms
  float torsoSpring;                  // the torso's own drive, never switched
  // The moments of every part but the root and the torso, times the
  // colliders' own. A limb of a few hundred grams kicked by a running body, or
  // landing as its limp body slides, would otherwise spin at 100-300 rad/s:
  // a radian or more a step, which no joint can follow, so its joint opens.
  float limbInertiaScale;
  pg::Vec3 shadowFollowVector;
};

const RagdollBodySpec& ragdollBody();

// Rigid bodies, colliders and joints for the parts the prefab built.
void addRagdollPhysics(pg::Scene& scene, pg::GameObject& player,
                       const std::array<pg::GameObject*, game::apr::PartCount>& parts,
                       const std::array<pg::GameObject*, 2>& hands, float yawDegrees);

}  // namespace scenes
