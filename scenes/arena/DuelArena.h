#pragma once
// What the tank and warship duels share: a walled flat arena whose every
// surface a round can reach is tagged "TankMapCollider" or
// "TankMapDestroyable", and the four seats with their loaded round, muzzle
// flash, wreck effects, five round icons and button.
#include <string_view>

#include "arena/TankController.h"
#include "match/GameController.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

inline constexpr float kDuelHalfX = 28, kDuelHalfZ = 16;

struct DuelLook {
  std::string_view prefix;  // "Tank" → "Tank_1"
  pg::Color floor, walls, hull;
};

// Floor, walls and destroyable crates.
void buildDuelArena(pg::Scene& s, const DuelLook& look);
// The seat's duel body: hull, barrel, loaded round, effects, icons, button.
void dressDuelSeat(pg::Scene& s, game::GameController& gc, game::TankController& c, const game::Seat& seat,
                   const DuelLook& look, bool shellRounds);
// A loaded round under `barrel`: inactive, with its hit rules and its explosion child.
pg::GameObject* buildLoadedRound(pg::Scene& s, pg::GameObject* barrel, pg::Vec3 at, bool shell);
pg::GameObject* buildMuzzleFlash(pg::Scene& s, pg::GameObject* barrel, pg::Vec3 at);

template <class C>
void buildDuelSeats(pg::Scene& s, game::GameController& gc, const DuelLook& look,
                    std::array<game::SeatControllerRef, 4>& quartet, bool shellRounds) {
  // The corners, each facing out so that its barrel (its back) points at the middle.
  constexpr std::array<pg::Vec3, 4> kStart{{{-20, 0, 10}, {20, 0, 10}, {-20, 0, -10}, {20, 0, -10}}};
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* o = s.create(std::string(look.prefix) + "_" + std::to_string(seat.index));
    o->transform().setPosition(kStart[i]);
    const pg::Vec3 out = glm::normalize(kStart[i]);
    o->transform().setEulerAngles({0, std::atan2(out.x, out.z) * 180.0f / 3.14159265f, 0});
    auto* c = o->addComponent<C>();
    dressDuelSeat(s, gc, *c, seat, look, shellRounds);
    quartet[i] = c;
  }
}

}  // namespace scenes::arena
