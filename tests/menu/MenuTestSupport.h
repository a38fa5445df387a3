#pragma once
// Helpers for walking the real menu scene headless.
#include <string>

#include "menu/MenuController.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Label.h"
#include "tests/support/TestGame.h"

namespace menu_test {

inline game::MenuController& menu(testing_support::TestGame& g) {
  auto* o = g.scene().find("Scene");
  auto* m = o ? o->getComponent<game::MenuController>() : nullptr;
  if (!m) throw std::runtime_error("no MenuController on \"Scene\"");
  return *m;
}

// A returning player who has been through the first-use gates.
inline void skipFirstUse(testing_support::TestGame& g) { g.prefs().setInt("inFirstLanguageSelected", 1); }

inline game::MenuController& loadMenu(testing_support::TestGame& g) {
  g.load("MainMenu");
  g.frames(1);
  return menu(g);
}

inline void pressBack(testing_support::TestGame& g) {
  auto& in = pg::Input::of(g.engine());
  in.pressKey(pg::Key::Back);
  in.releaseKey(pg::Key::Back);
  g.frames(1);
}

// Taps the button on the named active object.
inline void tap(testing_support::TestGame& g, const std::string& name) {
  auto* o = g.scene().find(name);
  if (!o) throw std::runtime_error("no active object named " + name);
  auto* b = o->getComponent<pg::Button>();
  if (!b) throw std::runtime_error(name + " has no button");
  b->click();
}

inline std::string labelText(testing_support::TestGame& g, const std::string& name) {
  // Paths ("56/selectedCsGameRow") are found among active objects.
  auto* o = name.find('/') != std::string::npos ? g.scene().find(name) : g.scene().findIncludingInactive(name);
  auto* l = o ? o->getComponent<pg::Label>() : nullptr;
  return l ? l->text : std::string("<no label>");
}

inline bool active(testing_support::TestGame& g, const std::string& name) {
  auto* o = g.scene().findIncludingInactive(name);
  return o && o->activeInHierarchy();
}

}  // namespace menu_test
