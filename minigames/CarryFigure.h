#pragma once
// What the figure Chicken and Basketball seats share: a stick figure that takes
// an item (a chicken, a ball) by running into it, carries it, and delivers it
// in a "boatTrigger_<Colour>" zone for that zone's colour; its bots fetch items
// and carry them to their goals. Chickens and balls carry the same component
// with isThisChicken set and do nothing of this.
#include <array>
#include <string>
#include <vector>

#include "arena/FigureController.h"

namespace game {

class CarryFigure : public FigureController {
 public:
  bool isThisChicken = false;                // a chicken or a ball, not a seat
  bool isThisChickenGrabbed = false;         // on an item: a figure has taken it
  bool isThisChickenCanThrowChicken = true;  // a delivery locks the next one for 1 s
  bool isThisChickenCanGrabANewChicken = true;
  pg::Ref<pg::GameObject> thisPlayer_TargetChicken;
  pg::Ref<pg::GameObject> redScorePoint, greenScorePoint, yellowScorePoint;
  // One per colour, Blue to Yellow: what a delivery throws out, and from where.
  std::array<pg::Ref<pg::GameObject>, 4> releaseTemplates{}, releasePoints{};
  // A taken item comes back 2 s later, as a copy of itemTemplate, at the first spot with none near it.
  pg::Ref<pg::GameObject> itemTemplate;
  std::vector<pg::Ref<pg::GameObject>> itemSpots;

  void start() override;
  void onTriggerStay(pg::Collider& other) override;
  // An item leaving the arena is no figure's death.
  void onTriggerExit(pg::Collider& other) override {
    if (!isThisChicken) FigureController::onTriggerExit(other);
  }
  void DestroyTank() override;

  // The first item of the list that still exists and is not taken becomes the target.
  bool Find_UngrabbedChicken();
  virtual void releaseChicken(const std::string& colour) = 0;
  pg::Routine isThisChickenCanThrowChickenNum();
  pg::Routine isThisChickenCanGrabANewChickenNum();
  pg::Routine replaceItemNum();

  // The items this seat looks for ("Chickens_", "BasketballBalls_").
  virtual std::vector<pg::Ref<pg::GameObject>>& items() = 0;
  virtual std::string_view itemName() const = 0;

 protected:
  static void addCarryRoutines(pg::RoutineTable& t);
  // A person's seat acts while its stick is pressed; in one-person play the bot seats always.
  bool carryPressed() const;
  // The delivery's point for the zone's colour.
  virtual void scoreDelivery(const std::string& colour) = 0;
  virtual void itemTaken() {}
  void onFigureContact(const pg::Collision& c) override;
  pg::Vec3 resetPosition() const override { return SumoLastPosition; }
  void resetSeatButton() override;
  // The bot seat's goal while it carries (redScorePoint for seat 2 and so on).
  pg::GameObject* botGoal() const;
  // Copies the colour's template at its release point plus offset, awake and without drag.
  pg::GameObject* throwOut(const std::string& colour, pg::Vec3 offset, pg::Vec3 force);
  // Every carrying seat in the scene adds the item to its list.
  void joinLists(pg::GameObject& item);
};

}  // namespace game
