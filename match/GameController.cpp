/*
 * Sets up a match scene, keeps the points of the ragdoll maps and drives their small cues:
 * floating texts, fail labels, indicators, shakes and sounds. Control starts in awake, which finds
 * scene objects, then passes to start and startInit, which copy "gameType" and "playerCount" from
 * the preferences into fields before absent seats are switched off, because seatPlays decides from
 * those fields. Point reports arrive by colour name, run as routines, change a score through
 * scoreOf and then refresh the labels; on Soccer they also lead to a delayed reset. Routines are
 * started by string, so a routine's name has to match its entry in routineTable.
 */
#include "match/GameController.h"
#include "arena/FigureReferee.h"
#include "arena/StealController.h"
#include "match/GameControllerDetail.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "match/ColliderDisplayText.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/MatchTexts.h"
#include "menu/Level.h"
#include "minigames/CombatController.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ragdoll/HandContact.h"

namespace game {

using namespace gc_detail;

namespace {

// --- absent seats by map -------------------------------------------------------------

// Up to eight indices into SumoObjects, -1 padded.
struct Indices {
  // The -1 filling doubles as the end mark: the reader stops at the first negative, so a shorter
  // list needs no separate length.
  std::array<int8_t, 8> v{-1, -1, -1, -1, -1, -1, -1, -1};
  constexpr Indices() = default;
  // There is no bounds check on i. The table below is constexpr, so a list of more than eight
  // indices fails to compile instead of writing past the array.
  constexpr Indices(std::initializer_list<int> list) {
    int i = 0;
    for (int x : list) v[i++] = static_cast<int8_t>(x);
  }
};

// What goes off for one player count. The two masks are tested with hasSeat, while the index lists
// point straight into SumoObjects, whose order the scene decides.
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

// A row's columns are picked by "playerCount" minus one, and four people have no column because no
// seat is absent. On Combat with two people the second column applies: two sticks go inert,
// entries 5, 7, 10 and 11 are hidden, then the ammunition indicators of the same two seats.
// Reordering SumoObjects in a scene means changing these numbers too.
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

// True when one of the row's names fits the game type.
bool rowMatches(const SwitchOffRow& row, std::string_view gameType) {
  for (auto m : row.maps) {
    // Unused cells are skipped first; otherwise an empty game type would equal them and match
    // nearly the whole table.
    if (m.empty()) continue;
    // The comparison with the marker binds before the "?", so "1P" asks the map predicate while
    // another name is compared as text.
    if (m == kOnePersonMarker ? maps::isOnePerson(gameType) : m == gameType) return true;
  }
  return false;
}

// Zero-based slot for the per-seat arrays. Clamping keeps a stray index inside them: 0 gives slot
// 0 and 7 gives slot 3.
size_t seatSlot(const Seat& seat) { return static_cast<size_t>(std::clamp(seat.index, 1, 4) - 1); }

// --- floating-text seats -------------------------------------------------------------

bool hudSeatAllowed(std::string_view gameType, int count, const Seat& seat, bool taunt) {
  if (count < 1 || count > 4) return false;
  // One-person Soccer is settled before the general rules: names go to seats 1 and 2, taunts are
  // let through up to seat 3.
  if (gameType == maps::Soccer && count == 1) return seat.index <= (taunt ? 3 : 2);
  if (!maps::isGameScene(gameType)) return false;
  return seatInPlay(count, seat.index);
}


}  // namespace

// =====================================================================================
// Routine table

const pg::RoutineTable* GameController::routineTable() const {
  // Built on the first call and then shared by every controller, as a function-local static is
  // initialised once. The strings are what startCoroutine and outside callers use, so renaming a
  // method means updating its string and those callers together.
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t{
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
      // Series endings.
      pg::entry("championShipGameEnd", &GameController::championShipGameEnd),
      pg::entry("championShipNextGameStarting", &GameController::championShipNextGameStarting),
      pg::entry("championShipGameOverFlagHandler", &GameController::championShipGameOverFlagHandler),
      pg::entry("partyModeContinue", &GameController::partyModeContinue),
      // Figure-game rounds and the Reflex fish.
      pg::entry("sumoGameRoundEndNum", &GameController::sumoGameRoundEndNum),
      pg::entry("soccerGameRoundNum", &GameController::soccerGameRoundNum),
      pg::entry("stealGameRoundNum", &GameController::stealGameRoundNum),
      pg::entry("stealGameRoundNum2", &GameController::stealGameRoundNum2),
      pg::entry("restaurantGameRoundNumNeg", &GameController::restaurantGameRoundNumNeg),
      pg::entry("chickenGameRoundNum", &GameController::chickenGameRoundNum),
      pg::entry("basketballGameRoundNum", &GameController::basketballGameRoundNum),
      pg::entry("startRunGameInit", &GameController::startRunGameInit),
      pg::entry("fishUpdate", &GameController::fishUpdate),
      pg::entry("fishSpawn", &GameController::fishSpawn),
      pg::entry("resetFishesNum", &GameController::resetFishesNum),
    };
    // Each figure game's end entry and routine, by the names in its row.
    addFigureEntries(t);
    return t;
  }();
  return &table;
}

