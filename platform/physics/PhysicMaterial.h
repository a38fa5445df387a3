#pragma once
// Surface properties of colliders. Shared between colliders (a change shows on
// every collider holding it) and read by the world at every step.
#include <memory>
#include <string>

namespace pg {

// How two colliders' values combine; when their modes differ the later one in
// this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;  // 0 no bounce .. 1 full bounce
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  static std::shared_ptr<PhysicMaterial> make(float dynamicFriction, float staticFriction, float bounciness) {
    auto m = std::make_shared<PhysicMaterial>();
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->bounciness = bounciness;
    return m;
  }
};

// The value two surfaces give together.
float combineMaterialValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

}  // namespace pg
