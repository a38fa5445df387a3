#pragma once
// A figure car seat ("Racing_1" … "Racing_4") in three games told apart by the
// game type: "Racing" (laps of six ordered checkpoints), "Parking" (stand
// inside the moving parking spot) and "Taxi" (carry rescue people to drop
// points of the car's colour). With any other game type the car only drives.
// "Racing_1" also holds what Parking and Taxi share: the spot, its score
// lock, the waiting count and the drop points.
#include <array>
#include <string>
#include <vector>

#include "arena/FigureVehicle.h"

namespace game {

class RacingController2 : public FigureVehicle {
 public:
  PG_COMPONENT(RacingController2)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override { return figure_rules::Racing; }
  const VehicleRules& vehicle() const override { return vehicle_rules::Racing; }

  enum class Variant : uint8_t { None, Racing, Parking, Taxi };
  using ObjectList = std::vector<pg::Ref<pg::GameObject>>;

  // Parking.
  std::vector<bool> parkedTrigger = std::vector<bool>(12, false);
  pg::Ref<pg::GameObject> parkHereObj;
  ObjectList possibleParkDestinations;
  bool canParkTriggerGaveScore = true;
  pg::Ref<pg::GameObject> ParkHereChildWhite, ParkHereChildGreen;
  ObjectList parkHereObjs;
  float parkingCarHitForceFactor = 400;
  bool canThisCarApplyForce = true;
  // Taxi.
  ObjectList RescueGuys_;
  int totalRescueGuyCount = 0;
  pg::Ref<pg::GameObject> firstRescueGuyForTaxiAI;
  pg::Ref<pg::GameObject> loadedObj, emptyObj;
  ObjectList BlueDropPoints, RedDropPoints, GreenDropPoints, YellowDropPoints;
  pg::Ref<pg::GameObject> lastBlueDropPoint, lastRedDropPoint, lastGreenDropPoint, lastYellowDropPoint;
  pg::Ref<pg::GameObject> dropOffIndicator;  // the arrow template
  std::string customerPickSound = "customerPickSound";

  void start() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;
  void onTriggerExit(pg::Collider& other) override;
  // A dead car stays where it died for the rest of the game.
  void resetSumoPlayer() override {}

  void startParkDestination();
  pg::Routine startParkDestinationNum();
  void parkTriggerGaveScoreReset();
  pg::Routine parkTriggerGaveScoreResetNum();
  void findNextParkingDestinationStart();
  void findNextParkingDestination();
  pg::Routine parkHereSignNum();
  pg::Routine canThisCarApplyForceNum();
  void disappearSpecificResueGuy(const std::string& colour, pg::GameObject* person);
  pg::Routine dropOffArrowIndicatorNum(pg::Ref<pg::GameObject> trigger, std::string colour);

  Variant variant() const;
  // The car of a seat colour, through the match controller; "Racing_1" holds the shared state.
  RacingController2* car(const std::string& colour) const;
  RacingController2* blueCar() const;
  // A rescue person still waiting to be picked up.
  static bool isWaiting(const pg::GameObject* person);

 protected:
  void lapCounted() override;
  bool racesLaps() const override { return variant() == Variant::Racing; }
  const BotTuning* botTuning() const override;
  bool botDrives() const override;
  pg::GameObject* botTarget() override;

 private:
  void parkingScoreTest();
  void pickUp(pg::GameObject& person);
  void dropOff(const Seat& at);
  void push(pg::Rigidbody* other, float share);
  pg::Ref<pg::GameObject>* rememberedDropPoint(const Seat& s);
  ObjectList* dropPoints(const Seat& s);
  pg::GameObject* nextWaitingPerson() const;
  bool parkingStarted_ = false;
};

}  // namespace game
