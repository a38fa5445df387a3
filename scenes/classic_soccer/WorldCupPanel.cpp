/*
 * Builds the online world cup's screens and the promotion panel for the classic menu. One
 * globalWorldCup component sits on a holder under the UI root; the menu's button, the daily match
 * widget, the main page and the country page all call it or are stored in its fields, and it does
 * the work at run time. The promotion has its own holder and tolvar_ads component in the same
 * pattern. Both parts are reached through a single call that needs "UI Root" and the menu panel to
 * exist.
 */
#include "scenes/classic_soccer/WorldCupPanel.h"

#include <string>

#include "online/globalWorldCup.h"
#include "online/tolvar_ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;

const pg::Color kDim{0.05f, 0.07f, 0.12f, 0.94f};
const pg::Color kInk{0.1f, 0.1f, 0.15f, 1};

// Adds a label and sets its Label's width as well, so that a long status line and a short team
// name each get their own room.
pg::GameObject* line(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                     const std::string& value, int size, float width) {
  auto* o = hud::label(s, name, parent, at, value, size);
  o->getComponent<pg::Label>()->width = width;
  return o;
}

// Creates the button together with its caption, whose width is set to the button's own. The calls
// spelled scenes::classic::captioned use another helper, which takes a finished button instead.
pg::GameObject* captioned(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                          pg::Component* target, const char* entry, const std::string& caption,
                          pg::Vec2 size = {220, 64}) {
  auto* b = hud::button(s, name, parent, at, "okButton", target, entry, size);
  hud::label(s, name + "Label", b, {}, caption, 22, kInk)->getComponent<pg::Label>()->width = size.x;
  return b;
}

// A screen that only fades: hidden at alpha 0, where it takes no touches.
pg::GameObject* fadedScreen(pg::Scene& s, const char* name, pg::GameObject* parent) {
  // The panel stays active and is hidden by its alpha alone, so the component can fade it in
  // without activating it first.
  auto* screen = hud::panel(s, name, parent, {}, 0);
  // The backdrop is made a touch target over the full 1280 by 720, so that a tap beside the
  // buttons lands on it and not on the menu behind.
  hud::sprite(s, std::string(name) + "_back", screen, {}, "panel", {1280, 720}, kDim)
      ->getComponent<pg::Sprite>()
      ->raycastTarget = true;
  return screen;
}

