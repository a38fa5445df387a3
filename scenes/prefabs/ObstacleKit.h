#pragma once
// The level kit's obstacles as the maps place them, built from primitives:
// each builder makes one obstacle at a world position under a parent, with
// the named hazard parts the body-impact rules look for.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

// A pendulum hanging from `pivot`, its ball ("PendulumCollider") swinging
// across x at the bottom of an arm of `length`.
pg::GameObject* buildPendulum(pg::Scene& s, pg::GameObject* parent, pg::Vec3 pivot, float length);
// A bar that slides across x about `centre`, slideDistance × 1.5 each way.
pg::GameObject* buildSlidingBar(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float slideDistance);
// A low bar spinning about the vertical at `centre`.
pg::GameObject* buildSpinner(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float length);
// A boxing arm standing at `base`, punching along +x (or -x when `facingLeft`).
pg::GameObject* buildBoxer(pg::Scene& s, pg::GameObject* parent, pg::Vec3 base, bool facingLeft);
// A piston in a housing at `base` whose head strokes along -z local, turned by `yaw`.
pg::GameObject* buildPiston(pg::Scene& s, pg::GameObject* parent, pg::Vec3 base, float yaw, float distance);
// A floor belt of `size` (x, z) whose push runs along its forward axis, turned by `yaw`.
pg::GameObject* buildConveyor(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec2 size, float yaw);
// A slab that goes down and up at constant speed.
pg::GameObject* buildUpDownMover(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec3 size);
// A lift that rises by `height` and comes back.
pg::GameObject* buildLift(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, pg::Vec3 size, float height);
// A flat disc turning on the floor.
pg::GameObject* buildSpinningDisc(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius);
// A wheel rolling in place about x, held by a hinge.
pg::GameObject* buildWheel(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius);
// A huge wheel standing across the course, turning about its up axis.
pg::GameObject* buildHugeWheel(pg::Scene& s, pg::GameObject* parent, pg::Vec3 centre, float radius);
// A sign that turns slowly on its own.
pg::GameObject* buildTurningSign(pg::Scene& s, pg::GameObject* parent, pg::Vec3 at);

// The RunAway map's ball cannon, its "BallPrefab_2" template, the back wall
// that removes the balls and the rumbling side walls, about the arena centre.
void buildRunAwayCannon(pg::Scene& s, pg::Vec3 centre);
// The Street map's exit bus, parked at `at` along the street.
pg::GameObject* buildStreetExitBus(pg::Scene& s, pg::Vec3 at, game::GameController& gc);
// The Steal map's four cash drop zones, one in each seat's corner.
void buildCashDropZones(pg::Scene& s, pg::Vec3 centre);

}  // namespace scenes
