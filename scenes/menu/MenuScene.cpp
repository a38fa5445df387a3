#include "scenes/menu/MenuScene.h"

#include <string>

#include "customization/CustomizationScreen.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GameTable.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "menu/MenuController.h"
#include "modes/ChampionshipMode.h"
#include "modes/TournamentMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
using game::MenuController;
namespace hud = scenes::hud;

// A hidden panel (alpha group) that the menu opens by activation and fade.
pg::GameObject* menuPanel(pg::Scene& s, const std::string& name, pg::GameObject* parent) {
  auto* p = hud::panel(s, name, parent, {}, 0);
  p->getComponent<pg::Widget>()->setSize(1280, 720);
  p->setActive(false);
  return p;
}

// A button whose click calls the controller with an argument.
template <class F>
pg::GameObject* menuButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                           MenuController* menu, F&& onClick) {
  auto* b = hud::sprite(s, name, parent, at, "button", {180, 70});
  auto* button = b->addComponent<pg::Button>();
  pg::Ref<MenuController> ref = menu;
  pg::Ref<pg::GameObject> self = b;
  button->addOnClick([ref, self, onClick] {
    if (ref && self) onClick(*ref, *self);
  });
  return b;
}

pg::GameObject* call(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, MenuController* m,
                     const std::string& entry) {
  return hud::button(s, name, parent, at, "button", m, entry);
}

pg::GameObject* gameTile(pg::Scene& s, int id, pg::GameObject* list, pg::Vec3 at, MenuController* m) {
  auto* tile = menuButton(s, std::to_string(id), list, at, m,
                          [](MenuController& c, pg::GameObject& t) { c.selectGame(&t); });
  const auto* entry = game::gameById(id);
  hud::label(s, "Caption_players", tile, {0, -40, 0}, entry ? std::string(entry->scene) : "", 16);
  auto* row = hud::label(s, "selectedCsGameRow", tile, {60, 30, 0}, "", 20);
  hud::label(s, "selectedCsGameRowShad", row, {2, -2, 0}, "", 20);
  auto* bg = hud::sprite(s, "Background", tile, {}, "tileBackground", {170, 120}, pg::Color(0, 0, 0, 1));
  auto* tween = bg->addComponent<pg::ColorTransition>();
  tween->setEnabled(false);
  return tile;
}
}  // namespace

