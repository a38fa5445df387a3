#pragma once
// What the figure-game scenes share: the stage with "_Scene" (match
// controller, referee, HUD and end panel), the seat figures with their primitive
// models, markers and effects, the seat buttons, and the arena volume.
#include <string_view>
#include <vector>

#include "match/Seat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
class FigureController;
}  // namespace game

namespace scenes::arena {

struct CameraPose {
  pg::Vec3 position, eulerAngles;
};

// Camera, light, "_Scene" with its components and the HUD; returns the match controller.
game::GameController& buildFigureStage(pg::Scene& s, CameraPose camera);

// The seat's figure object "<game>_<n>" at `at` (its feet), facing yawDegrees,
// with body, box collider, model template, marker, shadow and death effect.
void dressFigure(pg::Scene& s, game::GameController& gc, game::FigureController& figure, const game::Seat& seat,
                 pg::Vec3 at, float yawDegrees);
template <class C>
C* buildFigure(pg::Scene& s, game::GameController& gc, std::string_view game, const game::Seat& seat, pg::Vec3 at,
               float yawDegrees) {
  auto* o = s.create(std::string(game) + "_" + std::to_string(seat.index));
  auto* c = o->addComponent<C>();
  dressFigure(s, gc, *c, seat, at, yawDegrees);
  return c;
}

// The seat's on-screen button under the control panel: press calls moveTank, release stopTank.
pg::GameObject* buildSeatButton(pg::Scene& s, game::GameController& gc, game::FigureController& figure,
                                const game::Seat& seat);

// A round floor of the given radius whose top is at height y.
pg::GameObject* buildRoundFloor(pg::Scene& s, const char* name, pg::Vec3 centre, float radius, pg::Color color);
// A box floor on "Ground" whose top is at centre.y, walled outside its four
// edges (+x, -x, +z, -z); returns the walls.
std::vector<pg::GameObject*> buildWalledFloor(pg::Scene& s, const char* floorName, pg::Vec3 centre, float halfX,
                                              float halfZ, float wallThickness, float wallHeight, pg::Color floorColor,
                                              pg::Color wallColor);
// A wall box (static collider).
pg::GameObject* buildWall(pg::Scene& s, const char* name, pg::Vec3 centre, pg::Vec3 size, pg::Color color);
// A trigger volume.
pg::GameObject* buildSphereTrigger(pg::Scene& s, const char* name, pg::Vec3 centre, float radius);
pg::GameObject* buildBoxTrigger(pg::Scene& s, const char* name, pg::Vec3 centre, pg::Vec3 size);

// The figure scenes, registered by game type.
void buildSumoScene(pg::Scene& s);
void buildKnockOutScene(pg::Scene& s);
void buildSoccerScene(pg::Scene& s);
void buildRunAwayScene(pg::Scene& s);
void buildTanksScene(pg::Scene& s);
void buildWarShipsScene(pg::Scene& s);
void buildReflexScene(pg::Scene& s);
void buildRunScene(pg::Scene& s);
void buildMotoCrossScene(pg::Scene& s);
void buildRacingScene(pg::Scene& s);
void buildParkingScene(pg::Scene& s);
void buildTaxiScene(pg::Scene& s);
void buildMonsterTrucksScene(pg::Scene& s);
void buildDerbyScene(pg::Scene& s);
// The eight objective arenas ("Steal" … "Camping").
void registerStealArenas(pg::Engine& engine);
void buildPushCarsScene(pg::Scene& s);
void buildPumpUpScene(pg::Scene& s);
void buildPullTheRopeScene(pg::Scene& s);
void buildChickenScene(pg::Scene& s);
void buildBasketballScene(pg::Scene& s);
void registerArenaScenes(pg::Engine& engine);

}  // namespace scenes::arena
