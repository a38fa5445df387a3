#include "match/GameController.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "arena/StealController.h"
#include "match/ColliderDisplayText.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/MatchTexts.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GoldAnimation.h"
#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "minigames/CombatController.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "ragdoll/HandContact.h"

namespace game {

namespace {

// --- absent seats by map -------------------------------------------------------------

constexpr uint8_t B = 1, R = 2, G = 4, Y = 8;

// Up to eight indices into SumoObjects, -1 padded.
struct Indices {
  std::array<int8_t, 8> v{-1, -1, -1, -1, -1, -1, -1, -1};
  constexpr Indices() = default;
  constexpr Indices(std::initializer_list<int> list) {
    int i = 0;
    for (int x : list) v[i++] = static_cast<int8_t>(x);
  }
};

struct SwitchOff {
  uint8_t sticks = 0;  // seats whose stick goes inert
  Indices entries;     // SumoObjects entries, in order
  uint8_t ammo = 0;    // seats whose ammunition indicators go off, after the entries
  Indices lateEntries;  // entries after the ammunition (PushCars)
};

struct SwitchOffRow {
  std::array<std::string_view, 3> maps;  // empty names unused; "1P" marks the one-person maps
  std::array<SwitchOff, 3> byCount;      // "playerCount" 1, 2, 3
};

constexpr std::string_view kOnePersonMarker = "1P";

constexpr std::array<SwitchOffRow, 9> kSwitchOffTable{{
    {{kOnePersonMarker, "", ""}, {{{R | G | Y, {}, 0, {}}, {}, {}}}},
    {{maps::Soccer, "", ""},
     {{{R | G | Y, {5, 7, 14, 15}, 0, {}}, {G | Y, {5, 7, 14, 15}, 0, {}}, {Y, {7, 15}, 0, {}}}}},
    {{maps::Combat, maps::Tanks, ""},
     {{{R | G | Y, {9, 10, 11, 17, 18, 19}, 0, {}}, {G | Y, {5, 7, 10, 11}, G | Y, {}}, {Y, {7, 11}, Y, {}}}}},
    {{maps::Chicken, "", ""},
     {{{R | G | Y, {17, 18, 19}, 0, {}}, {G | Y, {5, 7, 10, 11, 14, 15}, 0, {}}, {Y, {7, 11, 15}, 0, {}}}}},
    {{maps::PushCars, "", ""},
     {{{R | G | Y, {9, 10, 11, 17, 18, 19}, 0, {}},
       {G | Y, {5, 7, 10, 11}, G | Y, {22, 23}},
       {Y, {7, 11}, Y, {23}}}}},
    {{maps::RunAway, "", ""},
     {{{R | G | Y, {9, 10, 11, 17, 18, 19}, 0, {}}, {G | Y, {5, 7, 10, 11}, 0, {}}, {Y, {7, 11}, 0, {}}}}},
    {{maps::Racing, maps::MotoCross, maps::MonsterTrucks},
     {{{R | G | Y, {}, 0, {}}, {G | Y, {5, 7, 10, 11}, 0, {}}, {Y, {7, 11}, 0, {}}}}},
    {{maps::Street, maps::KnockOut, ""},
     {{{R | G | Y, {9, 10, 11}, 0, {}}, {G | Y, {5, 7, 10, 11}, 0, {}}, {Y, {7, 11}, 0, {}}}}},
    {{maps::Steal, "", ""},
     {{{R | G | Y, {}, 0, {}}, {G | Y, {5, 7, 10, 11, 22, 23}, 0, {}}, {Y, {7, 11, 23}, 0, {}}}}},
}};

bool rowMatches(const SwitchOffRow& row, std::string_view gameType) {
  for (auto m : row.maps) {
    if (m.empty()) continue;
    if (m == kOnePersonMarker ? maps::isOnePerson(gameType) : m == gameType) return true;
  }
  return false;
}

constexpr bool hasSeat(uint8_t mask, const Seat& s) { return (mask >> (s.index - 1)) & 1; }

// --- bots by map, for one-person play ---------------------------------------------------

enum class BotFlag { None, OnePerson, MultiSeat };
struct BotRow {
  BotFlag flag;
  uint8_t seatsMask;
};

BotRow botRowFor(std::string_view gameType) {
  if (maps::isOnePerson(gameType) || gameType == maps::Party) return {BotFlag::OnePerson, R | G | Y};
  if (gameType == maps::Soccer) return {BotFlag::MultiSeat, R};
  if (maps::isMultiSeat(gameType) && gameType != maps::PushCars) return {BotFlag::MultiSeat, R | G | Y};
  return {BotFlag::None, 0};
}

// Maps whose control buttons sit in controlButtons entry 1 (PushCars uses entry 0).
bool revealsButtonGroupOne(std::string_view gameType) {
  return maps::isOnePerson(gameType) || (maps::isMultiSeat(gameType) && gameType != maps::PushCars);
}

// --- floating-text seats -------------------------------------------------------------

bool hudSeatAllowed(std::string_view gameType, int count, const Seat& seat, bool taunt) {
  if (count < 1 || count > 4) return false;
  if (gameType == maps::Soccer && count == 1) return seat.index <= (taunt ? 3 : 2);
  if (!maps::isGameScene(gameType)) return false;
  return seatInPlay(count, seat.index);
}

// Seats in play for the clock's highest-score rule and the start indicators.
int seatsInPlayCount(int count) {
  if (count == 1 || count == 4) return 4;
  if (count == 2 || count == 3) return count;
  return 0;
}

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

pg::Vec3 uniform(float v) { return {v, v, v}; }

}  // namespace

// =====================================================================================
// Routine table

const pg::RoutineTable* GameController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("StartGame", &GameController::StartGame),
      pg::entry("checkHatNum", &GameController::checkHatNum),
      pg::entry("gameTrickRoutin", &GameController::gameTrickRoutin),
      pg::entry("PlayStartThemeLoopNum", &GameController::PlayStartThemeLoopNum),
      pg::entry("JoystickAlphaOpener", &GameController::JoystickAlphaOpener),
      pg::entry("gameTimeNumerator", &GameController::gameTimeNumerator),
      pg::entry("_GameController_GameEndFunctionNum", &GameController::_GameController_GameEndFunctionNum),
      pg::entry("endSparklePlayNum", &GameController::endSparklePlayNum),
      pg::entry("GameController_GameRoundNum", &GameController::GameController_GameRoundNum),
      pg::entry("GameController_GameRoundLoseNum", &GameController::GameController_GameRoundLoseNum),
      pg::entry("_scoredInfoUpdateNum", &GameController::_scoredInfoUpdateNum),
      pg::entry("panelDeaktif", &GameController::panelDeaktif),
      // Called by name from the advert manager, Level and the scene's buttons.
      pg::entry("externalRestartGame", &GameController::externalRestartGame),
      pg::entry("watchVideo3xGainGold", &GameController::watchVideo3xGainGold),
      pg::entry("rematchVideoNotWatched", &GameController::rematchVideoNotWatched),
      pg::entry("GoldVerExternal", &GameController::GoldVerExternal),
      pg::entry("levelBonusSoundInstant", &GameController::levelBonusSoundInstant),
      pg::entry("levelUpSoundInstant", &GameController::levelUpSoundInstant),
      pg::entry("stopFunction", &GameController::stopFunction),
      pg::entry("contiuneFunction", &GameController::contiuneFunction),
      pg::entry("ReturnMenuFunction", &GameController::ReturnMenuFunction),
      pg::entry("RestartRound", &GameController::RestartRound),
      pg::entry("z_areyouSureReturnMenuinTournamentYes", &GameController::z_areyouSureReturnMenuinTournamentYes),
      pg::entry("z_areyouSureReturnMenuinTournamentClose",
                &GameController::z_areyouSureReturnMenuinTournamentClose),
      pg::entry("rematchVideoPanelClose", &GameController::rematchVideoPanelClose),
      pg::entry("areYouSureWatchVideoOpen_Rematch", &GameController::areYouSureWatchVideoOpen_Rematch),
      pg::entry("areYouSureWatchVideoClose_Rematch", &GameController::areYouSureWatchVideoClose_Rematch),
      pg::entry("areYouSureWatchVideoOpen_3x", &GameController::areYouSureWatchVideoOpen_3x),
      pg::entry("areYouSureWatchVideoClose_3x", &GameController::areYouSureWatchVideoClose_3x),
  };
  return &table;
}

