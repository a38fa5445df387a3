/*
 * Keeps mission progress in preferences, paints a page of three slots from it and judges a running
 * mission match. Winning and skipping both mark the current mission completed, move
 * currentMissionId on by one and repaint the page. During a match two coroutines test the score
 * once per frame. The first verdict stops the other watcher and starts a delayed routine that
 * brings down the end panel and, after a success, pays the reward. Mission ids and pages count
 * from 1 while the reward and text lists count from 0, so lookups shift by one.
 */
#include "classic_soccer/Missions.h"

#include <sstream>
#include <string>

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/effectController.h"
#include "classic_soccer/powerUps_.h"
#include "menu/GoldFlyIn.h"
#include "menu/MenuWidgets.h"
#include "minigames/goalScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

constexpr int kMissionCount = 51;
constexpr int kRewardCoins = 40, kRewardXpSprites = 3;

std::string completedKey(int n) { return "Mission_" + std::to_string(n) + "isCompleted"; }

// The parts of an end panel, with where they stand shown and hidden.
struct PanelPart {
  // Pointers to members, so one row serves both panels and slideEndPanel picks the side. Both are
  // null in the header row, which is looked up by name.
  pg::Ref<pg::GameObject> Missions::*success;
  pg::Ref<pg::GameObject> Missions::*failure;
  const char* header;  // found by name instead of a field
  pg::Vec3 down, up;
  float seconds;
};
constexpr PanelPart kPanelParts[] = {
    {nullptr, nullptr, "header", {0, 135, 0}, {0, 667, 0}, 1},
    {&Missions::endMissionSucMenuButton, &Missions::endMissionUnsucMenuButton, nullptr, {-210, -57, 0}, {-210, 764, 0}, 0.9f},
    {&Missions::endMissionSucMissionButton, &Missions::endMissionUnsucRematchButton, nullptr, {-210, -157, 0}, {-210, 664, 0}, 0.9f},
    {&Missions::goldXpTabSuc, &Missions::goldXpTabUnsuc, nullptr, {-267, -257, 0}, {-267, 564, 0}, 0.9f},
    {&Missions::misDescBGSuc, &Missions::misDescBGUnsuc, nullptr, {176, -157, 0}, {176, 662, 0}, 0.9f},
};

// Stream output drops trailing zeros: 10 prints as "10" and 2.5 as "2.5", where std::to_string
// would give "10.000000".
std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

void setPulse(pg::GameObject* o, bool on) {
  if (!o) return;
  if (auto* pulse = o->getComponent<pg::ScaleTransition>()) pulse->setEnabled(on);
}

}  // namespace

const pg::RoutineTable* Missions::routineTable() const {
  using M = Missions;
  // Built on the first call and shared by all instances. The strings must match those given to
  // startCoroutine, such as "missionSuccessWatcher"; one key is spelled with ö although its method
  // is not.
  static const pg::RoutineTable table{
      pg::entry("startInit", &M::startInit),
      pg::entry("MissionScreenUpdate", &M::MissionScreenUpdate),
      pg::entry("kilitGetir", &M::kilitGetir),
      pg::entry("MissionRightArrow", &M::MissionRightArrow),
      pg::entry("MissionLeftArrow", &M::MissionLeftArrow),
      pg::entry("MissionStart", &M::MissionStart),
      pg::entry("missionStartScreenStart", &M::missionStartScreenStart),
      pg::entry("missionStartScreenStartNum", &M::missionStartScreenStartNum),
      pg::entry("missionSkip", &M::missionSkip),
      pg::entry("missionSkipSkip", &M::missionSkipSkip),
      pg::entry("missionCancel", &M::missionCancel),
      pg::entry("GorevBaslat", &M::GorevBaslat),
      pg::entry("göreviYenidenBaslat", &M::goreviYenidenBaslat),
      pg::entry("gorevBitmedenCikildi", &M::gorevBitmedenCikildi),
      pg::entry("gorevbasarili", &M::gorevbasarili),
      pg::entry("gorevbasarisiz", &M::gorevbasarisiz),
      pg::entry("missionSuccessWatcher", &M::missionSuccessWatcher),
      pg::entry("missionFailWatcher", &M::missionFailWatcher),
      pg::entry("missionSuccessRoutine", &M::missionSuccessRoutine),
      pg::entry("missionFailRoutine", &M::missionFailRoutine),
      pg::entry("endmissionSucPanelDownMove", &M::endmissionSucPanelDownMove),
      pg::entry("endmissionUnsucPanelDownMove", &M::endmissionUnsucPanelDownMove),
      pg::entry("endmissionSucPanelUpMove", &M::endmissionSucPanelUpMove),
      pg::entry("endmissionUnsucPanelUpMove", &M::endmissionUnsucPanelUpMove),
      pg::entry("missionAnimation", &M::missionAnimation),
  };
  return &table;
}

