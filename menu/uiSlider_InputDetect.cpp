/*
 * Hands a press on a tile part to the menu controller as the part's root object, or just logs when
 * no controller is set.
 */
#include "menu/uiSlider_InputDetect.h"

#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void uiSlider_InputDetect::onMouseDown() {
  pg::logLine("hebe");
  auto* m = mController.get();
  if (!m) {
    pg::logLine("uiSlider_InputDetect: no menu controller to select the tile");
    return;
  }
  m->selectGame(&transform().root().gameObject());
}

}  // namespace game