// =====================================================================================
// Creation, scene start and set-up

void GameController::awake() {
  constBot_Easy_MultipleFactor = 1.75f;
  constBot_Normal_MultipleFactor = 1.0f;
  constBot_Hard_MultipleFactor = 0.05f;

  // A developer switch: only a set "testMode" setting turns it on.
  testMode = engine().settings().getBool("testMode", false);
  if (testMode) {
    prefs().setString("gameType", std::string(maps::Party));
    prefs().setInt("playerCount", 1);
    gameTime += 100;
  }

  auto& sc = scene();
  rematchVideoPanel = sc.findIncludingInactive("clickRematchVideoPanel");
  areYouSureExit_TounamentPanel = sc.findIncludingInactive("areYouSureExit_TounamentPanel");
  if (auto* p = areYouSureExit_TounamentPanel.get()) p->setActive(false);

  CSH = gameObject().getComponent<ChampionshipInGameHandler>();
  IGCustomization = gameObject().getComponent<inGameCustomization>();
  xpPrefab1 = sc.findIncludingInactive("xpPrefab1");
  xpTextObject = sc.findIncludingInactive("levelbar_Top");

  if (prefs().getInt("tournamentMode") == 1) {
    if (auto* b = sc.findIncludingInactive("rematchButtonEndGame"))
      makeButtonUnusable(b);
    else
      pg::logLine("GameController: no \"rematchButtonEndGame\" in ", sc.name());
  }
}

void GameController::start() {
  time().setTargetFrameRate(60);
  for (const char* key : {"Tanks_JoystickController", "Combat_JoystickController",
                          "ShootingRange_JoystickController", "WarShips_JoystickController"})
    prefs().setInt(key, 1);
  time().setTimeScale(timeScale);
  rematchVideoOpenFlag = false;
  startInit();
  startCoroutine("checkHatNum");
}

void GameController::startInit() {
  auto& p = prefs();
  deadHudInfo();
  gameType = p.getString("gameType");

  // Shadows of absent seats, on every map.
  const int keyCount = p.getInt("playerCount");
  auto hideShadow = [this](SeatColor c) {
    if (auto* r = ragdoll(seat(c)))
      if (auto* sh = r->shadowProjector.get()) sh->setActive(false);
  };
  if (keyCount == 2) {
    hideShadow(SeatColor::Green);
    hideShadow(SeatColor::Yellow);
  } else if (keyCount == 3) {
    hideShadow(SeatColor::Yellow);
  }

  playerCount = p.getInt("playerCount");

  if (p.getInt("isItClaiming_RestartMode") == 1) {
    // Cleared before paying, so a reload inside the grant cannot pay twice.
    p.setInt("isItClaiming_RestartMode", 0);
    endGameGoldAndXp(10, 0.05f);
  }

  countdownStart_ = time().time();
  startCoroutine("StartGame");

  switchOffAbsentSeats();

  pg::logLine("Game Tournament Mode Status = ", p.getInt("tournamentMode"));
  pg::logLine("Game Tournament First Match Pref Status = ", p.getInt("tournament_firstMatch_Status"));
  pg::logLine("Game Tournament Second Match Pref Status = ", p.getInt("tournament_secondMatch_Status"));
  if (p.getInt("tournamentMode") == 1) p.setInt("isItAlreadyDone_aTournamentModeGame", 1);
}

void GameController::switchOffAbsentSeats() {
  for (const auto& row : kSwitchOffTable) {
    // Read again for every row, as the menu may have changed it meanwhile.
    const std::string type = prefs().getString("gameType");
    if (!rowMatches(row, type)) continue;
    gameController_GameOver = false;
    const int count = prefs().getInt("playerCount");
    if (count < 1 || count > 3) continue;
    const SwitchOff& col = row.byCount[count - 1];

    for (const auto& s : seats())
      if (hasSeat(col.sticks, s)) {
        if (auto* r = ragdoll(s))
          r->disableThisJoystick();
        else
          pg::logLine("GameController: no ragdoll for seat ", s.name, " to switch its stick off");
      }
    auto hideEntries = [this, &type](const Indices& idx) {
      for (int8_t i : idx.v) {
        if (i < 0) break;
        if (i >= static_cast<int>(SumoObjects.size()) || !SumoObjects[i]) {
          pg::logLine("GameController: SumoObjects has no entry ", int(i), " on ", type, "; skipped");
          continue;
        }
        SumoObjects[i]->setActive(false);
      }
    };
    hideEntries(col.entries);
    for (const auto& s : seats()) {
      if (!hasSeat(col.ammo, s)) continue;
      auto* r = ragdoll(s);
      auto* tank = r ? r->thisTankPlayerObject.get() : nullptr;
      auto* combat = tank ? tank->getComponent<CombatController>() : nullptr;
      if (!combat) {
        pg::logLine("GameController: seat ", s.name, " has no tank with ammunition indicators; skipped");
        continue;
      }
      for (auto& ui : combat->ammoUIs)
        if (auto* o = ui.get()) o->setActive(false);
    }
    hideEntries(col.lateEntries);
  }
}

// =====================================================================================
// Countdown

namespace {
// Waits until a scaled deadline measured from the routine's own start, so the
// steps do not drift by a frame each: the go step lands on the first frame at
// or after its nominal time.
pg::WaitAwaitable waitUntilScaled(pg::Time& t, double deadline) {
  return pg::waitUntil([&t, deadline] { return t.time() >= deadline - 1e-6; });
}
}  // namespace

void GameController::popIn(pg::GameObject* obj, float alpha, float scale, float duration) {
  if (!obj) return;
  fx::fadeTo(obj, alpha, duration);
  fx::scaleTo(obj, uniform(scale), duration);
}

