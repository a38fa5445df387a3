#pragma once
// The sensor on every body part of a classic soccer player: ground contact of
// legs, arms, spine and head, and kicks landed on this player by an
// opponent's or a teammate's kicking leg.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class Rigidbody;
}  // namespace pg

namespace game {

class PlayerController2;
class MainScript;

class CheckOnGorund : public pg::Behaviour {
 public:
  PG_COMPONENT(CheckOnGorund)

  pg::Ref<pg::GameObject> thisParent;
  pg::Ref<pg::Rigidbody> r;
  pg::Ref<PlayerController2> pc;
  pg::Ref<MainScript> m;
  bool isThisLeg = false;
  std::string thisLegName;  // "Left" or "Right"
  bool isThisArm = false;
  std::string thisArmName;
  bool isThisSpine = false;
  bool isThisHead = false;
  pg::Ref<pg::GameObject> blue1, blue2, red1, red2;

  void start() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onCollisionStay(const pg::Collision& c) override;
  void onCollisionExit(const pg::Collision& c) override;

 private:
  void setGroundFlag(bool on, bool legsOnly);
  void checkKicks(const pg::Collision& c);
};

}  // namespace game
