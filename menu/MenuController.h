#pragma once
// The menu scene's controller, on the object "Scene" (build slot 0): start-up
// with the first-run defaults and version migrations, the panel stack and the
// back key, settings and gates, the game selection and the hand-over to a
// mini-game, and the menu's side of the gold and experience grants.
//
// For other scenes and components: goldVerExternal(gold) and
// xpVerExternal(levels) are the menu's grant entry points; both go through
// the shared coin fly-in (menu/GoldFlyIn.h).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

class Level;
class Achievements;
class ChampionshipMode;
class TournamentMode;

using ObjectRef = pg::Ref<pg::GameObject>;
using ObjectList = std::vector<ObjectRef>;

class MenuController : public pg::Behaviour {
 public:
  PG_COMPONENT(MenuController)
  const pg::RoutineTable* routineTable() const override;

  // --- editor data ------------------------------------------------------------
  // Read from the setting "testMarketMode" at creation; off unless set.
  bool testMarketMode = false;
  std::vector<std::string> nameList_1{"Alex", "Max", "Leo", "Sam"};
  std::vector<std::string> nameList_2{"Angel", "Mia", "Zoe", "Ivy"};
  std::vector<std::string> nameList_3{"George", "Kai", "Noah", "Eli"};

  // --- copies of the hand-over keys ---------------------------------------------
  int playerCount = 0;
  std::string gameType, gameMap;
  std::string lastChampionshipGameSceneName, lastTounamentGameSceneName;

  // --- panel flags (cleared at start, except the two set ones) -------------------
  bool gameSettingsOpenFlag = false, removeAdsPanelOpenFlag = false, inFixtureOpenFlag = false,
       inSelectCountryOpenFlag = false, tournamentModePanelOpenFlag = false, partyModePanelOpenFlag = false,
       tutorialHatsCustOpenFlag = false, adsBraskDuelFlag = false, rateUsOpenFlag = false,
       levelExpandedOpenFlag = false, championShipModeOpenFlag = false, newCustomizationPanelFlag = false,
       championShipModeRandomGamesOpenFlag = false, championShipModeSelectableGamesOpenFlag = false,
       dailyRewardOpenFlag = false, cupsOpenFlag = false, cupsExplanationOpenFlag = false,
       selectAgeSetFlag = false, setPrivacyPolicyFlag = false, dailyRewardcanClosable = true, quitFlag = false,
       inSpecificMenuUI = false, escCanClickable = true, inClickGoldOpenFlag = false, areYouSureWatchAds = false,
       areYouSureWatchAds_daily = false, areYouSureWatchAds_timed = false, areYouSureWatchAds_level = false,
       inClickXpOpenFlag = false, inFirstLanguageOpenFlag = false, inInsuffGoldOpenFlag = false,
       inInsuffLevelOpenFlag = false, playerCountPanelOpenFlag = false, tankMatchSettingsPanelOpenFlag = false,
       sumoMatchSettingsPanelOpenFlag = false, combatMatchSettingsPanelOpenFlag = false,
       infoMatchSettingsOpenFlag = false, infoAboutGameFlag = false, tankMapSelectOpenFlag = false,
       combatMapSelectOpenFlag = false, blueCostimizeEnable = false;

  // --- constructor defaults ------------------------------------------------------
  bool startWaiterForTheme = true;
  bool arrowSliderFlag = true;
  float tweenScrollBartime = 0.5f;
  bool isGrowing = true;
  bool isScaling = false;
  std::vector<std::string> countries, countriesIOC;
  float TweeningTime = 0.5f;
  bool canChangeMenu = true;
  float blackFadeEffectTime = 0.25f;
  bool canClickResetGames = false;
  float degree = 0;
  int count = 0;
  float lastButtonClick = -1.0f;

