#pragma once
// A KnockOut figure seat ("KnockOut_1" … "KnockOut_4"): Sumo with knock-back
// rocks. A rock shoves the figure along its heading and stuns it: the figure
// spins out of control, then charges again by itself.
#include "arena/FigureController.h"

namespace game {

class KnockOutController : public FigureController {
 public:
  PG_COMPONENT(KnockOutController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  bool thisKnockOutPlayerCanForceApply = true;
  bool thisKnockOutPlayerCanHitRocks = true;
  float addKnockForceFactor = 350;
  bool canAiSetterWorks = true;

  void start() override;
  pg::Routine AI_() override;
  pg::Routine hitAiSetter();
  pg::Routine thisKnockOutPlayerCanForceApplyNum();
  pg::Routine thisKnockOutPlayerCanHitRocksNum();
  pg::Routine resetSumoPlayerRFCNum();

 protected:
  void onFigureContact(const pg::Collision& c) override;
  // Out, the figure stays dynamic and three times as heavy.
  void outBody() override;
};

}  // namespace game
