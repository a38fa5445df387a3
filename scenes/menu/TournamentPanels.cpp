/*
 * Builds the tournament's menu objects, all hidden at first, and hands them to the two controllers
 * that run it. buildTournamentPanels makes the game-picking texts and cancel button, then calls
 * the builders of the tier panel, the country picker and the bracket, which share the small panel,
 * button and text helpers. Nothing here decides when an object appears: the pointers go into
 * fields of MenuController and TournamentMode, and taps come back to those two. The order of the
 * calls matters for the in-progress markers, whose list the tier panel starts and
 * buildTournamentPanels completes.
 */
#include "scenes/menu/TournamentPanels.h"

#include <string>

#include "menu/MenuController.h"
#include "modes/TournamentMode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/menu/MenuPalette.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

using namespace menu_look;
constexpr pg::Color kTitle{1, 0.85f, 0.3f, 1};
constexpr pg::Color kFlag{0.85f, 0.87f, 0.92f, 1};
constexpr pg::Color kLine{1, 1, 1, 0.18f};

// The country list: codes, button names and flag sprite names; the draw uses the first sixteen.
constexpr const char* kCountries[] = {"TUR", "GER", "FRA", "ESP", "ITA", "ENG", "BRA", "ARG",
                                      "USA", "JPN", "KOR", "NED", "POR", "BEL", "MEX", "CAN"};

// Where each row's flag starts in the chart: the moves are relative to it and
// meet at the two final places (about -99 and 98 across) and the champion's (0).
constexpr float kRowAnchors[] = {-127, -70, 70, 128};
// Chart units to panel units, before the chart's own offset of -150: the semi-final height 36
// lands at 36 * 3 - 150 = -42, the final's 60 at 30 and the champion's 80 at 90. Flags and code
// labels grow with it, so a 30 x 18 flag covers 90 x 54.
constexpr float kChartScale = 3;

// A hidden full-screen panel: the alpha group the tournament opens by activation and fade.
pg::GameObject* panel(pg::Scene& s, const std::string& name, pg::GameObject* parent, const std::string& title,
                      pg::Vec2 card) {
  auto* p = hud::panel(s, name, parent, {}, 0);
  p->getComponent<pg::Widget>()->setSize(1280, 720);
  hud::sprite(s, "shade", p, {}, "square", {1280, 720}, kPanelShade);
  hud::sprite(s, "card", p, {}, "card", card, kCard);
  // The title's centre stays 40 below the card's top edge whatever the card's height: y = 260 on a
  // 600 card, 280 on a 640 one.
  resize(hud::label(s, "title", p, {0, card.y / 2 - 40, 0}, title, 34, kTitle), card.x, 50);
  p->setActive(false);
  return p;
}

// A tap reaches `target` through the string `entry`, so a misspelt entry still compiles. The label
// must keep the name "caption", because the tier buttons and the reward button look it up by that
// name to move it.
pg::GameObject* button(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       pg::Component* target, const std::string& entry, const std::string& text, pg::Color colour,
                       pg::Vec2 size, int fontSize = 24) {
  auto* b = hud::button(s, name, parent, at, "button", target, entry, size);
  b->getComponent<pg::Sprite>()->color = colour;
  resize(hud::label(s, "caption", b, {}, text, fontSize, kDark), size.x, fontSize * 1.6f);
  return b;
}

// A label with a box of its own: `width` across and 1.6 times the font size high, so size 20 gets
// a height of 32.
pg::GameObject* text(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                     const std::string& t, int size, pg::Color c = pg::Color::white(), float width = 600) {
  auto* l = hud::label(s, name, parent, at, t, size, c);
  resize(l, width, size * 1.6f);
  return l;
}

