/*
 * Builds the progress side of the classic menu: the ball choice, the cups screen, and the gold and
 * level panels with the counters that open them. The public function at the end runs the three
 * builders, which store panels and labels in fields of the two menu scripts and of the components
 * they work with. Gold amounts are shared state: their labels are added to one list on the
 * Customization component, so a change of balance reaches them together. The menu panels and the
 * "PluginDeposu" object have to exist beforehand.
 */
#include "scenes/classic_soccer/ProgressPanels.h"

#include <string>

#include "classic_soccer/BallChoice.h"
#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "customization/Customization.h"
#include "menu/Achievements.h"
#include "menu/Level.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/menu/CupsScreen.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;
using classic::captioned;

const pg::Color kCard{0.12f, 0.14f, 0.2f, 1};
const pg::Color kHint{0.75f, 0.78f, 0.85f, 1};
const pg::Color kBlue = pg::Color::rgb255(52, 164, 201);
const pg::Color kRed = pg::Color::rgb255(231, 29, 29);

// The balls of the ball screen: name, body and patches.
const game::BallChoice::Ball kBalls[] = {
    {"CLASSIC", {0.96f, 0.96f, 0.96f, 1}, {0.08f, 0.08f, 0.1f, 1}},
    {"STREET", {1.0f, 0.55f, 0.12f, 1}, {0.3f, 0.15f, 0.05f, 1}},
    {"NEON", {0.75f, 1.0f, 0.2f, 1}, {0.1f, 0.3f, 0.9f, 1}},
    {"NIGHT", {0.1f, 0.14f, 0.35f, 1}, {0.95f, 0.95f, 1.0f, 1}},
    {"FIRE", {0.9f, 0.12f, 0.1f, 1}, {1.0f, 0.85f, 0.1f, 1}},
    {"GOLDEN", {1.0f, 0.8f, 0.22f, 1}, {1.0f, 1.0f, 1.0f, 1}},
};

// A label wide enough for its line.
pg::GameObject* line(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                     const std::string& text, int size, pg::Color color = pg::Color::white(), float width = 640) {
  auto* o = hud::label(s, name, parent, at, text, size, color);
  // Sizes the widget, not just the row. The height follows the font, so size 40 gives 64, which
  // leaves room above and below the letters.
  o->getComponent<pg::Widget>()->setSize(width, size * 1.6f);
  return o;
}

// A gold counter that opens a panel: the coin, the balance (kept current
// with every other gold label of the scene) and the tap.
void goldCounter(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, game::MainScript& main,
                 const char* entry) {
  auto* button = hud::button(s, name, parent, at, "goldBar", &main, entry, {170, 56});
  hud::sprite(s, name + "Coin", button, {-55, 0, 0}, "coin", {36, 36}, hud::kGold);
  auto* amount = line(s, name + "Amount", button, {20, 0, 0}, "0", 26, hud::kGold, 110);
  // Being in this list is what keeps the amount current. Without a Customization on the same
  // object as `main`, the label stays at "0".
  if (auto* c = main.gameObject().getComponent<game::Customization>()) c->goldBarLabels.push_back(amount);
}

// A message panel: the dim backdrop, a card and a title; the panel itself fades.
pg::GameObject* messagePanel(pg::Scene& s, const char* name, pg::GameObject* root, const std::string& title) {
  // The card and title go into the object that screen returns, while the caller gets the panel
  // itself, to add its lines to and to store in `main`.
  pg::GameObject* panel = nullptr;
  auto* faded = classic::screen(s, name, name, root, &panel);
  panel->getComponent<pg::Widget>()->depth = classic::kMessageDepth;
  hud::sprite(s, std::string(name) + "Card", faded, {}, "card", {700, 420}, kCard);
  line(s, std::string(name) + "Title", faded, {0, 150, 0}, title, 40, hud::kGold);
  return panel;
}

// The balance on a gold panel, kept current with the scene's other gold labels.
void balanceLine(pg::Scene& s, pg::GameObject* panel, game::MainScript& main) {
  // Names are derived from the panel's, so several gold panels can each have a coin and an amount
  // without clashing.
  hud::sprite(s, panel->name + "Coin", panel, {-70, 70, 0}, "coin", {44, 44}, hud::kGold);
  auto* amount = line(s, panel->name + "Amount", panel, {20, 70, 0}, "0", 40, hud::kGold);
  if (auto* c = main.gameObject().getComponent<game::Customization>()) c->goldBarLabels.push_back(amount);
}

// Gives the message panels one common place for their button; `entry` must name a handler of
// `main`, since that is the fixed target.
void closeButton(pg::Scene& s, pg::GameObject* panel, game::MainScript& main, const char* entry, const char* caption) {
  captioned(s, hud::button(s, panel->name + "CloseButton", panel, {0, -140, 0}, "okButton", &main, entry), caption);
}

