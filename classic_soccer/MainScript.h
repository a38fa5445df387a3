#pragma once
// The match controller of the classic soccer scene, on "MainObj": the mode
// state (which kind of match runs), the scene's start-up, the start of a
// match, the kick-off reset of every round, the plain end panels, rematches
// and the quit reset, with the kick layouts and the few panel operations they
// use. A match has no clock: kick-off follows kick-off until a side reaches
// the goal threshold.
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class goalScript;
class MainMenuScript;
class Level;
class powerUps_;
class Missions;
class Player_AI;

// Where a classic match starts, which way the players face.
struct ClassicMark {
  const char* player;
  pg::Vec3 position;
};
inline constexpr ClassicMark kClassicMarks[] = {{"BluePlayer1", {0, 0.36f, -7.36f}},
                                                {"BluePlayer2", {0, 0.36f, -3}},
                                                {"RedPlayer1", {0, 0.36f, 7.36f}},
                                                {"RedPlayer2", {0, 0.36f, 3}}};
inline constexpr float kKickOffBallHeight = 5.85f;
inline constexpr float kKickOffBallX = 0.23f;

// The ten control layouts, in `controlButtons` order.
inline constexpr const char* kControlLayouts[] = {
    "onePlayer_oneButtonMode",      "twoPlayers_oneButtonMode",      "onePlayer_twoButtonsMode",
    "twoPlayers_TwoButtonsMode",    "penaltyMode_oneButtonMode",     "multiplayer_RedoneButtonMode",
    "multiplayer_RedtwoButtonsMode", "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode",
    "cpuvscpuModeButtons"};

class MainScript : public pg::Behaviour {
 public:
  PG_COMPONENT(MainScript)
  const pg::RoutineTable* routineTable() const override;

  // --- references ---------------------------------------------------------------
  pg::Ref<goalScript> gs;
  pg::Ref<Level> l;
  pg::Ref<powerUps_> u;
  pg::Ref<Missions> mis;
  pg::Ref<pg::Component> achievements, mms;  // components of pieces still to come
  float _timeScale = 1;
  pg::Ref<pg::GameObject> _Top;
  pg::Ref<pg::GameObject> MainMenuButtonsPanel_, endgamePanel, ingamePanel, settingsPanel, OnlinePanel;
  pg::Ref<pg::GameObject> youcantrestartPanel, dailyRewPanel, dailyRewPanelCanvas, rainObj, snowObj, hitSmokeObj;
  std::vector<pg::Ref<pg::GameObject>> blueScoreStatusLabel, redScoreStatusLabel, controlButtons, backButtons;
  pg::Ref<pg::GameObject> GoalPanelObj, AutPanelObj, everyplayPanel, golTextEndGame, xpTextEndGame;
  std::vector<pg::Ref<pg::GameObject>> goldBarAnimsBaslangic, goldBarAnimsBitis;
  pg::Ref<pg::GameObject> cam1_, cam2_, cam3_, soundSources_;
  // One flying coin and one flying experience sprite, copied by the fly-ins.
  pg::Ref<pg::GameObject> coinTemplate, xpTemplate;
  pg::AnimationCurve easeCurveIn, easeCurveOut;

  // --- mode state -------------------------------------------------------------------
  bool _1player = false, _2players = false, _cpuvscpumode = false, _penaltymode = false, cpuMode = false;
  bool oneButtonMode = false, replayMode = false, endlessMode = false, powerUps = false;
  std::string weatherStatus_;