  // --- scene objects ---------------------------------------------------------------
  ObjectRef settingsPanel, clickInsuffLevelPanel, clickInsuffGoldPanel, inFirstLanguagePanel, selectAgeSetPanel,
      setPrivacyPolicyPanel, rateUsPanel, braskDuelFight_Ads, quitPanelObj, infoMatchSettingsPanel,
      infoAboutGamePanel, tankMatchSettingsPanel, combatMatchSettingsPanel, sumoMatchSettingsPanel,
      tankMapSelectPanel, combatMapSelectPanel, PlayerCountPanel, partyModePanel, tutorialHatsPanel,
      newCustomizationPanel, CustomizationScreenController, championShipModePanel,
      championShipRandomGamesModePanel, championShipSelectableGamesModePanel, tournamentModePanel,
      tournamentModeCurrentGameName, levelExpandedPanel, clickGoldPanel, clickXpPanel, fakeShadDailyNMulti;
  ObjectRef removeAdsUIButton, timedRewardsUIClaimButton, STARTMATCH_MiniGamesMulti, STARTMATCH_MiniGamesMultiSoon,
      STARTMATCH_MiniGamesSingle, DailyRewardOpenButton, championShipUIButtonObj, tournamentModeButton,
      championShipModeButton, partyModeButton, championShipMode_ResetGamesButton,
      championShipMode_SelectableCancelButton, championShipMode_SelectableSelectGamesText,
      championShipMode_SelectableSelectGamesText2, mainGamesScrollBar_;
  // The game list's one running scroll tween.
  pg::TweenHandle tweenScrollBar;
  // The 21 game tiles: positions 0-8 the one-person games ("1" to "9"), 9-20 the multi-seat ones ("55" to "66").
  ObjectList championshipPlayableGamesList;
  ObjectRef _homeUI_Root, _mainMenuUI_Root, _2D_UI, blackFadeEffect2, _1playerGamesScrollList,
      _234playersGamesScrollList, shineCircle, shineCircle2, _mainCam;
  ObjectRef monthTextGameobject, dayTextGameobject, yearTextGameobject, AgeSettingsConfirmButton,
      privacyPolicyConfirmButton, privacyPolicyCheckbox;
  ObjectRef LevelLevelAmounth, LevelLevelAmounthShad;
  // The expanded level panel's labels: 0 and 1 the level, 4 the next level-up gold.
  ObjectList levelExpandedObjs;
  // The match-settings shop: category buttons, lock markers (settings 1..n, maps 2..6) and map buttons (1..6).
  ObjectRef setTankSpeedButton, setTankRotateButton, setTankSizeButton, setTankReloadButton, setSumoSpeedButton,
      setSumoRotateButton, setSumoSizeButton, setCombatSpeedButton, setCombatRotateButton, setCombatSizeButton,
      setCombatReloadButton;
  ObjectList tankSettings_LockObjects, combatSettings_LockObjects, sumoSettings_LockObjects, tankMapLockButtons,
      combatMapLockButtons, tankMapButtons, combatMapButtons;
  // Price of map n (both map shops): entry n - 1.
  std::vector<int> tankMapGoldList;
  // The home screen's decorative tank, sumo and light animations (looping
  // tweens on these objects); a game selection kills them.
  ObjectRef Tween_Tanks_1, Tween_Sumos_1, LightSet_1;
  ObjectRef selectPlayer_1Button, selectPlayer_1Coming;
  ObjectList homeSelectButtons, gameInfoLabels, botStatusTicks, hapticStatusTicks, localizeTexts, PlayerCountButtons,
      playerCountFigures, partyModeDices_6, homeMenuParticles, insideMenuParticles, tutorialHatsPanelHats,
      inProgressTournament;
  // The 44 match-settings slider objects ("setTank1Speed" ...), found at start.
  std::vector<ObjectRef> settingsSliders;

  // --- rewards, video questions and remove-adverts ----------------------------------
  ObjectRef Particle_Confetti_DailyRewClaimed, dailyRewPanel, dailyRewPanelCanvas, dailyrewLabelAmounthtext1,
      dailyrewLabelAmounthtext2, dailyRewUiClickButton, areYouSureWatchAdsPanel, areYouSureWatchAdsPanel_daily,
      areYouSureWatchAdsPanel_level, areYouSureWatchAdsPanel_timed, removeAdsPanel;

