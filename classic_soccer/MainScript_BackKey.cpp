// The classic match controller's back key: the open panels are tried in one
// fixed priority order and the first whose flag is set decides what a press
// does; then a match pauses or resumes, and at the menu the quit countdown
// runs. Also the developer keys and the quit countdown itself.
#include <string>

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/Missions.h"
#include "customization/Customization.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

using Action = void (*)(MainScript&);

// One row: the flag (and a second one that must hold too), whether a running
// one-player match hides the row, what a press does, and its log line.
struct BackRow {
  // A null alsoFlag means no second condition, and a null log means the press is handled without a
  // log line. A row that fails a condition doesn't use up the press; the search moves on to the
  // next row.
  bool MainScript::*flag;
  bool MainScript::*alsoFlag;
  bool notInOnePlayerMatch;
  Action act;
  const char* log;
};

template <class T>
T* componentOn(pg::Scene& s, const char* object) {
  auto* o = s.find(object);
  return o ? o->getComponent<T>() : nullptr;
}

// Inactive objects are included, so the menu's close methods can still be reached while its
// buttons panel is switched off.
MainMenuScript* menuOf(MainScript& m) {
  auto* o = m.scene().findIncludingInactive("MainMenuButtonsPanel");
  return o ? o->getComponent<MainMenuScript>() : nullptr;
}

// The method is a template argument rather than a captured value, so each use becomes a plain
// function that fits Action and can sit in a constexpr table. Without a menu the call does
// nothing, though backKey still counts the press as used.
template <void (MainMenuScript::*op)()>
void onMenu(MainScript& m) {
  if (auto* menu = menuOf(m)) (menu->*op)();
}

template <void (MainScript::*op)()>
void onMain(MainScript& m) {
  (m.*op)();
}

template <void (Missions::*op)()>
void onMissions(MainScript& m) {
  // mis may be empty; the press is then logged and used up without effect.
  if (m.mis) (m.mis.get()->*op)();
}

// Panels whose pieces of work are still to come: the press is logged once.