  // --- match state ------------------------------------------------------------------
  int blueTeamScore = 0, redTeamScore = 0;
  int goalThreshold = 5;
  bool sira_Red = false;
  bool blueAttacking = false, redttacking = false;
  bool canGoal = true, canAutTrig = true, goalWidgetEnable = false, gameEndFlag = false, macBittimi = false;
  bool stoppedFlag = false, quitFlag = false, settingsOpenFlag = false;
  bool canClickBack = true;
  std::string lastGoalTeamName;
  // The side that has scored the last three goals (or more) in a row, else empty.
  std::string consecutive3GoalsTeam;
  int goalStreak = 0;
  int ownBlueTeamScore = 0, ownRedTeamScore = 0;
  bool escCanClickable = true, multiRematchSpamFlag = true, mpRoomEnterSpamFlag = true,
       dailyRewardcanClosable = true, canClaimGold = true, escapeButtonStatusEnabled = true,
       everyPlayButtonOnRight = true;
  bool kickFlagEnable = true, kickFriendFlagEnable = true;
  std::vector<std::string> countries, countriesIOC;
  // Panel-open flags this controller clears at its resets.
  bool redCostimizeEnable = false, blueCostimizeEnable = false, matchSettingsEnable = false;
  bool multiplayerOpenFlag = false, connectionErrorOpenFlag = false, joinRoomFlag = false,
       firstconnectionErrorOpenFlag = false, areyousureexitPanel = false, inMultiOppSearching = false,
       inBigLeaderBoardFlag = false, serverErrorOccurred = false, leaderBoardFullFlag = false,
       multiRematchRequestFlag = false, youcantrestartFlag = false, dailyRewardOpenFlag = false;
  // Panels of later pieces of work, tried by the back key in its order.
  bool inClickGoldOpenFlag = false, insufficientGoldFormOpenFlag = false, insufficientGoldOpenFlag = false,
       clickLevelPanelFlag = false, tournamentSureQuitFlag = false, missionSureQuitFlag = false,
       inNeedCompleteAmateur = false, missionSkipOpenFlag = false, missionSuccessfulOpenFlag = false,
       missionUnsuccessfulOpenFlag = false, missionGoldOpenFlag = false, cupsGoldOpenFlag = false,
       inNeedCompleteSenior = false, inFixtureOpenFlag = false, inSelectCountryOpenFlag = false;
  // The network-problem dialog of an online match is up: the back key is ignored.
  bool netProblemDetectFlag = false;
  pg::Ref<pg::GameObject> quitPanelObj, everyplayOpenButtonMainMenu;
  // Menu screens open (the back key reads them to choose what to close).
  bool tournamentOpenFlag = false, missionOpenFlag = false, cupsOpenFlag = false, cupsExplanationOpenFlag = false,
       bagOpenFlag = false;
  // Side hints at kick-off: 0 and 1 for the red side, 2 and 3 for the blue side.
  std::vector<pg::Ref<pg::GameObject>> arrowIcons;
  // The tournament choice's cup buttons.
  pg::Ref<pg::GameObject> cup1, cup2, cup3;

  void start() override;
  void update() override;

  // --- power-ups ----------------------------------------------------------------------------
  pg::Ref<pg::GameObject> takenObj;  // the flash copied where the ball takes a pick-up

  // --- the country tournament (TournamentFlow.cpp) ---------------------------------------------
  std::vector<pg::Ref<pg::GameObject>> inProgressTournament, cflag_rows;
  pg::Ref<pg::GameObject> countrypickPanel, needAmateurPanel, needSeniorPanel, fixturPanel;
  pg::Ref<pg::GameObject> champLabel, runnerupLabel, fixCupSprite;
  pg::Ref<pg::GameObject> fiksturStartbuttonMatch1, fiksturStartbuttonMatch2, fiksturbackButton, getRewardButton;
  pg::Ref<pg::GameObject> getRewardText, getRewardText_afterEndTournament, getRewardText_afterEndTournamentSecLoss,
      getRewardText_afterEndTournamentFirstLoss;
  pg::Ref<pg::GameObject> startSecondMatchAfterFirstWininTournament, backMenuButtonAfterWin;
  pg::Ref<pg::GameObject> getRewardAfterFirstLoseinTournament, getRewardAfterSecondWininTournament,
      getRewardAfterSecondLoseinTournament;
  pg::Ref<pg::GameObject> afterrewCount1, afterrewCount2, afterrewCount3, tournamentSurePanel;
  void tournament_1() { enterTier(1); }
  void tournament_2() { enterTier(2); }
  void tournament_3() { enterTier(3); }
  void tournamentCheck();
  void chooseCountryOpen();
  void chooseCountryClose();
  void pickCountry(pg::GameObject* country);
  void FixturStarting();
  void FixturOpen();
  void FixturClose();
  void fixturBack();
  void fiksturbackbuttonOpen();
  void fiksturbackbuttonClose();
  void fiksturstartmatch1();
  void fiksturstartmatch2();
  void startSecondMatchAfterFirstWin();
  void backMenuafterWinGameButtonFunc();
  void getRewardClaimTournament();
  void getRewardAfterFirstLose();
  void getRewardAfterSecondWin();
  void getRewardAfterSecondLose();
  pg::Routine canClaimGoldStatusChanger();
  pg::Routine successendTournament();
  pg::Routine succTourAfterLossSec();
  pg::Routine succTourAfterWinFirst();
  void returnMenuinGameAfterTournamentEnds();
  void amateurNeedOpen();
  void amateurNeedClose();
  void seniorNeedOpen();
  void seniorNeedClose();
  void tournamentSureQuitOpen();
  void tournamentSureQuitClose();
  void tournamentSureQuitCloseLEAVEGAME();
  pg::Routine flagMove1UpLeft(pg::GameObject* flag) { return flagToSemiFinal(flag); }
  pg::Routine flagMove1UpRight(pg::GameObject* flag) { return flagToSemiFinal(flag); }
  pg::Routine flagMove1UpLeftWinFirst(pg::GameObject* flag) { return flagToFinal(flag, -29.5f); }
  pg::Routine flagMove1UpRightWinFirst(pg::GameObject* flag) { return flagToFinal(flag, 28); }
  pg::Routine flagMoveWin1(pg::GameObject* flag) { return flagToChampion(flag, 127); }
  pg::Routine flagMoveWin2(pg::GameObject* flag) { return flagToChampion(flag, 70); }
  pg::Routine flagMoveWin3(pg::GameObject* flag) { return flagToChampion(flag, -70); }
  pg::Routine flagMoveWin4(pg::GameObject* flag) { return flagToChampion(flag, -128); }
  pg::Routine startNumeratorFor1();
  pg::Routine startNumeratorFor2();
  static void addTournamentEntries(pg::RoutineTable& table);

