// Every screen a person can reach, walked headless as they would reach it,
// and looked at: captions on every control, texts that fit, nothing drawn
// over a control that is meant to be tapped. One table of screens; a row is
// a name and the walk that reaches it from a fresh start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classic_soccer/MainScript.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/ScreenCheck.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

// What a walk has to hand: the game, the person's hands, and short steps.
struct Walk {
  // Both are borrowed, not owned, so the game and the driver must outlive the walk. The tests
  // declare them in the order game, driver, walk.
  TestGame& game;
  UiDriver& ui;

  // A failed tap is recorded without stopping the walk, so the later steps and the final check
  // still run, on whatever screen is up. The first failure in the output is therefore the one to
  // read.
  void tap(const std::string& name) { EXPECT_TRUE(ui.tap(name)) << "on the way to this screen"; }
  // Panels fade and slide on real time.
  void settle(double seconds = 0.6) { game.realSeconds(seconds); }
  // First use has to be skipped before the menu loads. The FirstLanguage row loads the menu
  // without that step, and so lands on a different screen.
  void menu() {
    menu_test::skipFirstUse(game);
    menu_test::loadMenu(game);
    settle();
  }
  void menuTap(const std::string& name, double seconds = 0.8) {
    tap(name);
    settle(seconds);
  }
  // A game scene with its hand-over keys, past its countdown.
  game::GameController* match(const std::string& scene, int people) {
    // The mode and the number of people are stored before the load, so the scene finds them when
    // it starts.
    game.prefs().setString("gameType", scene);
    game.prefs().setInt("playerCount", people);
    game.load(scene);
    auto* gc = game.scene().findComponent<game::GameController>();
    // The wait gives up after 600 steps and its result is not checked. A scene without a
    // controller skips the wait and yields null, which endMatch reports.
    if (gc) game.stepUntil([&] { return gc->GAMESTARTED_; }, 600);
    game.frames(2);
    return gc;
  }
  void endMatch(game::GameController* gc, const std::string& winner) {
    // A fatal assertion returns only from this helper. With a null controller the match is not
    // ended, but the calling walk continues and the test is marked failed.
    ASSERT_NE(gc, nullptr);
    // One scaled second at a quarter of the pace takes 4 real seconds, so the 6 waited here leave
    // about 2 for the panel to fade and slide in.
    gc->_GameController_GameEndFunction(winner);
    // A scaled second at a quarter of the pace, then the panel's fade and slides.
    settle(6.0);
  }
};

// The classic soccer scene on its menu; a first start greets with the daily reward.
void classicMenu(Walk& w, bool firstStart = false) {
  // Storing the flag keeps the daily reward away. ClassicDailyReward passes true to leave it
  // unset, and the flag has to be settled before the scene loads.
  if (!firstStart) w.game.prefs().setInt("firstOpenforDailyRew", 1);
  w.game.engine().settings().set("classicSoccer.autoStart", "");
  w.game.load("ClassicSoccer");
  w.settle(0.8);
}
void classicOnePlayerMatch(Walk& w) {
  classicMenu(w);
  w.menuTap("onePlayerButton", 0.3);
  w.menuTap("readyToGoButton", 0.3);
  w.menuTap("_1playerStartButton", 1.0);
}

// The name becomes part of the googletest test name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct ScreenRow {
  const char* name;
  // Called once on a game that has loaded no scene yet, so each walk has to load its own.
  std::function<void(Walk&)> reach;
};

// Googletest finds this by argument-dependent lookup, which is why it sits in the same namespace
// as ScreenRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const ScreenRow& r, std::ostream* os) { *os << r.name; }

