#pragma once
// The player controller template of the figure games: one seat's figure with
// its one-button spin-and-push control, ring-out, round reset, walk and hit
// clips and bot press. Each game's class says what differs in its rules row
// and overrides only the steps it plays differently.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "arena/FigureSeat.h"
#include "match/FigureGames.h"
#include "platform/anim/Animator.h"
#include "platform/core/Routine.h"

namespace pg {
class Rigidbody;
class Collider;
struct Collision;
}  // namespace pg

namespace game {

// The members' differences that are data.
struct FigureRules {
  std::string_view game;         // "Sumo": seat objects "Sumo_1" … "Sumo_4", and the game type
  bool releaseBrakes;            // a release stops the body dead
  bool walkNeedsPush;            // in local play the walk clip sounds only while the button is held
  bool walkVolumeFromPrefs;      // walk clip at "globalSound_playerWalkSoundPlayFactor", else at 1
  int personWalkPlays;           // overlapping plays of one walk clip for a person's figure
  int botWalkPlays;              // … and for a bot's, at most once per 0.25 s
  bool hitVolumeFromPrefs;       // hit clip at "globalSound_sumoHitObjectPlayFactor", else at 0.35
  bool stopFlags;                // bots are released by "SumoAIStopFlag"
  bool loopingBot;               // the bot routine restarts itself, so a reset must not add a second loop
  std::string_view seatPrefix = {};  // seat objects' prefix where it is not the game type ("Tank_1")
  // --- the stick and vehicle members ---
  bool stickPasses = false;            // each physics step: the people pass and the bot pass over the sticks
  bool engineSound = false;            // vehicles: the throttle sets the volume and pitch of `st`
  float scoreVolume = 1;               // scoreSumo()
  float hitVolume = 0.35f;             // sumoHitObjectPlay() where the volume is not a setting
  std::string_view soundObject = {};   // shared source of the score and crash clips ("Racing_SoundSource")
  std::string_view wheelParticle = {}; // the score blink leaves objects of this name alone
  std::array<float, 3> botForces{};    // the bot skeleton's force on easy, normal, hard
  std::string_view botPauseLow = "const_Bot_RandomFactor_0_15", botPauseHigh = "const_Bot_RandomFactor_0_25";
  bool respawnStartsBot = true;        // a bot seat's respawn starts its "AI_"

