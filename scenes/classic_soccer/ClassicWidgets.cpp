/*
 * Builds the pieces the scene's screens share out of the hud makers. A screen starts switched off,
 * with its fading widget at zero alpha, and gets its backdrop before callers add their own widgets
 * to it.
 */
#include "scenes/classic_soccer/ClassicWidgets.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes::classic {

namespace {
const pg::Color kDim{0.05f, 0.07f, 0.12f, 0.92f};
}

pg::GameObject* screen(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                       pg::GameObject** panelOut) {
  auto* panel = hud::panel(s, panelName, parent);
  // std::string compares the text, not the pointers. Equal names, as with bagOpenPanel, make one
  // object serve as both panel and faded widget, so the caller gets the same pointer twice.
  auto* faded = panelName == std::string(fadedName) ? panel : hud::panel(s, fadedName, panel, {}, 0);
  if (faded == panel) faded->getComponent<pg::Widget>()->alpha = 0;
  backdrop(s, faded, std::string(fadedName) + "_back");
  panel->setActive(false);
  *panelOut = panel;
  return faded;
}

pg::GameObject* backdrop(pg::Scene& s, pg::GameObject* parent, const std::string& name) {
  auto* back = hud::sprite(s, name, parent, {}, "panel", {1280, 720}, kDim);
  back->getComponent<pg::Sprite>()->raycastTarget = true;
  return back;
}

pg::GameObject* captioned(pg::Scene& s, pg::GameObject* button, const std::string& caption) {
  auto* label = hud::label(s, button->name + "Label", button, {}, caption, 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
  // The caption's box is the button's, so a word wraps or fits by the button's width, not a default one.
  if (auto* b = button->getComponent<pg::Widget>()) label->getComponent<pg::Widget>()->setSize(b->width, b->height);
  return button;
}

}  // namespace scenes::classic
