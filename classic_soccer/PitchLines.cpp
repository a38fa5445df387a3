#include "classic_soccer/PitchLines.h"

#include "classic_soccer/MainScript.h"
#include "classic_soccer/ballStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// Blue defends the goal at the negative end, red the one at the positive end.
struct GoalRow {
  const char* mouth;  // the trigger box inside the goal
  PitchLines::Call goal, out;
};
constexpr GoalRow kGoals[] = {{"Kale_Blue_Mouth", PitchLines::Call::RedGoal, PitchLines::Call::BlueOut},
                              {"Kale_Red_Mouth", PitchLines::Call::BlueGoal, PitchLines::Call::RedOut}};

}  // namespace

void PitchLines::start() {
  if (auto* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
  ball = gameObject().getComponent<ballStart>();
  haveEnds_ = true;
  for (int i = 0; i < 2; ++i) {
    auto* mouth = scene().find(kGoals[i].mouth);
    auto* box = mouth ? mouth->getComponent<pg::BoxCollider>() : nullptr;
    if (!box) {
      pg::logLine("PitchLines: no goal mouth \"", kGoals[i].mouth, "\"; goals and outs go unreported");
      haveEnds_ = false;
      return;
    }
    const pg::Vec3 c = mouth->transform().position() + box->center, half = box->size * 0.5f;
    End& e = ends_[i];
    e.mouthMin = c - half;
    e.mouthMax = c + half;
    e.outward = c.z < 0 ? -1.0f : 1.0f;
    e.lineZ = e.outward < 0 ? e.mouthMax.z : e.mouthMin.z;
  }
}

PitchLines::Call PitchLines::judge(pg::Vec3 b) const {
  if (!haveEnds_) return Call::None;
  for (int i = 0; i < 2; ++i) {
    const End& e = ends_[i];
    if ((b.z - e.lineZ) * e.outward <= 0) continue;  // on the pitch side of this line
    const bool inMouth = b.x >= e.mouthMin.x && b.x <= e.mouthMax.x && b.y >= e.mouthMin.y && b.y < e.mouthMax.y &&
                         b.z >= e.mouthMin.z && b.z <= e.mouthMax.z;
    return inMouth ? kGoals[i].goal : kGoals[i].out;
  }
  return Call::None;
}

bool PitchLines::report(Call call) {
  if (call == Call::None || !m || !ball || !ball->goalEnable) return false;
  // A decided match takes no further goal or out: its panel is up.
  if (m->gameEndFlag) return false;
  // One sequence at a time: a goal waits for both guards, an out also for the goal banner.
  if (!m->canGoal || !m->canAutTrig) return false;
  const bool goal = call == Call::RedGoal || call == Call::BlueGoal;
  if (!goal && m->goalWidgetEnable) return false;
  if (goal) {
    m->goalFlagChangerTrigger();
    m->startCoroutine(call == Call::RedGoal ? "redGoal_InFunction" : "blueGoal_InFunction");
  } else {
    m->autFlagChangerTrigger();
    m->startCoroutine(call == Call::RedOut ? "redAut_InFunction" : "blueAut_InFunction");
  }
  return true;
}

void PitchLines::update() { report(judge(transform().position())); }

}  // namespace game
