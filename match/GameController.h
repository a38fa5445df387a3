#pragma once
// The match controller on "_Scene" of every mini-game scene and the party
// board: set-up of the seats, the countdown, the clock, point reports by seat
// colour, the end of a game, pause, return and rematch, and the small cues of
// a running game. Other parts of a game read its flags and report to it.
// Its sources hold one job each: GameController.cpp (set-up, points, texts,
// cues), _Countdown, _EndRules (the clock and each game's end check),
// _GameEnd (the one end report and its payout), _Pause (pause, return,
// rematch), _Series (championship, party and tournament endings), _FigureEnd
// (the figure games' end entries), _FigureRounds (their point handlers) and
// _Fish (the Reflex fish).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/FigureGames.h"
#include "match/Seat.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/APRController.h"

namespace game {

class CameraController;
class ColliderDisplayText;
class ChampionshipInGameHandler;
class inGameCustomization;
class StealController;
class SumoController;
class SoccerController;
class ReflexController;
class RunController;
class ChickenController;
class BasketballController;
class MotoCrossController;
class CombatController;
struct FigurePointMember;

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
  std::array<SeatControllerRef, 4> Tank_C{}, WarShip_C{}, KnockOut_C{}, RunAway_C{}, Push_C{}, Race_C{},
      MonsterTrucks_C{};
  // The figure seats the round and end handlers call ("Sumo_1" … "Sumo_4" and so on).
  std::array<pg::Ref<SumoController>, 4> Sumo_C{};
  std::array<pg::Ref<SoccerController>, 4> Soccer_C{};
  std::array<pg::Ref<ReflexController>, 4> Reflex_C{};
  std::array<pg::Ref<RunController>, 4> Run_C{};
  std::array<pg::Ref<ChickenController>, 4> Chicken_C{};
  std::array<pg::Ref<BasketballController>, 4> Basketball_C{};
  std::array<pg::Ref<MotoCrossController>, 4> MotoCross_C{};
  std::array<pg::Ref<CombatController>, 4> Combat_C{};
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
  // The figure games' own game-over flags, read by their figures to stop play.
  bool warShipsGameOver = false, tankGameOver = false, combatGameOver = false, sumoGameOver = false,
       runAwayGameOver = false, knockOutGameOver = false, soccerGameOver = false, stealGameOver = false,
       chickenGameOver = false, basketballGameOver = false, runGameOver = false, pushCarsGameOver = false,
       reflexGameOver = false, racingGameOver = false, motoCrossGameOver = false, monsterTrucksGameOver = false;
  // The figure games' scores, seats 1-4.
  int sumo1_Score = 0, sumo2_Score = 0, sumo3_Score = 0, sumo4_Score = 0;
  int soccer1_Score = 0, soccer2_Score = 0, soccer3_Score = 0, soccer4_Score = 0;
  int steal1_Score = 0, steal2_Score = 0, steal3_Score = 0, steal4_Score = 0;
  int seedCount = 0;  // the Seed arena's sources, counted at its set-up
  int chicken1_Score = 0, chicken2_Score = 0, chicken3_Score = 0, chicken4_Score = 0;
  int basketball1_Score = 0, basketball2_Score = 0, basketball3_Score = 0, basketball4_Score = 0;
  int reflex1_Score = 0, reflex2_Score = 0, reflex3_Score = 0, reflex4_Score = 0;
  int shootingRange1_Score = 0, shootingRange2_Score = 0, shootingRange3_Score = 0, shootingRange4_Score = 0;
  int motoCross1_Score = 0, motoCross2_Score = 0, motoCross3_Score = 0, motoCross4_Score = 0;
  // Points of the figure cars (laps, parkings, deliveries) and trucks (laps, cut wrecks).
  int racing1_Score = 0, racing2_Score = 0, racing3_Score = 0, racing4_Score = 0;
  int monsterTrucks1_Score = 0, monsterTrucks2_Score = 0, monsterTrucks3_Score = 0, monsterTrucks4_Score = 0;
  int sumoRoundCount = 1;
  float runCamFloatTime = 10.0f;
  ObjectRef runCamera;
  pg::TweenHandle runCamTween;
  // The Reflex fish: bodies rise and fall, their models turn during a jump.
  ObjectRef goodFish_, badFish_, goodFish_Model, badFish_Model;
  pg::TweenHandle Anim_1, Anim_2, Anim_3;
  // The first runner through the Run course's win trigger.
  bool runGameInstaWin = false;
  std::string runGameInstaWinName;
  // When the recorded runner crossed the finish (the physics step's time) and how
  // long before that step's end: a runner through in the same step with a larger
  // lead arrived first.
  double runGameInstaWinStep = -1;
  float runGameInstaWinLead = 0;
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
  // What the HUD shows of each seat (its score box, its badges), Blue to Yellow:
  // a seat nobody plays shows none of it.
  std::array<ObjectList, 4> seatHudObjects;
  ObjectList reflexScoreUIObects, racingScoreUIObects;  // the Reflex, Shooting Range and MotoCross labels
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

