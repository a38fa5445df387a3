#pragma once
// The rider gun of the Combat and Tanks maps ("Tank_1" … "Tank_4", one per
// seat, riding on the ragdoll's root): three lives, five bullets that reload
// one per 0.35 s, a hold-to-fire button, and in one-person play the bot seats'
// fire routine, which also moves their bot's run target about the arena.
// Hits and deaths are settled by the bullet and the ragdoll's handlers.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace pg {
class Material;
}

namespace game {

class GameController;
class APRController;

class CombatController : public pg::Behaviour {
 public:
  PG_COMPONENT(CombatController)
  const pg::RoutineTable* routineTable() const override;

  // --- scene ---------------------------------------------------------------------
  pg::Ref<GameController> GM;
  bool tankMode = false;
  std::string tankName;  // "Tank_1" … "Tank_4"; any other name never fires
  std::string thisPlayerColor;
  pg::Ref<APRController> thisRootAPRController;
  pg::Ref<pg::GameObject> tankWheel_Front_Right, tankWheel_Front_Left, tankWheel_Rear_Right, tankWheel_Rear_Left;
  pg::Ref<pg::GameObject> tankWheel_backSmoke_L, tankWheel_backSmoke_R;
  pg::Ref<pg::GameObject> tankBullet;  // the loaded bullet, inactive in the barrel
  pg::Ref<pg::GameObject> tankBarrel;
  pg::Ref<pg::GameObject> shootParticle;
  // Element i is shown while the gun holds more than i bullets.
  std::vector<pg::Ref<pg::GameObject>> ammoUIs;
  // Element i stands for life i + 1.
  std::vector<pg::Ref<pg::GameObject>> lifeBars;
  std::shared_ptr<pg::Material> lifeBarRed;
  pg::Ref<pg::GameObject> laserParent;
  pg::Ref<pg::GameObject> destroyedParticle_1, destroyedParticle_2, deathParticleFX;
  pg::Ref<pg::GameObject> tankControlButton;
  pg::Ref<pg::GameObject> s;  // the object with the gun's audio source
  std::string tankFiring = "tankFiring", tankNoAmmo = "tankNoAmmo";

  // --- state -----------------------------------------------------------------------
  int combatPlayerLife = 3;
  int currentAmmoCount = 5;
  bool tankActive = true;
  float tankAmmoReloadSpeed = 0.35f;
  float TankBulletShootPower = 2500;
  pg::Vec3 tankBulletScale{2.5f, 2.5f, 2.5f};
  bool botStart_321Wait = true;
  bool autoShootState = false, autoShootState2 = false;

  // The bot seats' run-target area (the Combat and Tanks arenas hold it).
  static constexpr float kBotAreaMinX = -58, kBotAreaMaxX = -18, kBotAreaMinZ = 75, kBotAreaMaxZ = 96,
                         kBotAreaHeight = 6.69f;

  void awake() override;
  void update() override;

  void autoShoot();
  void rapidAutoShoot(int rapidCount);
  void updateAmmoUI();
  // The range point's sound hook: the rider has no score clip.
  void scoreTank();
  // Shows life `life` (1 to 3) as lost; any other count changes no bar.
  void redLifeBar(int life);
  // The template operations a rider gun does not use.
  void moveTank() {}
  void stopTank() {}
  void DestroyTank() {}
  void HurtTank() {}

  pg::Routine autoShootNum();
  pg::Routine tankAmmoReload();
  pg::Routine rapidAutoShootNum(int rapidCount);
  pg::Routine AI__(int reAim);

 private:
  GameController* gm() const;
  bool riderAlive() const;
  bool gameOver() const;
  // One shot without the game and life tests; the clip at `volume`, none when negative.
  void fire(float volume);
  void setDrivingLook(bool driving);
  void showAmmo(int index, bool shown);
  void play(const std::string& clip, float volume);
};

}  // namespace game