void tierPanel(pg::Scene& s, game::MenuController& m, game::TournamentMode& t, pg::GameObject* root) {
  // The outer object is switched on and off; the inner one fades and holds every control.
  auto* outer = hud::panel(s, "tournamentModePanelObj", root);
  auto* tiers = hud::panel(s, "tournamentModePanel", outer, {}, 0);
  tiers->getComponent<pg::Widget>()->setSize(1280, 720);
  hud::sprite(s, "shade", tiers, {}, "square", {1280, 720}, kPanelShade);
  hud::sprite(s, "card", tiers, {}, "card", {1000, 560}, kCard);
  resize(hud::label(s, "title", tiers, {0, 236, 0}, "TOURNAMENT", 34, kTitle), 1000, 50);
  outer->setActive(false);
  // The menu gets the outer object, the one that is inactive here; the inner one stays active in
  // itself and shows as soon as its parent does.
  m.tournamentModePanel = outer;
  m.tournamentModeCurrentGameName = text(s, "tournamentModeCurrentGameName", tiers, {0, 180, 0}, "", 28, kGold);
  // The shadow is a child of the name label, 2 right and 2 down, so it moves and hides with it. It
  // is a separate label with its own text, which has to be set along with the name's.
  text(s, "tournamentheaderLeftPartShad", m.tournamentModeCurrentGameName.get(), {2, -2, 0}, "", 28,
       pg::Color(0, 0, 0, 0.5f));
  static constexpr pg::Color kTierColours[] = {kGreen, kBlue, kRed};
  // The fees the menu stores at its first start.
  static constexpr const char* kFees[] = {"250 GOLD", "500 GOLD", "1000 GOLD"};
  // The list is read by position: entries 0 to 2 are the markers of tiers 1 to 3, and
  // buildTournamentPanels appends the common one as entry 3. Clearing first keeps these positions
  // right if the panels are built again.
  t.inProgressTournament.clear();
  for (int tier = 1; tier <= 3; ++tier) {
    // Tiers count from 1 and the tables here from 0, hence the tier - 1 below. The level shown
    // comes from the tournament's own row, but the fee is fixed text that has to be kept in step
    // by hand.
    const auto* row = game::TournamentMode::tierRow(tier);
    // Gives -300, 0 and 300; buttons 240 wide leave gaps of 60 and end at 420, inside the card's
    // half width of 500.
    const float x = -300.0f + 300.0f * (tier - 1);
    auto* b = button(s, "Tournament_" + std::to_string(tier), tiers, {x, -10, 0}, &t,
                     "Tournament_" + std::to_string(tier), "TIER " + std::to_string(tier), kTierColours[tier - 1],
                     {240, 220}, 34);
    // Raised from the middle to make room for level, fee and marker, at 10, -40 and -80 in a
    // button that reaches from 110 to -110.
    b->transform().find("caption")->setLocalPosition({0, 60, 0});
    text(s, "tierLevel", b, {0, 10, 0}, "LEVEL " + std::to_string(row->level), 24, kDark, 240);
    text(s, "tierFee", b, {0, -40, 0}, kFees[tier - 1], 22, kDark, 240);
    auto* marker = text(s, "inProgressTournament_" + std::to_string(tier), b, {0, -80, 0}, "IN PROGRESS", 20,
                        pg::Color::white(), 240);
    marker->setActive(false);
    t.inProgressTournament.push_back(marker);
  }
  button(s, "tournamentModePanelCloseButton", tiers, {460, 240, 0}, &m, "tournamentModePanelOut2", "X", kGrey,
         {60, 60});
}

void countryPicker(pg::Scene& s, game::MenuController& m, game::TournamentMode& t, pg::GameObject* root) {
  auto* picker = panel(s, "countrypickPanel", root, "CHOOSE YOUR COUNTRY", {1000, 600});
  t.countrypickPanel = picker;
  // The menu gets the same sixteen codes, in the same order, as the buttons below.
  m.countriesIOC.assign(std::begin(kCountries), std::end(kCountries));
  for (size_t i = 0; i < std::size(kCountries); ++i) {
    // Four columns from -330 to 330 and four rows from 150 down to -180. Entry 6, for example, has
    // column 2 and row 1, so it sits at (110, 40).
    const pg::Vec3 at{-330.0f + 220.0f * static_cast<float>(i % 4), 150.0f - 110.0f * static_cast<float>(i / 4), 0};
    auto* b = hud::sprite(s, kCountries[i], picker, at, kCountries[i], {180, 84}, kFlag);
    // A plain sprite is made tappable by hand here, unlike the other buttons, because the handler
    // must pass on which object was tapped.
    b->getComponent<pg::Sprite>()->raycastTarget = true;
    auto* click = b->addComponent<pg::Button>();
    click->pressScale = 0.9f;
    // The handler outlives this function, so it holds Refs to the menu and the button and tests
    // both before it calls pickCountry.
    pg::Ref<game::MenuController> menu = &m;
    pg::Ref<pg::GameObject> self = b;
    click->addOnClick([menu, self] {
      if (menu && self) menu->pickCountry(self.get());
    });
    text(s, "caption", b, {}, kCountries[i], 30, kDark, 180);
  }
  button(s, "countrypickCloseButton", picker, {460, 260, 0}, &m, "chooseCountryClose", "X", kGrey, {60, 60});
}

