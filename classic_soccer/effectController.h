#pragma once
// The player and match sounds of the classic soccer game, on the object tagged
// "effectSource". Each operation plays its clip as one-shots on the object's
// source, several at once where a louder sound is wanted.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class effectController : public pg::Behaviour {
 public:
  PG_COMPONENT(effectController)
  const pg::RoutineTable* routineTable() const override;

  // Clip names (synthesised by the audio library).
  std::string Click = "Click";
  std::string Jump = "Jump";
  std::string potayaCarpma = "potayaCarpma";
  std::string bigwin = "bigwin";
  std::string cspend = "cspend";
  std::string kafaPunch = "kafaPunch";
  std::string hakemDudukKisa = "hakemDudukKisa";
  std::string hakemDudukMacSonu = "hakemDudukMacSonu";
  std::string multiClick = "multiClick";
  std::string popInst = "popInst";
  std::string popTake = "popTake";
  std::vector<std::string> punchs{"punch1", "punch2", "punch3"};
  std::string jumpDownSound = "jumpDownSound";
  std::string swooshBacak1 = "swooshBacak1";
  bool isAvailableJump = true;

  void PlayJump();
  void playJumpUp() { play(swooshBacak1, 1); }
  void playJumpDown() { play(jumpDownSound, 1); }
  void playPunch();
  void PlaykafaPunch() { play(kafaPunch, 1); }
  void PlayhakemDudukKisa() { play(hakemDudukKisa, 1); }
  void PlaymacSonu() { play(hakemDudukMacSonu, 2); }
  void PlayClick() { play(Click, 1); }
  void playMultiClick() { play(multiClick, 3); }
  void playPopInst() { play(popInst, 3); }
  void playPopTake() { play(popTake, 3); }
  void bigwingold() { play(bigwin, 1); }
  void unlockedform() { play(bigwin, 1); }
  void coin_spending() { play(cspend, 9); }
  void PotayaCarpma() { play(potayaCarpma, 1); }

 private:
  void play(const std::string& clip, int times);
  pg::Routine jumpGate();
};

}  // namespace game