// =====================================================================================
// Creation, scene start and set-up

void GameController::awake() {
  // Assigned at creation, so these values replace the header's defaults of 1.5, 1.0 and 0.25 for
  // the whole game.
  constBot_Easy_MultipleFactor = 1.75f;
  constBot_Normal_MultipleFactor = 1.0f;
  constBot_Hard_MultipleFactor = 0.05f;

  // A developer switch: only a set "testMode" setting turns it on.
  testMode = engine().settings().getBool("testMode", false);
  // The test values go into the stored preferences, not just into fields, so startInit reads them
  // like a choice made in the menu. With the default gameTime of 90 the clock becomes 190.
  if (testMode) {
    prefs().setString("gameType", std::string(maps::Party));
    prefs().setInt("playerCount", 1);
    gameTime += 100;
  }

  auto& sc = scene();
  // Inactive objects are searched as well, since a panel that begins switched off would be missed
  // by a search of active ones.
  rematchVideoPanel = sc.findIncludingInactive("clickRematchVideoPanel");
  areYouSureExit_TounamentPanel = sc.findIncludingInactive("areYouSureExit_TounamentPanel");
  if (auto* p = areYouSureExit_TounamentPanel.get()) p->setActive(false);

  CSH = gameObject().getComponent<ChampionshipInGameHandler>();
  IGCustomization = gameObject().getComponent<inGameCustomization>();
  xpPrefab1 = sc.findIncludingInactive("xpPrefab1");
  xpTextObject = sc.findIncludingInactive("levelbar_Top");

  // A tournament match may not be replayed, so its end-panel rematch button is disabled here. A
  // scene without that button just logs a line.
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
  // With the default scale of 1.4, game time runs 1.4 seconds for each real second.
  time().setTimeScale(timeScale);
  rematchVideoOpenFlag = false;
  startInit();
  startCoroutine("checkHatNum");
}

// Order matters here: gameType and playerCount must both be filled before switchOffAbsentSeats,
// which reaches seatPlays and its tests on those fields.
void GameController::startInit() {
  auto& p = prefs();
  deadHudInfo();
  gameType = p.getString("gameType");

  // Shadows of absent seats, on every map.
  const int keyCount = p.getInt("playerCount");
  // Both steps may come back null, on a map without ragdolls or for a ragdoll without a projector;
  // then nothing is hidden.
  auto hideShadow = [this](SeatColor c) {
    if (auto* r = ragdoll(seat(c)))
      if (auto* sh = r->shadowProjector.get()) sh->setActive(false);
  };
  // One person keeps the shadows because bots can fill the other seats, and four people leave no
  // seat empty, so just 2 and 3 are handled.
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

// Works in two passes. The table first silences sticks and hides listed objects for the current
// map; afterwards, on mini-games, seats that seatPlays rejects are removed altogether. Both passes
// can touch the same seat.
void GameController::switchOffAbsentSeats() {
  for (const auto& row : kSwitchOffTable) {
    // Read again for every row, as the menu may have changed it meanwhile.
    const std::string type = prefs().getString("gameType");
    // The loop goes on after a match, so a map that fits both the one-person row and a row of its
    // own gets both treatments.
    if (!rowMatches(row, type)) continue;
    // Cleared on a matching row before the count is checked, so a four-person game gets it too.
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
    // Hides listed objects until the -1 end mark. An index past the list or an empty entry is
    // logged and passed over, so one gap in the scene does not keep the later entries visible.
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
      // The indicators hang off the seat's tank: ragdoll, tank object, then its CombatController.
      // A break anywhere in that chain ends in the single log line below.
      auto* tank = r ? r->thisTankPlayerObject.get() : nullptr;
      auto* combat = tank ? tank->getComponent<CombatController>() : nullptr;
      if (!combat) {
        pg::logLine("GameController: seat ", s.name, " has no tank with ammunition indicators; skipped");
        continue;
      }
      for (auto& ui : combat->ammoUIs)
        if (auto* o = ui.get()) o->setActive(false);
    }
    // PushCars is the one map that fills this list: entries 22 and 23 with two people, 23 with
    // three.
    hideEntries(col.lateEntries);
  }

  // The table switches off sticks and badges only; a seat nobody plays would
  // still stand, move and score in the arena, so its character leaves too.
  if (!maps::isMiniGame(prefs().getString("gameType"))) return;
  for (const auto& s : seats())
    if (!seatPlays(s)) takeSeatOutOfPlay(s);
}