  // --- gold and experience ----------------------------------------------------------
  ObjectList goldTextObjects;   // gold-bar icons; entry 1's parent is the gold target
  ObjectList xpTextObjects;     // experience bars; entry 0's parent is the target
  ObjectRef coinIconTemplate, xpIconTemplate;
  pg::Ref<Level> levelSystem;

  // --- cups screen ------------------------------------------------------------------------
  pg::Ref<Achievements> achievements;
  // The screen (its fades act on "achievementsPanelUpdated") and its inspection panel.
  ObjectRef cupsPanelUpdated, cupsInformationUpdated;

  // --- audio clip names -----------------------------------------------------------------
  std::string buttonClickSound = "buttonClickSound", buttonBuySound = "buttonBuySound", _mainTheme = "_mainTheme",
              newCupOpens = "newCupOpens", bigWinGoldSound = "bigWinGoldSound", swooshSound = "swooshSound",
              Coin_spending = "Coin_spending", popBurstSound = "popBurstSound",
              levelBonusSound = "levelBonusSound", levelUpSound = "levelUpSound";

  // --- date picker ------------------------------------------------------------------------
  int ageMonth = 0, ageDay = 0, ageYear = 0;

  // --- handlers -----------------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  // --- start-up -------------------------------------------------------------------------------
  void startInit();

  // --- panel pattern ----------------------------------------------------------------------------
  pg::Routine panelDeaktif(pg::GameObject* panel);
  pg::Routine wrapperTempCloser(int which);
  pg::Routine wrapperPermaCloser(int which);
  pg::Routine blackFadeEffect();
  void killTweens();
  void disableNavigateButton(pg::GameObject*) {}
  void enableNavigateButton(pg::GameObject*) {}

  // --- settings ------------------------------------------------------------------------------------
  void SettingsMenuIn();
  void SettingsMenuOut();
  void botDiffucultyText_C_1() { SettingsMenuIn(); }
  void botDiffucultyText_C_2() { SettingsMenuIn(); }
  void changeBotModeStatus(pg::GameObject* button);
  void checkBotModeStatus();
  void checkBotModeStatus_2();
  void changeHapticModeStatus(pg::GameObject* button);
  void checkHapticModeStatus();
  void effectToggleFunction();
  void ButtonClickPlay();
  void ButtonBuyPlay();
  void PlayStartThemeLoop() {}
  pg::Routine PlayStartThemeLoopNum();
  void updateLocalizeTexts();
  pg::Routine updateLocalizeTextsNum();
  void inFirstLanguageOpen();
  void inFirstLanguageClose();
  void saveLocalUsername(pg::GameObject* field);
  void setBotNames_onePlayerGames();
  void infoAboutGamePanelOpen(pg::GameObject* = nullptr);
  void infoAboutGamePanelClose();
  void infoMatchSettingsPanelOpen();
  void infoMatchSettingsPanelClose();

  // --- gates, rate-us, quit, cross-promotion ------------------------------------------------------------
  void monthIncrease();
  void monthDecrease();
  void dayIncrease();
  void dayDecrease();
  void yearIncrease();
  void yearDecrease();
  // A real date: the day within the month's length (leap years included).
  bool birthDateValid() const;
  void selectAgeSetOpen();
  void selectAgeSetClose();
  void selectAgeBack();
  void setPrivacyPolicyPanelOpen();
  void setPrivacyPolicyPanelClose();
  void selectPrivacyBack();
  void clickPrivacyPolicyPage();
  void rateUsPanelOpen();
  void rateUsPanelOutLater();
  void rateUsPanelRate();
  void rateUsPanelOutNever();
  void quitFunction();
  pg::Routine quitFunctionNum();
  void quitBackFunction();
  void adsBraskDuelPanelIn() {}
  void adsBraskDuelPanelOut_NoThanks();
  void adsBraskDuelPanelOut_Download();

