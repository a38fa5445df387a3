/*
 * Pauses and resumes the game, leaves for the menu and starts a round again, with fading prompts
 * where the player has to confirm or watch a video. stopFunction sets the time scale to 0 and
 * contiuneFunction puts timeScale back; the two move the same three buttons in and out. Stored
 * counts decide when an advert is asked for and whether a rematch is free. Prompts share
 * openPrompt and closePrompt, and panelDeaktif switches a faded panel off.
 */
#include "match/GameController.h"

#include "match/MatchFx.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GameTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

// =====================================================================================
// Pause, return and rematch

void GameController::makeButtonUnusable(pg::GameObject* button) { fx::makeButtonInert(button); }

void GameController::stopFunction() {
  if (auto* panel = ingamePanel.get()) panel->setActive(true);
  auto& p = prefs();
  const int championship = p.getInt("championshipMode");
  // In a series the rematch button goes dead. makeButtonInert removes its Button component, so
  // resuming does not bring it back.
  const bool dim = championship == 1 || championship == 2 || p.getInt("tournamentMode") == 1 ||
                   (championship == 0 && p.getInt("partyMode") == 1);
  if (dim)
    if (auto* b = scene().find("rematchButton")) makeButtonUnusable(b);
  // A multiplayer game returns here, before the time scale is touched, so it runs on behind the
  // panel.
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
  // The odd count complements checkAdAvailable, which asks for an advert at even counts when a
  // game ends: a 4th finished game has had its advert, so leaving the next one asks for none.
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
    // Counted exits 3, 6 and 9 qualify, but not with an even played count above 0: exit 3 after 4
    // games asks for none, after 0 or 5 it does. The menu loads either way.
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
  // The panel must stay active while it fades; panelDeaktif waits the same 0.3 before it switches
  // it off.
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
  // Only an unfinished game with playerCount 1 uses up the allowance. With 1 left it drops to 0
  // and the scene reloads; with 0 left the video panel opens and nothing reloads.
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
  // While the flag is set a second press does not start the fade again. Closing the panel or
  // rematchVideoNotWatched clears it.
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

// For a game that paid 25, these 50 bring the total to 75, three times the pay. Effect 3 selects
// the PlayGoldBigWin_3x sound.
void GameController::watchVideo3xGainGold() { startCoroutine(CoShowTweenMotion1(50, goldTarget(), 18, 3)); }

void GameController::checkAdAvailable() {
  if (prefs().getInt("playedGameCount") % 2 != 0) return;
  pg::logLine("ad time");
  showBetweenGamesAdvert();
}

pg::Routine GameController::panelDeaktif(pg::GameObject* g) {
  // Held as a Ref, because the panel can be destroyed during the wait.
  pg::Ref<pg::GameObject> target(g);
  // 0.3 scaled seconds; while the pause panel holds the time scale at 0 the
  // same span in real time, so a prompt closed during the pause still goes.
  auto& t = time();
  const double scaled0 = t.time(), real0 = t.unscaledTime();
  // The real time that 0.3 scaled seconds take at the game's speed: with timeScale 1.5 it is 0.2.
  // A timeScale of 0 or less counts as 1, which avoids dividing by zero.
  const double realSpan = 0.3 / (timeScale > 0 ? timeScale : 1.0f);
  co_await pg::waitUntil([&t, scaled0, real0, realSpan] {
    // The real-time test counts only while the time scale is 0 or less, so in a running game
    // slowed time is waited out in full; 1e-6 absorbs rounding.
    return t.time() - scaled0 >= 0.3 - 1e-6 || (t.timeScale() <= 0 && t.unscaledTime() - real0 >= realSpan - 1e-6);
  });
  if (auto* o = target.get()) {
    o->setActive(false);
    // Its fade and its buttons' slides end where they were going.
    fx::finishTransitions(o);
  }
}

}  // namespace game
