/*
 * Carries a player from the mode buttons to the kick-off: a mode button opens the uniform screen
 * and stores a flow number under sira_customizePanel, the ready button moves on to the match
 * settings, and the start button reads that number back to choose the go method. The go methods
 * set the mode flags on MainScript and then call its newRound, which reads them. Gate flags on
 * MainScript say which flow screen is open; the delayed hide routines read them again before
 * switching a panel off. The sub-screens share one table and one pair of open and close helpers.
 * Other scene objects are mostly looked up by name when needed, and a missing one is skipped.
 */
#include "classic_soccer/MainMenuScript.h"

#include <string>

#include "classic_soccer/BallChoice.h"
#include "classic_soccer/FPSDisplay.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/PlayerButtonControls.h"
#include "classic_soccer/adsManager.h"
#include "classic_soccer/openBox.h"
#include "customization/Customization.h"
#include "menu/Achievements.h"
#include "menu/MenuWidgets.h"
#include "online/ApiClass_.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

// Null means that either the object or the component is absent, so callers need a single test. The
// result is not cached here.
template <class T>
T* componentOn(pg::Scene& s, const char* object) {
  auto* o = s.find(object);
  return o ? o->getComponent<T>() : nullptr;
}

// The missions sit beside the ads, achievements and gift bag components on the same object.
Missions* missionsOf(pg::Scene& s) { return componentOn<Missions>(s, "PluginDeposu"); }

// The mode buttons here store 0 or 2; 1 and 3 are accepted as the same two kinds. A number outside
// 0 to 3 matches neither test, so callers ask both questions and do not treat "not one player" as
// two players.
bool onePlayerFlow(int flow) { return flow == 0 || flow == 1; }
bool twoPlayerFlow(int flow) { return flow == 2 || flow == 3; }

// The committed uniform keys and the browse copies the uniform screen edits.
constexpr const char* kUniformKeys[] = {"sira_bluepivot", "sira_blueguard", "sira_redpivot", "sira_redguard"};

}  // namespace

// One sub-screen of the menu: which panel, which widget fades, which flag of
// the match controller says it is open.
struct MainMenuScript::SubScreen {
  // A pointer to member lets one static table serve any instance: the row names the field, and the
  // helpers apply it to the current object.
  pg::Ref<pg::GameObject> MainMenuScript::*panel;
  // Looked up by name, apart from the panel reference: the tournament row activates
  // tournamentPanel but fades "chooseTournamentPanel".
  const char* faded;
  bool MainScript::*flag;
  // Null where opening the screen writes no log line.
  const char* openLog;
};

// The open and close methods address these rows by position: 0 tournament, 1 missions, 2 cups, 3
// gift bag. Moving a row means changing the index in both of its methods.
const MainMenuScript::SubScreen MainMenuScript::kSubScreens[] = {
    {&MainMenuScript::tournamentPanel, "chooseTournamentPanel", &MainScript::tournamentOpenFlag, nullptr},
    {&MainMenuScript::missionsPanel, "missionPanel", &MainScript::missionOpenFlag, "gorevler sayfasindasin"},
    {&MainMenuScript::cupsPanelGuncel, "cupsPanelGuncel", &MainScript::cupsOpenFlag, "kupalar sayfasindasin"},
    {&MainMenuScript::bagOpenPanel, "bagOpenPanel", &MainScript::bagOpenFlag, "canta acma sayfasindasin"},
};