pg::Routine GameController::StartGame() {
  auto& t = time();
  const double t0 = countdownStart_;
  float popScale = 0;
  if (_321Mode) {
    isAI = prefs().getInt("playerCount") == 1;
    if (auto* o = StarterShadow.get()) o->setActive(true);
    popScale = 0.96f;
    co_await waitUntilScaled(t, t0 + 0.25);

    PlayStart321Full();
    popIn(StarterTimer.get(), 1, popScale, 0.2f);
    const double interval = 0.85;
    co_await waitUntilScaled(t, t0 + 0.25 + interval);

    popIn(StarterTimer.get(), 0, 0, 0.2f);
    popIn(StarterTimer_.get(), 1, popScale, 0.2f);
    PlayStartUpwards();
    co_await waitUntilScaled(t, t0 + 0.25 + 2 * interval);

    popIn(StarterTimer_.get(), 0, 0, 0.2f);
    popIn(StarterTimer__.get(), 1, popScale, 0.2f);
    co_await waitUntilScaled(t, t0 + 0.25 + 3 * interval);

    popIn(StarterTimer__.get(), 0, 0, 0.2f);
    const double go = t0 + 0.25 + 3 * interval + 0.2;
    co_await waitUntilScaled(t, go);

    // The go step.
    popIn(StarterTimerGO.get(), 1, popScale, 0.2f);
    if (isThisGameContainsTimeEnd) {
      clockDeadline_ = go;
      startClock();
    }
    if (auto* o = StarterShadow.get()) fx::fadeTo(o, 0, 0.2f);
    GAMESTARTED_ = true;
    if (auto* b = Blue_.get(); b && b->playerCarMode) b->PlayLocalScoreSound();
    PlayStartCheerChime();
    PlayStartHorn();
    co_await waitUntilScaled(t, go + 0.25);

    revealTutorialAndControls();
    const bool one = playerCount == 1;
    createHudTexts(prefs().getString("localUsername_Player1"),
                   prefs().getString(one ? "localBotname_Player1" : "localUsername_Player2"),
                   prefs().getString(one ? "localBotname_Player2" : "localUsername_Player3"),
                   prefs().getString(one ? "localBotname_Player3" : "localUsername_Player4"));
    co_await waitUntilScaled(t, go + 0.5);

    switchOnBots();
    popScale = 0;
  }
  co_await pg::endOfFrame();

  for (auto* r : {&StarterTimer, &StarterTimer_, &StarterTimer__, &StarterShadow})
    if (auto* o = r->get()) scene().destroy(o);
  if (gameTrickOpen) startCoroutine("gameTrickRoutin");
  co_await pg::wait(0.25f);

  popIn(StarterTimerGO.get(), 0, popScale, 0.2f);
  co_await pg::wait(0.25f);

  PlayStartThemeLoop();
  if (auto* o = StarterTimerGO.get()) scene().destroy(o);
}

void GameController::startClock() {
  gameTimeObject = scene().find("gameTimer");
  auto* clock = gameTimeObject.get();
  if (!clock) {
    pg::logLine("GameController: no \"gameTimer\" in ", scene().name(), "; the game runs without a clock");
    return;
  }
  if (auto* sprite = clock->transform().find("Sprite")) fx::setSpriteEnabled(&sprite->gameObject(), true);
  switch (gameTime) {
    case 30: fx::setText(clock, "0:30"); break;
    case 45: fx::setText(clock, "0:45"); break;
    case 60: fx::setText(clock, "1:00"); break;
    case 90: fx::setText(clock, "1:30"); break;
    default: break;
  }
  startCoroutine("gameTimeNumerator");
}

void GameController::revealTutorialAndControls() {
  if (isTutorialOpen) {
    for (size_t i = 0; i < tutorialArrowIcons.size(); ++i)
      if (auto* o = tutorialArrowIcons[i].get(); o && (!isAI || i == 0)) o->setActive(true);
  }
  for (auto& r : startSparkles)
    if (auto* o = r.get()) o->setActive(true);
  if (auto* o = playerControlButtonsPanel.get()) fx::fadeTo(o, 1, 0.25f);
  int group = -1;
  if (revealsButtonGroupOne(gameType))
    group = 1;
  else if (gameType == maps::PushCars)
    group = 0;
  if (group >= 0 && group < static_cast<int>(controlButtons.size()))
    if (auto* o = controlButtons[group].get()) fx::tweenFade(o, 1, 0.1f);
}

void GameController::switchOnBots() {
  const std::string type = prefs().getString("gameType");
  const int count = prefs().getInt("playerCount");
  if (type == maps::PushCars) {
    for (const auto& s : seats())
      if (auto* r = ragdoll(s)) r->botMode_234Players_Type3 = true;
    if (count == 1)
      for (const auto& s : seats()) {
        if (s.index == 1) continue;
        auto* r = ragdoll(s);
        if (auto* st = r ? r->stealController.get() : nullptr)
          st->startCoroutine("_234Players_AI_");
        else
          pg::logLine("GameController: seat ", s.name, " has no StealController for its push-car bot");
      }
    return;
  }
  if (count != 1) return;
  const BotRow row = botRowFor(type);
  for (const auto& s : seats()) {
    if (!hasSeat(row.seatsMask, s)) continue;
    auto* r = ragdoll(s);
    if (!r) continue;
    if (row.flag == BotFlag::OnePerson) r->botMode = true;
    if (row.flag == BotFlag::MultiSeat) r->botMode_234Players = true;
  }
}

pg::Routine GameController::PlayStartThemeLoopNum() {
  co_await pg::endOfFrame();
  if (!effectsOn()) co_return;
  fx::playOneShot(gameLoopSource.get(), themeLoopSound, 0.35f);
  const float length = fx::clipLength(themeLoopSound);
  // A missing clip would otherwise restart every frame.
  if (length <= 0) co_return;
  co_await pg::wait(length);
  startCoroutine("PlayStartThemeLoopNum");
}

void GameController::PlayStartThemeLoop() { startCoroutine("PlayStartThemeLoopNum"); }

pg::Routine GameController::JoystickAlphaOpener() {
  co_await pg::wait(3.0f);
  const auto& p = prefs();
  const std::string type = p.getString("gameType");
  const bool reveal = (type == "Tanks" && p.getInt("Tanks_JoystickController") == 0) ||
                      (type == "WarShips" && p.getInt("WarShips_JoystickController") == 0) ||
                      ((type == "Combat" || type == "ShootingRange") && p.getInt("Combat_JoystickController") == 0);
  if (!reveal) co_return;
  if (auto* canvas = scene().find("TamskJoystickCanvas"))
    fx::tweenFade(canvas, 1, 0.1f);
  else
    pg::logLine("GameController: no \"TamskJoystickCanvas\" to reveal");
}

pg::Routine GameController::gameTrickRoutin() {
  co_await pg::wait(0.5f);
  pg::Ref<pg::GameObject> label = scene().find("infoGameTrick");
  if (!label) co_return;
  const pg::Color before = fx::labelColor(label.get());
  if (!gameTrickOpen) co_return;
  fx::tweenLabelColor(label.get(), pg::Color::white(), 1.5f);
  co_await pg::wait(5.6f);
  if (!label) co_return;
  fx::tweenLabelColor(label.get(), before, 1.0f);
  fx::moveLocalTo(label.get(), {0, 1000, 0}, 3.0f);
}