// An index outside the list yields an empty string or zero, so a list shorter than the mission
// count leaves blank labels and zero rewards instead of reading past its end.
template <class T>
T Missions::entryOf(const std::vector<T>& list, int index) const {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : T{};
}

void Missions::start() {
  // Must run before the page is drawn: with the page still at 0 the slots would be numbered -2, -1
  // and 0.
  startInit();
  MissionScreenUpdate();
}

void Missions::startInit() {
  auto& p = prefs();
  if (p.getInt("firstStartStatusMission") != 0) return;
  p.setInt("currentMissionPage", 1);
  p.setInt("currentMissionId", 1);
  p.setInt("firstStartStatusMission", 1);
}

// --- the page ------------------------------------------------------------------------------------------

void Missions::showSlot(MissionSlot& slot, int n) {
  // The current mission is tested first, so it stays blue and playable whatever its completion
  // value. Otherwise 1 gives a green slot with a tick and 0 a red one; other values leave the slot
  // as it was.
  const int current = prefs().getInt("currentMissionId");
  const int done = prefs().getInt(completedKey(n));
  auto tint = [&](pg::Color c) { ui::setColor(slot.color.get(), c); };
  // Shown and touchable are separate because a mission not yet reached displays its buttons but
  // must not react to them.
  auto buttons = [&](bool shown, bool touchable) {
    for (auto* b : {slot.playButton.get(), slot.skipButton.get()}) {
      if (b) b->setActive(shown);
      ui::setColliderEnabled(b, touchable);
    }
    ui::setColliderEnabled(slot.body.get(), touchable);
  };
  auto setOn = [](pg::GameObject* o, bool on) {
    if (o) o->setActive(on);
  };
  if (n == current) {
    setOn(slot.tick.get(), false);
    tint(blueColor);
    setPulse(slot.body.get(), true);
    buttons(true, true);
    setOn(slot.completed.get(), false);
  } else if (done == 1 || done == 0) {
    setOn(slot.tick.get(), done == 1);
    tint(done == 1 ? greenColor : redColor);
    setPulse(slot.body.get(), false);
    // Sets the resting size explicitly, since switching the pulse off does not itself say at which
    // scale the body ends up.
    if (slot.body) slot.body->transform().setLocalScale(pg::Vec3(0.75f));
    buttons(done == 0, false);
    setOn(slot.completed.get(), done == 1);
  }
  // Handles the locks of all three slots, not just this one, so a page repaint runs it three times
  // with the same result.
  kilitGetir();
}

void Missions::MissionScreenUpdate() {
  const int page = prefs().getInt("currentMissionPage");
  ui::setText(missionsConter.get(), std::to_string(page) + " / " + std::to_string(missionRange));
  for (int i = 0; i < 3; ++i) {
    MissionSlot& slot = slots[i];
    // Page 1 gives missions 1 to 3 and page 17 gives 49 to 51, which is why missionRange and
    // kMissionCount have to change together.
    const int n = 3 * page - 2 + i;
    showSlot(slot, n);
    ui::setText(slot.name.get(), "Mission" + std::to_string(n));
    ui::setText(slot.name2.get(), "Mission" + std::to_string(n));
    ui::setText(slot.explanation.get(), entryOf(missionDescriptions, n - 1));
    ui::setText(slot.goldText.get(), std::to_string(entryOf(missionGold, n - 1)));
    ui::setText(slot.xpText.get(), number(entryOf(missionXp, n - 1)));
  }
}

// Recomputes the locks from preferences alone, which lets missionCancel bring back the ones
// missionSkip has hidden. Current and completed missions are unlocked.
void Missions::kilitGetir() {
  const int page = prefs().getInt("currentMissionPage");
  const int current = prefs().getInt("currentMissionId");
  for (int i = 0; i < 3; ++i) {
    const int n = 3 * page - 2 + i;
    const int done = prefs().getInt(completedKey(n));
    const bool open = n == current || done == 1;
    if (!open && done != 0) continue;
    for (auto* o : {slots[i].lock.get(), slots[i].lockText.get()})
      if (o) o->setActive(!open);
  }
}

