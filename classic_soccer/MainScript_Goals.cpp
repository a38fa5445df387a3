// MainScript: the goal and out sequences, their guards, the interstitial
// cadence, the reward fly-ins and the pitch cameras.
#include <string>

#include "classic_soccer/MainScript.h"

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/adsManager.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/crowdControl.h"
#include "classic_soccer/effectController.h"
#include "classic_soccer/effectControllerBall.h"
#include "classic_soccer/powerUps_.h"
#include "customization/Customization.h"
#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "minigames/goalScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// What differs between red's and blue's goal sequence.
struct Scorer {
  // Member pointer to the speed field this side's goal raises to kCheer and later returns to
  // kNormal, so one routine can serve both sides.
  float crowdControl::*crowdSpeed;
  const char* banner;
  const char* logLine;
  float replayLeaves;  // seconds the replay button takes to leave
};
constexpr Scorer kRedScores{&crowdControl::redCrowdSpeed, "redGoal", "red goal", 0.6f};
constexpr Scorer kBlueScores{&crowdControl::blueCrowdSpeed, "blueGoal", "blue goal", 0.85f};

// Scale of goalSprite while the banner shows. The sequence grows the sprite to this in 0.2 seconds
// and later shrinks it to zero.
constexpr pg::Vec3 kGoalSpriteShown{0.8481383f, 1.914153f, 0.7117156f};
// Every fly-in path ends here, in the local space of "UI Root".
constexpr pg::Vec3 kFlyInEnd{500, 290, 0};
// Flight times in seconds. Coins leave 0.25 seconds apart, so at normal speed about four are in
// the air at once.
constexpr float kCoinFlight = 1.0f, kXpFlight = 1.5f;
// A goal every this many in endless play asks for an interstitial.
constexpr int kEndlessAdEvery = 7;

// Gives null both when the object is missing and when it lacks the component, so callers need only
// one test.
template <class T>
T* componentOn(pg::Scene& s, const char* object) {
  auto* o = s.find(object);
  return o ? o->getComponent<T>() : nullptr;
}

template <class T>
T* componentOnTag(pg::Scene& s, const char* tag) {
  auto* o = s.findWithTag(tag);
  return o ? o->getComponent<T>() : nullptr;
}

void setText(pg::GameObject* o, const std::string& text) {
  if (auto* label = o ? o->getComponent<pg::Label>() : nullptr) label->text = text;
}

}  // namespace

// --- guards ----------------------------------------------------------------------------------------

pg::Routine MainScript::guard(bool& flag, float seconds) {
  // The flag is held by reference across the wait, so it must outlive the routine. The callers
  // pass members of MainScript.
  flag = false;
  co_await pg::wait(seconds);
  flag = true;
}

// Five seconds outlasts the goal sequence's own waits of 3.2 and 0.5 seconds. When both start
// together, canGoal comes back only after the next round or the end of the match has been set
// going.
pg::Routine MainScript::goalFlagChanger() { return guard(canGoal, 5.0f); }
// Likewise longer than the out sequence's waits, 1.8 + 1.1 = 2.9 seconds.
pg::Routine MainScript::autFlagChanger() { return guard(canAutTrig, 3.6f); }
void MainScript::goalFlagChangerTrigger() { startCoroutine("goalFlagChanger"); }
void MainScript::autFlagChangerTrigger() { startCoroutine("autFlagChanger"); }

// The short wait lets the caller finish its step first: goalSequence starts this and then runs the
// win handling without pausing, so the ad is requested after that handling.
pg::Routine MainScript::gameAndAdsinComing() {
  co_await pg::wait(0.05f);
  if (auto* ads = componentOn<adsManager>(scene(), "PluginDeposu")) ads->showIntAd();
}

pg::Routine MainScript::gameAndAdsinComingEndless() { return gameAndAdsinComing(); }

// --- goal sequences --------------------------------------------------------------------------------

pg::Routine MainScript::redGoal_InFunction() { return goalSequence(true); }
pg::Routine MainScript::blueGoal_InFunction() { return goalSequence(false); }

void MainScript::setSideLabels(bool red, const std::string& text) {
  for (auto& o : red ? redScoreStatusLabel : blueScoreStatusLabel) setText(o.get(), text);
}

// Looks among inactive objects too, so a sprite can be prepared whether or not its panel is
// showing.
void MainScript::setSprite(const char* name, const char* sprite) {
  auto* o = scene().findIncludingInactive(name);
  if (auto* s = o ? o->getComponent<pg::Sprite>() : nullptr) s->spriteName = sprite;
}

void MainScript::scaleTo(const char* name, pg::Vec3 to, float seconds) {
  if (auto* o = scene().findIncludingInactive(name)) pg::ScaleTransition::begin(*o, seconds, to);
}

