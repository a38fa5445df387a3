/*
 * Registers a scene's UI components and uses the lists to route touches, build the draw order and
 * run the per-frame work. A Down event goes through hitTest() and records the handler found under
 * the touch id; later events with that id go to the recorded handler wherever the touch moves,
 * until Up or Cancel removes it. hitTest() and drawList() compare the same sort keys, so touches
 * and drawing agree on which widget is on top. frameUpdate() steps transitions and feeds the
 * focused field, and lateFrame() places the follows.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/FloatingText.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Transition.h"

namespace pg {

namespace {

// Each UiSystem takes its own number, so the mark left on a component by an earlier scene's system
// does not pass for a registration here.
std::atomic<uint64_t> g_nextSerial{1};

// Drawing order: the chain of panels above a widget, outermost first, then
// the widget itself; each level by depth, then creation (object, component).
struct SortLevel {
  int depth;
  uint64_t object;
  uint64_t component;
  auto operator<=>(const SortLevel&) const = default;
};
using SortKey = std::vector<SortLevel>;

void panelLevels(const Transform* t, SortKey& out, ui::LayoutCache& layout) {
  if (!t) return;
  panelLevels(t->parent(), out, layout);
  const GameObject& o = t->gameObject();
  if (const Panel* p = layout.panelOf(o)) out.push_back({p->depth, o.instanceId(), p->instanceId()});
}

// Keys compare level by level, so a widget at depth 100 in a panel at depth 1 stays under all of a
// sibling panel at depth 2. A panel's own key ends in INT_MIN: with the panel at depth 5 and a
// child at -3, the first level ties and INT_MIN sorts before -3.
SortKey sortKeyOf(const Widget& w, ui::LayoutCache& layout) {
  SortKey key;
  const GameObject& o = w.gameObject();
  panelLevels(o.transform().parent(), key, layout);
  const Panel* own = layout.panelOf(o);
  // A plain widget that shares its object with a panel counts as inside that panel.
  if (own && own != &w) key.push_back({own->depth, o.instanceId(), own->instanceId()});
  key.push_back({w.depth, o.instanceId(), w.instanceId()});
  // A panel lies under everything inside it.
  if (own == &w) key.push_back({INT_MIN, 0, 0});
  return key;
}

template <class T>
void compact(std::vector<Ref<T>>& v) {
  std::erase_if(v, [](const Ref<T>& r) { return !r; });
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene), serial_(g_nextSerial++) {
  for (auto& o : scene.objects()) {
    if (o->isDestroyed()) continue;
    for (auto& c : o->components()) {
      if (!c->enabledCalled_) continue;  // the rest register when they are enabled
      Component* raw = c.get();
      if (auto* w = dynamic_cast<Widget*>(raw)) addWidget(w);
      if (auto* t = dynamic_cast<UiTransition*>(raw)) addTransition(t);
      if (auto* f = dynamic_cast<FloatingText*>(raw)) addFloatingText(f);
      if (auto* f = dynamic_cast<UiFollow*>(raw)) addFollow(f);
    }
  }
}

void UiSystem::addWidget(Widget* w) {
  if (w->registration_.serial == serial_) return;
  w->registration_.serial = serial_;
  widgets_.emplace_back(w);
}

void UiSystem::addTransition(UiTransition* t) {
  if (t->registration_.serial == serial_) return;
  t->registration_.serial = serial_;
  transitions_.emplace_back(t);
}
void UiSystem::addFloatingText(FloatingText* f) {
  for (auto& r : floatingTexts_)
    if (r.get() == f) return;
  floatingTexts_.emplace_back(f);
}
void UiSystem::addFollow(UiFollow* f) {
  for (auto& r : follows_)
    if (r.get() == f) return;
  follows_.emplace_back(f);
}

std::vector<Widget*> UiSystem::widgets() const {
  std::vector<Widget*> out;
  for (auto& r : widgets_)
    if (Widget* w = r.get()) out.push_back(w);
  return out;
}

UiHit UiSystem::hitTest(Vec2 screen) const {
  UiHit best;
  SortKey bestKey;
  // Holds layout results for this one call; a cache kept longer would miss later moves.
  ui::LayoutCache layout(widgets_.size() * 2);
  for (auto& r : widgets_) {
    Widget* w = r.get();
    if (!w || !w->raycastTarget || !w->isActiveAndEnabled()) continue;
    if (!layout.screenRect(*w).contains(screen)) continue;
    if (layout.finalAlpha(*w) <= kMinVisibleAlpha) continue;
    if (layout.hiddenByFollow(w->gameObject())) continue;
    Component* hc = ui::handlerComponentOf(w->gameObject());
    auto* h = dynamic_cast<PointerHandler*>(hc);
    // A switched-off control lets the touch through to what lies under it.
    if (h && !h->acceptsPointer()) continue;
    SortKey key = sortKeyOf(*w, layout);
    // An equal key replaces the best so far, just as the later of two equals is drawn on top.
    if (best.widget && key < bestKey) continue;
    best = {w, h, hc};
    bestKey = std::move(key);
  }
  return best;
}

Component* UiSystem::capturedBy(int touchId) const {
  auto it = captures_.find(touchId);
  return it == captures_.end() ? nullptr : it->second.handler.get();
}

bool UiSystem::handlePointer(const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Down: {
      UiHit hit = hitTest(e.position);
      // A touch anywhere else leaves the text field.
      if (focused_ && hit.handlerComponent != focused_.get()) focused_ = nullptr;
      if (!hit.widget) return false;
      // A plain widget stores a null handler, which still holds the touch: later events with this
      // id find the entry and return true.
      captures_[e.id] = {hit.handlerComponent};
      if (hit.handler) safeCall("pointer down", hit.handlerComponent, [&] { hit.handler->pointerDown(e); });
      return true;
    }
    case PointerEvent::Type::Move: {
      auto it = captures_.find(e.id);
      if (it == captures_.end()) return false;
      Component* c = it->second.handler.get();
      if (auto* h = dynamic_cast<PointerHandler*>(c)) safeCall("pointer drag", c, [&] { h->pointerDrag(e); });
      return true;
    }
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel: {
      auto it = captures_.find(e.id);
      if (it == captures_.end()) return false;
      Component* c = it->second.handler.get();
      // Erased before the handler runs, so capturedBy() called from inside it finds the touch
      // already free.
      captures_.erase(it);
      if (auto* h = dynamic_cast<PointerHandler*>(c)) {
        // The release must reach the same handler component, not the same widget, so sliding from
        // a button's label to its background still counts as over. A cancel does not count.
        bool over = e.type == PointerEvent::Type::Up && hitTest(e.position).handlerComponent == c;
        safeCall("pointer up", c, [&] { h->pointerUp(e, over); });
      }
      return true;
    }
  }
  return false;
}

std::vector<UiDrawItem> UiSystem::drawList() const {
  std::vector<std::pair<SortKey, UiDrawItem>> items;
  ui::LayoutCache layout(widgets_.size() * 2);
  for (auto& r : widgets_) {
    Widget* w = r.get();
    if (!w || !w->isActiveAndEnabled()) continue;
    float a = layout.finalAlpha(*w);
    if (a <= kMinVisibleAlpha || layout.hiddenByFollow(w->gameObject())) continue;
    Color c = w->color;
    c.a = a;
    UiDrawItem item{w, layout.screenRect(*w), c, layout.frameOf(*w).rotation};
    items.emplace_back(sortKeyOf(*w, layout), item);
  }
  std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<UiDrawItem> out;
  out.reserve(items.size());
  for (auto& [key, item] : items) out.push_back(item);
  return out;
}

Vec3 UiSystem::worldToScreen(Vec3 world) const {
  if (projector_) return projector_(world);
  if (Camera* cam = Camera::main(scene_, mainCamera_)) return cam->worldToScreenPoint(world);
  Vec2 size{static_cast<float>(Screen::kReferenceWidth), static_cast<float>(Screen::kReferenceHeight)};
  if (const Screen* s = scene_.engine().findService<Screen>()) size = s->size();
  // On a 1280 by 720 screen a unit is 72 pixels, so (1, 2) lands at (712, 504). The depth of 1
  // marks every point as in front.
  float pixelsPerUnit = size.y / 10.0f;
  return {size.x * 0.5f + world.x * pixelsPerUnit, size.y * 0.5f + world.y * pixelsPerUnit, 1.0f};
}

void UiSystem::frameUpdate() {
  Time& time = scene_.engine().time();
  float realDt = time.unscaledDeltaTime();
  float scaledDt = time.deltaTime();
  int64_t frame = time.frameCount();
  // By index: a finished handler may start further transitions.
  for (size_t i = 0; i < transitions_.size(); ++i) {
    // A transition that a handler adds and plays during this loop is reached by it too, but step()
    // turns it away because its start frame is this one.
    UiTransition* t = transitions_[i].get();
    if (!t || !t->isActiveAndEnabled()) continue;
    safeCall("transition step", t, [&] { t->step(realDt, scaledDt, frame); });
  }
  // Lists lose entries only when something died.
  if (compactedAt_ != Object::deaths()) {
    // Compaction waits until the step loop is over, since it shifts the indexes that loop uses.
    compactedAt_ = Object::deaths();
    compact(transitions_);
    compact(widgets_);
    compact(floatingTexts_);
  }
  for (auto& r : floatingTexts_)
    if (FloatingText* f = r.get()) f->expire();
  feedFocusedField();
}

void UiSystem::lateFrame() {
  if (followsCompactedAt_ != Object::deaths()) {
    // A separate count, because frameUpdate() brings its own up to date first and would hide those
    // deaths from this list.
    followsCompactedAt_ = Object::deaths();
    compact(follows_);
  }
  for (size_t i = 0; i < follows_.size(); ++i) {
    UiFollow* f = follows_[i].get();
    if (f && f->isActiveAndEnabled()) safeCall("follow", f, [&] { f->place(); });
  }
}

// Typed text goes in first, then Backspace, then Return, so text typed in the same frame as Return
// is in the field when it is submitted.
void UiSystem::feedFocusedField() {
  InputField* f = focused_.get();
  if (!f) return;
  if (!f->acceptsPointer()) {
    // A field that no longer accepts touches gives up the focus before any of this frame's keys
    // reach it.
    focused_ = nullptr;
    return;
  }
  Input* in = scene_.engine().findService<Input>();
  if (!in) return;
  if (!in->typedText().empty()) f->insert(in->typedText());
  if (in->getKeyDown(Key::Backspace)) f->backspace();
  if (in->getKeyDown(Key::Return) || in->getKeyDown(Key::KeypadEnter)) f->submit();
  if (in->getKeyDown(Key::Escape)) focused_ = nullptr;
}

}  // namespace pg
