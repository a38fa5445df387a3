/*
 * Drives the opening of a match, from the timed countdown to the point where clock, controls,
 * names and bots are live. StartGame is the spine: it waits for fixed moments counted from
 * countdownStart_, and at the go step it sets GAMESTARTED_ and starts the clock before the later
 * steps reveal the controls and switch on the bots. Longer jobs, such as the clock and the theme
 * loop, are launched by name through startCoroutine and run beside it. Player count, names and the
 * sound switch come from the preferences, while several map choices use the gameType member.
 */
#include "match/GameController.h"

#include <cstdint>
#include <initializer_list>

#include "arena/StealController.h"
#include "match/GameControllerDetail.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/MatchTexts.h"
#include "outfits/inGameCustomization.h"
#include "outfits/FigureHatSet.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"

namespace game {

using namespace gc_detail;

namespace {

// --- bots by map, for one-person play ---------------------------------------------------

enum class BotFlag { None, OnePerson, MultiSeat };
// The flag picks which ragdoll switch is set, and the mask picks the seats that get it. Bit 0
// belongs to seat 1, which is in no row, so that seat stays with the person playing.
struct BotRow {
  BotFlag flag;
  uint8_t seatsMask;
};

// The order matters: Soccer is tested before the general multi-seat rule so that it gets a single
// opponent. PushCars falls through to None because switchOnBots deals with it before asking for a
// row. R | G | Y is 14: for seat 1, 14 >> 0 ends in a 0 bit, and for seat 3, 14 >> 2 is 3, which
// ends in a 1 bit.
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

}  // namespace

// =====================================================================================
// Countdown

void GameController::popIn(pg::GameObject* obj, float alpha, float scale, float duration) {
  // Also serves to pop things out, with alpha and scale 0. A null object is skipped, so an absent
  // label leaves the countdown's timing unchanged.
  if (!obj) return;
  fx::fadeTo(obj, alpha, duration);
  fx::scaleTo(obj, uniform(scale), duration);
}

// Each deadline is absolute: the labels change at t0 + 0.25, 1.10 and 1.95, the last one leaves at
// 2.80, go falls at 3.00, and the controls and bots follow at 3.25 and 3.50. A late frame
// therefore delays its own step without pushing back the rest. Without _321Mode all of this is
// skipped, including GAMESTARTED_, the clock and the bots, and just the cleanup and theme music
// run.
pg::Routine GameController::StartGame() {
  auto& t = time();
  const double t0 = countdownStart_;
  float popScale = 0;
  if (_321Mode) {
    // Must be set before revealTutorialAndControls, which uses it to limit the tutorial arrows.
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
    // The extra 0.2 matches the fade of the last label, so GO appears once that label has gone.
    const double go = t0 + 0.25 + 3 * interval + 0.2;
    co_await waitUntilScaled(t, go);

    // The go step.
    popIn(StarterTimerGO.get(), 1, popScale, 0.2f);
    if (isThisGameContainsTimeEnd) {
      // Set before startClock launches the clock routine, and to the nominal go time instead of
      // the current one, so a late frame does not shift it.
      clockDeadline_ = go;
      startClock();
    }
    if (auto* o = StarterShadow.get()) fx::fadeTo(o, 0, 0.2f);
    GAMESTARTED_ = true;
    // The Reflex figure game's fish start jumping with the game.
    if (gameType == figures::row("reflexGameEnd").type) startCoroutine("fishUpdate");
    if (auto* b = Blue_.get(); b && b->playerCarMode) b->PlayLocalScoreSound();
    PlayStartCheerChime();
    PlayStartHorn();
    co_await waitUntilScaled(t, go + 0.25);

    revealTutorialAndControls();
    const bool one = playerCount == 1;
    // With one player, seats 2 to 4 show bot names; otherwise they show the stored user names.
    createHudTexts(prefs().getString("localUsername_Player1"),
                   prefs().getString(one ? "localBotname_Player1" : "localUsername_Player2"),
                   prefs().getString(one ? "localBotname_Player2" : "localUsername_Player3"),
                   prefs().getString(one ? "localBotname_Player3" : "localUsername_Player4"));
    co_await waitUntilScaled(t, go + 0.5);

    switchOnBots();
    // From here popScale is the size GO shrinks to; without _321Mode it is 0 already.
    popScale = 0;
  }
  co_await pg::endOfFrame();

  // GO is left out because it is still to fade; it is destroyed at the end, after a 0.25 wait that
  // outlasts its 0.2 fade.
  for (auto* r : {&StarterTimer, &StarterTimer_, &StarterTimer__, &StarterShadow})
    if (auto* o = r->get()) scene().destroy(o);
  if (gameTrickOpen) startCoroutine("gameTrickRoutin");
  co_await pg::wait(0.25f);

  popIn(StarterTimerGO.get(), 0, popScale, 0.2f);
  co_await pg::wait(0.25f);

  PlayStartThemeLoop();
  if (auto* o = StarterTimerGO.get()) scene().destroy(o);
}

// Without a clock object the routine that counts the time is never started, so the match goes on
// untimed.
void GameController::startClock() {
  gameTimeObject = scene().find("gameTimer");
  auto* clock = gameTimeObject.get();
  if (!clock) {
    pg::logLine("GameController: no \"gameTimer\" in ", scene().name(), "; the game runs without a clock");
    return;
  }
  if (auto* sprite = clock->transform().find("Sprite")) fx::setSpriteEnabled(&sprite->gameObject(), true);
  // Sets the opening text only; a gameTime not listed here leaves the label as it was.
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
    // The i < 4 test has to stand before seats()[i], since the icon list may be longer than the
    // seats. Against bots only the first arrow is shown.
    for (size_t i = 0; i < tutorialArrowIcons.size(); ++i)
      if (auto* o = tutorialArrowIcons[i].get(); o && (!isAI || i == 0) && i < 4 && seatPlays(seats()[i]))
        o->setActive(true);
  }
  for (auto& r : startSparkles)
    if (auto* o = r.get()) o->setActive(true);
  if (auto* o = playerControlButtonsPanel.get()) fx::fadeTo(o, 1, 0.25f);
  // -1 means the map has no button group to reveal, and the size check covers scenes with fewer
  // entries.
  int group = -1;
  if (revealsButtonGroupOne(gameType))
    group = 1;
  else if (gameType == maps::PushCars)
    group = 0;
  if (group >= 0 && group < static_cast<int>(controlButtons.size()))
    if (auto* o = controlButtons[group].get()) fx::tweenFade(o, 1, 0.1f);
}

