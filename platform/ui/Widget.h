#pragma once
// Widgets: rectangles on the canvas of a "UI Root", positioned by their
// object's transform. Canvas units are the root's reference resolution;
// canvas (0, 0) is the centre of the screen, y up.
//
// Layout: an object's canvas origin is its parent's origin plus its local
// position (x, y) times the parent's accumulated scale. A widget adds an
// anchor: the point of the parent's rect (0..1 on each axis) that its local
// position is measured from; the default (0.5, 0.5) is the parent's pivot
// for centred parents. Its rect is width x height around its origin, placed
// by its pivot. Rotation is kept for drawing; hit tests use the unrotated rect.
//
// Alpha: alpha cascades from parents to children through every widget on
// the way (a panel fades everything under it); the colour's own alpha tints
// only its widget. finalAlpha() is what the renderer and the hit test use.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class UIRoot;
class UiSystem;
class Panel;
struct PointerEvent;

// Which scene's UiSystem a component is registered with (its serial); a copy
// of the component, or one carried into another scene, registers anew.
struct UiRegistration {
  uint64_t serial = 0;
  UiRegistration() = default;
  UiRegistration(const UiRegistration&) {}
  UiRegistration& operator=(const UiRegistration&) { return *this; }
};

// At or below this final alpha a widget is neither drawn nor touched.
inline constexpr float kMinVisibleAlpha = 0.001f;

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return !(max.x > min.x) || !(max.y > min.y); }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where an object sits on the canvas.
struct UiFrame {
  Vec2 origin{0, 0};       // canvas point of the object's position
  Vec2 scale{1, 1};        // canvas units per local unit
  Vec2 size{0, 0};         // the nearest rect (own or inherited), local units
  Vec2 pivot{0.5f, 0.5f};  // of that rect
  float rotation = 0;      // accumulated z rotation, degrees
  const UIRoot* root = nullptr;
};

class Widget : public Behaviour {
 public:
  PG_COMPONENT(Widget)

  float width = 100;
  float height = 100;
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchor{0.5f, 0.5f};
  // Higher draws on top; ties go by creation order (later on top).
  int depth = 0;
  Color color = Color::white();
  float alpha = 1;
  // Takes touches (and so covers what is under it) while visible.
  bool raycastTarget = true;

  void setSize(float w, float h) {
    width = w;
    height = h;
  }
  Vec2 size() const { return {width, height}; }

  // color.a x alpha x every ancestor widget's alpha.
  float finalAlpha() const;
  // alpha x every ancestor widget's alpha (what this widget passes to children).
  float cascadedAlpha() const;
  Color finalColor() const;
  // Active, enabled and not fully transparent.
  bool visible() const;

  UiFrame frame() const;
  Rect canvasRect() const;
  Rect screenRect() const;
  // Canvas units to screen pixels of this widget's root.
  float canvasScale() const;

  // Registers with the scene's UiSystem; a subclass that overrides it calls it.
  void onEnable() override;

 private:
  UiRegistration registration_;
  friend class UiSystem;
};

// An alpha group: fades (and with a size, covers) everything under it. Its
// depth orders it among its siblings; widgets inside are drawn over it.
class Panel : public Widget {
 public:
  PG_COMPONENT(Panel)
  Panel() {
    width = 0;
    height = 0;
  }
};

// A component that takes presses of the widget it sits on (or of a widget
// below it in the hierarchy): buttons, toggles, sliders, sticks, fields.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False: the hit test passes through to what lies under it.
  virtual bool acceptsPointer() const = 0;
  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerDrag(const PointerEvent&) {}
  // over: the pointer went up over this handler (a click), not elsewhere or cancelled.
  virtual void pointerUp(const PointerEvent&, bool /*over*/) {}
};

namespace ui {
// Layout of any object, widget or not.
UiFrame frameOf(const GameObject& object);
// The root a canvas object belongs to (nearest UIRoot above it), or null.
const UIRoot* rootOf(const GameObject& object);
Vec2 screenToCanvas(const UIRoot* root, const Engine& engine, Vec2 screen);
Vec2 canvasToScreen(const UIRoot* root, const Engine& engine, Vec2 canvas);
float canvasScale(const UIRoot* root);
// Local position that puts the object's origin at the canvas point.
Vec3 localPositionFor(const GameObject& object, Vec2 canvasPoint);
// The pointer handler on this object or its nearest ancestor that has one.
PointerHandler* handlerOf(const GameObject& object);
Component* handlerComponentOf(const GameObject& object);

// What a component is to the UI, worked out once per class (casts across a
// whole canvas on every touch and frame would otherwise dominate).
enum UiKind : unsigned {
  kUiWidget = 1,
  kUiPanel = 2,
  kUiRoot = 4,
  kUiFollow = 8,
  kUiHandler = 16,
};
unsigned kindOf(const Component& c);

// Remembers what it has worked out about each object (frame, alphas, panel,
// follow) for one pass over many widgets (a hit test, a draw list) while
// nothing moves, so shared ancestors are worked out once.
class LayoutCache {
 public:
  explicit LayoutCache(size_t expectedObjects = 0) { nodes_.reserve(expectedObjects); }
  UiFrame frameOf(const GameObject& object);
  UiFrame frameOf(const Widget& widget);
  Rect screenRect(const Widget& widget);
  float finalAlpha(const Widget& widget);
  // Under a follow whose target is off screen.
  bool hiddenByFollow(const GameObject& object);
  // The first panel on the object, or null.
  const Panel* panelOf(const GameObject& object);

 private:
  struct Node {
    const Widget* widget = nullptr;  // the first widget, which lays the object out
    const Panel* panel = nullptr;
    bool isRoot = false;
    bool hidden = false;      // under an off-screen follow
    float alphaBelow = 1;     // what the object's widgets and its ancestors pass to children
    UiFrame frame;
  };
  const Node& node(const GameObject& object);
  UiFrame parentFrameOf(const GameObject& object);
  Vec2 toScreen(const UIRoot* root, const Engine& engine, Vec2 canvas);
  std::unordered_map<const GameObject*, Node> nodes_;
  // The last root's screen size and scale.
  const UIRoot* screenRoot_ = nullptr;
  bool haveScreen_ = false;
  Vec2 screenSize_{0, 0};
  float screenScale_ = 1;
};
}  // namespace ui

}  // namespace pg