void Missions::MissionRightArrow() {
  auto& p = prefs();
  const int page = p.getInt("currentMissionPage");
  if (page >= missionRange) return;  // the hidden arrow's page has no right neighbour
  p.setInt("currentMissionPage", page + 1);
  MissionScreenUpdate();
  // The arrows change only on the steps that touch an end: going from page 1 to 2 shows the left
  // one, and from 16 to 17 hides the right one.
  if (page + 1 == 2 && leftArrow) leftArrow->setActive(true);
  if (page + 1 == missionRange && rightArrow) rightArrow->setActive(false);
}

void Missions::MissionLeftArrow() {
  auto& p = prefs();
  const int page = p.getInt("currentMissionPage");
  if (page <= 1) return;
  p.setInt("currentMissionPage", page - 1);
  MissionScreenUpdate();
  if (page - 1 == 1 && leftArrow) leftArrow->setActive(false);
  if (page - 1 == missionRange - 1 && rightArrow) rightArrow->setActive(true);
}

// --- playing and skipping --------------------------------------------------------------------------------------

void Missions::MissionStart() {
  auto& p = prefs();
  // One mode key at a time: a tournament start left behind must not claim this match's end.
  for (const char* key : {"isThisTournamentMatch", "turnuvaReadymatch1Start", "turnuvaReadymatch2Start"})
    p.setInt(key, 0);
  // Set before the match is started, because missionGoalThreshold gives missions 9 and 10 their
  // longer targets only while this key is 1.
  p.setInt("isThisMissionMode", 1);
  missionStartScreenStart();
}

void Missions::missionStartScreenStart() { startCoroutine("missionStartScreenStartNum"); }

pg::Routine Missions::missionStartScreenStartNum() {
  auto* menuObj = scene().findIncludingInactive("MainMenuButtonsPanel");
  pg::Ref<MainMenuScript> menu = menuObj ? menuObj->getComponent<MainMenuScript>() : nullptr;
  if (menu) menu->closeMissionModeScreen();
  // Leaves the mission screen 0.3 seconds to close before the match starts.
  co_await pg::wait(0.3f);
  if (menu) menu->onePlayerStart();
}

// Only opens the question; nothing is charged until missionSkipSkip. The locks are hidden while it
// is open and return through missionCancel.
void Missions::missionSkip() {
  if (ms) ms->missionSkipOpenFlag = true;
  if (missionSkipPanel) {
    missionSkipPanel->setActive(true);
    pg::AlphaTransition::begin(*missionSkipPanel, 0.5f, 1);
  }
  for (auto& slot : slots)
    for (auto* o : {slot.lock.get(), slot.lockText.get()})
      if (o) o->setActive(false);
}

void Missions::missionSkipSkip() {
  auto& p = prefs();
  const int c = p.getInt("currentMissionId");
  const int price = entryOf(missionSkipGold, c - 1);
  // Closing comes before the checks, so the question also disappears when the id is out of range
  // or the gold does not suffice.
  missionCancel();
  if (c < 1 || c > kMissionCount) return;
  // A balance equal to the price is enough: 200 gold at a price of 200 leaves 0.
  if (p.getInt(kGoldKey) < price) {
    if (ms) ms->insuffGoldOpen();
    return;
  }
  p.setInt(completedKey(c), 1);
  p.setInt(kGoldKey, p.getInt(kGoldKey) - price);
  if (ms) ms->updateGoldLabels();
  // After mission 51 the id becomes 52, which matches no slot and is refused both here and by
  // GorevBaslat.
  p.setInt("currentMissionId", c + 1);
  MissionScreenUpdate();
}

void Missions::missionCancel() {
  if (ms) ms->missionSkipOpenFlag = false;
  if (auto* panel = scene().findIncludingInactive("missionSkipPanel")) {
    if (ms) ms->startPanelDeaktif(panel);
    pg::AlphaTransition::begin(*panel, 0.3f, 0);
  }
  kilitGetir();
}

// --- the watchers ------------------------------------------------------------------------------------------------

