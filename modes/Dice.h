#pragma once
// One die of the party board. Its roll is decided before the tap and written
// on it at once; the tap only plays the roll animation, whose end reports that
// the roll is over.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Animator;
class MeshRenderer;
class TextMesh;
}  // namespace pg

namespace game {

class Dice : public pg::Behaviour {
 public:
  PG_COMPONENT(Dice)
  const pg::RoutineTable* routineTable() const override;

  std::vector<pg::Ref<pg::MeshRenderer>> diceMeshes;
  pg::Ref<pg::TextMesh> rollText;
  bool isCenter = false;  // a turn die; a corner die rolls the order
  bool isInteractable = true;
  pg::Ref<pg::Animator> _animator;
  int roll = 1;
  std::function<void()> _callback;
  std::function<void()> _soundPlayer;

  void start() override;
  void initialize(bool isBot, pg::Color color, std::function<void()> soundPlayer);
  void setDiceData(int value);
  void startSequence(std::function<void()> callback) { _callback = std::move(callback); }
  // A person's tap.
  void diceClick();
  // A bot's tap.
  void manuelTrigger();
  // The roll animation has ended.
  void finishEvent();
  void particleSpawn() {}

  void onMouseDown() override { diceClick(); }
  void remapReferences(const pg::CloneMap& map) override;

 private:
  void fireRoll();
};

}  // namespace game