// The screens. Add a row where a new screen or panel state appears.
const std::vector<ScreenRow>& screens() {
  // A function-local static is built on the first call, so the table is ready whenever the suite's
  // registration asks for it, whatever the order of static initialization.
  static const std::vector<ScreenRow> rows = {
      // --- the menu -------------------------------------------------------------------------
      {"FirstLanguage", [](Walk& w) {
         menu_test::loadMenu(w.game);
         w.settle();
       }},
      {"Home", [](Walk& w) { w.menu(); }},
      {"Settings", [](Walk& w) { w.menu(), w.menuTap("settingsButton"); }},
      {"OnePersonGames", [](Walk& w) { w.menu(), w.menuTap("homeButton_1Player"); }},
      {"MultiSeatGames", [](Walk& w) { w.menu(), w.menuTap("homeButton_234Players"); }},
      {"SeatCount", [](Walk& w) { w.menu(), w.menuTap("homeButton_234Players"), w.menuTap("55"); }},
      {"HatScreen", [](Walk& w) { w.menu(), w.menuTap("homeButton_1Player"), w.menuTap("1"); }},
      {"Items", [](Walk& w) { w.menu(), w.menuTap("newCustomizationButton"); }},
      {"Customize", [](Walk& w) { w.menu(), w.menuTap("customizeButton"); }},
      {"Cups", [](Walk& w) { w.menu(), w.menuTap("cupsButton"); }},
      {"PartyPanel", [](Walk& w) { w.menu(), w.menuTap("homeButton_Party"); }},
      {"Championship", [](Walk& w) {
         w.menu(), w.menuTap("homeButton_234Players"), w.menuTap("championShipUIButtonObj");
       }},
      {"Tournament", [](Walk& w) {
         w.menu(), w.menuTap("homeButton_234Players"), w.menuTap("tournamentModeButton");
       }},
      {"TournamentTiers", [](Walk& w) {
         // The order of taps decides the screen: the tile "55" tapped straight from the multi-seat
         // list is the SeatCount row, while tapped after tournamentModeButton it leads here.
         w.menu(), w.menuTap("homeButton_234Players"), w.menuTap("tournamentModeButton"), w.menuTap("55");
       }},
      {"ChampionshipChooseFive", [](Walk& w) {
         w.menu(), w.menuTap("homeButton_234Players"), w.menuTap("championShipUIButtonObj"),
             w.menuTap("csSelectableGamesButton");
       }},
      {"BattleRoyale", [](Walk& w) { w.menu(), w.menuTap("homeButton_BattleRoyale", 1.5); }},
      {"LevelPanel", [](Walk& w) {
         w.menu();
         // The panel is opened by calling the controller's method by name instead of by a tap, so
         // this row says nothing about whether a control leads to it.
         w.game.scene().find("Scene")->getComponent<game::MenuController>()->callByName("levelExpandedPanelOpen");
         w.settle();
       }},
      // --- a match --------------------------------------------------------------------------
      {"OnePersonGameRunning", [](Walk& w) { w.match("_1Player_Map_1", 1); }},
      {"OnePersonGamePaused", [](Walk& w) {
         // match() returns only after its wait for the countdown, so the pause button is tapped in
         // a running game.
         w.match("_1Player_Map_1", 1);
         w.menuTap("pauseButton");
       }},
      {"OnePersonGameEnd", [](Walk& w) { w.endMatch(w.match("_1Player_Map_1", 1), "Blue"); }},
      {"CombatTwoSeatsRunning", [](Walk& w) { w.match("_234Players_Map_2_Combat", 2); }},
      {"SoccerDraw", [](Walk& w) { w.endMatch(w.match("_234Players_Map_1_Soccer", 2), "Draw"); }},
      {"TournamentLeavePrompt", [](Walk& w) {
         // The tournament flag is stored before match() loads the scene. The menu button is then
         // tapped from the pause panel, the point at which the leave prompt is looked at.
         w.game.prefs().setInt("tournamentMode", 1);
         w.match("_234Players_Map_2_Combat", 1);
         w.menuTap("pauseButton");
         w.menuTap("menuButton");
       }},
      // --- the figure games -----------------------------------------------------------------
      {"KnockOutEnd", [](Walk& w) { w.endMatch(w.match("KnockOut", 2), "Red"); }},
      {"RestaurantRunning", [](Walk& w) { w.match("Restaurant", 2), w.settle(4.0); }},
      {"SumoRunning", [](Walk& w) { w.match("Sumo", 2); }},
      // --- the classic game -------------------------------------------------------------------
      {"ClassicMenu", [](Walk& w) { classicMenu(w); }},
      {"ClassicDailyReward", [](Walk& w) { classicMenu(w, true); }},
      {"ClassicUniforms", [](Walk& w) { classicMenu(w), w.menuTap("onePlayerButton"); }},
      {"ClassicMatchSettings", [](Walk& w) {
         classicMenu(w), w.menuTap("onePlayerButton", 0.3), w.menuTap("readyToGoButton");
       }},
      {"ClassicMatchRunning", [](Walk& w) { classicOnePlayerMatch(w); }},
      {"ClassicPaused", [](Walk& w) { classicOnePlayerMatch(w), w.menuTap("backButton"); }},
      {"ClassicWinner", [](Walk& w) {
         // The match is started by taps, but the win is declared by a direct call, so no goals
         // have to be played out before the winner screen shows.
         classicOnePlayerMatch(w);
         w.game.find("MainObj")->getComponent<game::MainScript>()->blueWins_InFunction();
         w.settle(1.5);
       }},
      {"ClassicSettings", [](Walk& w) { classicMenu(w), w.menuTap("settingsButton"); }},
      {"ClassicTournament", [](Walk& w) { classicMenu(w), w.menuTap("tournamentButton"); }},
      {"ClassicMissions", [](Walk& w) { classicMenu(w), w.menuTap("missionsButton"); }},
      {"ClassicCups", [](Walk& w) { classicMenu(w), w.menuTap("cupsButton"); }},
      {"ClassicGiftBag", [](Walk& w) { classicMenu(w), w.menuTap("bagButton"); }},
      // --- modes ----------------------------------------------------------------------------
      {"PartyBoard", [](Walk& w) {
         // The board is loaded directly and not through match(), so no gameType is stored and no
         // countdown is awaited; a fixed two seconds let it settle.
         w.game.prefs().setInt("playerCount", 2);
         w.game.load("_234Players_Map_99_Party");
         w.settle(2.0);
       }},
  };
  return rows;
}

