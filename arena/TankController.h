#pragma once
// A duel seat of the figure template: a tank ("Tank_1" … "Tank_4") or a
// warship ("WarShips_1" … "WarShips_4"). With its button up it turns in
// place; a press recoils, fires a loaded round and drives straight on while
// held; five rounds come back one at a time. A round hit (or, for tanks, a
// chainsaw) wrecks it for good.
#include <string>
#include <vector>

#include "arena/FigureController.h"
#include "platform/core/Routine.h"

namespace game {

// What tells a warship from a tank.
struct DuelRules {
  const char* controlKey;   // the game's control-mode key, set to the one-button control
  float walkVolume;         // engine clip volume
  bool chainsawKills;       // a "Chainsaw" contact wrecks it
  bool developerKey;        // A wrecks "Tank_1"
  bool wreckLosesCollider;  // a wreck's own box collider goes off
  bool botFirstWait;        // a bot waits a further 0.5-1.5 s before its first press
};

class TankController : public FigureController {
 public:
  PG_COMPONENT(TankController)
  const pg::RoutineTable* routineTable() const override;

  bool tankActive = true;
  int currentAmmoCount = 5;
  std::vector<pg::Ref<pg::GameObject>> ammoUIs;  // five round icons
  pg::Ref<pg::GameObject> bulletPrefab, tankBarrel, shootParticle, destroyedParticle_1, destroyedParticle_2,
      tankTurretNormal, tankTurretRigid;
  float tankAmmoReloadSpeed = 0.5f;
  float TankShootBackForce = 750;
  float TankBulletShootPower = 2500;
  float TankForwardSpeed = 10;
  pg::Vec3 TankRotationSpeed{0, 75, 0};
  pg::Vec3 tankBulletScale{2.5f, 2.5f, 2.5f};
  pg::Ref<pg::GameObject> s;  // fire and blow-up clips; `st` plays walk and score clips
  std::string scoreTankSound = "scoreTankSound", tankFiring = "tankFiring", tankBlownUp = "tankBlownUp",
              tankWalkSound = "tankWalkSound";
  float tankPlayerForceFactor = 0, lastTankShootTime = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerExit(pg::Collider&) override {}
  void remapReferences(const pg::CloneMap& map) override;

  void moveTank() override;
  void stopTank() override;
  void DestroyTank() override;
  void scoreTank();
  void updateAmmoUI();
  pg::Routine tankAmmoReload();
  pg::Routine TankMoveSound();
  pg::Routine AI_() override;
  static constexpr float kBarrelMiss = 0.6f;  // metres off the barrel's line that a round still hits

  bool& inPlayFlag() override { return tankActive; }
  const FigureRules& rules() const override { return figure_rules::Tanks; }
  virtual const DuelRules& duel() const;

  // Where the loaded round sits under the barrel.
  static constexpr pg::Vec3 kLoadedAt{0, 0, -5.75f};

 protected:
  float outButtonAlpha() const override { return 0.07f; }

 private:
  void showAmmo();
  bool playing() const { return tankActive && !gameOver(); }
};

class WarShipController : public TankController {
 public:
  PG_COMPONENT(WarShipController)
  float warShipPlayerForceFactor = 425;
  float lastWarShipShootTime = 0;

  const FigureRules& rules() const override { return figure_rules::WarShips; }
  const DuelRules& duel() const override;
};

}  // namespace game
