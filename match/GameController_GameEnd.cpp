/*
 * Ends a game once and shows the result. A winner's name passes takeEndReport, then routeEnd reads
 * the stored mode and either updates the tournament flags, starts the normal end routine or starts
 * the championship one. The normal routine slows time, points the camera at the winner, opens the
 * end panel, pays gold and experience as flying icons and raises the played counts. Prefs carry
 * the modes and counts from scene to scene.
 */
#include "match/GameController.h"
#include "ragdoll/APRController.h"
#include "ragdoll/CameraController.h"

#include <cctype>
#include <initializer_list>

#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/MatchTexts.h"
#include "menu/GoldAnimation.h"
#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ragdoll/APRController.h"
#include "ragdoll/CameraController.h"

namespace game {

// =====================================================================================
// End of a game

void GameController::_GameController_GameEndFunction(std::string Winner) {
  if (!takeEndReport("end report", Winner)) return;
  for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow})
    if (auto* r = ragdoll(seat(c))) {
      r->botMode = false;
      r->botMode_234Players = false;
    }
  turnOffGameTimerCounter();
  routeEnd("_GameController_GameEndFunctionNum", Winner, nullptr);
}

// Returns true for the first acceptable report and stores its winner. A refused seat leaves
// endReported_ false, so a later valid report can still end the game.
bool GameController::takeEndReport(std::string_view what, const std::string& Winner) {
  // One end per game, whichever entry reports it (the clock, a level object, a
  // figure game): a later report must not pay, count, add standings or lower
  // the series count again.
  if (endReported_) {
    pg::logLine("GameController: the game has ended already; ", what, " \"", Winner, "\" ignored");
    return false;
  }
  // A name that seatByName does not know passes this test; that is how "Draw" gets through.
  if (const Seat* s = seatByName(Winner); s && !seatPlays(*s)) {
    pg::logLine("GameController: seat ", Winner, " is not in play and cannot win; ", what, " ignored");
    return false;
  }
  endReported_ = true;
  winner_ = Winner;
  return true;
}

// Tournament mode is tested first, so it wins over any championshipMode value. ownGameOver may be
// null, as it is for _GameController_GameEndFunction.
void GameController::routeEnd(std::string_view normalRoutine, const std::string& Winner, bool* ownGameOver) {
  if (prefs().getInt("tournamentMode") == 1) {
    setCompletedTournamentGameMenuFlag(Winner);
    return;
  }
  const int championship = prefs().getInt("championshipMode");
  if (championship == 0) {
    startCoroutine(normalRoutine, Winner);
  } else if (championship == 1 || championship == 2) {
    // championShipGameEnd does not set this flag, so it has to be set before the routine starts.
    gameController_GameOver = true;
    // A figure game's figures stop on their own game's flag.
    if (ownGameOver) *ownGameOver = true;
    startCoroutine("championShipGameEnd", Winner);
  }
}

pg::Routine GameController::_GameController_GameEndFunctionNum(std::string Winner) {
  startCoroutine("endSparklePlayNum");
  if (const Seat* s = seatByName(Winner)) retargetCamera(*s);
  gameController_GameOver = true;
  // A quarter of the game's own speed: a timeScale of 1.2 gives 0.3. showEndPanel restores the
  // full value after the wait.
  time().setTimeScale(timeScale * 0.25f);
  playEndGame();
  co_await pg::wait(1.0f);

  playerControlButtonsOut();
  // This has to come before slideEndButtons, which moves things on the panel that is switched on
  // here. With false, a winner in any seat has a banner.
  showEndPanel(Winner, false);
  slideEndButtons();
  endGameGoldAndXp(25, 0.05f);

  auto& p = prefs();
  // The count goes up before checkAdAvailable below, which tests whether it is even: a stored 3
  // becomes 4 and an advert is asked for, a stored 4 becomes 5 and none is.
  p.setInt("playedGameCount", p.getInt("playedGameCount") + 1);
  const std::string type = p.getString("gameType");
  if (maps::isMiniGame(type)) {
    const std::string key = type + "PlayedCount";
    p.setInt(key, p.getInt(key) + 1);
  }
  backButtonOutFunction();
  checkAdAvailable();
  if (p.getInt("partyMode") == 1) startCoroutine("partyModeContinue", Winner);
}

