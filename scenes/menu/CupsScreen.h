#pragma once
#include "platform/core/Scene.h"

namespace pg {
class Component;
}

namespace game {
class Achievements;
class MenuController;
}  // namespace game

namespace scenes {

// The cups on a screen of either menu: their rewards, titles, explanations
// and looks, the podium, the thirty cups, the claim markers, the page arrows
// and counter, and the inspection panel (returned), whose back button calls
// "closeCupsExplanationModeScreen" of host. A claim pays through the party
// menu, so only its screen (withClaim) gets the claim button.
pg::GameObject* buildCups(pg::Scene& scene, pg::GameObject* screen, pg::Component& host, game::Achievements& cups,
                          bool withClaim);

// The cups screen of the menu: thirty cups on a podium, three to a page, the
// page arrows and counter, the claim markers and the inspection panel; fills
// the cups' rewards, titles and explanations and the home screen's cups button.
void buildCupsScreen(pg::Scene& scene, pg::GameObject* uiRoot, pg::GameObject* home, game::MenuController& menu,
                     game::Achievements& cups);

}  // namespace scenes
