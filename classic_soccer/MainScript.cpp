/*
 * Holds the state of a classic match and moves it between menu, play, end panel and rematch. The
 * menu sets the mode flags and calls newRound, which clears the scores, places the players and
 * starts a kick-off routine; nextRound repeats the placing and the kick-off but keeps the score.
 * The mode lives both in flags here and in preference keys, and resetAllVariablesForQuit clears
 * the two together. Panels are activated before they fade in and switched off by a delayed routine
 * after they fade out. Timed steps run as coroutines, many started by their name in the routine
 * table.
 */
#include "classic_soccer/MainScript.h"

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/PlayerButtonControls.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/Player_AI.h"
#include "classic_soccer/adsManager.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/effectController.h"
#include "classic_soccer/powerUps_.h"
#include "menu/Level.h"
#include "minigames/goalScript.h"
#include "online/ApiClass_.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// Mode keys that no match may carry over from an earlier run of the scene.
constexpr const char* kModeKeys[] = {"isMultiplayer_", "isThisTournamentMatch", "isThisMissionMode",
                                     "turnuvaReadymatch1Start", "turnuvaReadymatch2Start"};

template <class T>
T* componentOn(pg::Scene& s, const char* object) {
  auto* o = s.find(object);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

const pg::RoutineTable* MainScript::routineTable() const {
  using M = MainScript;
  // The lambda runs once, on the first call. The table has to be complete before it is stored,
  // since it is const afterwards and shared by the instances.
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t{
      pg::entry("startInit", &M::startInit),
      pg::entry("matchSettingsInitialize", &M::matchSettingsInitialize),
      pg::entry("newRound", &M::newRound),
      pg::entry("resetAllVariablesForStart", &M::resetAllVariablesForStart),
      pg::entry("playersReset", &M::playersReset),
      pg::entry("placePlayers", &M::placePlayers),
      pg::entry("topResetforBlue", &M::topResetforBlue),
      pg::entry("topResetforRed", &M::topResetforRed),
      pg::entry("nextRoundforRed", &M::nextRoundforRed),
      pg::entry("nextRoundforBlue", &M::nextRoundforBlue),
      pg::entry("blueWins_InFunction", &M::blueWins_InFunction),
      pg::entry("redWins_InFunction", &M::redWins_InFunction),
      pg::entry("whoWins_OutFunction", &M::whoWins_OutFunction),
      pg::entry("whoWins_OutFunctionforRematch", &M::whoWins_OutFunctionforRematch),
      pg::entry("rematchButtonFunction_EndGame", &M::rematchButtonFunction_EndGame),
      pg::entry("rematchButtonFunction_InGame", &M::rematchButtonFunction_InGame),
      pg::entry("resetAllVariablesForQuit", &M::resetAllVariablesForQuit),
      pg::entry("fakeBotJumperAfterSingle", &M::fakeBotJumperAfterSingle),
      pg::entry("fakeBotJumperAfterSingleNum", &M::fakeBotJumperAfterSingleNum),
      pg::entry("Kale_InFunction", &M::Kale_InFunction),
      pg::entry("Kale_OutFunction", &M::Kale_OutFunction),
      pg::entry("playersOut", &M::playersOut),
      pg::entry("requestVideoAdsFunc", &M::requestVideoAdsFunc),
      pg::entry("topAktifles", &M::topAktifles),
      pg::entry("topPasifles", &M::topPasifles),
      pg::entry("halfSecond", &M::halfSecond),
      pg::entry("kickFlagFuncChanger", &M::kickFlagFuncChanger),
      pg::entry("kickFriendFlagFuncChanger", &M::kickFriendFlagFuncChanger),
      pg::entry("redGoal_InFunction", &M::redGoal_InFunction),
      pg::entry("blueGoal_InFunction", &M::blueGoal_InFunction),
      pg::entry("redAut_InFunction", &M::redAut_InFunction),
      pg::entry("blueAut_InFunction", &M::blueAut_InFunction),
      pg::entry("goalFlagChangerTrigger", &M::goalFlagChangerTrigger),
      pg::entry("autFlagChangerTrigger", &M::autFlagChangerTrigger),
      pg::entry("goalFlagChanger", &M::goalFlagChanger),
      pg::entry("autFlagChanger", &M::autFlagChanger),
      pg::entry("gameAndAdsinComing", &M::gameAndAdsinComing),
      pg::entry("gameAndAdsinComingEndless", &M::gameAndAdsinComingEndless),
      pg::entry("MultiEnds_InFunction", &M::MultiEnds_InFunction),
      pg::entry("blueWinsTournament_InFunction", &M::blueWinsTournament_InFunction),
      pg::entry("redWinsTournament_InFunction", &M::redWinsTournament_InFunction),
      pg::entry("gainGoldAnimDailyRew", &M::gainGoldAnimDailyRew),
      pg::entry("gainGoldAnimTournament", &M::gainGoldAnimTournament),
      pg::entry("CheckCam", &M::CheckCam),
      pg::entry("ChangeCam", &M::ChangeCam),
      pg::entry("faceShare", &M::faceShare),
      pg::entry("watchGoal", &M::watchGoal),
      pg::entry("openEveryPlay", &M::openEveryPlay),
      pg::entry("oneplayer_onebuttonIn", &M::oneplayer_onebuttonIn),
      pg::entry("oneplayer_onebuttonOut", &M::oneplayer_onebuttonOut),
      pg::entry("twoplayers_onebuttonIn", &M::twoplayers_onebuttonIn),
      pg::entry("twoplayers_onebuttonOut", &M::twoplayers_onebuttonOut),
      pg::entry("oneplayer_twobuttonsIn", &M::oneplayer_twobuttonsIn),
      pg::entry("oneplayer_twobuttonsOut", &M::oneplayer_twobuttonsOut),
      pg::entry("twoplayers_twobuttonsIn", &M::twoplayers_twobuttonsIn),
      pg::entry("twoplayers_twobuttonsOut", &M::twoplayers_twobuttonsOut),
      pg::entry("penaltyMode_oneButtonIn", &M::penaltyMode_oneButtonIn),
      pg::entry("penaltyMode_oneButtonOut", &M::penaltyMode_oneButtonOut),
      pg::entry("multiplayer_red_onebuttonIn", &M::multiplayer_red_onebuttonIn),
      pg::entry("multiplayer_red_onebuttonOut", &M::multiplayer_red_onebuttonOut),
      pg::entry("multiplayer_red_twobuttonsIn", &M::multiplayer_red_twobuttonsIn),
      pg::entry("multiplayer_red_twobuttonsOut", &M::multiplayer_red_twobuttonsOut),
      pg::entry("multiplayer_blue_onebuttonIn", &M::multiplayer_blue_onebuttonIn),
      pg::entry("multiplayer_blue_onebuttonOut", &M::multiplayer_blue_onebuttonOut),
      pg::entry("multiplayer_blue_twobuttonsIn", &M::multiplayer_blue_twobuttonsIn),
      pg::entry("multiplayer_blue_twobuttonsOut", &M::multiplayer_blue_twobuttonsOut),
      pg::entry("cpuvscpuIn", &M::cpuvscpuIn),
      pg::entry("cpuvscpuOut", &M::cpuvscpuOut),
      pg::entry("returnMenu_inGameWidgetsOutFunction", &M::returnMenu_inGameWidgetsOutFunction),
      pg::entry("panelDeaktif", &M::panelDeaktif),
      pg::entry("youCantRestartOpen", &M::youCantRestartOpen),
      pg::entry("youCantRestartClose", &M::youCantRestartClose),
      pg::entry("dailyRewPanelOpen", &M::dailyRewPanelOpen),
      pg::entry("backButtonOutFunction", &M::backButtonOutFunction),
      pg::entry("backButtonInFunction", &M::backButtonInFunction),
      pg::entry("contiuneFunction", &M::contiuneFunction),
      pg::entry("returnMenuinGame", &M::returnMenuinGame),
    };
    // These helpers append further entries to the same table, so the names they add must stay
    // distinct from those above.
    addOnlineEntries(t);
    addSettingsEntries(t);
    addBackKeyEntries(t);
    addGoldPanelEntries(t);
    addTournamentEntries(t);
    addMissionEntries(t);
    return t;
  }();
  return &table;
}