bool Missions::missionSucceeded(int id) const {
  if (!ms) return false;
  const MainScript& m = *ms;
  const int blue = m.blueTeamScore, red = m.redTeamScore, t = m.goalThreshold;
  // A missing collaborator reads as 0, false or an empty string, so missions 5 to 8 cannot succeed
  // without the objects they count on.
  const int goals = gs ? gs->sayac : 0;
  const bool ground = gs && gs->yereDegdimi;
  const std::string last = u ? u->lastHit : std::string();
  const int run = bs ? bs->sektirmeSayac : 0;
  switch (id) {
    // With a target of 5, a 5-2 result succeeds, while red's third goal has already failed the
    // mission.
    case 2: return red <= 2 && blue == t;
    case 3: return m.ownBlueTeamScore == 1;
    case 4: return m.consecutive3GoalsTeam == "blue";
    case 5: return goals == 1;
    case 6: return goals == 1 && red <= 1;
    // The run grows per contact and can pass 2 between two frames.
    case 7: return last == "blue" && run >= 2;
    case 8: return last == "blue" && !ground && blue == 1;
    // The 10 here and the 30 below repeat the targets in missionGoalThreshold and the limits in
    // missionFailed; change them together.
    case 9: return blue == 10;
    case 10: return blue == 30;
    default: return blue == t;  // mission 1, and those without rules of their own
  }
}

bool Missions::missionFailed(int id) const {
  if (!ms) return false;
  const MainScript& m = *ms;
  const int blue = m.blueTeamScore, red = m.redTeamScore, t = m.goalThreshold;
  const bool ground = gs && gs->yereDegdimi;
  switch (id) {
    case 2: return red >= 3;
    // Blue reaching the target fails this mission even when ownBlueTeamScore is 1, but the watcher
    // then lets the success win.
    case 3: return (red == t && m.ownBlueTeamScore != 1) || blue == t;
    // With a target of 5, blue at 3 has two goals left, too few for a new run of three. So 3-1
    // fails at once if red scored last, but stays open if blue did.
    case 4: return red == t || blue == t || (red >= 1 && red <= 4 && blue == 3 && m.lastGoalTeamName == "red");
    case 5: case 7: return red == t || blue == t;
    // Red's second goal ends it early because success allows red at most 1.
    case 6: return red == t || red == 2 || blue == t;
    case 8: return ground || red == t || blue == t;
    case 9: return red == 10;
    case 10: return red == 30;
    default: return red == t;
  }
}

// Overwrites both stored ids, so a pair already running has to be stopped first, as
// goreviYenidenBaslat does.
void Missions::GorevBaslat(int gorevId) {
  if (gorevId < 1 || gorevId > kMissionCount) return;
  missionNumSuccess = startCoroutine("missionSuccessWatcher", gorevId);
  missionNumFail = startCoroutine("missionFailWatcher", gorevId);
}

pg::Routine Missions::missionSuccessWatcher(int gorevId) {
  for (;;) {
    // Waiting comes first, so the state is judged from the frame after the start onwards.
    co_await pg::nextFrame();
    if (!missionSucceeded(gorevId)) continue;
    missionNumSuccess = 0;  // ends by itself below
    gorevbasarili();
    co_return;
  }
}

pg::Routine Missions::missionFailWatcher(int gorevId) {
  for (;;) {
    co_await pg::nextFrame();
    // A frame where both hold is a success.
    if (!missionFailed(gorevId) || missionSucceeded(gorevId)) continue;
    // Cleared first because gorevbasarisiz calls stopWatchers, which would otherwise stop the very
    // coroutine it is called from.
    missionNumFail = 0;
    gorevbasarisiz();
    co_return;
  }
}

// An id of 0 means no watcher, so a second call in a row does nothing.
void Missions::stopWatchers() {
  if (missionNumSuccess) stopCoroutine(missionNumSuccess);
  if (missionNumFail) stopCoroutine(missionNumFail);
  missionNumSuccess = missionNumFail = 0;
}

void Missions::goreviYenidenBaslat() {
  stopWatchers();
  GorevBaslat(prefs().getInt("currentMissionId"));
}

// Writes no progress, so the abandoned mission stays the current one.
void Missions::gorevBitmedenCikildi() { stopWatchers(); }

