// MainScript: the match controller's side of the missions: the end panels'
// buttons, the leave-the-mission question and the gold panel opened from the
// missions screen.
#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/adsManager.h"
#include "customization/Customization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Transition.h"

namespace game {

void MainScript::addMissionEntries(pg::RoutineTable& t) {
  using M = MainScript;
  // The elements of a braced list are const, so e is a copy of each entry, and that copy is what
  // gets moved into the table.
  for (auto e : {pg::entry("missionSuccessfullReturnMenuPanel", &M::missionSuccessfullReturnMenuPanel),
                 pg::entry("missionUnsuccessfullReturnMenuPanel", &M::missionUnsuccessfullReturnMenuPanel),
                 pg::entry("EndMissionPanelSuccessfulMissionMode", &M::EndMissionPanelSuccessfulMissionMode),
                 pg::entry("missionUnsuccesfulRematchButtonFunction_EndGame",
                           &M::missionUnsuccesfulRematchButtonFunction_EndGame),
                 pg::entry("missionSureQuitOpen", &M::missionSureQuitOpen),
                 pg::entry("missionSureQuitClose", &M::missionSureQuitClose),
                 pg::entry("missionSureQuitCloseLEAVEGAME", &M::missionSureQuitCloseLEAVEGAME),
                 pg::entry("missionInGoldPanelOpen", &M::missionInGoldPanelOpen),
                 pg::entry("missionInGoldPanelClose", &M::missionInGoldPanelClose)})
    t.push_back(std::move(e));
}

// Matches outside mission mode are played to 5. Missions 9 and 10 need 10 and 30 because their
// checks in Missions wait for exactly those scores; with 5 the match target would come first.
int MainScript::missionGoalThreshold() {
  if (prefs().getInt("isThisMissionMode") != 1) return 5;
  switch (prefs().getInt("currentMissionId")) {
    case 9: return 10;
    case 10: return 30;
    default: return 5;
  }
}

namespace {

// What differs between leaving the success panel and the failure panel.
struct EndPanel {
  // The members are named by pointer, so one leaveEndPanel can work on either panel's flag, menu
  // and slide.
  bool MainScript::*flag;
  pg::Ref<pg::GameObject> MainScript::*returnMenu;
  const char* panel;
  void (Missions::*slideUp)();
};
constexpr EndPanel kSuccessPanel{&MainScript::missionSuccessfulOpenFlag, &MainScript::missionSuccessfullReturnMenu,
                                 "EndMissionPanelSuccessful", &Missions::endmissionSucPanelUpMove};
constexpr EndPanel kFailurePanel{&MainScript::missionUnsuccessfulOpenFlag,
                                 &MainScript::missionUnsuccessfullReturnMenu, "EndMissionPanelUnsuccessful",
                                 &Missions::endmissionUnsucPanelUpMove};

// Shared exit for both end panels. It clears the flag, fades the panel out, resets the match and
// last slides the panel parts up. With toMissions the main menu is not faded in; the mission page
// is opened instead.
void leaveEndPanel(MainScript& m, const EndPanel& e, bool toMissions) {
  m.*e.flag = false;
  m.startPanelDeaktif((m.*e.returnMenu).get());
  auto& s = m.scene();
  auto fadeTo = [&](const char* name, float alpha, float seconds) {
    if (auto* o = s.findIncludingInactive(name)) pg::AlphaTransition::begin(*o, seconds, alpha);
  };
  fadeTo(e.panel, 0, 0.7f);
  if (auto* plugins = s.find("PluginDeposu"))
    if (auto* ads = plugins->getComponent<adsManager>()) ads->showIntAd();
  if (!toMissions) {
    fadeTo("MainMenuButtonsPanel", 1, 0.55f);
    fadeTo("levelPanel", 1, 0.55f);
  }
  fadeTo("levelPanel2", 0, 0.55f);
  m.hideAllLayouts();
  m.resetAllVariablesForQuit();
  // Comes after the layouts are hidden and the match variables reset, so the mission page opens on
  // the state left by that reset.
  if (toMissions)
    if (auto* o = s.findIncludingInactive("MainMenuButtonsPanel"))
      if (auto* menu = o->getComponent<MainMenuScript>()) menu->playerMissionMode();
  // The outer parentheses are required, since a call binds tighter than ->* in C++.
  if (m.mis) (m.mis.get()->*e.slideUp)();
}

}  // namespace

void MainScript::missionSuccessfullReturnMenuPanel() { leaveEndPanel(*this, kSuccessPanel, false); }
void MainScript::missionUnsuccessfullReturnMenuPanel() { leaveEndPanel(*this, kFailurePanel, false); }
void MainScript::EndMissionPanelSuccessfulMissionMode() { leaveEndPanel(*this, kSuccessPanel, true); }

// Outside mission mode only the panel slides away; no new round begins and no watcher starts.
void MainScript::missionUnsuccesfulRematchButtonFunction_EndGame() {
  if (prefs().getInt("isThisMissionMode") == 1) {
    missionUnsuccessfulOpenFlag = false;
    startPanelDeaktif(scene().findIncludingInactive("EndMissionPanelUnsuccessful"));
    fade("levelPanel2", 0, 0.3f);
    if (auto* plugins = scene().find("PluginDeposu"))
      if (auto* ads = plugins->getComponent<adsManager>()) ads->requestIntAd();
    newRound();
    // Follows newRound so that the fresh watchers judge the new round and not the lost one.
    if (mis) mis->goreviYenidenBaslat();
  }
  if (mis) mis->endmissionUnsucPanelUpMove();
}

void MainScript::missionSureQuitOpen() { openSmallPanel(missionSurePanel.get(), &MainScript::missionSureQuitFlag); }
void MainScript::missionSureQuitClose() { closeSmallPanel(missionSurePanel.get(), &MainScript::missionSureQuitFlag); }

// Confirms leaving: closes the question, moves the pause buttons and the mission text up, then
// leaves the match. No completion is written, so the mission can be played again.
void MainScript::missionSureQuitCloseLEAVEGAME() {
  startPanelDeaktif(missionSurePanel.get());
  missionSureQuitFlag = false;
  if (missionSurePanel) pg::AlphaTransition::begin(*missionSurePanel, 0.3f, 0);
  fade("levelPanel", 1, 0.3f);
  slide("resumeButton", {0, 537, 0}, 0.4f, easeCurveOut);
  slide("rematchButton", {0, 638, 0}, 0.4f, easeCurveOut);
  slide("menuButton", {0, 740, 0}, 0.4f, easeCurveOut);
  if (missionEx) {
    auto& t = pg::PositionTransition::begin(*missionEx, 0.4f, {0, 250, 0});
    t.curve = easeCurveOut;
  }
  // The watchers are stopped before the match is left, so that no verdict can fall while it is
  // being taken down.
  if (mis) mis->gorevBitmedenCikildi();
  leaveMatchForMenu(true);
}

void MainScript::missionInGoldPanelOpen() {
  // The gold panel itself belongs to the in-match panels.
  inGoldPanelOpen();
  // Set on top of whatever inGoldPanelOpen does, marking that the panel was opened from the
  // missions; missionInGoldPanelClose clears it.
  missionGoldOpenFlag = true;
}

void MainScript::missionInGoldPanelClose() {
  startPanelDeaktif(clickGoldPanel.get());
  inClickGoldOpenFlag = false;
  if (clickGoldPanel) pg::AlphaTransition::begin(*clickGoldPanel, 0.3f, 0);
  if (auto* c = gameObject().getComponent<Customization>()) {
    // The order matters: entries 0 to 3 of startDummyPositions belong to these four in turn, so
    // the list must hold at least four.
    pg::GameObject* dummies[] = {c->dummybluepivot_.get(), c->dummyblueguard_.get(), c->dummyredpivot_.get(),
                                 c->dummyredguard_.get()};
    for (size_t i = 0; i < 4; ++i)
      if (dummies[i]) dummies[i]->transform().setPosition(c->startDummyPositions[i]);
    // The end-panel dummies take the positions after those four, so the first uses entry 4.
    // Dummies without a stored position stay where they are.
    for (size_t i = 0; i < dummiesForMPEnd.size(); ++i)
      if (dummiesForMPEnd[i] && i + 4 < c->startDummyPositions.size())
        dummiesForMPEnd[i]->transform().setPosition(c->startDummyPositions[i + 4]);
  }
  missionGoldOpenFlag = false;
}

}  // namespace game
