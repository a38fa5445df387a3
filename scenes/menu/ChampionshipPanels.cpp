/*
 * Fills the menu's championship panels and links the menu with the championship mode. The mode
 * panel starts either three random games or the choice of five; the slots built here are handed to
 * the mode for the reveal, and the controls for choosing are placed over the game list, switched
 * off. Last, the existing game tiles are gathered for the menu. The panels and the tiles have to
 * be there already, as this code adds to them and creates neither.
 */
#include "scenes/menu/ChampionshipPanels.h"

#include <string>

#include "menu/GameTable.h"
#include "menu/H_ScrollListMenu.h"
#include "menu/MenuController.h"
#include "modes/ChampionshipMode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/menu/MenuPalette.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

using namespace menu_look;
constexpr pg::Color kTitle{1, 0.85f, 0.3f, 1};
constexpr pg::Color kSlot{0.1f, 0.11f, 0.17f, 1};

// A card with a heading on one of the menu's panels.
void card(pg::Scene& s, pg::GameObject* panel, const std::string& title, pg::Vec2 size) {
  // The heading sits 44 below the card's top edge, at y 186 on a card 460 high.
  hud::sprite(s, "card", panel, {}, "card", size, kCard);
  resize(hud::label(s, "title", panel, {0, size.y / 2 - 44, 0}, title, 34, kTitle), size.x, 50);
}

// Wraps the shared button helper, tints its sprite and gives it a caption as wide as the button.
// The target is either the menu or the mode, and entry names the method on it.
pg::GameObject* button(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       pg::Component* target, const std::string& entry, const std::string& text, pg::Color colour,
                       pg::Vec2 size) {
  auto* b = hud::button(s, name, parent, at, "button", target, entry, size);
  b->getComponent<pg::Sprite>()->color = colour;
  resize(hud::label(s, "caption", b, {}, text, 24, kDark), size.x, 40);
  return b;
}

// A row of empty slots, each a dark frame the revealed tile drops into.
std::vector<pg::Ref<pg::GameObject>> slots(pg::Scene& s, pg::GameObject* panel, const std::string& prefix, int n,
                                           bool questionMarks) {
  std::vector<pg::Ref<pg::GameObject>> out;
  // Slots are 200 wide, so three stand 100 apart and five 20 apart, which still fits the 1220 wide
  // card.
  const float step = n == 3 ? 300.0f : 220.0f;
  for (int k = 1; k <= n; ++k) {
    // Subtracting the middle, (n + 1) / 2, centres the row: three slots give x -300, 0 and 300,
    // five give -440 to 440. The division is by 2.0f, so an even count would centre as well.
    const float x = step * (static_cast<float>(k) - (n + 1) / 2.0f);
    auto* slot = hud::sprite(s, prefix + std::to_string(k), panel, {x, -10, 0}, "slot", {200, 150}, kSlot);
    hud::label(s, "slotNumber", slot, {0, 100, 0}, std::to_string(k), 26, kGrey);
    // Added for the random games, which are unknown until revealed; the player has picked the
    // other five.
    if (questionMarks) hud::label(s, "csQuestionmarkText", slot, {}, "?", 72, kGold);
    // Pushed from left to right, so index 0 is the slot numbered 1.
    out.push_back(slot);
  }
  return out;
}

}  // namespace