// --- small helpers ----------------------------------------------------------------------------------

MainMenuScript* MainScript::menuScript() {
  // Null when the menu panel is not linked or lacks the component; callers test the result before
  // using it.
  if (!MainMenuButtonsPanel_) return nullptr;
  return MainMenuButtonsPanel_->getComponent<MainMenuScript>();
}

void MainScript::fade(const char* name, float alpha, float seconds) {
  if (auto* o = scene().findIncludingInactive(name)) pg::AlphaTransition::begin(*o, seconds, alpha);
}

// The curve is set on the transition that begin returns, so it applies to the movement just
// started. A name that is not found is ignored.
void MainScript::slide(const char* name, pg::Vec3 to, float seconds, const pg::AnimationCurve& curve) {
  auto* o = scene().findIncludingInactive(name);
  if (!o) return;
  auto& t = pg::PositionTransition::begin(*o, seconds, to);
  t.curve = curve;
}

void MainScript::setLabel(const char* name, const std::string& text) {
  if (auto* o = scene().findIncludingInactive(name))
    if (auto* label = o->getComponent<pg::Label>()) label->text = text;
}

// Writes one text to the labels of both teams, which suits the reset to "0" but not the display of
// two different scores.
void MainScript::setScoreLabels(const std::string& text) {
  for (auto* list : {&blueScoreStatusLabel, &redScoreStatusLabel})
    for (auto& o : *list)
      if (auto* label = o ? o->getComponent<pg::Label>() : nullptr) label->text = text;
}

// The off look is an invisible sprite enlarged by 1 on each axis, so a scale of 1 becomes 2. The
// growth adds to the current scale, and a second call would make it 3; startInit calls this at
// most once for each sprite.
void MainScript::showToggleOff(const char* spriteName) {
  auto* o = scene().findIncludingInactive(spriteName);
  if (!o) return;
  if (auto* w = o->getComponent<pg::Widget>()) w->alpha = 0;
  o->transform().setLocalScale(o->transform().localScale() + pg::Vec3{1, 1, 1});
}

// --- start-up --------------------------------------------------------------------------------------------

