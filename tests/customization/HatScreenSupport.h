#pragma once
// The hat screen and its reduced copies in the real menu, for the customization tests.
#include <stdexcept>
#include <string>

#include "customization/CustomizationScreen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "tests/customization/UniformScreenSupport.h"

namespace hat_test {

template <class T>
T& component(testing_support::TestGame& g) {
  auto* o = g.scene().find("Scene");
  auto* c = o ? o->getComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("missing screen component on \"Scene\"");
  return *c;
}
inline game::Customization_2& hats(testing_support::TestGame& g) { return component<game::Customization_2>(g); }

// Both screens have objects of the same names, so tests read them through the component.
inline bool shown(const pg::Ref<pg::GameObject>& o) { return o && o->activeInHierarchy(); }
inline std::string text(const pg::Ref<pg::GameObject>& o) {
  auto* l = o ? o->getComponent<pg::Label>() : nullptr;
  return l ? l->text : "<no label>";
}
// The hat a list shows (-1: none, -2: more than one).
inline int shownHat(const game::CustomizationScreen::ObjectList& list) {
  int hat = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->activeSelf()) hat = hat == -1 ? static_cast<int>(i) : -2;
  return hat;
}

// A returning player's menu with the hat screen open from the customize
// button (through the uniform screen and the hats type tab).
struct HatGame : uniform_test::ScreenGame {
  using uniform_test::ScreenGame::ScreenGame;
  game::Customization_2& hats() { return hat_test::hats(g); }
  void openHats() {
    openFromCustomizeButton();
    ASSERT_TRUE(ui.tap("customizationTypebutton_Hats_1"));
    g.realSeconds(0.2);
    ASSERT_TRUE(shown(hats().customizeMainPanelObj));
    g.scaledSeconds(0.4);  // the uniform screen's close routine ends
  }
};

}  // namespace hat_test