pg::Routine GameController::checkHatNum() {
  co_await pg::endOfFrame();
  if (auto* hats = gameObject().getComponent<inGameCustomizationHats_4>())
    hats->checkHats();
  else
    pg::logLine("GameController: no inGameCustomizationHats_4 on ", gameObject().name);
}

bool GameController::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

void GameController::playCue(const std::string& clip, float volume) {
  if (!effectsOn()) return;
  fx::playOneShot(s.get() ? s.get() : &gameObject(), clip, volume);
}

void GameController::PlayStart321Full() { playCue(startTimer321, 0.7f); }
void GameController::PlayStartUpwards() { playCue(playStartUpwardsSound, 0.35f); }
void GameController::PlayStartCheerChime() { playCue(cheerChimeSound, 0.55f); }
void GameController::PlayStartHorn() { playCue(startTimerHorn, 0.15f); }
void GameController::PlayStartDc() { playCue(startTimerCd, 0.7f); }
void GameController::PlayStartCheer() { playCue(cheerSound, 0.55f); }
void GameController::PlayStart321_() { playCue(startTimerCd, 0.7f); }

// =====================================================================================
// Clock and per-frame end checks

pg::Routine GameController::gameTimeNumerator() {
  // Ticks are chained on nominal deadlines, so ninety of them take ninety real seconds.
  clockDeadline_ += 1.4;
  co_await waitUntilScaled(time(), clockDeadline_);
  --gameTime;
  if (auto* clock = gameTimeObject.get())
    fx::setText(clock, twoDigits(gameTime / 60) + ":" + twoDigits(gameTime % 60));
  if (gameTime >= 1) {
    startCoroutine("gameTimeNumerator");
    if (gameTime <= 5) updateLeftTimeColor();
    co_return;
  }
  endTimeUp();
}

void GameController::updateLeftTimeColor() {
  PlayStartDc();
  auto* clock = gameTimeObject.get();
  if (!clock) return;
  if (gameTime >= 1 && gameTime <= 5)
    fx::setLabelColor(clock, colorInfoBars[5 - gameTime]);
  else if (gameTime == 0)
    fx::setLabelColor(clock, colorInfoBars[4]);
}

void GameController::turnOffGameTimerCounter() {
  stopCoroutine("gameTimeNumerator");
  if (auto* clock = gameTimeObject.get()) clock->setActive(false);
}

void GameController::timerFadeOutFunc() {
  auto* clock = gameTimeObject.get();
  if (!clock) return;
  auto* copy = scene().instantiate(*clock, clock->transform().position(), pg::identityQuat());
  clock->setActive(false);
  if (auto text = texts::timeUp(fx::systemLanguage())) fx::setText(copy, *text);
  fx::setLabelColor(copy, pg::Color::white());
  if (auto* sprite = copy->transform().find("Sprite")) fx::setSpriteColor(&sprite->gameObject(), {1, 1, 1, 0.5f});
  copy->transform().setParent(clock->transform().parent());
  copy->transform().setLocalScale(uniform(1.5f));
  fx::tweenScale(copy, uniform(0.75f), 1.5f);
  fx::moveLocalTo(copy, {copy->transform().localPosition().x, -600, 0}, 12.0f);
}

std::string GameController::highestScoreWinner() const {
  const int n = seatsInPlayCount(playerCount);
  const std::array<int, 4> score{_1Player_P1_Score, _1Player_P2_Score, _1Player_P3_Score, _1Player_P4_Score};
  for (int i = 0; i < n; ++i) {
    bool top = true;
    for (int j = 0; j < n; ++j)
      if (j != i && score[j] >= score[i]) top = false;
    if (top) return std::string(seats()[i].name);
  }
  return "Draw";
}

void GameController::endTimeUp() {
  const std::string type = prefs().getString("gameType");
  std::string result;
  if (type == maps::Soccer || type == maps::Chicken) {
    timerFadeOutFunc();
    result = highestScoreWinner();
  } else if (maps::isMiniGame(type)) {
    timerFadeOutFunc();
    result = "Draw";
  } else {
    return;  // the party board and unknown scenes: the clock just stops
  }
  if (playerCount >= 1 && playerCount <= 4) _GameController_GameEndFunction(result);
}

void GameController::developerKeys() {
  auto& in = pg::Input::of(engine());
  struct BotKey {
    pg::Key key;
    int status;
    const char* line;
  };
  static constexpr std::array<BotKey, 3> kBotKeys{{
      {pg::Key::R, 0, "Easy Bot Set"}, {pg::Key::T, 1, "Normal Bot Set"}, {pg::Key::Y, 2, "Hard Bot Set"}}};
  for (const auto& k : kBotKeys)
    if (in.getDevKeyDown(k.key)) {
      prefs().setInt("currentSelectedBots_Status", k.status);
      pg::logLine(k.line);
    }
  // Runs the clock out two ticks from now.
  if (in.getDevKeyDown(pg::Key::Z)) gameTime = 2;
}

void GameController::update() {
  developerKeys();
  goldBarLabelsRegularUpdate();
  if (gameController_GameOver) return;
  checkLastRagdollStanding();
  if (gameController_GameOver || endReported_) return;
  checkLapWins();
}

void GameController::checkLastRagdollStanding() {
  const std::string type = prefs().getString("gameType");
  if (type != maps::Combat && type != maps::Tanks && type != maps::RunAway && type != maps::KnockOut) return;
  if (endReported_) return;
  auto alive = [this](SeatColor c) {
    auto* r = ragdoll(seat(c));
    return r && r->isPlayerAlive;
  };
  const bool b = alive(SeatColor::Blue), r = alive(SeatColor::Red), g = alive(SeatColor::Green),
             y = alive(SeatColor::Yellow);
  std::string winner;
  switch (playerCount) {
    case 1:
    case 4:
      if (b && !r && !g && !y) winner = "Blue";
      else if (!b && r && !g && !y) winner = "Red";
      else if (!b && !r && !g && y) winner = "Yellow";
      else if (!b && !r && g && !y) winner = "Green";
      break;
    case 2:
      // Both down in the same frame is a draw, not a win for the second seat.
      if (!b && !r) winner = "Draw";
      else if (!b) winner = "Red";
      else if (!r) winner = "Blue";
      break;
    case 3:
      if (b && !r && !g) winner = "Blue";
      else if (!b && r && !g) winner = "Red";
      else if (!b && !r && g) winner = "Green";
      break;
    default: break;
  }
  if (winner.empty()) return;
  _GameController_GameEndFunction(winner);
  turnOffGameTimerCounter();
}

void GameController::checkLapWins() {
  const std::string type = prefs().getString("gameType");
  const std::array<int, 4> score{_1Player_P1_Score, _1Player_P2_Score, _1Player_P3_Score, _1Player_P4_Score};
  for (const auto& s : seats()) {
    const int v = score[s.index - 1];
    const bool wins = (type == maps::Racing && v == racingWinScore) ||
                      (type == maps::MonsterTrucks && v >= monsterTrucksWinScore) ||
                      (type == maps::MotoCross && v == motoCrossWinScore);
    if (!wins) continue;
    _GameController_GameEndFunction(std::string(s.name));
    turnOffGameTimerCounter();
    return;
  }
}