// Parameterized so that each row runs as a test of its own: one bad screen does not hide the
// others, and a single screen can be run by its name.
class Screens : public ::testing::TestWithParam<ScreenRow> {};

}  // namespace

TEST_P(Screens, CaptionedFittingAndUncovered) {
  // Whether a text fits depends on the font's measurements, so without the font the result would
  // mean nothing. The test is skipped rather than failed.
  if (!testing_support::screenFontAvailable()) GTEST_SKIP() << "the window's font is not installed";
  // A fresh game for each row keeps stored values, such as the tournament flag of one walk, from
  // steering the next.
  TestGame g;
  UiDriver ui(g);
  Walk walk{g, ui};
  GetParam().reach(walk);
  auto faults = testing_support::checkScreen(g.scene());
  EXPECT_TRUE(faults.empty()) << GetParam().name << ":\n" << testing_support::describe(faults);
}

// The lambda names each test after its row instead of its index, for example
// EveryScreen/Screens.CaptionedFittingAndUncovered/Home.
INSTANTIATE_TEST_SUITE_P(EveryScreen, Screens, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) { return std::string(info.param.name); });

// The check itself, on one small screen that each case spoils in one way.
namespace {

// One way to spoil the screen, with the kind of fault it must raise. Other kinds may be reported
// beside it; the test only asks that the expected one is among them.
struct Spoil {
  const char* name;
  // Receives the finished button, caption included, before the first frame runs. Things placed
  // beside the button go under its parent.
  std::function<void(pg::Scene&, pg::GameObject* button)> apply;
  testing_support::ScreenFault::Kind expected;
};

pg::GameObject* plate(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, pg::Vec2 size,
                      pg::Color c) {
  auto* o = s.create(name, parent);
  o->transform().setLocalPosition(at);
  auto* sp = o->addComponent<pg::Sprite>("button");
  sp->setSize(size.x, size.y);
  sp->color = c;
  return o;
}

// The size is the rect the text has to fit at the fixed font size of 24; it does not grow with the
// text. The too-long captions below rely on that.
pg::GameObject* text(pg::Scene& s, const std::string& name, pg::GameObject* parent, const std::string& t,
                     pg::Vec2 size, pg::Color c = pg::Color(0, 0, 0, 1)) {
  auto* o = s.create(name, parent);
  auto* l = o->addComponent<pg::Label>();
  l->text = t;
  l->fontSize = 24;
  l->color = c;
  l->setSize(size.x, size.y);
  return o;
}

}  // namespace