  std::string_view prefix() const { return seatPrefix.empty() ? game : seatPrefix; }
};

// The members' rows, side by side.
namespace figure_rules {
//                                  game        brakes walkPush walkPrefs person bot hitPrefs stopFlags loopingBot
inline constexpr FigureRules Sumo{"Sumo", true, true, true, 1, 1, false, true, false};
inline constexpr FigureRules KnockOut{"KnockOut", false, true, true, 1, 1, false, true, false};
inline constexpr FigureRules Soccer{"Soccer", true, true, false, 5, 2, false, false, true};
inline constexpr FigureRules RunAway{"RunAway", true, false, true, 1, 1, true, false, true};
inline constexpr FigureRules Tanks{"Tanks", false, true, false, 1, 1, false, false, true, "Tank"};
inline constexpr FigureRules WarShips{"WarShips", false, true, false, 1, 1, false, false, true};
inline constexpr FigureRules Reflex{"Reflex", false, true, false, 1, 1, false, false, true};
inline constexpr FigureRules Run{"Run", false, false, true, 1, 1, false, false, false};
// The carry and push members; their bots keep their own routines.
inline constexpr FigureRules Chicken{.game = "Chicken", .releaseBrakes = true, .walkNeedsPush = false,
                                     .walkVolumeFromPrefs = true, .personWalkPlays = 1, .botWalkPlays = 1,
                                     .hitVolumeFromPrefs = false, .stopFlags = false, .loopingBot = true,
                                     .stickPasses = true, .scoreVolume = 0.75f, .hitVolume = 0.2f};
inline constexpr FigureRules Basketball{.game = "Basketball", .releaseBrakes = true, .walkNeedsPush = false,
                                        .walkVolumeFromPrefs = true, .personWalkPlays = 1, .botWalkPlays = 1,
                                        .hitVolumeFromPrefs = false, .stopFlags = false, .loopingBot = true,
                                        .stickPasses = true, .scoreVolume = 0.75f, .hitVolume = 0.2f};
inline constexpr FigureRules PushCars{.game = "PushCars", .releaseBrakes = false, .walkNeedsPush = true,
                                      .walkVolumeFromPrefs = true, .personWalkPlays = 1, .botWalkPlays = 1,
                                      .hitVolumeFromPrefs = false, .stopFlags = false, .loopingBot = false,
                                      .respawnStartsBot = false};
}  // namespace figure_rules

class FigureController : public FigureSeat {
 public:
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<GameController> GM;
  std::string tankName;         // "Sumo_1" … "Sumo_4"
  std::string thisPlayerColor;  // "Blue" … "Yellow"
  bool sumoActive = true;
  bool rotateAvailable = true;  // button up: spinning
  bool rotateDirection = true;  // sense of the next spin
  pg::Ref<pg::Rigidbody> m_Rigidbody;
  pg::Ref<pg::GameObject> tankControlButton, deathParticleFX, arrowIndicatorObj, shadowIndicatorObj;
  pg::Ref<pg::GameObject> DummySumoObject, lastCreatedDummySumo;
  pg::Vec3 SumoStartPosition{0, 0, 0};
  pg::Quat SumoStartRotation = pg::identityQuat();
  float SumoForwardSpeed = 10;
  pg::Vec3 SumoRotationSpeed{0, 75, 0};
  pg::Vec3 sumoGuyScale{2.5f, 2.5f, 2.5f};
  std::string sumoHitSumo = "sumoHitSumo", sumoWalkSound = "sumoWalkSound", scoreSumoSound = "scoreSumoSound",
              hitHurtSound = "hitHurtSound";
  pg::Ref<pg::Animator> a;
  float lastButtonClick = 0, lastButtonClick2 = 0, lastButtonClick3 = 0;
  // --- the stick members ---
  pg::Ref<pg::GameObject> Joystick;  // steering needs the seat's stick
  float soccerPlayerForceFactor = 10;
  pg::Vec3 SumoLastPosition{0, 0, 0};
  pg::Vec2 lastDirectionsFor_AI_Player_2{0, 0}, lastDirectionsFor_AI_Player_3{0, 0},
      lastDirectionsFor_AI_Player_4{0, 0};
  bool isStealDead = false;      // from a timed death until its respawn: no steering
  bool isStealGotMoney = false;  // something carried, shown by thisMoneyBag
  pg::Ref<pg::GameObject> thisMoneyBag;
  std::vector<std::string> carCrashSounds{"carCrash_1", "carCrash_2", "carCrash_3", "carCrash_4"};
  std::string scoreSoccerWistleSound = "scoreSoccerWistleSound",
              scoreSoccerWistleEndSound = "scoreSoccerWistleEndSound", scoreGoalNetSound = "scoreGoalNetSound",
              coinSpending = "coinSpending";
  float standardEngineSoundLevel = 0.1f;
  float engineLevel = 0;  // throttle, 0 to 0.5

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;
  void onTriggerStay(pg::Collider& other) override;
  void onTriggerExit(pg::Collider& other) override;

  virtual void moveTank();
  virtual void stopTank();
  // The seat's one button (on screen, key or pad): a press and a release.
  virtual void pressButton() { moveTank(); }
  virtual void releaseButton() { stopTank(); }
  // This game's in-play flag ("sumoActive", "tankActive", ...), which the referee reads and clears.
  virtual bool& inPlayFlag() { return sumoActive; }
  virtual void DestroyTank();
  virtual void resetSumoPlayer();
  void scoreSumo();
  void sumoHitObjectPlay();
  void sumoHitObjectPlayCollider();
  void playScoreRacing();
  void scoreSoccerWistle();
  void scoreSoccerWistleEnd();
  void scoreGoalNet();
  // Death with a respawn 3 s later; a second call meanwhile does nothing.
  virtual void deadSteal();
  virtual pg::Routine deadStealNum();
  pg::Routine scoreAnimator();
  // The winner's celebration, where the game has one.
  virtual void winAnimationPlay() {}
  virtual pg::Routine AI_();
  pg::Routine TankMoveSound();
  pg::Routine sendDataToRealPositions();

