/*
 * Builds the tournament's screens in the classic soccer scene: captions and running markers on the
 * tier screen, the country picker, the notices that an earlier cup must be won, the fixture
 * screen, the claim panels and the question before leaving a match. The screens start inactive and
 * are stored in the MainScript, which shows them later and answers their clicks through entries
 * named by string. The cups and the tier panel are decorated here, not created, so they have to be
 * in place before the call.
 */
#include <string>

#include "classic_soccer/MainScript.h"
#include "platform/ui/Button.h"
#include "scenes/classic_soccer/ClassicModePanels.h"
#include "platform/ui/Widget.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;

// Country codes, also the flags' sprite names; the draw uses the first 16.
const char* const kCountries[] = {"TUR", "GER", "ENG", "ESP", "ITA", "FRA", "NED", "POR",
                                  "BRA", "ARG", "URU", "MEX", "USA", "JPN", "KOR", "BEL"};

// Makes a full-screen page: a panel, a nearly opaque 1280 by 720 backdrop and, unless title is
// null, a heading. The page comes back inactive, so children can be added before anything shows.
// The child names derive from the panel's, which keeps them distinct between pages.
pg::GameObject* overlay(pg::Scene& s, const char* name, pg::GameObject* root, const char* title) {
  auto* panel = hud::panel(s, name, root, {}, 0);
  hud::sprite(s, std::string(name) + "_back", panel, {}, "panel", {1280, 720}, pg::Color(0.05f, 0.07f, 0.12f, 0.92f));
  if (title) hud::label(s, std::string(name) + "_title", panel, {0, 280, 0}, title, 40);
  panel->setActive(false);
  return panel;
}

// Makes a captioned button that starts inactive, for actions offered at one stage of the
// tournament. The name doubles as the sprite name passed to the button helper, so renaming the
// object also changes the picture it asks for.
pg::GameObject* offButton(pg::Scene& s, const char* name, pg::GameObject* parent, pg::Vec3 at, game::MainScript& main,
                          const char* entry, const char* caption) {
  auto* b = hud::button(s, name, parent, at, name, &main, entry, {240, 70});
  hud::label(s, std::string(name) + "Label", b, {}, caption, 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
  b->setActive(false);
  return b;
}

}  // namespace