constexpr BackRow kBackRows[] = {
    {&MainScript::firstRegistertoMultiplayer, nullptr, false, onMain<&MainScript::firstRegisterClose>, "firstRegisterClose"},
    {&MainScript::inClickGoldOpenFlag, nullptr, false, onMain<&MainScript::inGoldPanelClose>, "inGoldPanelClose"},
    {&MainScript::insufficientGoldFormOpenFlag, nullptr, false, onMain<&MainScript::insuffGold_formClose>,
     "insuffGold_formClose"},
    {&MainScript::insufficientGoldOpenFlag, nullptr, false, onMain<&MainScript::insuffGoldClose>, "insuffGoldClose"},
    {&MainScript::dailyRewardOpenFlag, &MainScript::dailyRewardcanClosable, false, onMenu<&MainMenuScript::closeDailyFull>,
     "dailyRewardOpenFlag"},
    {&MainScript::youcantrestartFlag, nullptr, false, onMain<&MainScript::youCantRestartClose>, "youCantRestartClose"},
    {&MainScript::clickLevelPanelFlag, nullptr, false, onMain<&MainScript::clickLevelPanelClose>,
     "clickLevelPanelClose"},
    {&MainScript::tournamentSureQuitFlag, nullptr, false, onMain<&MainScript::tournamentSureQuitClose>,
     "tournamentSureQuitClose"},
    {&MainScript::missionSureQuitFlag, nullptr, false, onMain<&MainScript::missionSureQuitClose>,
     "missionSureQuitClose"},
    {&MainScript::inNeedCompleteAmateur, nullptr, true, onMain<&MainScript::amateurNeedClose>, "amateurNeedClose"},
    {&MainScript::missionSkipOpenFlag, nullptr, true, onMissions<&Missions::missionCancel>, "missionSkipOpenFlag"},
    {&MainScript::missionOpenFlag, nullptr, true, onMenu<&MainMenuScript::closeMissionModeScreen>, "missionOpenFlag"},
    {&MainScript::missionSuccessfulOpenFlag, nullptr, false, onMain<&MainScript::missionSuccessfullReturnMenuPanel>, "missionSuccessfulOpenFlag"},
    {&MainScript::missionUnsuccessfulOpenFlag, nullptr, false, onMain<&MainScript::missionUnsuccessfullReturnMenuPanel>, "missionUnsuccessfulOpenFlag"},
    {&MainScript::missionGoldOpenFlag, nullptr, false, onMain<&MainScript::missionInGoldPanelClose>,
     "missionGoldOpenFlag"},
    {&MainScript::cupsGoldOpenFlag, nullptr, false, onMain<&MainScript::cupsInGoldPanelClose>, "cupsGoldOpenFlag"},
    {&MainScript::cupsExplanationOpenFlag, nullptr, false, onMenu<&MainMenuScript::closeCupsExplanationModeScreen>,
     "cupsExplanationOpenFlag"},
    {&MainScript::cupsOpenFlag, nullptr, false, onMenu<&MainMenuScript::closeCupsModeScreen>, "cupsOpenFlag"},
    {&MainScript::bagOpenFlag, nullptr, false, onMenu<&MainMenuScript::closeBagOpenScreen>, "bagOpenFlag"},
    {&MainScript::inNeedCompleteSenior, nullptr, true, onMain<&MainScript::seniorNeedClose>, "seniorNeedClose"},
    {&MainScript::inFixtureOpenFlag, nullptr, true, onMain<&MainScript::fixturBack>,
     "FixturClose"},
    {&MainScript::inSelectCountryOpenFlag, nullptr, true, onMain<&MainScript::chooseCountryClose>,
     "chooseCountryClose"},
    {&MainScript::tournamentOpenFlag, nullptr, true, onMenu<&MainMenuScript::closeTournamentModeScreen>,
     "tournamentOpenFlag"},
    {&MainScript::redCostimizeEnable, nullptr, false, onMenu<&MainMenuScript::closeUniformScreen>, nullptr},
    {&MainScript::matchSettingsEnable, nullptr, false, onMain<&MainScript::backButtonforMatchStartPanel>, nullptr},
    {&MainScript::settingsOpenFlag, nullptr, false, onMain<&MainScript::settingsMenuOut>, nullptr},
    {&MainScript::leaderBoardFullFlag, nullptr, false, onMain<&MainScript::leaderBoardFullMenuOut>, nullptr},
    {&MainScript::multiRematchRequestFlag, nullptr, false, onMain<&MainScript::RematchRequestMenuOut>, nullptr},
    {&MainScript::multiplayerOpenFlag, nullptr, false, onMain<&MainScript::MuliplayerMenuOut>, nullptr},
    {&MainScript::connectionErrorOpenFlag, nullptr, false, onMain<&MainScript::connectionErrorFirstOut>, nullptr},
    {&MainScript::firstconnectionErrorOpenFlag, nullptr, false, onMain<&MainScript::firstconnectionErrorFirstOut>,
     nullptr},
    {&MainScript::serverErrorOccurred, nullptr, false, onMain<&MainScript::serverErrorOccurredFirstOut>, nullptr},
    {&MainScript::joinRoomFlag, nullptr, false, onMain<&MainScript::openRoomsButtonOut>, nullptr},
    {&MainScript::areyousureexitPanel, nullptr, false, onMain<&MainScript::areyousureexitButtonOut>, nullptr},
    {&MainScript::inBigLeaderBoardFlag, nullptr, false, onMain<&MainScript::openBigLeaderBoardButtonOut>, nullptr},
};


}  // namespace

void MainScript::addBackKeyEntries(pg::RoutineTable& t) {
  using M = MainScript;
  // Both names matter to the countdown: backKey starts quitFunction by this string and
  // quitBackFunction stops it by the same one.
  t.push_back(pg::entry("quitFunction", &M::quitFunction));
  t.push_back(pg::entry("quitBackFunction", &M::quitBackFunction));
  t.push_back(pg::entry("backButtonforMatchStartPanel", &M::backButtonforMatchStartPanel));
  t.push_back(pg::entry("escapeButtonStatusEnable", &M::escapeButtonStatusEnable));
  t.push_back(pg::entry("escapeButtonStatusDisable", &M::escapeButtonStatusDisable));
}

