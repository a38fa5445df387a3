#pragma once
// The ball screen's choice, on "MainMenuButtonsPanel": the arrows browse the
// balls (the browsed one in "sira_selectBall2"), the select button takes the
// browsed ball ("sira_selectBall") and the match ball wears the taken one,
// from the scene's start on. A stored number outside the list reads ball 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class Texture2D;
}  // namespace pg

namespace game {

class MainMenuScript;

class BallChoice : public pg::Behaviour {
 public:
  PG_COMPONENT(BallChoice)
  const pg::RoutineTable* routineTable() const override;

  struct Ball {
    std::string name;
    pg::Color body, patches;
  };
  // --- scene data ----------------------------------------------------------------------
  std::vector<Ball> balls;
  pg::Ref<pg::GameObject> soccerBall;                       // the match ball
  pg::Ref<pg::GameObject> ballPreview, ballPreviewPatches;  // the screen's picture of the browsed ball
  pg::Ref<pg::GameObject> ballNameLabel, ballCounterLabel;
  pg::Ref<pg::GameObject> ballScreen;  // "BallCustPanel"
  pg::Ref<MainMenuScript> menu;

  void start() override;

  void nextBall();
  void prevBall();
  // Takes the browsed ball and goes back to the uniform screen.
  void selectBall();
  // Back to the uniform screen with the taken ball unchanged.
  void ballBack();
  // Hides the ball screen (it fades out first).
  void closeBallScreen();
  // The screen shows the browsed ball; the menu calls it as the screen opens.
  void showBrowsedBall();

  // The ball a stored number names: anything outside the list is ball 0.
  int ballOf(int stored) const;

 private:
  void browse(int by);
  void dressMatchBall();
  pg::Routine hideScreenLater();
  std::vector<std::shared_ptr<pg::Texture2D>> looks_;
};

}  // namespace game