// Rules run from the most specific to the general. A FigureReferee with a row decides alone; then
// comes the Soccer exception, then scenes that are not mini-games, where everyone plays, and last
// the common rule by player count.
bool GameController::seatPlays(const Seat& seat) const {
  if (const auto* referee = gameObject().getComponent<FigureReferee>(); referee && referee->row())
    return referee->seatPlays(seat.index);
  // One-person Soccer is one against one: the person and the seat-2 bot.
  if (gameType == maps::Soccer && playerCount == 1) return seat.index <= 2;
  if (!maps::isMiniGame(gameType)) return true;
  return seatInPlay(playerCount, seat.index);
}

// Hides the seat's HUD even when no ragdoll exists, as on figure games.
void GameController::takeSeatOutOfPlay(const Seat& seat) {
  for (auto& o : seatHudObjects[seatSlot(seat)])
    if (auto* obj = o.get()) obj->setActive(false);
  // Inactive, the body leaves the physics world and the drawing, riders' guns with it.
  if (auto* r = ragdoll(seat)) {
    // The table pass may have disabled this stick already, so the call has to tolerate being
    // repeated.
    r->disableThisJoystick();
    r->gameObject().setActive(false);
  }
}

// =====================================================================================
// Points of the ragdoll maps

int& GameController::scoreOf(const Seat& seat) {
  // Returns a reference, so callers raise or lower the stored field directly. An index other than
  // 1, 2 or 3 lands on the fourth score.
  switch (seat.index) {
    case 1: return _1Player_P1_Score;
    case 2: return _1Player_P2_Score;
    case 3: return _1Player_P3_Score;
    default: return _1Player_P4_Score;
  }
}

// Reports from maps that are not multi-seat are dropped here. The rest runs as a routine because a
// Soccer goal has to wait before its reset.
void GameController::GameController_GameRound(std::string Winner) {
  if (maps::isMultiSeat(prefs().getString("gameType"))) startCoroutine("GameController_GameRoundNum", Winner);
}

void GameController::GameController_GameRoundNeg(std::string Loser) {
  if (maps::isMultiSeat(prefs().getString("gameType"))) startCoroutine("GameController_GameRoundLoseNum", Loser);
}

// Rewrites the labels from the score fields, so a label left stale by an earlier change is
// corrected too. Missing labels are skipped.
void GameController::writeScoreLabels() {
  for (const auto& s : seats()) {
    const size_t i = static_cast<size_t>(s.index - 1);
    if (i < sumoScoreUIObects.size())
      if (auto* label = sumoScoreUIObects[i].get()) fx::setText(label, std::to_string(scoreOf(s)));
  }
}

// Null when the scene has no label for the seat; scorePop accepts that.
pg::GameObject* GameController::scoreLabel(const Seat& s) const {
  const size_t i = static_cast<size_t>(s.index - 1);
  return i < sumoScoreUIObects.size() ? sumoScoreUIObects[i].get() : nullptr;
}

