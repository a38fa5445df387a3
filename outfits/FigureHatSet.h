#pragma once
// What the three figure hat sets share: each seat's hat on the neck bone of
// its figure in a figure game, a copy on its end-panel figure, then the end
// panel off. A set says only what differs: its seat key prefix and its game
// groups, each with its seat controllers and the path down to the neck chain.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pg {
class Transform;
}

namespace game {

class GameController;
struct Seat;
struct HatPlacement;

struct FigureHatGroup {
  std::array<std::string_view, 4> gameTypes;  // unused entries are empty
  // Seat `index0` (0-3) of this group on the match controller.
  pg::Component* (*seatController)(const GameController&, size_t index0);
  // Children from a controller's object to the top of the neck chain; a '*'
  // in a name stands for the seat's colour ("Moto_*" is "Moto_Red" for seat 2).
  std::array<std::string_view, 2> figureRoot;
};

class FigureHatSet : public pg::Behaviour {
 public:
  pg::Ref<GameController> GC;
  // Element k is hat k (element 0 is never worn): the active "Hats_" objects
  // in creation order, taken anew whenever a group is dressed.
  std::vector<pg::Ref<pg::GameObject>> hatsSource;

  void checkHats();

  // The group this set dresses for `gameType` (exact names), or null.
  const FigureHatGroup* groupFor(std::string_view gameType) const;
  // The key seat `seat`'s hat number is read from in this set.
  std::string seatHatKey(const Seat& seat) const;
  int checkHatsCalls() const { return calls_; }


  static constexpr std::array<std::string_view, 5> kNeckChain{"Hips_jnt", "Spine_jnt", "Spine_jnt 1", "Chest_jnt",
                                                              "Neck_jnt"};

 protected:
  virtual std::span<const FigureHatGroup> groups() const = 0;
  virtual std::string_view seatKeyPrefix() const = 0;  // "HeadCust_1_Player_"

 private:
  void fillSeatKeys();
  pg::Transform* figureNeck(const FigureHatGroup& group, const Seat& seat) const;
  pg::Transform* panelNeck(const Seat& seat) const;
  pg::GameObject* hatSource(int hat, const Seat& seat) const;
  void dressSeat(const FigureHatGroup& group, const Seat& seat);
  pg::GameObject* hang(pg::GameObject& source, pg::Transform& neck, const HatPlacement& place);
  void hideEndPanel();

  const FigureHatGroup* dressed_ = nullptr;
  int calls_ = 0;
};

}  // namespace game