void MainScript::start() {
  auto& p = prefs();
  // Runs once per set of stored preferences: the key is 0 until the counters have been cleared,
  // then stays 1 so that later starts keep the totals.
  if (p.getInt("totalGoalIcinBirKezCalisanPref") == 0) {
    p.setInt("redTeamTotalScore", 0);
    p.setInt("redTeamTotalMatchCounter", 0);
    p.setInt("redTeamTournamentCounter", 0);
    p.setInt("totalGoalIcinBirKezCalisanPref", 1);
  }
  gs = componentOn<goalScript>(scene(), "SoccerBall");
  mis = componentOn<Missions>(scene(), "PluginDeposu");
  l = componentOn<Level>(scene(), "PluginDeposu");
  engine().service<pg::Device>().setKeepScreenAwake(true);

  // The scene comes up in the menu state, with no mode chosen. These flags must be down before the
  // back buttons are refreshed below.
  _1player = _2players = _cpuvscpumode = _penaltymode = false;
  powerUps = replayMode = oneButtonMode = endlessMode = cpuMode = false;
  gameEndFlag = goalWidgetEnable = macBittimi = stoppedFlag = quitFlag = false;
  settingsOpenFlag = youcantrestartFlag = dailyRewardOpenFlag = false;
  clearOnlineFlags();
  weatherStatus_.clear();
  escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = escapeButtonStatusEnabled = true;
  dailyRewardcanClosable = canClaimGold = canClickBack = canGoal = everyPlayButtonOnRight = canAutTrig = true;
  // Goals do not count on the menu; resetAllVariablesForStart raises this flag when a match
  // begins.
  if (auto* ball = _Top ? _Top->getComponent<ballStart>() : nullptr) ball->goalEnable = false;

  for (const char* key : kModeKeys) p.setInt(key, 0);
  // With the mode flags cleared no match is running, so this hides the back buttons.
  refreshBackButtons();
  updateGoldLabels();
  startCoroutine("startInit");
  time().setTimeScale(_timeScale);
  // The daily panel opens by itself on the very first run, and the key keeps later starts from
  // repeating it.
  if (p.getInt("firstOpenforDailyRew") == 0) {
    dailyRewardOpenFlag = true;
    dailyRewPanelOpen();
    p.setInt("firstOpenforDailyRew", 1);
  }
}

pg::Routine MainScript::startInit() {
  CheckCam();
  co_await pg::wait(0.1f);
  tournamentCheck();
  auto& p = prefs();
  // First-run defaults must be stored before the toggles are read below. They give one-button mode
  // and no replays.
  if (p.getInt("firstStartStatus") == 0) {
    p.setInt("twoButtonsToggleStatus", 1);
    p.setInt("replaysToggleStatus", 0);
    p.setInt("firstStartStatus", 1);
  }
  // For music and effects a nonzero value means off, while for replays 1 means on.
  const bool musicOff = p.getInt("musicToggleStatus") != 0;
  if (auto* music = scene().find("musicSource"))
    if (auto* source = music->getComponent<pg::AudioSource>()) source->setEnabled(!musicOff);
  if (musicOff) showToggleOff("musicToggleSprite");
  const bool effectsOff = p.getInt("effectToggleStatus") != 0;
  for (const char* tag : {"effectSource", "effectSourceBall"})
    for (auto* o : scene().findAllWithTag(tag))
      if (auto* source = o->getComponent<pg::AudioSource>()) source->setEnabled(!effectsOff);
  if (effectsOff) showToggleOff("effectsToggleSprite");
  replayMode = p.getInt("replaysToggleStatus") == 1;
  if (!replayMode) showToggleOff("replaysToggleSprite");
  // The sense is inverted against the key's name: nonzero selects one-button mode.
  oneButtonMode = p.getInt("twoButtonsToggleStatus") != 0;
  if (oneButtonMode) showToggleOff("twoButtonsToggleSprite");
  endlessMode = p.getInt("endlessToggleStatus") != 0;
  // This sprite eases to its state over 0.1 s: scale 1 and visible when endless mode is on, scale
  // 2 and transparent when it is off.
  if (auto* sprite = scene().findIncludingInactive("endlessToggleSprite")) {
    pg::ScaleTransition::begin(*sprite, 0.1f, pg::Vec3(endlessMode ? 1.0f : 2.0f));
    pg::AlphaTransition::begin(*sprite, 0.1f, endlessMode ? 1.0f : 0.0f);
  }
  u = componentOn<powerUps_>(scene(), "SoccerBall");
  // A first value; update works it out again on each frame, taking missions into account.
  goalThreshold = endlessMode ? 500 : 5;
  startPanelDeaktif(settingsPanel.get());
  // A stored setting decides. Without one, a headless run starts a computer match and a normal run
  // waits on the menu. It comes last because the start flow depends on the control mode and the
  // other settings loaded above.
  autoStartMatch(engine().settings().get("classicSoccer.autoStart", engine().headless() ? "cpu" : ""));
}

void MainScript::autoStartMatch(const std::string& kind) {
  // An empty kind means that the menu is left to the player.
  if (kind.empty()) return;
  auto* buttons = componentOn<PlayerButtonControls>(scene(), "ControlButtonsPanel");
  if (buttons) {
    buttons->twoplayersBlue_onebuttonmodeKickRelease();
    buttons->twoplayersRed_onebuttonmodeKickRelease();
  }
  // The online match has its own routine and needs none of the menu buttons.
  if (kind == "online") {
    if (auto* online = componentOn<ApiClass_>(scene(), "Online Root")) online->startCoroutine("autoOnline");
    return;
  }
  // The menu's own buttons, pressed as a person would: mode, ready, start.
  const char* modeButton = kind == "cpu" ? "cpuvscpuButton" : kind == "one" ? "onePlayerButton"
                         : kind == "two" ? "twoPlayersButton" : nullptr;
  // An unknown word is logged and the menu stays usable.
  if (!modeButton) {
    pg::logLine("classicSoccer.autoStart: unknown match '", kind, "' (cpu, one, two or online); the menu starts matches");
    return;
  }
  const bool one = kind == "one";
  // The order is needed: the start method refuses a press until the ready step has opened the
  // match settings. "cpu" uses the two-player start button because its flow is the two-player one.
  // A missing button ends the sequence at that point.
  for (const char* name : {modeButton, "readyToGoButton", one ? "_1playerStartButton" : "_2playersStartButton"}) {
    auto* o = scene().findIncludingInactive(name);
    auto* button = o ? o->getComponent<pg::Button>() : nullptr;
    if (!button) {
      pg::logLine("classicSoccer.autoStart: the menu has no button '", name, "'");
      return;
    }
    button->click();
  }
}

