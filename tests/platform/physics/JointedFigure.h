#pragma once
// A 13-part standing figure of capsules and a sphere (0.5 to 4 kg, 2.4 high,
// feet on the floor), joined the way the ragdoll is: the root held upright by
// an angular drive to the world, every other part by a configurable joint to
// its parent part with locked linear axes, limits and angular X / YZ drives.
// Shared by the physics tests and the physics benchmark.
#include <array>
#include <string>

#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/TestLayers.h"

namespace physics_test {

enum class PartShape { Sphere, CapsuleX, CapsuleY, CapsuleZ };

struct FigurePart {
  const char* name;
  PartShape shape;
  float radius;
  float length;  // capsule end to end
  pg::Vec3 center;
  float mass;
  int parent;      // -1: the world
  pg::Vec3 anchor;  // joint point, figure space
  float lowX, highX, limitY, limitZ;  // degrees
};

inline const std::array<FigurePart, 13>& figureParts() {
  using S = PartShape;
  constexpr float ax = 0.38f, lx = 0.14f;
  static const std::array<FigurePart, 13> parts{{
      {"Root", S::CapsuleX, 0.17f, 0.50f, {0, 1.20f, 0}, 4.0f, -1, {0, 1.20f, 0}, 0, 0, 0, 0},
      {"Torso", S::CapsuleY, 0.22f, 0.70f, {0, 1.60f, 0}, 4.0f, 0, {0, 1.32f, 0}, -30, 30, 20, 20},
      {"Head", S::Sphere, 0.21f, 0, {0, 2.18f, 0}, 1.5f, 1, {0, 1.97f, 0}, -40, 40, 45, 30},
      {"UpperRightArm", S::CapsuleY, 0.08f, 0.45f, {ax, 1.66f, 0}, 0.8f, 1, {ax, 1.86f, 0}, -160, 160, 60, 90},
      {"LowerRightArm", S::CapsuleY, 0.075f, 0.42f, {ax, 1.25f, 0}, 0.6f, 3, {ax, 1.45f, 0}, -150, 10, 20, 20},
      {"UpperLeftArm", S::CapsuleY, 0.08f, 0.45f, {-ax, 1.66f, 0}, 0.8f, 1, {-ax, 1.86f, 0}, -160, 160, 60, 90},
      {"LowerLeftArm", S::CapsuleY, 0.075f, 0.42f, {-ax, 1.25f, 0}, 0.6f, 5, {-ax, 1.45f, 0}, -150, 10, 20, 20},
      {"UpperRightLeg", S::CapsuleY, 0.12f, 0.50f, {lx, 0.85f, 0}, 2.0f, 0, {lx, 1.08f, 0}, -100, 100, 20, 30},
      {"LowerRightLeg", S::CapsuleY, 0.11f, 0.46f, {lx, 0.39f, 0}, 1.5f, 7, {lx, 0.61f, 0}, -5, 140, 5, 5},
      {"UpperLeftLeg", S::CapsuleY, 0.12f, 0.50f, {-lx, 0.85f, 0}, 2.0f, 0, {-lx, 1.08f, 0}, -100, 100, 20, 30},
      {"LowerLeftLeg", S::CapsuleY, 0.11f, 0.46f, {-lx, 0.39f, 0}, 1.5f, 9, {-lx, 0.61f, 0}, -5, 140, 5, 5},
      {"RightFoot", S::CapsuleZ, 0.09f, 0.36f, {lx, 0.09f, 0.06f}, 0.7f, 8, {lx, 0.16f, 0}, -30, 30, 10, 10},
      {"LeftFoot", S::CapsuleZ, 0.09f, 0.36f, {-lx, 0.09f, 0.06f}, 0.7f, 10, {-lx, 0.16f, 0}, -30, 30, 10, 10},
  }};
  return parts;
}

struct Figure {
  std::array<pg::Rigidbody*, 13> bodies{};
  std::array<pg::ConfigurableJoint*, 13> joints{};
  pg::Rigidbody* root() const { return bodies[0]; }
  // Both angular drives of every part: the root gets `root`, the rest `limbs`.
  void setDrives(float root, float limbs) const {
    for (int i = 0; i < 13; ++i) {
      float spring = i == 0 ? root : limbs;
      joints[i]->angularXDrive = joints[i]->angularYZDrive = {spring, 0, pg::kInfinity};
    }
  }
};

inline Figure buildFigure(pg::Scene& s, const std::string& name, pg::Vec3 at, int layer, float rootSpring = 5000,
                          float limbSpring = 500) {
  Figure f;
  auto* holder = s.create(name);
  holder->transform().setPosition(at);
  const auto& parts = figureParts();
  for (int i = 0; i < 13; ++i) {
    const FigurePart& p = parts[i];
    auto* o = s.create(p.name, holder);
    o->setLayer(layer);
    o->transform().setLocalPosition(p.center);
    if (p.shape == PartShape::Sphere) {
      o->addComponent<pg::SphereCollider>()->radius = p.radius;
    } else {
      auto* c = o->addComponent<pg::CapsuleCollider>();
      c->radius = p.radius;
      c->height = p.length;
      c->direction = p.shape == PartShape::CapsuleX ? 0 : p.shape == PartShape::CapsuleY ? 1 : 2;
    }
    f.bodies[i] = o->addComponent<pg::Rigidbody>();
    f.bodies[i]->setMass(p.mass);
  }
  for (int i = 0; i < 13; ++i) {
    const FigurePart& p = parts[i];
    auto* j = f.bodies[i]->gameObject().addComponent<pg::ConfigurableJoint>();
    f.joints[i] = j;
    j->anchor = p.anchor - p.center;
    j->axis = {1, 0, 0};
    j->secondaryAxis = {0, 1, 0};
    if (p.parent < 0) continue;  // the root: free to move, driven upright
    j->connectedBody = f.bodies[p.parent];
    j->xMotion = j->yMotion = j->zMotion = pg::JointMotion::Locked;
    j->angularXMotion = pg::JointMotion::Limited;
    j->angularYMotion = p.limitY > 0 ? pg::JointMotion::Limited : pg::JointMotion::Locked;
    j->angularZMotion = p.limitZ > 0 ? pg::JointMotion::Limited : pg::JointMotion::Locked;
    j->lowAngularXLimit.limit = p.lowX;
    j->highAngularXLimit.limit = p.highX;
    j->angularYLimit.limit = p.limitY;
    j->angularZLimit.limit = p.limitZ;
  }
  f.setDrives(rootSpring, limbSpring);
  return f;
}

}  // namespace physics_test
