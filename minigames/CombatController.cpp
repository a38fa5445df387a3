#include "minigames/CombatController.h"

#include "platform/render/MeshRenderer.h"

namespace game {

void CombatController::redLifeBar(int life) {
  if (life < 1 || life > 3 || static_cast<size_t>(life) > lifeBars.size()) return;
  auto* bar = lifeBars[static_cast<size_t>(life - 1)].get();
  auto* renderer = bar ? bar->getComponent<pg::MeshRenderer>() : nullptr;
  if (renderer && lifeBarRed) renderer->setSharedMaterial(lifeBarRed);
}

}  // namespace game