void bracket(pg::Scene& s, game::MenuController& m, game::TournamentMode& t, pg::GameObject* root) {
  auto* fixture = panel(s, "fixturPanel", root, "TOURNAMENT", {1120, 640});
  t.fixturPanel = fixture;
  text(s, "gameType_TournamentLabel", fixture, {0, 236, 0}, "", 26, kGold);
  text(s, "champLabelCaption", fixture, {-380, 190, 0}, "CHAMPION", 20, kGrey, 200);
  t.tounamentChampLabel = text(s, "tounamentChampLabel", fixture, {-380, 160, 0}, "", 26, kGold, 200);
  text(s, "runnerupLabelCaption", fixture, {380, 190, 0}, "RUNNER-UP", 20, kGrey, 200);
  t.tounamentRunnerupLabel = text(s, "tounamentRunnerupLabel", fixture, {380, 160, 0}, "", 26, kGold, 200);

  // The chart, in the small units of the flag moves: semi-finals at 36, the final at 60, the champion at 80.
  auto* chart = s.create("fixturChart", fixture);
  // Moves the chart's zero line down, so that the whole climb from the flag row to the champion's
  // place fits on the card.
  chart->transform().setLocalPosition({0, -150, 0});
  chart->transform().setLocalScale({kChartScale, kChartScale, 1});
  for (auto [y, caption] : {std::pair{36.0f, "SEMI-FINALS"}, std::pair{60.0f, "FINAL"}, std::pair{80.0f, "CHAMPION"}})
    hud::sprite(s, std::string("chartLine_") + caption, chart, {0, y - 10, 0}, "square", {300, 0.6f}, kLine);
  // Entry i must be the flag of anchor i, so old entries go before the four are added in order.
  t.cflag_rows.clear();
  for (size_t row = 0; row < 4; ++row) {
    auto* anchor = s.create("flagRowAnchor_" + std::to_string(row), chart);
    anchor->transform().setLocalPosition({kRowAnchors[row], 0, 0});
    // The flag hangs under its anchor, so its local position counts from the row's start and a
    // move can be written without the anchor's x.
    auto* flag = hud::sprite(s, "cflag_row_" + std::to_string(row), anchor, {0, 1, 0}, "", {30, 18}, kFlag);
    auto* code = hud::label(s, "countryCode", flag, {}, "", 9, kDark);
    resize(code, 30, 14);
    t.cflag_rows.push_back(flag);
  }

  // This button, the final's and the reward button share one place, so they are meant to be shown
  // one at a time.
  t.fiksturStartbuttonMatch1 = button(s, "fiksturStartbuttonMatch1", fixture, {0, -260, 0}, &m, "startTournament2",
                                      "PLAY SEMI-FINAL", kGreen, {300, 70});
  t.fiksturStartbuttonMatch2 = button(s, "fiksturStartbuttonMatch2", fixture, {0, -260, 0}, &m, "startTournament3",
                                      "PLAY THE FINAL", kGreen, {300, 70});
  auto* reward = button(s, "getRewardButton", fixture, {0, -260, 0}, &t, "getRewardClaimTournament", "CLAIM", kGold,
                        {300, 70});
  // Shifts the word left so that the amount, centred at 70 and 120 wide, fits beside it within the
  // 300 wide button.
  reward->transform().find("caption")->setLocalPosition({-50, 0, 0});
  t.getRewardButton = reward;
  t.getRewardText = text(s, "getRewardText", reward, {70, 0, 0}, "", 28, kDark, 120);
  // The end results (hidden at every opening) with their prize texts.
  auto result = [&](const char* name, const char* caption, const char* prizeName, pg::Vec3 at) {
    // The prize label is a child of the result text, so it shows and hides with it. A null
    // prizeName gives a null second pointer, as for the semi-final win, where just `first` is
    // used.
    auto* o = text(s, name, fixture, at, caption, 22, pg::Color::white(), 500);
    o->setActive(false);
    return std::pair<pg::GameObject*, pg::GameObject*>{
        o, prizeName ? text(s, prizeName, o, {0, -30, 0}, "", 22, kGold, 200) : nullptr};
  };
  t.startSecondMatchAfterFirstWininTournament =
      result("startSecondMatchAfterFirstWininTournament", "ON TO THE FINAL!", nullptr, {0, -200, 0}).first;
  auto firstLoss = result("getRewardAfterFirstLoseinTournament", "OUT IN THE SEMI-FINAL",
                          "getRewardText_afterEndTournamentFirstLoss", {0, -200, 0});
  auto won = result("getRewardAfterSecondWininTournament", "CHAMPION!", "getRewardText_afterEndTournament",
                    {0, -200, 0});
  auto lost = result("getRewardAfterSecondLoseinTournament", "RUNNER-UP", "getRewardText_afterEndTournamentSecLoss",
                     {0, -200, 0});
  t.getRewardAfterFirstLoseinTournament = firstLoss.first;
  t.getRewardText_afterEndTournamentFirstLoss = firstLoss.second;
  t.getRewardAfterSecondWininTournament = won.first;
  t.getRewardText_afterEndTournament = won.second;
  t.getRewardAfterSecondLoseinTournament = lost.first;
  t.getRewardText_afterEndTournamentSecLoss = lost.second;
  for (auto* o : {t.fiksturStartbuttonMatch1.get(), t.fiksturStartbuttonMatch2.get(), reward}) o->setActive(false);
  button(s, "fixturCloseButton", fixture, {520, 280, 0}, &m, "FixturClose", "X", kGrey, {60, 60});
}

}  // namespace

