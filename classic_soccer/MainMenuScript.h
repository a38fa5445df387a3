#pragma once
// The classic soccer game's main menu, on "MainMenuButtonsPanel": the mode
// choices, the way from a mode button through the uniform screen and the
// match settings screen to the kick-off, the sub-screens (tournament choice,
// missions, cups, cup detail, gift bag), the side-hint arrows at kick-off,
// the daily reward canvas and the one-pass turn of the gold icons. It sets
// the mode state of MainScript; it does not play the match.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class Achievements;
class Customization;
class MainScript;
class openBox;

class MainMenuScript : public pg::Behaviour {
 public:
  PG_COMPONENT(MainMenuScript)
  const pg::RoutineTable* routineTable() const override;

  // --- scene data -------------------------------------------------------------------
  pg::Ref<pg::GameObject> blueCustPanel, BallCustPanel, BallblueCustPanel, BallredCustPanel;
  std::vector<pg::Ref<pg::GameObject>> goldSpriteObjList;
  pg::Ref<pg::GameObject> _1playerStartButton, _2playersStartButton;
  pg::Ref<pg::GameObject> matchSettingsPanel;  // shown by the uniform screen's ready button
  pg::Ref<pg::GameObject> tournamentPanel, missionsPanel, cupsPanelGuncel, cupsInformationGuncel, bagOpenPanel;
  pg::Ref<pg::GameObject> Canvas;
  pg::Ref<pg::GameObject> dailyrewLabelAmounthtext1, dailyrewLabelAmounthtext2;
  pg::Ref<MainScript> m;
  pg::Ref<Achievements> achievements;
  pg::Ref<openBox> ob;
  pg::Ref<pg::Component> mis;  // the missions, built by a later piece of work
  bool startMatchButtonSpamFlag = true;
  bool readyToGoButtonSpamFlag = true;
  // The classic daily reward's amount: nothing else names one.
  int dailyRewardGold = 100;

  void start() override;

  // --- mode buttons and the start flow ----------------------------------------------------------
  void onePlayerStart();
  void twoPlayerStart();
  void cpuvscpuPlayerStart();
  void custSelectUniform();
  pg::Routine custSelectUniformNum();
  void custSelectBallBlue();
  void readyToGoMatchSettingsScreen();
  pg::Routine readyToGoMatchSettingsScreenSpamFlagNum();
  void StartAfterMatchSettings();
  pg::Routine StartAfterMatchSettingsSpamFlagNum();
  void onePlayergo();
  void twoPlayersgo();
  void cpuvscpuPlayersgo();
  void penaltyMode();
  void turnToMainMenu();
  // The match settings screen's choices, stored for matchSettingsInitialize.
  void powerUpsOn();
  void powerUpsOff();
  void weatherClear();
  void weatherRain();
  void weatherSnow();
  // Leaves the match settings screen; its start gate drops with it.
  void closeMatchSettingsScreen();
  // Leaves the uniform screen for the menu.
  void closeUniformScreen();
  // The tier buttons: all open, or only the running tier's while a tournament runs.
  void refreshCupButtons();

  // --- sub-screens ---------------------------------------------------------------------------------
  void playerTournamentMode();
  void playerMissionMode();
  void playerCupsMode();
  void bagOpen();
  void openCupsExplanationScreen();
  void closeTournamentModeScreen();
  void closeMissionModeScreen();
  void closeCupsModeScreen();
  void closeCupsExplanationModeScreen();
  void closeBagOpenScreen();
  pg::Routine panelDeaktif(pg::GameObject* panel);

  // --- arrows, daily reward, gold icons -------------------------------------------------------------
  void arrowActivatorTrig(int side);
  pg::Routine arrowActivator(int side);
  void arrowActivatorStop();
  void dailyAc();
  void closeDailyFull();
  pg::Routine claimclaim(int GoldAmounth);
  // The daily panel's claim button: one claim per opening of the panel.
  void claimDailyReward();
  pg::Routine goldSpriteTurner();

 private:
  struct SubScreen;
  static const SubScreen kSubScreens[];
  void openSubScreen(const SubScreen& screen);
  void closeSubScreen(const SubScreen& screen);
  void fade(const char* name, float alpha, float seconds);
  void fadeObject(pg::GameObject* o, float alpha, float seconds);
  void setLabel(const char* name, const std::string& text);
  void switchEndlessOff();
  void releaseKicks();
  bool cameraWatchEnabled();
  Customization* customization();
  void copyBrowseKeys();
  void openUniformScreen(const char* status, int flow);
  void hideArrows();
  pg::Routine hideUnlessReopened(pg::GameObject* panel, bool MainScript::*openFlag);
  void fadeCanvas(float to, float seconds, bool interactable);
  bool dailyClaimedThisOpening_ = false;
};

}  // namespace game
