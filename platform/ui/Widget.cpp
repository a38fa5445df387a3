/*
 * Turns the tree of objects into rectangles, alphas and visibility for the UI. A frame gives an
 * object's origin, scale, size, pivot and rotation; it is built from the parent's frame, up to a
 * UIRoot, which starts a canvas of its own, or to the screen itself. rectOf() makes a rectangle of
 * a frame, and the screen conversions scale and shift it into pixels. The same results come by two
 * routes that must stay in agreement: Widget's own methods walk up the tree at each call, while
 * ui::LayoutCache keeps a node per object for a batch of queries.
 */
#include "platform/ui/Widget.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/FloatingText.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiSystem.h"

namespace pg {

namespace {

Vec2 screenSizeOf(const Engine& engine) {
  if (const Screen* s = engine.findService<Screen>()) return s->size();
  return {static_cast<float>(Screen::kReferenceWidth), static_cast<float>(Screen::kReferenceHeight)};
}

float safeDivisor(float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; }

float zRotation(const Quat& q) {
  if (q == identityQuat()) return 0;
  return eulerAngles(q).z;
}

// The root's own transform plays no part, so moving or scaling that object leaves its canvas as it
// is.
UiFrame rootFrame(const UIRoot& root) {
  UiFrame f;
  f.size = root.canvasSize();
  f.root = &root;
  return f;
}

// Outside any root: a canvas the size of the screen, one unit a pixel.
UiFrame screenFrame(const GameObject& o) {
  UiFrame f;
  f.size = screenSizeOf(o.scene().engine());
  return f;
}

UiFrame parentFrameOf(const GameObject& o) {
  if (GameObject* parent = o.parent()) return ui::frameOf(*parent);
  return screenFrame(o);
}

// Measured in the parent's units from its origin: an anchor of 1 in a parent 200 wide with pivot
// 0.5 gives 100.
Vec2 anchorOffset(const Widget* w, const UiFrame& parent) {
  return w ? (w->anchor - parent.pivot) * parent.size : Vec2(0, 0);
}

// The frame of an object laid out by one of its widgets (or as a plain
// object), inside its parent's frame p. Roots are the callers' business.
UiFrame frameIn(const GameObject& o, const Widget* w, const UiFrame& p) {
  const Transform& t = o.transform();
  Vec3 lp = t.localPosition();
  Vec3 ls = t.localScale();
  UiFrame f;
  // With a parent origin of 100 and scale of 2, an anchor offset of 100 and a local x of 10 give
  // 100 + 2 * 110 = 320. Rotation is summed separately and does not turn the origin.
  f.origin = p.origin + p.scale * (anchorOffset(w, p) + Vec2(lp.x, lp.y));
  f.scale = p.scale * Vec2(ls.x, ls.y);
  f.rotation = p.rotation + zRotation(t.localRotation());
  f.root = p.root;
  // Without a widget, a scale of 2 inside a parent 400 wide gives a size of 200, which covers the
  // same 400, so children still anchor to the parent's edges.
  if (w) {
    f.size = w->size();
    f.pivot = w->pivot;
  } else {
    // A plain object passes its parent's rect on, in its own units.
    f.size = p.size / Vec2(safeDivisor(ls.x), safeDivisor(ls.y));
    f.pivot = p.pivot;
  }
  return f;
}

UiFrame frameWith(const GameObject& o, const Widget* w) {
  if (const UIRoot* root = o.getComponent<UIRoot>()) return rootFrame(*root);
  return frameIn(o, w, parentFrameOf(o));
}

float ownWidgetAlpha(const GameObject& o) {
  float a = 1;
  for (auto& c : o.components())
    if (c->isAlive() && (ui::kindOf(*c) & ui::kUiWidget)) a *= static_cast<const Widget*>(c.get())->alpha;
  return a;
}

Rect rectOf(const UiFrame& f) {
  Vec2 extent = f.size * f.scale;
  Vec2 a = f.origin - f.pivot * extent;
  Vec2 b = a + extent;
  // A negative scale makes the extent negative and swaps the corners; min and max put them back in
  // order.
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

namespace ui {

// The dynamic casts run once per concrete type and thread; later calls find the answer by the
// address of the type_info. The kinds depend on the type alone, so a stored entry stays true.
unsigned kindOf(const Component& c) {
  struct Known {
    const std::type_info* type;
    unsigned kind;
  };
  // Per thread: engines in other threads (tests) never share it.
  thread_local std::vector<Known> known;
  const std::type_info* t = &typeid(c);
  for (const Known& k : known)
    if (k.type == t) return k.kind;
  unsigned kind = 0;
  if (dynamic_cast<const Widget*>(&c)) kind |= kUiWidget;
  if (dynamic_cast<const Panel*>(&c)) kind |= kUiPanel;
  if (dynamic_cast<const UIRoot*>(&c)) kind |= kUiRoot;
  if (dynamic_cast<const UiFollow*>(&c)) kind |= kUiFollow;
  if (dynamic_cast<const PointerHandler*>(&c)) kind |= kUiHandler;
  known.push_back({t, kind});
  return kind;
}

UiFrame frameOf(const GameObject& object) { return frameWith(object, object.getComponent<Widget>()); }

const UIRoot* rootOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const UIRoot* r = t->gameObject().getComponent<UIRoot>()) return r;
  return nullptr;
}

float canvasScale(const UIRoot* root) { return root ? root->scaleFactor() : 1.0f; }

Vec2 screenToCanvas(const UIRoot* root, const Engine& engine, Vec2 screen) {
  Vec2 size = root ? root->screenSize() : screenSizeOf(engine);
  return (screen - size * 0.5f) / canvasScale(root);
}

// On a 1920 by 1080 screen at scale 1.5, the canvas point (100, 0) lands at (1110, 540);
// screenToCanvas() takes these steps backwards.
Vec2 canvasToScreen(const UIRoot* root, const Engine& engine, Vec2 canvas) {
  Vec2 size = root ? root->screenSize() : screenSizeOf(engine);
  return canvas * canvasScale(root) + size * 0.5f;
}

// Undoes the origin formula of frameIn(): with the numbers there, canvas x 320 gives (320 - 100) /
// 2 - 100 = 10. A near-zero parent scale divides as 1, so the result stays finite.
Vec3 localPositionFor(const GameObject& object, Vec2 canvasPoint) {
  UiFrame p = parentFrameOf(object);
  Vec2 local = (canvasPoint - p.origin) / Vec2(safeDivisor(p.scale.x), safeDivisor(p.scale.y)) -
               anchorOffset(object.getComponent<Widget>(), p);
  return {local.x, local.y, object.transform().localPosition().z};
}

// The nearest handler wins, starting on the object itself, so a label inside a button reaches the
// button. Whether it accepts touches is not asked here; hitTest() passes over the widget if it
// does not.
Component* handlerComponentOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->isAlive() && !c->destroying_ && (kindOf(*c) & kUiHandler)) return c.get();
  return nullptr;
}

