#pragma once
// The match controller on "_Scene" of every mini-game scene and the party
// board: set-up of the seats, the countdown, the clock, point reports by seat
// colour, the end of a game, pause, return and rematch, and the small cues of
// a running game. Other parts of a game read its flags and report to it.
// Its sources hold one job each: GameController.cpp (set-up, points, texts,
// cues), _Countdown, _EndRules (the clock and each game's end check),
// _GameEnd (the one end report and its payout) and _Pause (pause, return,
// rematch).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/Seat.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ragdoll/APRController.h"

namespace game {

class CameraController;
class ColliderDisplayText;
class ChampionshipInGameHandler;
class inGameCustomization;
class StealController;

// A seat controller of a figure mini-game; the quartets below hold them.
using SeatControllerRef = pg::Ref<pg::Component>;
using ObjectRef = pg::Ref<pg::GameObject>;
using ObjectList = std::vector<ObjectRef>;

class GameController : public pg::Behaviour {
 public:
  PG_COMPONENT(GameController)
  const pg::RoutineTable* routineTable() const override;

  // --- seats and their controllers (scene) ----------------------------------
  pg::Ref<APRController> Blue_, Red_, Green_, Yellow_;
  pg::Ref<CameraController> camController;
  std::array<SeatControllerRef, 4> Tank_C{}, WarShip_C{}, Combat_C{}, Reflex_C{}, Sumo_C{}, Soccer_C{},
      Chicken_C{}, Basketball_C{}, KnockOut_C{}, Run_C{}, RunAway_C{}, Push_C{}, Race_C{}, MotoCross_C{},
      MonsterTrucks_C{};
  // "Steal_1" … "Steal_4": their child "HudText" carries the seat's floating text.
  std::array<pg::Ref<StealController>, 4> Steal_C{};
  // Objects set-up switches off by index for absent seats.
  ObjectList SumoObjects;
  pg::Ref<ChampionshipInGameHandler> CSH;
  pg::Ref<inGameCustomization> IGCustomization;

  // --- settings (scene) --------------------------------------------------------
  float timeScale = 1.4f;
  int gameTime = 90;
  bool _321Mode = false;
  bool isThisGameContainsTimeEnd = false;
  bool gameTrickOpen = false;
  bool isTutorialOpen = true;
  // Read from the setting "testMode" at creation; never on in a normal run.
  bool testMode = false;
  float constBot_Easy_MultipleFactor = 1.5f;
  float constBot_Normal_MultipleFactor = 1.0f;
  float constBot_Hard_MultipleFactor = 0.25f;
  int racingWinScore = 3;
  int monsterTrucksWinScore = 1;
  int motoCrossWinScore = 3;
  int parkingWinScore = 10;
  pg::Color colorBlue = pg::Color::rgb255(62, 122, 194);
  pg::Color colorRed = pg::Color::rgb255(212, 56, 35);
  pg::Color colorGreen = pg::Color::rgb255(59, 248, 6);
  pg::Color colorYellow = pg::Color::rgb255(240, 248, 6);
  // Clock colours at 5, 4, 3, 2 and 1 seconds left.
  std::array<pg::Color, 5> colorInfoBars{{pg::Color::rgb255(208, 255, 0), pg::Color::rgb255(255, 238, 0),
                                          pg::Color::rgb255(255, 174, 0), pg::Color::rgb255(255, 82, 0),
                                          pg::Color::rgb255(255, 0, 0)}};
  std::string stunnedText = "Stunned";
  std::string deadText = "Dead";
  // Slide curves of the pause and end panels.
  pg::AnimationCurve easeCurveIn, easeCurveOut;
  // Audio sources: objects carrying an audio source.
  ObjectRef s, gameLoopSource;
  // Clip names.
  std::string startTimer321 = "startTimer321", playStartUpwardsSound = "playStartUpwardsSound",
              cheerChimeSound = "cheerChimeSound", startTimerHorn = "startTimerHorn", startTimerCd = "startTimerCd",
              cheerSound = "cheerSound", themeLoopSound = "themeLoopSound", endGameSound = "endGameSound",
              endGameSound_1 = "endGameSound_1", endGameSoundBasketball = "endGameSoundBasketball",
              bigWinGoldSound = "bigWinGoldSound", bigWinGoldSound2 = "bigWinGoldSound2",
              levelBonusSound = "levelBonusSound", levelUpSound = "levelUpSound", clickSound = "clickSound",
              gameClickSound = "gameClickSound", ballHitSound = "ballHitSound",
              ballHitCollideSound = "ballHitCollideSound";

