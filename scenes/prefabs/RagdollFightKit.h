#pragma once
// What the fighting and dying ragdoll needs from its scene: the per-map arm
// and bend flags, the Combat and Tanks rider (lives, laser, blow-up effects,
// fire button) and the Steal object's death effect.
#include <string_view>

#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class APRController;
class StealController;
}  // namespace game

namespace scenes {

// canPunch2, canBodyBend, the reach flags and armBendFactorFrontBack by map.
void applyRagdollSceneFlags(game::APRController& apr, std::string_view sceneName);

// The rider object on the player (its `thisTankPlayerObject`) with its CombatController.
pg::GameObject* buildCombatRider(pg::Scene& s, const game::Seat& seat, game::APRController& apr);

// Map objects the ragdolls find by name: the Racing map's crash-sound source.
void buildRagdollMapObjects(pg::Scene& s, std::string_view sceneName);

// The Steal object's death effect (an inactive burst under it).
void buildStealDeathEffect(pg::Scene& s, game::StealController& steal);

}  // namespace scenes