  // --- level and price checks, level panels (their own issue builds the rest) ----------------------------
  void inInsuffLevelPanelOpen();
  void inInsuffLevelPanelClose();
  void inInsuffGoldPanelOpen();
  void inInsuffGoldPanelClose();
  // Spend a price, or ask for gold; the level check first requires "sonLevelDegeri" >= level.
  bool checkPrice(int price);
  bool checkLevel(int level, int price);
  // The not-enough-level panel, naming the level needed.
  void levelNeededPanelOpen(int level);

  // --- match-settings shop: per-seat sliders, categories and maps (text arguments from the buttons) ---------------
  void SetGameSettingsLabel(pg::GameObject* slider, float value);
  void UpdateTankMatchSettings(const std::string& n);
  void UpdateCombatMatchSettings(const std::string& n);
  void UpdateSumoMatchSettings(const std::string& n);
  void setSaveTankSpeed(pg::GameObject* slider, float v);
  void setSaveTankRotate(pg::GameObject* slider, float v);
  void setSaveTankSize(pg::GameObject* slider, float v);
  void setSaveTankReloadTime(pg::GameObject* slider, float v);
  void setSaveCombatSpeed(pg::GameObject* slider, float v);
  void setSaveCombatRotate(pg::GameObject* slider, float v);
  void setSaveCombatSize(pg::GameObject* slider, float v);
  void setSaveCombatReloadTime(pg::GameObject* slider, float v);
  void setSaveSumoSpeed(pg::GameObject* slider, float v);
  void setSaveSumoRotate(pg::GameObject* slider, float v);
  void setSaveSumoSize(pg::GameObject* slider, float v);
  void buyTankGameSettings(const std::string& n);
  void buyCombatGameSettings(const std::string& n);
  void buySumoGameSettings(const std::string& n);
  void resetTankGameSettings();
  void resetSumoGameSettings() {}
  void SelectTankMap(const std::string& n);
  void SelectCombatMap(const std::string& n);
  void UpdateTankMapPanel(const std::string& n);
  void UpdateCombatMapPanel(const std::string& n);
  void buyTankGameMaps(const std::string& n);
  void buyCombatGameMaps(const std::string& n);
  // One row per settings game and per map shop, in the shop's source.
  struct ShopGame;
  struct MapShop;
  void TankMatchSettingsPanelOpen();
  void TankMatchSettingsPanelClose();
  void CombatMatchSettingsPanelOpen();
  void CombatMatchSettingsPanelClose();
  void SumoMatchSettingsPanelOpen();
  void SumoMatchSettingsPanelClose();
  void tankMapPanelOpen();
  void tankMapPanelClose();
  void combatMapPanelOpen();
  void combatMapPanelClose();

  // --- game selection ----------------------------------------------------------------------------------------
  void selectGame(pg::GameObject* tile);
  pg::Routine selectGameNum(int gameId);
  void checkAndSetChampionShipNextStage(int gameId);
  void updateLocalGameMapSets();
  void resetSelectGame();
  pg::Routine canClickResetGamesNum();
  pg::Routine resetSelectGameNum();

  // --- seat count and Start ------------------------------------------------------------------------------------
  void startGameFULL();
  void PlayerCountPanelOpen();
  void UpdatePlayerCount(const std::string& count);
  void SelectPlayerCount(const std::string& count);
  void PlayerCountPanelClose();
  void selectPlayer_1ButtonDisable();
  void startGameFULL3();
  void startGameFULL2();

  // --- home navigation and party -------------------------------------------------------------------------------
  void homeMenu_1PlayerGo();
  pg::Routine homeMenu_1PlayerGoNum();
  void homeMenu_234PlayersGo();
  pg::Routine homeMenu_234PlayersGoNum();
  pg::Routine showGameList(pg::Ref<pg::GameObject> list);
  void _ReturnMenuMenuHomeButton();
  pg::Routine _ReturnMenuMenuHomeButtonNum();
  void homeMenu_homeParty_234Go() { partyModePanelIn(); }
  void partyModePanelIn();
  void partyModePanelOut();
  void preStartPartyMode();
  pg::Routine preStartPartyMode_1PlayerStarter();
  void startGameMultiFULL();
  void hmmStartMultiplayerStage_1() { openMultiUI(); }
  void openMultiUI();
  void closeMultiUI();
  pg::Routine diceTextureAnim();