// These strings are what startCoroutine, stopCoroutine and callByName are given, so renaming a
// method means keeping its string or changing the callers too. hideUnlessReopened has no entry
// because it is started directly from its routine object.
const pg::RoutineTable* MainMenuScript::routineTable() const {
  using M = MainMenuScript;
  // Built on the first call and then shared by the instances; the returned pointer stays valid
  // because the table is static.
  static const pg::RoutineTable table{
      pg::entry("onePlayerStart", &M::onePlayerStart),
      pg::entry("twoPlayerStart", &M::twoPlayerStart),
      pg::entry("cpuvscpuPlayerStart", &M::cpuvscpuPlayerStart),
      pg::entry("custSelectUniform", &M::custSelectUniform),
      pg::entry("custSelectUniformNum", &M::custSelectUniformNum),
      pg::entry("custSelectBallBlue", &M::custSelectBallBlue),
      pg::entry("readyToGoMatchSettingsScreen", &M::readyToGoMatchSettingsScreen),
      pg::entry("readyToGoMatchSettingsScreenSpamFlagNum", &M::readyToGoMatchSettingsScreenSpamFlagNum),
      pg::entry("StartAfterMatchSettings", &M::StartAfterMatchSettings),
      pg::entry("StartAfterMatchSettingsSpamFlagNum", &M::StartAfterMatchSettingsSpamFlagNum),
      pg::entry("onePlayergo", &M::onePlayergo),
      pg::entry("twoPlayersgo", &M::twoPlayersgo),
      pg::entry("cpuvscpuPlayersgo", &M::cpuvscpuPlayersgo),
      pg::entry("penaltyMode", &M::penaltyMode),
      pg::entry("turnToMainMenu", &M::turnToMainMenu),
      pg::entry("powerUpsOn", &M::powerUpsOn),
      pg::entry("powerUpsOff", &M::powerUpsOff),
      pg::entry("weatherClear", &M::weatherClear),
      pg::entry("weatherRain", &M::weatherRain),
      pg::entry("weatherSnow", &M::weatherSnow),
      pg::entry("closeMatchSettingsScreen", &M::closeMatchSettingsScreen),
      pg::entry("closeUniformScreen", &M::closeUniformScreen),
      pg::entry("playerTournamentMode", &M::playerTournamentMode),
      pg::entry("playerMissionMode", &M::playerMissionMode),
      pg::entry("playerCupsMode", &M::playerCupsMode),
      pg::entry("bagOpen", &M::bagOpen),
      pg::entry("openCupsExplanationScreen", &M::openCupsExplanationScreen),
      pg::entry("closeTournamentModeScreen", &M::closeTournamentModeScreen),
      pg::entry("closeMissionModeScreen", &M::closeMissionModeScreen),
      pg::entry("closeCupsModeScreen", &M::closeCupsModeScreen),
      pg::entry("closeCupsExplanationModeScreen", &M::closeCupsExplanationModeScreen),
      pg::entry("closeBagOpenScreen", &M::closeBagOpenScreen),
      pg::entry("panelDeaktif", &M::panelDeaktif),
      pg::entry("arrowActivatorTrig", &M::arrowActivatorTrig),
      pg::entry("arrowActivator", &M::arrowActivator),
      pg::entry("arrowActivatorStop", &M::arrowActivatorStop),
      pg::entry("dailyAc", &M::dailyAc),
      pg::entry("closeDailyFull", &M::closeDailyFull),
      pg::entry("claimclaim", &M::claimclaim),
      pg::entry("claimDailyReward", &M::claimDailyReward),
      pg::entry("goldSpriteTurner", &M::goldSpriteTurner),
  };
  return &table;
}

// --- helpers -------------------------------------------------------------------------------------------

void MainMenuScript::fade(const char* name, float alpha, float seconds) {
  // Inactive objects are included in the search, since a panel may still be switched off when its
  // fade is requested.
  fadeObject(scene().findIncludingInactive(name), alpha, seconds);
}

// Accepts null so that a lookup result can be passed straight in. The transition takes seconds
// before alpha, the reverse of the order used here.
void MainMenuScript::fadeObject(pg::GameObject* o, float alpha, float seconds) {
  if (o) pg::AlphaTransition::begin(*o, seconds, alpha);
}

void MainMenuScript::setLabel(const char* name, const std::string& text) {
  ui::setText(scene().findIncludingInactive(name), text);
}

Customization* MainMenuScript::customization() { return componentOn<Customization>(scene(), "MainObj"); }

// True needs the camera object, its FPSDisplay and that component enabled. onePlayergo starts no
// match without it, while the two-player and computer matches start anyway and skip only the
// closing call on the uniform screen.
bool MainMenuScript::cameraWatchEnabled() {
  auto* watch = componentOn<FPSDisplay>(scene(), "Main Camera");
  return watch && watch->enabled();
}

// The settings panel is active while the named function runs and inactive afterwards, even if it
// was open before. Without a linked panel endless mode stays as it is. The callers in this class
// test endlessMode first.
void MainMenuScript::switchEndlessOff() {
  if (!m || !m->settingsPanel) return;
  m->settingsPanel->setActive(true);
  m->callByName("endlessToggleFunction");
  m->settingsPanel->setActive(false);
}

// Lets go of the kick for both teams, so that a hold from before the kick-off does not run on into
// the match.
void MainMenuScript::releaseKicks() {
  if (auto* buttons = componentOn<PlayerButtonControls>(scene(), "ControlButtonsPanel")) {
    buttons->twoplayersRed_onebuttonmodeKickRelease();
    buttons->twoplayersBlue_onebuttonmodeKickRelease();
  }
}

