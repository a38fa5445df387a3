/*
 * Puts ready-made colliders and bodies into a scene so that a test needs to state little more than
 * a name and a position. The floor builder returns the game object, since it adds no rigidbody,
 * while the movable shapes return the rigidbody that tests push and measure. The logging component
 * is added to an object by the test itself, gathers calls while the game runs and is read
 * afterwards.
 */
#pragma once
// Small builders for physics tests: floors, boxes, spheres, and a component
// that writes down every contact and trigger call it receives.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/TestLayers.h"
#include "tests/support/TestGame.h"

namespace physics_test {

// Takes the middle of the top surface, not the centre of the box. With the defaults the centre
// goes to y = -0.5 and the surface lies at y = 0, so a 1 m box rests with its centre at 0.5.
inline pg::GameObject* floorBox(pg::Scene& s, const std::string& name = "Floor", int layer = 0,
                                pg::Vec3 top = {0, 0, 0}, pg::Vec3 size = {40, 1, 40}) {
  auto* f = s.create(name);
  f->setLayer(layer);
  f->transform().setPosition(top - pg::Vec3(0, size.y / 2, 0));
  f->addComponent<pg::BoxCollider>()->size = size;
  return f;
}

inline pg::Rigidbody* box(pg::Scene& s, const std::string& name, pg::Vec3 position, pg::Vec3 size = {1, 1, 1},
                          float mass = 1) {
  auto* o = s.create(name);
  o->transform().setPosition(position);
  o->addComponent<pg::BoxCollider>()->size = size;
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(mass);
  return rb;
}

inline pg::Rigidbody* ball(pg::Scene& s, const std::string& name, pg::Vec3 position, float radius = 0.5f,
                           float mass = 1) {
  auto* o = s.create(name);
  o->transform().setPosition(position);
  o->addComponent<pg::SphereCollider>()->radius = radius;
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(mass);
  return rb;
}

// Records "<what>:<other object>" for every call, with the collision details of the last one.
class ContactLog : public pg::Behaviour {
 public:
  PG_COMPONENT(ContactLog)
  std::vector<std::string> calls;
  // Each new enter overwrites this copy; stay and exit calls leave it alone.
  pg::Collision lastEnter;
  // Stays are counted and not listed, which keeps the list above down to beginnings and ends.
  int stays = 0;
  int triggerStays = 0;
  int jointBreaks = 0;
  // Remains -1 until a joint breaks.
  float lastBreakForce = -1;

  void onCollisionEnter(const pg::Collision& c) override {
    calls.push_back("enter:" + c.gameObject->name);
    lastEnter = c;
  }
  void onCollisionStay(const pg::Collision&) override { ++stays; }
  void onCollisionExit(const pg::Collision& c) override { calls.push_back("exit:" + c.gameObject->name); }
  // The leading t tells trigger calls from collision calls in the shared list, so their order
  // relative to each other can be checked too.
  void onTriggerEnter(pg::Collider& c) override { calls.push_back("tenter:" + c.gameObject().name); }
  void onTriggerStay(pg::Collider&) override { ++triggerStays; }
  void onTriggerExit(pg::Collider& c) override { calls.push_back("texit:" + c.gameObject().name); }
  void onJointBreak(float force) override {
    ++jointBreaks;
    lastBreakForce = force;
  }
};

inline pg::PhysicsWorld& world(pg::Scene& s) { return s.system<pg::PhysicsWorld>(); }

}  // namespace physics_test