  // --- series endings: championship, party board, tournament --------------------------
  pg::Routine championShipGameEnd(std::string Winner);
  void championShipGamePlayedCountHandler();
  void championShipGameOverFlagHandler();
  void championShipNextGameStartingExecuter();
  pg::Routine championShipNextGameStarting();
  void checkAndSetChampionShipNextStage(int checkInt);
  pg::Routine partyModeContinue(std::string Winner);
  void setCompletedTournamentGameMenuFlag(const std::string& Winner);

  // --- the figure games' end entries (one implementation over the table) ---------------
  void figureGameEnd(const figures::FigureGame& game, const std::string& Winner);
  void warShipsGameEnd(std::string Winner) { figureGameEnd(figures::row("warShipsGameEnd"), Winner); }
  void tankGameEnd(std::string Winner) { figureGameEnd(figures::row("tankGameEnd"), Winner); }
  void combatGameEnd(std::string Winner) { figureGameEnd(figures::row("combatGameEnd"), Winner); }
  void shootingRangeGameEnd(std::string Winner) { figureGameEnd(figures::row("shootingRangeGameEnd"), Winner); }
  void sumoGameEnd(std::string Winner) { figureGameEnd(figures::row("sumoGameEnd"), Winner); }
  void runAwayGameEnd(std::string Winner) { figureGameEnd(figures::row("runAwayGameEnd"), Winner); }
  void knockOutGameEnd(std::string Winner) { figureGameEnd(figures::row("knockOutGameEnd"), Winner); }
  void soccerGameEnd(std::string Winner) { figureGameEnd(figures::row("soccerGameEnd"), Winner); }
  void hockeyGameEnd(std::string Winner) { figureGameEnd(figures::row("hockeyGameEnd"), Winner); }
  void stealGameEnd(std::string Winner) { figureGameEnd(figures::row("stealGameEnd"), Winner); }
  void restaurantGameEnd(std::string Winner) { figureGameEnd(figures::row("restaurantGameEnd"), Winner); }
  void giftPackGameEnd(std::string Winner) { figureGameEnd(figures::row("giftPackGameEnd"), Winner); }
  void streetGameEnd(std::string Winner) { figureGameEnd(figures::row("streetGameEnd"), Winner); }
  void wreckedShipGameEnd(std::string Winner) { figureGameEnd(figures::row("wreckedShipGameEnd"), Winner); }
  void popABalloonGameEnd(std::string Winner) { figureGameEnd(figures::row("popABalloonGameEnd"), Winner); }
  void seedGameEnd(std::string Winner) { figureGameEnd(figures::row("seedGameEnd"), Winner); }
  void chickenGameEnd(std::string Winner) { figureGameEnd(figures::row("chickenGameEnd"), Winner); }
  void basketballGameEnd(std::string Winner) { figureGameEnd(figures::row("basketballGameEnd"), Winner); }
  void runGameEnd(std::string Winner) { figureGameEnd(figures::row("runGameEnd"), Winner); }
  void pushCarsGameEnd(std::string Winner) { figureGameEnd(figures::row("pushCarsGameEnd"), Winner); }
  void pullTheRopeGameEnd(std::string Winner) { figureGameEnd(figures::row("pullTheRopeGameEnd"), Winner); }
  void pumpUpGameEnd(std::string Winner) { figureGameEnd(figures::row("pumpUpGameEnd"), Winner); }
  void reflexGameEnd(std::string Winner) { figureGameEnd(figures::row("reflexGameEnd"), Winner); }
  void racingGameEnd(std::string Winner) { figureGameEnd(figures::row("racingGameEnd"), Winner); }
  void parkingGameEnd(std::string Winner) { figureGameEnd(figures::row("parkingGameEnd"), Winner); }
  void taxiGameEnd(std::string Winner) { figureGameEnd(figures::row("taxiGameEnd"), Winner); }
  void trucksGameEnd(std::string Winner) { figureGameEnd(figures::row("trucksGameEnd"), Winner); }
  void motoCrossGameEnd(std::string Winner) { figureGameEnd(figures::row("motoCrossGameEnd"), Winner); }
  void monsterTrucksGameEnd(std::string Winner) { figureGameEnd(figures::row("monsterTrucksGameEnd"), Winner); }
  void derbyGameEnd(std::string Winner) { figureGameEnd(figures::row("derbyGameEnd"), Winner); }
  bool& gameOverFlag(figures::Flag flag);
  int& figureScore(figures::Scores set, const Seat& seat);
  // The running scene's figure game, by "gameType"; null on the maps and the board.
  const figures::FigureGame* figureGame() const;