// Counts the point, gives its feedback and, on Soccer, announces the goal and schedules the reset.
// The name is taken by value because a routine can outlive its caller's string.
pg::Routine GameController::GameController_GameRoundNum(std::string Winner) {
  static constexpr std::array<const char*, 4> kTaunts{"Easy", ":D", "EZ PZ", "Hahaha"};
  const std::string type = prefs().getString("gameType");
  for (const auto& s : seats()) {
    if (s.name != Winner) continue;
    // Ends the whole routine, not just this pass of the loop: labels, banner and Soccer reset are
    // skipped as well.
    if (!seatPlays(s)) {
      pg::logLine("GameController: seat ", s.name, " is not in play; its point is not counted");
      co_return;
    }
    ++scoreOf(s);
    scorePop(scoreLabel(s), pg::Color::green());
    if (auto* r = ragdoll(s)) r->PlayScoreSound();
    // The upper bound must be exclusive, since kTaunts has indices 0 to 3. Chicken scores without
    // a taunt.
    if (type != maps::Chicken) createHudTextsHumiliate(Winner, kTaunts[random().range(0, 4)]);
    hapticPulse();
  }
  writeScoreLabels();
  if (type != maps::Soccer) co_return;
  _scoredInfoUpdate(Winner);
  PlayStartCheerChime();
  // A second goal inside the reset's wait joins the reset already coming.
  if (soccerResetPending_) co_return;
  // Raised before the wait and lowered after it. Goals at 0 and 1 seconds both count and both show
  // the banner, yet one reset follows, at 1.5 seconds. If the flag stayed up, later goals would
  // bring no reset.
  soccerResetPending_ = true;
  co_await pg::wait(1.5f);
  soccerResetPending_ = false;
  soccerReset();
}

// Puts players and ball back for the next kick-off.
void GameController::soccerReset() {
  int n = 0;
  // One person still means two players on the pitch, the second being a bot. A count outside 1 to
  // 4 resets no player, but the ball is put back all the same.
  switch (playerCount) {
    case 1:
    case 2: n = 2; break;
    case 3: n = 3; break;
    case 4: n = 4; break;
    default: n = 0;
  }
  for (int i = 0; i < n; ++i)
    if (auto* r = ragdoll(seats()[i])) r->resetPlayer();
  // A second pass, so no hand lets go until each player on the pitch has been reset.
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
  // Raised after players and ball are back; any earlier and a goal could be allowed while the ball
  // still lies where it was scored.
  soccerGameCanGoal = true;
  startIndicatorPlayer();
}

// Counterpart of GameController_GameRoundNum for a lost point. There is no lower limit, so a score
// of 0 becomes -1.
pg::Routine GameController::GameController_GameRoundLoseNum(std::string Loser) {
  for (const auto& s : seats()) {
    if (s.name != Loser || !seatPlays(s)) continue;
    --scoreOf(s);
    scorePop(scoreLabel(s), pg::Color::red());
    if (auto* r = ragdoll(s)) r->PlayScoreNegSound();
    hapticPulse();
  }
  writeScoreLabels();
  // This routine waits for nothing; the co_return is what makes the function a coroutine that
  // startCoroutine can run.
  co_return;
}

// Flashes a score label and its parent sprite, then lets both fade back.
void GameController::scorePop(pg::GameObject* label, pg::Color flash) {
  if (!label) return;
  auto* backing = label->parent();
  // Both colours are read before the flash overwrites them, because they are the targets of the
  // fades below.
  const pg::Color labelBefore = fx::labelColor(label);
  const pg::Color backingBefore = backing ? fx::spriteColor(backing) : pg::Color::white();
  // The label jumps to nine times its resting scale of 0.81414 and shrinks back to it within 0.15
  // seconds.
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
  // A status of 0 means vibration is on; other values silence it.
  if (prefs().getInt("currentSelectedHaptic_Status") == 0) fx::vibrate(prefs().getInt("currentHaptic_Factor"));
}

