/*
 * Builds the menu's buttons and the screens around them, and stores the objects in fields of
 * MainMenuScript, MainScript and openBox. A button gets a target component and the text name of an
 * entry on it, so what a click does is decided in those scripts, not here. Build order matters:
 * the bag screen looks up bagButton by name, so the mode buttons come first. MainScript's settings
 * and daily panels must be set before the call, or their contents are skipped. The screens made
 * here start inactive.
 */
#include "scenes/classic_soccer/MenuPanels.h"

#include <string>

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/openBox.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;
using classic::captioned;
using classic::screen;

// A wobble: a back-and-forth turn, off until the bag switches it on.
void addWobble(pg::GameObject* o) {
  auto* t = o->addComponent<pg::RotationTransition>();
  // The two ends mirror each other around zero, so the object swings evenly to both sides of its
  // upright pose.
  t->from = {0, 0, -12};
  t->to = {0, 0, 12};
  t->duration = 0.3f;
  t->style = pg::TransitionStyle::PingPong;
  t->setEnabled(false);
}

// The gift bag's screen; its component sits on "PluginDeposu".
void buildBagScreen(pg::Scene& s, pg::GameObject* screenWidget, pg::GameObject* menuBagButton) {
  auto* plugins = s.findIncludingInactive("PluginDeposu");
  // Without the host object the bag screen keeps only what the caller gave it: the backdrop and
  // the close button.
  if (!plugins) return;
  auto* box = plugins->addComponent<game::openBox>();
  // The index counts from 0 and the caption from 1, so bags[0] reads number 1 and bags[29] number
  // 30. Entries up to and including kRareLast are the rare ones, so the position in this list
  // decides the kind of prize.
  for (int i = 0; i < 30; ++i)
    box->bags.push_back(i <= game::openBox::kRareLast ? "RARE PRIZE " + std::to_string(i + 1)
                                                      : "PRIZE " + std::to_string(i + 1));
  box->bagbutton = menuBagButton;
  if (menuBagButton) addWobble(menuBagButton);
  // The count hangs on the menu's bag button, so it shows in the menu and moves with the button.
  // With no such button it falls back to the bag screen, where the same offset is taken from the
  // screen instead.
  box->bagsayac = hud::label(s, "bagCount", menuBagButton ? menuBagButton : screenWidget, {110, 30, 0}, "0", 24,
                             hud::kGold);
  auto* bagSprite = hud::sprite(s, "Bag", screenWidget, {0, 40, 0}, "bag", {160, 160}, hud::kGold);
  addWobble(bagSprite);
  box->Bag = bagSprite;
  box->backpicturelabel = hud::label(s, "bagCountSentence", screenWidget, {0, 250, 0}, "", 34);
  box->backpicturelabel1 = hud::label(s, "bagCountSentence1", screenWidget, {0, 200, 0}, "", 22);
  // Both lines start empty, so their box is set by hand to leave room for a whole sentence filled
  // in later.
  for (auto* line : {box->backpicturelabel.get(), box->backpicturelabel1.get()})
    line->getComponent<pg::Widget>()->setSize(800, 50);
  box->bagOpenButton = captioned(s, hud::button(s, "bagOpenButton", screenWidget, {0, -220, 0}, "openButton", box, "bagOpeningFonk"), "OPEN");
  // The buy button takes the same place as the open button, so only one of the two should be
  // active at a time. The open button is the one showing at the start.
  box->buyButton = captioned(s, hud::button(s, "buyBagButton", screenWidget, {0, -220, 0}, "buyButton", box, "buyKutu"), "GET A BAG");
  box->buyButton->setActive(false);
  auto* picture = hud::panel(s, "outofbagpicture", screenWidget);
  auto* prize = hud::label(s, "outOfTheBag", picture, {0, 180, 0}, "", 30, hud::kGold);
  // The second line is a child of the first, so scaling the prize label grows or shrinks both
  // together.
  hud::label(s, "outOfTheBag1", prize, {0, -30, 0}, "", 20);
  box->outofbagpicture = picture;
  box->animLabel = prize;
  // Zero scale hides the label while its object stays active, so an animation can grow it from
  // nothing without switching it on first. The glow below starts the same way, while the smoke and
  // the prize sprite are switched off instead.
  prize->transform().setLocalScale(pg::Vec3(0));
  box->bagEffect = hud::sprite(s, "bagEffect", screenWidget, {0, 40, 0}, "glow", {120, 120}, hud::kGold);
  box->bagEffect->transform().setLocalScale(pg::Vec3(0));
  box->duman = hud::sprite(s, "duman", screenWidget, {0, 40, 0}, "smoke", {60, 60});
  box->duman->setActive(false);
  box->odul = hud::sprite(s, "odul", screenWidget, {0, 40, 0}, "prize", {60, 60}, hud::kGold);
  box->odul->setActive(false);
}

}  // namespace