TEST(ScreenCheck, FindsEachKindOfFault) {
  if (!testing_support::screenFontAvailable()) GTEST_SKIP() << "the window's font is not installed";
  using K = testing_support::ScreenFault::Kind;
  const Spoil spoils[] = {
      {"nothing", [](pg::Scene&, pg::GameObject*) {}, K::NoCaption /* unused */},
      {"blank caption",
       [](pg::Scene&, pg::GameObject* b) { b->transform().find("caption")->gameObject().getComponent<pg::Label>()->text = ""; },
       K::NoCaption},
      {"white on white",
       [](pg::Scene&, pg::GameObject* b) {
         b->getComponent<pg::Sprite>()->color = pg::Color::white();
         b->transform().find("caption")->gameObject().getComponent<pg::Label>()->color = pg::Color::white();
       },
       K::Unreadable},
      {"a banner's white text on its white card",
       [](pg::Scene& s, pg::GameObject* b) {
         // The card is 200 units away from the button, more than either is high, so the button
         // stays uncovered. Only the text on the card, white like the card itself, is at fault.
         auto* card = plate(s, "banner", b->parent(), {0, 200, 0}, {400, 100}, pg::Color::white());
         text(s, "bannerText", card, "DRAW", {380, 60}, pg::Color::white());
       },
       K::Unreadable},
      {"a title drawn into a heading",
       [](pg::Scene& s, pg::GameObject* b) {
         // Both rects are 40 high and their positions differ by 10, so they share 30 units of
         // height.
         text(s, "heading", b->parent(), "CHOOSE A GAME", {400, 40}, pg::Color::white())->transform().setLocalPosition({0, 200, 0});
         text(s, "title", b->parent(), "TOURNAMENT", {400, 40}, pg::Color::white())->transform().setLocalPosition({0, 210, 0});
       },
       K::TextsOverlap},
      {"caption too long",
       [](pg::Scene&, pg::GameObject* b) {
         // This caption can wrap at its spaces, but the rect is only 110 by 40. The next case has
         // a single word with no space to wrap at, so there the width alone is at fault.
         b->transform().find("caption")->gameObject().getComponent<pg::Label>()->text = "CHOOSE A GAME FROM THE LIST";
       },
       K::TextDoesNotFit},
      {"word wider than its rect",
       [](pg::Scene&, pg::GameObject* b) {
         b->transform().find("caption")->gameObject().getComponent<pg::Label>()->text = "LANGUAGES";
       },
       K::TextDoesNotFit},
      {"a tile over the button",
       [](pg::Scene& s, pg::GameObject* b) {
         // The tile is 100 wide and the button 120, so part of the button stays visible. A partial
         // cover must count as a fault too.
         plate(s, "tile", b->parent(), {20, 10, 0}, {100, 100}, pg::Color(0.2f, 0.4f, 1, 1));
       },
       K::Covered},
      {"a text drawn over the button",
       [](pg::Scene& s, pg::GameObject* b) {
         auto* t = text(s, "title", b->parent(), "TITLE", {300, 40}, pg::Color::white());
         // With raycastTarget off the label takes no taps, so a check that only asked what a tap
         // hits would find the button free. The fault has to come from what is drawn over it.
         t->getComponent<pg::Label>()->raycastTarget = false;
       },
       K::Covered},
  };
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(spoil.name);
    // Each spoil gets its own game and screen, so that no fault carries over into the next case.
    TestGame g(testing_support::bareOptions());
    pg::Scene& s = g.loadBuilt("screen", [&](pg::Scene& scene) {
      auto* root = pg::UIRoot::create(scene);
      auto* b = plate(scene, "okButton", root, {0, 0, 0}, {120, 50}, pg::Color(0.2f, 0.8f, 0.3f, 1));
      b->addComponent<pg::Button>();
      text(scene, "caption", b, "OK", {110, 40});
      // Applied last because several spoils look the caption up by name under the button, and that
      // lookup needs it to exist.
      spoil.apply(scene, b);
    });
    g.frames(1);
    auto faults = testing_support::checkScreen(s);
    // The control case: the unspoiled screen must raise no fault at all, or the other cases would
    // prove nothing. Its expected kind is not read.
    if (std::string(spoil.name) == "nothing") {
      EXPECT_TRUE(faults.empty()) << testing_support::describe(faults);
      continue;
    }
    // Finding nothing ends the whole test, so later spoils are not tried; finding only the wrong
    // kind is recorded below and the loop goes on.
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const auto& f : faults) found = found || f.kind == spoil.expected;
    EXPECT_TRUE(found) << testing_support::describe(faults);
  }
}

