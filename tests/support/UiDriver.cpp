#include "tests/support/UiDriver.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "tests/support/TestGame.h"

namespace testing_support {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

namespace {


bool isWithin(const pg::GameObject& o, const pg::GameObject& ancestor) {
  for (const pg::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

std::string describe(pg::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// The widget a tap on the object aims at: its own, or the first active one below it.
pg::Widget* aimWidget(pg::GameObject& o) {
  if (auto* w = o.getComponent<pg::Widget>()) return w;
  return o.getComponentInChildren<pg::Widget>();
}

// Active or not; "a/b" paths too.
pg::GameObject* findAny(const pg::Scene& scene, std::string_view name) {
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return scene.findIncludingInactive(name);
  pg::GameObject* root = scene.findIncludingInactive(name.substr(0, slash));
  pg::Transform* t = root ? root->transform().find(name.substr(slash + 1)) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

AssertionResult findActive(pg::Scene& scene, std::string_view name, pg::GameObject*& out) {
  out = scene.find(name);
  if (out) return AssertionSuccess();
  pg::GameObject* any = findAny(scene, name);
  if (!any) return AssertionFailure() << "no object named '" << name << "' in scene '" << scene.name() << "'";
  for (pg::Transform* t = &any->transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf())
      return AssertionFailure() << "'" << name << "' is inactive (inactive: '" << t->gameObject().name << "')";
  return AssertionFailure() << "'" << name << "' is inactive";
}

}  // namespace

UiDriver::UiDriver(TestGame& game) : UiDriver(game.engine()) {}

pg::Scene& UiDriver::scene() {
  if (!engine_.activeScene()) throw std::runtime_error("UiDriver: no scene loaded");
  return *engine_.activeScene();
}

AssertionResult UiDriver::tappable(pg::Scene& scene, std::string_view name, pg::Vec2* point) {
  pg::GameObject* o = nullptr;
  if (auto r = findActive(scene, name, o); !r) return r;
  return tappableObject(scene, *o, name, point);
}

AssertionResult UiDriver::tappableObject(pg::Scene& scene, pg::GameObject& target, std::string_view name,
                                         pg::Vec2* point) {
  pg::GameObject* o = &target;
  pg::Component* hc = pg::ui::handlerComponentOf(*o);
  if (auto* h = dynamic_cast<pg::PointerHandler*>(hc); h && !h->acceptsPointer())
    return AssertionFailure() << "'" << name << "' is not interactable (" << hc->typeName() << " on '"
                              << hc->gameObject().name << "')";
  pg::UiSystem& ui = scene.system<pg::UiSystem>();
  pg::Vec2 p;
  pg::Widget* w = aimWidget(*o);
  if (w) {
    pg::Rect r = w->screenRect();
    if (r.empty()) return AssertionFailure() << "'" << name << "' has an empty rect";
    if (w->finalAlpha() <= pg::kMinVisibleAlpha)
      return AssertionFailure() << "'" << name << "' is invisible (final alpha " << w->finalAlpha() << ")";
    p = r.center();
  } else {
    pg::Vec3 s = ui.worldToScreen(o->transform().position());
    if (s.z <= 0) return AssertionFailure() << "'" << name << "' is behind the camera";
    p = {s.x, s.y};
  }
  pg::UiHit hit = ui.hitTest(p);
  bool reached = false;
  if (w) {
    reached = hc ? hit.handlerComponent == hc : (hit.widget && isWithin(hit.widget->gameObject(), *o));
  } else if (!hit.widget) {
    pg::Input& in = pg::Input::of(engine_);
    pg::GameObject* picked = in.pickWorld(p);
    if (!picked)
      return AssertionFailure() << "'" << name << "' has no widget, and no collider is hit at " << describe(p)
                                << " (is the world picker set?)";
    if (!isWithin(*picked, *o))
      return AssertionFailure() << "'" << name << "': the screen ray at " << describe(p) << " hits '" << picked->name
                                << "' first";
    reached = true;
  }
  if (!reached) {
    if (hit.widget)
      return AssertionFailure() << "'" << name << "' is covered by '" << hit.widget->gameObject().name << "' at "
                                << describe(p);
    return AssertionFailure() << "'" << name << "' takes no touches at " << describe(p);
  }
  if (point) *point = p;
  return AssertionSuccess();
}

AssertionResult UiDriver::tap(pg::Scene& s, std::string_view name) {
  pg::Vec2 p;
  if (auto r = tappable(s, name, &p); !r) return r;
  pg::Input& in = pg::Input::of(engine_);
  int id = nextTouchId_++;
  in.touchDown(id, p);
  engine_.step();
  in.touchUp(id, p);
  engine_.step();
  return AssertionSuccess();
}

AssertionResult UiDriver::tap(std::string_view name) { return tap(scene(), name); }

AssertionResult UiDriver::press(std::string_view name) {
  if (held_.count(name)) return AssertionFailure() << "'" << name << "' is already pressed";
  pg::Vec2 p;
  if (auto r = tappable(scene(), name, &p); !r) return r;
  int id = nextTouchId_++;
  held_[std::string(name)] = {id, p};
  pg::Input::of(engine_).touchDown(id, p);
  engine_.step();
  return AssertionSuccess();
}

AssertionResult UiDriver::release(std::string_view name) {
  auto it = held_.find(name);
  if (it == held_.end()) return AssertionFailure() << "'" << name << "' was not pressed";
  Held h = it->second;
  held_.erase(it);
  pg::Input::of(engine_).touchUp(h.id, h.position);
  engine_.step();
  return AssertionSuccess();
}

void UiDriver::tapKey(pg::Key key) {
  pg::Input& in = pg::Input::of(engine_);
  in.pressKey(key);
  engine_.step();
  in.releaseKey(key);
  engine_.step();
}

void UiDriver::back() { tapKey(pg::Key::Back); }

std::string UiDriver::labelText(std::string_view name) {
  pg::Scene& s = scene();
  pg::GameObject* o = s.find(name);
  if (!o) o = findAny(s, name);
  if (!o) {
    ADD_FAILURE() << "no object named '" << name << "' for its label";
    return {};
  }
  if (auto* l = o->getComponentInChildren<pg::Label>(true)) return l->text;
  if (auto* t = o->getComponentInChildren<pg::TextMesh>(true)) return t->text;
  ADD_FAILURE() << "'" << name << "' has no label";
  return {};
}

std::string UiDriver::labelPlainText(std::string_view name) { return pg::stripMarkup(labelText(name)); }

namespace {

void dumpObject(std::ostringstream& out, const pg::GameObject& o, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name;
  if (!o.activeSelf()) out << " (inactive)";
  std::string types;
  const pg::Widget* widget = nullptr;
  const pg::Label* label = nullptr;
  const pg::PointerHandler* handler = nullptr;
  for (auto& c : o.components()) {
    bool ui = dynamic_cast<const pg::Widget*>(c.get()) || dynamic_cast<const pg::PointerHandler*>(c.get()) ||
              dynamic_cast<const pg::UIRoot*>(c.get()) || dynamic_cast<const pg::UiTransition*>(c.get());
    if (!ui) continue;
    if (!types.empty()) types += ' ';
    types += c->typeName();
    if (!widget) widget = dynamic_cast<const pg::Widget*>(c.get());
    if (!label) label = dynamic_cast<const pg::Label*>(c.get());
    if (!handler) handler = dynamic_cast<const pg::PointerHandler*>(c.get());
  }
  if (!types.empty()) out << " [" << types << "]";
  if (widget) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " alpha=%.2f", widget->finalAlpha());
    out << buf;
  }
  if (label) out << " text=\"" << label->text << "\"";
  if (handler) out << (handler->acceptsPointer() ? " interactable" : " not-interactable");
  out << "\n";
  if (!o.activeSelf()) return;
  for (auto* child : o.transform().children())
    if (!child->gameObject().isDestroyed()) dumpObject(out, child->gameObject(), depth + 1);
}

}  // namespace

std::string UiDriver::dumpUi(const pg::Scene& scene) {
  std::ostringstream out;
  for (pg::GameObject* root : scene.rootObjects()) {
    if (root->isDestroyed()) continue;
    if (!root->getComponent<pg::UIRoot>() && !root->getComponentInChildren<pg::Widget>(true)) continue;
    dumpObject(out, *root, 0);
  }
  return out.str();
}

std::string UiDriver::dumpUi() { return dumpUi(scene()); }

AssertionResult UiDriver::pushStick(std::string_view name, pg::Vec2 dir) {
  if (held_.count(name)) return AssertionFailure() << "'" << name << "' is already held";
  pg::Scene& s = scene();
  pg::GameObject* o = nullptr;
  if (auto r = findActive(s, name, o); !r) return r;
  pg::Joystick* stick = o->getComponentInChildren<pg::Joystick>();
  if (!stick) return AssertionFailure() << "'" << name << "' has no stick";
  pg::Vec2 centre;
  if (auto r = tappableObject(s, stick->gameObject(), name, &centre); !r) return r;
  float pixels = stick->effectiveRadius() * stick->canvasScale() * std::fabs(stick->frame().scale.x);
  pg::Vec2 target = centre + dir * pixels;
  pg::Input& in = pg::Input::of(engine_);
  int id = nextTouchId_++;
  in.touchDown(id, centre);
  engine_.step();
  in.touchMove(id, target);
  engine_.step();
  held_[std::string(name)] = {id, target};
  return AssertionSuccess();
}

AssertionResult UiDriver::releaseStick(std::string_view name) { return release(name); }

AssertionResult UiDriver::dragStick(std::string_view name, pg::Vec2 dir, double seconds) {
  if (auto r = pushStick(name, dir); !r) return r;
  engine_.runForReal(seconds);
  return release(name);
}

AssertionResult tap(pg::Scene& scene, std::string_view name) { return UiDriver(scene.engine()).tap(scene, name); }

}  // namespace testing_support