// Reads its panels and roots from the menu's fields and uses most of them untested, so they have
// to be assigned before the call.
void buildChampionshipPanels(pg::Scene& s, game::MenuController& m, game::ChampionshipMode& cs) {
  cs.menuController = &m;

  // The mode panel: three random games, five chosen ones, or back.
  auto* modes = m.championShipModePanel.get();
  card(s, modes, "CHAMPIONSHIP", {900, 460});
  resize(hud::label(s, "caption", modes, {0, 110, 0}, "Points for every game, a champion at the end", 24), 800, 40);
  button(s, "csRandomGamesButton", modes, {-200, -10, 0}, &cs, "Cs_1_Random", "3 RANDOM", kGold, {300, 110});
  button(s, "csSelectableGamesButton", modes, {200, -10, 0}, &cs, "Cs_2_Selectable", "CHOOSE 5", kBlue, {300, 110});
  // Closing goes to the menu, while the two choices above go to the mode.
  button(s, "csCloseButton", modes, {390, 180, 0}, &m, "championShipClose2", "X", kGrey, {60, 60});

  // The reveal panels and the notice shown before the first game loads.
  auto* random = m.championShipRandomGamesModePanel.get();
  card(s, random, "YOUR THREE GAMES", {1100, 460});
  cs.randomGameList = slots(s, random, "randomGameSlot_", 3, true);
  auto* chosen = m.championShipSelectableGamesModePanel.get();
  card(s, chosen, "YOUR FIVE GAMES", {1220, 460});
  cs.selectableGameList = slots(s, chosen, "selectableGameSlot_", 5, false);
  // Hung on the UI root and not on a reveal panel, so one notice serves both the random and the
  // chosen series.
  auto* starting = hud::label(s, "championShipStartingObj", s.find("UI Root"), {0, -190, 0}, "GET READY!", 44, kGreen);
  resize(starting, 700, 60);
  starting->setActive(false);
  cs.championShipStartingObj = starting;

  // The game list's championship button opens the mode panel.
  if (auto* open = m.championShipModeButton.get()) {
    // The button already exists as a plain widget, so it is made touchable and given a Button
    // before the click is attached. If the menu has none, the step is skipped.
    open->getComponent<pg::Widget>()->raycastTarget = true;
    open->addComponent<pg::Button>();
    hud::alsoOnClick(open, &m, "championShipPanelOpen");
  }

  // The picker's controls, shown over the game list while five games are chosen.
  auto* main = m._mainMenuUI_Root.get();
  m.championShipMode_SelectableSelectGamesText =
      hud::label(s, "championShipMode_SelectableSelectGamesText", main, {0, 262, 0}, "CHOOSE 5 GAMES", 30, kGold);
  resize(m.championShipMode_SelectableSelectGamesText.get(), 900, 44);
  m.championShipMode_SelectableSelectGamesText2 = hud::label(
      s, "championShipMode_SelectableSelectGamesText2", main, {0, 228, 0}, "in the order you want to play them", 20);
  resize(m.championShipMode_SelectableSelectGamesText2.get(), 900, 30);
  m.championShipMode_ResetGamesButton = button(s, "championShipMode_ResetGamesButton", main, {-400, -310, 0}, &m,
                                               "resetSelectableCsMode", "RESET", kGrey, {190, 56});
  m.championShipMode_SelectableCancelButton = button(s, "championShipMode_SelectableCancelButton", main,
                                                     {400, -310, 0}, &m, "cancelSelectableCsMode", "CANCEL",
                                                     kGrey, {190, 56});
  // The four controls belong to the choosing stage and are switched off together; a control added
  // to that stage needs a place in this list too, or it would show over the normal game list.
  for (auto* o : {m.championShipMode_SelectableSelectGamesText.get(), m.championShipMode_SelectableSelectGamesText2.get(),
                  m.championShipMode_ResetGamesButton.get(), m.championShipMode_SelectableCancelButton.get()})
    o->setActive(false);

  // The home screen's one-person series of three random games.
  button(s, "homeButton_BattleRoyale", m._homeUI_Root.get(), {330, -260, 0}, &m, "homeMenu_BattleRoyaleGo",
         "BATTLE ROYALE", kGold, {240, 64});

  // The tiles in list order; each keeps itself under its list.
  m.championshipPlayableGamesList.clear();
  // A tile is found by its game id written as its object name. Ids with no tile are skipped, so
  // positions in the list need not match the table: if the second game has no tile, the third
  // takes index 1.
  for (const auto& e : game::kGameTable) {
    auto* tile = s.findIncludingInactive(std::to_string(e.id));
    if (!tile) continue;
    auto* list = tile->transform().parent();
    // The parent's name is recorded so the tile knows its own list. A tile without a parent gets
    // no such script but still counts as playable.
    if (list) tile->addComponent<game::H_ScrollListMenu>()->thisUIObjName = list->gameObject().name;
    m.championshipPlayableGamesList.push_back(tile);
  }
}

}  // namespace scenes
