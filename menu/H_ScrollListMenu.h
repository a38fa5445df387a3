#pragma once
// Moves its object under the interface object named thisUIObjName once the
// scene's first frame has ended, when every list and panel is in place.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class H_ScrollListMenu : public pg::Behaviour {
 public:
  PG_COMPONENT(H_ScrollListMenu)
  const pg::RoutineTable* routineTable() const override;

  std::string thisUIObjName;

  void start() override;
  pg::Routine uiSliderAnchorer();
};

}  // namespace game
