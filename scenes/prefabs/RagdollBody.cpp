#include "scenes/prefabs/RagdollBody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace scenes {

namespace {
using S = BodyShape;
constexpr pg::Vec3 kSide{1, 0, 0};
constexpr float kArmX = 0.38f, kLegX = 0.14f;

// Index order of APR_Parts. Limits: legs swing mostly about x (fore and aft),
// knees bend one way only, arms keep room for the punch and reach poses.
const RagdollBodySpec kBody{
    {{
        {"APR_Root", S::CapsuleX, 0.17f, 0.50f, {0, 1.20f, 0}, 4.0f, -1, {0, 1.20f, 0}, kSide, 0, 0, 0, 0},
        {"APR_Body", S::CapsuleY, 0.22f, 0.70f, {0, 1.60f, 0}, 4.0f, 0, {0, 1.32f, 0}, kSide, -30, 30, 20, 20},
        {"APR_Head", S::Sphere, 0.21f, 0, {0, 2.18f, 0}, 1.5f, 1, {0, 1.97f, 0}, kSide, -40, 40, 45, 30},
        {"APR_UpperRightArm", S::CapsuleY, 0.08f, 0.45f, {kArmX, 1.66f, 0}, 0.8f, 1, {kArmX, 1.86f, 0}, kSide,
         -160, 160, 60, 90},
        {"APR_LowerRightArm", S::CapsuleY, 0.075f, 0.42f, {kArmX, 1.25f, 0}, 0.6f, 3, {kArmX, 1.45f, 0}, kSide,
         -150, 10, 20, 20},
        {"APR_UpperLeftArm", S::CapsuleY, 0.08f, 0.45f, {-kArmX, 1.66f, 0}, 0.8f, 1, {-kArmX, 1.86f, 0}, kSide,
         -160, 160, 60, 90},
        {"APR_LowerLeftArm", S::CapsuleY, 0.075f, 0.42f, {-kArmX, 1.25f, 0}, 0.6f, 5, {-kArmX, 1.45f, 0}, kSide,
         -150, 10, 20, 20},
        {"APR_UpperRightLeg", S::CapsuleY, 0.12f, 0.50f, {kLegX, 0.85f, 0}, 2.0f, 0, {kLegX, 1.08f, 0}, kSide,
         -100, 100, 20, 30},
        {"APR_LowerRightLeg", S::CapsuleY, 0.11f, 0.46f, {kLegX, 0.39f, 0}, 1.5f, 7, {kLegX, 0.61f, 0}, kSide,
         -5, 140, 5, 5},
        {"APR_UpperLeftLeg", S::CapsuleY, 0.12f, 0.50f, {-kLegX, 0.85f, 0}, 2.0f, 0, {-kLegX, 1.08f, 0}, kSide,
         -100, 100, 20, 30},
        {"APR_LowerLeftLeg", S::CapsuleY, 0.11f, 0.46f, {-kLegX, 0.39f, 0}, 1.5f, 9, {-kLegX, 0.61f, 0}, kSide,
         -5, 140, 5, 5},
        // The feet's origins (what the step cycle and the step predictor compare)
        // are 0.06 and -0.06 along z while both feet lie at z 0.06: a body whose
        // centre of mass sways less than 0.06 stands still instead
        // of stepping.
        {"APR_RightFoot", S::CapsuleZ, 0.09f, 0.36f, {kLegX, 0.09f, 0.06f}, 0.7f, 8, {kLegX, 0.16f, 0}, kSide,
         -30, 30, 10, 10},
        {"APR_LeftFoot", S::CapsuleZ, 0.09f, 0.36f, {-kLegX, 0.09f, -0.06f}, 0.7f, 10, {-kLegX, 0.16f, 0}, kSide,
         -30, 30, 10, 10, {0, 0, 0.12f}},
    }},
    {{
        {"APR_RightHand", S::Sphere, 0.10f, 0, {kArmX, 0.98f, 0}, 0.4f, 4, {kArmX, 1.04f, 0}, kSide, 0, 0, 0, 0},
        {"APR_LeftHand", S::Sphere, 0.10f, 0, {-kArmX, 0.98f, 0}, 0.4f, 6, {-kArmX, 1.04f, 0}, kSide, 0, 0, 0, 0},
    }},
    1000,
    8,
    // Cancels the root's standing height, so the disc lies under a standing body; 3 is the projector's height.
    {-1.20f, 3.0f, -1.20f},
};
}  // namespace

