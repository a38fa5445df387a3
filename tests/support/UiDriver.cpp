/*
 * Turns object names into touches and key presses on an engine, and reads labels and the widget
 * tree back as text. Touches are aimed by the engine's aimTap or aimStick, and a refusal becomes a
 * failed assertion before any input is sent. After each input change the engine steps one frame. A
 * press or a pushed stick stays in held_ under its name until release lifts it.
 */
#include "tests/support/UiDriver.h"

#include <cstdio>
#include <stdexcept>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapTarget.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "tests/support/TestGame.h"

namespace testing_support {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

namespace {

AssertionResult asResult(const std::string& refusal) {
  if (refusal.empty()) return AssertionSuccess();
  return AssertionFailure() << refusal;
}

}  // namespace

UiDriver::UiDriver(TestGame& game) : UiDriver(game.engine()) {}

pg::Scene& UiDriver::scene() {
  if (!engine_.activeScene()) throw std::runtime_error("UiDriver: no scene loaded");
  return *engine_.activeScene();
}

AssertionResult UiDriver::tappable(pg::Scene& scene, std::string_view name, pg::Vec2* point) {
  pg::TapAim aim = pg::ui::aimTap(scene, name);
  // The point is written only when the aim succeeds; on a refusal the caller's value is left
  // alone.
  if (aim && point) *point = aim.point;
  return asResult(aim.refusal);
}

AssertionResult UiDriver::tap(pg::Scene& s, std::string_view name) {
  pg::Vec2 p;
  if (auto r = tappable(s, name, &p); !r) return r;
  pg::Input& in = pg::Input::of(engine_);
  // Ids count up from 100 and are not reused by this driver, so a tap can happen while a press or
  // stick is held.
  int id = nextTouchId_++;
  in.touchDown(id, p);
  // The down gets a frame of its own, so the engine steps once with the touch held before it
  // lifts.
  engine_.step();
  in.touchUp(id, p);
  engine_.step();
  return AssertionSuccess();
}

AssertionResult UiDriver::tap(std::string_view name) { return tap(scene(), name); }

AssertionResult UiDriver::press(std::string_view name) {
  // A second press under the same name would overwrite the stored id and leave the first touch
  // with nothing to lift it.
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
  // Copied out because erasing the entry invalidates the iterator.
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
  if (!o) o = pg::ui::findAnyObject(s, name);
  if (!o) {
    ADD_FAILURE() << "no object named '" << name << "' for its label";
    return {};
  }
  // A Label wins over a TextMesh, even when the TextMesh is on the object itself and the Label
  // further down.
  if (auto* l = o->getComponentInChildren<pg::Label>(true)) return l->text;
  if (auto* t = o->getComponentInChildren<pg::TextMesh>(true)) return t->text;
  ADD_FAILURE() << "'" << name << "' has no label";
  return {};
}

std::string UiDriver::labelPlainText(std::string_view name) { return pg::stripMarkup(labelText(name)); }

namespace {

// Writes one line for the object, then its children one level deeper; depth 2 indents by four
// spaces.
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
    // The first match of each kind is kept, and one component may fill several of these, so alpha
    // comes from the first widget and text from the first label.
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
  // An inactive object still gets its own line, but its subtree is left out.
  if (!o.activeSelf()) return;
  for (auto* child : o.transform().children())
    if (!child->gameObject().isDestroyed()) dumpObject(out, child->gameObject(), depth + 1);
}

}  // namespace

std::string UiDriver::dumpUi(const pg::Scene& scene) {
  std::ostringstream out;
  for (pg::GameObject* root : scene.rootObjects()) {
    if (root->isDestroyed()) continue;
    // Roots that are not a UIRoot and hold no widget are skipped, which keeps plain world objects
    // out of the dump.
    if (!root->getComponent<pg::UIRoot>() && !root->getComponentInChildren<pg::Widget>(true)) continue;
    dumpObject(out, *root, 0);
  }
  return out.str();
}

std::string UiDriver::dumpUi() { return dumpUi(scene()); }

AssertionResult UiDriver::pushStick(std::string_view name, pg::Vec2 dir) {
  if (held_.count(name)) return AssertionFailure() << "'" << name << "' is already held";
  pg::StickAim aim = pg::ui::aimStick(scene(), name);
  if (!aim) return asResult(aim.refusal);
  // The direction is measured in stick radii and not clamped here: with a radius of 80 pixels,
  // (0.5, 0) lands 40 pixels to the right of the centre.
  pg::Vec2 target = aim.centre + dir * aim.radiusPixels;
  pg::Input& in = pg::Input::of(engine_);
  int id = nextTouchId_++;
  in.touchDown(id, aim.centre);
  engine_.step();
  in.touchMove(id, target);
  engine_.step();
  // Stores the moved position, not the centre, so the touch lifts where the push ended. Sharing
  // held_ with press is what lets release end a stick push too.
  held_[std::string(name)] = {id, target};
  return AssertionSuccess();
}

AssertionResult UiDriver::releaseStick(std::string_view name) { return release(name); }

AssertionResult UiDriver::dragStick(std::string_view name, pg::Vec2 dir, double seconds) {
  // After a refusal nothing is held by this call, so it returns without a release.
  if (auto r = pushStick(name, dir); !r) return r;
  engine_.runForReal(seconds);
  return release(name);
}

// A temporary driver is enough because tap lifts its own touch before returning and leaves nothing
// in held_.
AssertionResult tap(pg::Scene& scene, std::string_view name) { return UiDriver(scene.engine()).tap(scene, name); }

}  // namespace testing_support
