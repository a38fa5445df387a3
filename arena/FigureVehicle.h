#pragma once
// The stick-steered vehicles of the figure games (cars, bikes, trucks): the
// template's stick steering, engine sound, lap of ordered checkpoints, bot
// skeleton aiming at a target, timed death, score blink and crash sounds.
// Each vehicle says what differs in its row and overrides the steps it plays
// differently.
#include <string>
#include <string_view>
#include <vector>

#include "arena/FigureController.h"

namespace game {

// The vehicles' differences that are data.
struct VehicleRules {
  std::string_view soundSource;    // the shared source of score and crash clips
  std::string_view wheelParticle;  // objects the score blink leaves visible
  float seatHitVolume;             // crash clip when another seat of the game is hit
  bool deathAnimation;             // "Death_b" on death
  bool freezesOnDeath;             // the body is made kinematic on death
  bool respawnsAtStart;            // the respawn point is the start, else where it died
  bool stealRespawns;              // the timed death respawns the vehicle after its 3 s
};

// The bot routine's tuning for one game.
struct BotTuning {
  float easy, normal, hard;  // steering force by difficulty
  const char* lowKey;        // the pause's two "const_Bot_RandomFactor_" keys
  const char* highKey;
};

namespace figure_rules {
//                                  game            brakes walkPush walkPrefs person bot hitPrefs stopFlags loopingBot
inline constexpr FigureRules Racing{"Racing", true, true, false, 1, 1, false, false, true};
inline constexpr FigureRules MotoCross{"MotoCross", true, true, false, 1, 1, false, false, true};
inline constexpr FigureRules MonsterTrucks{"MonsterTrucks", true, true, false, 1, 1, false, false, true};
}  // namespace figure_rules

namespace vehicle_rules {
//                                   source                    wheel particle         seat hit anim  frozen atStart respawns
inline constexpr VehicleRules Racing{"Racing_SoundSource", "Racing_WheelParticle", 0.15f, true, true, false, false};
inline constexpr VehicleRules MotoCross{"MotoCross_SoundSource", "MotoCrossWheelParticle", 0.1f, true, true, false,
                                        false};
inline constexpr VehicleRules MonsterTrucks{"MonsterTrucks_SoundSource", "MonsterTrucksWheelParticle", 0.1f, false,
                                            false, true, true};
}  // namespace vehicle_rules

class FigureVehicle : public FigureController {
 public:
  const pg::RoutineTable* routineTable() const override;

  float soccerPlayerForceFactor = 10;
  pg::Ref<pg::GameObject> Joystick;
  bool isStealDead = false;
  bool isStealGotMoney = false;
  pg::Ref<pg::GameObject> thisMoneyBag;
  pg::Vec3 SumoLastPosition{0, 0, 0};
  // The bot seat's steering direction (x, z); zero until its first aim.
  pg::Vec2 lastDirectionsFor_AI_Player{0, 0};
  float standardEngineSoundLevel = 0.1f;
  float engineLevel = 0;
  std::vector<std::string> carCrashSounds{"carCrash1", "carCrash2", "carCrash3", "carCrash4"};
  std::string scoreSoccerWistleSound = "scoreSoccerWistleSound",
              scoreSoccerWistleEndSound = "scoreSoccerWistleEndSound", scoreGoalNetSound = "scoreGoalNetSound",
              coinSpending = "coinSpending", engineSound = "engineLoop";
  // The lap: checkpoint k taken (entry k-1), and the bot's targets (entry k after checkpoint k).
  std::vector<bool> checkPoints;
  std::vector<pg::Ref<pg::GameObject>> checkpointObjList;
  pg::Ref<pg::GameObject> nextCheckpointObj;

  void start() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;

  void DestroyTank() override;
  void deadSteal();
  pg::Routine deadStealNum();
  pg::Routine scoreAnimator();
  pg::Routine vehicleMoveSound();
  pg::Routine AI_() override;
  // Hides the template's: vehicles sound their score on the shared source.
  void scoreSumo();
  void playScoreRacing();
  void scoreSoccerWistle();
  void scoreSoccerWistleEnd();
  void scoreGoalNet();
  void sumoHitObjectPlay();
  void sumoHitObjectPlayCollider();

  virtual const VehicleRules& vehicle() const = 0;
  bool isAllCheckPointsTaken() const;
  // The lap's trigger rule; true when the name was one of the lap's triggers.
  bool lapTrigger(const std::string& name);
  // Entry i of the bot's targets, if the list has it.
  void aimAt(size_t i);
  // The first object of that name anywhere below t.
  static pg::Transform* findBelow(pg::Transform& t, std::string_view name);

 protected:
  // Vehicles keep their start pose to respawn with; templates copy this table first.
  static pg::RoutineTable vehicleRoutines();
  void controlLaw() override;
  void outBody() override;
  // What the vehicle reports for a counted lap.
  virtual void lapCounted() = 0;
  // This game runs the lap of checkpoints.
  virtual bool racesLaps() const { return true; }
  // What a vehicle adds to a timed death, after the template's steps.
  virtual void onStealDeath() {}
  // The bot's force and pause for the running game; null while this game has no bot.
  virtual const BotTuning* botTuning() const = 0;
  // The bot's current target; null keeps the last direction.
  virtual pg::GameObject* botTarget() { return nextCheckpointObj.get(); }
  // Seats 2-4 this game's bot routine drives.
  virtual bool botDrives() const { return isBotSeat(); }
  // The seat's stick drives it (people, and seat 1 in bot play).
  void driveFromStick(const Seat& seat);
  // A steered push along (x, z) with the full force.
  void drive(float x, float z);
  void idle();
  pg::GameObject* soundSource() const;
  // The crash clip at a volume behind the shared 0.15 s gate.
  void crashSound(float volume);

 private:
  void engineSoundStep();
};

}  // namespace game
