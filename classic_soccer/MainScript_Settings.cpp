// The five settings toggles of the classic match controller, and the daily
// reward panel's close.
#include "classic_soccer/MainScript.h"

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/effectController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

// One toggle: its key, the value a press writes for the stored one, the
// sprite it animates, and whether a stored value means "on" for that sprite.
struct Toggle {
  const char* key;
  // Takes the stored value and returns the one to write, so each row decides how unexpected values
  // are treated.
  int (*next)(int stored);
  const char* sprite;
  // Needed because the keys differ in sense: 0 means on for music, while 1 means on for replays.
  bool (*spriteOn)(int value);
};

// Any non-zero value becomes 0, so a stray 2 is back within 0 and 1 after one press.
int flipNonZero(int stored) { return stored != 0 ? 0 : 1; }
// Only exactly 1 means replays on; any other stored value switches them on.
int flipReplays(int stored) { return stored == 1 ? 0 : 1; }
bool zeroIsOn(int value) { return value == 0; }
bool oneIsOn(int value) { return value == 1; }

// The order is fixed: a row's index is also its case in applyToggle and the number its toggle
// method passes to toggleRow.
constexpr Toggle kToggles[] = {
    {"musicToggleStatus", flipNonZero, "musicToggleSprite", zeroIsOn},
    {"effectToggleStatus", flipNonZero, "effectsToggleSprite", zeroIsOn},
    {"replaysToggleStatus", flipReplays, "replaysToggleSprite", oneIsOn},
    // The sprite marks the two-button layout.
    {"twoButtonsToggleStatus", flipNonZero, "twoButtonsToggleSprite", zeroIsOn},
    {"endlessToggleStatus", flipNonZero, "endlessToggleSprite", oneIsOn},
};

void enableSource(pg::GameObject* o, bool on) {
  if (auto* source = o ? o->getComponent<pg::AudioSource>() : nullptr) source->setEnabled(on);
}

}  // namespace

// Each method is registered under a string, and that string must stay in step with whatever asks
// for the routine by name.
void MainScript::addSettingsEntries(pg::RoutineTable& t) {
  using M = MainScript;
  t.push_back(pg::entry("musicToggleFunction", &M::musicToggleFunction));
  t.push_back(pg::entry("effectToggleFunction", &M::effectToggleFunction));
  t.push_back(pg::entry("replaysToggleFunction", &M::replaysToggleFunction));
  t.push_back(pg::entry("twoButtonsToggleFunction", &M::twoButtonsToggleFunction));
  t.push_back(pg::entry("endlessToggleFunction", &M::endlessToggleFunction));
  t.push_back(pg::entry("dailyRewPanelClose", &M::dailyRewPanelClose));
  t.push_back(pg::entry("settingsMenuIn", &M::settingsMenuIn));
  t.push_back(pg::entry("settingsMenuOut", &M::settingsMenuOut));
  t.push_back(pg::entry("stopFunction", &M::stopFunction));
  t.push_back(pg::entry("areyousureexitButtonIn", &M::areyousureexitButtonIn));
  t.push_back(pg::entry("areyousureexitButtonOut", &M::areyousureexitButtonOut));
}

// Puts a value into effect without storing it. With animate false only the game state changes and
// the sprite is left alone. row must be a valid table index, as the table is read before the
// switch.
void MainScript::applyToggle(int row, int value, bool animate) {
  const Toggle& t = kToggles[row];
  switch (row) {
    case 0: enableSource(scene().find("musicSource"), value == 0); break;
    case 1:
      // Sounds are spread over two tags and several objects may share one, so every match is
      // switched, unlike the single music source.
      for (const char* tag : {"effectSource", "effectSourceBall"})
        for (auto* o : scene().findAllWithTag(tag)) enableSource(o, value == 0);
      break;
    // Tests for exactly 1, in line with flipReplays, so a stray value counts as replays off.
    case 2: replayMode = value == 1; break;
    case 3: oneButtonMode = value != 0; break;
    case 4: endlessMode = value != 0; break;
    default: return;
  }
  if (!animate) return;
  if (auto* sprite = scene().findIncludingInactive(t.sprite)) {
    const bool on = t.spriteOn(value);
    // Off means doubled in size and fully transparent, on means normal size and opaque. Pressing
    // music with 0 stored writes 1, so its sprite grows to 2 and fades to 0.
    pg::ScaleTransition::begin(*sprite, 0.1f, pg::Vec3(on ? 1.0f : 2.0f));
    pg::AlphaTransition::begin(*sprite, 0.1f, on ? 1.0f : 0.0f);
  }
}

void MainScript::musicToggleFunction() { toggleRow(0); }
void MainScript::effectToggleFunction() { toggleRow(1); }
void MainScript::replaysToggleFunction() { toggleRow(2); }
void MainScript::twoButtonsToggleFunction() { toggleRow(3); }
void MainScript::endlessToggleFunction() { toggleRow(4); }