  // --- missions' panels of the match controller (MissionsFlow.cpp) ------------------------------------
  pg::Ref<pg::GameObject> missionSurePanel, missionSuccessfullReturnMenu, missionUnsuccessfullReturnMenu;
  pg::Ref<pg::GameObject> missionExLabel, missionEx;  // clickGoldPanel, dummiesForMPEnd: shared panels below
  void missionSuccessfullReturnMenuPanel();
  void missionUnsuccessfullReturnMenuPanel();
  void EndMissionPanelSuccessfulMissionMode();
  void missionUnsuccesfulRematchButtonFunction_EndGame();
  void missionSureQuitOpen();
  void missionSureQuitClose();
  void missionSureQuitCloseLEAVEGAME();
  void missionInGoldPanelOpen();
  void missionInGoldPanelClose();
  static void addMissionEntries(pg::RoutineTable& table);
  // The goals a mission match plays to: missions 9 and 10 need more than the usual five.
  int missionGoalThreshold();

  // --- start-up and match flow --------------------------------------------------------
  pg::Routine startInit();
  void matchSettingsInitialize();
  void newRound();
  void resetAllVariablesForStart();
  void playersReset();
  pg::Routine topResetforBlue();
  pg::Routine topResetforRed();
  void nextRoundforRed();
  void nextRoundforBlue();
  void blueWins_InFunction();
  void redWins_InFunction();
  void whoWins_OutFunction();
  void whoWins_OutFunctionforRematch();
  void rematchButtonFunction_EndGame();
  void rematchButtonFunction_InGame();
  void resetAllVariablesForQuit();
  void fakeBotJumperAfterSingle();
  pg::Routine fakeBotJumperAfterSingleNum();
  void Kale_InFunction() {}
  void Kale_OutFunction() {}
  void playersOut() {}
  void requestVideoAdsFunc() {}
  void topAktifles();
  void topPasifles();

  // --- kick gates ------------------------------------------------------------------------
  void kickFlagFuncChanger();
  void kickFriendFlagFuncChanger();

  // --- goals and outs: started by the pitch's detector ---------------------------------------
  pg::Routine redGoal_InFunction();
  pg::Routine blueGoal_InFunction();
  pg::Routine redAut_InFunction();
  pg::Routine blueAut_InFunction();
  void goalFlagChangerTrigger();
  void autFlagChangerTrigger();
  pg::Routine goalFlagChanger();
  pg::Routine autFlagChanger();
  pg::Routine gameAndAdsinComing();
  pg::Routine gameAndAdsinComingEndless();
  // End handlers of the online and tournament matches.
  void MultiEnds_InFunction(int winnerTeam);  // MainScriptOnline_End.cpp
  void blueWinsTournament_InFunction();
  void redWinsTournament_InFunction();

  // --- rewards and cameras -----------------------------------------------------------------------
  void GoldVer(int AltinMiktari, pg::Vec3 ilkPozisyon, pg::Vec3 sonPozisyon, int animasyondakiAltinGorselSayisi);
  void XpVer(float xpMiktari, pg::Vec3 levelPozisyon, int animasyondakiXpGorselSayisi);
  pg::Routine CoShowTweenMotion1(int gold, int coins);
  pg::Routine XpNum(float share, int sprites);
  pg::Routine gainGoldAnimDailyRew(int amounth);
  pg::Routine gainGoldAnimTournament(int amounth);
  void CheckCam();
  void ChangeCam();
  void faceShare();
  void watchGoal() {}
  void openEveryPlay() {}
  // Every gold label of the scene shows the stored balance.
  void updateGoldLabels();