// =====================================================================================
// End of a game

void GameController::_GameController_GameEndFunction(std::string Winner) {
  // One end per game: a later report (the clock, a level object, a figure game)
  // must not pay, count or start anything again.
  if (endReported_) {
    pg::logLine("GameController: the game has ended already; end report \"", Winner, "\" ignored");
    return;
  }
  endReported_ = true;
  winner_ = Winner;
  for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow})
    if (auto* r = ragdoll(seat(c))) {
      r->botMode = false;
      r->botMode_234Players = false;
    }
  turnOffGameTimerCounter();
  const int tournament = prefs().getInt("tournamentMode");
  const int championship = prefs().getInt("championshipMode");
  if (tournament == 1) {
    setCompletedTournamentGameMenuFlag(Winner);
    return;
  }
  if (championship == 0) {
    startCoroutine("_GameController_GameEndFunctionNum", Winner);
  } else if (championship == 1 || championship == 2) {
    gameController_GameOver = true;
    championShipGameEnd(Winner);
  }
}

pg::Routine GameController::_GameController_GameEndFunctionNum(std::string Winner) {
  startCoroutine("endSparklePlayNum");
  if (const Seat* s = seatByName(Winner)) retargetCamera(*s);
  gameController_GameOver = true;
  time().setTimeScale(timeScale * 0.25f);
  playEndGame();
  co_await pg::wait(1.0f);

  playerControlButtonsOut();
  time().setTimeScale(timeScale);
  if (auto* panel = endgamePanel.get()) panel->setActive(true);
  if (auto* alphaTarget = scene().find("EndGamePanel")) fx::fadeTo(alphaTarget, 1, 0.7f);
  setWinnerName(Winner);
  const Seat* ws = seatByName(Winner);
  const std::string banner = ws ? std::string(ws->name) + "Wins" : "DrawWins";
  auto slide = [this](const char* name, pg::Vec3 to, float seconds) {
    if (auto* o = scene().find(name))
      fx::moveLocalTo(o, to, seconds, &easeCurveIn);
    else
      pg::logLine("GameController: no \"", name, "\" on the end panel");
  };
  if (ws || Winner == "Draw") slide(banner.c_str(), {0, 224, 0}, 1.0f);
  slide("menuButtonEndGame", {0, -20, 0}, 0.9f);
  slide("rematchButtonEndGame", {0, -120, 0}, 0.9f);
  slide("goldEndGame", {60, -232, 0}, 0.9f);
  endGameGoldAndXp(25, 0.05f);

  auto& p = prefs();
  p.setInt("playedGameCount", p.getInt("playedGameCount") + 1);
  const std::string type = p.getString("gameType");
  if (maps::isMiniGame(type)) {
    const std::string key = type + "PlayedCount";
    p.setInt(key, p.getInt(key) + 1);
  }
  backButtonOutFunction();
  checkAdAvailable();
  if (p.getInt("partyMode") == 1) partyModeContinue(Winner);
}

void GameController::retargetCamera(const Seat& seat) {
  // The follow camera comes with the ragdoll level kit.
  pg::logLine("GameController: the follow camera is not built yet; it stays on its target (", seat.name, " won)");
}

void GameController::setWinnerName(const std::string& Winner) {
  if (const Seat* s = seatByName(Winner)) {
    const std::string name = seatDisplayName(*s);
    for (const char* suffix : {"WinsText_", "WinsTextShad_"}) {
      auto* label = scene().find(std::string(s->name) + suffix);
      if (label)
        fx::setText(label, name);
      else
        pg::logLine("GameController: no \"", s->name, suffix, "\" on the end panel");
    }
  }
  if (auto* hud = scene().find("HUDText")) hud->setActive(false);
}

pg::Routine GameController::CoShowTweenMotion1(int amount, pg::Vec3 target, int icons, int effect) {
  return coinFlyIn({kMatchGoldCredit, amount, target, icons, effect, coinIconTemplate.get(),
                    findIconLayer("UI Root"), [this](int e) { playFlyInSound(e); }});
}

pg::Routine GameController::CoShowTweenMotion2(pg::Vec3 target, int icons, int effect) {
  return coinFlyIn({kMatchGoldBurst, 0, target, icons, effect, coinIconTemplate.get(), findIconLayer("UI Root"),
                    [this](int e) { playFlyInSound(e); }});
}

pg::Routine GameController::CoShowTweenMotion3(pg::Vec3 target, int icons, int effect) {
  return coinFlyIn({kMatchXp, 0, target, icons, effect, xpIconTemplate.get(), findIconLayer("UI Root"),
                    [this](int e) { playFlyInSound(e); }});
}

void GameController::playFlyInSound(int effect) {
  if (effect == 0) PlayGoldBigWin();
  if (effect == 3) PlayGoldBigWin_3x();
}

pg::Vec3 GameController::goldTarget() const {
  if (goldTextObjects.empty() || !goldTextObjects[0]) return {};
  auto* parent = goldTextObjects[0]->transform().parent();
  return parent ? parent->localPosition() : goldTextObjects[0]->transform().localPosition();
}

void GameController::endGameGoldAndXp(int gold, float xp) {
  startCoroutine(CoShowTweenMotion1(gold, goldTarget(), 8, 0));
  if (auto* level = gameObject().getComponent<Level>())
    level->xpHandlerInGame(xp);
  else
    pg::logLine("GameController: no Level on ", gameObject().name, "; ", xp, " of a level not granted");
  const pg::Vec3 xpTarget = xpTextObject ? xpTextObject->transform().localPosition() : pg::Vec3{};
  startCoroutine(CoShowTweenMotion3(xpTarget, 8, 0));
}

void GameController::GoldVerExternal(int gold) { startCoroutine(CoShowTweenMotion1(gold, goldTarget(), 8, 0)); }

void GameController::goldBarLabelsRegularUpdate() {
  for (auto& r : goldTextObjects)
    if (auto* o = r.get())
      if (auto* anim = o->getComponent<GoldAnimation>()) anim->GoldTextRegularUpdate();
}

pg::Routine GameController::endSparklePlayNum() {
  for (auto& r : thisMap_EndSparkles) {
    if (auto* o = r.get()) o->setActive(true);
    co_await pg::wait(0.15f);
  }
  co_await pg::nextFrame();
}

void GameController::playEndGame() {
  playCue(endGameSound, 1.0f);
  playCue(endGameSound_1, 1.0f);
}
void GameController::playEndGameBasketball() { playCue(endGameSoundBasketball, 1.0f); }
void GameController::PlayGoldBigWin() { playCue(bigWinGoldSound, 1.0f); }
void GameController::PlayGoldBigWin_3x() { playCue(bigWinGoldSound2, 1.0f); }
void GameController::levelBonusSoundInstant() { playCue(levelBonusSound, 1.0f); }
void GameController::levelUpSoundInstant() { playCue(levelUpSound, 1.0f); }