void Missions::gorevbasarili() {
  pg::logLine("gorev basarili");
  if (auto* fx = scene().find("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) sounds->PlaymacSonu();
  if (ms) ms->missionSuccessfulOpenFlag = true;
  auto& p = prefs();
  const int c = p.getInt("currentMissionId");
  // Uses the id read before it is advanced: finishing mission 4 marks 4 as completed and then
  // makes 5 current.
  p.setInt(completedKey(c), 1);
  stopWatchers();
  p.setInt("currentMissionId", c + 1);
  MissionScreenUpdate();
  // Must follow the advance of the id, because the routine takes the stored id minus one as the
  // mission to pay.
  startCoroutine("missionSuccessRoutine");
}

// Leaves the id and the completion value alone, so a rematch judges the same mission again.
void Missions::gorevbasarisiz() {
  pg::logLine("gorev basarisiz");
  if (auto* fx = scene().find("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) sounds->PlaymacSonu();
  if (ms) ms->missionUnsuccessfulOpenFlag = true;
  startCoroutine("missionFailRoutine");
  stopWatchers();
}

pg::Routine Missions::missionSuccessRoutine() {
  // The mission paid is the one completed, whatever happens to the id meanwhile.
  const int completed = prefs().getInt("currentMissionId") - 1;
  co_await pg::wait(3);
  if (EndMissionPanelSuccessful) {
    EndMissionPanelSuccessful->setActive(true);
    pg::AlphaTransition::begin(*EndMissionPanelSuccessful, 0.7f, 1);
  }
  endmissionSucPanelDownMove();
  pg::logLine("currentMissionId ", prefs().getInt("currentMissionId"));
  // Without the match controller the panel still comes down, but no gold or experience is given.
  if (!ms) co_return;
  // Takes the third entry as the position, or the origin when the list is shorter or that entry is
  // empty.
  auto at = [](const std::vector<pg::Ref<pg::GameObject>>& list) {
    return list.size() > 2 && list[2] ? list[2]->transform().position() : pg::Vec3(0);
  };
  ms->GoldVer(entryOf(missionGold, completed - 1), at(ms->goldBarAnimsBaslangic), at(ms->goldBarAnimsBitis),
              kRewardCoins);
  auto* level = scene().findIncludingInactive("levelPanel2");
  ms->XpVer(entryOf(missionXp, completed - 1), level ? level->transform().position() : pg::Vec3(0), kRewardXpSprites);
  if (level) pg::AlphaTransition::begin(*level, 0.55f, 1);
}

pg::Routine Missions::missionFailRoutine() {
  co_await pg::wait(3);
  if (EndMissionPanelUnsuccessful) {
    EndMissionPanelUnsuccessful->setActive(true);
    pg::AlphaTransition::begin(*EndMissionPanelUnsuccessful, 0.7f, 1);
  }
  endmissionUnsucPanelDownMove();
  if (auto* level = scene().findIncludingInactive("levelPanel2")) pg::AlphaTransition::begin(*level, 0.55f, 1);
}

// --- end panels ------------------------------------------------------------------------------------------------------

void Missions::slideEndPanel(bool success, bool down) {
  const pg::AnimationCurve& curve = ms ? ms->easeCurveIn : easeCurveIn;
  for (const PanelPart& part : kPanelParts) {
    pg::GameObject* o = part.header
                            ? scene().findIncludingInactive(success ? "missionSucHeader" : "missionUnsucHeader")
                            : (this->*(success ? part.success : part.failure)).get();
    if (!o) continue;
    auto& t = pg::PositionTransition::begin(*o, part.seconds, down ? part.down : part.up);
    t.curve = curve;
  }
  if (down) {
    const int c = prefs().getInt("currentMissionId");
    // After a success the id has already moved on. Winning mission 4 leaves 5 stored, and 5 - 2 is
    // index 3; failing it leaves 4, and 4 - 1 is the same index.
    showEndLabels(success, success ? c - 2 : c - 1);
  }
}

void Missions::showEndLabels(bool success, int index) {
  ui::setText((success ? missionDescTextSuc : missionDescTextUnsuc).get(), entryOf(missionDescriptions, index));
  ui::setText((success ? missionGoldTextSuc : missionGoldTextUnsuc).get(), std::to_string(entryOf(missionGold, index)));
  ui::setText((success ? missionXpTextSuc : missionXpTextUnsuc).get(), number(entryOf(missionXp, index)));
}

// These four take no arguments so that the routine table can list them and MissionsFlow can point
// to the upward ones.
void Missions::endmissionSucPanelDownMove() { slideEndPanel(true, true); }
void Missions::endmissionUnsucPanelDownMove() { slideEndPanel(false, true); }
void Missions::endmissionSucPanelUpMove() { slideEndPanel(true, false); }
void Missions::endmissionUnsucPanelUpMove() { slideEndPanel(false, false); }

void Missions::missionAnimation() {
  if (!ms) return;
  const int c = prefs().getInt("currentMissionId"), page = prefs().getInt("currentMissionPage");
  // Integer division finds the page of the current mission: 4, 5 and 6 all give 2. The text
  // changes only while that page is the stored one, but the slide below runs either way.
  if ((c + 2) / 3 == page) ui::setText(ms->missionExLabel.get(), entryOf(missionDescriptions, c - 1));
  if (ms->missionEx) {
    auto& t = pg::PositionTransition::begin(*ms->missionEx, 1, {0, -35, 0});
    t.curve = ms->easeCurveIn;
  }
}

}  // namespace game
