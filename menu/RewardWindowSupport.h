#pragma once
// Small pieces the reward windows share: showing an object, wiring a press to
// the window, a simulated press, and the menu controller on "Scene".
#include "menu/MenuController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace game::reward_window {

inline void setShown(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

// The press calls fn with the window while the window lives.
template <class Window, class F>
void onPress(pg::GameObject* button, Window& owner, F fn) {
  auto* b = button ? button->getComponent<pg::Button>() : nullptr;
  if (!b) return;
  pg::Ref<Window> self(&owner);
  b->addOnClick([self, fn] {
    if (auto* w = self.get()) fn(*w);
  });
}

// A simulated press runs the button's listeners whether or not it is shown.
inline void simulatePress(pg::GameObject* button, const pg::Component* owner) {
  if (auto* b = button ? button->getComponent<pg::Button>() : nullptr) pg::callHandlers(b->onClick, "press", owner);
}

// Looked up at every use, so a window serves whichever menu is loaded.
inline MenuController* menuOf(const pg::Component& c) {
  auto* host = c.scene().find("Scene");
  return host ? host->getComponent<MenuController>() : nullptr;
}

}  // namespace game::reward_window