void GameController::setCompletedTournamentGameMenuFlag(const std::string& Winner) {
  pg::logLine("GameController::setCompletedTournamentGameMenuFlag(", Winner, ") is not built yet");
}
void GameController::championShipGameEnd(const std::string& Winner) {
  pg::logLine("GameController: the championship end (", Winner, ") is not built yet");
}
void GameController::partyModeContinue(const std::string& Winner) {
  pg::logLine("GameController: the party continuation (", Winner, ") is not built yet");
}
void GameController::championShipNextGameStartingExecuter() {
  pg::logLine("GameController::championShipNextGameStartingExecuter is not built yet");
}

// =====================================================================================
// Points of the ragdoll maps

int& GameController::scoreOf(const Seat& seat) {
  switch (seat.index) {
    case 1: return _1Player_P1_Score;
    case 2: return _1Player_P2_Score;
    case 3: return _1Player_P3_Score;
    default: return _1Player_P4_Score;
  }
}

void GameController::GameController_GameRound(std::string Winner) {
  if (maps::isMultiSeat(prefs().getString("gameType"))) startCoroutine("GameController_GameRoundNum", Winner);
}

void GameController::GameController_GameRoundNeg(std::string Loser) {
  if (maps::isMultiSeat(prefs().getString("gameType"))) startCoroutine("GameController_GameRoundLoseNum", Loser);
}

void GameController::writeScoreLabels() {
  for (const auto& s : seats()) {
    const size_t i = static_cast<size_t>(s.index - 1);
    if (i < sumoScoreUIObects.size())
      if (auto* label = sumoScoreUIObects[i].get()) fx::setText(label, std::to_string(scoreOf(s)));
  }
}

pg::GameObject* GameController::scoreLabel(const Seat& s) const {
  const size_t i = static_cast<size_t>(s.index - 1);
  return i < sumoScoreUIObects.size() ? sumoScoreUIObects[i].get() : nullptr;
}

pg::Routine GameController::GameController_GameRoundNum(std::string Winner) {
  static constexpr std::array<const char*, 4> kTaunts{"Easy", ":D", "EZ PZ", "Hahaha"};
  const std::string type = prefs().getString("gameType");
  for (const auto& s : seats()) {
    if (s.name != Winner) continue;
    ++scoreOf(s);
    scorePop(scoreLabel(s), pg::Color::green());
    if (auto* r = ragdoll(s)) r->PlayScoreSound();
    if (type != maps::Chicken) createHudTextsHumiliate(Winner, kTaunts[random().range(0, 4)]);
    hapticPulse();
  }
  writeScoreLabels();
  if (type != maps::Soccer) co_return;
  _scoredInfoUpdate(Winner);
  PlayStartCheerChime();
  // A second goal inside the reset's wait joins the reset already coming.
  if (soccerResetPending_) co_return;
  soccerResetPending_ = true;
  co_await pg::wait(1.5f);
  soccerResetPending_ = false;
  soccerReset();
}

void GameController::soccerReset() {
  int n = 0;
  switch (playerCount) {
    case 1:
    case 2: n = 2; break;
    case 3: n = 3; break;
    case 4: n = 4; break;
    default: n = 0;
  }
  for (int i = 0; i < n; ++i)
    if (auto* r = ragdoll(seats()[i])) r->resetPlayer();
  for (int i = 0; i < n; ++i)
    if (auto* r = ragdoll(seats()[i])) {
      if (auto* h = r->GrabLeft.get()) h->deadReleaseObject();
      if (auto* h = r->GrabRight.get()) h->deadReleaseObject();
    }
  if (auto* b = Blue_.get()) b->PlayScoreWistleSound();
  if (auto* ball = scene().find("soccerBall_"))
    fx::placeBodyAtRest(ball, maps::kSoccerKickOff);
  else
    pg::logLine("GameController: no \"soccerBall_\" to put back");
  soccerGameCanGoal = true;
  startIndicatorPlayer();
}

pg::Routine GameController::GameController_GameRoundLoseNum(std::string Loser) {
  for (const auto& s : seats()) {
    if (s.name != Loser) continue;
    --scoreOf(s);
    scorePop(scoreLabel(s), pg::Color::red());
    if (auto* r = ragdoll(s)) r->PlayScoreNegSound();
    hapticPulse();
  }
  writeScoreLabels();
  co_return;
}

void GameController::scorePop(pg::GameObject* label, pg::Color flash) {
  if (!label) return;
  auto* backing = label->parent();
  const pg::Color labelBefore = fx::labelColor(label);
  const pg::Color backingBefore = backing ? fx::spriteColor(backing) : pg::Color::white();
  label->transform().setLocalScale(uniform(7.32726f));
  fx::scaleTo(label, uniform(0.81414f), 0.15f);
  fx::setLabelColor(label, flash);
  fx::colorTo(label, labelBefore, 0.25f);
  if (backing) {
    fx::setSpriteColor(backing, pg::Color::white());
    fx::colorTo(backing, backingBefore, 0.25f);
  }
}

void GameController::hapticPulse() {
  if (prefs().getInt("currentSelectedHaptic_Status") == 0) fx::vibrate(prefs().getInt("currentHaptic_Factor"));
}

void GameController::_scoredInfoUpdate(const std::string& scoredName) {
  startCoroutine("_scoredInfoUpdateNum");
  auto* banner = scoredInfoLabel.get();
  if (!banner) return;
  auto* childT = banner->transform().find("scoredInfoLabelScoredText");
  const Seat* s = seatByName(scoredName);
  if (!s) return;
  const pg::Color c = seatColor(*s);
  fx::setLabelColor(banner, c);
  if (childT) fx::setLabelColor(&childT->gameObject(), c);
  fx::setText(banner, seatDisplayName(*s));
}

pg::Routine GameController::_scoredInfoUpdateNum() {
  const bool online = prefs().getInt("isMultiplayer_") != 0;
  if (!online)
    if (auto* b = scoredInfoLabel.get()) fx::moveLocalTo(b, {0, 70, 0}, 0.6f, &easeCurveIn);
  co_await pg::wait(1.25f);
  if (prefs().getInt("isMultiplayer_") != 0) co_return;
  auto* b = scoredInfoLabel.get();
  const float x = scoredRightSide ? 1500.0f : -1500.0f;
  if (b) fx::moveLocalTo(b, {x, 70, 0}, 0.6f, &easeCurveOut);
  scoredRightSide = !scoredRightSide;
}

// =====================================================================================
// Floating texts and fail labels

ColliderDisplayText* GameController::hudText(const Seat& s) const {
  auto* steal = Steal_C[s.index - 1].get();
  if (!steal) return nullptr;
  auto* t = steal->gameObject().transform().find("HudText");
  return t ? t->gameObject().getComponent<ColliderDisplayText>() : nullptr;
}

void GameController::createHudTexts(const std::string& name_1, const std::string& name_2,
                                    const std::string& name_3, const std::string& name_4) {
  pg::logLine("Trying create hud texts ", name_1, " - ", name_2, " - ", name_3, " - ", name_4);
  const std::array<const std::string*, 4> names{&name_1, &name_2, &name_3, &name_4};
  const std::string type = prefs().getString("gameType");
  for (const auto& s : seats()) {
    if (!hudSeatAllowed(type, playerCount, s, false)) continue;
    if (auto* h = hudText(s))
      h->createHudTextHmm(*names[s.index - 1], seatColor(s));
    else
      pg::logLine("GameController: seat ", s.name, " has no \"HudText\"; its name is not shown");
  }
}