  virtual const FigureRules& rules() const = 0;
  // This game's own game-over flag on the match controller.
  bool gameOver() const;
  // One-person play and seat 2-4 of this game.
  bool isBotSeat() const;
  GameController* gm() const;

 protected:
  // The template's routines, for a member's table to start from.
  static pg::RoutineTable templateRoutines();
  bool localPlay() const;
  bool effectsOn() const;
  bool isAI() const;
  // 1-4 from tankName, 0 for anything else.
  int seatNumber() const;
  // A person plays this seat (seat 1 always; others with two or more people).
  bool personSeat() const;
  // The physics-step law; the stick members replace the one-button spin and push.
  virtual void controlLaw();
  // What a member adds to the contact handler (ball, rock).
  virtual void onFigureContact(const pg::Collision&) {}
  virtual pg::Vec3 resetPosition() const { return SumoStartPosition; }
  // The round reset's button step; stick members touch no button with one person.
  virtual void resetSeatButton();
  // A respawn's body: collider on, dynamic and still, at `at` facing the start.
  void wakeBodyAt(pg::Vec3 at);
  void restartBot();
  // How the body is left when the figure is out: frozen by default.
  virtual void outBody();
  // Faces (x, 0, z) on the ground plane; a zero direction keeps the facing.
  void face(float x, float z);
  void setSpeed(float v);
  // The seat's stick keys push the figure; true while held.
  bool stickSteer(const Seat& seat, float factor);
  // The stick members' physics step: people steer by their sticks, bots by their last aim.
  void stickPasses();
  // Drives along (x, z) as a pressed stick does; the walk clip starts once per walk-sound key.
  void drive(const Seat& seat, pg::Vec2 d);
  // The bot seat's last aim (seats 2-4).
  pg::Vec2& botDirection(int seatIndex);
  // Aims a bot seat at a point: stores the unit direction and writes it to the seat's stick keys.
  void aimAt(pg::Vec3 target);
  // The vehicles' throttle and engine clip, each frame.
  void engineSoundStep();
  // The template's bot loop for stick members: difficulty force and pause, then aim at botTarget().
  pg::Routine stickBotSkeleton();
  virtual bool botTarget(pg::Vec3&) { return false; }
  // Developer key N plays the score sound (vehicle members).
  void scoreKeyStep();
  void buildModel();
  void dimButton();
  void restoreButton(pg::GameObject* button);
  // The template's death, whatever the online flag says.
  void die();
  // The out figure's button alpha.
  virtual float outButtonAlpha() const { return 0.35f; }
  float now() const;
  // Random pause between two "const_Bot_RandomFactor_" keys, times the difficulty's multiplier.
  float botPause(const char* lowKey, const char* highKey, int status) const;
  // A bot at a stop flag facing out of the ring (seen within the last physics steps).
  bool facingOutOfRing() const;
  // A living opponent lies ahead along `forward`, within `miss` metres of that line.
  bool facingAnOpponent(pg::Vec3 forward, float miss);
  // The one-button bots charge at an opponent, never out through a stop flag.
  bool readyToCharge();
  // How long a seen facing-out counts; how often and how long a bot waits for its aim.
  static constexpr float kFacingOutMemory = 0.1f, kAimStep = 0.02f, kMaxChargeHold = 4;
  static constexpr float kAimMiss = 0.4f;  // metres off the charge's line, for figures a metre wide

 private:
  static constexpr float kStallSpeed = 1, kStallTime = 1;
  float facingOutAt_ = -1;
  float stalledFor_ = 0;
  void oneButtonLaw();
  void releaseStalledCharge(const pg::Rigidbody& rb);
};

}  // namespace game