// Runs in three stretches split by waits: the score and the banner's entry, the banner's exit,
// then the next round or the end of the match. The locals count and decides are fixed before the
// first wait, so the last stretch acts on the score this goal made.
pg::Routine MainScript::goalSequence(bool red) {
  const Scorer& scorer = red ? kRedScores : kBlueScores;
  auto& p = prefs();
  auto* crowd = componentOn<crowdControl>(scene(), "PluginDeposu");
  if (crowd) crowd->*scorer.crowdSpeed = crowdControl::kCheer;
  goalWidgetEnable = true;
  if (replayMode && p.getInt("isMultiplayer_") == 0) {
    if (everyplayPanel) everyplayPanel->setActive(true);
    slide("replayButton", {0, -250, 0}, 0.6f, easeCurveIn);
  }
  int& score = red ? redTeamScore : blueTeamScore;
  // The new score is worked out before it is stored because the sounds depend on whether this goal
  // decides. With goalThreshold 5 and a score of 4, count is 5 and decides is true. The test is
  // for equality, so only the goal landing exactly on the threshold counts.
  const int count = score + 1;
  const bool decides = count == goalThreshold;
  auto* ballSounds = componentOnTag<effectControllerBall>(scene(), "effectSourceBall");
  // The deciding goal of an endless run skips this whole block: neither sound call is made and
  // macBittimi keeps its value.
  if (!(endlessMode && decides)) {
    for (int i = 0; ballSounds && i < 5; ++i) ballSounds->PlayBasket();
    if (decides) {
      if (auto* fx = componentOnTag<effectController>(scene(), "effectSource")) fx->PlaymacSonu();
      macBittimi = true;
    }
  }
  score = count;
  if (red) p.setInt("redTeamTotalScore", p.getInt("redTeamTotalScore") + 1);
  // The last touch before the goal was the conceding side's: an own goal.
  if (u && u->lastHit == (red ? "blue" : "red")) ++(red ? ownBlueTeamScore : ownRedTeamScore);
  const char* scorerSide = red ? "red" : "blue";
  // Compares with the previous scorer, so lastGoalTeamName must be updated afterwards. Three red
  // goals in a row give 1, 2, 3 and name red as consecutive3GoalsTeam; a blue goal next resets the
  // streak to 1 and clears the name.
  goalStreak = lastGoalTeamName == scorerSide ? goalStreak + 1 : 1;
  consecutive3GoalsTeam = goalStreak >= 3 ? scorerSide : "";
  lastGoalTeamName = scorerSide;
  // A blue goal whose last touch was a blue head counts for the header missions.
  if (!red && gs && _Top)
    if (auto* ball = _Top->getComponent<ballStart>(); ball && ball->lastTouchBlueHead) ++gs->sayac;
  setSideLabels(red, std::to_string(score));
  backButtonOutFunction();
  // stopFunction pauses an offline match only while canClickBack is true, so the celebration
  // cannot be paused from there and its slowed time is not overwritten by a resume.
  canClickBack = false;
  // Offline celebrations run at three quarters of the match's own speed. It is taken from
  // _timeScale, not from the current scale, so repeated goals do not compound the slowdown.
  if (p.getInt("isMultiplayer_") == 0) time().setTimeScale(_timeScale * 0.75f);
  if (GoalPanelObj) GoalPanelObj->setActive(true);
  setSprite("goalSprite", scorer.banner);
  fade("GoalPanel", 1, 0.1f);
  scaleTo("goalSprite", kGoalSpriteShown, 0.2f);
  co_await pg::wait(3.2f);

  scaleTo("goalSprite", pg::Vec3(0), 0.2f);
  fade("GoalPanel", 0, 0.1f);
  startPanelDeaktif(GoalPanelObj.get());
  if (replayMode && p.getInt("isMultiplayer_") == 0) {
    if (everyplayPanel) everyplayPanel->setActive(true);
    // The exit side alternates: with everyPlayButtonOnRight true the button leaves to x 1200, and
    // after the next goal to -1200.
    slide("replayButton", {everyPlayButtonOnRight ? 1200.0f : -1200.0f, -250, 0}, scorer.replayLeaves, easeCurveOut);
    everyPlayButtonOnRight = !everyPlayButtonOnRight;
  }
  // Longer than the banner's 0.2 second shrink and the panel's 0.1 second fade, so at normal speed
  // both finish before play moves on.
  co_await pg::wait(0.5f);

  backButtonInFunction();
  // Full speed must return before the next round or the win handler starts, or either would begin
  // in slow motion.
  time().setTimeScale(_timeScale);
  if (endlessMode && decides) {
    startCoroutine("gameAndAdsinComing");
    gameEndFlag = true;
    // An endless run ends here directly and never reaches handOver, so the tournament, mission and
    // payout branches there do not apply to it.
    red ? redWins_InFunction() : blueWins_InFunction();
  } else if (endlessMode) {
    // count is the scoring side's own tally, not the sum of both. A side's 7th, 14th and 21st
    // goals ask for an ad, while a 4-3 score has asked for none.
    if (count % kEndlessAdEvery == 0) startCoroutine("gameAndAdsinComingEndless");
    // The conceding side gets the next round here too, but sira_Red is left untouched.
    red ? nextRoundforBlue() : nextRoundforRed();
  } else if (!decides) {
    // The side that conceded kicks off.
    sira_Red = !red;
    red ? nextRoundforBlue() : nextRoundforRed();
  } else {
    startCoroutine("gameAndAdsinComing");
    gameEndFlag = true;
    handOver(red);
  }
  goalWidgetEnable = false;
  pg::logLine(scorer.logLine);
  if (crowd) crowd->*scorer.crowdSpeed = crowdControl::kNormal;
}

