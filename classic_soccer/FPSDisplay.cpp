/*
 * Steers one camera and keeps a smoothed frame rate. On each update the camera's camId picks a
 * rule, the attacking side picks a framing from it, and position and rotation ease towards that
 * framing by the same share. The attack flags come from the main script found at start; without it
 * the camera is left where it stands. The frame rate is averaged only after fpsCheckStart has
 * waited and raised its flag, and the two shakes run as tweens on the same transform.
 */
#include "classic_soccer/FPSDisplay.h"

#include <algorithm>

#include "classic_soccer/MainScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// Framings by attacking side: blue, red, neither (the last eases in fast).
struct Rule {
  const char* camId;
  FPSDisplay::Framing blue, red, neither;
};
// The chase view's height and the ball height from which it rises; the
// in-game view's depths are offsets from the first blue or red figure.
constexpr float kChaseLow = 12.7f, kChaseHigh = 13.5f, kChaseRiseAt = 7;
const Rule kRules[] = {
    {"ChaseCam1", {{14.4f, 0, -13.12f}, 36, -52, 1.5f}, {{14.4f, 0, 13.12f}, 36, -128, 1.5f},
     {{14.4f, 0, -13.12f}, 36, -52, 5.5f}},
    {"inGameCam1", {{3.5f, 4.587f, -2}, 22, -18, 1.5f}, {{3.5f, 4.587f, 2}, 22, -168, 1.5f},
     {{2.84f, 4.587f, -2}, 22, -18, 5.5f}},
};

}  // namespace

const pg::RoutineTable* FPSDisplay::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("ShakeCam", &FPSDisplay::ShakeCam),
      pg::entry("ShakeCamDirek", &FPSDisplay::ShakeCamDirek),
      pg::entry("fpsCheckStart", &FPSDisplay::fpsCheckStart),
      pg::entry("fpsCheck_Analiysis", &FPSDisplay::fpsCheck_Analiysis),
  };
  return &table;
}

// Found at start rather than at creation: the cameras are built before "MainObj".
void FPSDisplay::start() {
  if (auto* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
  fpsCountingStarted = false;
}

// False means no target: the main script is missing or camId fits no rule. Blue wins if both
// attack flags are set.
bool FPSDisplay::framing(Framing& out) const {
  if (!m) return false;
  for (const Rule& rule : kRules) {
    if (camId != rule.camId) continue;
    const bool blue = m->blueAttacking, red = !blue && m->redttacking;
    out = blue ? rule.blue : red ? rule.red : rule.neither;
    // The chase view is recognised by its place in the table, so it must stay the first rule. Its
    // height of 0 there is always replaced here.
    if (&rule == &kRules[0]) {
      const float ballY = soccerBall ? soccerBall->transform().position().y : 0;
      out.position.y = ballY < kChaseRiseAt ? kChaseLow : kChaseHigh;
    } else {
      const pg::GameObject* from = red ? red1.get() : blue1.get();
      // With red attacking and red1 at z = 10, the target depth is 2 + 10 = 12. Otherwise blue1 is
      // followed, and a missing figure adds nothing.
      out.position.z += from ? from->transform().position().z : 0;
    }
    return true;
  }
  return false;
}

void FPSDisplay::update() {
  const float dt = time().deltaTime();
  if (fpsCountingStarted && canChecked_onetime) {
    // Each frame moves the average a tenth of the way to the new time, so one slow frame barely
    // shows. Dividing the time scale by it offsets slow motion: scale 0.5 with a steady 0.01 gives
    // 50.
    deltaTime += (dt - deltaTime) * 0.1f;
    if (deltaTime > 0) fps = time().timeScale() / deltaTime;
  }
  if (Framing f; framing(f)) {
    // At a rate of 1.5 a frame of 0.02 covers 3% of the gap. The upper limit stops a long frame
    // from overshooting: 0.5 * 5.5 = 2.75 becomes 1, which lands on the target.
    const float k = std::clamp(dt * f.rate, 0.0f, 1.0f);
    auto& t = transform();
    const pg::Vec3 p = t.position();
    t.setPosition(p + (f.position - p) * k);
    t.setRotation(pg::nlerp(t.rotation(), pg::euler({f.pitch, f.yaw, 0}), k));
  }
  // Placed after the move so the sound sources get this frame's position, and outside the test so
  // they follow even without a framing.
  if (soundSources_) soundSources_->transform().setPosition(transform().position());
}

void FPSDisplay::ShakeCam() { pg::Tweens::of(scene()).shakePosition(transform(), 1.35f, pg::Vec3(1), 12, 10); }
void FPSDisplay::ShakeCamDirek() { pg::Tweens::of(scene()).shakePosition(transform(), 0.2f, pg::Vec3(0.5f), 6, 10); }

pg::Routine FPSDisplay::fpsCheckStart() {
  // The wait keeps the uneven frames after a start out of the average.
  co_await pg::wait(2);
  fpsCountingStarted = true;
  if (canChecked_onetime) startCoroutine("fpsCheck_Analiysis");
}

pg::Routine FPSDisplay::fpsCheck_Analiysis() { co_await pg::nextFrame(); }

}  // namespace game