const RagdollBodySpec& ragdollBody() { return kBody; }

namespace {
pg::Rigidbody* addBodyAndCollider(pg::GameObject& part, const BodyPartSpec& desc) {
  auto* rb = part.addComponent<pg::Rigidbody>();
  rb->setMass(desc.mass);
  if (desc.shape == BodyShape::Sphere) {
    auto* c = part.addComponent<pg::SphereCollider>();
    c->radius = desc.radius;
    c->center = desc.shapeOffset;
  } else {
    auto* c = part.addComponent<pg::CapsuleCollider>();
    c->center = desc.shapeOffset;
    c->radius = desc.radius;
    c->height = desc.length;
    c->direction = desc.shape == BodyShape::CapsuleX ? 0 : desc.shape == BodyShape::CapsuleZ ? 2 : 1;
  }
  return rb;
}

pg::JointMotion motionFor(float limit) { return limit > 0 ? pg::JointMotion::Limited : pg::JointMotion::Locked; }
}  // namespace

void addRagdollPhysics(pg::Scene&, pg::GameObject& player, const std::array<pg::GameObject*, game::apr::PartCount>& parts,
                       const std::array<pg::GameObject*, 2>& hands, float yawDegrees) {
  const RagdollBodySpec& body = ragdollBody();
  auto* apr = player.getComponent<game::APRController>();
  const float balance = apr ? apr->balanceStrength : 5000.0f;
  const float limb = apr ? apr->limbStrength : 500.0f;
  std::array<pg::Rigidbody*, game::apr::PartCount> bodies{};
  for (int i = 0; i < game::apr::PartCount; ++i) bodies[i] = addBodyAndCollider(*parts[i], body.parts[i]);
  for (int i = 0; i < game::apr::PartCount; ++i)
    if (i != game::apr::Root && i != game::apr::Body) bodies[i]->setInertiaScale(body.limbInertiaScale);

  for (int i = 0; i < game::apr::PartCount; ++i) {
    const BodyPartSpec& desc = body.parts[i];
    auto* j = parts[i]->addComponent<pg::ConfigurableJoint>();
    j->anchor = desc.anchor - desc.center;
    j->axis = desc.axis;
    j->secondaryAxis = {0, 1, 0};
    if (desc.connectedTo == -1) {
      // The root hangs on the world by its rotation only: free to move, driven upright and to its facing.
      j->angularXDrive = j->angularYZDrive = {balance, 0, pg::kInfinity};
      // The body is built facing +z; the drive turns it to the seat's facing (the body goes to the
      // inverse of the target).
      j->targetRotation = pg::angleAxis(-yawDegrees, pg::vec3::up);
      continue;
    }
    j->connectedBody = bodies[desc.connectedTo];
    j->xMotion = j->yMotion = j->zMotion = pg::JointMotion::Locked;
    j->angularXMotion = desc.highX > desc.lowX ? pg::JointMotion::Limited : pg::JointMotion::Locked;
    j->angularYMotion = motionFor(desc.limitY);
    j->angularZMotion = motionFor(desc.limitZ);
    j->lowAngularXLimit.limit = desc.lowX;
    j->highAngularXLimit.limit = desc.highX;
    j->angularYLimit.limit = desc.limitY;
    j->angularZLimit.limit = desc.limitZ;
    const float spring = i == game::apr::Body ? body.torsoSpring : limb;
    j->angularXDrive = j->angularYZDrive = {spring, 0, pg::kInfinity};
  }

  for (int h = 0; h < 2; ++h) {
    const BodyPartSpec& desc = body.hands[h];
    addBodyAndCollider(*hands[h], desc)->setInertiaScale(body.limbInertiaScale);
    auto* j = hands[h]->addComponent<pg::FixedJoint>();
    j->connectedBody = bodies[desc.connectedTo];
    j->anchor = desc.anchor - desc.center;
  }
  if (apr) {
    apr->RightHand = hands[0]->getComponent<pg::Rigidbody>();
    apr->LeftHand = hands[1]->getComponent<pg::Rigidbody>();
  }
}

}  // namespace scenes
