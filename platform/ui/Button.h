#pragma once
// A button: takes presses of the widget on its object (or of one below it in
// the hierarchy) and calls its click handlers when a press ends over it.
// A button that is not interactable lets touches through and never fires.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Widget.h"

namespace pg {

class Button : public Behaviour, public PointerHandler {
 public:
  // A copy starts unpressed.
  std::unique_ptr<Component> clone() const override;
  const char* typeName() const override { return "Button"; }

  bool interactable = true;
  // Multiplies the object's scale while pressed; 1 leaves it alone.
  float pressScale = 1;
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;

  bool isEnabled() const { return interactable; }
  void setEnabled(bool on) { interactable = on; }
  void addOnClick(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  bool isPressed() const { return pressed_; }
  // Fires the click handlers as a tap would (nothing when not interactable).
  void click();

  bool acceptsPointer() const override;
  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent&, bool over) override;
  void onDisable() override;

 private:
  void endPress();
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

// Calls each handler; one that throws is logged and the others still run.
void callHandlers(const std::vector<std::function<void()>>& handlers, const char* what, const Component* owner);

}  // namespace pg
