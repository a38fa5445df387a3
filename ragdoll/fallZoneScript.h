#pragma once
// A floor tile of a guessing path: a safe tile turns golden when a seat steps
// on it and stays; a false tile vanishes at the first step of any seat.
#include <memory>

#include "platform/core/Component.h"

namespace pg {
class Material;
}

namespace game {

class fallZoneScript : public pg::Behaviour {
 public:
  PG_COMPONENT(fallZoneScript)

  bool isFallZoneSafe = false;
  std::shared_ptr<pg::Material> goldenMat;

  void onCollisionEnter(const pg::Collision& collision) override;
};

}  // namespace game