  // --- control layouts -----------------------------------------------------------------------
  void showLayout(int index);
  void hideLayout(int index);
  void hideAllLayouts();
  void oneplayer_onebuttonIn();
  void oneplayer_onebuttonOut() { hideLayout(0); }
  void twoplayers_onebuttonIn() { showLayout(1); }
  void twoplayers_onebuttonOut() { hideLayout(1); }
  void oneplayer_twobuttonsIn() { showLayout(2); }
  void oneplayer_twobuttonsOut() { hideLayout(2); }
  void twoplayers_twobuttonsIn() { showLayout(3); }
  void twoplayers_twobuttonsOut() { hideLayout(3); }
  void penaltyMode_oneButtonIn() { showLayout(4); }
  void penaltyMode_oneButtonOut() { hideLayout(4); }
  void multiplayer_red_onebuttonIn() { showLayout(5); }
  void multiplayer_red_onebuttonOut() { hideLayout(5); }
  void multiplayer_red_twobuttonsIn() { showLayout(6); }
  void multiplayer_red_twobuttonsOut() { hideLayout(6); }
  void multiplayer_blue_onebuttonIn() { showLayout(7); }
  void multiplayer_blue_onebuttonOut() { hideLayout(7); }
  void multiplayer_blue_twobuttonsIn() { showLayout(8); }
  void multiplayer_blue_twobuttonsOut() { hideLayout(8); }
  void cpuvscpuIn() { showLayout(9); }
  void cpuvscpuOut() { hideLayout(9); }
  void returnMenu_inGameWidgetsOutFunction();

  // --- panels used by the flow ------------------------------------------------------------------
  pg::Routine panelDeaktif(pg::GameObject* panel);
  void startPanelDeaktif(pg::GameObject* panel);
  void youCantRestartOpen();
  void youCantRestartClose();
  void dailyRewPanelOpen();
  // A match (or the penalty layout) is under way, so its pause buttons belong on screen.
  bool matchRunning() const;
  // Shows the pause buttons while canClickBack is set and a match runs, else hides them.
  void refreshBackButtons();
  void backButtonOutFunction();
  void backButtonInFunction();
  void showBackButtons(bool shown);
  void contiuneFunction();
  void stopFunction();
  void areyousureexitButtonIn();
  void areyousureexitButtonOut();
  pg::Ref<pg::GameObject> areyousureexitPanelObj;
  void returnMenuinGame();
  void dailyRewPanelClose();
  void settingsMenuIn();
  void settingsMenuOut();

  // --- settings toggles (MainScript_Settings.cpp) ------------------------------------------------------------
  void musicToggleFunction();
  void effectToggleFunction();
  void replaysToggleFunction();
  void twoButtonsToggleFunction();
  void endlessToggleFunction();
  static void addSettingsEntries(pg::RoutineTable& table);

  // --- online panels (MainScriptOnline.cpp) ---------------------------------------------------------------
  pg::Ref<pg::GameObject> MuliplayerMenuPanel, leaderBoardFullPanel, networkErrorPanelObj, firstnetworkErrorPanelObj,
      ServerErrorOccurredObj, firstRegisterScreenPanel;
  bool firstRegistertoMultiplayer = false;
  void MuliplayerMenuIn();
  void MuliplayerMenuOut();
  void leaderBoardFullMenuIn();
  void leaderBoardFullMenuOut();
  void connectionErrorFirstIn();
  void connectionErrorFirstOut();
  void firstconnectionErrorFirstIn();
  void firstconnectionErrorFirstOut();
  void serverErrorOccurredFirstIn();
  void serverErrorOccurredFirstOut();
  void firstRegisterOpen();
  void firstRegisterClose();

  // --- online match panels and end screens (MainScriptOnline.cpp, MainScriptOnline_End.cpp) -----------------
  pg::Ref<pg::GameObject> joinRoomPanelObj, startingMultiplayerMatchObj, MultiRematchRequestPanel,
      netProblemDetectedPanel, MultiEndGamePanel;
  std::vector<pg::Ref<pg::GameObject>> dummiesForMPEnd;
  void openRoomsButtonIn();
  void openRoomsButtonOut();
  void openRoomsButtonOutMulti();
  void openStartMatchButtonIn();
  void openStartMatchButtonOut();
  void openBigLeaderBoardButtonIn();
  void openBigLeaderBoardButtonOut();
  void RematchRequestMenuIn();
  void RematchRequestMenuOut();
  void netProblemMenuIn();
  void netProblemMenuOut();
  void findMatchRoom1();
  void updateMultiPanel() {}
  void MultiGoNextMatch();
  void MultiEnds_OutFunction();
  void quitInMultiplayerGame();
  static void addOnlineEndEntries(pg::RoutineTable& table);