  // --- customization step ----------------------------------------------------------------------------------------
  pg::Routine spcToCustNum();
  void spcToCustNumExecute_1() { customizationTab(1); }
  void spcToCustNumExecute_2() { customizationTab(2); }
  void spcToCustNumExecute_3() { customizationTab(3); }
  void spcToCustNumExecute_4() { customizationTab(4); }
  pg::Routine spcToCustNumForDirectCust();
  pg::Routine spcToCustNumForDirectCust_1();
  pg::Routine spcToCustNumForDirectCust_2();
  pg::Routine spcToCustNumForDirectCust_3();
  pg::Routine spcToCustNumForDirectCust_4();
  void spcToCustNumExecute();
  void tutorialHatsCustPanelIn();
  void tutorialHatsCustPanelOut();
  pg::Routine tutorialHatsPanelNum();
  void openNewCustomizationSystem();
  void openNewCustomizationSystemClose();
  // Opens the uniform (0) or hat screen (1) for a game start; the tournament's match buttons use it too.
  pg::Routine openCustomizationScreen(int screen, bool refreshUniforms);

  // --- series modes -------------------------------------------------------------------------------------------------
  // The tournament's screens: forwards to TournamentMode beside the menu, except the tier panel's fades.
  void startTournament();
  void tournamentModePanelIn();
  void tournamentModePanelOut();
  void tournamentModePanelOut2();
  void chooseCountryOpen();
  void chooseCountryClose();
  void pickCountry(pg::GameObject* button);
  void tournamentAccepted();
  void cancelTournamentMode();
  void startTournament2();
  void startTournament3();
  void FixturOpen();
  void FixturStarting();
  void FixturClose();
  void cancelSelectableCsMode();
  void championShipClose();
  void championShipPanelOpen();
  void championShipRandomGamesPanelOpen();
  void championShipSelectableGamesPanelOpen();
  void championShipSceneLoad_StartStage();
  void openSelectedGameAnimation(pg::GameObject* tile, int order);
  void closeSelectedGameAnimation(pg::GameObject* tile);
  void startGameFULLChampionship();
  void startGameFULLChampionship2();
  void championShipClose2();
  void homeMenu_BattleRoyaleGo();
  void resetSelectableCsMode();
  pg::Routine cancelSelectableCsModeNum();
  // The customization step's Start in a random (or chosen) series; the two names of each are one routine.
  pg::Routine startGameFULL2ChampionshipStarting() { return championshipStarting(false); }
  pg::Routine startGameFULL3ChampionshipStarting() { return championshipStarting(false); }
  pg::Routine startGameFULL2ChampionshipStartingSelectable() { return championshipStarting(true); }
  pg::Routine startGameFULL3ChampionshipStartingSelectable() { return championshipStarting(true); }

  // --- gold and experience ------------------------------------------------------------------------------------------
  void GoldVer(int amount, pg::Vec3 start, pg::Vec3 target, int iconCount, int effectType);
  void goldVerExternal(int gold);
  void xpVerExternal(float levels);
  void testModeXpGoldHandler();
  pg::Routine CoShowTweenMotion1(int amount, pg::Vec3 target, int iconCount, int effectType);
  pg::Routine CoShowTweenMotion2(pg::Vec3 target, int iconCount, int effectType);
  pg::Routine CoShowTweenMotion3(pg::Vec3 target, int iconCount, int effectType);
  void goldBarLabelsRegularUpdate();
  void goldBarLabelsUpdate();
  void PlayGoldBigWin();
  void newCupOpenPlayDelayed();
  void newCupOpenPlay();
  void CoinSpendingPlay();
  void popBurstSoundInstant();
  void SwooshSoundPlay();
  void levelBonusSoundInstant();
  void levelUpSoundInstant();
  void Particle_Confetti_DailyRewClaimedInstantiate();
  // Local position of the parent of the given bar entry: the fly-in targets.
  pg::Vec3 goldTarget() const;
  pg::Vec3 xpTarget() const;