  // --- game state ---------------------------------------------------------------
  std::string gameType;
  int playerCount = 0;
  bool isAI = false;
  bool GAMESTARTED_ = false;
  bool gameController_GameOver = false;
  bool rematchVideoOpenFlag = false;
  int _1Player_P1_Score = 0, _1Player_P2_Score = 0, _1Player_P3_Score = 0, _1Player_P4_Score = 0;
  bool soccerGameCanGoal = true;
  bool canFishSpawnable = true, canFishCatchable = false, canFishCatchable2 = false;
  bool sumoGameCanResetRoundFlag = true, tankGameCanResetRoundFlag = true, combatGameCanResetRoundFlag = true,
       shootingRangeGameCanResetRoundFlag = true;
  bool stealGameOver = false;
  int sumoRoundCount = 1;
  float runCamFloatTime = 10.0f;
  std::string runGameInstaWinName;
  std::string lastChampionshipGameSceneName;
  bool scoredRightSide = false;
  float lastBallHit = 0, lastBallHitCollide = 0, lastPlayerClick = 0;

  // --- HUD and panel objects (scene unless noted) -----------------------------------
  ObjectRef rematchVideoPanel;             // "clickRematchVideoPanel", found at creation
  ObjectRef areYouSureExit_TounamentPanel;  // found at creation
  ObjectRef xpPrefab1, xpTextObject;        // "xpPrefab1", "levelbar_Top", found at creation
  ObjectRef StarterShadow, StarterTimer, StarterTimer_, StarterTimer__, StarterTimerGO;
  ObjectList startSparkles, tutorialArrowIcons, tutorialTickIcons, controlButtons, backButtons;
  ObjectRef playerControlButtonsPanel, ingamePanel, endgamePanel;
  ObjectList failIndicators;   // 0-3 sprites, 4-7 labels, Blue to Yellow
  ObjectList startIndicators;  // templates, Blue to Yellow
  ObjectList goldTextObjects;
  ObjectRef gameTimeObject;  // "gameTimer", found at the go step
  ObjectRef areYouSureWatchAdsPanel_3x, areYouSureWatchAdsPanel_Rematch;
  ObjectList sumoScoreUIObects;  // score labels of seats 1-4
  ObjectRef scoredInfoLabel;
  ObjectList thisMap_EndSparkles;
  ObjectRef MainCam;
  ObjectRef coinIconTemplate, xpIconTemplate;
  // Scaled seconds a start-indicator copy lives before it is removed.
  float startIndicatorSeconds = 2.0f;

  // --- handlers --------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;

  // --- set-up and countdown ----------------------------------------------------------
  void startInit();
  pg::Routine StartGame();
  pg::Routine checkHatNum();
  pg::Routine gameTrickRoutin();
  pg::Routine PlayStartThemeLoopNum();
  void PlayStartThemeLoop();
  void PlayStart321Full();
  void PlayStartUpwards();
  void PlayStartCheerChime();
  void PlayStartHorn();
  void PlayStartDc();
  void PlayStartCheer();
  void PlayStart321_();
  // Reveals the tank, warship and combat sticks when their key asks for it; nothing starts it.
  pg::Routine JoystickAlphaOpener();

  // --- clock and end checks ----------------------------------------------------------
  pg::Routine gameTimeNumerator();
  void updateLeftTimeColor();
  void turnOffGameTimerCounter();
  void timerFadeOutFunc();

  // --- end of a game ---------------------------------------------------------------
  // Winner: "Blue", "Red", "Green", "Yellow" or "Draw".
  void _GameController_GameEndFunction(std::string Winner);
  pg::Routine _GameController_GameEndFunctionNum(std::string Winner);
  void setWinnerName(const std::string& Winner);
  void endGameGoldAndXp(int gold, float xp);
  pg::Routine endSparklePlayNum();
  void playEndGame();
  void playEndGameBasketball();
  void PlayGoldBigWin();
  void PlayGoldBigWin_3x();
  void levelBonusSoundInstant();
  void levelUpSoundInstant();
  // Coin fly-in of this controller: gold credit, second burst, experience icons.
  pg::Routine CoShowTweenMotion1(int amount, pg::Vec3 target, int icons, int effect);
  pg::Routine CoShowTweenMotion2(pg::Vec3 target, int icons, int effect);
  pg::Routine CoShowTweenMotion3(pg::Vec3 target, int icons, int effect);
  void GoldVerExternal(int gold);
  void goldBarLabelsRegularUpdate();
  // Series endings (championship, party, tournament) belong to their own issue.
  void setCompletedTournamentGameMenuFlag(const std::string& Winner);
  void championShipNextGameStartingExecuter();