// The key is read here and not tested until a row matches, because the loop also has to serve the
// developer key on the uniform screen. The method must therefore be called regularly, not just on
// a press.
void MainScript::backKey() {
  const bool pressed = pg::Input::of(engine()).backKeyDown();
  for (const BackRow& row : kBackRows) {
    // Table order is the priority. If cupsExplanationOpenFlag and cupsOpenFlag are both set, a
    // press closes the explanation, whose row comes first, and the cups screen waits for a later
    // press. A panel that can lie on top of another needs the earlier row.
    if (!(this->*row.flag)) continue;
    // The daily reward uses this: while it is open but dailyRewardcanClosable is false, its row is
    // passed over and the press can act on a lower row, or on the match or quit handling after the
    // loop.
    if (row.alsoFlag && !(this->*row.alsoFlag)) continue;
    // In a one-player match, flags such as missionOpenFlag may stay set behind the play; skipping
    // their rows lets the press reach the pause below.
    if (row.notInOnePlayerMatch && _1player) continue;
    // While the uniform screen shows, Y commits it whether or not the back key went down.
    if (row.flag == &MainScript::redCostimizeEnable && ui::developerKeyDown(engine(), 'Y'))
      if (auto* c = componentOn<Customization>(scene(), "MainObj")) c->successcloseCustomize();
    // Without a press no later row could act, so the search ends at the first match. The developer
    // key is thus seen only when no earlier row applies.
    if (!pressed) return;
    if (row.log) pg::logLine(row.log);
    row.act(*this);
    return;
  }
  if (!pressed) return;
  if (_1player || _2players || _penaltymode || _cpuvscpumode) {
    // A decided match or a goal banner keeps the key.
    if (gameEndFlag || goalWidgetEnable) return;
    // One key both pauses and resumes, chosen by whether the match is already stopped.
    stoppedFlag ? contiuneFunction() : stopFunction();
    return;
  }
  // quitFunction holds this flag true during its countdown, so a second press in that time quits.
  // It is tested before escCanClickable, so blocking new countdowns doesn't block confirming one
  // that is running.
  if (quitFlag) {
    pg::logLine("App quit");
    engine().quit();
    return;
  }
  if (!escCanClickable) return;
  // The panel is activated and the counter reset to 3 before the routine starts, because
  // quitFunction itself writes only 2, 1 and 0 and would otherwise begin with the last run's
  // digit.
  if (quitPanelObj) quitPanelObj->setActive(true);
  ui::setText(scene().findIncludingInactive("quittimercounter"), "3");
  startCoroutine("quitFunction");
}

// The digits are not seconds: 3 stays for 1.4 s, 2 and 1 for 2 s each and 0 for 1 s, so a second
// press has about 6.4 s to confirm.
pg::Routine MainScript::quitFunction() {
  fade("quitPanel", 1, 0.3f);
  quitFlag = true;
  co_await pg::wait(1.4f);
  auto* counter = scene().findIncludingInactive("quittimercounter");
  ui::setText(counter, "2");
  co_await pg::wait(2);
  ui::setText(counter, "1");
  co_await pg::wait(2);
  ui::setText(counter, "0");
  co_await pg::wait(1);
  // Cleared before the fade out, so a press while the panel is fading no longer quits the
  // application.
  quitFlag = false;
  fade("quitPanel", 0, 0.35f);
  startPanelDeaktif(quitPanelObj.get());
}

void MainScript::quitBackFunction() {
  // The routine is stopped first, which means its own ending never runs; the fade and the flag
  // reset have to be repeated here, or the next press would still quit.
  stopCoroutine("quitFunction");
  fade("quitPanel", 0, 0.3f);
  quitFlag = false;
  pg::logLine("quit iptal edildi");
}

void MainScript::backButtonforMatchStartPanel() {
  auto* menu = menuScript();
  // Read before the settings screen closes, so the choice of where to return can't be affected by
  // the closing. Values 0 and 1 lead back to the one-player start, 2 and 3 to the two-player
  // start, and any other value only closes the screen.
  const int flow = prefs().getInt("sira_customizePanel");
  if (menu) menu->closeMatchSettingsScreen();
  if (menu && (flow == 0 || flow == 1)) menu->onePlayerStart();
  if (menu && (flow == 2 || flow == 3)) menu->twoPlayerStart();
  // Cleared even without a menu; otherwise the back key would keep matching this row and never get
  // past it.
  matchSettingsEnable = false;
}

// The tests are independent, so several keys pressed together all take effect in one call.
void MainScript::developerKeys() {
  auto& e = engine();
  if (ui::developerKeyDown(e, 'N')) {
    if (_Top) _Top->transform().setPosition({0.23f, 2.877275f, 8.95f});
    // Sets the running match to 4 to 0 for the blue team by writing the fields directly, without
    // going through a goal.
    blueTeamScore = 4;
    redTeamScore = 0;
  }
  // Changes the stored total in the preferences, not the redTeamScore of the running match: a
  // stored 7 becomes 8, and R puts it back to 0.
  if (ui::developerKeyDown(e, 'T')) prefs().setInt("redTeamTotalScore", prefs().getInt("redTeamTotalScore") + 1);
  if (ui::developerKeyDown(e, 'R')) prefs().setInt("redTeamTotalScore", 0);
  if (ui::developerKeyDown(e, 'L')) {
    auto* level = scene().findIncludingInactive("levelPanel2");
    // Without the level panel the call is still made, with the origin as its position.
    XpVer(0.25f, level ? level->transform().position() : pg::Vec3(0), 15);
  }
}

}  // namespace game