  // The advert manager's grants; a claim is doubled (or tripled) once.
  void gainGoldWithRewardedClaim();
  void gainGoldWithDailyReward2xAd();
  void gainGoldWithTimedReward2xAd();
  void levelExpandedPanelUpdateScreen();
  void inGoldPanelClose();
  void inGoldPanelOpen();
  void inXpPanelOpen();
  void inXpPanelClose();
  void levelExpandedPanelOpen();
  void levelExpandedPanelClose();

  // --- cups screen ---------------------------------------------------------------------------------------
  void playerCupsMode();
  void closeCupsModeScreen();
  void closeCupsExplanationModeScreen();

  // --- rewards, video questions and remove-adverts ------------------------------------------------------
  void newCupOpenPlayInstant();
  void areYouSureWatchVideoOpen();
  void areYouSureWatchVideoClose();
  void areYouSureWatchVideoOpen_daily();
  void areYouSureWatchVideoClose_daily();
  void areYouSureWatchVideoOpen_level();
  void areYouSureWatchVideoClose_level();
  void areYouSureWatchVideoOpen_timed();
  void areYouSureWatchVideoClose_timed();
  // The questions' yes-buttons: close the question, start its video.
  void areYouSureWatchVideoYes();
  void areYouSureWatchVideoYes_daily();
  void areYouSureWatchVideoYes_level();
  void areYouSureWatchVideoYes_timed();
  void removeAdsPanelIn();
  void removeAdsPanelOut();
  void buyNoAds();
  void dailyRewPanelOpen();
  void dailyRewPanelClose();
  void dailyAc();
  void closeDailyFull();
  pg::Routine claimclaim(int gold);

 private:
  // Opens or closes a panel; the fade runs on the active object of that name
  // (the panel's alpha group), or on the panel itself.
  void openPanel(pg::GameObject* panel, bool& flag, float fadeSeconds, const char* alphaTargetName = nullptr);
  void closePanel(pg::GameObject* panel, bool& flag, float fadeSeconds, const char* alphaTargetName = nullptr);
  void showSettingsCategory(const ShopGame& g, const std::string& n);
  void saveSlider(const ShopGame& g, int category, pg::GameObject* slider, float v);
  void buySettings(const ShopGame& g, const std::string& n);
  void markMap(const MapShop& shop, const std::string& n);
  void selectMap(const MapShop& shop, const std::string& n);
  void buyMap(const MapShop& shop, const std::string& n);
  // At each menu start: band labels, category 1 of each panel, bought locks hidden.
  void showShopAtStart();
  pg::GameObject* alphaTarget(pg::GameObject* panel, const char* name) const;
  void clearPanelFlags();
  void writeFirstRunDefaults();
  void applyVersionMigrations();
  void handleDeveloperKeys();
  bool backChain();
  void refreshGateButtons();
  void refreshHomeButtons();
  void refreshMultiGamesButton();
  void hideInfoUnderPickerHeadings();
  void animateShineCircles();
  void customizationTab(int tab);
  void refreshBrowseCopies(bool uniforms, bool hats);
  void closeCustomizationByType();
  void commitCustomizationByType();
  void playCue(const std::string& clip, float volume = 1.0f);
  bool effectsOn() const;
  // A question's yes: close it, then the advert manager's video by name.
  void startVideo(void (MenuController::*close)(), const char* show);
  void fadeGroup(pg::GameObject* group, float to, float seconds, bool takesInput);
  pg::GameObject* tileChild(pg::GameObject* tile, const char* name) const;
  void loadGameScene(const std::string& sceneName);
  pg::Routine championshipStarting(bool chosen);
  // Stops the running scroll tween of the game list and starts one to the value.
  void scrollGamesTo(float value);
  // The five-game picker's buttons and texts, and the mode buttons they replace.
  void showPicker(bool on);
  bool selectionRunning_ = false;
  bool homeMoveRunning_ = false;
  TournamentMode* tournament() const;
};

}  // namespace game