void buildCupsScreen(pg::Scene& s, game::MainScript& main, game::MainMenuScript& menu, pg::GameObject* root) {
  pg::GameObject* panel = nullptr;
  auto* screen = classic::screen(s, "cupsPanelGuncel", "cupsPanelGuncel", root, &panel);
  menu.cupsPanelGuncel = panel;
  line(s, "cupsTitle", screen, {0, 300, 0}, "CUPS", 44, hud::kGold);
  captioned(s, hud::button(s, "closeCupsButton", screen, {-540, 300, 0}, "backButton", &menu, "closeCupsModeScreen", {120, 60}),
            "BACK");
  goldCounter(s, "cupsGoldButton", screen, {520, 300, 0}, main, "cupsInGoldPanelOpen");

  // The search result is used unchecked, so "PluginDeposu" must be in the scene by now. The cups
  // component is added here and needs to exist before buildCups receives it.
  auto* cups = s.findIncludingInactive("PluginDeposu")->addComponent<game::Achievements>();
  // The detail view: the cups' inspection panel inside the panel this menu opens and closes.
  auto* detail = hud::panel(s, "cupsInformationGuncel", screen, {}, 0);
  auto* inspection = buildCups(s, screen, menu, *cups, false);
  // buildCups returns its own inspection panel. Moving it under `detail` means that the one object
  // this menu switches controls the whole detail view.
  inspection->transform().setParent(&detail->transform(), false);
  detail->setActive(false);
  menu.cupsInformationGuncel = detail;

  // This menu hosts the screen: taps count while it is open, and the detail
  // view raises this scene's flag, the one its back key reads.
  pg::Ref<game::MainScript> mainRef = &main;
  // The callbacks capture copies of these refs, not the function's reference parameters, and test
  // them before use. If the script is gone, the open question is answered with false and the
  // detail call does nothing.
  pg::Ref<game::MainMenuScript> menuRef = &menu;
  cups->hostScreenOpen = [mainRef] { return mainRef && mainRef->cupsOpenFlag; };
  cups->hostDetailOpened = [menuRef] {
    if (menuRef) menuRef->openCupsExplanationScreen();
  };
}

void buildGoldAndLevelPanels(pg::Scene& s, game::MainScript& main, game::MainMenuScript& menu, pg::GameObject* root) {
  // The ways in: the menu's and the uniform screen's gold counters, and the level on the menu.
  goldCounter(s, "goldBarButton", main.MainMenuButtonsPanel_.get(), {380, 320, 0}, main, "inGoldPanelOpen");
  // This panel is optional, unlike the menu's button panel, which is used without a check and so
  // must be set on `main` before the call.
  if (menu.blueCustPanel) goldCounter(s, "custGoldButton", menu.blueCustPanel.get(), {520, 300, 0}, main, "insuffGold_formOpen");
  if (auto* levelPanel = s.findIncludingInactive("levelPanel")) {
    auto* button = hud::button(s, "levelPanelButton", levelPanel, {20, -90, 0}, "levelBar", &main, "clickLevelPanelOpen", {140, 60});
    // Once a level panel exists, a Level component on "PluginDeposu" with at least one display is
    // taken for granted.
    auto* level = s.findIncludingInactive("PluginDeposu")->getComponent<game::Level>();
    // A reference on purpose: the two labels have to land in the component's own entry, and a copy
    // would be lost at the end of the block.
    auto& shown = level->displays[0];
    line(s, "levelCaption", button, {-40, 0, 0}, "LV", 20, kHint, 50);
    shown.levelText = line(s, "levelText", button, {10, 0, 0}, "1", 28, hud::kGold, 80);
    shown.levelXpAmounth = line(s, "levelXpAmounth", button, {0, -40, 0}, "0/100", 18, kHint, 140);
  }

  const char* kEarn = "Win matches, missions and cups to earn gold";
  // There are two panels for missing gold, with the same look but separate fields and close
  // handlers. They have to stay separate objects, since each is opened and closed through its own
  // pair of entries.
  auto* insuff = messagePanel(s, "insuffPanel", root, "NOT ENOUGH GOLD");
  balanceLine(s, insuff, main);
  line(s, "insuffPanelHint", insuff, {0, 0, 0}, kEarn, 24, kHint);
  closeButton(s, insuff, main, "insuffGoldClose", "OK");
  main.insuffPanel = insuff;

  auto* insuffForm = messagePanel(s, "insuffGoldinFormPanel", root, "NOT ENOUGH GOLD");
  balanceLine(s, insuffForm, main);
  line(s, "insuffGoldinFormPanelHint", insuffForm, {0, 0, 0}, kEarn, 24, kHint);
  closeButton(s, insuffForm, main, "insuffGold_formClose", "OK");
  main.insuffGoldinFormPanel = insuffForm;

  auto* gold = messagePanel(s, "clickGoldPanel", root, "GOLD");
  balanceLine(s, gold, main);
  line(s, "clickGoldPanelHint", gold, {0, 0, 0}, kEarn, 24, kHint);
  line(s, "clickGoldPanelHint2", gold, {0, -40, 0}, "Every level-up pays gold too", 24, kHint);
  closeButton(s, gold, main, "inGoldPanelClose", "CLOSE");
  main.clickGoldPanel = gold;

  auto* level = messagePanel(s, "clickLevelPanel", root, "LEVEL");
  // The level, progress and reward labels start empty and are kept on `main`, so the panel needs
  // filling whenever it is opened.
  main.clickLevelLevelLabel = line(s, "clickLevelLevel", level, {0, 70, 0}, "", 48, hud::kGold);
  main.clickLevelXpLabel = line(s, "clickLevelXp", level, {0, 20, 0}, "", 26, kHint);
  line(s, "clickLevelRewardCaption", level, {0, -30, 0}, "NEXT LEVEL PAYS", 24, kHint);
  main.clickLevelGoldLabel = line(s, "clickLevelGold", level, {0, -70, 0}, "", 34, hud::kGold);
  closeButton(s, level, main, "clickLevelPanelClose", "CLOSE");
  main.clickLevelPanel = level;
}

