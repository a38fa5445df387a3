#pragma once
// A headless game with one ad-hoc scene holding a "UI Root", and small
// builders for the widgets the UI tests tap.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace ui_test {

struct UiScene {
  testing_support::TestGame game{testing_support::bareOptions()};
  testing_support::UiDriver ui{game};
  pg::Scene* scene = nullptr;
  pg::GameObject* root = nullptr;

  explicit UiScene(const std::function<void(pg::Scene&, pg::GameObject& root)>& build = {}) {
    scene = &game.loadBuilt("UiTest", [this, build](pg::Scene& s) {
      root = pg::UIRoot::create(s);
      if (build) build(s, *root);
    });
    game.frames(1);
  }
  pg::Input& input() { return pg::Input::of(game.engine()); }
  pg::UiSystem& system() { return scene->system<pg::UiSystem>(); }
  // Active or not; "a/b" paths too.
  pg::GameObject* find(const std::string& name) {
    size_t slash = name.find('/');
    if (slash == std::string::npos) return scene->findIncludingInactive(name);
    pg::GameObject* top = scene->findIncludingInactive(name.substr(0, slash));
    pg::Transform* t = top ? top->transform().find(name.substr(slash + 1)) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T* get(const std::string& name) {
    pg::GameObject* o = find(name);
    return o ? o->getComponent<T>() : nullptr;
  }
};

// A sprite at a canvas position.
inline pg::GameObject* makeSprite(pg::Scene& s, pg::GameObject* parent, const std::string& name, pg::Vec2 pos,
                                  pg::Vec2 size) {
  pg::GameObject* o = s.create(name, parent);
  o->transform().setLocalPosition({pos.x, pos.y, 0});
  o->addComponent<pg::Sprite>(name)->setSize(size.x, size.y);
  return o;
}

// A sprite with a button that counts its clicks into *clicks.
inline pg::GameObject* makeButton(pg::Scene& s, pg::GameObject* parent, const std::string& name, pg::Vec2 pos,
                                  pg::Vec2 size, int* clicks) {
  pg::GameObject* o = makeSprite(s, parent, name, pos, size);
  auto* b = o->addComponent<pg::Button>();
  if (clicks) b->addOnClick([clicks] { ++*clicks; });
  return o;
}

// A full-screen sprite (a panel's background) that covers what lies under it.
inline pg::GameObject* makeCover(pg::Scene& s, pg::GameObject* parent, const std::string& name) {
  pg::GameObject* o = s.create(name, parent);
  auto* sprite = o->addComponent<pg::Sprite>("background");
  sprite->setSize(1280, 720);
  return o;
}

// Screen point of the centre of an object's widget.
inline pg::Vec2 centreOf(pg::GameObject* o) { return o->getComponent<pg::Widget>()->screenRect().center(); }

}  // namespace ui_test
