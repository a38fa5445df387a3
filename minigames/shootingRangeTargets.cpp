/*
 * Runs one hit on a range target from the fall to the rise. HittedNum lowers both flags, adds the
 * points to the slot's score, reports the round, waits, then raises the flags; update only reads
 * canHitable2 and turns the target toward the matching pose, so the routine never touches the
 * rotation. HittedNum doesn't test canHitable itself, so whoever starts it has to.
 */
#include "minigames/shootingRangeTargets.h"

#include <array>

#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

struct ColourPoints {
  std::string_view colour;
  int points;
};
constexpr std::array<ColourPoints, 3> kPoints{{{"Blue", 5}, {"Yellow", 10}, {"Red", 15}}};

struct SlotRow {
  SeatColor seat;
  int GameController::*score;
};
// The row number is targetSlot, so the order of the rows must not change. The score fields are not
// numbered in that order: slot 0 adds to shootingRange3_Score.
constexpr std::array<SlotRow, 4> kSlots{{{SeatColor::Green, &GameController::shootingRange3_Score},
                                         {SeatColor::Blue, &GameController::shootingRange1_Score},
                                         {SeatColor::Red, &GameController::shootingRange2_Score},
                                         {SeatColor::Yellow, &GameController::shootingRange4_Score}}};

constexpr float kStandPitch = 0, kDownPitch = 90, kTurnRate = 12, kDownSeconds = 2;

void setSliding(pg::GameObject& o, bool on) {
  if (auto* t = o.getComponent<pg::PositionTransition>()) t->setEnabled(on);
}

}  // namespace

const pg::RoutineTable* shootingRangeTargets::routineTable() const {
  static const pg::RoutineTable table{pg::entry("HittedNum", &shootingRangeTargets::HittedNum)};
  return &table;
}

int shootingRangeTargets::pointsOf(const std::string& colour) {
  for (auto& p : kPoints)
    if (p.colour == colour) return p.points;
  return 0;
}

void shootingRangeTargets::update() {
  const pg::Quat pose = pg::euler({canHitable2 ? kStandPitch : kDownPitch, -180, 0});
  // Turns by a share of the angle still left, so the motion starts fast and eases out. At 60
  // frames a second the share is 12 / 60 = 0.2.
  transform().setRotation(pg::slerp(transform().rotation(), pose, kTurnRate * time().deltaTime()));
}

pg::Routine shootingRangeTargets::HittedNum() {
  canHitable = canHitable2 = false;
  const int points = pointsOf(targetColor);
  if (!GC) GC = scene().findComponent<GameController>();
  // An unknown colour gives 0 points and skips the scoring, yet the target still falls and rises.
  if (targetSlot >= 0 && targetSlot < 4 && points > 0 && GC) {
    const SlotRow& row = kSlots[static_cast<size_t>(targetSlot)];
    // The score is raised before the round is reported. A "Yellow" target in slot 2 adds 10 to
    // shootingRange2_Score and reports the Red seat.
    GC.get()->*row.score += points;
    GC->shootingRangeGameRound(std::string(seat(row.seat).name));
  }
  setSliding(gameObject(), false);
  co_await pg::wait(kDownSeconds);
  canHitable2 = true;
  setSliding(gameObject(), true);
  canHitable = true;
}

}  // namespace game