void buildWorldCup(pg::Scene& s, pg::GameObject* menuPanel, pg::GameObject* uiRoot) {
  auto* holder = s.create("WorldCupRoot", uiRoot);
  // The component has to come first, since the buttons below take it as their click target and the
  // objects are stored in its fields.
  auto* cup = holder->addComponent<game::globalWorldCup>();
  captioned(s, "worldCupButton", menuPanel, {300, 120, 0}, cup, "openWorldCupPanel", "WORLD CUP", {240, 70});

  // Today's match on the menu, shown while in the cup.
  auto* widget = hud::panel(s, "currentMatchMenuWidget", menuPanel, {420, 260, 0}, 0);
  // The widget lives on the menu panel, not under the holder, so it goes away with the menu. It
  // starts at alpha 0.
  cup->currentMatchMenuWidget = widget;
  cup->currentCountryFlag = hud::sprite(s, "currentCountryFlag", widget, {-90, 0, 0}, "", {60, 40});
  cup->opponentCountryFlag = hud::sprite(s, "opponentCountryFlag", widget, {90, 0, 0}, "", {60, 40});
  cup->currentCountryName = line(s, "currentCountryName", widget, {-90, -36, 0}, "", 20, 120);
  cup->opponentCountryName = line(s, "opponentCountryName", widget, {90, -36, 0}, "", 20, 120);
  cup->currentMatchTimeonMenu = line(s, "currentMatchTimeonMenu", widget, {0, 40, 0}, "", 18, 420);
  // Fetched by name from the menu, so that button has to be built before this call. The search
  // also finds it while inactive.
  cup->menuEndessToggleButton = s.findIncludingInactive("endlessToggleButton");

  auto* main = fadedScreen(s, "worldCupMainPanel", holder);
  cup->worldCupMainPanel = main;
  line(s, "worldCupTitle", main, {0, 300, 0}, "WORLD CUP", 40, 600);
  cup->yourStatusBar = line(s, "yourStatusBar", main, {0, 230, 0}, "Choose Your Team !", 26, 900);
  cup->countryStatsBar = line(s, "countryStatsBar", main, {0, 190, 0}, "", 20, 900);
  // The four team and cup buttons form a column at x -360, 80 apart from y 120 down to -120.
  cup->yourCountryButton =
      captioned(s, "yourCountryButton", main, {-360, 120, 0}, cup, "chooseCountryPanelOpen", "YOUR TEAM");
  cup->joinToCupButton = captioned(s, "joinToCupButton", main, {-360, 40, 0}, cup, "joinToCup", "JOIN");
  cup->leaveToCupButton = captioned(s, "leaveToCupButton", main, {-360, -40, 0}, cup, "leaveToCup", "LEAVE");
  cup->refreshButton = captioned(s, "refreshButton", main, {-360, -120, 0}, cup, "refreshAllLists", "REFRESH");
  // The top-ten widget and the fixture widget share the same place at x 200. The fixture starts at
  // alpha 0, so the top ten is what shows first; the two have to be swapped, never shown together.
  auto* features = hud::panel(s, "featuresWidget", main, {200, 0, 0});
  cup->featuresWidget = features;
  line(s, "top10Title", features, {0, 150, 0}, "TOP 10", 28, 400);
  cup->top10List = line(s, "top10List", features, {0, -20, 0}, "", 22, 400);
  auto* fixture = hud::panel(s, "fullFixtureWidget", main, {200, 0, 0}, 0);
  cup->fullFixtureWidget = fixture;
  // These two labels are not stored in a field of the cup. Their names under the fixture widget
  // are the one handle this code leaves, so treat the names as fixed.
  line(s, "Table", fixture, {-80, -20, 0}, "", 22, 320);
  line(s, "Points", fixture, {160, -20, 0}, "", 22, 100);
  scenes::classic::captioned(s, hud::button(s, "worldCupCloseButton", main, {-580, 320, 0}, "backButton", cup, "closeWorldCupPanel", {80, 80}), "BACK");

  // Forty-eight country buttons in six rows of eight; each passes its own name,
  // which the countries reply sets to the country's code.
  auto* choose = fadedScreen(s, "chooseCountryPanel", holder);
  cup->chooseCountryPanel = choose;
  line(s, "chooseCountryTitle", choose, {0, 310, 0}, "CHOOSE YOUR TEAM", 36, 700);
  // The component keeps one list per row; this table of pointers lets the loop choose the list by
  // r.
  std::vector<pg::Ref<pg::GameObject>>* rows[] = {&cup->countryButtons1, &cup->countryButtons2,
                                                 &cup->countryButtons3, &cup->countryButtons4,
                                                 &cup->countryButtons5, &cup->countryButtons6};
  // The handlers hold a Ref and test it at click time, instead of keeping a raw pointer to a
  // component that may be gone.
  pg::Ref<game::globalWorldCup> cupRef = cup;
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 8; ++k) {
      // The starting name is a running number: row 2, column 3 gives country_19, placed at x =
      // -490 + 420 = -70 and y = 220 - 180 = 40.
      const std::string name = "country_" + std::to_string(r * 8 + k);
      auto* b = hud::button(s, name, choose, {-490.0f + 140 * k, 220.0f - 90 * r, 0}, "countryButton", nullptr, "",
                            {120, 76});
      pg::Ref<pg::GameObject> self = b;
      // The name is read when the button is pressed, not when it is built. Capturing it here would
      // send the placeholder country_19 instead of the code set later.
      b->getComponent<pg::Button>()->addOnClick([cupRef, self] {
        if (cupRef && self) cupRef->chooseCountry(self->name);
      });
      // Each button has children with these same two names, so a search for them has to start at
      // the button; a search over the scene could hit another country's.
      hud::sprite(s, "Sprite", b, {0, 10, 0}, "", {60, 40});
      line(s, "CountryName", b, {0, -26, 0}, "", 18, 120);
      rows[r]->push_back(b);
    }
  scenes::classic::captioned(s, hud::button(s, "chooseCountryCloseButton", choose, {-580, 320, 0}, "backButton", cup, "chooseCountryPanelClose",
              {80, 80}), "BACK");
}

// Unlike the world cup's pages, this panel is also set inactive, so showing it takes activation as
// well as alpha. The picture is itself the button that opens the store link, with a separate
// button to close.
void buildPromotion(pg::Scene& s, pg::GameObject* uiRoot) {
  auto* holder = s.create("tolvar_ads", uiRoot);
  auto* ads = holder->addComponent<game::tolvar_ads>();
  // Makes the component check for a promotion when it starts, with no button press needed.
  ads->checkAtStart = true;
  auto* panel = fadedScreen(s, "AdsUnitInGamePanel", holder);
  panel->setActive(false);
  ads->AdsUnitInGamePanel = panel;
  ads->AdsUnitInGame = hud::button(s, "AdsUnitInGame", panel, {0, 20, 0}, "", ads, "linkOpeningOnStore", {960, 540});
  hud::button(s, "AdsUnitInGameCloseButton", panel, {520, 300, 0}, "closeButton", ads, "reklamKapa", {80, 80});
}

}  // namespace

void buildWorldCupAndPromotion(pg::Scene& s, pg::GameObject* menuPanel) {
  auto* uiRoot = s.find("UI Root");
  buildWorldCup(s, menuPanel, uiRoot);
  buildPromotion(s, uiRoot);
}

}  // namespace scenes
