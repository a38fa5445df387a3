#pragma once
// The slow turn and the endless pulse of the menu's decorative shines (the
// home screen's circles, the level banner's reward background): once per
// physics step, a fractional turn counter drives each object's z angle, and a
// scale tween between 1 and 1.1 (in-out back, 0.5 s each way) is started
// whenever none is running.
#include <initializer_list>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game::shine {

struct Turning {
  pg::GameObject* object;
  float degreesPerTurn;  // z angle = (degree + count) x this
};

// degree grows by half the step; past 1 it drops by 1 and count grows by 1.
void turn(float& degree, int& count, float stepSeconds, std::initializer_list<Turning> objects);

// isGrowing and isScaling are members of owner; the tween's end flips them
// only while owner lives. Nothing starts when every object is missing.
void pulse(pg::Component& owner, bool& isGrowing, bool& isScaling, std::initializer_list<pg::GameObject*> objects);

}  // namespace game::shine