PointerHandler* handlerOf(const GameObject& object) {
  return dynamic_cast<PointerHandler*>(handlerComponentOf(object));
}

// Works out the ancestors first and keeps each result, so siblings share the work above them.
// Nothing here notices later changes, so a cache must not outlive the layout it was asked about.
const LayoutCache::Node& LayoutCache::node(const GameObject& o) {
  if (auto it = nodes_.find(&o); it != nodes_.end()) return it->second;
  Node n;
  const UIRoot* root = nullptr;
  const UiFollow* follow = nullptr;
  float own = 1;
  // Each kind is a single-inheritance base of Component, so a known kind casts statically.
  for (auto& c : o.components()) {
    if (!c->isAlive()) continue;
    unsigned kind = kindOf(*c);
    if (kind & kUiWidget) {
      auto* w = static_cast<const Widget*>(c.get());
      if (!n.widget) n.widget = w;
      if (!n.panel && (kind & kUiPanel)) n.panel = static_cast<const Panel*>(w);
      own *= w->alpha;
    } else if ((kind & kUiRoot) && !root) {
      root = static_cast<const UIRoot*>(c.get());
    } else if ((kind & kUiFollow) && !follow) {
      follow = static_cast<const UiFollow*>(c.get());
    }
  }
  GameObject* parent = o.parent();
  const Node* up = parent ? &node(*parent) : nullptr;
  n.isRoot = root != nullptr;
  // An enabled follow that is off screen hides its object and everything below it; a disabled one
  // hides nothing itself.
  n.hidden = (follow && follow->enabled() && !follow->onScreen()) || (up && up->hidden);
  n.alphaBelow = own * (up ? up->alphaBelow : 1.0f);
  if (root)
    n.frame = rootFrame(*root);
  else
    n.frame = frameIn(o, n.widget, up ? up->frame : screenFrame(o));
  return nodes_.emplace(&o, n).first->second;
}