void buildBallScreen(pg::Scene& s, game::MainMenuScript& menu, pg::GameObject* root) {
  // Lives on the menu script's object and handles the presses of this screen itself. It therefore
  // gets its own list of balls and the links back to the menu and the scene's ball.
  auto* choice = menu.gameObject().addComponent<game::BallChoice>();
  choice->balls.assign(std::begin(kBalls), std::end(kBalls));
  // Uses the plain search, not the one that includes inactive objects, so the ball should be
  // active while the screen is built.
  choice->soccerBall = s.find("SoccerBall");
  choice->menu = &menu;

  pg::GameObject* ball = nullptr;
  auto* screen = classic::screen(s, "BallCustPanel", "BallCustPanel", root, &ball);
  line(s, "ballTitle", screen, {0, 280, 0}, "BALL", 44, hud::kGold);
  // The two owner panels differ in their caption, and both captions stand at the same spot.
  // Showing both panels at once would print one over the other.
  menu.BallblueCustPanel = hud::panel(s, "BallblueCustPanel", screen);
  line(s, "ballBlueCaption", menu.BallblueCustPanel.get(), {0, 220, 0}, "YOUR BALL", 28, kBlue);
  menu.BallredCustPanel = hud::panel(s, "BallredCustPanel", screen);
  line(s, "ballRedCaption", menu.BallredCustPanel.get(), {0, 220, 0}, "THE MATCH BALL", 28, kRed);
  choice->ballPreview = hud::sprite(s, "ballPreview", screen, {0, 30, 0}, "ballCircle", {200, 200});
  // A child of the preview, so it moves with the ball and stays centred on it. At 80 against 200
  // the patch covers 0.4 of the ball's width.
  choice->ballPreviewPatches = hud::sprite(s, "ballPreviewPatches", choice->ballPreview.get(), {}, "ballCircle", {80, 80});
  choice->ballNameLabel = line(s, "ballName", screen, {0, -110, 0}, "", 32);
  choice->ballCounterLabel = line(s, "ballCounter", screen, {0, -150, 0}, "", 22, kHint);
  captioned(s, hud::button(s, "ballPrevButton", screen, {-260, 30, 0}, "button", choice, "prevBall", {90, 90}), "<");
  captioned(s, hud::button(s, "ballNextButton", screen, {260, 30, 0}, "button", choice, "nextBall", {90, 90}), ">");
  captioned(s, hud::button(s, "ballSelectButton", screen, {200, -250, 0}, "okButton", choice, "selectBall"), "SELECT");
  captioned(s, hud::button(s, "ballBackButton", screen, {-300, -250, 0}, "backButton", choice, "ballBack"), "BACK");
  menu.BallCustPanel = ball;
  // The same panel is held by the menu and by the choice component, so both can switch it.
  choice->ballScreen = ball;
}

}  // namespace

// Expects `main` and `menu` to have their own panels already assigned, since the counters are
// attached to them.
void buildClassicProgressPanels(pg::Scene& s, game::MainScript& main, game::MainMenuScript& menu, pg::GameObject* root) {
  buildBallScreen(s, menu, root);
  buildCupsScreen(s, main, menu, root);
  buildGoldAndLevelPanels(s, main, menu, root);
}

}  // namespace scenes