void buildTournamentPanels(pg::Scene& s, game::MenuController& m, game::TournamentMode& t) {
  // The tournament needs its way back to the menu, so the link is set before anything else is
  // built.
  t.MenuController_ = &m;
  auto* root = s.find("UI Root");
  auto* main = m._mainMenuUI_Root.get();

  // The mode row's button starts the game picking (or reopens an open tournament).
  if (auto* open = m.tournamentModeButton.get()) {
    // The mode button already exists; it is made to take taps here, and the whole step is skipped
    // when the menu has none.
    open->getComponent<pg::Widget>()->raycastTarget = true;
    open->addComponent<pg::Button>();
    hud::alsoOnClick(open, &m, "startTournament");
  }
  t.tournamentMode_SelectAGamesText =
      text(s, "tournamentMode_SelectAGamesText", main, {0, 262, 0}, "CHOOSE A GAME FOR YOUR TOURNAMENT", 30, kGold, 900);
  t.tournamentMode_SelectAGamesText2 = text(s, "tournamentMode_SelectAGamesText2", main, {0, 228, 0},
                                            "a semi-final and a final against three countries", 20,
                                            pg::Color::white(), 900);
  t.tournamentMode_CancelButton = button(s, "tournamentMode_CancelButton", main, {400, -310, 0}, &m,
                                         "cancelTournamentMode", "CANCEL", kGrey, {190, 56});
  for (auto* o : {t.tournamentMode_SelectAGamesText.get(), t.tournamentMode_SelectAGamesText2.get(),
                  t.tournamentMode_CancelButton.get()})
    o->setActive(false);

  // Has to run before the common marker is added, as it empties the marker list.
  tierPanel(s, m, t, root);
  // The marker common to every tier, on the mode button.
  auto* common = text(s, "inProgressTournament_all", m.tournamentModeButton.get(), {0, 40, 0}, "IN PROGRESS", 16,
                      kGold, 190);
  common->setActive(false);
  // Becomes entry 3, after the three tier markers.
  t.inProgressTournament.push_back(common);
  countryPicker(s, m, t, root);
  bracket(s, m, t, root);
}

}  // namespace scenes