// The end of a decided match, by the kind of match that runs.
void MainScript::handOver(bool red) {
  auto& p = prefs();
  // An online value of 1 is settled first, and any other non-zero value ends without a handler.
  // Offline, the tournament and mission values choose the branch; if both are 1, no branch runs.
  const int online = p.getInt("isMultiplayer_"), tournament = p.getInt("isThisTournamentMatch"),
            mission = p.getInt("isThisMissionMode");
  if (online == 1) {
    MultiEnds_InFunction(red ? 0 : 1);
    return;
  }
  if (online != 0) return;
  // Adds to a stored total that outlives the match. Plain and tournament wins by blue use it;
  // online and mission results do not.
  auto countBlueWin = [&] { p.setInt("blueTeamTotalMatchCounter", p.getInt("blueTeamTotalMatchCounter") + 1); };
  if (tournament == 0 && mission == 0) {
    red ? redWins_InFunction() : (blueWins_InFunction(), countBlueWin());
    if (u) u->stoppowerUpSpawn();
    // The single player is on blue's side, so a red win is passed on as a loss.
    if (_1player && !_2players) payOnePlayerWin(!red);
  } else if (tournament == 1 && mission != 1) {
    // Named after the loser: red's win runs the blue handler.
    red ? blueWinsTournament_InFunction() : (redWinsTournament_InFunction(), countBlueWin());
    if (u) u->stoppowerUpSpawn();
  } else if (mission == 1 && tournament != 1) {
    // The mission watchers judge the result.
    if (u) u->stoppowerUpSpawn();
  }
}

// A lost match pays nothing, and its panel says so.
void MainScript::payOnePlayerWin(bool blueWon) {
  if (blueWon) {
    const pg::Vec3 from = goldBarAnimsBaslangic.empty() || !goldBarAnimsBaslangic[0]
                              ? pg::Vec3(0)
                              : goldBarAnimsBaslangic[0]->transform().position();
    const pg::Vec3 to = goldBarAnimsBitis.empty() || !goldBarAnimsBitis[0] ? pg::Vec3(0)
                                                                            : goldBarAnimsBitis[0]->transform().position();
    // The amounts paid and the texts set below are written separately and must change together: 50
    // gold reads "50" and an XP share of 0.25 reads "25". The 40 is only the number of coins
    // shown.
    GoldVer(50, from, to, 40);
    auto* level = scene().findIncludingInactive("levelPanel2");
    XpVer(0.25f, level ? level->transform().position() : pg::Vec3(0), 3);
  }
  setText(golTextEndGame.get(), blueWon ? "50" : "0");
  setText(xpTextEndGame.get(), blueWon ? "25" : "0");
}

// --- outs ------------------------------------------------------------------------------------------------

pg::Routine MainScript::redAut_InFunction() { return outSequence(true); }
pg::Routine MainScript::blueAut_InFunction() { return outSequence(false); }

pg::Routine MainScript::outSequence(bool redKicksOff) {
  if (auto* fx = componentOnTag<effectController>(scene(), "effectSource")) fx->PlayhakemDudukKisa();
  // Saved because backButtonOutFunction may change it, and put back straight after the call.
  const bool clickBack = canClickBack;
  backButtonOutFunction();
  canClickBack = clickBack;  // an out leaves the back key's gate alone
  if (AutPanelObj) AutPanelObj->setActive(true);
  setSprite("autSprite", redKicksOff ? "redAut" : "blueAut");
  fade("AutPanel", 1, 0.1f);
  scaleTo("autSprite", pg::Vec3(1), 0.2f);
  co_await pg::wait(1.8f);
  scaleTo("autSprite", pg::Vec3(0), 0.2f);
  fade("AutPanel", 0, 0.1f);
  startPanelDeaktif(AutPanelObj.get());
  co_await pg::wait(1.1f);
  // Read afresh instead of reusing clickBack, so a change made by other code during the two waits
  // survives.
  const bool clickBackNow = canClickBack;
  backButtonInFunction();
  canClickBack = clickBackNow;
  nextRound(redKicksOff);
}

