#pragma once
// The belt picture of a conveyor: scrolls 0.02 texture widths per frame on
// every belt piece, without end.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Conveyor : public pg::Behaviour {
 public:
  PG_COMPONENT(Conveyor)

  float adsBoardOffsetY = 1;
  std::vector<pg::Ref<pg::GameObject>> conveyorTextures;

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  pg::Routine conveySlide();
};

}  // namespace game