// A full-screen panel up is a modal: what it hides is out of reach on purpose, its own buttons are not.
TEST(ScreenCheck, AModalPanelExcusesWhatItHidesOnly) {
  if (!testing_support::screenFontAvailable()) GTEST_SKIP() << "the window's font is not installed";
  for (bool buttonOnModalCovered : {false, true}) {
    TestGame g(testing_support::bareOptions());
    pg::Scene& s = g.loadBuilt("screen", [&](pg::Scene& scene) {
      auto* root = pg::UIRoot::create(scene);
      auto* under = plate(scene, "underButton", root, {0, 0, 0}, {120, 50}, pg::Color(0.2f, 0.8f, 0.3f, 1));
      under->addComponent<pg::Button>();
      text(scene, "caption", under, "OK", {110, 40});
      auto* modal = scene.create("modal", root);
      modal->addComponent<pg::Panel>()->setSize(1280, 720);
      // The shade fills the 1280 by 720 panel and so lies over underButton in both passes. It
      // comes before closeButton, which has to stay reachable on top of it.
      plate(scene, "shade", modal, {}, {1280, 720}, pg::Color(0, 0, 0, 0.6f));
      auto* close = plate(scene, "closeButton", modal, {300, 0, 0}, {120, 50}, pg::Color(0.2f, 0.8f, 0.3f, 1));
      close->addComponent<pg::Button>();
      text(scene, "caption", close, "CLOSE", {110, 40});
      // The card shares the close button's position and is larger, 200 by 200 against 120 by 50,
      // and it is added after the button.
      if (buttonOnModalCovered) plate(scene, "card", modal, {300, 0, 0}, {200, 200}, pg::Color(0.2f, 0.2f, 0.3f, 1));
    });
    g.frames(1);
    auto faults = testing_support::checkScreen(s);
    if (!buttonOnModalCovered) {
      EXPECT_TRUE(faults.empty()) << testing_support::describe(faults);
    } else {
      // Exactly one fault shows that the excuse still holds in this pass: underButton is hidden as
      // well and would otherwise make it two.
      ASSERT_EQ(faults.size(), 1u) << testing_support::describe(faults);
      EXPECT_EQ(faults[0].kind, testing_support::ScreenFault::Kind::Covered);
      EXPECT_NE(faults[0].object.find("closeButton"), std::string::npos);
    }
  }
}