// Starts the banner's slide and then dresses it in the scorer's name and colour. An unknown name
// still slides the banner but leaves its text and colours as they were.
void GameController::_scoredInfoUpdate(const std::string& scoredName) {
  startCoroutine("_scoredInfoUpdateNum");
  auto* banner = scoredInfoLabel.get();
  if (!banner) return;
  // This child takes the colour only; its own wording stays.
  auto* childT = banner->transform().find("scoredInfoLabelScoredText");
  const Seat* s = seatByName(scoredName);
  if (!s) return;
  const pg::Color c = seatColor(*s);
  fx::setLabelColor(banner, c);
  if (childT) fx::setLabelColor(&childT->gameObject(), c);
  fx::setText(banner, seatDisplayName(*s));
}

// Slides the banner to the middle, holds it and sends it off, leaving to alternating sides: the
// first exit goes to -1500, the next to 1500.
pg::Routine GameController::_scoredInfoUpdateNum() {
  const bool online = prefs().getInt("isMultiplayer_") != 0;
  if (!online)
    if (auto* b = scoredInfoLabel.get()) fx::moveLocalTo(b, {0, 70, 0}, 0.6f, &easeCurveIn);
  // The wait counts from the start of the 0.6-second slide, not from its end, so the banner rests
  // for less than 1.25 seconds.
  co_await pg::wait(1.25f);
  if (prefs().getInt("isMultiplayer_") != 0) co_return;
  // Fetched again because the banner may have been destroyed during the wait; a pointer kept from
  // before could dangle.
  auto* b = scoredInfoLabel.get();
  const float x = scoredRightSide ? 1500.0f : -1500.0f;
  if (b) fx::moveLocalTo(b, {x, 70, 0}, 0.6f, &easeCurveOut);
  scoredRightSide = !scoredRightSide;
}

// =====================================================================================
// Floating texts and fail labels

ColliderDisplayText* GameController::hudText(const Seat& s) const {
  // Steal_C carries the texts on other maps too. The index is used without clamping, so it must be
  // 1 to 4, and a missing link anywhere gives null.
  auto* steal = Steal_C[s.index - 1].get();
  if (!steal) return nullptr;
  auto* t = steal->gameObject().transform().find("HudText");
  return t ? t->gameObject().getComponent<ColliderDisplayText>() : nullptr;
}