void GameController::slideOnEndPanel(const char* name, pg::Vec3 to, float seconds) {
  if (auto* o = scene().find(name))
    fx::moveLocalTo(o, to, seconds, &easeCurveIn);
  else
    pg::logLine("GameController: no \"", name, "\" on the end panel");
}

// Returns whether this result has a banner, not whether the banner object was found;
// slideOnEndPanel logs a missing one.
bool GameController::showEndPanel(const std::string& Winner, bool twoSeatBanners) {
  time().setTimeScale(timeScale);
  if (auto* panel = endgamePanel.get()) panel->setActive(true);
  if (auto* alphaTarget = scene().find("EndGamePanel")) fx::fadeTo(alphaTarget, 1, 0.7f);
  setWinnerName(Winner);
  const Seat* ws = seatByName(Winner);
  // With twoSeatBanners, a winner with index 3 has no banner and the result is false. A name that
  // is no seat has one only if it is "Draw".
  const bool hasBanner = ws ? (!twoSeatBanners || ws->index <= 2) : Winner == "Draw";
  if (hasBanner) slideOnEndPanel((ws ? std::string(ws->name) + "Wins" : std::string("DrawWins")).c_str(), {0, 224, 0}, 1.0f);
  return hasBanner;
}

void GameController::slideEndButtons() {
  slideOnEndPanel("menuButtonEndGame", {0, -20, 0}, 0.9f);
  slideOnEndPanel("rematchButtonEndGame", {0, -120, 0}, 0.9f);
  slideOnEndPanel("goldEndGame", {60, -232, 0}, 0.9f);
}

// Each part is optional: without a ragdoll the camera keeps its old APRRoot, and without the
// marker it keeps its old followZRef and a line is logged.
void GameController::retargetCamera(const Seat& seat) {
  CameraController* cam = camController.get();
  if (!cam) return;
  if (APRController* winner = ragdoll(seat)) cam->APRRoot = winner->Root;
  const std::string marker = std::string(seat.lower) + "Player_Pos_Ref";
  if (auto* ref = scene().find(marker))
    cam->followZRef = ref;
  else
    pg::logLine("GameController: no \"", marker, "\" for the camera to follow the winner");
}

void GameController::setWinnerName(const std::string& Winner) {
  if (const Seat* s = seatByName(Winner)) {
    std::string name = seatDisplayName(*s);
    // A game started without the menu has no names: the banner names the colour instead.
    if (name.empty())
      for (char ch : s->name) name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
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

// Callers pass the returned routine to startCoroutine. Of the three flights, this one carries an
// amount; the other two pass 0. The callback holds this, so the controller has to outlive the
// flight.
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

// The label's parent gives the position when there is one, because the label's own local position
// is relative to that parent. With no label the result is a default Vec3.
pg::Vec3 GameController::goldTarget() const {
  if (goldTextObjects.empty() || !goldTextObjects[0]) return {};
  auto* parent = goldTextObjects[0]->transform().parent();
  return parent ? parent->localPosition() : goldTextObjects[0]->transform().localPosition();
}

void GameController::endGameGoldAndXp(int gold, float xp) {
  // The end panel shows what this game pays (25 for most, 10 for some figure games).
  const std::string paid = "+" + std::to_string(gold);
  // The lookup includes inactive objects, so a label that is switched off still gets its text; a
  // gold of 25 shows as "+25".
  for (const char* name : {"golTextEndGame", "goldEndGame2"})
    if (auto* label = scene().findIncludingInactive(name)) fx::setText(label, paid);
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
  // One sparkle at a time: four entries take 4 x 0.15 = 0.6 before the last frame. An entry whose
  // object is gone still uses up its pause, so the rhythm holds.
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

}  // namespace game