void buildClassicMenu(pg::Scene& s, game::MainScript& main, pg::GameObject* root, pg::GameObject* menuPanel) {
  auto* menu = menuPanel->addComponent<game::MainMenuScript>();
  menu->m = &main;

  // The mode and screen buttons.
  struct MenuButton {
    const char* name;
    pg::Vec3 at;
    // The target is kept as the base Component, so one table can mix rows for the menu script and
    // rows for MainScript, as the settings row does.
    pg::Component* target;
    // The entry is plain text that the compiler can't check against the target's methods, so
    // renaming a method means changing its row as well.
    const char* entry;
    const char* caption;
  };
  // The nine buttons form a grid with columns 300 apart and rows 100 apart. At 260 by 80 each,
  // that leaves gaps of 40 and 20; a larger button or a longer row needs new positions.
  const MenuButton buttons[] = {
      {"onePlayerButton", {-300, 40, 0}, menu, "onePlayerStart", "ONE PLAYER"},
      {"twoPlayersButton", {0, 40, 0}, menu, "twoPlayerStart", "TWO PLAYERS"},
      {"cpuvscpuButton", {300, 40, 0}, menu, "cpuvscpuPlayerStart", "CPU VS CPU"},
      {"penaltyButton", {-300, -60, 0}, menu, "penaltyMode", "PENALTIES"},
      {"tournamentButton", {0, -60, 0}, menu, "playerTournamentMode", "TOURNAMENT"},
      {"missionsButton", {300, -60, 0}, menu, "playerMissionMode", "MISSIONS"},
      {"cupsButton", {-300, -160, 0}, menu, "playerCupsMode", "CUPS"},
      {"bagButton", {0, -160, 0}, menu, "bagOpen", "GIFT BAG"},
      {"settingsButton", {300, -160, 0}, &main, "settingsMenuIn", "SETTINGS"},
  };
  for (const MenuButton& b : buttons)
    captioned(s, hud::button(s, b.name, menuPanel, b.at, b.name, b.target, b.entry, {260, 80}), b.caption);
  // The coins are listed from left to right at x -560, -500 and -440. Each is 48 wide, which
  // leaves 12 between neighbours.
  for (int i = 0; i < 3; ++i)
    menu->goldSpriteObjList.push_back(
        hud::sprite(s, "menuGold" + std::to_string(i), menuPanel, {-560.0f + 60.0f * i, -300, 0}, "gold1", {48, 48},
                    hud::kGold));

  // The uniform screen: its ready button leads to the match settings.
  auto* uniforms = hud::panel(s, "blueCustPanel", root, {}, 0);
  // This panel is made with the arguments screen() uses for its faded widget, so a single object
  // is both switched and faded. The match settings panel below is built in the same way.
  classic::backdrop(s, uniforms, "blueCustPanel_back");
  hud::label(s, "blueCustTitle", uniforms, {0, 250, 0}, "UNIFORMS", 40)->getComponent<pg::Widget>()->setSize(600, 60);
  captioned(s, hud::button(s, "readyToGoButton", uniforms, {0, -250, 0}, "readyButton", menu, "readyToGoMatchSettingsScreen"), "READY");
  captioned(s, hud::button(s, "custSelectBallButton", uniforms, {-300, -250, 0}, "ballButton", menu, "custSelectBallBlue"), "BALL");
  uniforms->setActive(false);
  menu->blueCustPanel = uniforms;

  // The match settings: power-ups, weather, and the start buttons of both flows.
  auto* settings = hud::panel(s, "matchSettingsPanel", root, {}, 0);
  classic::backdrop(s, settings, "matchSettingsPanel_back");
  hud::label(s, "matchSettingsTitle", settings, {0, 250, 0}, "MATCH SETTINGS", 40)->getComponent<pg::Widget>()->setSize(600, 60);
  const MenuButton choices[] = {
      {"powerUpsOnButton", {-150, 120, 0}, menu, "powerUpsOn", "POWER-UPS ON"},
      {"powerUpsOffButton", {150, 120, 0}, menu, "powerUpsOff", "POWER-UPS OFF"},
      {"weatherClearButton", {-300, 0, 0}, menu, "weatherClear", "CLEAR"},
      {"weatherRainButton", {0, 0, 0}, menu, "weatherRain", "RAIN"},
      {"weatherSnowButton", {300, 0, 0}, menu, "weatherSnow", "SNOW"},
      {"matchSettingsBackButton", {-300, -250, 0}, menu, "closeMatchSettingsScreen", "BACK"},
  };
  // These rows give no size, so the buttons take the default of hud::button, unlike the mode
  // buttons above.
  for (const MenuButton& b : choices) captioned(s, hud::button(s, b.name, settings, b.at, b.name, b.target, b.entry), b.caption);
  // Both start buttons sit at the same place and call the same entry. Each has its own field on
  // the menu script, so a flow can show its own button and hide the other.
  menu->_1playerStartButton = captioned(s, hud::button(s, "_1playerStartButton", settings, {200, -250, 0}, "startButton", menu,
                                          "StartAfterMatchSettings"), "START");
  menu->_2playersStartButton = captioned(s, hud::button(s, "_2playersStartButton", settings, {200, -250, 0}, "startButton", menu,
                                           "StartAfterMatchSettings"), "START");
  settings->setActive(false);
  menu->matchSettingsPanel = settings;

  // The settings panel's five toggles and its close button.
  if (auto* settingsPanel = main.settingsPanel.get()) {
    // The first four toggles stand in a row 200 apart and 160 wide, leaving 40 between them; the
    // fifth is centred below. Every row targets MainScript, so the menu script takes no part in
    // these settings.
    const MenuButton toggles[] = {
        {"musicToggleButton", {-300, 100, 0}, &main, "musicToggleFunction", "MUSIC"},
        {"effectToggleButton", {-100, 100, 0}, &main, "effectToggleFunction", "EFFECTS"},
        {"replaysToggleButton", {100, 100, 0}, &main, "replaysToggleFunction", "REPLAYS"},
        {"twoButtonsToggleButton", {300, 100, 0}, &main, "twoButtonsToggleFunction", "TWO BUTTONS"},
        {"endlessToggleButton", {0, -20, 0}, &main, "endlessToggleFunction", "ENDLESS"},
        {"settingsCloseButton", {-560, 300, 0}, &main, "settingsMenuOut", "X"},
    };
    for (const MenuButton& b : toggles)
      captioned(s, hud::button(s, b.name, settingsPanel, b.at, b.name, b.target, b.entry, {160, 70}), b.caption);
  }

  // The sub-screens, each with its close button.
  pg::GameObject* panel = nullptr;
  auto* tournament = screen(s, "tournamentPanel", "chooseTournamentPanel", root, &panel);
  // The panel variable is reused by each screen() call below, so it must be stored before the next
  // call overwrites it. The returned widget, not the panel, is the parent for the contents, so
  // they fade with it.
  menu->tournamentPanel = panel;
  // The cups are made with no target and an empty entry, so their clicks do nothing until
  // something else attaches an action through these fields.
  main.cup1 = hud::button(s, "cup1", tournament, {-250, 0, 0}, "cup", nullptr, "", {160, 160});
  main.cup2 = hud::button(s, "cup2", tournament, {0, 0, 0}, "cup", nullptr, "", {160, 160});
  main.cup3 = hud::button(s, "cup3", tournament, {250, 0, 0}, "cup", nullptr, "", {160, 160});
  captioned(s, hud::button(s, "closeTournamentButton", tournament, {-560, 300, 0}, "backButton", menu,
                          "closeTournamentModeScreen", {100, 60}),
            "BACK");
  // The name missionPanel is also a lookup key: buildMissionPanels finds this widget by it and
  // fills it with the mission cards.
  auto* missions = screen(s, "missionsPanel", "missionPanel", root, &panel);
  menu->missionsPanel = panel;
  captioned(s, hud::button(s, "closeMissionsButton", missions, {-560, 300, 0}, "backButton", menu, "closeMissionModeScreen",
                          {100, 60}),
            "BACK");
  // With the same name given twice, bag and panel are one object here.
  auto* bag = screen(s, "bagOpenPanel", "bagOpenPanel", root, &panel);
  menu->bagOpenPanel = panel;
  captioned(s, hud::button(s, "closeBagButton", bag, {-560, 300, 0}, "backButton", menu, "closeBagOpenScreen", {100, 60}),
            "BACK");
  // The button was made by the first loop above, so this lookup finds it only if its row there
  // keeps the name bagButton. A null result is handled: the wobble is left out and the count moves
  // to the bag screen.
  buildBagScreen(s, bag, s.findIncludingInactive("bagButton"));

  // The in-match pause button, and the online match's leave question.
  if (auto* pause = s.findIncludingInactive("backButton")) hud::alsoOnClick(pause, &main, "stopFunction");
  auto* leave = screen(s, "areyousureexitPanelObj", "areyousureexit", root, &panel);
  // This panel and the quit panel below are kept by MainScript rather than the menu script, and
  // their buttons target it too.
  main.areyousureexitPanelObj = panel;
  hud::label(s, "areyousureexitText", leave, {0, 60, 0}, "LEAVE THE MATCH?", 36);
  captioned(s, hud::button(s, "areyousureexitNoButton", leave, {0, -80, 0}, "noButton", &main, "areyousureexitButtonOut"),
            "NO");

  // The quit countdown, and the menu's replay entry.
  auto* quit = screen(s, "quitPanelObj", "quitPanel", root, &panel);
  main.quitPanelObj = panel;
  hud::label(s, "quitText", quit, {0, 80, 0}, "PRESS BACK AGAIN TO QUIT", 36);
  hud::label(s, "quittimercounter", quit, {0, -20, 0}, "3", 60, hud::kGold);
  captioned(s, hud::button(s, "quitCancelButton", quit, {0, -140, 0}, "noButton", &main, "quitBackFunction"), "CANCEL");
  // Like the cups, the replay button has no target yet; MainScript gets the pointer. It sits on
  // the menu panel itself, so it shows and hides with the menu.
  main.everyplayOpenButtonMainMenu =
      captioned(s, hud::button(s, "everyplayOpenButtonMainMenu", menuPanel, {560, -250, 0}, "replayButton", nullptr, "", {100, 70}),
                "REPLAY");

  // Side hints over the players at kick-off: two for red, two for blue.
  const pg::Vec3 arrows[] = {{360, 120, 0}, {480, 120, 0}, {-480, 120, 0}, {-360, 120, 0}};
  // The list keeps the order of the positions, so indexes 0 and 1 are the red side at positive x,
  // and 2 and 3 the blue side at negative x. Reordering the positions would point the hints at the
  // wrong team.
  for (int i = 0; i < 4; ++i) {
    auto* a = hud::sprite(s, "arrowIcon" + std::to_string(i), root, arrows[i], "arrowDown", {48, 48});
    a->setActive(false);
    main.arrowIcons.push_back(a);
  }

  // The daily reward canvas inside the daily panel.
  if (auto* daily = main.dailyRewPanel.get()) {
    // The backdrop hangs on the daily panel and the canvas is its sibling, so fading or scaling
    // the canvas leaves the backdrop as it is.
    classic::backdrop(s, daily, "dailyRewPanel_back");
    auto* canvas = hud::panel(s, "dailyRewCanvas", daily, {}, 0);
    hud::label(s, "dailyRewTitle", canvas, {0, 150, 0}, "DAILY REWARD", 44, hud::kGold)
        ->getComponent<pg::Widget>()
        ->setSize(700, 70);
    menu->dailyrewLabelAmounthtext1 = hud::label(s, "dailyrewLabelAmounth1", canvas, {0, 60, 0}, "", 34, hud::kGold);
    menu->dailyrewLabelAmounthtext2 = hud::label(s, "dailyrewLabelAmounth2", canvas, {0, 0, 0}, "", 24);
    captioned(s, hud::button(s, "dailyClaimButton", canvas, {0, -120, 0}, "claimButton", menu, "claimDailyReward"), "CLAIM");
    // The panel is modal, so it has its own way out.
    captioned(s, hud::button(s, "dailyCloseButton", canvas, {0, -220, 0}, "okButton", menu, "closeDailyFull"), "CLOSE");
    // Both scripts hold the same canvas object, so a change made through one is seen by the other.
    menu->Canvas = canvas;
    main.dailyRewPanelCanvas = canvas;
  }
}

}  // namespace scenes