// Copies each committed choice to its browse key, for instance "sira_bluepivot" to
// "sira_bluepivot2". The uniform screen therefore opens on the committed uniforms, and browsing
// that was left uncommitted is overwritten.
void MainMenuScript::copyBrowseKeys() {
  auto& p = prefs();
  for (const char* key : kUniformKeys) p.setInt(std::string(key) + "2", p.getInt(key));
}

// --- start-up ------------------------------------------------------------------------------------------

void MainMenuScript::start() {
  // A reference set in the scene wins and the lookup is a fallback; the next two fields are
  // overwritten by their lookups in either case.
  if (!m) m = componentOn<MainScript>(scene(), "MainObj");
  achievements = componentOn<Achievements>(scene(), "PluginDeposu");
  ob = componentOn<openBox>(scene(), "PluginDeposu");
  startCoroutine("goldSpriteTurner");
}

// --- into the uniform screen ---------------------------------------------------------------------------

void MainMenuScript::openUniformScreen(const char* status, int flow) {
  // The status, the flow number and the browse copies are written first and openCustomize runs
  // last, so the uniform screen opens with its inputs in place. Without a Customization the panel
  // still appears.
  auto* c = customization();
  if (c) c->currentStartStatus = status;
  prefs().setInt("sira_customizePanel", flow);
  copyBrowseKeys();
  if (blueCustPanel) {
    blueCustPanel->setActive(true);
    fadeObject(blueCustPanel.get(), 1, 0.1f);
  }
  // The start gates of the match screens read this while the uniform screen shows.
  if (m) m->redCostimizeEnable = true;
  if (c) c->openCustomize();
}

// Flow 0 is stored here, and the later steps recognise the one-player match by it. Only the start
// button that belongs to this flow is left visible.
void MainMenuScript::onePlayerStart() {
  fade("levelPanel", 0, 0.1f);
  openUniformScreen("1", 0);
  if (_1playerStartButton) _1playerStartButton->setActive(true);
  if (_2playersStartButton) _2playersStartButton->setActive(false);
}

void MainMenuScript::twoPlayerStart() {
  fade("levelPanel", 0, 0.1f);
  if (auto* c = customization()) {
    // The committed uniform numbers are loaded into the fields before the four start methods are
    // called, and all of this happens before the screen opens.
    auto& p = prefs();
    c->sira_bluepivot = p.getInt("sira_bluepivot");
    c->sira_blueguard = p.getInt("sira_blueguard");
    c->sira_redpivot = p.getInt("sira_redpivot");
    c->sira_redguard = p.getInt("sira_redguard");
    c->bluepivotStart();
    c->blueguardStart();
    c->redpivotStart();
    c->redguardStart();
  }
  openUniformScreen("2", 2);
  if (_1playerStartButton) _1playerStartButton->setActive(false);
  if (_2playersStartButton) _2playersStartButton->setActive(true);
}

// Reuses the two-player flow, so the stored number is 2 here as well and cannot tell the two modes
// apart. The flag _cpuvscpumode does that, which is why the start code tests it before the flow.
// cpuMode stays untouched until the match really begins.
void MainMenuScript::cpuvscpuPlayerStart() {
  twoPlayerStart();
  if (!m) return;
  m->_2players = m->_1player = m->_penaltymode = false;
  m->_cpuvscpumode = true;
}

void MainMenuScript::custSelectUniform() { startCoroutine("custSelectUniformNum"); }

// Goes back to the uniform screen after 0.2 s through the normal start method of the stored flow,
// which also rewrites the number: a stored 3 leads to twoPlayerStart, which stores 2. An unknown
// number does nothing.
pg::Routine MainMenuScript::custSelectUniformNum() {
  co_await pg::wait(0.2f);
  const int flow = prefs().getInt("sira_customizePanel");
  if (onePlayerFlow(flow))
    onePlayerStart();
  else if (twoPlayerFlow(flow))
    twoPlayerStart();
}

