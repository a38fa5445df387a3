#pragma once
// A self-contained level-complete banner on the canvas: the outline and body
// fill in, the reward background turns slowly and pulses, and the next
// button empties its fill as a countdown. Shown and hidden by the developer
// keys keypad 1 and keypad 2 (--dev-keys) while its object is active.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class LevelCompleteController : public pg::Behaviour {
 public:
  PG_COMPONENT(LevelCompleteController)
  const pg::RoutineTable* routineTable() const override;

  // Canvas images (fill amounts), texts and groups (alphas), set by the scene.
  pg::Ref<pg::GameObject> completeOutline, completeBody, completeText, baitsContainer, completeReward,
      completeRewardBackground, completeRewardBackground2, completeRewardText, nextButton, nextButtonFill,
      nextButtonText, nextButtonAdText, uiBackground;

  bool isGrowing = true;
  bool isScaling = false;
  // Set: the next button's countdown ends at the next physics step.
  bool hasReward = false;
  bool isOpening = false;
  float degree = 0;
  int count = 0;

  void update() override;
  void fixedUpdate() override;
  void remapReferences(const pg::CloneMap& map) override;

  void Show();
  void Hide();
  void NextButton() {}

  pg::Routine openingSequence();
  pg::Routine buttonCountdown();
  pg::Routine hideSequence();
};

}  // namespace game