// PushCars sets its flag on every seat's ragdoll whatever the player count, but starts the driving
// routine only for seats 2 and up in one-person play. Other maps get bots in one-person play
// alone.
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
  // A map without bots yields mask 0, so the loop passes over every seat.
  const BotRow row = botRowFor(type);
  for (const auto& s : seats()) {
    if (!hasSeat(row.seatsMask, s)) continue;
    auto* r = ragdoll(s);
    if (!r) continue;
    if (row.flag == BotFlag::OnePerson) r->botMode = true;
    if (row.flag == BotFlag::MultiSeat) r->botMode_234Players = true;
  }
}

// Loops by starting itself again after each clip length. The effects switch is read on every
// round, so turning it off lets the current clip finish and then ends the loop until
// PlayStartThemeLoop is called again.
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

// A preference of 0 asks for the joystick canvas; Combat and ShootingRange share one key.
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
  // Held as a Ref and tested again after the long wait, because the label may be destroyed
  // meanwhile. Its colour is read before the tween so it can be restored: 1.5 seconds turning
  // white, about 4.1 holding, then 1 second back while it moves away.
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

// Only the first figure set with a group for this game type is dressed. The ragdoll hats are still
// checked after it, and the end panel is hidden here only when neither kind was found.
pg::Routine GameController::checkHatNum() {
  co_await pg::endOfFrame();
  // The figure set first: it finds its hat sources and the end-panel figures
  // only while they are active, and the ragdoll dressing switches both off.
  bool figuresDressed = false;
  const std::string type = prefs().getString("gameType");
  for (auto* set : gameObject().getComponents<FigureHatSet>())
    if (set->groupFor(type)) {
      set->checkHats();
      figuresDressed = true;
      break;
    }
  if (auto* hats = gameObject().getComponent<inGameCustomizationHats_4>())
    hats->checkHats();
  else if (!figuresDressed) {
    pg::logLine("GameController: no inGameCustomizationHats_4 on ", gameObject().name);
    // Nothing dresses this scene, yet its end panel must not stay over the game.
    if (auto* panel = scene().find("EndGamePanel")) panel->setActive(false);
  }
}

// The preference works in reverse: 0 means effects are on.
bool GameController::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

// With effects off the cue is dropped and the caller carries on, so a muted countdown keeps the
// same pace.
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

}  // namespace game
