#pragma once
// The touch handler of a game tile whose parts are pressed through their
// colliders: a press on any part selects the tile, which is the root object
// of the touched part.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class MenuController;

class uiSlider_InputDetect : public pg::Behaviour {
 public:
  PG_COMPONENT(uiSlider_InputDetect)
  pg::Ref<MenuController> mController;

  void onMouseDown() override;
  void remapReferences(const pg::CloneMap& map) override { map.remap(mController); }
};

}  // namespace game