void GameController::createHudTextsHumiliate(const std::string& Winner, const std::string& humiliateText) {
  const Seat* s = seatByName(Winner);
  if (!s || !hudSeatAllowed(prefs().getString("gameType"), playerCount, *s, true)) return;
  if (auto* h = hudText(*s)) h->createHudTextHmmHumiliate(humiliateText, pg::Color::white());
}

void GameController::createHudTextsHumiliateStunned(const std::string& Winner, const std::string& humiliateText) {
  const Seat* s = seatByName(Winner);
  if (!s) return;
  if (auto* h = hudText(*s)) h->createHudTextHmmHumiliate(humiliateText, {0.5f, 0.5f, 0.5f, 1});
}

void GameController::deadHudInfo() {
  deadText = texts::dead(fx::systemLanguage());
  for (size_t i = 4; i < 8; ++i) {
    if (i < failIndicators.size() && failIndicators[i])
      fx::setText(failIndicators[i].get(), deadText);
    else
      pg::logLine("GameController: fail label ", i, " is missing");
  }
}

// =====================================================================================
// Indicators, tutorial, shake and cues

void GameController::startIndicatorPlayer() {
  const int n = seatsInPlayCount(playerCount);
  for (int i = 0; i < n && i < static_cast<int>(startIndicators.size()); ++i) {
    auto* tpl = startIndicators[i].get();
    if (!tpl) continue;
    auto* copy = scene().instantiate(*tpl, tpl->transform().position(), tpl->transform().rotation(),
                                     tpl->parent());
    copy->setActive(true);
    // The copy goes once its indicator has played, so rounds do not pile them up.
    scene().destroy(copy, startIndicatorSeconds);
  }
}

void GameController::failIndicatorPlayer(const std::string& playerColor) {
  const Seat* s = seatByName(playerColor);
  if (!s) return;
  for (size_t i : {size_t(s->index - 1), size_t(s->index + 3)}) {
    if (i >= failIndicators.size() || !failIndicators[i]) continue;
    auto* o = failIndicators[i].get();
    o->setActive(true);
    fx::fadeTo(o, 0, 0.75f);
  }
}

void GameController::resetFailIndicatorPlayer(const std::string& playerColor) {
  const Seat* s = seatByName(playerColor);
  if (!s) return;
  for (size_t i : {size_t(s->index - 1), size_t(s->index + 3)}) {
    if (i >= failIndicators.size() || !failIndicators[i]) continue;
    auto* o = failIndicators[i].get();
    o->setActive(false);
    // A switched-off widget's transitions do not run, so the opacity is put
    // back at once: the next fail report must start from full.
    fx::setAlpha(o, 1);
  }
}

void GameController::clickTutorialDone(const std::string& playerColor) {
  const Seat* s = seatByName(playerColor);
  if (!s) return;
  const size_t i = s->index - 1;
  if (i < tutorialArrowIcons.size() && tutorialArrowIcons[i]) tutorialArrowIcons[i]->setActive(false);
  if (i < tutorialTickIcons.size() && tutorialTickIcons[i]) tutorialTickIcons[i]->setActive(true);
}

void GameController::clickTutorialDead(const std::string& playerColor) {
  const Seat* s = seatByName(playerColor);
  if (!s) return;
  const size_t i = s->index - 1;
  if (i < tutorialArrowIcons.size() && tutorialArrowIcons[i]) tutorialArrowIcons[i]->setActive(false);
  if (i < tutorialTickIcons.size() && tutorialTickIcons[i]) tutorialTickIcons[i]->setActive(false);
}

void GameController::ShakeCam() {
  if (auto* cam = MainCam.get()) fx::shakePosition(cam, 1.35f, uniform(1), 12, 10);
}
void GameController::ShakeCamDirek() {
  if (auto* cam = MainCam.get()) fx::shakePosition(cam, 0.2f, uniform(0.5f), 6, 10);
}

namespace {
// A throttled cue: plays when at least 0.1 game seconds passed since the last accepted one.
bool throttleAccepts(float& last, float now) {
  if (now - last < 0.1f) return false;
  last = now;
  return true;
}
}  // namespace

void GameController::playBallHitSound() {
  if (effectsOn() && throttleAccepts(lastBallHit, static_cast<float>(time().time()))) playCue(ballHitSound, 1.0f);
}
void GameController::playBallHitCollideSound() {
  if (effectsOn() && throttleAccepts(lastBallHitCollide, static_cast<float>(time().time())))
    playCue(ballHitCollideSound, 1.0f);
}
void GameController::playGameClick() {
  if (effectsOn() && isAI && throttleAccepts(lastPlayerClick, static_cast<float>(time().time())))
    playCue(gameClickSound, 0.4f);
}
void GameController::playGameClick2(const std::string&) {}
void GameController::playClick() { playCue(clickSound, 1.0f); }

// =====================================================================================
// Pause, return and rematch

void GameController::makeButtonUnusable(pg::GameObject* button) { fx::makeButtonInert(button); }

void GameController::stopFunction() {
  if (auto* panel = ingamePanel.get()) panel->setActive(true);
  auto& p = prefs();
  const int championship = p.getInt("championshipMode");
  const bool dim = championship == 1 || championship == 2 || p.getInt("tournamentMode") == 1 ||
                   (championship == 0 && p.getInt("partyMode") == 1);
  if (dim)
    if (auto* b = scene().find("rematchButton")) makeButtonUnusable(b);
  if (p.getInt("isMultiplayer_") != 0) return;
  // The game stops behind the panel; the widget transitions run on real time.
  time().setTimeScale(0);
  if (auto* o = scene().find("InGamePanel")) fx::fadeTo(o, 1, 0.4f);
  backButtonOutFunction();
  playerControlButtonsOut();
  auto slide = [this](const char* name, pg::Vec3 to) {
    if (auto* o = scene().find(name)) fx::moveLocalTo(o, to, 0.4f, &easeCurveIn);
  };
  slide("resumeButton", {0, 97, 0});
  slide("rematchButton", {0, 0, 0});
  slide("menuButton", {0, -100, 0});
}

void GameController::contiuneFunction() {
  if (auto* panel = ingamePanel.get()) startCoroutine("panelDeaktif", pg::Ref<pg::GameObject>(panel));
  time().setTimeScale(timeScale);
  if (auto* o = scene().find("InGamePanel")) fx::fadeTo(o, 0, 0.3f);
  backButtonInFunction();
  auto slide = [this](const char* name, pg::Vec3 to) {
    if (auto* o = scene().find(name)) fx::moveLocalTo(o, to, 0.4f, &easeCurveOut);
  };
  slide("resumeButton", {0, 537, 0});
  slide("rematchButton", {0, 638, 0});
  slide("menuButton", {0, 740, 0});
  playerControlButtonsIn();
}

void GameController::backButtonOutFunction() {
  for (auto& r : backButtons)
    if (auto* o = r.get()) {
      fx::fadeTo(o, 0, 0.2f);
      fx::setColliderEnabled(o, false);
    }
}