void MainMenuScript::custSelectBallBlue() {
  if (auto* c = customization()) c->closeCustomize();
  auto& p = prefs();
  // The browse copy is set before showBrowsedBall, so browsing begins at the committed ball.
  p.setInt("sira_selectBall2", p.getInt("sira_selectBall"));
  if (auto* choice = gameObject().getComponent<BallChoice>()) choice->showBrowsedBall();
  if (BallCustPanel) {
    BallCustPanel->setActive(true);
    fadeObject(BallCustPanel.get(), 1, 0.1f);
  }
  const int flow = p.getInt("sira_customizePanel");
  // With an unknown flow the ball panel is open by now, and the team panels and start buttons keep
  // their state.
  if (!onePlayerFlow(flow) && !twoPlayerFlow(flow)) return;
  const bool one = onePlayerFlow(flow);
  // Pairs each object with its wanted state. In a one-player flow the blue ball panel and the
  // one-player start button are shown while the red panel and the two-player button are hidden; a
  // two-player flow gives the reverse.
  for (auto [o, shown] : {std::pair{BallblueCustPanel.get(), one}, std::pair{BallredCustPanel.get(), !one},
                          std::pair{_1playerStartButton.get(), one}, std::pair{_2playersStartButton.get(), !one}})
    if (o) o->setActive(shown);
}

void MainMenuScript::readyToGoMatchSettingsScreen() {
  // A second press within 1.5 s is dropped here, before it can start another set of fades and hide
  // routines.
  if (!readyToGoButtonSpamFlag) return;
  // An online match skips this closing call; onePlayergo makes it later, for side 0.
  if (prefs().getInt("isMultiplayer_") == 0)
    if (auto* c = customization()) c->successcloseCustomize();
  // The gate must be down before the hide routine reads it 0.1 s later. If it were still up, the
  // uniform panel would count as reopened and stay on screen.
  if (m) m->redCostimizeEnable = false;
  if (blueCustPanel) {
    fadeObject(blueCustPanel.get(), 0, 0.1f);
    startCoroutine(hideUnlessReopened(blueCustPanel.get(), &MainScript::redCostimizeEnable));
  }
  if (matchSettingsPanel) {
    matchSettingsPanel->setActive(true);
    fadeObject(matchSettingsPanel.get(), 1, 0.1f);
  }
  // Nothing else raises the gate of the match start: it is up while this screen shows.
  if (m) m->matchSettingsEnable = true;
  startCoroutine("readyToGoMatchSettingsScreenSpamFlagNum");
}

// The flag is down for 1.5 s, and the ready button's method returns at once during that time.
pg::Routine MainMenuScript::readyToGoMatchSettingsScreenSpamFlagNum() {
  readyToGoButtonSpamFlag = false;
  co_await pg::wait(1.5f);
  readyToGoButtonSpamFlag = true;
}

// The stored sense is inverted: 0 means power-ups on and 1 means off, which is how
// matchSettingsInitialize reads it. The choice takes effect when the start button runs that
// method.
void MainMenuScript::powerUpsOn() { prefs().setInt("powerUpStatus_", 0); }
void MainMenuScript::powerUpsOff() { prefs().setInt("powerUpStatus_", 1); }
// The numbers 0, 1 and 2 are the cases of the weather switch in matchSettingsInitialize.
void MainMenuScript::weatherClear() { prefs().setInt("weatherStatus_", 0); }
void MainMenuScript::weatherRain() { prefs().setInt("weatherStatus_", 1); }
void MainMenuScript::weatherSnow() { prefs().setInt("weatherStatus_", 2); }

void MainMenuScript::closeMatchSettingsScreen() {
  // Lowered first for two reasons: the start button refuses presses while the panel fades, and the
  // hide routine needs the gate down to switch the panel off.
  if (m) m->matchSettingsEnable = false;
  if (matchSettingsPanel) {
    fadeObject(matchSettingsPanel.get(), 0, 0.1f);
    startCoroutine(hideUnlessReopened(matchSettingsPanel.get(), &MainScript::matchSettingsEnable));
  }
}

void MainMenuScript::closeUniformScreen() {
  if (auto* c = customization()) c->closeCustomize();
  // The ball screen belongs to the uniform step: the way back to the menu closes it too.
  if (auto* choice = gameObject().getComponent<BallChoice>()) choice->closeBallScreen();
  // A tournament or mission start left unplayed leaves no mode key behind.
  for (const char* key : {"isThisTournamentMatch", "turnuvaReadymatch1Start", "turnuvaReadymatch2Start",
                          "isThisMissionMode"})
    prefs().setInt(key, 0);
  // As on the way forward, the gate drops before the delayed hide checks it; pressing a mode
  // button within the 0.1 s raises it again and keeps the panel.
  if (m) m->redCostimizeEnable = false;
  if (blueCustPanel) {
    fadeObject(blueCustPanel.get(), 0, 0.1f);
    startCoroutine(hideUnlessReopened(blueCustPanel.get(), &MainScript::redCostimizeEnable));
  }
  fade("levelPanel", 1, 0.1f);
}