void MainScript::update() {
  developerKeys();
  // The back key is ignored while it is disabled or a network problem is showing.
  if (escapeButtonStatusEnabled && !netProblemDetectFlag) backKey();
  // Before any match the menu's replay entry follows the setting.
  if (!blueAttacking && !redttacking && everyplayOpenButtonMainMenu) everyplayOpenButtonMainMenu->setActive(replayMode);
  // The threshold follows the endless setting all match long.
  goalThreshold = endlessMode ? 500 : missionGoalThreshold();
}

void MainScript::matchSettingsInitialize() {
  // Stored 0 turns power-ups on and 1 turns them off; another number keeps the present setting.
  // newRound reads the result, so this has to run before it.
  switch (prefs().getInt("powerUpStatus_")) {
    case 0: powerUps = true; break;
    case 1: powerUps = false; break;
    default: break;
  }
  // The status text and the two weather objects change together, and rain and snow exclude each
  // other: choosing one switches the other off. An unknown number leaves the three as they were.
  switch (prefs().getInt("weatherStatus_")) {
    case 0:
      weatherStatus_.clear();
      if (rainObj) rainObj->setActive(false);
      if (snowObj) snowObj->setActive(false);
      break;
    case 1:
      weatherStatus_ = "rain";
      if (rainObj) rainObj->setActive(true);
      if (snowObj) snowObj->setActive(false);
      break;
    case 2:
      weatherStatus_ = "snow";
      if (rainObj) rainObj->setActive(false);
      if (snowObj) snowObj->setActive(true);
      break;
    default: break;
  }
}

// --- a match ----------------------------------------------------------------------------------------------

void MainScript::newRound() {
  // The running spawner is stopped before it may be started again, so a rematch does not add to
  // the old one. With power-ups off it stays stopped.
  if (u) {
    u->fullReset();
    u->stoppowerUpSpawn();
    if (powerUps) u->startpowerUpSpawn();
  }
  // The score and flag reset comes first, then the players are placed, then the kick-off, which
  // reads where the front player stands. Blue kicks off a new match.
  resetAllVariablesForStart();
  playersReset();
  startCoroutine("topResetforBlue");
  // There is no test of cpuMode here, unlike in nextRound: onePlayergo raises that flag only after
  // this method has returned.
  if (auto* ai = componentOn<Player_AI>(scene(), "PluginDeposu")) {
    ai->resetVariables();
    ai->startCoroutine("startDelay");
    ai->startCoroutine("startDelay_");
  }
  // The buttons depend on the mode flags, so callers must set those before they call newRound.
  refreshBackButtons();
}

// Also lowers the gates of the uniform and match settings screens, so a hide routine still waiting
// on them will switch its panel off.
void MainScript::clearOnlineFlags() {
  redCostimizeEnable = blueCostimizeEnable = matchSettingsEnable = false;
  multiplayerOpenFlag = connectionErrorOpenFlag = joinRoomFlag = firstconnectionErrorOpenFlag = false;
  areyousureexitPanel = inMultiOppSearching = inBigLeaderBoardFlag = serverErrorOccurred = false;
  leaderBoardFullFlag = multiRematchRequestFlag = false;
}

// Raises four press guards so that one left lowered does not carry over into the next match or the
// menu. The back buttons do not change until refreshBackButtons runs, which newRound and
// resetAllVariablesForQuit do afterwards.
void MainScript::reseedResetGuards() {
  escCanClickable = multiRematchSpamFlag = mpRoomEnterSpamFlag = canClickBack = true;
}

// Clears what belongs to one match: scores, goal streak, touch counts and end flags. The mode
// flags and mode keys are left alone, so a rematch keeps its mode.
void MainScript::resetAllVariablesForStart() {
  canGoal = canAutTrig = true;
  if (auto* ball = _Top ? _Top->getComponent<ballStart>() : nullptr) {
    // Goals count from here until resetAllVariablesForQuit turns them off again.
    ball->goalEnable = true;
    ball->sektirmeSayac = 0;  // a touch run never carries over from the last match
    ball->lastTouchBlueHead = false;
  }
  gameEndFlag = stoppedFlag = quitFlag = settingsOpenFlag = goalWidgetEnable = macBittimi = false;
  clearOnlineFlags();
  reseedResetGuards();
  if (u) u->lastHit.clear();
  blueTeamScore = redTeamScore = ownRedTeamScore = ownBlueTeamScore = 0;
  lastGoalTeamName.clear();
  consecutive3GoalsTeam.clear();
  goalStreak = 0;
  if (gs) {
    gs->sayac = 0;
    gs->yereDegdimi = false;
  }
  setScoreLabels("0");
  fade("playerinfo_Blue", 1, 0.05f);
  fade("playerinfo_Red", 1, 0.05f);
  // One of the two attack flags is up during play and both go down on quitting; update uses this
  // to recognise the menu.
  blueAttacking = true;
  redttacking = false;
}

