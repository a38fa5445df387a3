/*
 * Each maker here creates an object under a parent, places it in local coordinates, adds a widget
 * component and hands the object back so the caller can build on it. A button is a sprite that
 * takes the pointer again and forwards its click, by entry name, to a component. Captions take
 * their size from the button's widget and their wording from the localisation tables, so
 * addHudTexts belongs before the captions that use its keys.
 */
#include "scenes/prefabs/HudWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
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
  // Text often lies on top of a button, so it stays out of raycasts and leaves the click to the
  // plate below.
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
  // sprite() has just switched this off for plain pictures; a button needs it on to receive the
  // click.
  o->getComponent<pg::Sprite>()->raycastTarget = true;
  auto* b = o->addComponent<pg::Button>();
  b->pressScale = 0.9f;
  // The first binding takes the same path as later ones. With a null target the button is still
  // made, but its click does nothing.
  alsoOnClick(o, target, entryName);
  return o;
}

pg::Color textOn(pg::Color plate) {
  // Rec. 709 luma weights, alpha ignored. kGreen gives about 0.63 and gets dark text, kBlue gives
  // about 0.47 and gets white; exactly 0.5 also counts as dark and gets white.
  const float light = 0.2126f * plate.r + 0.7152f * plate.g + 0.0722f * plate.b;
  return light > 0.5f ? pg::Color(0.08f, 0.09f, 0.14f, 1) : pg::Color::white();
}

// A null object passes through as null and one without a widget comes back unchanged, so a chain
// needs no check here.
pg::GameObject* tinted(pg::GameObject* o, pg::Color c) {
  if (auto* w = o ? o->getComponent<pg::Widget>() : nullptr) w->color = c;
  return o;
}

pg::GameObject* caption(pg::Scene& s, pg::GameObject* button, const std::string& key, const std::string& text,
                        int fontSize, pg::Color color) {
  auto* w = button ? button->getComponent<pg::Widget>() : nullptr;
  // The button's widget supplies the size, so without one no caption is made and the caller gets
  // null.
  if (!w) return nullptr;
  auto* o = label(s, "caption", button, {}, text, fontSize, color);
  auto* l = o->getComponent<pg::Label>();
  // Slightly narrower than the plate: a button 180 wide gets a label 172 wide.
  l->setSize(w->width - 8, w->height);
  // The key has to be in place before localize() runs, since that call has no other way to know
  // which text is meant.
  l->localizationKey = key;
  l->localize();
  return o;
}

// Rows are filled by position (en, de, tr, es, fr), so a language left out shifts the later ones
// into the wrong table.
void addTexts(pg::Engine& engine, std::span<const TextRow> rows) {
  auto& l = pg::Localization::of(engine);
  for (const TextRow& r : rows) {
    l.set("English", r.key, r.en);
    l.set("German", r.key, r.de);
    l.set("Turkish", r.key, r.tr);
    l.set("Spanish", r.key, r.es);
    l.set("French", r.key, r.fr);
  }
}

void addHudTexts(pg::Engine& engine) {
  auto& l = pg::Localization::of(engine);
  // This one key stands for the whole set. If its row is renamed or removed, the test must change
  // too, or each call registers everything again.
  if (l.has("English", "hud.resume")) return;
  static constexpr TextRow kRows[] = {
      {"hud.resume", "RESUME", "WEITER", "DEVAM", "SEGUIR", "REPRENDRE"},
      {"hud.rematch", "REMATCH", "REVANCHE", "RÖVANŞ", "REVANCHA", "REVANCHE"},
      {"hud.menu", "MENU", "MENÜ", "MENÜ", "MENÚ", "MENU"},
      {"hud.yes", "YES", "JA", "EVET", "SÍ", "OUI"},
      {"hud.no", "NO", "NEIN", "HAYIR", "NO", "NON"},
      {"hud.tripleGold", "3X GOLD", "3X GOLD", "3X ALTIN", "3X ORO", "3X OR"},
      {"hud.leaveTournament", "Leave the tournament game?", "Das Turnierspiel verlassen?", "Turnuva oyunundan çıkılsın mı?",
       "¿Salir de la partida del torneo?", "Quitter la partie du tournoi ?"},
      {"hud.noRematches", "No rematches left. Watch a video for two more?",
       "Keine Revanchen mehr. Video ansehen für zwei weitere?", "Rövanş hakkın kalmadı. İki hak için video izle?",
       "No quedan revanchas. ¿Ver un vídeo para dos más?", "Plus de revanches. Regarder une vidéo pour deux de plus ?"},
      {"hud.watchVideo", "Watch the video?", "Das Video ansehen?", "Video izlensin mi?", "¿Ver el vídeo?",
       "Regarder la vidéo ?"},
      {"hud.watchForTriple", "Watch a video for triple gold?", "Video ansehen für dreifaches Gold?",
       "Üç kat altın için video izle?", "¿Ver un vídeo para el triple de oro?", "Regarder une vidéo pour le triple d'or ?"},
  };
  addTexts(engine, kRows);
}

void alsoOnClick(pg::GameObject* button, pg::Component* target, const std::string& entryName) {
  auto* b = button ? button->getComponent<pg::Button>() : nullptr;
  if (!b || !target) return;
  // The click may come long after the binding, so the closure keeps a Ref and tests it at click
  // time, and holds its own copy of the entry name.
  pg::Ref<pg::Component> ref(target);
  b->addOnClick([ref, entryName] {
    if (auto* c = ref.get()) c->callByName(entryName);
  });
}

}  // namespace scenes::hud
