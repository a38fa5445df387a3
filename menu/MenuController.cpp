/*
 * Runs the game's main menu: at start it fills in the saved preferences, upgrades older saves and
 * restores the last choices, and each frame it refreshes labels and buttons and hands the back key
 * to whatever is open. Panels go through one pair of helpers that set a bool flag and fade an
 * object, with a delayed routine switching the object off after closing. Those flags are the
 * shared state: the back key's priority chain and the hiding of home buttons both read them.
 * Choices that outlive the scene sit in preferences, where an unset int reads as 0, and much of
 * the start logic leans on that. Routines are started by the names in the routine table, so a name
 * and its entry have to agree.
 */
#include "menu/MenuController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "customization/CustomizationScreen.h"
#include "menu/GameTable.h"
#include "menu/GoldFlyIn.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "menu/MenuWidgets.h"
#include "menu/ShinePulse.h"
#include "modes/ChampionshipMode.h"
#include "modes/TournamentMode.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Widget.h"
#include "ragdoll/ARP_MenuPlayer.h"

namespace game {

namespace {

constexpr pg::Color kWhite{1, 1, 1, 1};
constexpr pg::Color kGreen{0, 1, 0, 1};
// The closePanel calls below fade over 0.1 or 0.3 seconds, so this wait lets the longer of the two
// finish before the object goes off. A longer fade would need a longer delay, or the panel would
// vanish partway through.
constexpr float kPanelDeactivateDelay = 0.3f;

// The version migrations, applied in this order, each once behind its guard.
void migrate_1_0_1(pg::Preferences& p) {
  p.setInt("multiplayerPlayerCount", 2);
  // Writing the guard is what keeps a migration from running again at the next start. Each
  // function in this group sets its own guard to 1; one that forgot to would overwrite the
  // player's later changes at every start.
  p.setInt("ver_1_0_1", 1);
  p.setString("gameVersion", "V1_0_1");
}
void migrate_1_2(pg::Preferences& p) {
  p.setString("racingGameMap", "1");
  // Map 1 gets lock status 0 and the other three get 1, the same split the first-run defaults use
  // for the tank and combat maps.
  p.setInt("racingMap_1LockStatus", 0);
  for (const char* k : {"racingMap_2LockStatus", "racingMap_3LockStatus", "racingMap_4LockStatus"}) p.setInt(k, 1);
  p.setInt("multiplayerPlayerCount", 2);
  p.setInt("ver_1_2", 1);
  p.setString("gameVersion", "ver_1_2");
}
void migrate_1_8(pg::Preferences& p) {
  p.setInt("ver_1_8", 1);
  // Migrations run after the first-run defaults, so on a new install these three fixed names are
  // the ones left in the keys.
  p.setString("localBotname_Player1", "Alex");
  p.setString("localBotname_Player2", "Angel");
  p.setString("localBotname_Player3", "George");
}
void migrate_1_9_7(pg::Preferences& p) {
  p.setInt("ver_1_9_7", 1);
  // The first-run defaults write locks for tank and combat maps 1 to 3 only. Maps 4 to 6 get
  // theirs here, on new installs as well as on old saves.
  for (const char* k : {"tankMap_4LockStatus", "tankMap_5LockStatus", "tankMap_6LockStatus", "combatMap_4LockStatus",
                        "combatMap_5LockStatus", "combatMap_6LockStatus"})
    p.setInt(k, 1);
}
void migrate_1_9_9(pg::Preferences& p) {
  p.setInt("ver_1_9_9", 1);
  p.setInt("localPlayer_RematchAvailableCount", 2);
}
void migrate_1_9_9_5(pg::Preferences& p) {
  p.setInt("ver_1_9_9_5", 1);
  // 1 is the value the normalText button stores, so bots start on the middle one of the three
  // settings.
  p.setInt("currentSelectedBots_Status", 1);
  // A local key and value pair lets one loop write the whole table; the int table further down
  // does the same for whole numbers.
  struct F {
    const char* key;
    float value;
  };
  // The tail of each key spells its own value, 0_05 for 0.05 and 1_25 for 1.25, so a key and its
  // number have to be changed together.
  for (F f : {F{"const_Bot_RandomFactor_0_1", 0.1f}, F{"const_Bot_RandomFactor_0_05", 0.05f},
              F{"const_Bot_RandomFactor_0_5", 0.5f}, F{"const_Bot_RandomFactor_0_15", 0.15f},
              F{"const_Bot_RandomFactor_0_25", 0.25f}, F{"const_Bot_RandomFactor_1", 1.0f},
              F{"const_Bot_RandomFactor_1_25", 1.25f}})
    p.setFloat(f.key, f.value);
  struct I {
    const char* key;
    int value;
  };
  // Once the guard is set these amounts stay in the save. Editing a number here reaches new
  // installs, but an existing save needs a further migration with a guard of its own.
  for (I i : {I{"tournament_1_Fee", 250}, I{"tournament_2_Fee", 500}, I{"tournament_3_Fee", 1000},
              I{"tournament_1_WinningAward", 400}, I{"tournament_2_WinningAward", 800},
              I{"tournament_3_WinningAward", 2000}, I{"tournament_1_RunnerUp", 100}, I{"tournament_2_RunnerUp", 200},
              I{"tournament_3_RunnerUp", 350}})
    p.setInt(i.key, i.value);
}
void migrate_1_9_9_7(pg::Preferences& p) {
  // 1 is the value the offText button stores, so haptics begin switched off until the player picks
  // onText.
  p.setInt("currentSelectedHaptic_Status", 1);
  p.setInt("ver_1_9_9_7", 1);
}
void migrate_1_9_9_9(pg::Preferences& p) {
  // This build is the phone build: the Android pulse length.
  pg::logLine("Android");
  p.setInt("currentHaptic_Factor", 10);
  p.setInt("ver_1_9_9_9", 1);
}

// Pairs the int preference that records a migration as done with the function that does it. The
// function must set that same preference, since the code that calls it does not.
struct Migration {
  const char* guard;
  void (*apply)(pg::Preferences&);
};
// New entries belong at the end, because a later step may overwrite what an earlier one wrote. A
// save that runs the first two, for instance, has gameVersion set to V1_0_1 and then to ver_1_2.
constexpr Migration kMigrations[] = {
    {"ver_1_0_1", migrate_1_0_1},     {"ver_1_2", migrate_1_2},         {"ver_1_8", migrate_1_8},
    {"ver_1_9_7", migrate_1_9_7},     {"ver_1_9_9", migrate_1_9_9},     {"ver_1_9_9_5", migrate_1_9_9_5},
    {"ver_1_9_9_7", migrate_1_9_9_7}, {"ver_1_9_9_9", migrate_1_9_9_9},
};

// The 44 match-settings slider objects: game, seat digit, category.
struct SliderCategory {
  const char* game;
  const char* name;
};
// There are 4 tank, 3 sumo and 4 combat rows, and 11 rows times 4 seats make the 44 sliders. The
// row order also fixes each slider's place in settingsSliders: row index times 4, plus the seat
// minus 1. The Sumo Speed row has index 4, so its seat 2 slider sits at 4 * 4 + 1 = 17.
constexpr SliderCategory kSliderCategories[] = {
    {"Tank", "Speed"},   {"Tank", "Rotate"},   {"Tank", "Size"},   {"Tank", "ReloadTime"},
    {"Sumo", "Speed"},   {"Sumo", "Rotate"},   {"Sumo", "Size"},   {"Combat", "Speed"},
    {"Combat", "Rotate"}, {"Combat", "Size"}, {"Combat", "ReloadTime"},
};

// Returns a random entry of the list, or the fallback when the list is empty, so a scene without
// names still gets a usable one. The result is a reference, either into the list or to the one
// static string that all fallbacks share. Callers therefore copy it into their own string before
// calling again; two references held from empty lists would both show the later fallback.
const std::string& pickName(const std::vector<std::string>& list, const char* fallback, pg::Random& random,
                            const char* listName) {
  static std::string fallbackText;
  if (list.empty()) {
    pg::logLine("MenuController: bot name list ", listName, " is empty; using \"", fallback, "\"");
    fallbackText = fallback;
    return fallbackText;
  }
  // The upper bound passed is the size itself, so this relies on range leaving its upper end out.
  return list[random.range(0, static_cast<int>(list.size()))];
}

// Gregorian rule: 2016 is a leap year, 1900 is not because it divides by 100, and 2000 is because
// it also divides by 400.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// A month outside 1 to 12 has 0 days, so no day number from 1 upwards can pass the check in
// birthDateValid. That covers a month still at 0 and keeps the table index in range.
int daysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Maps the names used by startCoroutine, stopCoroutine and the scene's controls to member
// functions. A name need not match its method: "quitFunction" leads to quitFunctionNum, while the
// plain quitFunction method starts it under that name. When a method is renamed its string has to
// stay, because scenes and calls refer to the string.
const pg::RoutineTable* MenuController::routineTable() const {
  using M = MenuController;
  // Being a function-local static, the table is built once, at the first call, and the returned
  // pointer stays valid afterwards.
  static const pg::RoutineTable table{
      pg::entry("panelDeaktif", &M::panelDeaktif),
      pg::entry("wrapperTempCloser", &M::wrapperTempCloser),
      pg::entry("wrapperPermaCloser", &M::wrapperPermaCloser),
      pg::entry("blackFadeEffect", &M::blackFadeEffect),
      pg::entry("PlayStartThemeLoopNum", &M::PlayStartThemeLoopNum),
      pg::entry("updateLocalizeTextsNum", &M::updateLocalizeTextsNum),
      pg::entry("quitFunction", &M::quitFunctionNum),
      pg::entry("selectGameNum", &M::selectGameNum),
      pg::entry("canClickResetGamesNum", &M::canClickResetGamesNum),
      pg::entry("resetSelectGameNum", &M::resetSelectGameNum),
      pg::entry("homeMenu_1PlayerGoNum", &M::homeMenu_1PlayerGoNum),
      pg::entry("homeMenu_234PlayersGoNum", &M::homeMenu_234PlayersGoNum),
      pg::entry("_ReturnMenuMenuHomeButtonNum", &M::_ReturnMenuMenuHomeButtonNum),
      pg::entry("preStartPartyMode_1PlayerStarter", &M::preStartPartyMode_1PlayerStarter),
      pg::entry("diceTextureAnim", &M::diceTextureAnim),
      pg::entry("spcToCustNum", &M::spcToCustNum),
      pg::entry("spcToCustNumForDirectCust", &M::spcToCustNumForDirectCust),
      pg::entry("spcToCustNumForDirectCust_1", &M::spcToCustNumForDirectCust_1),
      pg::entry("spcToCustNumForDirectCust_2", &M::spcToCustNumForDirectCust_2),
      pg::entry("spcToCustNumForDirectCust_3", &M::spcToCustNumForDirectCust_3),
      pg::entry("spcToCustNumForDirectCust_4", &M::spcToCustNumForDirectCust_4),
      pg::entry("tutorialHatsPanelNum", &M::tutorialHatsPanelNum),
      pg::entry("newCupOpenPlay", &M::newCupOpenPlay),
      // Scene controls call these by name.
      pg::entry("SettingsMenuIn", &M::SettingsMenuIn),
      pg::entry("SettingsMenuOut", &M::SettingsMenuOut),
      pg::entry("changeBotModeStatus", &M::changeBotModeStatus),
      pg::entry("changeHapticModeStatus", &M::changeHapticModeStatus),
      pg::entry("effectToggleFunction", &M::effectToggleFunction),
      pg::entry("saveLocalUsername", &M::saveLocalUsername),
      pg::entry("inFirstLanguageClose", &M::inFirstLanguageClose),
      pg::entry("monthIncrease", &M::monthIncrease),
      pg::entry("monthDecrease", &M::monthDecrease),
      pg::entry("dayIncrease", &M::dayIncrease),
      pg::entry("dayDecrease", &M::dayDecrease),
      pg::entry("yearIncrease", &M::yearIncrease),
      pg::entry("yearDecrease", &M::yearDecrease),
      pg::entry("selectAgeSetClose", &M::selectAgeSetClose),
      pg::entry("selectAgeBack", &M::selectAgeBack),
      pg::entry("setPrivacyPolicyPanelClose", &M::setPrivacyPolicyPanelClose),
      pg::entry("selectPrivacyBack", &M::selectPrivacyBack),
      pg::entry("clickPrivacyPolicyPage", &M::clickPrivacyPolicyPage),
      pg::entry("rateUsPanelOutLater", &M::rateUsPanelOutLater),
      pg::entry("rateUsPanelRate", &M::rateUsPanelRate),
      pg::entry("rateUsPanelOutNever", &M::rateUsPanelOutNever),
      pg::entry("quitBackFunction", &M::quitBackFunction),
      pg::entry("adsBraskDuelPanelOut_NoThanks", &M::adsBraskDuelPanelOut_NoThanks),
      pg::entry("adsBraskDuelPanelOut_Download", &M::adsBraskDuelPanelOut_Download),
      pg::entry("inInsuffLevelPanelClose", &M::inInsuffLevelPanelClose),
      pg::entry("inInsuffGoldPanelClose", &M::inInsuffGoldPanelClose),
      pg::entry("inGoldPanelOpen", &M::inGoldPanelOpen),
      pg::entry("inGoldPanelClose", &M::inGoldPanelClose),
      pg::entry("inXpPanelOpen", &M::inXpPanelOpen),
      pg::entry("inXpPanelClose", &M::inXpPanelClose),
      pg::entry("levelExpandedPanelOpen", &M::levelExpandedPanelOpen),
      pg::entry("levelExpandedPanelClose", &M::levelExpandedPanelClose),
      pg::entry("TankMatchSettingsPanelOpen", &M::TankMatchSettingsPanelOpen),
      pg::entry("TankMatchSettingsPanelClose", &M::TankMatchSettingsPanelClose),
      pg::entry("CombatMatchSettingsPanelOpen", &M::CombatMatchSettingsPanelOpen),
      pg::entry("CombatMatchSettingsPanelClose", &M::CombatMatchSettingsPanelClose),
      pg::entry("SumoMatchSettingsPanelOpen", &M::SumoMatchSettingsPanelOpen),
      pg::entry("SumoMatchSettingsPanelClose", &M::SumoMatchSettingsPanelClose),
      pg::entry("tankMapPanelOpen", &M::tankMapPanelOpen),
      pg::entry("tankMapPanelClose", &M::tankMapPanelClose),
      pg::entry("combatMapPanelOpen", &M::combatMapPanelOpen),
      pg::entry("combatMapPanelClose", &M::combatMapPanelClose),
      pg::entry("resetTankGameSettings", &M::resetTankGameSettings),
      pg::entry("resetSumoGameSettings", &M::resetSumoGameSettings),
      pg::entry("selectGame", &M::selectGame),
      pg::entry("resetSelectGame", &M::resetSelectGame),
      pg::entry("SelectPlayerCount", &M::SelectPlayerCount),
      pg::entry("PlayerCountPanelClose", &M::PlayerCountPanelClose),
      pg::entry("selectPlayer_1ButtonDisable", &M::selectPlayer_1ButtonDisable),
      pg::entry("startGameFULL3", &M::startGameFULL3),
      pg::entry("startGameFULL2", &M::startGameFULL2),
      pg::entry("startGameFULL2ChampionshipStarting", &M::startGameFULL2ChampionshipStarting),
      pg::entry("startGameFULL3ChampionshipStarting", &M::startGameFULL3ChampionshipStarting),
      pg::entry("startGameFULL2ChampionshipStartingSelectable", &M::startGameFULL2ChampionshipStartingSelectable),
      pg::entry("startGameFULL3ChampionshipStartingSelectable", &M::startGameFULL3ChampionshipStartingSelectable),
      pg::entry("cancelSelectableCsModeNum", &M::cancelSelectableCsModeNum),
      pg::entry("cancelSelectableCsMode", &M::cancelSelectableCsMode),
      pg::entry("resetSelectableCsMode", &M::resetSelectableCsMode),
      pg::entry("championShipPanelOpen", &M::championShipPanelOpen),
      pg::entry("championShipClose", &M::championShipClose),
      pg::entry("championShipClose2", &M::championShipClose2),
      pg::entry("homeMenu_BattleRoyaleGo", &M::homeMenu_BattleRoyaleGo),
      pg::entry("startTournament", &M::startTournament),
      pg::entry("startTournament2", &M::startTournament2),
      pg::entry("startTournament3", &M::startTournament3),
      pg::entry("tournamentModePanelOut2", &M::tournamentModePanelOut2),
      pg::entry("cancelTournamentMode", &M::cancelTournamentMode),
      pg::entry("chooseCountryClose", &M::chooseCountryClose),
      pg::entry("FixturClose", &M::FixturClose),
      pg::entry("homeMenu_1PlayerGo", &M::homeMenu_1PlayerGo),
      pg::entry("homeMenu_234PlayersGo", &M::homeMenu_234PlayersGo),
      pg::entry("_ReturnMenuMenuHomeButton", &M::_ReturnMenuMenuHomeButton),
      pg::entry("homeMenu_homeParty_234Go", &M::homeMenu_homeParty_234Go),
      pg::entry("partyModePanelOut", &M::partyModePanelOut),
      pg::entry("preStartPartyMode", &M::preStartPartyMode),
      pg::entry("startGameMultiFULL", &M::startGameMultiFULL),
      pg::entry("spcToCustNumExecute", &M::spcToCustNumExecute),
      pg::entry("spcToCustNumExecute_1", &M::spcToCustNumExecute_1),
      pg::entry("spcToCustNumExecute_2", &M::spcToCustNumExecute_2),
      pg::entry("spcToCustNumExecute_3", &M::spcToCustNumExecute_3),
      pg::entry("spcToCustNumExecute_4", &M::spcToCustNumExecute_4),
      pg::entry("tutorialHatsCustPanelOut", &M::tutorialHatsCustPanelOut),
      pg::entry("openNewCustomizationSystem", &M::openNewCustomizationSystem),
      pg::entry("openNewCustomizationSystemClose", &M::openNewCustomizationSystemClose),
      pg::entry("goldVerExternal", &M::goldVerExternal),
      pg::entry("xpVerExternal", &M::xpVerExternal),
      pg::entry("levelBonusSoundInstant", &M::levelBonusSoundInstant),
      pg::entry("levelUpSoundInstant", &M::levelUpSoundInstant),
      pg::entry("claimclaim", &M::claimclaim),
      pg::entry("newCupOpenPlayInstant", &M::newCupOpenPlayInstant),
      pg::entry("areYouSureWatchVideoOpen", &M::areYouSureWatchVideoOpen),
      pg::entry("areYouSureWatchVideoClose", &M::areYouSureWatchVideoClose),
      pg::entry("areYouSureWatchVideoYes", &M::areYouSureWatchVideoYes),
      pg::entry("areYouSureWatchVideoOpen_daily", &M::areYouSureWatchVideoOpen_daily),
      pg::entry("areYouSureWatchVideoClose_daily", &M::areYouSureWatchVideoClose_daily),
      pg::entry("areYouSureWatchVideoYes_daily", &M::areYouSureWatchVideoYes_daily),
      pg::entry("areYouSureWatchVideoOpen_level", &M::areYouSureWatchVideoOpen_level),
      pg::entry("areYouSureWatchVideoClose_level", &M::areYouSureWatchVideoClose_level),
      pg::entry("areYouSureWatchVideoYes_level", &M::areYouSureWatchVideoYes_level),
      pg::entry("areYouSureWatchVideoOpen_timed", &M::areYouSureWatchVideoOpen_timed),
      pg::entry("areYouSureWatchVideoClose_timed", &M::areYouSureWatchVideoClose_timed),
      pg::entry("areYouSureWatchVideoYes_timed", &M::areYouSureWatchVideoYes_timed),
      pg::entry("removeAdsPanelIn", &M::removeAdsPanelIn),
      pg::entry("removeAdsPanelOut", &M::removeAdsPanelOut),
      pg::entry("buyNoAds", &M::buyNoAds),
      pg::entry("dailyRewPanelOpen", &M::dailyRewPanelOpen),
      pg::entry("dailyRewPanelClose", &M::dailyRewPanelClose),
      pg::entry("closeDailyFull", &M::closeDailyFull),
      pg::entry("playerCupsMode", &M::playerCupsMode),
      pg::entry("closeCupsModeScreen", &M::closeCupsModeScreen),
      pg::entry("closeCupsExplanationModeScreen", &M::closeCupsExplanationModeScreen),
  };
  return &table;
}

// --- creation and start ---------------------------------------------------------

void MenuController::awake() {
  engine().time().setTargetFrameRate(60);
  // Whatever follows scaled time runs 1.4 times as fast as the clock, so 1.4 seconds of game time
  // pass in one real second.
  engine().time().setTimeScale(1.4f);
  // Read here so that it is ready for start(), where it sets the first-run gold, and for update(),
  // where it decides whether the multi-games button is refreshed.
  testMarketMode = engine().settings().getBool("testMarketMode", false);
}

// Lowers every flag in the list, then raises the two permissions that have to begin as true. A new
// panel flag belongs in this list as well: one left set would make backChain pick its row although
// no panel is open.
void MenuController::clearPanelFlags() {
  for (bool* f :
       {&gameSettingsOpenFlag, &removeAdsPanelOpenFlag, &inFixtureOpenFlag, &inSelectCountryOpenFlag,
        &tournamentModePanelOpenFlag, &partyModePanelOpenFlag, &tutorialHatsCustOpenFlag, &adsBraskDuelFlag,
        &rateUsOpenFlag, &levelExpandedOpenFlag, &championShipModeOpenFlag, &newCustomizationPanelFlag,
        &championShipModeRandomGamesOpenFlag, &championShipModeSelectableGamesOpenFlag, &dailyRewardOpenFlag,
        &cupsOpenFlag, &cupsExplanationOpenFlag, &selectAgeSetFlag, &setPrivacyPolicyFlag, &dailyRewardcanClosable,
        &quitFlag, &inSpecificMenuUI, &escCanClickable, &inClickGoldOpenFlag, &areYouSureWatchAds,
        &areYouSureWatchAds_daily, &areYouSureWatchAds_timed, &areYouSureWatchAds_level, &inClickXpOpenFlag,
        &inFirstLanguageOpenFlag, &inInsuffGoldOpenFlag, &inInsuffLevelOpenFlag, &playerCountPanelOpenFlag,
        &tankMatchSettingsPanelOpenFlag, &sumoMatchSettingsPanelOpenFlag, &combatMatchSettingsPanelOpenFlag,
        &infoMatchSettingsOpenFlag, &infoAboutGameFlag, &tankMapSelectOpenFlag, &combatMapSelectOpenFlag,
        &blueCostimizeEnable})
    *f = false;
  // The loop has just set this to false with the rest. While it is false, the back key skips the
  // row that asks the daily reward to close.
  dailyRewardcanClosable = true;
  escCanClickable = true;
}

// Fills a new save. It ends by setting firstOpenforDailyRew to 1, the value start() tests, so it
// runs once per save. The starting gold is 50, or 50000 in test market mode.
void MenuController::writeFirstRunDefaults() {
  auto& p = prefs();
  // This build is the phone build: the first-run gold is written.
  p.setInt("currentGold_", testMarketMode ? 50000 : 50);
  p.setInt("currentGameId", 1);
  p.setInt("playerCount", 2);
  // Map ids are stored as strings although they look like numbers, while counts and lock states
  // are ints. Code reading them back needs the getter of the same type.
  p.setString("_1Player_Id_Map", "1");
  p.setString("_234Player_Id_Map", "1");
  p.setString("combatGameMap", "1");
  for (int i = 1; i <= 4; ++i)
    p.setString("localUsername_Player" + std::to_string(i), "Player-" + std::to_string(i));
  // The three indexes are drawn first, then the three keys written.
  const std::string n1 = pickName(nameList_1, "Alex", random(), "nameList_1");
  const std::string n2 = pickName(nameList_2, "Angel", random(), "nameList_2");
  const std::string n3 = pickName(nameList_3, "George", random(), "nameList_3");
  // The bot keys count from 1 although the bots' name fields are numbered from 2, so the Player1
  // key belongs to the field called Bot2_Username.
  p.setString("localBotname_Player1", n1);
  p.setString("localBotname_Player2", n2);
  p.setString("localBotname_Player3", n3);
  p.setInt("tankMap_1LockStatus", 0);
  p.setInt("tankMap_2LockStatus", 1);
  p.setInt("tankMap_3LockStatus", 1);
  for (int i = 1; i <= 4; ++i) p.setInt("tankSettings_" + std::to_string(i) + "LockStatus", 1);
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // Four values of 0.5, as many as there are seats, packed into one string. The same string serves
  // each tank, sumo and combat setting below, so the sizes and speeds of all seats start in the
  // middle.
  const std::string halves = pg::encodeFloatArray(half);
  for (const char* k : {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime"}) p.setString(k, halves);
  p.setInt("sumoMap_1LockStatus", 0);
  for (int i = 1; i <= 3; ++i) p.setInt("sumoSettings_" + std::to_string(i) + "LockStatus", 1);
  for (const char* k : {"sumoForwardSpeed", "sumoRotateSpeed", "sumoSize"}) p.setString(k, halves);
  p.setInt("combatMap_1LockStatus", 0);
  p.setInt("combatMap_2LockStatus", 1);
  p.setInt("combatMap_3LockStatus", 1);
  for (int i = 1; i <= 4; ++i) p.setInt("combatSettings_" + std::to_string(i) + "LockStatus", 1);
  for (const char* k : {"combatForwardSpeed", "combatRotateSpeed", "combatSize", "combatReloadTime"})
    p.setString(k, halves);
  // Closes the first-run branch in start(). It must not be set before the installed check there
  // has looked at it.
  p.setInt("firstOpenforDailyRew", 1);
}

// Runs the table from top to bottom and skips each entry whose guard is already non-zero. A save
// that has only ver_1_0_1 skips the first entry and runs the other seven; a new save runs all
// eight, on top of the defaults just written.
void MenuController::applyVersionMigrations() {
  for (const auto& m : kMigrations)
    if (prefs().getInt(m.guard) == 0) m.apply(prefs());
}

// The order of the steps matters: clear the flags, detect an earlier install, write the defaults,
// migrate, then let startInit read the result. The panels that may open come last, so their flags
// are not wiped again.
void MenuController::start() {
  auto& p = prefs();
  // These two volume factors are written at each start, so a value stored earlier under the same
  // keys does not survive.
  p.setFloat("globalSound_sumoHitObjectPlayFactor", 0.25f);
  p.setFloat("globalSound_playerWalkSoundPlayFactor", 0.65f);
  engine().service<pg::Device>().setKeepScreenAwake(true);
  // Has to come before startInit, which may open the rating panel; clearing afterwards would leave
  // that panel on screen with its flag down.
  clearPanelFlags();
  p.setInt("cameLocalGamePlay", 1);
  // Decides once whether the game was on the device before this check existed. A save that already
  // has firstOpenforDailyRew at 1 counts as an earlier install. This must run before
  // writeFirstRunDefaults, which sets that key, or each new install would be taken for an old one.
  // The two log lines say that the game had, or had not, been installed before.
  if (p.getInt("firstAlreadyInstalledDetector") == 0) {
    if (p.getInt("firstOpenforDailyRew") == 1) {
      p.setInt("firstAlreadyInstalled", 1);
      pg::logLine("// oyun daha önce yüklenmiş.");
    } else {
      pg::logLine("// oyun daha önce yüklenmemiş.");
    }
    p.setInt("firstAlreadyInstalledDetector", 1);
  }
  // Defaults go before the migrations, so a new save passes through the same upgrade steps as an
  // old one and ends with the same keys.
  if (p.getInt("firstOpenforDailyRew") == 0) writeFirstRunDefaults();
  applyVersionMigrations();
  startInit();
  if (auto* puppet = scene().find("ARP_MenuPlayer"))
    if (auto* c = puppet->getComponent<ARP_MenuPlayer>()) c->startCoroutine("HappyNumeratorLoop");
  // The first start shows the first-use language panel (language, age, privacy).
  if (p.getInt("inFirstLanguageSelected") == 0) inFirstLanguageOpen();
}

// Brings the menu into line with the preferences, so the defaults and migrations have to be done
// by now. It clears the mode left over from the last visit, caches the player's choices, and then
// refreshes the widgets that depend on them.
void MenuController::startInit() {
  auto& p = prefs();
  startCoroutine("diceTextureAnim");
  // Back to 0 because a mode left at 1 would make backChain treat the home screen as a game list
  // and never reach the quit countdown.
  p.setInt("_1PlayerGameMode", 0);
  p.setInt("_234PlayersGameMode", 0);
  p.setInt("partyMode", 0);
  p.setString("partyMode_Type", "");
  // These three members are working copies of the preferences. They are loaded ahead of
  // UpdatePlayerCount further down and of the map panels, which mark the map named by gameMap.
  playerCount = p.getInt("playerCount");
  gameType = p.getString("gameType");
  gameMap = p.getString("gameMap");
  if (p.getInt("adsFree") == 1)
    if (auto* b = removeAdsUIButton.get()) b->setActive(false);
  const int played = p.getInt("playedGameCount");
  const int rate = p.getInt("rateUs_Call");
  // A rating is considered after an even, non-zero number of played games: at 2 or 4, not at 0 or
  // 3. State 0 opens the panel, state 2 (later) only counts down inside rateUsPanelOpen, and state
  // 1 is never let through.
  if (played != 0 && played % 2 == 0 && (rate == 0 || rate == 2)) rateUsPanelOpen();
  if (p.getInt("effectToggleStatus") != 0)
    // The toggle sits in the settings panel, which is usually closed at start.
    if (auto* sprite = scene().findIncludingInactive("effectsToggleSprite")) {
      // Jumps straight to the look that effectToggleFunction tweens to when effects go off:
      // transparent and, starting from a scale of 1, twice the size. The test above is for
      // non-zero because this preference stores 0 for on.
      ui::setAlpha(sprite, 0.0f);
      sprite->transform().setLocalScale(sprite->transform().localScale() + pg::Vec3(1, 1, 1));
    }
  // Emptied first so that another call rebuilds the list instead of adding a second set of 44.
  settingsSliders.clear();
  // Object names are built from the row and the seat, as in setTank1Speed. The push happens
  // whether or not the object was found, so a missing slider keeps its slot and those after it do
  // not shift.
  for (const auto& c : kSliderCategories)
    for (int seat = 1; seat <= 4; ++seat)
      // Their panels are closed at start, so the search takes inactive objects too.
      settingsSliders.push_back(
          scene().findIncludingInactive(std::string("set") + c.game + std::to_string(seat) + c.name));
  showShopAtStart();
  UpdatePlayerCount(std::to_string(playerCount));
  checkBotModeStatus();
  checkHapticModeStatus();
  // Both mode components are optional on this object, so each is looked up and skipped when
  // absent.
  if (auto* t = gameObject().getComponent<TournamentMode>()) t->tournamentCheck();
  if (auto* c = gameObject().getComponent<ChampionshipMode>()) c->resetSelectableGamesMode();
  // A one-time signal that a tournament game has been played: the fixture is shown and the key
  // goes back to 0, so the next start opens the plain menu.
  if (p.getInt("isItAlreadyDone_aTournamentModeGame") == 1) {
    FixturStarting();
    p.setInt("isItAlreadyDone_aTournamentModeGame", 0);
  }
}

// --- panel pattern ---------------------------------------------------------------------

void MenuController::openPanel(pg::GameObject* panel, bool& flag, float fadeSeconds, const char* alphaTargetName) {
  // Raised even when the panel is missing. closePanel lowers it in the same way before its own
  // null test, so a scene without the panel can still leave the open state through the back key.
  flag = true;
  if (!panel) {
    pg::logLine("MenuController: a panel to open is missing from the scene");
    return;
  }
  panel->setActive(true);
  // Looked up once the panel is on: the search finds active objects only.
  pg::GameObject* target = alphaTarget(panel, alphaTargetName);
  // The fade starts from fully transparent whatever alpha the object was left with, so each
  // opening looks the same.
  ui::setAlpha(target, 0.0f);
  ui::fadeAlpha(target, 1.0f, fadeSeconds);
}

// The flag drops at once while the object stays on for the fade. The back key and the home buttons
// therefore react in the same frame, and panelDeaktif switches the object off later. The alpha
// target name should be the one used to open the panel, so that the same object fades both ways.
void MenuController::closePanel(pg::GameObject* panel, bool& flag, float fadeSeconds, const char* alphaTargetName) {
  flag = false;
  if (!panel) return;
  ui::fadeAlpha(alphaTarget(panel, alphaTargetName), 0.0f, fadeSeconds);
  startCoroutine("panelDeaktif", pg::Ref<pg::GameObject>(panel));
}

// Chooses what to fade: the panel itself when no name is given, otherwise the active object of
// that name. If none is found the panel is used, so a renamed child costs the exact look of the
// fade but not the fade itself.
pg::GameObject* MenuController::alphaTarget(pg::GameObject* panel, const char* name) const {
  if (!name) return panel;
  if (auto* o = scene().find(name)) return o;
  pg::logLine("MenuController: no active \"", name, "\" to fade; fading its panel instead");
  return panel;
}

pg::Routine MenuController::panelDeaktif(pg::GameObject* panel) {
  // Held as a Ref before the first wait, because the panel can be destroyed while the routine
  // sleeps. A bare pointer would then dangle, while the Ref gives null and the last line does
  // nothing.
  pg::Ref<pg::GameObject> ref = panel;
  co_await pg::wait(kPanelDeactivateDelay);
  if (auto* p = ref.get()) p->setActive(false);
}

// Hides one of the two game lists for 0.425 seconds and then shows it again. The argument is 1 or
// 234, after the two menu modes; any other number leaves the Ref empty and the routine ends at
// once.
pg::Routine MenuController::wrapperTempCloser(int which) {
  ObjectRef list = which == 1 ? _1playerGamesScrollList : which == 234 ? _234playersGamesScrollList : ObjectRef{};
  if (!list) co_return;
  list->setActive(false);
  co_await pg::wait(0.425f);
  // Tested again after the wait, since the list may have been destroyed in the meantime.
  if (list) list->setActive(true);
}

// Takes the same codes as wrapperTempCloser but leaves the list off. There is no wait in it; the
// co_return is what makes the function a coroutine, so that it can be started by name like the
// others.
pg::Routine MenuController::wrapperPermaCloser(int which) {
  ObjectRef list = which == 1 ? _1playerGamesScrollList : which == 234 ? _234playersGamesScrollList : ObjectRef{};
  if (list) list->setActive(false);
  co_return;
}

// Fades one overlay in and a second one out, holds, then reverses both. With blackFadeEffectTime
// at 0.2, the first fades take 0.1 seconds, the routine waits 0.4 seconds from their start, and
// the way back takes 0.2. canChangeMenu is false from the start until the way back begins.
pg::Routine MenuController::blackFadeEffect() {
  canChangeMenu = false;
  auto* fade = scene().find("blackFadeEffect");
  ui::fadeAlpha(fade, 1.0f, blackFadeEffectTime / 2);
  ui::fadeAlpha(blackFadeEffect2.get(), 0.0f, blackFadeEffectTime / 2);
  co_await pg::wait(2 * blackFadeEffectTime);
  // Looked up afresh instead of reusing the earlier pointer, which may no longer be valid after
  // the wait.
  ui::fadeAlpha(scene().find("blackFadeEffect"), 0.0f, blackFadeEffectTime);
  ui::fadeAlpha(blackFadeEffect2.get(), 1.0f, blackFadeEffectTime);
  canChangeMenu = true;
}

void MenuController::killTweens() {
  auto& tweens = pg::Tweens::of(scene());
  for (auto* o : {Tween_Tanks_1.get(), Tween_Sumos_1.get(), LightSet_1.get()})
    if (o) tweens.killAll(*o);
}

// --- frame loop --------------------------------------------------------------------------

void MenuController::update() {
  if (ui::developerKeyDown(engine(), 'G')) testModeXpGoldHandler();
  refreshGateButtons();
  if (!testMarketMode) refreshMultiGamesButton();
  // Puts the first game's label back when that game is the saved one but its label is not visible.
  // All labels go off first, so exactly one is left on.
  if (prefs().getString("gameType") == sceneOf(1) && !gameInfoLabels.empty() && gameInfoLabels[0] &&
      !gameInfoLabels[0]->activeInHierarchy()) {
    for (auto& l : gameInfoLabels)
      if (l) l->setActive(false);
    gameInfoLabels[0]->setActive(true);
  }
  hideInfoUnderPickerHeadings();
  goldBarLabelsRegularUpdate();
  handleDeveloperKeys();
  // The developer key C reloads the scene; nothing else runs on a dead scene.
  if (!isActiveAndEnabled()) return;
  // Runs before refreshHomeButtons so that a panel closed by this frame's press no longer counts
  // as open when the buttons are set.
  backChain();
  refreshHomeButtons();
}

// A series' picking heading takes the game list's heading line: the general
// "CHOOSE A GAME" goes transparent meanwhile instead of being drawn under it.
void MenuController::hideInfoUnderPickerHeadings() {
  if (gameInfoLabels.empty() || !gameInfoLabels[0]) return;
  // Either series can show the picking heading, so the championship text and, if the component is
  // present, the tournament text are both checked. One visible heading is enough.
  bool heading = championShipMode_SelectableSelectGamesText && championShipMode_SelectableSelectGamesText->activeInHierarchy();
  if (auto* t = gameObject().getComponent<TournamentMode>())
    heading = heading || (t->tournamentMode_SelectAGamesText && t->tournamentMode_SelectAGamesText->activeInHierarchy());
  // Alpha is used instead of switching the label off because update() checks whether this label is
  // active. A label switched off here would be switched on again by that check in the next frame.
  if (auto* w = gameInfoLabels[0]->getComponent<pg::Widget>()) w->alpha = heading ? 0.0f : 1.0f;
}

void MenuController::refreshMultiGamesButton() {
  auto* button = STARTMATCH_MiniGamesMulti.get();
  if (!button) return;
  // The online stage this button would open is not in the game: rather than
  // an empty backdrop, the button always reads as not available yet, dimmed
  // under its "soon" badge, as it does away from the first map.
  const bool open = false;
  // With its collider off the button takes no presses, while the dimmed image and the badge stay
  // visible.
  ui::setColliderEnabled(button, open);
  ui::setColor(button, pg::Color(1, 1, 0, open ? 1.0f : 0.5f));
  if (auto* soon = STARTMATCH_MiniGamesMultiSoon.get()) soon->setActive(!open);
}

// Shortcuts for walking through the menu without touching it: V opens the list for 2 to 4 players,
// B picks a game, N chooses one player, M starts the match and Z undoes the game choice.
void MenuController::handleDeveloperKeys() {
  auto& e = engine();
  if (ui::developerKeyDown(e, 'C')) {
    pg::logLine("Prefler temizlendi.");
    // Wiping the preferences and reloading the scene makes start() run as on a new install. The
    // function returns straight away because the objects the later keys would use belong to the
    // scene being replaced.
    prefs().deleteAll();
    e.scenes().loadScene(scene().name());
    return;
  }
  if (ui::developerKeyDown(e, 'V')) {
    homeMenu_234PlayersGo();
    ButtonClickPlay();
  }
  if (ui::developerKeyDown(e, 'B')) selectGame(scene().find("56"));
  if (ui::developerKeyDown(e, 'N')) {
    SelectPlayerCount("1");
    ButtonClickPlay();
  }
  if (ui::developerKeyDown(e, 'M')) {
    startGameFULL3();
    ButtonClickPlay();
  }
  if (ui::developerKeyDown(e, 'Z')) {
    resetSelectGame();
    ButtonClickPlay();
  }
}

// Sends the back key to one action, chosen by the order of the rows: panels first, then the game
// lists, then quitting. The first row whose condition holds ends the search even when the key is
// up. The result tells whether the key was down in this frame.
bool MenuController::backChain() {
  auto& p = prefs();
  const bool back = ui::backKeyDown(engine());
  // The first set flag picks the branch; only then does the key count.
  auto row = [&](bool condition, auto&& action) {
    // A false condition passes the search on to the next row. A true one claims the frame, with
    // the key deciding only whether the action runs.
    if (!condition) return false;
    if (back) action();
    return true;
  };
  // The row order is the priority when several flags are set. With both the settings and the cups
  // flags up, the first press closes the settings and the next one closes the cups screen. A panel
  // that opens over another needs its row above the other's.
  if (row(inInsuffLevelOpenFlag, [&] { inInsuffLevelPanelClose(); })) return back;
  if (row(levelExpandedOpenFlag, [&] { levelExpandedPanelClose(); })) return back;
  if (row(gameSettingsOpenFlag, [&] { SettingsMenuOut(); })) return back;
  if (row(cupsExplanationOpenFlag, [&] { closeCupsExplanationModeScreen(); })) return back;
  if (row(cupsOpenFlag, [&] { closeCupsModeScreen(); })) return back;
  if (row(removeAdsPanelOpenFlag, [&] { removeAdsPanelOut(); })) return back;
  if (row(inFixtureOpenFlag, [&] { FixturClose(); })) return back;
  if (row(inSelectCountryOpenFlag, [&] { chooseCountryClose(); })) return back;
  if (row(tournamentModePanelOpenFlag, [&] { tournamentModePanelOut(); })) return back;
  if (row(partyModePanelOpenFlag, [&] { partyModePanelOut(); })) return back;
  if (row(tutorialHatsCustOpenFlag, [&] { tutorialHatsCustPanelOut(); })) return back;
  if (row(adsBraskDuelFlag, [&] { adsBraskDuelPanelOut_NoThanks(); })) return back;
  if (row(rateUsOpenFlag, [&] { rateUsPanelOutLater(); })) return back;
  if (row(dailyRewardOpenFlag && dailyRewardcanClosable, [&] { p.setString("dailyRewCloseTrigger", "1"); }))
    return back;
  // Until an age has been confirmed once, this row does not match, so the back key cannot close
  // the age panel during first use. The language row further down is held back in the same way by
  // its own key.
  if (row(selectAgeSetFlag && p.getInt("ageFirstSelected") == 1, [&] { selectAgeSetClose(); })) return back;
  if (row(inInsuffGoldOpenFlag, [&] { inInsuffGoldPanelClose(); })) return back;
  if (row(inClickGoldOpenFlag, [&] { inGoldPanelClose(); })) return back;
  if (row(areYouSureWatchAds, [&] { areYouSureWatchVideoClose(); })) return back;
  if (row(championShipModeOpenFlag, [&] { championShipClose(); })) return back;
  if (row(newCustomizationPanelFlag, [&] { openNewCustomizationSystemClose(); })) return back;
  if (row(inClickXpOpenFlag, [&] { inXpPanelClose(); })) return back;
  if (row(inFirstLanguageOpenFlag && p.getInt("inFirstLanguageSelected") == 1, [&] { inFirstLanguageClose(); }))
    return back;
  if (row(playerCountPanelOpenFlag, [&] { PlayerCountPanelClose(); })) return back;
  if (row(tankMapSelectOpenFlag, [&] { tankMapPanelClose(); })) return back;
  if (row(combatMapSelectOpenFlag, [&] { combatMapPanelClose(); })) return back;
  if (row(infoMatchSettingsOpenFlag, [&] { infoMatchSettingsPanelClose(); })) return back;
  if (row(infoAboutGameFlag, [&] { infoAboutGamePanelClose(); })) return back;
  if (row(tankMatchSettingsPanelOpenFlag, [&] { TankMatchSettingsPanelClose(); })) return back;
  if (row(combatMatchSettingsPanelOpenFlag, [&] { CombatMatchSettingsPanelClose(); })) return back;
  if (row(sumoMatchSettingsPanelOpenFlag, [&] { SumoMatchSettingsPanelClose(); })) return back;
  if (row(blueCostimizeEnable, [&] { closeCustomizationByType(); })) return back;
  if (row(dailyRewardOpenFlag, [&] {
        dailyRewPanelClose();
        ButtonClickPlay();
      }))
    return back;
  // Placed below the panel rows, so a panel opened over a game list closes before the back key
  // leaves the list.
  if (row(p.getInt("_1PlayerGameMode") == 1 || p.getInt("_234PlayersGameMode") == 1,
          [&] { _ReturnMenuMenuHomeButton(); }))
    return back;
  // The home screen: the first press starts the quit countdown, a press inside it quits.
  if (!back) return false;
  // While a championship game picker is showing, the press is used up without starting the quit
  // countdown.
  const bool homeFree = !championShipModeRandomGamesOpenFlag && !championShipModeSelectableGamesOpenFlag &&
                        p.getInt("_1PlayerGameMode") == 0 && p.getInt("_234PlayersGameMode") == 0;
  if (!homeFree) return true;
  // quitFlag is raised by the countdown routine and drops when its time is up, so it tells a first
  // press from a second one. The panel must be switched on before quitFunction, because that
  // routine finds the panel and its counter by name among active objects.
  if (!quitFlag) {
    if (auto* q = quitPanelObj.get()) q->setActive(true);
    ui::setText(scene().find("quittimercounter"), "3");
    quitFunction();
    ButtonClickPlay();
  } else {
    ButtonClickPlay();
    pg::logLine("App quit");
    engine().quit();
  }
  return true;
}

void MenuController::refreshHomeButtons() {
  // Any one of these flags hides the timed reward's claim button. The home selection buttons go by
  // the daily reward flag alone. A new panel that should cover the claim button has to be added to
  // this list.
  const bool anyOpen =
      gameSettingsOpenFlag || cupsExplanationOpenFlag || cupsOpenFlag || removeAdsPanelOpenFlag || inFixtureOpenFlag ||
      inSelectCountryOpenFlag || tournamentModePanelOpenFlag || partyModePanelOpenFlag || tutorialHatsCustOpenFlag ||
      adsBraskDuelFlag || rateUsOpenFlag || dailyRewardOpenFlag || selectAgeSetFlag || inInsuffGoldOpenFlag ||
      inClickGoldOpenFlag || areYouSureWatchAds || areYouSureWatchAds_daily || areYouSureWatchAds_level ||
      areYouSureWatchAds_timed || championShipModeOpenFlag || newCustomizationPanelFlag || inClickXpOpenFlag ||
      inFirstLanguageOpenFlag || playerCountPanelOpenFlag || championShipModeRandomGamesOpenFlag ||
      championShipModeSelectableGamesOpenFlag;
  if (auto* b = timedRewardsUIClaimButton.get()) b->setActive(!anyOpen);
  // A button is wrong exactly when its own state equals the flag: active while the reward panel is
  // open, or inactive while it is closed. Testing for that limits setActive to real changes,
  // although this runs each frame.
  for (auto& b : homeSelectButtons)
    if (b && b->activeSelf() == dailyRewardOpenFlag) b->setActive(!dailyRewardOpenFlag);
}

// Done in the physics step rather than in update(), so the shine advances by fixed time steps
// whatever the frame rate.
void MenuController::fixedUpdate() { animateShineCircles(); }

void MenuController::animateShineCircles() {
  auto* c1 = shineCircle.get();
  auto* c2 = shineCircle2.get();
  shine::turn(degree, count, time().deltaTime(), {{c1, 20}, {c2, 10}});
  shine::pulse(*this, isGrowing, isScaling, {c1, c2});
}

// --- settings ---------------------------------------------------------------------------------

void MenuController::SettingsMenuIn() { openPanel(settingsPanel.get(), gameSettingsOpenFlag, 0.1f, "SettingsPanel"); }
// Names the same fade target as SettingsMenuIn. With a different one, the object faded in would
// stay opaque and the faded-out one would stay transparent.
void MenuController::SettingsMenuOut() {
  closePanel(settingsPanel.get(), gameSettingsOpenFlag, 0.1f, "SettingsPanel");
}

// The pressed object's name decides the choice, so the names easyText, normalText and hardText in
// the scene are part of this code. Any other name changes nothing.
void MenuController::changeBotModeStatus(pg::GameObject* button) {
  if (!button) return;
  auto& p = prefs();
  if (button->name == "easyText") {
    p.setInt("currentSelectedBots_Status", 0);
    checkBotModeStatus();
  } else if (button->name == "normalText") {
    p.setInt("currentSelectedBots_Status", 1);
    checkBotModeStatus();
  } else if (button->name == "hardText") {
    // Hard needs a saved level of 8 or more. At level 7 the test fails, the stored choice stays as
    // it was, and the panel reading LEVEL 8 opens.
    if (p.getInt("sonLevelDegeri") > 7) {
      p.setInt("currentSelectedBots_Status", 2);
      checkBotModeStatus();
    } else {
      levelNeededPanelOpen(8);
    }
  }
}

// The first nine ticks are three groups of three, each group having one tick per difficulty. For
// value 2 the ticks 2, 5 and 8 are on and the other six are off. Only the first group also colours
// its parent, green for the chosen one and white for the rest. A stored value outside 0 to 2
// leaves the ticks as they are.
void MenuController::checkBotModeStatus() {
  const int v = prefs().getInt("currentSelectedBots_Status");
  if (v < 0 || v > 2) return;
  // Returns null for an index past the end, so a scene with fewer ticks set up skips the missing
  // ones.
  auto tick = [&](size_t i) { return i < botStatusTicks.size() ? botStatusTicks[i].get() : nullptr; };
  for (int i = 0; i < 3; ++i) {
    if (auto* t = tick(i)) {
      t->setActive(i == v);
      if (auto* parent = t->parent()) ui::setColor(parent, i == v ? kGreen : kWhite);
    }
    if (auto* t = tick(3 + i)) t->setActive(i == v);
    if (auto* t = tick(6 + i)) t->setActive(i == v);
  }
}

// Ticks 9 and 10 follow another rule than the nine above: they show for a single player outside
// tournament mode, whatever the difficulty.
void MenuController::checkBotModeStatus_2() {
  const bool show = prefs().getInt("tournamentMode") != 1 && playerCount == 1;
  for (size_t i : {size_t{9}, size_t{10}})
    if (i < botStatusTicks.size() && botStatusTicks[i]) botStatusTicks[i]->setActive(show);
}

// The stored value runs against intuition: 0 stands for on and 1 for off. A name that is neither
// returns early, without touching the preference or the ticks.
void MenuController::changeHapticModeStatus(pg::GameObject* button) {
  if (!button) return;
  if (button->name == "onText") prefs().setInt("currentSelectedHaptic_Status", 0);
  else if (button->name == "offText") prefs().setInt("currentSelectedHaptic_Status", 1);
  else return;
  checkHapticModeStatus();
}

void MenuController::checkHapticModeStatus() {
  const int v = prefs().getInt("currentSelectedHaptic_Status");
  if (hapticStatusTicks.size() < 2 || (v != 0 && v != 1)) return;
  if (hapticStatusTicks[0]) hapticStatusTicks[0]->setActive(v == 0);
  if (hapticStatusTicks[1]) hapticStatusTicks[1]->setActive(v == 1);
}

// Switches the effects over and moves the sprite to match. Any non-zero value counts as off, and
// turning off makes the sprite swell to double size while it fades away. startInit sets the same
// end state directly, so the two have to be kept alike.
void MenuController::effectToggleFunction() {
  auto* sprite = scene().findIncludingInactive("effectsToggleSprite");
  if (prefs().getInt("effectToggleStatus") != 0) {
    prefs().setInt("effectToggleStatus", 0);
    ui::scaleTo(sprite, {1, 1, 1}, 0.1f);
    ui::fadeAlpha(sprite, 1.0f, 0.1f);
  } else {
    prefs().setInt("effectToggleStatus", 1);
    ui::scaleTo(sprite, {2, 2, 2}, 0.1f);
    ui::fadeAlpha(sprite, 0.0f, 0.1f);
  }
}

// The preference is inverted: 0 means on. As an unset key also reads as 0, effects are on until
// the player turns them off.
bool MenuController::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

void MenuController::playCue(const std::string& clip, float volume) {
  if (effectsOn()) ui::playOneShot(*this, clip, volume);
}

// Plays the click at most once in 0.1 seconds, so several handlers answering one press are heard
// as one click. After a click at 5.00, a call at 5.05 is silent and one at 5.20 plays. The time is
// stored only when a sound is played, so suppressed calls do not lengthen the gap.
void MenuController::ButtonClickPlay() {
  const float now = static_cast<float>(time().time());
  if (now - lastButtonClick >= 0.1f && effectsOn()) {
    ui::playOneShot(*this, buttonClickSound);
    lastButtonClick = now;
  }
}

// The ten one-shots start together and overlap instead of following one another. Each goes through
// playCue, so none plays while effects are off.
void MenuController::ButtonBuyPlay() {
  for (int i = 0; i < 10; ++i) playCue(buttonBuySound);
}

// Plays the theme once, waits for its length and starts itself again, which makes the loop. It
// ends for good, until started from elsewhere, when effects are off or the source is missing.
pg::Routine MenuController::PlayStartThemeLoopNum() {
  co_await pg::endOfFrame();
  // Delays only the first round, by 2.25 seconds. The flag is then cleared, so later rounds follow
  // on without that gap.
  if (startWaiterForTheme) {
    co_await pg::wait(2.25f);
    startWaiterForTheme = false;
  }
  // The effects setting is read once per round, so a change made while the clip plays is noticed
  // here when the next round begins.
  if (!effectsOn()) co_return;
  auto* loop = _mainCam ? _mainCam->transform().find("themeLoop") : nullptr;
  auto* source = loop ? loop->gameObject().getComponent<pg::AudioSource>() : nullptr;
  if (!source) {
    pg::logLine("MenuController: no \"themeLoop\" source under the menu camera; the theme does not play");
    co_return;
  }
  auto clip = pg::AudioLibrary::of(engine()).get(_mainTheme);
  source->playOneShot(clip, 0.35f);
  // A clip of no length would restart the routine within the same frame forever.
  co_await pg::wait(std::max(clip->length(), 0.1f));
  startCoroutine("PlayStartThemeLoopNum");
}

void MenuController::updateLocalizeTexts() { startCoroutine("updateLocalizeTextsNum"); }

// Switches the listed texts off, waits for the end of the frame, and switches them on again, so
// that whatever they do on being enabled happens anew.
pg::Routine MenuController::updateLocalizeTextsNum() {
  // A copy, because the member list could change during the wait, and the objects that went off
  // have to be the ones that come back on.
  std::vector<ObjectRef> texts = localizeTexts;
  for (auto& t : texts)
    if (t) t->setActive(false);
  co_await pg::endOfFrame();
  for (auto& t : texts)
    if (t) t->setActive(true);
}

void MenuController::inFirstLanguageOpen() {
  // Does not open over the daily reward, so the two panels never stack through this path.
  if (dailyRewardOpenFlag) return;
  openPanel(inFirstLanguagePanel.get(), inFirstLanguageOpenFlag, 0.3f);
}

// The first close leads on to the age panel, which leads to the privacy panel. Later closes find
// the key already at 1 and simply close.
void MenuController::inFirstLanguageClose() {
  closePanel(inFirstLanguagePanel.get(), inFirstLanguageOpenFlag, 0.3f);
  if (prefs().getInt("inFirstLanguageSelected") == 0) {
    prefs().setInt("inFirstLanguageSelected", 1);
    selectAgeSetOpen();
  }
}

// Finds the preference key from the field object's name and stores the text typed in. A name that
// is not in the table stores nothing.
void MenuController::saveLocalUsername(pg::GameObject* field) {
  if (!field) return;
  // The bot fields are numbered 2 to 4, since the player has seat 1, while their keys are numbered
  // 1 to 3: Bot2_Username is stored as localBotname_Player1.
  static constexpr std::pair<const char*, const char*> kFields[] = {
      {"Player1_Username", "localUsername_Player1"}, {"Player2_Username", "localUsername_Player2"},
      {"Player3_Username", "localUsername_Player3"}, {"Player4_Username", "localUsername_Player4"},
      {"Bot2_Username", "localBotname_Player1"},     {"Bot3_Username", "localBotname_Player2"},
      {"Bot4_Username", "localBotname_Player3"},
  };
  for (auto [name, key] : kFields) {
    if (field->name != name) continue;
    auto* input = field->transform().find("Bar/Input Area");
    if (!input) {
      pg::logLine("MenuController: name field ", name, " has no \"Bar/Input Area\"; nothing stored");
      return;
    }
    prefs().setString(key, ui::inputValue(&input->gameObject()));
    return;
  }
}

// Gives the three bots new random names. Each draws from its own list, so two bots can share a
// name only if the lists do. The names are held as separate strings, because pickName reuses one
// string for its fallbacks.
void MenuController::setBotNames_onePlayerGames() {
  const std::string n1 = pickName(nameList_1, "Alex", random(), "nameList_1");
  const std::string n2 = pickName(nameList_2, "Angel", random(), "nameList_2");
  const std::string n3 = pickName(nameList_3, "George", random(), "nameList_3");
  prefs().setString("localBotname_Player1", n1);
  prefs().setString("localBotname_Player2", n2);
  prefs().setString("localBotname_Player3", n3);
}

void MenuController::infoAboutGamePanelOpen(pg::GameObject*) {
  // The flag test keeps a repeated call from setting the visible panel back to transparent and
  // fading it in again. The other guarded openers rely on the same test.
  if (!infoAboutGameFlag) openPanel(infoAboutGamePanel.get(), infoAboutGameFlag, 0.3f);
}
void MenuController::infoAboutGamePanelClose() { closePanel(infoAboutGamePanel.get(), infoAboutGameFlag, 0.3f); }
void MenuController::infoMatchSettingsPanelOpen() {
  if (!infoMatchSettingsOpenFlag) openPanel(infoMatchSettingsPanel.get(), infoMatchSettingsOpenFlag, 0.3f);
}
void MenuController::infoMatchSettingsPanelClose() {
  closePanel(infoMatchSettingsPanel.get(), infoMatchSettingsOpenFlag, 0.3f);
}

// --- gates ------------------------------------------------------------------------------------------

void MenuController::monthIncrease() {
  // Stops at 12: a month of 11 still goes up, 12 does not. The decrease stops at 1 and leaves an
  // unset 0 alone.
  if (ageMonth <= 11) ++ageMonth;
}
void MenuController::monthDecrease() {
  if (ageMonth >= 2) --ageMonth;
}
// Allows up to 31 whatever the month is. A day too high for its month, such as 31 in month 4, can
// be dialled in, but birthDateValid keeps it from being confirmed.
void MenuController::dayIncrease() {
  if (ageDay <= 30) ++ageDay;
}
void MenuController::dayDecrease() {
  if (ageDay >= 2) --ageDay;
}
// 0 means no year chosen yet, and the first press jumps to 1960 instead of counting up from 0.
// After that the year climbs to 2019 at most, as 2018 is the last value that still goes up.
void MenuController::yearIncrease() {
  if (ageYear == 0) ageYear = 1960;
  else if (ageYear <= 2018) ++ageYear;
}
// Stops at 1960. With no year chosen yet, the test fails as well and the year stays at 0.
void MenuController::yearDecrease() {
  if (ageYear >= 1961) --ageYear;
}

// Each part must have been set, since 0 fails the lower bounds, and the day must exist in that
// month and year. 29 February passes for 2000 and fails for 2001.
bool MenuController::birthDateValid() const {
  return ageYear >= 1 && ageMonth >= 1 && ageDay >= 1 && ageDay <= daysInMonth(ageMonth, ageYear);
}

// Called each frame by update(), so the labels and both confirm buttons follow the arrows and the
// checkbox without these having to report a change.
void MenuController::refreshGateButtons() {
  ui::setText(monthTextGameobject.get(), std::to_string(ageMonth));
  ui::setText(dayTextGameobject.get(), std::to_string(ageDay));
  ui::setText(yearTextGameobject.get(), std::to_string(ageYear));
  auto setConfirm = [](pg::GameObject* b, bool on) {
    if (!b) return;
    ui::setRotationTweenEnabled(b, on);
    // The tween may have stopped in mid-swing, so the rotation is reset; otherwise a disabled
    // button would stay tilted.
    if (!on) b->transform().setLocalRotation(pg::identityQuat());
    ui::setColliderEnabled(b, on);
    ui::setColor(b, pg::Color(110 / 255.0f, 200 / 255.0f, 40 / 255.0f, on ? 1.0f : 0.35f));
  };
  setConfirm(AgeSettingsConfirmButton.get(), birthDateValid());
  setConfirm(privacyPolicyConfirmButton.get(), ui::toggleChecked(privacyPolicyCheckbox.get()));
}

void MenuController::selectAgeSetOpen() {
  if (!selectAgeSetFlag) openPanel(selectAgeSetPanel.get(), selectAgeSetFlag, 0.3f);
}

void MenuController::selectAgeSetClose() {
  // Only a real date confirms: a day within its month's length, leap years included.
  if (!birthDateValid()) return;
  // From here the date is known to be valid. ageFirstSelected also unlocks the back key for this
  // panel in later visits.
  closePanel(selectAgeSetPanel.get(), selectAgeSetFlag, 0.3f);
  if (prefs().getInt("ageFirstSelected") == 0) prefs().setInt("ageFirstSelected", 1);
  setPrivacyPolicyPanelOpen();
  prefs().setString("playerBirthMonth", std::to_string(ageMonth));
  prefs().setString("playerBirthDay", std::to_string(ageDay));
  prefs().setString("playerBirthYear", std::to_string(ageYear));
}

// Leaves without checking or storing the date, and brings the language panel back.
void MenuController::selectAgeBack() {
  closePanel(selectAgeSetPanel.get(), selectAgeSetFlag, 0.3f);
  inFirstLanguageOpen();
}

void MenuController::setPrivacyPolicyPanelOpen() {
  if (!setPrivacyPolicyFlag) openPanel(setPrivacyPolicyPanel.get(), setPrivacyPolicyFlag, 0.3f);
}

// Last step of the first-use chain. Without the checkbox nothing happens and the panel stays open;
// with it, acceptance is stored and readyToPlayFull is set once the panel starts to close.
void MenuController::setPrivacyPolicyPanelClose() {
  if (!ui::toggleChecked(scene().find("privacyPolicyCheckbox"))) return;
  prefs().setInt("privacyPoliciyAccepted", 1);
  closePanel(setPrivacyPolicyPanel.get(), setPrivacyPolicyFlag, 0.3f);
  prefs().setInt("readyToPlayFull", 1);
}

// Goes one step back to the age panel without recording any acceptance.
void MenuController::selectPrivacyBack() {
  closePanel(setPrivacyPolicyPanel.get(), setPrivacyPolicyFlag, 0.3f);
  selectAgeSetOpen();
}

void MenuController::clickPrivacyPolicyPage() { ui::openLink(engine(), engine().settings().get("privacyPolicyUrl")); }

// State 0 shows the panel. State 2 only uses up one step of the counter that the later button set
// to 3. Three qualifying starts take it to 2, 1 and 0, the last of them returns the state to 0,
// and the fourth one shows the panel again.
void MenuController::rateUsPanelOpen() {
  auto& p = prefs();
  if (p.getInt("rateUs_Call") == 0) openPanel(rateUsPanel.get(), rateUsOpenFlag, 0.1f, "rateUsPanel");
  if (p.getInt("rateUs_Call") == 2 && p.getInt("rateUs_CallCounter") >= 1) {
    p.setInt("rateUs_CallCounter", p.getInt("rateUs_CallCounter") - 1);
    if (p.getInt("rateUs_CallCounter") == 0) p.setInt("rateUs_Call", 0);
  }
}

void MenuController::rateUsPanelOutLater() {
  prefs().setInt("rateUs_Call", 2);
  prefs().setInt("rateUs_CallCounter", 3);
  closePanel(rateUsPanel.get(), rateUsOpenFlag, 0.1f, "rateUsPanel");
}

void MenuController::rateUsPanelRate() {
  closePanel(rateUsPanel.get(), rateUsOpenFlag, 0.1f, "rateUsPanel");
  // State 1 is one that startInit never lets through, so having gone to the store page ends the
  // requests, just as the never button does.
  prefs().setInt("rateUs_Call", 1);
  ui::openLink(engine(), engine().settings().get("storePageUrl"));
}

void MenuController::rateUsPanelOutNever() {
  prefs().setInt("rateUs_Call", 1);
  closePanel(rateUsPanel.get(), rateUsOpenFlag, 0.1f, "rateUsPanel");
}

// The string is the table's name for quitFunctionNum, not for this method. quitBackFunction stops
// the countdown by the same name.
void MenuController::quitFunction() { startCoroutine("quitFunction"); }

// Shows 2, 1 and 0 in turn; backChain has already written the 3. quitFlag stays up for 1.4 + 2 + 2
// + 1 = 6.4 seconds, and a second back press within that time quits the game. After that the panel
// fades and is switched off.
pg::Routine MenuController::quitFunctionNum() {
  auto* panel = scene().find("quitPanel");
  ui::setAlpha(panel, 0.0f);
  ui::fadeAlpha(panel, 1.0f, 0.3f);
  quitFlag = true;
  co_await pg::wait(1.4f);
  ui::setText(scene().find("quittimercounter"), "2");
  co_await pg::wait(2.0f);
  ui::setText(scene().find("quittimercounter"), "1");
  co_await pg::wait(2.0f);
  ui::setText(scene().find("quittimercounter"), "0");
  co_await pg::wait(1.0f);
  quitFlag = false;
  ui::fadeAlpha(scene().find("quitPanel"), 0.0f, 0.35f);
  startCoroutine("panelDeaktif", quitPanelObj);
}

void MenuController::quitBackFunction() {
  // The countdown has to be stopped, or it would go on changing the counter and later run its own
  // fade on the panel.
  stopCoroutine("quitFunction");
  ui::fadeAlpha(scene().find("quitPanel"), 0.0f, 0.3f);
  quitFlag = false;
  pg::logLine("quit iptal edildi");
}

void MenuController::adsBraskDuelPanelOut_NoThanks() {
  closePanel(braskDuelFight_Ads.get(), adsBraskDuelFlag, 0.1f, "braskDuelFight_Ads");
  auto& p = prefs();
  // The first refusal stores -10 and moves the index to 1. Each later one stores -25, as the index
  // stays at 1.
  if (p.getInt("adsBraskDuel_RejectIndex") == 0) {
    p.setInt("adsBraskDuel", -10);
    p.setInt("adsBraskDuel_RejectIndex", 1);
  } else if (p.getInt("adsBraskDuel_RejectIndex") == 1) {
    p.setInt("adsBraskDuel", -25);
  }
}

void MenuController::adsBraskDuelPanelOut_Download() {
  closePanel(braskDuelFight_Ads.get(), adsBraskDuelFlag, 0.1f, "braskDuelFight_Ads");
  ui::openLink(engine(), engine().settings().get("siblingGameStoreUrl"));
  // A lower number than either refusal stores, and the refusal index is left as it was.
  prefs().setInt("adsBraskDuel", -50);
}

// --- level and gold panels, match-settings panels --------------------------------

void MenuController::inInsuffLevelPanelOpen() {
  // Held back while the daily reward is open, like the language panel.
  if (dailyRewardOpenFlag) return;
  openPanel(clickInsuffLevelPanel.get(), inInsuffLevelOpenFlag, 0.3f);
}
void MenuController::inInsuffLevelPanelClose() {
  closePanel(clickInsuffLevelPanel.get(), inInsuffLevelOpenFlag, 0.3f);
  // What the next level pays, and the video that brings it nearer.
  levelExpandedPanelOpen();
}
// Says which level is required, so 8 gives LEVEL 8. The text goes to two labels, which must always
// match, so both are set from one string.
void MenuController::levelNeededPanelOpen(int level) {
  inInsuffLevelPanelOpen();
  const std::string text = "LEVEL " + std::to_string(level);
  ui::setText(LevelLevelAmounth.get(), text);
  ui::setText(LevelLevelAmounthShad.get(), text);
}
// Opens the general gold panel rather than clickInsuffGoldPanel, and does not raise
// inInsuffGoldOpenFlag itself.
void MenuController::inInsuffGoldPanelOpen() { inGoldPanelOpen(); }
void MenuController::inInsuffGoldPanelClose() { closePanel(clickInsuffGoldPanel.get(), inInsuffGoldOpenFlag, 0.3f); }
// The settings panels open on category 1; the map panels mark the current map.
void MenuController::TankMatchSettingsPanelOpen() {
  // Without this test a second call would fade the open panel in again and throw the player back
  // to category 1. The combat and sumo panels are guarded for the same reason.
  if (tankMatchSettingsPanelOpenFlag) return;
  openPanel(tankMatchSettingsPanel.get(), tankMatchSettingsPanelOpenFlag, 0.3f);
  UpdateTankMatchSettings("1");
}
void MenuController::TankMatchSettingsPanelClose() {
  closePanel(tankMatchSettingsPanel.get(), tankMatchSettingsPanelOpenFlag, 0.3f);
}
void MenuController::CombatMatchSettingsPanelOpen() {
  if (combatMatchSettingsPanelOpenFlag) return;
  openPanel(combatMatchSettingsPanel.get(), combatMatchSettingsPanelOpenFlag, 0.3f);
  UpdateCombatMatchSettings("1");
}
void MenuController::CombatMatchSettingsPanelClose() {
  closePanel(combatMatchSettingsPanel.get(), combatMatchSettingsPanelOpenFlag, 0.3f);
}
void MenuController::SumoMatchSettingsPanelOpen() {
  if (sumoMatchSettingsPanelOpenFlag) return;
  openPanel(sumoMatchSettingsPanel.get(), sumoMatchSettingsPanelOpenFlag, 0.3f);
  UpdateSumoMatchSettings("1");
}
void MenuController::SumoMatchSettingsPanelClose() {
  closePanel(sumoMatchSettingsPanel.get(), sumoMatchSettingsPanelOpenFlag, 0.3f);
}
void MenuController::tankMapPanelOpen() {
  // Opening twice would restart the fade. Once open, the panel is refreshed from the gameMap
  // member, so that member has to hold the current map before this is called; the combat map panel
  // works the same way.
  if (tankMapSelectOpenFlag) return;
  openPanel(tankMapSelectPanel.get(), tankMapSelectOpenFlag, 0.3f);
  UpdateTankMapPanel(gameMap);
}
void MenuController::tankMapPanelClose() { closePanel(tankMapSelectPanel.get(), tankMapSelectOpenFlag, 0.3f); }
void MenuController::combatMapPanelOpen() {
  if (combatMapSelectOpenFlag) return;
  openPanel(combatMapSelectPanel.get(), combatMapSelectOpenFlag, 0.3f);
  UpdateCombatMapPanel(gameMap);
}
void MenuController::combatMapPanelClose() { closePanel(combatMapSelectPanel.get(), combatMapSelectOpenFlag, 0.3f); }

}  // namespace game