void MainScript::playersReset() {
  if (u) u->lastHit.clear();
  startCoroutine("placePlayers");
}

pg::Routine MainScript::placePlayers() {
  // Red first, as the reset order goes; each player is made upright before he is placed.
  for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"})
    if (auto* pc = componentOn<PlayerController2>(scene(), name)) pc->resetPlayerPhysicsValues();
  // The marks are applied in a second pass, after the loop above has reset the players' physics
  // values.
  for (const auto& mark : kClassicMarks)
    if (auto* o = scene().find(mark.player)) o->transform().setPosition(mark.position);
  co_await pg::endOfFrame();
}

pg::Routine MainScript::topResetforBlue() { return kickOff(false); }
pg::Routine MainScript::topResetforRed() { return kickOff(true); }

// Puts the ball before the front player of the team that kicks off. The attack flags change at
// once, while the ball is moved 0.1 s later.
pg::Routine MainScript::kickOff(bool red) {
  blueAttacking = !red;
  redttacking = red;
  sira_Red = red;
  if (auto* fx = scene().findWithTag("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) sounds->PlayhakemDudukKisa();
  // The wait gives placePlayers time to put the players on their marks, because the ball's place
  // is taken from the front player's position below. Without it the ball could be set from where
  // he stood in the last round.
  co_await pg::wait(0.1f);
  if (!_Top) co_return;
  if (auto* body = _Top->getComponent<pg::Rigidbody>()) {
    body->setKinematic(true);
    body->setKinematic(false);
    body->setRotation(pg::identityQuat());
  }
  auto* ball = _Top->getComponent<ballStart>();
  if (ball) {
    // The running fade is stopped before a new one starts, so two do not work on the ball
    // together.
    ball->stopFade();
    ball->startFade();
  }
  if (auto* soccerBall = componentOn<ballStart>(scene(), "SoccerBall")) soccerBall->balllastHitTagName.clear();
  if (gs) gs->yereDegdimi = false;
  auto* front = scene().find(red ? "RedPlayer2" : "BluePlayer2");
  const float z = front ? front->transform().position().z : 0;
  // The ball lies one unit in front of the player: a blue front player at z -5 puts it at -4, a
  // red one at 5 puts it at 4. If he is not found, z counts as 0 and the ball goes to 1 or -1.
  const pg::Vec3 spot{kKickOffBallX, kKickOffBallHeight, z + (red ? -1.0f : 1.0f)};
  if (auto* soccerBall = scene().find("SoccerBall")) {
    // A ball with a rigid body is moved through that body and not through its transform, so the
    // physics holds the new position itself.
    if (auto* body = soccerBall->getComponent<pg::Rigidbody>())
      body->setPosition(spot);
    else
      soccerBall->transform().setPosition(spot);
  }
}

void MainScript::nextRoundforRed() { nextRound(true); }
void MainScript::nextRoundforBlue() { nextRound(false); }

// The next round after a goal or an out; power-up spawning goes on as it was.
void MainScript::nextRound(bool redKicksOff) {
  // Active effects and power-ups lying about are removed, but the spawner is neither stopped nor
  // started.
  if (u) {
    u->fullReset();
    u->deleteCurrentPowerUps();
  }
  // The computer players restart their delays only in matches that use them.
  if (cpuMode)
    if (auto* ai = componentOn<Player_AI>(scene(), "PluginDeposu")) {
      ai->resetVariables();
      ai->startCoroutine("startDelay");
      ai->startCoroutine("startDelay_");
    }
  // Placing comes before the kick-off routine for the same reason as in newRound. Scores and the
  // goal streak are not touched.
  playersReset();
  startCoroutine(redKicksOff ? "topResetforRed" : "topResetforBlue");
}

// Empty while neither team has reached the limit: with a limit of 5, 4 to 3 gives an empty text
// and 5 to 3 gives "blue". Blue is tested first and would win if both had reached it.
std::string MainScript::winner() const {
  if (blueTeamScore >= goalThreshold) return "blue";
  if (redTeamScore >= goalThreshold) return "red";
  return {};
}

// --- end panels and rematches ---------------------------------------------------------------------------------

void MainScript::wins(const char* banner) {
  // The panel must be active before its fade and slides begin. The banner name is the only
  // difference between the two teams' endings.
  if (endgamePanel) endgamePanel->setActive(true);
  fade("EndGamePanel", 1, 0.7f);
  // These are the resting places of the widgets. The two out methods send the same ones back up to
  // heights between 564 and 764, so a widget added here needs a matching slide there.
  slide(banner, {0, 178, 0}, 1.0f, easeCurveIn);
  slide("menuButtonEndGame", {0, -20, 0}, 0.9f, easeCurveIn);
  slide("rematchButtonEndGame", {0, -120, 0}, 0.9f, easeCurveIn);
  slide("goldXpEndGame", {-57, -224, 0}, 0.9f, easeCurveIn);
  fade("levelPanel2", 1, 0.9f);
  // The end panel has its own buttons, so the pause buttons go away with their colliders.
  backButtonOutFunction();
}

void MainScript::blueWins_InFunction() { wins("BlueWins"); }
void MainScript::redWins_InFunction() { wins("RedWins"); }

// Leaves the end panel for the menu. Both banners are sent out, since this method is not told
// which team won and the other one is already up there.
void MainScript::whoWins_OutFunction() {
  time().setTimeScale(_timeScale);
  fade("EndGamePanel", 0, 0.3f);
  fade("levelPanel2", 0, 0.3f);
  fade("levelPanel", 1, 0.3f);
  slide("BlueWins", {0, 700, 0}, 0.4f, easeCurveOut);
  slide("RedWins", {0, 700, 0}, 0.4f, easeCurveOut);
  slide("menuButtonEndGame", {0, 764, 0}, 0.4f, easeCurveOut);
  slide("rematchButtonEndGame", {0, 664, 0}, 0.4f, easeCurveOut);
  slide("goldXpEndGame", {-57, 564, 0}, 0.4f, easeCurveOut);
  // In a tournament or a mission this opens a confirmation and returns, so the match state may
  // still stand after the call.
  returnMenuinGame();
  // After a completed quit no match is running, and this call then leaves the back buttons hidden.
  backButtonInFunction();
}

// Clears the end panel as whoWins_OutFunction does, but leaves the level panel alone and does not
// return to the menu, because play goes on.
void MainScript::whoWins_OutFunctionforRematch() {
  time().setTimeScale(_timeScale);
  slide("BlueWins", {0, 700, 0}, 0.4f, easeCurveOut);
  slide("RedWins", {0, 700, 0}, 0.4f, easeCurveOut);
  slide("menuButtonEndGame", {0, 764, 0}, 0.4f, easeCurveOut);
  slide("rematchButtonEndGame", {0, 664, 0}, 0.4f, easeCurveOut);
  slide("goldXpEndGame", {-57, 564, 0}, 0.4f, easeCurveOut);
  fade("EndGamePanel", 0, 0.3f);
  backButtonInFunction();
}

// Presses or releases the one-button kick of one team, as a touch on the control would. Does
// nothing without the control panel.
void MainScript::pressSide(bool blue, bool hold) {
  auto* buttons = componentOn<PlayerButtonControls>(scene(), "ControlButtonsPanel");
  if (!buttons) return;
  if (blue)
    hold ? buttons->twoplayersBlue_onebuttonmodeKickHold() : buttons->twoplayersBlue_onebuttonmodeKickRelease();
  else
    hold ? buttons->twoplayersRed_onebuttonmodeKickHold() : buttons->twoplayersRed_onebuttonmodeKickRelease();
}

void MainScript::rematchButtonFunction_EndGame() {
  // Both kicks are released first, so a finger still down at the end of the match does not kick in
  // the next one.
  pressSide(true, false);
  pressSide(false, false);
  // A tournament match cannot be replayed. The refusal comes before the end panel closes, so the
  // player still has it to choose from.
  if (prefs().getInt("isThisTournamentMatch") != 0) {
    youCantRestartOpen();
    return;
  }
  // The panel is switched off after 0.3 s, the length of its fade in
  // whoWins_OutFunctionforRematch.
  startPanelDeaktif(endgamePanel.get());
  fade("levelPanel2", 0, 0.55f);
  if (auto* ads = componentOn<adsManager>(scene(), "PluginDeposu")) ads->requestIntAd();
  whoWins_OutFunctionforRematch();
  backButtonInFunction();
  // The round starts after the time scale has been restored and the panels sent away.
  newRound();
}

void MainScript::rematchButtonFunction_InGame() {
  pressSide(true, false);
  pressSide(false, false);
  const int tournament = prefs().getInt("isThisTournamentMatch");
  const int mission = prefs().getInt("isThisMissionMode");
  const int flow = prefs().getInt("sira_customizePanel");
  const bool onePlayerFlow = flow == 0 || flow == 1, twoPlayerFlow = flow == 2 || flow == 3;
  // Shared by the mission and the plain restart. It leaves the mode keys as they are, so the
  // values read above still hold afterwards.
  auto restart = [this] {
    startPanelDeaktif(endgamePanel.get());
    startPanelDeaktif(ingamePanel.get());
    contiuneFunction();
    newRound();
  };
  const std::string nick = prefs().getString("myUserNickName");
  // Three cases are served: a tournament match is refused, a mission restarts along with its task,
  // and a plain match just restarts. Other combinations of the two keys fall through to the test
  // below and do nothing.
  if (tournament == 1 && mission == 0) {
    youCantRestartOpen();
    return;
  }
  if (tournament == 0 && mission == 1) {
    restart();
    // The task restarts after newRound has cleared the scores, so it begins from an empty match.
    if (mis) mis->goreviYenidenBaslat();
    if (onePlayerFlow) {
      setLabel("playerinfo_Blue", nick.empty() ? "YOU" : nick);
      setLabel("playerinfo_Red", "CPU");
      if (auto* menu = menuScript()) menu->arrowActivatorTrig(1);
    } else if (twoPlayerFlow) {
      setLabel("playerinfo_Red", "RED TEAM");
      setLabel("playerinfo_Blue", "BLUE TEAM");
      if (auto* menu = menuScript()) menu->arrowActivatorTrig(2);
    }
    return;
  }
  if (tournament != 0 || mission != 0) return;
  restart();
  if (onePlayerFlow) {
    setLabel("playerinfo_Red", "CPU");
    setLabel("playerinfo_Blue", nick.empty() ? "YOU" : nick);
  } else if (twoPlayerFlow) {
    setLabel("playerinfo_Red", "");
    setLabel("playerinfo_Blue", "");
  } else {
    // With an unknown flow number the match has already restarted; only the names and the arrows
    // are left out.
    return;
  }
  // The arrow routine runs on the menu's component, so its object is switched on first.
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
  if (auto* menu = menuScript()) menu->arrowActivatorTrig(onePlayerFlow ? 1 : 2);
}

// Brings flags, keys, scores, names and control layouts back to the menu state. returnMenuinGame
// calls it last, after it has read the mode keys that are cleared here.
void MainScript::resetAllVariablesForQuit() {
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
  // Stops the hint's timer as well, so the arrows do not stay up over the menu.
  if (auto* menu = menuScript()) menu->arrowActivatorStop();
  // Cleared before refreshBackButtons below, which hides the buttons only if it finds no match
  // running.
  _1player = _2players = _cpuvscpumode = _penaltymode = cpuMode = false;
  canGoal = canAutTrig = true;
  if (auto* ball = _Top ? _Top->getComponent<ballStart>() : nullptr) ball->goalEnable = false;
  goalWidgetEnable = quitFlag = gameEndFlag = powerUps = stoppedFlag = settingsOpenFlag = macBittimi = false;
  clearOnlineFlags();
  reseedResetGuards();
  weatherStatus_.clear();
  for (const char* key : kModeKeys) prefs().setInt(key, 0);
  refreshBackButtons();
  blueTeamScore = redTeamScore = ownRedTeamScore = ownBlueTeamScore = 0;
  if (u) u->lastHit.clear();
  lastGoalTeamName.clear();
  consecutive3GoalsTeam.clear();
  goalStreak = 0;
  if (gs) {
    gs->sayac = 0;
    gs->yereDegdimi = false;
  }
  setScoreLabels("0");
  setLabel("playerinfo_Red", "");
  setLabel("playerinfo_Blue", "");
  if (OnlinePanel) OnlinePanel->setActive(true);
  // The lists keep their length (the reveal indexes them); only their texts go.
  if (auto* online = componentOn<ApiClass_>(scene(), "Online Root"))
    for (auto* list : {&online->opponentName, &online->opponentId, &online->opponentScores})
      for (size_t i = 0; i < list->size() && i < 50; ++i) (*list)[i].clear();
  // Unlike newRound, this stops the spawner without starting it again.
  if (u) {
    u->fullReset();
    u->stoppowerUpSpawn();
  }
  // The layouts go inactive 0.3 s later, which leaves time for the 0.1 s fade that hideAllLayouts
  // starts.
  for (auto& layout : controlButtons) startPanelDeaktif(layout.get());
  blueAttacking = redttacking = false;
  if (auto* ai = componentOn<Player_AI>(scene(), "PluginDeposu")) ai->resetVariables();
}

// Online matches get no simulated presses.
void MainScript::fakeBotJumperAfterSingle() {
  if (prefs().getInt("isMultiplayer_") == 0) startCoroutine("fakeBotJumperAfterSingleNum");
}

// Simulates kick presses after a random delay of 0.3 to 1.5 s. In a computer match one team
// presses for up to 0.32 s, then after a gap of 0.1 to 0.42 s the other does the same.
pg::Routine MainScript::fakeBotJumperAfterSingleNum() {
  auto& rnd = random();
  co_await pg::wait(rnd.range(0.3f, 1.5f));
  if (_cpuvscpumode) {
    // The random pick settles which team goes first; the other is reached by negating it.
    const bool blueFirst = rnd.range(0, 2) == 0;
    pressSide(blueFirst, true);
    co_await pg::wait(rnd.range(0.0f, 0.32f));
    pressSide(blueFirst, false);
    co_await pg::wait(rnd.range(0.1f, 0.42f));
    pressSide(!blueFirst, true);
    co_await pg::wait(rnd.range(0.0f, 0.32f));
    pressSide(!blueFirst, false);
  } else {
    const int flow = prefs().getInt("sira_customizePanel");
    // In a one-player match only blue is pressed, and only if a nickname is stored.
    if ((flow == 0 || flow == 1) && !prefs().getString("myUserNickName").empty()) {
      pressSide(true, true);
      co_await pg::wait(rnd.range(0.0f, 0.32f));
      pressSide(true, false);
    }
  }
  co_await pg::wait(0.5f);
}

void MainScript::topAktifles() { startCoroutine("halfSecond"); }
void MainScript::topPasifles() { startCoroutine("halfSecond"); }
pg::Routine MainScript::halfSecond() { co_await pg::wait(0.5f); }

// --- kick gates: one landed kick closes them for 0.75 s match-wide ----------------------------------------------------

pg::Routine MainScript::kickGate(bool& flag) {
  // The flag is held by reference across the wait, so it has to outlive the routine; the two
  // callers pass members of this object.
  flag = false;
  co_await pg::wait(0.75f);
  flag = true;
}

void MainScript::kickFlagFuncChanger() {
  // Testing the flag first keeps a second routine from starting while the gate is closed. After
  // kicks at 0 s and 0.5 s the gate opens at 0.75 s, not later.
  if (kickFlagEnable) startCoroutine(kickGate(kickFlagEnable));
}

void MainScript::kickFriendFlagFuncChanger() {
  if (kickFriendFlagEnable) startCoroutine(kickGate(kickFriendFlagEnable));
}

// --- control layouts ----------------------------------------------------------------------------------------------

void MainScript::showLayout(int index) {
  // The object comes from controlButtons and the faded name from kControlLayouts, so the two lists
  // must keep the same order. An index out of range or an empty entry is ignored.
  if (index < 0 || index >= static_cast<int>(controlButtons.size()) || !controlButtons[index]) return;
  controlButtons[index]->setActive(true);
  fade(kControlLayouts[index], 1, 0.1f);
}

// A hidden layout stays active, fully transparent.
void MainScript::hideLayout(int index) {
  if (index < 0 || index >= static_cast<int>(controlButtons.size()) || !controlButtons[index]) return;
  controlButtons[index]->setActive(true);
  fade(kControlLayouts[index], 0, 0.1f);
}

// Counts over the name table; hideLayout passes over an index for which no object is linked.
void MainScript::hideAllLayouts() {
  for (int i = 0; i < static_cast<int>(std::size(kControlLayouts)); ++i) hideLayout(i);
}

void MainScript::oneplayer_onebuttonIn() {
  // Online matches use the layouts of the multiplayer methods, so this one stays hidden for them.
  if (prefs().getInt("isMultiplayer_") == 0) showLayout(0);
}

void MainScript::returnMenu_inGameWidgetsOutFunction() {
  // Activated again so that the fade and the slides have a live panel to work on.
  if (ingamePanel) ingamePanel->setActive(true);
  // Puts the game speed back to normal, in case the match was paused.
  time().setTimeScale(_timeScale);
  fade("InGamePanel", 0, 0.35f);
  backButtonInFunction();
  slide("resumeButton", {0, 537, 0}, 0.4f, easeCurveOut);
  slide("rematchButton", {0, 638, 0}, 0.4f, easeCurveOut);
  slide("menuButton", {0, 740, 0}, 0.4f, easeCurveOut);
}

// --- panels ---------------------------------------------------------------------------------------------------------

pg::Routine MainScript::panelDeaktif(pg::GameObject* panel) {
  // Held as a Ref and tested after the wait, because the object may be gone by then. The wait of
  // 0.3 s matches the fades of the end panel and the restart notice.
  pg::Ref<pg::GameObject> target = panel;
  co_await pg::wait(0.3f);
  if (target) target->setActive(false);
}

// Starts the routine from its object, not by name, and filters out null. Several panels can count
// down side by side, as the end and pause panels do on a restart.
void MainScript::startPanelDeaktif(pg::GameObject* panel) {
  if (panel) startCoroutine(panelDeaktif(panel));
}

void MainScript::youCantRestartOpen() {
  // The flag is set before the panel is checked, so the state changes even without a linked panel.
  youcantrestartFlag = true;
  if (!youcantrestartPanel) return;
  youcantrestartPanel->setActive(true);
  pg::AlphaTransition::begin(*youcantrestartPanel, 0.3f, 1);
}

void MainScript::youCantRestartClose() {
  youcantrestartFlag = false;
  if (!youcantrestartPanel) return;
  startPanelDeaktif(youcantrestartPanel.get());
  pg::AlphaTransition::begin(*youcantrestartPanel, 0.3f, 0);
}

// The menu's dailyAc makes the canvas visible and allows one claim for this opening, so it has to
// run each time the panel opens.
void MainScript::dailyRewPanelOpen() {
  fade("levelPanel", 0, 0.3f);
  dailyRewardOpenFlag = true;
  if (dailyRewPanel) dailyRewPanel->setActive(true);
  if (dailyRewPanelCanvas) dailyRewPanelCanvas->setActive(true);
  if (dailyRewPanel) pg::AlphaTransition::begin(*dailyRewPanel, 0.3f, 1);
  if (auto* menu = menuScript()) menu->dailyAc();
}

bool MainScript::matchRunning() const {
  // The computer-against-computer flag is set as its start flow opens; its match begins with cpuMode.
  return _1player || _2players || _penaltymode || (_cpuvscpumode && cpuMode);
}

// The back buttons fade with their colliders, so a faded one takes no tap.
// They pause a match: on the menu there is none, so they stay away there.
void MainScript::showBackButtons(bool shown) {
  // Stores the wish; refreshBackButtons combines it with the match state. Asking for the buttons
  // on the menu therefore shows nothing until a match runs and they are refreshed.
  canClickBack = shown;
  refreshBackButtons();
}

void MainScript::refreshBackButtons() {
  const bool shown = canClickBack && matchRunning();
  for (auto& b : backButtons) {
    if (!b) continue;
    pg::AlphaTransition::begin(*b, 0.2f, shown ? 1.f : 0.f);
    if (auto* box = b->getComponent<pg::BoxCollider>()) box->setEnabled(shown);
  }
}

void MainScript::backButtonOutFunction() { showBackButtons(false); }
void MainScript::backButtonInFunction() { showBackButtons(true); }

void MainScript::returnMenuinGame() {
  auto& p = prefs();
  const int tournament = p.getInt("isThisTournamentMatch"), mission = p.getInt("isThisMissionMode");
  // A tournament or a mission asks for confirmation first, and nothing else changes here. The
  // direct way out below is taken in the remaining cases, above all a plain match with both keys
  // at 0.
  if (tournament == 1 && mission == 0) {
    tournamentSureQuitOpen();
    return;
  }
  if (mission == 1 && tournament == 0) {
    missionSureQuitOpen();
    return;
  }
  // The menu panel is switched on before its fade, which would otherwise run on an inactive
  // object.
  if (MainMenuButtonsPanel_) MainMenuButtonsPanel_->setActive(true);
  startPanelDeaktif(ingamePanel.get());
  if (auto* ads = componentOn<adsManager>(scene(), "PluginDeposu")) ads->showIntAd();
  fade("MainMenuButtonsPanel", 1, 0.55f);
  fade("levelPanel", 1, 0.55f);
  returnMenu_inGameWidgetsOutFunction();
  hideAllLayouts();
  // Last, because it clears the mode flags and keys that the steps above belong to, and it
  // schedules the faded layouts to be switched off.
  resetAllVariablesForQuit();
}

}  // namespace game
