#pragma once
// Puts each seat's hat on its ragdoll player and on its end-panel figure at
// the end of the mini-game scene's first frame, then hides the end panel and
// the hat sources.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class Transform;
}  // namespace pg

namespace game {

class GameController;
struct Seat;

class inGameCustomizationHats_4 : public pg::Behaviour {
 public:
  PG_COMPONENT(inGameCustomizationHats_4)

  pg::Ref<GameController> GC;
  // Element k is hat k; element 0 is never worn but goes off with the rest.
  std::vector<pg::Ref<pg::GameObject>> hatsSource;

  void checkHats();
  int checkHatsCalls() const { return calls_; }

  // The key each seat's hat number is read from, and (seats 2-4) the
  // committed key it is copied from when people fill those seats.
  struct SeatHatKey {
    std::string_view seatKey;
    std::string_view committedKey;
  };
  static const std::array<SeatHatKey, 4>& seatHatKeys();

  // The path from a seat's end-panel dummy down to its head bone.
  static constexpr std::array<std::string_view, 9> kDummyHeadPath{"Onesie", "Armature", "APR_Root", "Root",
                                                                  "APR_Body", "Body", "Spine", "APR_Head", "Head"};

 private:
  void fillSeatKeys();
  pg::Transform* ragdollHatPoint(const Seat& seat) const;
  pg::Transform* figureHatPoint(const Seat& seat) const;
  void dressSeat(const Seat& seat, int hat);
  void hideEndPanelAndSources();

  int calls_ = 0;
};

}  // namespace game
