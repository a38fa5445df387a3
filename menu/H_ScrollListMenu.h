#pragma once
// On each game tile: one frame after it starts it moves its object under the
// user-interface object named thisUIObjName, so tiles authored anywhere end
// up in their scroll list.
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
  pg::Routine moveUnderList();
};

}  // namespace game
