// "WarShips": four warships on a walled bay with breakable buoys; no chainsaws.
#include "scenes/arena/DuelArena.h"

namespace scenes::arena {

void buildWarShipsScene(pg::Scene& s) {
  constexpr DuelLook kBay{"WarShips", pg::Color(0.2f, 0.45f, 0.7f), pg::Color(0.5f, 0.45f, 0.38f),
                          pg::Color(0.55f, 0.57f, 0.6f)};
  auto& gc = buildFigureStage(s, {{0, 42, 26}, {58, 180, 0}});
  buildDuelArena(s, kBay);
  buildDuelSeats<game::WarShipController>(s, gc, kBay, gc.WarShip_C, true);
}

}  // namespace scenes::arena