void buildMenuScene(pg::Scene& s) {
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  auto* themeLoop = s.create("themeLoop", camera);
  themeLoop->addComponent<pg::AudioSource>();

  // --- the controller object --------------------------------------------------------------
  auto* host = s.create("Scene");
  host->addComponent<pg::AudioSource>();
  auto* m = host->addComponent<MenuController>();
  auto* uniforms = host->addComponent<game::Customization>();
  auto* hats = host->addComponent<game::Customization_2>();
  host->addComponent<game::Customization_3>();
  host->addComponent<game::Customization_4>();
  host->addComponent<game::ChampionshipMode>();
  auto* tournament = host->addComponent<game::TournamentMode>();
  host->addComponent<game::AdManager_RewardedVideo>();
  auto* level = host->addComponent<game::Level>();
  level->menuController = m;
  m->levelSystem = level;
  m->_mainCam = camera;

  // --- UI Root ------------------------------------------------------------------------------
  auto* root = pg::UIRoot::create(s);
  auto* ui2d = hud::panel(s, "_2D_UI", root);
  m->_2D_UI = ui2d;
  m->_homeUI_Root = hud::panel(s, "_homeUI_Root", ui2d);
  m->_mainMenuUI_Root = hud::panel(s, "_mainMenuUI_Root", ui2d, {}, 0);
  auto* home = m->_homeUI_Root.get();
  auto* main = m->_mainMenuUI_Root.get();

  // Gold and level bars (top of the screen).
  auto* goldBar = hud::sprite(s, "goldBar", ui2d, {-420, 320, 0}, "goldBar", {220, 56});
  hud::label(s, "goldLabel", goldBar, {20, 0, 0}, "0", 28);
  auto* goldIcon = hud::sprite(s, "goldIcon", goldBar, {-90, 0, 0}, "coin", {48, 48});
  goldIcon->addComponent<game::GoldAnimation>();
  auto* goldBar2 = hud::sprite(s, "goldBar2", main, {420, 320, 0}, "goldBar", {220, 56});
  hud::label(s, "goldLabel", goldBar2, {20, 0, 0}, "0", 28);
  auto* goldIcon2 = hud::sprite(s, "goldIcon2", goldBar2, {-90, 0, 0}, "coin", {48, 48});
  goldIcon2->addComponent<game::GoldAnimation>();
  m->goldTextObjects = {goldIcon, goldIcon2};
  auto* levelBar = hud::sprite(s, "levelBar", ui2d, {0, 320, 0}, "levelBar", {260, 56});
  auto* levelBarFill = hud::sprite(s, "levelBarFill", levelBar, {}, "levelFill", {240, 20});
  auto* xpSlider = s.create("levelXpSlider", levelBar);
  auto* progress = xpSlider->addComponent<pg::ProgressBar>();
  progress->foreground = levelBarFill->getComponent<pg::Sprite>();
  level->displays[0] = {hud::label(s, "levelText", levelBar, {-110, 0, 0}, "1", 28),
                        hud::label(s, "levelTextShad", levelBar, {-108, -2, 0}, "1", 28),
                        hud::label(s, "levelXpAmounth", levelBar, {40, 0, 0}, "", 20),
                        hud::label(s, "levelXpAmounthShad", levelBar, {42, -2, 0}, "", 20), xpSlider};
  m->xpTextObjects = {levelBarFill};
  auto* coin = hud::sprite(s, "coinIcon", ui2d, {}, "coin", {32, 32});
  coin->setActive(false);
  m->coinIconTemplate = coin;
  auto* xpIcon = hud::sprite(s, "xpIcon", ui2d, {}, "xpStar", {32, 32});
  xpIcon->setActive(false);
  m->xpIconTemplate = xpIcon;

  // Home screen.
  call(s, "homeButton_1Player", home, {-300, 0, 0}, m, "homeMenu_1PlayerGo");
  call(s, "homeButton_234Players", home, {0, 0, 0}, m, "homeMenu_234PlayersGo");
  call(s, "homeButton_Party", home, {300, 0, 0}, m, "homeMenu_homeParty_234Go");
  call(s, "settingsButton", home, {560, 300, 0}, m, "SettingsMenuIn");
  call(s, "customizeButton", home, {560, -300, 0}, m, "spcToCustNumExecute");
  m->homeSelectButtons = {s.find("homeButton_1Player"), s.find("homeButton_234Players"), s.find("homeButton_Party")};
  for (int i = 0; i < 6; ++i) {
    auto* face = hud::sprite(s, "partyDice_" + std::to_string(i + 1), s.find("homeButton_Party"), {0, 50, 0},
                             "dice" + std::to_string(i + 1), {40, 40});
    face->setActive(i == 0);
    m->partyModeDices_6.push_back(face);
  }
  m->shineCircle = hud::sprite(s, "shineCircle", home, {0, 0, 0}, "shine", {400, 400});
  m->shineCircle2 = hud::sprite(s, "shineCircle2", home, {0, 0, 0}, "shine", {300, 300});
  m->removeAdsUIButton = call(s, "removeAdsUIButton", home, {-560, -300, 0}, m, "SettingsMenuIn");
  m->timedRewardsUIClaimButton = hud::sprite(s, "timedRewardsUIClaimButton", home, {-560, 200, 0}, "clock");
  m->DailyRewardOpenButton = hud::sprite(s, "DailyRewardOpenButton", home, {-560, 100, 0}, "gift");
  m->STARTMATCH_MiniGamesMulti = call(s, "STARTMATCH_MiniGamesMulti", home, {0, -200, 0}, m, "startGameMultiFULL");
  m->STARTMATCH_MiniGamesMultiSoon = hud::label(s, "STARTMATCH_MiniGamesMultiSoon", home, {0, -160, 0}, "SOON");

  // Main screen: the two game lists and their controls.
  call(s, "homeReturnButton", main, {-560, 300, 0}, m, "_ReturnMenuMenuHomeButton");
  call(s, "resetGamesButton", main, {-560, 200, 0}, m, "resetSelectGame");
  hud::label(s, "TimedRewards_Landscape", main, {560, 200, 0}, "", 20);
  m->STARTMATCH_MiniGamesSingle = hud::sprite(s, "STARTMATCH_MiniGamesSingle", main, {0, -300, 0}, "start");
  m->championShipUIButtonObj = hud::sprite(s, "championShipUIButtonObj", main, {-300, -300, 0}, "cup");
  m->tournamentModeButton = hud::sprite(s, "tournamentModeButton", main, {300, -300, 0}, "bracket");
  m->championShipModeButton = hud::sprite(s, "championShipModeButton", main, {-200, -300, 0}, "cup");
  m->partyModeButton = hud::sprite(s, "partyModeButton", main, {200, -300, 0}, "dice");
  for (const char* name : {"championShipMode_ResetGamesButton", "championShipMode_SelectableCancelButton",
                           "championShipMode_SelectableSelectGamesText", "championShipMode_SelectableSelectGamesText2"}) {
    auto* o = hud::sprite(s, name, main, {0, 250, 0}, "button");
    o->setActive(false);
  }
  m->championShipMode_ResetGamesButton = s.findIncludingInactive("championShipMode_ResetGamesButton");
  m->championShipMode_SelectableCancelButton = s.findIncludingInactive("championShipMode_SelectableCancelButton");
  m->championShipMode_SelectableSelectGamesText = s.findIncludingInactive("championShipMode_SelectableSelectGamesText");
  m->championShipMode_SelectableSelectGamesText2 =
      s.findIncludingInactive("championShipMode_SelectableSelectGamesText2");
  m->mainGamesScrollBar_ = s.create("mainGamesScrollBar_", main);
  m->mainGamesScrollBar_->addComponent<pg::ProgressBar>();
  auto* list1 = hud::panel(s, "_1playerGamesScrollList", main);
  auto* list234 = hud::panel(s, "_234playersGamesScrollList", main);
  for (const auto& e : game::kGameTable) {
    const bool one = game::isOnePersonGame(e.id);
    const int index = one ? e.id - 1 : e.id - 55;
    gameTile(s, e.id, one ? list1 : list234, {-480.0f + 190.0f * (index % 6), 120.0f - 140.0f * (index / 6), 0}, m);
  }
  list1->setActive(false);
  list234->setActive(false);
  m->_1playerGamesScrollList = list1;
  m->_234playersGamesScrollList = list234;
  m->gameInfoLabels = {hud::label(s, "gameInfoLabel_1", main, {0, 260, 0}, "", 18)};

  // Black fade cover.
  auto* fade = hud::panel(s, "blackFadeEffect", root, {}, 0);
  fade->getComponent<pg::Widget>()->setSize(1280, 720);
  m->blackFadeEffect2 = ui2d;

  // --- panels ----------------------------------------------------------------------------------
  auto* settings = menuPanel(s, "settingsPanel", root);
  m->settingsPanel = settings;
  hud::panel(s, "SettingsPanel", settings);
  call(s, "settingsCloseButton", settings, {560, 300, 0}, m, "SettingsMenuOut");
  const char* difficulty[] = {"easyText", "normalText", "hardText"};
  for (int i = 0; i < 3; ++i) {
    auto* b = menuButton(s, difficulty[i], settings, {-200.0f + 200 * i, 150, 0}, m,
                         [](MenuController& c, pg::GameObject& o) { c.changeBotModeStatus(&o); });
    m->botStatusTicks.push_back(hud::sprite(s, std::string("tick_") + difficulty[i], b, {60, 0, 0}, "tick"));
  }
  for (int set = 1; set <= 2; ++set)
    for (int i = 0; i < 3; ++i)
      m->botStatusTicks.push_back(hud::sprite(s, "botMarker" + std::to_string(set) + "_" + std::to_string(i), settings,
                                              {-200.0f + 200 * i, 100.0f - 20 * set, 0}, "tick", {16, 16}));
  for (const char* name : {"onText", "offText"}) {
    auto* b = menuButton(s, name, settings, {name[1] == 'n' ? -100.0f : 100.0f, 0, 0}, m,
                         [](MenuController& c, pg::GameObject& o) { c.changeHapticModeStatus(&o); });
    m->hapticStatusTicks.push_back(hud::sprite(s, std::string("tick_") + name, b, {60, 0, 0}, "tick"));
  }
  call(s, "effectsToggle", settings, {0, -80, 0}, m, "effectToggleFunction");
  hud::sprite(s, "effectsToggleSprite", s.find("effectsToggle"), {}, "speaker", {48, 48});
  const char* nameFields[] = {"Player1_Username", "Player2_Username", "Player3_Username", "Player4_Username",
                              "Bot2_Username",    "Bot3_Username",    "Bot4_Username"};
  for (int i = 0; i < 7; ++i) {
    auto* field = s.create(nameFields[i], settings);
    field->transform().setLocalPosition({-450.0f + 150 * i, -200, 0});
    auto* bar = hud::sprite(s, "Bar", field, {}, "field", {140, 40});
    auto* input = s.create("Input Area", bar);
    auto* inputField = input->addComponent<pg::InputField>();
    inputField->label = hud::label(s, "Text", input, {}, "", 18)->getComponent<pg::Label>();
    pg::Ref<MenuController> ref = m;
    pg::Ref<pg::GameObject> fieldRef = field;
    inputField->onSubmit.push_back([ref, fieldRef](const std::string&) {
      if (ref && fieldRef) ref->saveLocalUsername(fieldRef.get());
    });
  }
  // The customization screens' two difficulty markers.
  for (int i = 9; i <= 10; ++i) {
    auto* marker = hud::sprite(s, "botMarkerCust_" + std::to_string(i), root, {-500, 250.0f - 30 * (i - 9), 0}, "tick");
    marker->setActive(false);
    m->botStatusTicks.push_back(marker);
  }

  m->clickInsuffLevelPanel = menuPanel(s, "clickInsuffLevelPanel", root);
  m->LevelLevelAmounth = hud::label(s, "LevelLevelAmounth", m->clickInsuffLevelPanel.get(), {}, "", 40);
  m->LevelLevelAmounthShad = hud::label(s, "LevelLevelAmounthShad", m->clickInsuffLevelPanel.get(), {2, -2, 0}, "", 40);
  call(s, "insuffLevelCloseButton", m->clickInsuffLevelPanel.get(), {0, -150, 0}, m, "inInsuffLevelPanelClose");
  m->clickInsuffGoldPanel = menuPanel(s, "clickInsuffGoldPanel", root);

  auto* language = menuPanel(s, "inFirstLanguagePanel", root);
  m->inFirstLanguagePanel = language;
  call(s, "languageDoneButton", language, {0, -250, 0}, m, "inFirstLanguageClose");

  auto* age = menuPanel(s, "selectAgeSetPanel", root);
  m->selectAgeSetPanel = age;
  const char* dateParts[] = {"month", "day", "year"};
  for (int i = 0; i < 3; ++i) {
    std::string part = dateParts[i];
    auto* label = hud::label(s, part + "Text", age, {-200.0f + 200 * i, 0, 0}, "0", 36);
    std::string cap = std::string(1, static_cast<char>(part[0] - 32)) + part.substr(1);
    call(s, part + "Increase", age, {-200.0f + 200 * i, 80, 0}, m, part + "Increase");
    call(s, part + "Decrease", age, {-200.0f + 200 * i, -80, 0}, m, part + "Decrease");
    (i == 0 ? m->monthTextGameobject : i == 1 ? m->dayTextGameobject : m->yearTextGameobject) = label;
  }
  m->AgeSettingsConfirmButton = call(s, "AgeSettingsConfirmButton", age, {0, -220, 0}, m, "selectAgeSetClose");
  m->AgeSettingsConfirmButton->addComponent<pg::RotationTransition>();
  call(s, "ageBackButton", age, {-500, -220, 0}, m, "selectAgeBack");

  auto* privacy = menuPanel(s, "setPrivacyPolicyPanel", root);
  m->setPrivacyPolicyPanel = privacy;
  auto* checkbox = hud::sprite(s, "privacyPolicyCheckbox", privacy, {-200, 0, 0}, "checkbox", {48, 48});
  checkbox->addComponent<pg::Toggle>();
  m->privacyPolicyCheckbox = checkbox;
  m->privacyPolicyConfirmButton =
      call(s, "privacyPolicyConfirmButton", privacy, {0, -220, 0}, m, "setPrivacyPolicyPanelClose");
  m->privacyPolicyConfirmButton->addComponent<pg::RotationTransition>();
  call(s, "privacyBackButton", privacy, {-500, -220, 0}, m, "selectPrivacyBack");
  call(s, "privacyPolicyPageButton", privacy, {200, 0, 0}, m, "clickPrivacyPolicyPage");

  auto* rate = menuPanel(s, "rateUsPanelObj", root);
  m->rateUsPanel = rate;
  hud::panel(s, "rateUsPanel", rate);
  call(s, "rateUsLaterButton", rate, {-250, -200, 0}, m, "rateUsPanelOutLater");
  call(s, "rateUsRateButton", rate, {0, -200, 0}, m, "rateUsPanelRate");
  call(s, "rateUsNeverButton", rate, {250, -200, 0}, m, "rateUsPanelOutNever");

  auto* brask = menuPanel(s, "braskDuelFight_AdsObj", root);
  m->braskDuelFight_Ads = brask;
  hud::panel(s, "braskDuelFight_Ads", brask);
  call(s, "braskNoThanksButton", brask, {-150, -200, 0}, m, "adsBraskDuelPanelOut_NoThanks");
  call(s, "braskDownloadButton", brask, {150, -200, 0}, m, "adsBraskDuelPanelOut_Download");

  auto* quit = menuPanel(s, "quitPanelObj", root);
  m->quitPanelObj = quit;
  auto* quitAlpha = hud::panel(s, "quitPanel", quit, {}, 0);
  hud::label(s, "quittimercounter", quitAlpha, {}, "3", 64);
  call(s, "quitCancelButton", quitAlpha, {0, -150, 0}, m, "quitBackFunction");

  for (auto [field, name] : {std::pair{&m->infoMatchSettingsPanel, "infoMatchSettingsPanel"},
                             std::pair{&m->infoAboutGamePanel, "infoAboutGamePanel"},
                             std::pair{&m->tankMatchSettingsPanel, "tankMatchSettingsPanel"},
                             std::pair{&m->combatMatchSettingsPanel, "combatMatchSettingsPanel"},
                             std::pair{&m->sumoMatchSettingsPanel, "sumoMatchSettingsPanel"},
                             std::pair{&m->tankMapSelectPanel, "tankMapSelectPanel"},
                             std::pair{&m->combatMapSelectPanel, "combatMapSelectPanel"},
                             std::pair{&m->newCustomizationPanel, "newCustomizationPanel"},
                             std::pair{&m->championShipModePanel, "championShipModePanel"},
                             std::pair{&m->championShipRandomGamesModePanel, "championShipRandomGamesModePanel"},
                             std::pair{&m->championShipSelectableGamesModePanel, "championShipSelectableGamesModePanel"},
                             std::pair{&m->levelExpandedPanel, "levelExpandedPanel"},
                             std::pair{&m->clickGoldPanel, "clickGoldPanel"},
                             std::pair{&m->clickXpPanel, "clickXpPanel"},
                             std::pair{&m->fakeShadDailyNMulti, "fakeShadDailyNMulti"}})
    *field = menuPanel(s, name, root);
  m->CustomizationScreenController = s.create("CustomizationScreenController", root);
  m->CustomizationScreenController->setActive(false);

  // The 44 match-settings sliders (their shop is its own issue's).
  static constexpr std::pair<const char*, const char*> kSliders[] = {
      {"setTank%dSpeed", "tankSpeedBar"},     {"setTank%dRotate", "tankRotateBar"},
      {"setTank%dSize", "tankSizeBar"},       {"setTank%dReloadTime", "tankReloadTimeBar"},
      {"setSumo%dSpeed", "sumoSpeedBar"},     {"setSumo%dRotate", "sumoRotateBar"},
      {"setSumo%dSize", "sumoSizeBar"},       {"setCombat%dSpeed", "combatSpeedBar"},
      {"setCombat%dRotate", "combatRotateBar"}, {"setCombat%dSize", "combatSizeBar"},
      {"setCombat%dReloadTime", "combatReloadTimeBar"},
  };
  for (auto [pattern, bar] : kSliders)
    for (int seat = 1; seat <= 4; ++seat) {
      std::string name = pattern;
      name.replace(name.find("%d"), 2, std::to_string(seat));
      auto* parent = m->tankMatchSettingsPanel.get();
      if (name.find("Sumo") != std::string::npos) parent = m->sumoMatchSettingsPanel.get();
      if (name.find("Combat") != std::string::npos) parent = m->combatMatchSettingsPanel.get();
      auto* o = s.create(name, parent);
      auto* slider = s.create(bar, o);
      slider->addComponent<pg::ProgressBar>();
      hud::label(s, "Label", slider, {}, "", 16);
    }

  // Seat count.
  auto* seats = menuPanel(s, "PlayerCountPanel", root);
  m->PlayerCountPanel = seats;
  for (int n = 1; n <= 4; ++n) {
    auto* b = menuButton(s, "PlayerCountButton_" + std::to_string(n), seats, {-300.0f + 200 * (n - 1), 0, 0}, m,
                         [n](MenuController& c, pg::GameObject&) { c.SelectPlayerCount(std::to_string(n)); });
    m->PlayerCountButtons.push_back(b);
    auto* figure = hud::sprite(s, "seatFigure_" + std::to_string(n), seats, {-300.0f + 200 * (n - 1), 150, 0}, "figure");
    figure->setActive(false);
    m->playerCountFigures.push_back(figure);
  }
  m->selectPlayer_1Button = m->PlayerCountButtons[0];
  m->selectPlayer_1Coming = hud::sprite(s, "selectPlayer_1Coming", seats, {-300, 60, 0}, "soon");

  // Party panel.
  auto* party = menuPanel(s, "partyModePanelObj", root);
  m->partyModePanel = party;
  hud::panel(s, "partyModePanel", party);
  call(s, "partyStartButton", party, {0, -150, 0}, m, "preStartPartyMode");
  call(s, "partyCloseButton", party, {500, 300, 0}, m, "partyModePanelOut");

  // Hats tutorial.
  auto* tutorial = menuPanel(s, "tutorialHatsPanelObj", root);
  m->tutorialHatsPanel = tutorial;
  hud::panel(s, "tutorialHatsPanel", tutorial);
  for (int i = 1; i <= 4; ++i) {
    auto* pic = hud::sprite(s, "tutorialHat_" + std::to_string(i), tutorial, {}, "hat" + std::to_string(i));
    pic->setActive(false);
    m->tutorialHatsPanelHats.push_back(pic);
  }
  call(s, "tutorialHatsCloseButton", tutorial, {0, -250, 0}, m, "tutorialHatsCustPanelOut");

  // Tournament tier panel and markers.
  auto* tiers = menuPanel(s, "tournamentModePanelObj", root);
  m->tournamentModePanel = tiers;
  hud::panel(s, "tournamentModePanel", tiers);
  m->tournamentModeCurrentGameName = hud::label(s, "tournamentModeCurrentGameName", tiers, {0, 300, 0}, "");
  hud::label(s, "tournamentheaderLeftPartShad", m->tournamentModeCurrentGameName.get(), {2, -2, 0}, "");
  for (int i = 1; i <= 3; ++i) {
    auto* marker = hud::sprite(s, "inProgressTournament_" + std::to_string(i), main, {300, -250.0f + 20 * i, 0}, "dot");
    marker->setActive(false);
    tournament->inProgressTournament.push_back(marker);
  }

  // Customization screens: their main panels and the Start buttons.
  for (auto [screen, name] : {std::pair<game::CustomizationScreen*, const char*>{uniforms, "uniformScreen"},
                              std::pair<game::CustomizationScreen*, const char*>{hats, "hatScreen"}}) {
    auto* panel = menuPanel(s, name, root);
    screen->customizeMainPanelObj = panel;
    call(s, std::string(name) + "_StartButton", panel, {500, -300, 0}, m, "startGameFULL3");
    for (int tab = 1; tab <= 4; ++tab)
      call(s, std::string(name) + "_Tab" + std::to_string(tab), panel, {-450.0f + 150 * tab, 300, 0}, m,
           "spcToCustNumExecute_" + std::to_string(tab));
  }
}

}  // namespace scenes
