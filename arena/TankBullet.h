#pragma once
// A fired round of the duels: a tank bullet ("TankBullet", with TankBullet)
// or a warship shell (WarShipCannon). Each kind has its row of hit rules; a
// contact that matches none leaves the round flying. Also the one way a
// tank, a warship or the turret fires its loaded round.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pg {
struct Collision;
}

namespace game {

// What a round hits besides walls, destroyable props and other rounds.
struct BulletRules {
  std::string_view seatPrefix;  // "Tank" → "Tank_1" … "Tank_4" are hit
  bool chainsawExplodes;        // a "Chainsaw" stops the round
};

class TankBullet : public pg::Behaviour {
 public:
  PG_COMPONENT(TankBullet)

  pg::Ref<pg::GameObject> shootParticle;  // the explosion, an inactive child until the hit
  pg::Ref<pg::GameObject> s;              // audio source; the round's own object when empty
  std::string bulletBlownUp = "bulletBlownUp";

  void onCollisionEnter(const pg::Collision& c) override;
  void bulletBlownUpPlay();
  void remapReferences(const pg::CloneMap& map) override;

  virtual const BulletRules& hitRules() const;

 protected:
  void explode();
  // The seat's controller hit by this round; null when `name` is not one of its seats.
  void destroySeat(const std::string& name);
};

class WarShipCannon : public TankBullet {
 public:
  PG_COMPONENT(WarShipCannon)
  const BulletRules& hitRules() const override;
};

// Where a shooter keeps its loaded round.
struct Barrel {
  pg::Vec3 loadedAt;  // local position of the loaded round and of the muzzle flash
  pg::Vec3 bulletScale;
};

// Fires `loaded` along the shooter's backward axis with `power`, shows a
// muzzle flash copied from `flash`, and returns the fresh loaded round made
// under `barrel`. Null when there is nothing loaded.
pg::GameObject* fireLoadedBullet(pg::GameObject& shooter, pg::GameObject* loaded, pg::GameObject* barrel,
                                 pg::GameObject* flash, const Barrel& at, float power);

}  // namespace game
