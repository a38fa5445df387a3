#pragma once
// The seat object "Steal_1" … "Steal_4". On the ragdoll maps it sits under
// each ragdoll (on PushCars under the seat's car): its child "HudText" carries
// the seat's floating text, and it drives the bots of three multi-seat maps in
// one-person play by writing only what the ragdoll reads: the one-button key
// (PushCars) and the run target (RunAway, KnockOut).
// In the objective arena scenes ("Steal", "Street", "GiftPack", "PopABalloon",
// "WreckedShip", "Seed", "Restaurant", "Camping") it is the seat's figure:
// pick-ups, deliveries, deaths and respawns, the timed events of each variant
// and the seat's bot. "Steal_1" also holds the state the four share.
#include <array>
#include <string>
#include <vector>

#include "arena/FigureController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

class APRController;
class GameController;

class StealController : public FigureController {
 public:
  PG_COMPONENT(StealController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  // --- the ragdoll maps' bot driver ---------------------------------------------------------
  pg::Ref<APRController> thisController;  // the ragdoll owning this object
  // The first RunAway cycle waits out the countdown.
  bool botStart_321Wait = true;

  void awake() override;
  void start() override;
  void update() override {}

  // PushCars: one cycle of the bot's button rhythm; restarts itself until the game is over.
  pg::Routine _234Players_AI_();
  // RunAway: state 1 moves the run target; restarts itself while the bot lives.
  pg::Routine AI__(int state);
  void repositionWayPoint();
  // KnockOut: a living opponent to chase (its root body), else the middle bar.
  void knockOut_AI_FindNewTarget();
  pg::Routine knockOut_AI_FindNewTargetNum();
  // How long a difficulty-shaped press is held at this difficulty (0 easy,
  // 1 normal, 2 hard), in scaled seconds; 0 for any other value.
  float difficultyHold(int status);

  // --- the objective arena: the seat's figure ---------------------------------------------------
  bool isStealDead = false;     // a death is under way (cleared with the respawn)
  bool isStealGotMoney = false;  // carrying its load
  pg::Ref<pg::GameObject> thisMoneyBag, thisMoneyBag_HotDog, thisMoneyBag_Burger, thisMoneyBag_Pizza,
      thisMoneyBagRescue, currentCarryingRescue;
  int thisPlayerCurrentMealType = 99;  // 0 hot dog, 1 burger, 2 pizza, 99 none
  pg::Vec3 SumoLastPosition{0, 0, 0};
  pg::Ref<pg::GameObject> exitBus, _4Flashers, _BackLights, FX_Explosion_Smoke, heliSource;
  std::string scoreSoccerWistleSound = "scoreSoccerWistleSound",
              scoreSoccerWistleEndSound = "scoreSoccerWistleEndSound", scoreGoalNetSound = "scoreGoalNetSound",
              cashSound = "cashSound", coinSpending = "coinSpending", takeWoodSound = "takeWoodSound",
              hurtSound = "hurtSound";

  // Shared state, read on "Steal_1".
  std::vector<pg::Ref<pg::GameObject>> Woods_, Seeds_, SeedSources_, RescueGuys_;
  int totalRescueGuyCount = 0, nextRescuedGuyCount = 0;
  pg::Ref<pg::GameObject> mainGiftPack;
  std::string mainGiftPackSticky;

  // Restaurant.
  int chefBlueMealType = 0, chefRedMealType = 0, chefGreenMealType = 0, chefYellowMealType = 0;
  // The patience of this seat's running order, counting down, and as drawn.
  int chefToleranceTime = 0, chefToleranceTimeFor = 0;
  pg::Ref<pg::GameObject> thisChefHudObj, thisDummyHotDog, thisDummyBurger, thisDummyPizza;
  std::string hotDogText = "HotDog", hamburgerText = "Hamburger", pizzaText = "Pizza", pleaseText = ", Please",
              secondText = "Second", badText = "Bad", goodText = "Good";
  std::string dongSound = "dongSound", timerSound = "timerSound";
  bool hotDogAvailability = true, burgerAvailability = true, pizzaAvailability = true;
  pg::Ref<pg::GameObject> Big_HotDog, Big_Burger, Big_Pizza;
  std::array<pg::Ref<pg::GameObject>, 3> Big_HotDogNumbers{}, Big_BurgerNumbers{}, Big_PizzaNumbers{};

  // Balloons and firewood; campfires.
  pg::Ref<pg::GameObject> woodTemplate;
  std::string popSound = "popSound", fireIncreaseSound = "fireIncreaseSound";
  pg::Ref<pg::GameObject> woodFireParticle_Blue, woodFireParticle_Red, woodFireParticle_Green,
      woodFireParticle_Yellow;
  // Each campfire's settled size, in units of its base, kept on "Steal_1" (Blue … Yellow).
  std::array<float, 4> woodIncreaseCount{1, 1, 1, 1};
  pg::TweenHandle t1, t2;
  float busFlasherFadeTime = 0.5f;
  pg::Ref<pg::GameObject> thisSeedSource;

  // Bots.
  pg::Ref<pg::GameObject> thisPlayer_TargetCash, thisPlayer_TargetWood, redScorePoint, greenScorePoint,
      yellowScorePoint;
  pg::Vec2 lastDirectionsFor_AI_Player_2{0, 0}, lastDirectionsFor_AI_Player_3{0, 0},
      lastDirectionsFor_AI_Player_4{0, 0};
  float soccerPlayerForceFactor = 10;

  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;
  void onTriggerExit(pg::Collider& other) override;

  void deadSteal();
  void deadSteal2();
  pg::Routine deadStealNum();
  void DestroyTank() override;
  void resetSumoPlayer() override;
  pg::Routine stealWalkSound();

  // Score sound hooks of the match controller; quieter in Seed and GiftPack, where points come thick and fast.
  void scoreSumo();
  void playScoreRestaurantNeg();
  void scoreSoccerWistle();
  void scoreSoccerWistleEnd();
  void scoreGoalNet();
  void disableDepHat();
  pg::Routine disableDepHatNum();
  pg::Routine truckChainsawHitNum();

  // Timed events.
  pg::Routine startCooking_ChefBlue() { return chefOrder(1); }
  pg::Routine startCooking_ChefRed() { return chefOrder(2); }
  pg::Routine startCooking_ChefGreen() { return chefOrder(3); }
  pg::Routine startCooking_ChefYellow() { return chefOrder(4); }
  void startCooking_ChefBlue_Pos() { orderEnd(1, true); }
  void startCooking_ChefRed_Pos() { orderEnd(2, true); }
  void startCooking_ChefGreen_Pos() { orderEnd(3, true); }
  void startCooking_ChefYellow_Pos() { orderEnd(4, true); }
  void startCooking_ChefBlue_Neg() { orderEnd(1, false); }
  void startCooking_ChefRed_Neg() { orderEnd(2, false); }
  void startCooking_ChefGreen_Neg() { orderEnd(3, false); }
  void startCooking_ChefYellow_Neg() { orderEnd(4, false); }
  pg::Routine hotDogTaken() { return counterRefill(0); }
  pg::Routine burgerTaken() { return counterRefill(1); }
  pg::Routine pizzaTaken() { return counterRefill(2); }
  pg::Routine spawnWoods();
  pg::Routine woodFireParticleGain(std::string Winner);
  pg::Routine exitBusLights();
  pg::Routine giftPackPointNum();
  void seedSource_Gain(pg::GameObject* seedPosition);
  void disappearRandomResueGuy(const std::string& ThisColor);

  // Bots.
  pg::Routine AI_() override;
  bool Find_UngrabbedWood();
  bool Find_UnreachedSeed();

  // The objective arena variant this figure plays ("" on the ragdoll maps).
  std::string variant() const;
  // The figure "Steal_1", which holds the shared state.
  StealController* shared() const;
  // The seat's order field (Blue … Yellow by seat index 1 … 4).
  int& chefMealType(int seatIndex);
  // The counter of the dish this seat's chef ordered.
  pg::GameObject* orderedCounter();

 protected:
  // The figure's mover: the seat's stick keys (a person's, or those its bot writes) push it.
  void controlLaw() override;
  void onFigureContact(const pg::Collision&) override {}
  pg::Vec3 resetPosition() const override { return SumoLastPosition; }

 private:
  bool mayPress() const;
  bool alive() const { return sumoActive && !isStealDead; }
  void carry();
  void endCarrying();
  void point(const std::string& colour);
  // The colour of this figure by its object name ("Steal_1" Blue … "Steal_4" Yellow), else "".
  std::string nameColour() const;
  void deliver(const std::string& trigger);
  void touchCounter(int dish);
  void leaveWreck();
  // The variant's end once its objective is used up (Seed, WreckedShip).
  void endIfObjectiveDone();
  void startObjective();
  void startChef();
  void chooseOrderTexts();
  pg::Routine chefOrder(int seatIndex);
  void orderEnd(int seatIndex, bool success);
  pg::Routine counterRefill(int dish);
  void steerToward(pg::GameObject* target);
  pg::GameObject* ownScorePoint() const;

  bool moving_ = false;  // the mover pushed last step
};

}  // namespace game
