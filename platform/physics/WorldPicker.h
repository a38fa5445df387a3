#pragma once
// Touches on 3D objects: a touch lands on what is drawn under it. Cameras are
// asked from the one drawn last (on top) down; each casts a ray through the
// point when the point is on its part of the screen, seeing only the layers
// it draws, so an object is hit where that camera shows it.
#include "platform/core/Math.h"

namespace pg {

class Camera;
class Engine;
class GameObject;
class Scene;

// The object whose collider the touch at a screen point lands on, or null.
GameObject* pickWorldObject(Scene& scene, Vec2 screen);
// The camera that shows the object: the topmost active one that draws its
// layer and has its position in view; null when none does.
Camera* cameraShowing(const Scene& scene, const GameObject& object);
// Routes the engine's touches on the world through pickWorldObject.
void installWorldPicker(Engine& engine);

}  // namespace pg