void GameController::createHudTexts(const std::string& name_1, const std::string& name_2,
                                    const std::string& name_3, const std::string& name_4) {
  pg::logLine("Trying create hud texts ", name_1, " - ", name_2, " - ", name_3, " - ", name_4);
  // Pointers avoid copying the names; they stay valid because the parameters outlive this array.
  // Position 0 belongs to seat 1.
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

// Shows a white taunt over one seat, subject to the map and player-count rules of hudSeatAllowed.
void GameController::createHudTextsHumiliate(const std::string& Winner, const std::string& humiliateText) {
  const Seat* s = seatByName(Winner);
  if (!s || !hudSeatAllowed(prefs().getString("gameType"), playerCount, *s, true)) return;
  if (auto* h = hudText(*s)) h->createHudTextHmmHumiliate(humiliateText, pg::Color::white());
}

// Grey variant for a stunned seat. It needs just a known name and a "HudText", without asking
// hudSeatAllowed.
void GameController::createHudTextsHumiliateStunned(const std::string& Winner, const std::string& humiliateText) {
  const Seat* s = seatByName(Winner);
  if (!s) return;
  if (auto* h = hudText(*s)) h->createHudTextHmmHumiliate(humiliateText, {0.5f, 0.5f, 0.5f, 1});
}

void GameController::deadHudInfo() {
  deadText = texts::dead(fx::systemLanguage());
  // Labels sit at 4 to 7; the first four entries are sprites and take no text.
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
  // Plays copies and leaves the templates untouched for the next round. The loop stops at
  // whichever is smaller, the seats in play or the templates present.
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
  // A seat owns a sprite and a label four places further on: Green, seat 3, uses entries 2 and 6.
  for (size_t i : {size_t(s->index - 1), size_t(s->index + 3)}) {
    if (i >= failIndicators.size() || !failIndicators[i]) continue;
    auto* o = failIndicators[i].get();
    o->setActive(true);
    // The fade ends at zero opacity with the object still active, so resetFailIndicatorPlayer is
    // what readies it for another report.
    fx::fadeTo(o, 0, 0.75f);
  }
}

// Undoes failIndicatorPlayer for the same sprite and label.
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

// Swaps the seat's tutorial arrow for its tick; either icon may be missing.
void GameController::clickTutorialDone(const std::string& playerColor) {
  const Seat* s = seatByName(playerColor);
  if (!s) return;
  const size_t i = s->index - 1;
  if (i < tutorialArrowIcons.size() && tutorialArrowIcons[i]) tutorialArrowIcons[i]->setActive(false);
  if (i < tutorialTickIcons.size() && tutorialTickIcons[i]) tutorialTickIcons[i]->setActive(true);
}

// Hides arrow and tick alike, so a seat that had already earned its tick loses it.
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
// A lighter shake than ShakeCam: 0.2 against 1.35 and half the strength.
void GameController::ShakeCamDirek() {
  if (auto* cam = MainCam.get()) fx::shakePosition(cam, 0.2f, uniform(0.5f), 6, 10);
}

namespace {
// A throttled cue: plays when at least 0.1 game seconds passed since the last accepted one.
bool throttleAccepts(float& last, float now) {
  // A refused cue leaves the stamp alone. With hits at 1.00, 1.06 and 1.12 the first and third
  // play; moving the stamp on refusal would silence a steady stream entirely.
  if (now - last < 0.1f) return false;
  last = now;
  return true;
}
}  // namespace

void GameController::playBallHitSound() {
  // Effects are checked first, so muted hits do not move the stamp.
  if (effectsOn() && throttleAccepts(lastBallHit, static_cast<float>(time().time()))) playCue(ballHitSound, 1.0f);
}
// Has its own stamp, so the two ball cues cannot block one another.
void GameController::playBallHitCollideSound() {
  if (effectsOn() && throttleAccepts(lastBallHitCollide, static_cast<float>(time().time())))
    playCue(ballHitCollideSound, 1.0f);
}
// Needs isAI to be set besides the usual checks, and plays at 0.4 volume.
void GameController::playGameClick() {
  if (effectsOn() && isAI && throttleAccepts(lastPlayerClick, static_cast<float>(time().time())))
    playCue(gameClickSound, 0.4f);
}
void GameController::playGameClick2(const std::string&) {}
void GameController::playClick() { playCue(clickSound, 1.0f); }

// =====================================================================================
// Seat helpers

namespace {
// The per-seat fields, in seat order.
constexpr std::array<pg::Ref<APRController> GameController::*, 4> kSeatRagdolls{
    &GameController::Blue_, &GameController::Red_, &GameController::Green_, &GameController::Yellow_};
// Same seat order as the ragdolls above, since seatSlot indexes both arrays.
constexpr std::array<pg::Color GameController::*, 4> kSeatColors{
    &GameController::colorBlue, &GameController::colorRed, &GameController::colorGreen, &GameController::colorYellow};
}  // namespace

// Hands out the field itself, so a caller can replace the seat's ragdoll; the const version below
// yields just the pointer, which may be null.
pg::Ref<APRController>& GameController::ragdollRef(const Seat& seat) { return this->*kSeatRagdolls[seatSlot(seat)]; }

APRController* GameController::ragdoll(const Seat& seat) const { return (this->*kSeatRagdolls[seatSlot(seat)]).get(); }

// Bots are numbered from the second seat. With one person, seat 3 reads "localBotname_Player2" and
// falls back to "BOT 2"; with three people it reads "localUsername_Player3" and falls back to
// "PLAYER 3".
std::string GameController::seatDisplayName(const Seat& seat) const {
  const bool bot = playerCount == 1 && seat.index > 1;
  const std::string key = seat.index == 1 ? std::string("localUsername_Player1")
                          : bot           ? "localBotname_Player" + std::to_string(seat.index - 1)
                                          : "localUsername_Player" + std::to_string(seat.index);
  std::string name = prefs().getString(key);
  // No name stored (a game opened directly, or a name field left empty): the
  // banner still says who won, as the settings' name fields are captioned.
  if (name.empty()) name = bot ? "BOT " + std::to_string(seat.index - 1) : "PLAYER " + std::to_string(seat.index);
  return name;
}

pg::Color GameController::seatColor(const Seat& seat) const { return this->*kSeatColors[seatSlot(seat)]; }

}  // namespace game
