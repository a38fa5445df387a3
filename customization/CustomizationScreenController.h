#pragma once
// The category screen: per seat and kind a row of items. Activating its
// object opens it on seat 1 and the last kind shown; the seat buttons switch
// the seat, the kind buttons the row, and the seat buttons wear the seats'
// colours.
#include <array>
#include <vector>

#include "customization/CustomizationType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pg {
class Sprite;
}

namespace game {

class CustomizationController;

class CustomizationScreenController : public pg::Behaviour {
 public:
  PG_COMPONENT(CustomizationScreenController)
  using ObjectList = std::vector<pg::Ref<pg::GameObject>>;

  std::array<pg::Ref<CustomizationController>, 4> playerControllers;
  ObjectList player1Sliders, player2Sliders, player3Sliders, player4Sliders;
  ObjectList playerButtonIndicators;
  ObjectList typeButtonIndicators;
  std::array<pg::Ref<pg::Sprite>, 4> playerSelectionButtons;
  int activePlayerID = 1;
  customizationType activeType = customizationType::color;
  ObjectList openSliders;

  void onEnable() override;
  void onDisable() override;

  void openPlayerSlider(CustomizationController* controller);
  void openSlider(customizationType type);
  pg::GameObject* selectSlider(const ObjectList& rows, customizationType type) const;
  void resetIndicators(const ObjectList& objects);
  void resetTypeIndicators(pg::GameObject* marker);
  void closeAllSliders();
  // Each seat button in the table colour of its seat's colour id.
  void swapColors(int seat1, int seat2, int seat3, int seat4);

 private:
  const ObjectList* rowsOf(int seat) const;
  void refreshCategories(CustomizationController* controller);
};

}  // namespace game
