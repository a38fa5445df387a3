#pragma once
// The pitch's goal and out detection, on "SoccerBall". The ball inside a
// goal mouth (from the grass to the bar, behind the goal line) is a goal for
// the attacking side; the ball beyond an end line anywhere else (over the
// bar, on the goal's top) is out, and the side defending that end restarts.
// A report runs its guard trigger first; nothing is reported while a guard
// is down, while no match runs, or once the match is decided.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class MainScript;
class ballStart;

class PitchLines : public pg::Behaviour {
 public:
  PG_COMPONENT(PitchLines)

  pg::Ref<MainScript> m;
  pg::Ref<ballStart> ball;

  enum class Call { None, RedGoal, BlueGoal, RedOut, BlueOut };

  void start() override;
  void update() override;

  // What the ball's centre at this point means, by the goal mouths' boxes.
  Call judge(pg::Vec3 ballCentre) const;
  // Starts the sequence a call names, when the guards allow it; true if it did.
  bool report(Call call);

  struct End {
    float lineZ;      // the goal line
    float outward;    // -1 at blue's end, +1 at red's
    pg::Vec3 mouthMin, mouthMax;
  };

 private:
  End ends_[2]{};
  bool haveEnds_ = false;
};

}  // namespace game