// --- the match start -----------------------------------------------------------------------------------

void MainMenuScript::StartAfterMatchSettings() {
  // A start needs the match settings gate up, so a press before that screen opens or after it
  // closes does nothing; the second flag drops repeats for 1.5 s.
  if (!m || !startMatchButtonSpamFlag || !m->matchSettingsEnable) return;
  auto& p = prefs();
  // Must come before the go methods: their newRound reads powerUps to decide whether spawning
  // starts.
  m->matchSettingsInitialize();
  const int flow = p.getInt("sira_customizePanel");
  if (onePlayerFlow(flow))
    onePlayergo();
  else if (twoPlayerFlow(flow))
    twoPlayersgo();
  if (p.getInt("isMultiplayer_") == 0) {
    // Tested before the flow, because the computer match carries the two-player number and would
    // otherwise get empty names and arrows for both teams.
    if (m->_cpuvscpumode) {
      setLabel("playerinfo_Red", "CPU");
      setLabel("playerinfo_Blue", "CPU");
    } else if (onePlayerFlow(flow)) {
      const std::string nick = p.getString("myUserNickName");
      setLabel("playerinfo_Red", "CPU");
      setLabel("playerinfo_Blue", nick.empty() ? "YOU" : nick);
      // Side 1 points out the blue team, the one the player controls offline; 2 below points out
      // both teams.
      arrowActivatorTrig(1);
    } else if (twoPlayerFlow(flow)) {
      setLabel("playerinfo_Red", "");
      setLabel("playerinfo_Blue", "");
      arrowActivatorTrig(2);
    }
    // The mission starts after the go method, whose newRound has just cleared scores and flags, so
    // nothing the mission sets up is wiped by that reset.
    if (p.getInt("isThisMissionMode") == 1) {
      pg::logLine("currentMissionId ", p.getInt("currentMissionId"));
      if (auto* missions = missionsOf(scene())) missions->GorevBaslat(p.getInt("currentMissionId"));
    }
  }
  // The match runs: the settings screen is gone and its gate with it.
  m->matchSettingsEnable = false;
  // Switched off at once, without the fade used when the screen is left by closing it.
  if (matchSettingsPanel) matchSettingsPanel->setActive(false);
  startCoroutine("StartAfterMatchSettingsSpamFlagNum");
}

pg::Routine MainMenuScript::StartAfterMatchSettingsSpamFlagNum() {
  startMatchButtonSpamFlag = false;
  co_await pg::wait(1.5f);
  startMatchButtonSpamFlag = true;
}

// Starts a one-player match offline or online. When the camera component is not enabled, or the
// online setting is neither 0 nor 1, no match begins and only the kick releases at the end run.
void MainMenuScript::onePlayergo() {
  auto& p = prefs();
  auto* c = customization();
  auto* ads = componentOn<adsManager>(scene(), "PluginDeposu");
  const int online = p.getInt("isMultiplayer_");
  if (m && cameraWatchEnabled() && (online == 0 || online == 1)) {
    bool started = false;
    if (online == 1) {
      if (auto* api = componentOn<ApiClass_>(scene(), "Online Root")) api->callByName("startnetworkControl");
      if (m->endlessMode) switchEndlessOff();
      // Side 0 gets the red controls and side 1 the blue ones. Another value leaves started false,
      // so neither the mode flags nor the round are touched.
      const int side = p.getInt("currentSide");
      if (side == 0 || side == 1) {
        if (side == 0 && c) c->successcloseCustomize();
        if (ads) ads->requestIntAd();
        fade("MainMenuButtonsPanel", 0, 0.1f);
        if (side == 0)
          m->oneButtonMode ? m->multiplayer_red_onebuttonIn() : m->multiplayer_red_twobuttonsIn();
        else
          m->oneButtonMode ? m->multiplayer_blue_onebuttonIn() : m->multiplayer_blue_twobuttonsIn();
        started = true;
      }
    } else {
      // A tournament match is played to its normal goal limit; endless mode would raise that limit
      // to 500.
      if (p.getInt("isThisTournamentMatch") == 1 && m->endlessMode) switchEndlessOff();
      if (c) c->successcloseCustomize();
      if (ads) ads->requestIntAd();
      fade("MainMenuButtonsPanel", 0, 0.1f);
      m->oneButtonMode ? m->oneplayer_onebuttonIn() : m->oneplayer_twobuttonsIn();
      started = true;
    }
    if (started) {
      // The mode flags are set before newRound because it ends by refreshing the back buttons, and
      // these show only if a match counts as running.
      m->_1player = true;
      m->_2players = m->_penaltymode = false;
      m->newRound();
      m->cpuMode = true;
    }
    if (started && online == 0) {
      // Exactly one of the two ready keys must be 1 to record a match number: 1 and 0 store 1, 0
      // and 1 store 2. If both or neither are set, the stored status is kept.
      const int m1 = p.getInt("turnuvaReadymatch1Start"), m2 = p.getInt("turnuvaReadymatch2Start");
      if (m1 == 1 && m2 == 0)
        p.setInt("tournamentMatchStatus", 1);
      else if (m2 == 1 && m1 == 0)
        p.setInt("tournamentMatchStatus", 2);
      if (p.getInt("isThisTournamentMatch") != 0) {
        pg::logLine("blueRandomCust Tournament");
        if (c) c->randomCustFormsTournament();
      } else {
        pg::logLine("blueRandomCust");
        if (c) c->randomCustFormsNormal();
      }
    }
  }
  releaseKicks();
}

