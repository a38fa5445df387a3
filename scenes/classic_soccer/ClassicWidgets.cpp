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
  auto* faded = panelName == std::string(fadedName) ? panel : hud::panel(s, fadedName, panel, {}, 0);
  if (faded == panel) faded->getComponent<pg::Widget>()->alpha = 0;
  auto* backdrop = hud::sprite(s, std::string(fadedName) + "_back", faded, {}, "panel", {1280, 720}, kDim);
  backdrop->getComponent<pg::Sprite>()->raycastTarget = true;
  panel->setActive(false);
  *panelOut = panel;
  return faded;
}

pg::GameObject* captioned(pg::Scene& s, pg::GameObject* button, const std::string& caption) {
  hud::label(s, button->name + "Label", button, {}, caption, 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
  return button;
}

}  // namespace scenes::classic
