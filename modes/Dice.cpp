#include "modes/Dice.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"

namespace game {

const pg::RoutineTable* Dice::routineTable() const {
  static const pg::RoutineTable table{pg::entry("diceClick", &Dice::diceClick),
                                      pg::entry("finishEvent", &Dice::finishEvent),
                                      pg::entry("particleSpawn", &Dice::particleSpawn)};
  return &table;
}

void Dice::start() {
  if (!_animator) _animator = gameObject().getComponent<pg::Animator>();
}

void Dice::initialize(bool isBot, pg::Color color, std::function<void()> soundPlayer) {
  isInteractable = !isBot;
  for (auto& mesh : diceMeshes)
    if (auto* m = mesh.get()) m->material().color = color;
  _soundPlayer = std::move(soundPlayer);
}

void Dice::setDiceData(int value) {
  roll = value;
  if (auto* t = rollText.get()) t->text = std::to_string(value);
}

void Dice::diceClick() {
  if (!isInteractable) return;
  // A turn die stays up with its roll on it once its animation is off; a tap
  // then rolls nothing, and must not wait in the animator to roll its next
  // roll (a reroll tile) without a tap.
  if (auto* a = _animator.get(); a && !a->enabled()) return;
  fireRoll();
}

void Dice::manuelTrigger() { fireRoll(); }

void Dice::fireRoll() {
  if (_soundPlayer) _soundPlayer();
  if (!_animator) _animator = gameObject().getComponent<pg::Animator>();
  if (auto* a = _animator.get()) a->setTrigger("Clicked");
}

void Dice::finishEvent() {
  // Taken first: the callback may hand this die a new one.
  auto callback = _callback;
  if (callback) callback();
  if (isCenter) {
    if (auto* a = _animator.get()) a->setEnabled(false);
  } else {
    gameObject().setActive(false);
  }
}

void Dice::remapReferences(const pg::CloneMap& map) {
  for (auto& m : diceMeshes) map.remap(m);
  map.remap(rollText);
  map.remap(_animator);
}

}  // namespace game