void MainMenuScript::twoPlayersgo() {
  if (!m) return;
  // The computer match arrives here through its two-player flow number and is diverted before the
  // two-player controls appear.
  if (m->_cpuvscpumode) {
    cpuvscpuPlayersgo();
    return;
  }
  if (cameraWatchEnabled())
    if (auto* c = customization()) c->successcloseCustomize();
  if (auto* ads = componentOn<adsManager>(scene(), "PluginDeposu")) ads->requestIntAd();
  fade("MainMenuButtonsPanel", 0, 0.1f);
  m->oneButtonMode ? m->twoplayers_onebuttonIn() : m->twoplayers_twobuttonsIn();
  m->_2players = true;
  m->_1player = m->_penaltymode = false;
  m->newRound();
  releaseKicks();
}

void MainMenuScript::cpuvscpuPlayersgo() {
  if (!m) return;
  if (cameraWatchEnabled())
    if (auto* c = customization()) c->successcloseCustomize();
  if (auto* ads = componentOn<adsManager>(scene(), "PluginDeposu")) ads->requestIntAd();
  fade("MainMenuButtonsPanel", 0, 0.1f);
  m->cpuvscpuIn();
  // Both computer flags go up before newRound: matchRunning asks for the two together, and without
  // them the refresh inside newRound would hide the back buttons.
  m->_2players = m->_1player = m->_penaltymode = false;
  m->_cpuvscpumode = m->cpuMode = true;
  m->newRound();
  releaseKicks();
}

// This mode does not go through newRound, so it refreshes the back buttons itself once its flag is
// set.
void MainMenuScript::penaltyMode() {
  if (!m) return;
  fade("MainMenuButtonsPanel", 0, 0.1f);
  m->penaltyMode_oneButtonIn();
  m->_penaltymode = true;
  m->_1player = m->_2players = false;
  m->refreshBackButtons();
}

void MainMenuScript::turnToMainMenu() {
  fade("MainMenuButtonsPanel", 1, 0.1f);
  if (m) m->_1player = m->_2players = m->_penaltymode = false;
}

// --- sub-screens ---------------------------------------------------------------------------------------

void MainMenuScript::openSubScreen(const SubScreen& screen) {
  // The panel is activated before its widget fades in. The flag goes up even when the panel
  // reference is empty.
  if (screen.openLog) pg::logLine(screen.openLog);
  fade("levelPanel", 0, 0.1f);
  if (auto* panel = (this->*screen.panel).get()) panel->setActive(true);
  fade(screen.faded, 1, 0.1f);
  if (m) m.get()->*screen.flag = true;
}

// The hide routine waits 0.1 s, the length of the fade, so the panel disappears once it is
// transparent.
void MainMenuScript::closeSubScreen(const SubScreen& screen) {
  if (auto* panel = (this->*screen.panel).get()) startCoroutine(panelDeaktif(panel));
  fade(screen.faded, 0, 0.1f);
  if (m) m.get()->*screen.flag = false;
  fade("levelPanel", 1, 0.1f);
}