void MainScript::toggleRow(int row) {
  auto& p = prefs();
  // The new value is stored first and then applied, so the preference and the running state agree
  // after each press.
  const int value = kToggles[row].next(p.getInt(kToggles[row].key));
  p.setInt(kToggles[row].key, value);
  applyToggle(row, value, true);
}

void MainScript::dailyRewPanelClose() {
  // The flag drops at once, while the panel still needs 0.2 seconds to fade, so code testing it
  // already sees the panel as closed.
  dailyRewardOpenFlag = false;
  startPanelDeaktif(dailyRewPanel.get());
  startPanelDeaktif(dailyRewPanelCanvas.get());
  if (dailyRewPanel) pg::AlphaTransition::begin(*dailyRewPanel, 0.2f, 0);
}

void MainScript::settingsMenuIn() {
  fade("levelPanel", 0, 0.1f);
  // Activated before its fade starts, because an inactive panel would not be drawn. The level
  // panel fades out meanwhile and settingsMenuOut fades it back in.
  if (settingsPanel) settingsPanel->setActive(true);
  settingsOpenFlag = true;
  fade("SettingsPanel", 1, 0.1f);
}

void MainScript::settingsMenuOut() {
  startPanelDeaktif(settingsPanel.get());
  settingsOpenFlag = false;
  fade("SettingsPanel", 0, 0.1f);
  fade("levelPanel", 1, 0.1f);
}

// --- pause and resume ----------------------------------------------------------------------------------------

void MainScript::stopFunction() {
  // Pausing the menu would leave the time stopped for the next match.
  if (!matchRunning()) {
    pg::logLine("MainScript: no match is running; nothing to pause");
    return;
  }
  if (ingamePanel) ingamePanel->setActive(true);
  auto& p = prefs();
  auto* fx = scene().findWithTag("effectSource");
  auto* click = fx ? fx->getComponent<effectController>() : nullptr;
  // Offline, a pause needs canClickBack, which a goal sequence holds down during its celebration.
  // Online, the leave question needs canGoal, so it stays shut while the goal guard is running. If
  // neither condition holds, no pause or question follows.
  if (p.getInt("isMultiplayer_") == 0 && canClickBack) {
    if (click) click->PlayClick();
    time().setTimeScale(0);
    stoppedFlag = true;
    fade("InGamePanel", 1, 0.4f);
    backButtonOutFunction();
    // The control layouts are hidden here, and contiuneFunction brings back the one that fits the
    // mode.
    hideAllLayouts();
    // Widget transitions run on real time, so these moves play at time scale 0.
    slide("resumeButton", {0, 97, 0}, 0.4f, easeCurveIn);
    slide("rematchButton", {0, 0, 0}, 0.4f, easeCurveIn);
    slide("menuButton", {0, -100, 0}, 0.4f, easeCurveIn);
    if (p.getInt("isThisMissionMode") == 1 && mis) mis->missionAnimation();
    fade("playerinfo_Blue", 0, 0.2f);
    fade("playerinfo_Red", 0, 0.2f);
  } else if (p.getInt("isMultiplayer_") == 1 && canGoal) {
    // An online match is never paused: the leave question opens instead.
    areyousureexitButtonIn();
    if (click) click->PlayClick();
  }
}

void MainScript::contiuneFunction() {
  startPanelDeaktif(ingamePanel.get());
  // Returns to the match's own speed, which need not be 1.
  time().setTimeScale(_timeScale);
  stoppedFlag = false;
  fade("InGamePanel", 0, 0.3f);
  backButtonInFunction();
  // Undoes the moves made by stopFunction; resumeButton, for instance, goes from y 97 back to 537.
  slide("resumeButton", {0, 537, 0}, 0.4f, easeCurveOut);
  slide("rematchButton", {0, 638, 0}, 0.4f, easeCurveOut);
  slide("menuButton", {0, 740, 0}, 0.4f, easeCurveOut);
  slide("missionEx", {0, 250, 0}, 0.4f, easeCurveOut);
  // oneButtonMode is read at the moment of resuming, so a layout toggled during the pause takes
  // effect now.
  if (_1player) oneButtonMode ? oneplayer_onebuttonIn() : oneplayer_twobuttonsIn();
  if (_2players) oneButtonMode ? twoplayers_onebuttonIn() : twoplayers_twobuttonsIn();
  if (_penaltymode) penaltyMode_oneButtonIn();
  if (_cpuvscpumode) cpuvscpuIn();
  fade("playerinfo_Blue", 1, 0.2f);
  fade("playerinfo_Red", 1, 0.2f);
}

void MainScript::areyousureexitButtonIn() {
  if (areyousureexitPanelObj) areyousureexitPanelObj->setActive(true);
  // Only the panel and its flag change. The time scale is left alone, so an online match runs on
  // behind the question.
  areyousureexitPanel = true;
  fade("areyousureexit", 1, 0.3f);
}

void MainScript::areyousureexitButtonOut() {
  areyousureexitPanel = false;
  fade("areyousureexit", 0, 0.3f);
  startPanelDeaktif(areyousureexitPanelObj.get());
}

}  // namespace game