  // --- per-frame supervision and the back key (MainScript_BackKey.cpp) ---------------------------------------
  void escapeButtonStatusEnable() { escapeButtonStatusEnabled = true; }
  void escapeButtonStatusDisable() { escapeButtonStatusEnabled = false; }
  void backKey();
  void developerKeys();
  pg::Routine quitFunction();
  void quitBackFunction();
  void backButtonforMatchStartPanel();
  static void addBackKeyEntries(pg::RoutineTable& table);
  static void addOnlineEntries(pg::RoutineTable& table);

  // The match the setting "classicSoccer.autoStart" names ("cpu", "one",
  // "two", "online"); headless runs default to "cpu". Empty: the menu starts matches.
  void autoStartMatch(const std::string& kind);
  // The winner so far: "blue" or "red" once a side has reached the threshold.
  std::string winner() const;

 private:
  // Tournament and mission helpers.
  void enterTier(int tier);
  void startTournamentMatch(int match);
  void claimTournamentPrize(pg::GameObject* amountLabel, bool fromFixture);
  void openSmallPanel(pg::GameObject* panel, bool MainScript::*flag);
  void closeSmallPanel(pg::GameObject* panel, bool MainScript::*flag);
  void leaveMatchForMenu(bool inGameWidgetsOut);
  void switchOff(std::initializer_list<pg::GameObject*> objects);
  void tournamentMatchEnded(bool personWon);
  pg::Routine flagToSemiFinal(pg::GameObject* flag);
  pg::Routine flagToFinal(pg::GameObject* flag, float x);
  pg::Routine flagToChampion(pg::GameObject* flag, float x);
  bool tournamentClaimTaken_ = false;
  pg::Routine kickGate(bool& flag);
  pg::Routine guard(bool& flag, float seconds);
  pg::Routine goalSequence(bool red);
  pg::Routine outSequence(bool redKicksOff);
  void handOver(bool red);
  void payOnePlayerWin(bool blueWon);
  void setSideLabels(bool red, const std::string& text);
  void setSprite(const char* name, const char* sprite);
  void scaleTo(const char* name, pg::Vec3 to, float seconds);
  void launchSprite(pg::GameObject* templ, float seconds);
  void showCamera(int index);
  pg::Routine halfSecond();
  pg::Routine placePlayers();
  pg::Routine kickOff(bool red);
  void nextRound(bool redKicksOff);
  void wins(const char* banner);
  void setScoreLabels(const std::string& text);
  void pressSide(bool blue, bool hold);
  void fade(const char* name, float alpha, float seconds);
  void openOnlinePanel(int row);
  void closeOnlinePanel(int row);
  void slide(const char* name, pg::Vec3 to, float seconds, const pg::AnimationCurve& curve);
  void setLabel(const char* name, const std::string& text);
  void showToggleOff(const char* spriteName);
  void applyToggle(int row, int value, bool animate);
  void toggleRow(int row);
  MainMenuScript* menuScript();
  void clearOnlineFlags();
  void reseedResetGuards();

  // --- gold and level panels (MainScript_GoldLevelPanels.cpp) ----------------------------------------------
 public:
  pg::Ref<pg::GameObject> insuffPanel, insuffGoldinFormPanel, clickGoldPanel, clickLevelPanel;
  // The level panel's lines: the level, the progress inside it, the gold the next level-up pays.
  pg::Ref<pg::GameObject> clickLevelLevelLabel, clickLevelXpLabel, clickLevelGoldLabel;
  void insuffGoldOpen();
  void insuffGoldClose();
  void insuffGold_formOpen();
  void insuffGold_formClose();
  void inGoldPanelOpen();
  void inGoldPanelClose();
  void cupsInGoldPanelOpen();
  void cupsInGoldPanelClose();
  void clickLevelPanelOpen();
  void clickLevelPanelClose();
  static void addGoldPanelEntries(pg::RoutineTable& table);

 private:
  void openPlainPanel(int row);
  void closePlainPanel(int row);
  void hideFigures();
  void restoreFigures();
};

}  // namespace game
