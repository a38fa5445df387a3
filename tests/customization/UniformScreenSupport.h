#pragma once
// The uniform screen in the real menu, for the customization tests.
#include <functional>
#include <memory>
#include <stdexcept>

#include "customization/Customization.h"
#include "platform/render/MeshRenderer.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

namespace uniform_test {

using Slot = game::Customization::Slot;
inline const auto& kSlots = game::Customization::slots();

inline game::Customization& screen(testing_support::TestGame& g) {
  auto* o = g.scene().find("Scene");
  auto* c = o ? o->getComponent<game::Customization>() : nullptr;
  if (!c) throw std::runtime_error("no Customization on \"Scene\"");
  return *c;
}

// The texture a figure wears: a preview figure's through its "Base_mesh", a
// menu figure's on itself.
inline std::shared_ptr<pg::Texture2D> worn(const pg::Ref<pg::GameObject>& figure) {
  pg::GameObject* o = figure.get();
  if (auto* mesh = o ? o->transform().find("Base_mesh") : nullptr) o = &mesh->gameObject();
  auto* skin = o ? o->getComponent<pg::SkinnedMeshRenderer>() : nullptr;
  const pg::Material* m = skin ? skin->drawMaterial() : nullptr;
  return m ? m->mainTexture : nullptr;
}

// A returning player's menu, loaded; `before` runs on the store first.
struct ScreenGame {
  explicit ScreenGame(std::function<void(testing_support::TestGame&)> before = {}) {
    menu_test::skipFirstUse(g);
    g.prefs().setInt("spcToCustNumExecuteFirstTimeClick_v196", 1);  // past the hats tutorial
    if (before) before(g);
    menu_test::loadMenu(g);
  }
  game::Customization& screen() { return uniform_test::screen(g); }
  // The home screen's customize button opens the uniform screen.
  void openFromCustomizeButton() {
    ASSERT_TRUE(ui.tap("customizeButton"));
    g.realSeconds(0.2);  // the panel fades in
    ASSERT_TRUE(menu_test::active(g, "uniformScreen"));
  }

  testing_support::TestGame g;
  testing_support::UiDriver ui{g};
};

}  // namespace uniform_test
