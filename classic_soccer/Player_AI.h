#pragma once
// The classic game's computer players, on "PluginDeposu". They do what a
// person does on the one-button layout: press and release a side's kick
// button. Two brains share one set of routines: the first plays red (or the
// computer's side online) whenever the match's `cpuMode` is on, the second
// plays blue in computer-against-computer matches. Each brain has a kick-off
// sequence, started by the match flow at every kick-off, and then a
// normal-play loop of kick cycles and near-ball reactions run every frame.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class Transform;
}  // namespace pg

namespace game {

class MainScript;

class Player_AI : public pg::Behaviour {
 public:
  PG_COMPONENT(Player_AI)
  const pg::RoutineTable* routineTable() const override;

  bool cpuFlag = false;
  bool canKick = false;
  bool canKick2 = false;
  bool startWaitFlag = true;
  bool canKick_ = false;
  bool canKick2_ = false;
  bool startWaitFlag_ = true;
  // A switch for other components: offline kick cycles press only while it is set.
  bool canJumpNow_ExternalFactor = true;
  pg::Transform* ballPoint = nullptr;  // looked up again every frame
  pg::Ref<pg::GameObject> p1, p2, p3, p4;  // BluePlayer2, BluePlayer1, RedPlayer2, RedPlayer1
  pg::Ref<MainScript> m;
  // Presses sent so far, blue's and red's; the headless result reports them.
  int pressesSent[2] = {0, 0};

  // Distances in x and y below this count as near the ball.
  static constexpr float kNearBall = 5.5f;

  void start() override;
  void update() override;

  void resetVariables();
  void defence_FirstRedAttack();
  void defence_FirstRedAttack_();
  // The argument is what the match flow passes; it changes nothing.
  pg::Routine startDelay(float ignored);
  pg::Routine startDelay_(float ignored);

  pg::Routine kickFunc();
  pg::Routine kickFunc_();
  pg::Routine firstkickFunc();
  pg::Routine firstkickFunc_();
  pg::Routine canKick2Changer();
  pg::Routine canKick2Changer_();
  pg::Routine AI_TurnNormalMode();
  pg::Routine AI_TurnNormalMode_();
  pg::Routine defence_FirstRedAttackNum();
  pg::Routine defence_FirstRedAttackNum_();

  // The near-ball test, in x and y only.
  bool nearBall(const pg::GameObject* figure) const;

  // What tells the two brains apart: their flags, routine names and side.
  struct Brain;

 private:
  bool brainMayPlay(const Brain& b) const;
  void playFrame(const Brain& b);
  // The side a normal-play press or release goes to (true blue), or none.
  std::optional<bool> sideOf(const Brain& b) const;
  void pressSide(bool blue, bool hold);
  pg::Routine kickCycle(const Brain& b);
  pg::Routine shortPress(const Brain& b);
  pg::Routine coolDown(const Brain& b);
  pg::Routine turnNormal(const Brain& b);
  pg::Routine earlyEnd(const Brain& b);
};

}  // namespace game