// --- rewards ------------------------------------------------------------------------------------------------

void MainScript::GoldVer(int AltinMiktari, pg::Vec3, pg::Vec3, int animasyondakiAltinGorselSayisi) {
  // Started from the routine itself, not by name, because it carries arguments.
  startCoroutine(CoShowTweenMotion1(AltinMiktari, animasyondakiAltinGorselSayisi));
}

void MainScript::XpVer(float xpMiktari, pg::Vec3, int animasyondakiXpGorselSayisi) {
  startCoroutine(XpNum(xpMiktari, animasyondakiXpGorselSayisi));
}

void MainScript::launchSprite(pg::GameObject* templ, float seconds) {
  // Without a template or "UI Root" no icon flies. The reward does not depend on it, since gold
  // and XP are granted elsewhere.
  if (auto* root = scene().find("UI Root"); templ && root) flyIcon(*templ, *root, kFlyInEnd, seconds);
}

pg::Routine MainScript::CoShowTweenMotion1(int gold, int coins) {
  // Promised at once, so leaving the scene inside the first wait still pays.
  auto& ledger = engine().service<GoldLedger>();
  const uint64_t promise = ledger.promise(gold);
  co_await pg::wait(0.5f);
  if (auto* fx = componentOn<effectController>(scene(), "effectSource")) fx->bigwingold();
  // The gold is settled before the first coin leaves, so the coins are only show. Forty of them
  // take 40 x 0.25 = 10 seconds to launch.
  ledger.settle(promise);
  for (int i = 0; i < coins; ++i) {
    co_await pg::wait(0.25f);
    launchSprite(coinTemplate.get(), kCoinFlight);
  }
  // This routine refreshes the labels only after the last coin has been launched; with zero coins
  // it does so right after settling.
  updateGoldLabels();
}

// The XP is granted once, whatever the number of sprites. Unlike the coins, the sprites all leave
// in the same step.
pg::Routine MainScript::XpNum(float share, int sprites) {
  co_await pg::wait(0.15f);
  if (l) l->xpHandler(share);
  for (int i = 0; i < sprites; ++i) launchSprite(xpTemplate.get(), kXpFlight);
}

void MainScript::updateGoldLabels() {
  auto* c = componentOn<Customization>(scene(), "MainObj");
  if (!c) return;
  // Shows the stored balance, so any change to the gold must be written before this is called.
  const std::string gold = std::to_string(prefs().getInt(kGoldKey));
  for (auto& o : c->goldBarLabels) setText(o.get(), gold);
}

pg::Routine MainScript::gainGoldAnimDailyRew(int) {
  co_await pg::wait(1.25f);
  if (auto* menu = menuScript()) menu->closeDailyFull();
}

// The co_await is what makes this body a coroutine. It waits one frame and changes nothing.
pg::Routine MainScript::gainGoldAnimTournament(int) { co_await pg::nextFrame(); }

void MainScript::faceShare() {
  slide("successful", {0, 700, 0}, 1.0f, easeCurveIn);
  slide("endMissionSucMenuButton", {-211, 803, 0}, 0.9f, easeCurveIn);
  slide("endMissionSucMissionButton", {-211, 603, 0}, 0.9f, easeCurveIn);
  slide("endMissionSucfbShareButton", {-211, 703, 0}, 0.9f, easeCurveIn);
}

// --- cameras -------------------------------------------------------------------------------------------------

void MainScript::showCamera(int index) {
  // index must be 0 to 2, because it is used on the array unchecked; both callers test the stored
  // value first. The sound sources move to the chosen camera so that they stay with the view.
  pg::GameObject* cams[] = {cam1_.get(), cam2_.get(), cam3_.get()};
  for (int i = 0; i < 3; ++i)
    if (cams[i]) cams[i]->setActive(i == index);
  if (soundSources_ && cams[index]) soundSources_->transform().setPosition(cams[index]->transform().position());
}

void MainScript::CheckCam() {
  const int cam = prefs().getInt("currentCam_");
  // Any other stored value leaves the cameras as they are.
  if (cam >= 0 && cam <= 2) showCamera(cam);
}

void MainScript::ChangeCam() {
  const int cam = prefs().getInt("currentCam_");
  if (cam < 0 || cam > 2) return;
  // Wraps round: 0 to 1, 1 to 2, 2 back to 0. The new index is stored so that CheckCam can show
  // the same camera later.
  const int next = (cam + 1) % 3;
  showCamera(next);
  prefs().setInt("currentCam_", next);
}

}  // namespace game
