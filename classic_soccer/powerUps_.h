#pragma once
// The classic game's power-ups, on the ball "SoccerBall": the spawner that
// drops a pick-up every 4 to 12 seconds, the list of live pick-ups, the timed
// effects with their cancels, and the record of which side touched the ball
// last. Side numbers: 0 the red side, 1 the blue side.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class powerUps_ : public pg::Behaviour {
 public:
  PG_COMPONENT(powerUps_)
  const pg::RoutineTable* routineTable() const override;

  // --- pick-up templates, by colour and kind ---------------------------------------
  pg::Ref<pg::GameObject> YELLOWpowerupballBiggerObj, YELLOWpowerupballSmallerObj;
  pg::Ref<pg::GameObject> GREENpowerupPlayerJumpIncrease, REDpowerupPlayerJumpDecrease;
  pg::Ref<pg::GameObject> REDpowerupPlayerOwnFreeze, GREENpowerupPlayerOppFreeze;
  pg::Ref<pg::GameObject> GREENpowerupBasketOwnDecrease, REDpowerupBasketOppDecrease;
  pg::Ref<pg::GameObject> GREENpowerupBasketOppIncrease, REDpowerupBasketOwnIncrease;
  pg::Ref<pg::GameObject> REDpowerupHeadOppIncrease, GREENpowerupHeadOwnIncrease;
  pg::Ref<pg::GameObject> GREENpowerupHeadOppDecrease, REDpowerupHeadOwnDecrease;

  std::vector<pg::Ref<pg::GameObject>> currentPowerUpList;
  pg::Vec3 SpawnLocation{0, 0, 0};
  int randYellow = 0, randRed = 0, randGreen = 0;
  int randYellowLast = -1, randRedLast = -1, randGreenLast = -1;
  pg::Vec3 BallbigVector3{0.7f, 0.7f, 0.7f};
  pg::Vec3 BallnormalVector3{0.46f, 0.46f, 0.46f};
  pg::Vec3 BallsmallVector3{0.3f, 0.3f, 0.3f};
  float resetTimer = 0.01f;
  // "blue" or "red": the side whose player touched the ball last; "" after a reset.
  std::string lastHit;
  pg::Vec3 lastSpawnLocation{0, 0, 0};
  int randlastSpawnLocation = -1;
  // Pick-ups spawned since the scene started (the headless result reports it).
  int spawnedCount = 0;

  // --- the match flow's calls -------------------------------------------------------------
  void startpowerUpSpawn();
  void stoppowerUpSpawn();
  void deleteCurrentPowerUps();
  void fullReset();
  void cancelHeadMeasures();
  void cancelBasketMeasures();
  void cancelPlayerJumpEffect();
  void cancelPlayerFreeze();
  void cancelBallMeasures();

  // --- effects, started by the pick-ups -----------------------------------------------------
  void ballBig();
  void ballSmall();
  void PlayerHeadIncrease(int side);
  void PlayerHeadDecrease(int side);
  void PlayerJumpIncrease(int side);
  void PlayerJumpDecrease(int side);
  void PlayerFreeze(int side);
  void PlayerBasketIncrease(int side);
  void PlayerBasketDecrease(int side);

  // --- routines ---------------------------------------------------------------------------------
  pg::Routine powerUpGenerator();
  pg::Routine powerUp_BallBigger();
  pg::Routine powerUp_BallSmaller();
  pg::Routine powerUp_PlayerHeadIncrease(int whichTeam);
  pg::Routine powerUp_PlayerHeadDecrease(int whichTeam);
  pg::Routine powerUp_PlayerJumpIncrease(int whichTeam);
  pg::Routine powerUp_PlayerJumpDecrease(int whichTeam);
  pg::Routine powerUp_PlayerFreeze(int whichTeam);
  pg::Routine powerUp_BasketIncrease(int whichTeam);
  pg::Routine powerUp_BasketDecrease(int whichTeam);

 private:
  void restartFamily(std::initializer_list<const char*> family, const char* routine, int side);
  int drawKind(int kinds, int last);
  void setBallScale(pg::Vec3 scale);
  void setHeads(int side, pg::Vec3 scale);
  void setNormalJumps(int side);
  void setFreeze(int side, bool frozen);
  void setGoalHeight(int side, float scaleY, float positionY);
  void restoreGoal(int side);
};

// On every pick-up template: the ball flying through gives the pick-up's
// effect to the side that touched the ball last.
class powerUps_Taken : public pg::Behaviour {
 public:
  PG_COMPONENT(powerUps_Taken)

  // "yellow", "green" or "red", matching the template's name.
  std::string thisPowerUp;

  void onTriggerEnter(pg::Collider& other) override;
};

}  // namespace game