void GameController::backButtonInFunction() {
  for (auto& r : backButtons)
    if (auto* o = r.get()) {
      fx::fadeTo(o, 1, 0.2f);
      fx::setColliderEnabled(o, true);
    }
}

void GameController::playerControlButtonsOut() {
  if (!controlButtons.empty() && controlButtons[0]) controlButtons[0]->setActive(true);
  if (auto* o = scene().find("playerControlButtons")) fx::fadeTo(o, 0, 0.1f);
  if (controlButtons.size() > 1 && controlButtons[1]) fx::tweenFade(controlButtons[1].get(), 0, 0.1f);
}

void GameController::playerControlButtonsIn() {
  if (!controlButtons.empty() && controlButtons[0]) controlButtons[0]->setActive(true);
  if (auto* o = scene().find("playerControlButtons")) fx::fadeTo(o, 1, 0.1f);
  if (controlButtons.size() > 1 && controlButtons[1]) fx::tweenFade(controlButtons[1].get(), 1, 0.1f);
}

void GameController::loadMenu() { engine().scenes().loadScene(kMenuSlot); }
void GameController::reloadGame() { engine().scenes().loadScene(scene().name()); }

void GameController::showBetweenGamesAdvert() {
  if (auto* ads = gameObject().getComponent<AdManager_RewardedVideo>())
    ads->ShowInterstitialAd();
  else
    pg::logLine("GameController: no advert manager on ", gameObject().name);
}

void GameController::ReturnMenuFunction() {
  auto& p = prefs();
  const bool over = gameController_GameOver;
  const int championship = p.getInt("championshipMode");
  const bool oddPlayed = p.getInt("playedGameCount") % 2 != 0;
  if (championship == 1 || championship == 2) {
    if (!over && oddPlayed) showBetweenGamesAdvert();
    loadMenu();
    return;
  }
  if (p.getInt("tournamentMode") == 1) {
    if (over)
      loadMenu();
    else
      areyouSureReturnMenuinTournamentOpen();
    return;
  }
  if (!over) {
    const int exits = p.getInt("returnMenuCount") + 1;
    p.setInt("returnMenuCount", exits);
    const int played = p.getInt("playedGameCount");
    if (exits % 3 == 0 && (played == 0 || played % 2 != 0)) showBetweenGamesAdvert();
  }
  loadMenu();
}

void GameController::openPrompt(pg::GameObject* panel) {
  if (!panel) return;
  panel->setActive(true);
  fx::fadeTo(panel, 1, 0.3f);
}

void GameController::closePrompt(pg::GameObject* panel) {
  playClick();
  if (!panel) return;
  startCoroutine("panelDeaktif", pg::Ref<pg::GameObject>(panel));
  fx::fadeTo(panel, 0, 0.3f);
}

void GameController::areyouSureReturnMenuinTournamentOpen() { openPrompt(areYouSureExit_TounamentPanel.get()); }

void GameController::z_areyouSureReturnMenuinTournamentYes() {
  if (prefs().getInt("playedGameCount") % 2 != 0) showBetweenGamesAdvert();
  loadMenu();
}

void GameController::z_areyouSureReturnMenuinTournamentClose() { closePrompt(areYouSureExit_TounamentPanel.get()); }

void GameController::RestartRound() {
  if (playerCount == 1 && !gameController_GameOver) {
    const int left = prefs().getInt("localPlayer_RematchAvailableCount");
    if (left < 1) {
      rematchVideoPanelOpen();
      return;
    }
    prefs().setInt("localPlayer_RematchAvailableCount", left - 1);
  }
  reloadGame();
}

void GameController::rematchVideoPanelOpen() {
  if (rematchVideoOpenFlag) return;
  rematchVideoOpenFlag = true;
  openPrompt(rematchVideoPanel.get());
}

void GameController::rematchVideoPanelClose() {
  closePrompt(rematchVideoPanel.get());
  rematchVideoOpenFlag = false;
}

void GameController::rematchVideoNotWatched() { rematchVideoOpenFlag = false; }

void GameController::areYouSureWatchVideoOpen_Rematch() {
  playClick();
  rematchVideoPanelClose();
  openPrompt(areYouSureWatchAdsPanel_Rematch.get());
}

void GameController::areYouSureWatchVideoClose_Rematch() {
  rematchVideoPanelClose();
  closePrompt(areYouSureWatchAdsPanel_Rematch.get());
}

void GameController::areYouSureWatchVideoOpen_3x() {
  playClick();
  openPrompt(areYouSureWatchAdsPanel_3x.get());
}

void GameController::areYouSureWatchVideoClose_3x() { closePrompt(areYouSureWatchAdsPanel_3x.get()); }

void GameController::externalRestartGame() { reloadGame(); }

void GameController::watchVideo3xGainGold() { startCoroutine(CoShowTweenMotion1(50, goldTarget(), 18, 3)); }

void GameController::checkAdAvailable() {
  if (prefs().getInt("playedGameCount") % 2 != 0) return;
  pg::logLine("ad time");
  showBetweenGamesAdvert();
}

pg::Routine GameController::panelDeaktif(pg::GameObject* g) {
  pg::Ref<pg::GameObject> target(g);
  // 0.3 scaled seconds; while the pause panel holds the time scale at 0 the
  // same span in real time, so a prompt closed during the pause still goes.
  auto& t = time();
  const double scaled0 = t.time(), real0 = t.unscaledTime();
  const double realSpan = 0.3 / (timeScale > 0 ? timeScale : 1.0f);
  co_await pg::waitUntil([&t, scaled0, real0, realSpan] {
    return t.time() - scaled0 >= 0.3 - 1e-6 || (t.timeScale() <= 0 && t.unscaledTime() - real0 >= realSpan - 1e-6);
  });
  if (auto* o = target.get()) {
    o->setActive(false);
    // Its fade and its buttons' slides end where they were going.
    fx::finishTransitions(o);
  }
}

// =====================================================================================
// Seat helpers

namespace {
// The per-seat fields, in seat order.
constexpr std::array<pg::Ref<APRController> GameController::*, 4> kSeatRagdolls{
    &GameController::Blue_, &GameController::Red_, &GameController::Green_, &GameController::Yellow_};
constexpr std::array<pg::Color GameController::*, 4> kSeatColors{
    &GameController::colorBlue, &GameController::colorRed, &GameController::colorGreen, &GameController::colorYellow};
size_t seatSlot(const Seat& seat) { return static_cast<size_t>(std::clamp(seat.index, 1, 4) - 1); }
}  // namespace

pg::Ref<APRController>& GameController::ragdollRef(const Seat& seat) { return this->*kSeatRagdolls[seatSlot(seat)]; }

APRController* GameController::ragdoll(const Seat& seat) const { return (this->*kSeatRagdolls[seatSlot(seat)]).get(); }

std::string GameController::seatDisplayName(const Seat& seat) const {
  if (seat.index == 1) return prefs().getString("localUsername_Player1");
  const std::string key = playerCount == 1 ? "localBotname_Player" + std::to_string(seat.index - 1)
                                           : "localUsername_Player" + std::to_string(seat.index);
  return prefs().getString(key);
}

pg::Color GameController::seatColor(const Seat& seat) const { return this->*kSeatColors[seatSlot(seat)]; }

}  // namespace game
