#pragma once
// The scene's UI: the registry of widgets, the hit test and pointer routing
// (the Input service hands it each pointer event), the draw list the
// renderer reads, and the per-frame steps of transitions, floating texts,
// follows and the focused text field.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Widget.h"

namespace pg {

class UiTransition;
class FloatingText;
class UiFollow;

struct UiHit {
  Widget* widget = nullptr;           // topmost widget that takes touches here
  PointerHandler* handler = nullptr;  // what the touch reaches (null: covered by a plain widget)
  Component* handlerComponent = nullptr;
};

struct UiDrawItem {
  Widget* widget = nullptr;
  Rect screenRect;
  Color color;  // with the final alpha
  float rotation = 0;
};

class UiSystem : public SceneSystem {
 public:
  // Takes in the UI components already live in the scene (objects carried
  // over from the last scene).
  explicit UiSystem(Scene& scene);
  // After the game's own systems: transitions see this frame's changes.
  int order() const override { return 100; }
  void frameUpdate() override;
  void lateFrame() override;

  // --- hit tests and routing -------------------------------------------------
  UiHit hitTest(Vec2 screen) const;
  // True when the UI took the event (a widget is under a new touch, or the
  // touch is held by a widget); the world does not see it then.
  bool handlePointer(const PointerEvent& e);
  // The handler holding a touch, or null.
  Component* capturedBy(int touchId) const;

  // Visible widgets from bottom to top.
  std::vector<UiDrawItem> drawList() const;
  std::vector<Widget*> widgets() const;

  // --- world to screen ---------------------------------------------------------
  // Screen pixels (x, y) and depth in front of the camera (z; not above 0: behind).
  // Default: the scene's main camera, else a fixed orthographic view centred
  // on the origin, 10 world units high.
  using Projector = std::function<Vec3(Vec3 world)>;
  void setProjector(Projector p) { projector_ = std::move(p); }
  Vec3 worldToScreen(Vec3 world) const;

  // --- focus ---------------------------------------------------------------------
  InputField* focusedField() const { return focused_.get(); }
  void setFocusedField(InputField* f) { focused_ = f; }

  // --- registration (the components do it; repeats are ignored) -------------------------
  void addWidget(Widget* w);
  void addTransition(UiTransition* t);
  void addFloatingText(FloatingText* f);
  void addFollow(UiFollow* f);

 private:
  struct Capture {
    Ref<Component> handler;
  };
  void feedFocusedField();
  Scene& scene_;
  uint64_t serial_;
  std::vector<Ref<Widget>> widgets_;
  std::vector<Ref<UiTransition>> transitions_;
  std::vector<Ref<FloatingText>> floatingTexts_;
  std::vector<Ref<UiFollow>> follows_;
  uint64_t compactedAt_ = ~0ull, followsCompactedAt_ = ~0ull;  // Object::deaths() at the last compaction
  std::unordered_map<int, Capture> captures_;
  Ref<InputField> focused_;
  Projector projector_;
  mutable Camera::MainCache mainCamera_;
};

}  // namespace pg
