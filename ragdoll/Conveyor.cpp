/*
 * One routine, restarted by its own last line, lowers a shared offset and writes it to each belt
 * piece, so the pieces scroll in step.
 */
#include "ragdoll/Conveyor.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

const pg::RoutineTable* Conveyor::routineTable() const {
  static const pg::RoutineTable table{pg::entry("conveySlide", &Conveyor::conveySlide)};
  return &table;
}

void Conveyor::start() { startCoroutine("conveySlide"); }

pg::Routine Conveyor::conveySlide() {
  // From the default 1 this gives 0.98, then 0.96; it is not wrapped at zero.
  adsBoardOffsetY -= 0.02f;
  for (auto& piece : conveyorTextures)
    if (auto* r = piece ? piece->getComponent<pg::MeshRenderer>() : nullptr)
      r->material().mainTextureOffset = {adsBoardOffsetY, 0};
  // Shorter than a frame: it ends on the next one.
  co_await pg::wait(0.005f);
  startCoroutine("conveySlide");
}

}  // namespace game