// Faults a person met, each where it showed.
TEST(ScreenFaults, TheEndPanelShowsWhatTheGamePays) {
  TestGame g;
  UiDriver ui(g);
  Walk w{g, ui};
  // The KnockOut figure game pays 10 through its own end, a ragdoll map 25.
  struct Case {
    const char* scene;
    const char* end;
    const char* paid;
  };
  // Both cases run in the same game, one after the other. The second must read +25 and not +35,
  // since the panel shows this match's pay and not a running sum.
  for (const Case& c : {Case{"KnockOut", "knockOutGameEnd", "+10"}, Case{"_234Players_Map_2_Combat", nullptr, "+25"}}) {
    SCOPED_TRACE(c.scene);
    auto* gc = w.match(c.scene, 2);
    ASSERT_NE(gc, nullptr);
    // A named end is called on the controller with the winner as its argument; a null one goes
    // through the common end function in endMatch. Both wait the same 6 seconds.
    if (c.end) {
      gc->callByName(c.end, std::string("Red"));
      w.settle(6.0);
    } else {
      w.endMatch(gc, "Red");
    }
    const std::string paid = c.paid;
    EXPECT_EQ(ui.labelPlainText("golTextEndGame"), paid);
    EXPECT_EQ(ui.labelPlainText("goldEndGame2"), paid);
    // No names stored (the scene opened directly): the banner still names the winner.
    EXPECT_EQ(ui.labelPlainText("RedWinsText_"), "PLAYER 2");
  }
}

TEST(ScreenFaults, TheOnlineButtonReadsAsNotAvailableAndThePrivacyTickShowsItsState) {
  TestGame g;
  UiDriver ui(g);
  Walk w{g, ui};
  w.menu();
  // No empty backdrop behind it: it cannot be tapped, and its badge says why.
  EXPECT_FALSE(ui.tappable(g.scene(), "STARTMATCH_MiniGamesMulti"));
  auto* soon = g.scene().find("STARTMATCH_MiniGamesMultiSoon");
  ASSERT_NE(soon, nullptr);
  EXPECT_TRUE(soon->activeInHierarchy());

  // Looked up with inactive objects included, so the test does not have to open the panel that
  // holds the tick box.
  auto* mark = g.scene().findIncludingInactive("privacyPolicyCheckmark");
  ASSERT_NE(mark, nullptr);
  auto* box = g.scene().findIncludingInactive("privacyPolicyCheckbox")->getComponent<pg::Toggle>();
  EXPECT_FALSE(box->value());
  EXPECT_LE(mark->getComponent<pg::Widget>()->alpha, 0.0f) << "unticked, the tick is not drawn";
  // No frame runs between setting the value and reading the alpha, so the tick must follow the
  // toggle at once and not on a later update.
  box->setValue(true);
  EXPECT_GE(mark->getComponent<pg::Widget>()->alpha, 1.0f);
}

// The customization screens' difficulty markers leave with the screen: backing
// out of the battle royale's hat screen leaves no tick over the home screen.
TEST(ScreenFaults, NoMarkerStaysOverHomeAfterBackingOutOfTheBattleRoyale) {
  TestGame g;
  UiDriver ui(g);
  Walk w{g, ui};
  w.menu();
  w.menuTap("homeButton_BattleRoyale", 1.5);
  // The marker must first be seen showing, otherwise its absence at the end would prove nothing.
  auto* marker = g.scene().findIncludingInactive("botMarkerCust_10");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeInHierarchy()) << "shown on the hat screen of a one-person series";
  // Steps back at most four times and stops as soon as the home button can be tapped, so the
  // number of screens in between may change. The assertion after the loop catches running out of
  // tries.
  for (int i = 0; i < 4 && !ui.tappable(g.scene(), "homeButton_1Player"); ++i) {
    ui.back();
    w.settle(1.0);
  }
  ASSERT_TRUE(ui.tappable(g.scene(), "homeButton_1Player")) << "back on the home screen";
  // Inactive objects are included because a hidden marker is the expected result, and a lookup
  // that passed over it would leave nothing to ask.
  for (const char* name : {"botMarkerCust_9", "botMarkerCust_10"})
    EXPECT_FALSE(g.scene().findIncludingInactive(name)->activeInHierarchy()) << name;
}