UiFrame LayoutCache::parentFrameOf(const GameObject& o) {
  if (GameObject* parent = o.parent()) return node(*parent).frame;
  return screenFrame(o);
}

UiFrame LayoutCache::frameOf(const GameObject& o) { return node(o).frame; }

UiFrame LayoutCache::frameOf(const Widget& w) {
  const GameObject& o = w.gameObject();
  const Node& n = node(o);
  // The node's frame was laid out by the object's first widget; a further widget there has its own
  // anchor, size and pivot and needs a frame of its own.
  if (n.widget == &w || n.isRoot) return n.frame;
  return frameIn(o, &w, parentFrameOf(o));
}

Vec2 LayoutCache::toScreen(const UIRoot* root, const Engine& engine, Vec2 canvas) {
  // Only the last root is remembered, which suits runs of widgets under one root; haveScreen_
  // tells an empty memory from a stored null root.
  if (!haveScreen_ || root != screenRoot_) {
    screenRoot_ = root;
    haveScreen_ = true;
    screenSize_ = root ? root->screenSize() : screenSizeOf(engine);
    screenScale_ = canvasScale(root);
  }
  return canvas * screenScale_ + screenSize_ * 0.5f;
}

Rect LayoutCache::screenRect(const Widget& w) {
  UiFrame f = frameOf(w);
  Rect r = rectOf(f);
  const Engine& e = w.gameObject().scene().engine();
  return {toScreen(f.root, e, r.min), toScreen(f.root, e, r.max)};
}

float LayoutCache::finalAlpha(const Widget& w) {
  GameObject* parent = w.gameObject().parent();
  // Starts from the parent's node, so widgets on the same object do not fade each other. A colour
  // alpha of 0.8, an alpha of 0.5 and 0.5 from above give 0.2.
  return w.color.a * w.alpha * (parent ? node(*parent).alphaBelow : 1.0f);
}

bool LayoutCache::hiddenByFollow(const GameObject& o) { return node(o).hidden; }

const Panel* LayoutCache::panelOf(const GameObject& o) { return node(o).panel; }

}  // namespace ui

float Widget::cascadedAlpha() const {
  float a = alpha;
  for (const Transform* t = transform().parent(); t; t = t->parent()) a *= ownWidgetAlpha(t->gameObject());
  return a;
}

float Widget::finalAlpha() const { return color.a * cascadedAlpha(); }

Color Widget::finalColor() const {
  Color c = color;
  c.a = finalAlpha();
  return c;
}

bool Widget::visible() const { return isActiveAndEnabled() && finalAlpha() > kMinVisibleAlpha; }

UiFrame Widget::frame() const { return frameWith(gameObject(), this); }

Rect Widget::canvasRect() const { return rectOf(frame()); }

float Widget::canvasScale() const { return ui::canvasScale(ui::rootOf(gameObject())); }

Rect Widget::screenRect() const {
  UiFrame f = frame();
  Rect r = rectOf(f);
  const Engine& e = engine();
  return {ui::canvasToScreen(f.root, e, r.min), ui::canvasToScreen(f.root, e, r.max)};
}

// May run many times for one widget; addWidget() turns away one that this scene's UiSystem already
// holds.
void Widget::onEnable() { scene().system<UiSystem>().addWidget(this); }

}  // namespace pg
