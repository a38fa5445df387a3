#pragma once
// Where a person's finger would land on an object found by name, and whether
// the touch would reach it there: the centre of its widget (or of its position
// on screen, for a 3D button), hit-tested as the real touch will be. A target
// a person could not tap (missing, inactive, not interactable, invisible,
// covered) gives the reason instead. The headless runner's scripted taps and
// the tests' UI driver both aim through here, so they refuse alike.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace pg {

class GameObject;
class Scene;

struct TapAim {
  Vec2 point{0, 0};
  std::string refusal;  // empty: the tap reaches the object
  explicit operator bool() const { return refusal.empty(); }
};

struct StickAim {
  Vec2 centre{0, 0};
  float radiusPixels = 0;  // one stick radius on screen
  std::string refusal;
  explicit operator bool() const { return refusal.empty(); }
};

namespace ui {

// Active or not; "a/b" is the child b below a.
GameObject* findAnyObject(const Scene& scene, std::string_view name);
// The active object, or null with why it is not there (missing, or which ancestor is inactive).
GameObject* findActiveObject(Scene& scene, std::string_view name, std::string& why);

TapAim aimTap(Scene& scene, std::string_view name);
// The object itself (name is only for the reason).
TapAim aimTap(Scene& scene, GameObject& object, std::string_view name);
// The on-screen stick on the named object or below it.
StickAim aimStick(Scene& scene, std::string_view name);

}  // namespace ui
}  // namespace pg
