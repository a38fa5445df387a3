#pragma once
// A fixed gun of the duel arenas ("Gunner_"): one round straight out of its
// barrel every 2 game-time seconds from the scene's start, for as long as
// the scene lives, whatever the game is doing. No seat, aim or magazine.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace game {

class GameController;

class GunnerController : public pg::Behaviour {
 public:
  PG_COMPONENT(GunnerController)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<GameController> GM;
  pg::Ref<pg::GameObject> bulletPrefab, tankBarrel, shootParticle;
  float TankBulletShootPower = 2500;
  pg::Vec3 TankRotationSpeed{0, 75, 0};
  pg::Vec3 tankBulletScale{2.5f, 2.5f, 2.5f};
  pg::Ref<pg::GameObject> s, st;
  std::string scoreTankSound = "scoreTankSound", tankFiring = "tankFiring", tankNoAmmo = "tankNoAmmo",
              tankBlownUp = "tankBlownUp";
  pg::Vec3 SumoRotationSpeed{0, 75, 0};
  float combatPlayerForceFactor = 0, lastButtonClick3 = 0;

  static constexpr pg::Vec3 kLoadedAt{0, 0.9f, -2.08f};

  void start() override;
  void update() override;
  void remapReferences(const pg::CloneMap& map) override;
  void gunnerShoot();
  pg::Routine gunnerShootNum();
};

}  // namespace game