  // --- round handlers of the figure games ------------------------------------------
  void sumoGameRoundEnd(std::string Winner);
  pg::Routine sumoGameRoundEndNum(std::string Winner);
  void soccerGameRound(std::string Winner);
  pg::Routine soccerGameRoundNum(std::string Winner);
  void stealGameRound(std::string Winner) { startCoroutine("stealGameRoundNum", Winner); }
  pg::Routine stealGameRoundNum(std::string Winner);
  pg::Routine stealGameRoundNum2();
  void restaurantGameRoundNeg(std::string Winner);
  pg::Routine restaurantGameRoundNumNeg(std::string Winner);
  void chickenGameRound(std::string Winner);
  pg::Routine chickenGameRoundNum(std::string Winner);
  void basketballGameRound(std::string Winner);
  pg::Routine basketballGameRoundNum(std::string Winner);
  void reflexGameRoundPos(std::string Winner);
  void reflexGameRoundNeg(std::string Winner);
  void shootingRangeGameRound(std::string Winner);
  void motoCrossGameRound(std::string Winner);
  void racingGameRound(std::string Winner);
  void monsterTrucksGameRound(std::string Winner);
  pg::Routine startRunGameInit();
  void runGameRoundEnd(std::string Winner);

  // --- the Reflex fish ---------------------------------------------------------------
  pg::Routine fishUpdate();
  pg::Routine fishSpawn(std::string fishRequest);
  void resetFishes();
  pg::Routine resetFishesNum();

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

  // Whether the seat takes part in this game: every seat with one person (the
  // others are bots), except where the game itself plays fewer; the seats up to
  // "playerCount" with two or three people.
  bool seatPlays(const Seat& seat) const;
  // An empty seat leaves the game: its HUD and (on the ragdoll maps) its
  // character go off, so it is neither drawn nor in anyone's way.
  void takeSeatOutOfPlay(const Seat& seat);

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
  // The end panel's second step: time scale back, panel in, the winner's name
  // and banner (true when one slid in).
  bool showEndPanel(const std::string& Winner, bool twoSeatBanners);
  void slideEndButtons();
  void slideOnEndPanel(const char* name, pg::Vec3 to, float seconds);
  static void addFigureEntries(pg::RoutineTable& table);
  pg::Routine figureGameEndNum(const figures::FigureGame* game, std::string Winner);
  void figurePoint(const FigurePointMember& member, const std::string& Winner);
  void figureTimeUp(const figures::FigureGame& game);
  // Takes the game's one end report; false (with a log line) for any later one.
  bool takeEndReport(std::string_view what, const std::string& Winner);
  // Tournament record, normal end routine or championship end, by the mode keys.
  void routeEnd(std::string_view normalRoutine, const std::string& Winner, bool* ownGameOver);
  void moveAbsentChampionshipRows(bool deactivate);
  void playFlyInSound(int effect);
  pg::Vec3 goldTarget() const;
  void writeScoreLabels();
  pg::GameObject* scoreLabel(const Seat& s) const;
  ColliderDisplayText* hudText(const Seat& s) const;
  void checkLastRagdollStanding();
  void checkLapWins();
  std::string topShootingRangeScore() const;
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
  bool figureSoccerResetPending_ = false;
  bool pausedByPanel_ = false;
};

}  // namespace game