  // --- points of the ragdoll maps --------------------------------------------------
  void GameController_GameRound(std::string Winner);
  void GameController_GameRoundNeg(std::string Loser);
  pg::Routine GameController_GameRoundNum(std::string Winner);
  pg::Routine GameController_GameRoundLoseNum(std::string Loser);
  void _scoredInfoUpdate(const std::string& scoredName);
  pg::Routine _scoredInfoUpdateNum();
  // Shared with the figure-game round handlers.
  void scorePop(pg::GameObject* label, pg::Color flash);
  void hapticPulse();
  int& scoreOf(const Seat& seat);

  // --- floating texts and fail labels ------------------------------------------------
  void createHudTexts(const std::string& name_1, const std::string& name_2, const std::string& name_3,
                      const std::string& name_4);
  void createHudTextsHumiliate(const std::string& Winner, const std::string& humiliateText);
  void createHudTextsHumiliateStunned(const std::string& Winner, const std::string& humiliateText);
  void deadHudInfo();

  // --- indicators, tutorial, shake, cues -----------------------------------------------
  void startIndicatorPlayer();
  void failIndicatorPlayer(const std::string& playerColor);
  void resetFailIndicatorPlayer(const std::string& playerColor);
  void clickTutorialDone(const std::string& playerColor);
  void clickTutorialDead(const std::string& playerColor);
  void ShakeCam();
  void ShakeCamDirek();
  void playBallHitSound();
  void playBallHitCollideSound();
  void playGameClick();
  void playGameClick2(const std::string& Color);
  void playClick();

  // --- pause, return and rematch ----------------------------------------------------
  void stopFunction();
  void contiuneFunction();
  void ReturnMenuFunction();
  void RestartRound();
  void z_areyouSureReturnMenuinTournamentYes();
  void z_areyouSureReturnMenuinTournamentClose();
  void areyouSureReturnMenuinTournamentOpen();
  void rematchVideoPanelOpen();
  void rematchVideoPanelClose();
  void areYouSureWatchVideoOpen_Rematch();
  void areYouSureWatchVideoClose_Rematch();
  void areYouSureWatchVideoOpen_3x();
  void areYouSureWatchVideoClose_3x();
  void backButtonOutFunction();
  void backButtonInFunction();
  void playerControlButtonsOut();
  void playerControlButtonsIn();
  void externalRestartGame();
  void watchVideo3xGainGold();
  // The advert manager reports a rematch video that was skipped, failed or
  // ended indeterminate, so the prompt can be asked for again.
  void rematchVideoNotWatched();
  void checkAdAvailable();
  pg::Routine panelDeaktif(pg::GameObject* g);

  // --- seat helpers -----------------------------------------------------------------
  // The seat's ragdoll field (Blue_ ... Yellow_); the one place a seat picks among them.
  pg::Ref<APRController>& ragdollRef(const Seat& seat);
  APRController* ragdoll(const Seat& seat) const;
  // The name shown for a seat: the person's name, or the bot's in one-person play.
  std::string seatDisplayName(const Seat& seat) const;
  pg::Color seatColor(const Seat& seat) const;

  // Set once the first end report has been taken; later reports are ignored.
  bool endReported() const { return endReported_; }
  // The winner string of the end report that was taken; empty before it.
  const std::string& winner() const { return winner_; }

 private:
  bool effectsOn() const;
  // R, T, Y set the bot difficulty, Z runs the clock out; only with the developer setting.
  void developerKeys();
  void switchOffAbsentSeats();
  void switchOnBots();
  void revealTutorialAndControls();
  void startClock();
  void endTimeUp();
  std::string highestScoreWinner() const;
  void retargetCamera(const Seat& seat);
  void championShipGameEnd(const std::string& Winner);
  void partyModeContinue(const std::string& Winner);
  void playFlyInSound(int effect);
  pg::Vec3 goldTarget() const;
  void writeScoreLabels();
  pg::GameObject* scoreLabel(const Seat& s) const;
  ColliderDisplayText* hudText(const Seat& s) const;
  void checkLastRagdollStanding();
  void checkLapWins();
  void soccerReset();
  void showBetweenGamesAdvert();
  void loadMenu();
  void reloadGame();
  void openPrompt(pg::GameObject* panel);
  void closePrompt(pg::GameObject* panel);
  void makeButtonUnusable(pg::GameObject* button);
  void playCue(const std::string& clip, float volume);
  void popIn(pg::GameObject* obj, float alpha, float scale, float duration);

  double countdownStart_ = 0;
  double clockDeadline_ = 0;
  bool endReported_ = false;
  std::string winner_;
  bool soccerResetPending_ = false;
  bool pausedByPanel_ = false;
};

}  // namespace game
