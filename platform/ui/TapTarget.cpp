/*
 * Finds an object by name, works out the screen point a tap would use, and runs the UI's hit test
 * there to see whether the object gets it. Checks go from the object's own state to what lies in
 * front of it, and the first that fails supplies the reason. Objects without a widget are
 * projected through a camera and, when no widget is hit, tested with the world picker. Sticks use
 * the same path and add their radius in pixels.
 */
#include "platform/ui/TapTarget.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/WorldPicker.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace pg::ui {

namespace {

// An object counts as within itself.
bool isWithin(const GameObject& o, const GameObject& ancestor) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

std::string describe(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

std::string describe(float alpha) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", alpha);
  return buf;
}

// The widget a tap on the object aims at: its own, or the first active one below it.
Widget* aimWidget(GameObject& o) {
  if (auto* w = o.getComponent<Widget>()) return w;
  return o.getComponentInChildren<Widget>();
}

TapAim refused(std::string why) { return {{0, 0}, std::move(why)}; }

}  // namespace

// Only the first slash splits the name: for "a/b/c", a is looked up in the scene and "b/c" is left
// to the transform's find.
GameObject* findAnyObject(const Scene& scene, std::string_view name) {
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return scene.findIncludingInactive(name);
  GameObject* root = scene.findIncludingInactive(name.substr(0, slash));
  Transform* t = root ? root->transform().find(name.substr(slash + 1)) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

GameObject* findActiveObject(Scene& scene, std::string_view name, std::string& why) {
  if (GameObject* o = scene.find(name)) return o;
  GameObject* any = findAnyObject(scene, name);
  if (!any) {
    why = "no object named " + quoted(name) + " in scene " + quoted(scene.name());
    return nullptr;
  }
  why = quoted(name) + " is inactive";
  // Starts at the object itself and stops at the nearest one whose own flag is off; others further
  // up are not named.
  for (Transform* t = &any->transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) {
      why += " (inactive: " + quoted(t->gameObject().name) + ")";
      break;
    }
  return nullptr;
}

TapAim aimTap(Scene& scene, std::string_view name) {
  std::string why;
  GameObject* o = findActiveObject(scene, name, why);
  return o ? aimTap(scene, *o, name) : refused(why);
}

TapAim aimTap(Scene& scene, GameObject& target, std::string_view name) {
  // May be null for an object without a handler; the cast below then gives null too, and the check
  // is passed over.
  Component* hc = handlerComponentOf(target);
  if (auto* h = dynamic_cast<PointerHandler*>(hc); h && !h->acceptsPointer())
    return refused(quoted(name) + " is not interactable (" + hc->typeName() + " on " +
                   quoted(hc->gameObject().name) + ")");
  UiSystem& ui = scene.system<UiSystem>();
  Vec2 p;
  Widget* w = aimWidget(target);
  if (w) {
    Rect r = w->screenRect();
    if (r.empty()) return refused(quoted(name) + " has an empty rect");
    // The final alpha is tested, not the widget's own colour, and a value equal to the limit
    // already counts as invisible.
    if (w->finalAlpha() <= kMinVisibleAlpha)
      return refused(quoted(name) + " is invisible (final alpha " + describe(w->finalAlpha()) + ")");
    p = r.center();
  } else {
    // Where the camera that shows it draws it; a scene without cameras keeps the UI's projection.
    Vec3 s;
    if (Camera* cam = cameraShowing(scene, target))
      s = cam->worldToScreenPoint(target.transform().position());
    else if (!Camera::allCameras(scene).empty())
      return refused(quoted(name) + " is not in view of any camera that draws its layer");
    else
      s = ui.worldToScreen(target.transform().position());
    // A point behind the camera still projects to some x and y, so depth must be checked before
    // they are used.
    if (s.z <= 0) return refused(quoted(name) + " is behind the camera");
    p = {s.x, s.y};
  }
  UiHit hit = ui.hitTest(p);
  bool reached = false;
  // With a handler, the hit must lead to that same component, so a child drawn on top does no harm
  // if its touches go there. Without one, the hit widget must be the target or lie below it.
  if (w) {
    reached = hc ? hit.handlerComponent == hc : (hit.widget && isWithin(hit.widget->gameObject(), target));
  } else if (!hit.widget) {
    GameObject* picked = Input::of(scene.engine()).pickWorld(p);
    if (!picked)
      return refused(quoted(name) + " has no widget, and no collider is hit at " + describe(p) +
                     " (is the world picker set?)");
    // A collider on a child of the target counts as the target.
    if (!isWithin(*picked, target))
      return refused(quoted(name) + ": the screen ray at " + describe(p) + " hits " + quoted(picked->name) +
                     " first");
    reached = true;
  }
  if (!reached) {
    // Reached too when the target has no widget of its own but one lies over its point.
    if (hit.widget)
      return refused(quoted(name) + " is covered by " + quoted(hit.widget->gameObject().name) + " at " +
                     describe(p));
    return refused(quoted(name) + " takes no touches at " + describe(p));
  }
  return {p, {}};
}

StickAim aimStick(Scene& scene, std::string_view name) {
  StickAim aim;
  GameObject* o = findActiveObject(scene, name, aim.refusal);
  if (!o) return aim;
  Joystick* stick = o->getComponentInChildren<Joystick>();
  if (!stick) {
    aim.refusal = quoted(name) + " has no stick";
    return aim;
  }
  // Aims at the stick's own object, while the reason keeps the name the caller asked for.
  TapAim tap = aimTap(scene, stick->gameObject(), name);
  if (!tap) {
    aim.refusal = tap.refusal;
    return aim;
  }
  aim.centre = tap.point;
  // Brings the radius to screen pixels: radius 50, canvas scale 2 and frame scale 0.5 give 50. A
  // mirrored frame has a negative scale, hence the absolute value.
  aim.radiusPixels = stick->effectiveRadius() * stick->canvasScale() * std::fabs(stick->frame().scale.x);
  return aim;
}

}  // namespace pg::ui
