#include "scenes/prefabs/HudWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace scenes::hud {

pg::GameObject* panel(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, float alpha) {
  auto* o = s.create(name, parent);
  o->transform().setLocalPosition(at);
  o->addComponent<pg::Panel>()->alpha = alpha;
  return o;
}

pg::GameObject* label(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                      const std::string& text, int fontSize, pg::Color color) {
  auto* o = s.create(name, parent);
  o->transform().setLocalPosition(at);
  auto* l = o->addComponent<pg::Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->raycastTarget = false;
  return o;
}

pg::GameObject* sprite(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       const std::string& spriteName, pg::Vec2 size, pg::Color color) {
  auto* o = s.create(name, parent);
  o->transform().setLocalPosition(at);
  auto* sp = o->addComponent<pg::Sprite>(spriteName);
  sp->setSize(size.x, size.y);
  sp->color = color;
  sp->raycastTarget = false;
  return o;
}

pg::GameObject* button(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       const std::string& spriteName, pg::Component* target, const std::string& entryName,
                       pg::Vec2 size) {
  auto* o = sprite(s, name, parent, at, spriteName, size);
  o->getComponent<pg::Sprite>()->raycastTarget = true;
  auto* b = o->addComponent<pg::Button>();
  b->pressScale = 0.9f;
  alsoOnClick(o, target, entryName);
  return o;
}

void alsoOnClick(pg::GameObject* button, pg::Component* target, const std::string& entryName) {
  auto* b = button ? button->getComponent<pg::Button>() : nullptr;
  if (!b || !target) return;
  pg::Ref<pg::Component> ref(target);
  b->addOnClick([ref, entryName] {
    if (auto* c = ref.get()) c->callByName(entryName);
  });
}

}  // namespace scenes::hud