void MainMenuScript::refreshCupButtons() {
  auto& p = prefs();
  int selectable = -1;  // -1: all three
  // While a tournament runs, one tier stays selectable. With whichTournament at 2, cup2 keeps its
  // collider and full alpha, and the other two lose the collider and drop to alpha 0.3. A number
  // outside 1 to 3 leaves the buttons unchanged.
  if (p.getInt("is_in_tournament") != 0) {
    const int which = p.getInt("whichTournament");
    if (which < 1 || which > 3) return;
    selectable = which;
  }
  if (!m) return;
  const pg::Color colours[] = {pg::Color::rgb255(206, 206, 206), pg::Color::rgb255(229, 44, 44),
                               pg::Color::rgb255(255, 206, 0)};
  pg::GameObject* cups[] = {m->cup1.get(), m->cup2.get(), m->cup3.get()};
  for (int i = 0; i < 3; ++i) {
    if (!cups[i]) continue;
    // The stored tier counts from 1 and the array from 0, hence the added one.
    const bool open = selectable < 0 || selectable == i + 1;
    ui::setColliderEnabled(cups[i], open);
    pg::Color c = colours[i];
    c.a = open ? 1.0f : 0.3f;
    ui::setColor(cups[i], c);
  }
}

void MainMenuScript::playerTournamentMode() {
  openSubScreen(kSubScreens[0]);
  refreshCupButtons();
}

void MainMenuScript::playerMissionMode() {
  // Done before the screen opens, because endless mode makes MainScript use 500 as the goal limit
  // in place of the mission's own.
  if (m && m->endlessMode) switchEndlessOff();
  openSubScreen(kSubScreens[1]);
  if (auto* missions = missionsOf(scene())) {
    missions->MissionScreenUpdate();
    // Page 1 has no left arrow and the page equal to missionRange has no right one; a range of 1
    // hides both.
    const int page = prefs().getInt("currentMissionPage");
    if (missions->leftArrow) missions->leftArrow->setActive(page != 1);
    if (missions->rightArrow) missions->rightArrow->setActive(page != missions->missionRange);
  }
}

void MainMenuScript::playerCupsMode() {
  openSubScreen(kSubScreens[2]);
  if (achievements)
    achievements->cupsScreenUpdate();
  else
    pg::logLine("classic menu: no Achievements on \"PluginDeposu\"; the cups screen stays empty");
}

void MainMenuScript::bagOpen() {
  openSubScreen(kSubScreens[3]);
  if (ob) ob->BagScreenUpdate();
}

// The detail view lies over the cups screen: the level panel and the cups flag are left alone, so
// closing it returns to the cups and not to the menu.
void MainMenuScript::openCupsExplanationScreen() {
  if (cupsInformationGuncel) cupsInformationGuncel->setActive(true);
  fade("cupsInformationGuncel", 1, 0.1f);
  if (m) m->cupsExplanationOpenFlag = true;
}

void MainMenuScript::closeTournamentModeScreen() { closeSubScreen(kSubScreens[0]); }
void MainMenuScript::closeMissionModeScreen() { closeSubScreen(kSubScreens[1]); }
void MainMenuScript::closeCupsModeScreen() { closeSubScreen(kSubScreens[2]); }
void MainMenuScript::closeBagOpenScreen() { closeSubScreen(kSubScreens[3]); }

void MainMenuScript::closeCupsExplanationModeScreen() {
  if (cupsInformationGuncel) startCoroutine(panelDeaktif(cupsInformationGuncel.get()));
  fade("cupsInformationGuncel", 0, 0.3f);
  if (achievements) {
    achievements->cupsGeriGit(prefs().getInt("lastClickedCupId"));
    // The detail view took the page arrows away.
    achievements->updateArrows();
  }
  if (m) m->cupsExplanationOpenFlag = false;
}

// The panel is held as a Ref across the wait and tested afterwards, since a raw pointer could not
// tell whether its object still exists.
pg::Routine MainMenuScript::panelDeaktif(pg::GameObject* panel) {
  pg::Ref<pg::GameObject> target = panel;
  co_await pg::wait(0.1f);
  if (target) target->setActive(false);
}

// The flow's screens can be reopened within the fade (the back key returns
// from the match settings to the uniform screen): a reopened one stays.
pg::Routine MainMenuScript::hideUnlessReopened(pg::GameObject* panel, bool MainScript::*openFlag) {
  // If MainScript is absent there is no gate to read, and the panel is hidden.
  pg::Ref<pg::GameObject> target = panel;
  co_await pg::wait(0.1f);
  if (target && !(m && m.get()->*openFlag)) target->setActive(false);
}

// --- side-hint arrows --------------------------------------------------------------------------------

void MainMenuScript::hideArrows() {
  if (!m) return;
  // The size test allows for a shorter icon list, and empty entries are passed over.
  for (size_t i : {2u, 3u, 0u, 1u})
    if (i < m->arrowIcons.size() && m->arrowIcons[i]) m->arrowIcons[i]->setActive(false);
}