// Runs once per scene: the marker and flag lists are appended to, so a second call would double
// them. At its end the two coin lists are filled up to three entries, repeating entry 0, or null
// when a list had none, so that indices 0 to 2 exist.
void buildTournamentPanels(pg::Scene& s, game::MainScript& main, pg::GameObject* root) {
  main.countriesIOC.assign(std::begin(kCountries), std::end(kCountries));
  // A tournament match's end leaves the menu's gold icon on its last frame.
  if (auto* gold = s.findIncludingInactive("menuGold0")) gold->tag = "goldSprite";
  // The tier screen's cups enter their tiers; its markers show the running one.
  hud::alsoOnClick(main.cup1.get(), &main, "tournament_1");
  hud::alsoOnClick(main.cup2.get(), &main, "tournament_2");
  hud::alsoOnClick(main.cup3.get(), &main, "tournament_3");
  const char* const fees[] = {"100", "300", "800"};
  // The fee here is a caption beneath each cup; nothing is charged by this code. Cup i takes
  // fees[i], so the third cup reads "800 GOLD". A change of price has to be made here as well as
  // where the gold is taken.
  for (int i = 0; i < 3; ++i)
    if (auto* cup = (i == 0 ? main.cup1 : i == 1 ? main.cup2 : main.cup3).get()) {
      scenes::classic::captioned(s, cup, "CUP " + std::to_string(i + 1));
      hud::label(s, "cup" + std::to_string(i + 1) + "Fee", cup, {0, -110, 0}, std::string(fees[i]) + " GOLD", 26,
                 hud::kGold)
          ->getComponent<pg::Widget>()
          ->setSize(200, 40);
    }
  // The tier panel may still be closed at this point, so the search includes inactive objects.
  auto* tiers = s.findIncludingInactive("chooseTournamentPanel");
  const pg::Vec3 markerAt[] = {{-250, 110, 0}, {0, 110, 0}, {250, 110, 0}, {0, -150, 0}};
  // The position in the list carries the meaning: 0 to 2 belong to the cups at x -250, 0 and 250,
  // and 3 is the general notice lower down. Keep the push order.
  for (int i = 0; i < 4; ++i) {
    auto* marker = i < 3 ? hud::label(s, "inProgressTournament" + std::to_string(i), tiers, markerAt[i], "IN PROGRESS", 20, hud::kGold)
                         : hud::label(s, "inProgressTournament3", tiers, markerAt[i], "A TOURNAMENT IS RUNNING", 24);
    marker->setActive(false);
    main.inProgressTournament.push_back(marker);
  }

  auto* picker = overlay(s, "countrypickPanel", root, "CHOOSE YOUR COUNTRY");
  main.countrypickPanel = picker;
  // Two rows of eight: i % 8 gives the column and i / 8 the row. Number 9 (ARG) lands at x = -420
  // + 120 = -300, y = 120 - 130 = -10. Seventeen codes would start a third row.
  for (int i = 0; i < 16; ++i) {
    const pg::Vec3 at{-420.0f + 120.0f * (i % 8), 120.0f - 130.0f * (i / 8), 0};
    // No target is given to the helper, because pickCountry needs to know which button was
    // pressed; the lambda added below passes the button object itself.
    auto* country = hud::button(s, kCountries[i], picker, at, kCountries[i], nullptr, "", {100, 70});
    hud::label(s, std::string(kCountries[i]) + "Label", country, {}, kCountries[i], 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
    // main is captured by reference, so it has to outlive these buttons.
    if (auto* b = country->getComponent<pg::Button>()) b->addOnClick([&main, country] { main.pickCountry(country); });
  }
  scenes::classic::captioned(s, hud::button(s, "countrypickCloseButton", picker, {-560, 300, 0}, "backButton", &main, "chooseCountryClose", {80, 80}), "BACK");

  // The two notices differ in title and close entry alone; each closes itself through its own
  // method on main.
  auto* amateur = overlay(s, "needAmateurPanel", root, "WIN THE FIRST CUP FIRST");
  hud::button(s, "needAmateurClose", amateur, {0, -100, 0}, "okButton", &main, "amateurNeedClose");
  main.needAmateurPanel = amateur;
  auto* senior = overlay(s, "needSeniorPanel", root, "WIN THE SECOND CUP FIRST");
  hud::button(s, "needSeniorClose", senior, {0, -100, 0}, "okButton", &main, "seniorNeedClose");
  main.needSeniorPanel = senior;

  // No heading is passed, as this page's own cup picture and its champion and runner-up labels
  // fill the top.
  auto* fixture = overlay(s, "fixturPanel", root, nullptr);
  main.fixturPanel = fixture;
  // Scaled by 2.5 below, these give x = 317.5, 175, -175 and -320, so rows 0 to 3 run from right
  // to left. The flag list follows that same order.
  const float rowX[] = {127, 70, -70, -128};
  for (int row = 0; row < 4; ++row) {
    // Each flag hangs on its own origin panel, so its local position is measured from its row and
    // not from the page. Code that moves a flag has to work in those local units.
    auto* origin = hud::panel(s, "flagRow" + std::to_string(row), fixture, {rowX[row] * 2.5f, -120, 0});
    auto* flag = hud::sprite(s, "cflag" + std::to_string(row), origin, {0, 1, 0}, "flag", {90, 60});
    // The code label is a child of the flag and travels with it.
    hud::label(s, "cflag" + std::to_string(row) + "Code", flag, {}, "", 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
    main.cflag_rows.push_back(flag);
  }
  main.fixCupSprite = hud::sprite(s, "fixCupSprite", fixture, {0, 200, 0}, "cup", {120, 120});
  main.champLabel = hud::label(s, "champLabel", fixture, {-200, 260, 0}, "", 28, hud::kGold);
  main.runnerupLabel = hud::label(s, "runnerupLabel", fixture, {200, 260, 0}, "", 28);
  // Both play buttons and the claim button further down share the spot at y -260. They all start
  // off; whoever turns one on has to keep the other two off, or they overlap.
  main.fiksturStartbuttonMatch1 = offButton(s, "fiksturStartbuttonMatch1", fixture, {0, -260, 0}, main, "fiksturstartmatch1", "PLAY");
  main.fiksturStartbuttonMatch2 = offButton(s, "fiksturStartbuttonMatch2", fixture, {0, -260, 0}, main, "fiksturstartmatch2", "PLAY THE FINAL");
  main.fiksturbackButton = scenes::classic::captioned(s, hud::button(s, "fiksturbackButton", fixture, {-560, 300, 0}, "backButton", &main, "fixturBack", {80, 80}), "BACK");
  main.getRewardButton = offButton(s, "getRewardButton", fixture, {0, -260, 0}, main, "getRewardClaimTournament", "CLAIM");
  // As a child of the claim button this amount shows and hides with it, unlike the three result
  // texts after it, which sit on the page itself.
  main.getRewardText = hud::label(s, "getRewardText", main.getRewardButton.get(), {0, 50, 0}, "", 26, hud::kGold);
  // The three result texts lie on the same spot, one per outcome, so just one of them should carry
  // text at a time.
  main.getRewardText_afterEndTournament = hud::label(s, "getRewardText_afterEndTournament", fixture, {0, 120, 0}, "", 26, hud::kGold);
  main.getRewardText_afterEndTournamentSecLoss = hud::label(s, "getRewardText_afterEndTournamentSecLoss", fixture, {0, 120, 0}, "", 26, hud::kGold);
  main.getRewardText_afterEndTournamentFirstLoss = hud::label(s, "getRewardText_afterEndTournamentFirstLoss", fixture, {0, 120, 0}, "", 26, hud::kGold);
  // This button and the menu button hang on root instead of the fixture page, so they can show
  // while that page is closed. They stand side by side at x 150 and -150.
  main.startSecondMatchAfterFirstWininTournament =
      offButton(s, "startSecondMatchAfterFirstWininTournament", root, {150, -200, 0}, main, "startSecondMatchAfterFirstWin", "PLAY THE FINAL");
  main.backMenuButtonAfterWin = offButton(s, "backMenuButtonAfterWin", root, {-150, -200, 0}, main, "backMenuafterWinGameButtonFunc", "MENU");

  // Pointers to members let one loop build the three claim panels: field receives the panel,
  // amount its gold label, and entry names the method its claim button calls.
  struct Reward {
    const char* panel;
    pg::Ref<pg::GameObject> game::MainScript::*field;
    pg::Ref<pg::GameObject> game::MainScript::*amount;
    const char* entry;
  };
  const Reward rewards[] = {
      {"getRewardAfterFirstLoseinTournament", &game::MainScript::getRewardAfterFirstLoseinTournament, &game::MainScript::afterrewCount1, "getRewardAfterFirstLose"},
      {"getRewardAfterSecondWininTournament", &game::MainScript::getRewardAfterSecondWininTournament, &game::MainScript::afterrewCount2, "getRewardAfterSecondWin"},
      {"getRewardAfterSecondLoseinTournament", &game::MainScript::getRewardAfterSecondLoseinTournament, &game::MainScript::afterrewCount3, "getRewardAfterSecondLose"},
  };
  for (const Reward& r : rewards) {
    // Built without overlay, so there is no backdrop and the match screen stays visible behind the
    // claim.
    auto* panel = hud::panel(s, r.panel, root, {0, -200, 0});
    main.*r.amount = hud::label(s, std::string(r.panel) + "Amount", panel, {0, 60, 0}, "", 30, hud::kGold);
    auto* b = hud::button(s, std::string(r.panel) + "Claim", panel, {0, 0, 0}, "claimButton", &main, r.entry);
    hud::label(s, std::string(r.panel) + "ClaimLabel", b, {}, "CLAIM", 22, pg::Color(0.1f, 0.1f, 0.15f, 1));
    panel->setActive(false);
    main.*r.field = panel;
  }

  // Staying and leaving go to separate entries on main; the page itself decides nothing.
  auto* sure = overlay(s, "tournamentSurePanel", root, "LEAVE THE TOURNAMENT MATCH?");
  hud::button(s, "tournamentSureStay", sure, {-150, -80, 0}, "noButton", &main, "tournamentSureQuitClose");
  hud::button(s, "tournamentSureLeave", sure, {150, -80, 0}, "yesButton", &main, "tournamentSureQuitCloseLEAVEGAME");
  main.tournamentSurePanel = sure;
  // The claims' coins fly from here.
  while (main.goldBarAnimsBaslangic.size() < 3) main.goldBarAnimsBaslangic.push_back(main.goldBarAnimsBaslangic.empty() ? nullptr : main.goldBarAnimsBaslangic[0]);
  while (main.goldBarAnimsBitis.size() < 3) main.goldBarAnimsBitis.push_back(main.goldBarAnimsBitis.empty() ? nullptr : main.goldBarAnimsBitis[0]);
}

}  // namespace scenes
