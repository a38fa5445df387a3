/*
 * Plays named clips on the AudioSource of its own object, with play() as the one path to it. The
 * repeat count passed to play() sets the loudness by stacking one-shots. PlayJump adds a short
 * gate: it plays while isAvailableJump is true and starts jumpGate, which closes the flag and
 * opens it again after 0.01 s.
 */
#include "classic_soccer/effectController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

const pg::RoutineTable* effectController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("PlayJump", &effectController::PlayJump),
      pg::entry("playJumpUp", &effectController::playJumpUp),
      pg::entry("playJumpDown", &effectController::playJumpDown),
      pg::entry("playPunch", &effectController::playPunch),
      pg::entry("PlaykafaPunch", &effectController::PlaykafaPunch),
      pg::entry("PlayhakemDudukKisa", &effectController::PlayhakemDudukKisa),
      pg::entry("PlaymacSonu", &effectController::PlaymacSonu),
      pg::entry("PlayClick", &effectController::PlayClick),
      pg::entry("playMultiClick", &effectController::playMultiClick),
      pg::entry("playPopInst", &effectController::playPopInst),
      pg::entry("playPopTake", &effectController::playPopTake),
      pg::entry("bigwingold", &effectController::bigwingold),
      pg::entry("unlockedform", &effectController::unlockedform),
      pg::entry("coin_spending", &effectController::coin_spending),
      pg::entry("PotayaCarpma", &effectController::PotayaCarpma),
      pg::entry("jumpGate", &effectController::jumpGate),
  };
  return &table;
}

void effectController::play(const std::string& clip, int times) {
  auto* source = gameObject().getComponent<pg::AudioSource>();
  // With no source, or a disabled one, the request is dropped and not kept for later, so callers
  // need no check of their own.
  if (!source || !source->isActiveAndEnabled()) return;
  // Overlapping plays of one clip sound louder; a switched-off source plays nothing.
  for (int i = 0; i < times; ++i) source->playOneShot(clip);
}

void effectController::PlayJump() {
  if (!isAvailableJump) return;
  play(Jump, 1);
  startCoroutine("jumpGate");
}

pg::Routine effectController::jumpGate() {
  isAvailableJump = false;
  co_await pg::wait(0.01f);
  isAvailableJump = true;
}

void effectController::playPunch() {
  // An empty list has no index to draw, so this returns before the random pick. With three clips
  // the index must be 0, 1 or 2.
  if (punchs.empty()) return;
  const std::string& clip = punchs[random().range(0, static_cast<int>(punchs.size()))];
  play(clip, 3);
}

}  // namespace game