// The earlier routine has to be stopped first, or its pending hide would cut the new hint short. A
// hint shown at 0 s and triggered again at 4 s would vanish at 5.25 s and not at 9.25 s.
void MainMenuScript::arrowActivatorTrig(int side) {
  stopCoroutine("arrowActivator");
  hideArrows();
  startCoroutine("arrowActivator", side);
}

// Icons 0 and 1 belong to red, 2 and 3 to blue. Side 0 shows red, 1 blue and 2 both; another
// number shows none, though the routine still waits and hides.
pg::Routine MainMenuScript::arrowActivator(int side) {
  if (m && side >= 0 && side <= 2) {
    for (size_t i = 0; i < 4 && i < m->arrowIcons.size(); ++i) {
      const bool red = i < 2;
      const bool shown = side == 2 || (side == 0 && red) || (side == 1 && !red);
      if (m->arrowIcons[i]) m->arrowIcons[i]->setActive(shown);
    }
  }
  co_await pg::wait(5.25f);
  hideArrows();
}

// Stopping the routine also cancels its final hide, so the icons are hidden here.
void MainMenuScript::arrowActivatorStop() {
  stopCoroutine("arrowActivator");
  hideArrows();
}

// --- daily reward ---------------------------------------------------------------------------------------

void MainMenuScript::fadeCanvas(float to, float seconds, bool interactable) {
  if (!Canvas) return;
  fadeObject(Canvas.get(), to, seconds);
  // The buttons change at once and do not wait for the fade, so a canvas that is fading out takes
  // no more presses.
  for (auto* b : Canvas->getComponentsInChildren<pg::Button>(true)) b->interactable = interactable;
}

// Opening the panel allows a new claim. claimclaim brings the canvas back through fadeCanvas and
// not through this method, so the button works again but a second claim is still refused.
void MainMenuScript::dailyAc() {
  dailyClaimedThisOpening_ = false;
  fadeCanvas(1, 0.25f, true);
}

void MainMenuScript::closeDailyFull() {
  fadeCanvas(0, 0.35f, false);
  if (m) m->callByName("dailyRewPanelClose");
  fade("levelPanel", 1, 0.3f);
}

void MainMenuScript::claimDailyReward() {
  if (dailyClaimedThisOpening_) return;
  // Set before the routine starts, so a quick second press finds the claim already taken.
  dailyClaimedThisOpening_ = true;
  startCoroutine("claimclaim", dailyRewardGold);
}

// Runs for 1.75 s: fade out, coins credited at 0.25 s, canvas back from 1.5 s, panel closable
// again at the end. The closable flag is down meanwhile, so the panel can be kept open until the
// coins have been given.
pg::Routine MainMenuScript::claimclaim(int GoldAmounth) {
  if (m) m->dailyRewardcanClosable = false;
  fadeCanvas(0, 0.25f, false);
  const std::string text = "YOU GOT [FFff00]" + std::to_string(GoldAmounth) + " [-]COINS!!!";
  ui::setText(dailyrewLabelAmounthtext1.get(), text);
  ui::setText(dailyrewLabelAmounthtext2.get(), text);
  co_await pg::wait(0.25f);
  if (m) {
    // The text promises coins: they are credited through the fly-in.
    m->GoldVer(GoldAmounth, {}, {}, 16);
    m->startCoroutine("gainGoldAnimDailyRew", GoldAmounth);
  }
  co_await pg::wait(1.25f);
  fadeCanvas(1, 0.25f, true);
  co_await pg::wait(0.25f);
  if (m) m->dailyRewardcanClosable = true;
}

// --- gold icons -------------------------------------------------------------------------------------------

pg::Routine MainMenuScript::goldSpriteTurner() {
  // Waits for the end of the frame before looking at the mode flags, then gives up if a one- or
  // two-player match is on.
  co_await pg::endOfFrame();
  if (m && (m->_1player || m->_2players)) co_return;
  // Shows gold1 to gold8 for 0.1 s each, 0.8 s in total, and stops on gold8. The list is walked
  // again for each frame, so the icons turn in step.
  for (int frame = 1; frame <= 8; ++frame) {
    const std::string name = "gold" + std::to_string(frame);
    for (auto& o : goldSpriteObjList)
      if (auto* s = o ? o->getComponent<pg::Sprite>() : nullptr) s->spriteName = name;
    co_await pg::wait(0.1f);
  }
}

}  // namespace game
