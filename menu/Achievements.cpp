/*
 * Decides when each of the thirty cups is earned, pays its reward once, and runs the cup screen
 * with its pages and single-cup view. Progress lives in the preferences, so the methods share it
 * through keys. At start, named coroutines watch the unearned cups and pass a met condition to
 * cupSucceed, which records it and redraws the page. A tap goes from update through tapCup to
 * cupsOneGel, which enlarges the cup; claimRewardClick then pays the cup tapCup stored. Rest poses
 * are recorded at start, before a tap moves a cup, because cupsGeriGit returns cups to them.
 */
#include "menu/Achievements.h"

#include <string>

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// Holds 1 once the cup is earned and 0 before. Cup numbers in keys run from 1, so cup 7 uses
// "Cups_7isCompleted".
std::string completedKey(int n) { return "Cups_" + std::to_string(n) + "isCompleted"; }
// Holds the reward's state: 0 not earned, 1 waiting to be claimed, 2 paid.
std::string reclaimedKey(int n) { return "Cups_" + std::to_string(n) + "isReclaimed"; }

// AtLeast compares one counter with a threshold; the other three take no key or value from the
// rule.
enum class Test { AtLeast, CupsWorkOff, AllPlayed, SecondCupWaiting };

// What earns each cup, and how often its watcher looks again (0: every frame).
struct CupRule {
  Test test;
  // Null unless the test is AtLeast, so it may be read only in that case.
  const char* key;
  int value;
  float retest;
};
constexpr float kFrame = 0;
constexpr float kQuarter = 0.25f;
// Every threshold is "reached or passed": a value that went past the mark
// while the menu was not running still earns its cup at the next menu start.
constexpr CupRule kRules[Achievements::kCupCount] = {
    {Test::AtLeast, "sonLevelDegeri", 3, kFrame},
    {Test::SecondCupWaiting, nullptr, 0, kFrame},
    {Test::AllPlayed, nullptr, 0, kFrame},
    {Test::AtLeast, "dailyRewardClaimedCount", 2, kQuarter},
    {Test::AtLeast, "tankMapBoughtCount", 1, kQuarter},
    {Test::AtLeast, "customizeUniformBoughtCount", 5, kQuarter},
    {Test::AtLeast, "sonLevelDegeri", 7, kQuarter},
    {Test::AtLeast, "combatMapBoughtCount", 1, kQuarter},
    {Test::AtLeast, "customizeUniformBoughtCount", 10, kQuarter},
    {Test::AtLeast, "blueTeamTotalScore", 150, kFrame},
    {Test::AtLeast, "Mission_15isCompleted", 1, kFrame},
    {Test::CupsWorkOff, nullptr, 0, kFrame},
    {Test::AtLeast, "sonLevelDegeri", 20, kFrame},
    {Test::AtLeast, "blueTeamTotalMatchCounter", 50, kFrame},
    {Test::AtLeast, "blueTeamTournamentCounter", 10, kFrame},
    {Test::AtLeast, "blueTeamTotalScore", 250, kFrame},
    {Test::AtLeast, "Mission_25isCompleted", 1, kFrame},
    {Test::CupsWorkOff, nullptr, 0, kFrame},
    {Test::AtLeast, "sonLevelDegeri", 35, kFrame},
    {Test::AtLeast, "blueTeamTotalMatchCounter", 100, kFrame},
    {Test::AtLeast, "blueTeamTournamentCounter", 25, kFrame},
    {Test::AtLeast, "blueTeamTotalScore", 500, kFrame},
    {Test::AtLeast, "Mission_35isCompleted", 1, kFrame},
    {Test::CupsWorkOff, nullptr, 0, kFrame},
    {Test::AtLeast, "sonLevelDegeri", 60, kFrame},
    {Test::AtLeast, "blueTeamTotalMatchCounter", 250, kFrame},
    {Test::AtLeast, "blueTeamTournamentCounter", 50, kFrame},
    {Test::AtLeast, "blueTeamTotalScore", 1000, kFrame},
    {Test::AtLeast, "Mission_50isCompleted", 1, kFrame},
    {Test::CupsWorkOff, nullptr, 0, kFrame},
};

// Cup 3: one game of each of these kinds.
constexpr const char* kPlayedCounters[] = {
    "tanksPlayedCount",      "combatPlayedCount",  "sumoPlayedCount",   "runAwayPlayedCount",
    "knockOutPlayedCount",   "soccerPlayedCount",  "stealMoneyPlayedCount", "chickenPlayedCount",
    "runPlayedCount",        "pushCarsPlayedCount", "reflexPlayedCount", "racingPlayedCount",
};

constexpr const char* kCongratulations = "Congratulations! \n ";
// The parts of a cup object that carry its pulse and its spin.
constexpr const char* kPulseChild = "cupPulse";
// This part sits below the pulse part, not directly below the cup, so it has to be looked up from
// there.
constexpr const char* kSpinChild = "cupSpin";

void show(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

pg::UiTransition* motion(pg::GameObject* cup, const char* part) {
  auto* t = cup ? cup->transform().find(part) : nullptr;
  return t ? t->gameObject().getComponent<pg::ScaleTransition>() : nullptr;
}

// A looping motion switched on plays on; switched off it rests at its start.
void setMotion(pg::UiTransition* t, bool on) {
  // Null arrives here when the cup, its part or the part's transition is missing; such a cup
  // simply has no motion.
  if (!t) return;
  if (on) {
    // cupsScreenUpdate comes through here for all cups on each redraw, so a motion already running
    // is left untouched.
    if (!t->isPlaying()) t->playForward();
  } else {
    t->stop();
    t->sample(0);
  }
}

// Gives null for an index outside the list, so callers can skip a step whose list is shorter than
// the cup count. The pointer goes into the list itself and holds only until that list changes.
template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// The position in this list is the cup's number less one: "Cup_1SB" stands at index 3 and is cup
// 4. Reordering the names would tie taps to other cups' saved progress.
const std::array<const char*, Achievements::kCupCount>& Achievements::cupNames() {
  static constexpr std::array<const char*, kCupCount> kNames = {
      "Cup_1BB", "Cup_2BB", "Cup_3BB", "Cup_1SB", "Cup_2SB", "Cup_3SB", "Cup_1GB",   "Cup_2GB",   "Cup_3GB",
      "Cup_1BS", "Cup_2BS", "Cup_3BS", "Cup_1SS", "Cup_2SS", "Cup_3SS", "Cup_1GS",   "Cup_2GS",   "Cup_3GS",
      "Cup_1BG", "Cup_2BG", "Cup_3BG", "Cup_1SG", "Cup_2SG", "Cup_3SG", "Cup_1GG",   "Cup_2GG",   "Cup_3GG",
      "Cup_1BigB", "Cup_2BigS", "Cup_3BigG"};
  return kNames;
}

// Matches the whole name and returns 1 to 30. The 0 for an unknown name is what lets update go on
// to the parent object.
int Achievements::cupNumber(std::string_view name) {
  const auto& names = cupNames();
  for (int i = 0; i < kCupCount; ++i)
    if (name == names[static_cast<size_t>(i)]) return i + 1;
  return 0;
}

// Built once, on the first call, and shared by all instances. The entries therefore hold no
// instance: each gets its component as an argument.
const pg::RoutineTable* Achievements::routineTable() const {
  using A = Achievements;
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t{
        pg::entry("claimRewardClick", &A::claimRewardClick),
        pg::entry("nextPageMode", &A::nextPageMode),
        pg::entry("prevPageMode", &A::prevPageMode),
        pg::entry("Cups1Baslat", &A::Cups1Baslat),
        pg::entry("Cups2Baslat", &A::Cups2Baslat),
        pg::entry("Cups3Baslat", &A::Cups3Baslat),
        pg::entry("Cups4Baslat", &A::Cups4Baslat),
        pg::entry("Cups5Baslat", &A::Cups5Baslat),
        pg::entry("Cups6Baslat", &A::Cups6Baslat),
        pg::entry("Cups7Baslat", &A::Cups7Baslat),
        pg::entry("Cups8Baslat", &A::Cups8Baslat),
        pg::entry("Cups9Baslat", &A::Cups9Baslat),
        pg::entry("Cups10Baslat", &A::Cups10Baslat),
    };
    // The watchers "Cups1_1" ... "Cups10_3": watcher K_J watches cup 3(K - 1) + J.
    for (int cup = 1; cup <= kCupCount; ++cup) {
      pg::NamedEntry e;
      // Cup 17 gives 16 / 3 + 1 = 6 and 16 % 3 + 1 = 2, so its watcher is "Cups6_2". startWatcher
      // builds the same name, and the two formulas must stay alike or the watcher is not found.
      e.name = "Cups" + std::to_string((cup - 1) / kPerPage + 1) + "_" + std::to_string((cup - 1) % kPerPage + 1);
      e.isRoutine = true;
      // The cup number is captured by value because the loop variable is gone by the time the
      // routine is started.
      e.routine = [cup](pg::Component& c, const pg::RoutineArg&) { return static_cast<A&>(c).watchCup(cup); };
      t.push_back(std::move(e));
    }
    return t;
  }();
  return &table;
}

// A new object reference added to the class belongs here as well, or it is left out when a clone's
// references are remapped.
void Achievements::remapReferences(const pg::CloneMap& map) {
  map.remap(menuController);
  for (auto& c : kupalarDizisi) map.remap(c);
  for (auto* r : {&Podium_Big, &nextbutton, &prevbutton, &cupsConter, &locked_1, &locked_2, &locked_3, &unlocked_1,
                  &unlocked_2, &unlocked_3, &cupsInformationUpdated, &cupsExplanationHeaderText, &cupsExplanationText,
                  &cupsGoldd, &cupsXpp, &cupsGoldText, &cupsXpText, &claimReward, &claimReward2, &openClosedBgObj})
    map.remap(*r);
}

// --- start and earning ------------------------------------------------------------------

void Achievements::start() {
  auto& p = prefs();
  p.setInt("currentCupsPage", 1);
  // This flag stays 0 until the first start has run. The zeroing has to come before cupSucceed(2),
  // which would otherwise be wiped out again.
  if (p.getInt("cupsIcinBirKezCalisanPref") == 0) {
    for (int n = 1; n <= kCupCount; ++n) p.setInt(completedKey(n), 0);
    for (int n = 1; n <= kCupCount; ++n) p.setInt(reclaimedKey(n), 0);
    cupSucceed(2);  // the first start earns cup 2
    p.setInt("cupsIcinBirKezCalisanPref", 1);
  }
  cupsScreenUpdate();
  // Every group at start-up, so a mark passed away from the menu is seen now.
  Cups1Baslat();
  Cups2Baslat();
  Cups3Baslat();
  Cups4Baslat();
  Cups5Baslat();
  Cups6Baslat();
  Cups7Baslat();
  Cups8Baslat();
  Cups9Baslat();
  Cups10Baslat();
  // Has to come before any cup is opened, since an enlarged pose recorded here would become the
  // place cups return to.
  recordRestPoses();
}

// Records the cup as earned with its reward waiting. It writes 1 whatever the reward's state was,
// so calling it for a cup already paid would make the reward claimable again; startWatcher keeps
// the watchers from doing that.
void Achievements::cupSucceed(int id) {
  if (id < 1 || id > kCupCount) {
    pg::logLine("Achievements: no cup ", id, "; nothing earned");
    return;
  }
  pg::logLine("cup Succeed");
  prefs().setInt(completedKey(id), 1);
  prefs().setInt(reclaimedKey(id), 1);
  cupsScreenUpdate();
}

void Achievements::Cups1Baslat() { startGroup(1); }
void Achievements::Cups2Baslat() { startGroup(2); }
void Achievements::Cups3Baslat() { startGroup(3); }
void Achievements::Cups4Baslat() { startGroup(4); }
void Achievements::Cups5Baslat() { startGroup(5); }
void Achievements::Cups6Baslat() { startGroup(6); }
void Achievements::Cups7Baslat() { startGroup(7); }
void Achievements::Cups8Baslat() { startGroup(8); }
void Achievements::Cups9Baslat() { startGroup(9); }
void Achievements::Cups10Baslat() { startGroup(10); }

// Group 4 covers cups 10 to 12: 3 * (4 - 1) + 1 up to + 3. The groups match the pages of the
// screen.
void Achievements::startGroup(int group) {
  for (int j = 1; j <= kPerPage; ++j) startWatcher(kPerPage * (group - 1) + j);
}

// An earned cup gets no watcher. Its counter stays past the mark, so a watcher would call
// cupSucceed at the next menu start and turn a paid reward back into a waiting one.
void Achievements::startWatcher(int cup) {
  if (prefs().getInt(completedKey(cup)) != 0) return;
  startCoroutine("Cups" + std::to_string((cup - 1) / kPerPage + 1) + "_" + std::to_string((cup - 1) % kPerPage + 1));
}

// Takes a cup number from 1 to kCupCount; the rule table is indexed without a check. It only reads
// state, so it can be asked as often as needed.
bool Achievements::conditionHolds(int cup) {
  const CupRule& r = kRules[cup - 1];
  auto& p = prefs();
  switch (r.test) {
    case Test::AtLeast: return p.getInt(r.key) >= r.value;
    case Test::CupsWorkOff: return !cupsWork;
    case Test::SecondCupWaiting: return p.getInt(reclaimedKey(2)) == 1;
    case Test::AllPlayed:
      for (const char* k : kPlayedCounters)
        if (p.getInt(k) < 1) return false;
      return true;
  }
  return false;
}

// Runs until its cup is earned, then ends, so a cup is reported once per watcher.
pg::Routine Achievements::watchCup(int cup) {
  const CupRule& rule = kRules[cup - 1];
  for (;;) {
    // Each pass gives up the frame here first. Without it, a rule with a retest of 0 would loop
    // within one frame and never hand control back.
    co_await pg::nextFrame();
    if (conditionHolds(cup)) {
      if (rule.test == Test::SecondCupWaiting) {
        // Cup 2 is earned at the first start; its watcher only marks it.
        prefs().setInt(completedKey(2), 1);
        cupsScreenUpdate();
      } else {
        cupSucceed(cup);
      }
      co_return;
    }
    // The played counters change only inside the mini-games: one look per menu start.
    if (rule.test == Test::AllPlayed) co_return;
    // This comes on top of the frame waited at the head of the loop, so a 0.25 rule looks again
    // after a quarter of a second and one frame.
    if (rule.retest > 0) co_await pg::wait(rule.retest);
  }
}

void Achievements::claimRewardClick() {
  show(claimReward, false);
  auto& p = prefs();
  // tapCup stored this number, so the claim goes to the cup last tapped.
  const int n = p.getInt("cupsId");
  if (n < 1 || n > kCupCount) {
    pg::logLine("Achievements: claim for cup ", n, " ignored; no such cup");
    return;
  }
  // Only a waiting reward is paid, so a second press of the button pays nothing.
  if (p.getInt(reclaimedKey(n)) != 1) {
    pg::logLine("Achievements: cup ", n, " has no reward waiting");
    return;
  }
  p.setInt(reclaimedKey(n), 2);
  auto* m = menuController.get();
  if (!m) {
    pg::logLine("Achievements: no menu controller to pay cup ", n);
    return;
  }
  m->goldVerExternal(cupsGold[static_cast<size_t>(n - 1)]);
  // The screen shows the table's whole number, but the controller is handed a hundredth of it: 25
  // is passed as 0.25.
  m->xpVerExternal(static_cast<float>(cupsXp[static_cast<size_t>(n - 1)]) / 100.0f);
  m->closeCupsExplanationModeScreen();
  m->newCupOpenPlayDelayed();
}

// --- the screen ------------------------------------------------------------------------------

pg::GameObject* Achievements::cup(int i) const {
  // Takes an index from 0, one less than the cup number used in the preference keys. Null means
  // either an index outside the list or an entry with no object.
  const auto* r = at(kupalarDizisi, i);
  return r ? r->get() : nullptr;
}

void Achievements::setPulse(int i, bool on) { setMotion(motion(cup(i), kPulseChild), on); }

// An earned cup spins and an unearned one pulses; the two never run together after this call.
void Achievements::setCupMotion(int i, bool earned) {
  auto* c = cup(i);
  if (!c) return;
  // The texture list holds one picture per cup and then, at index 30, the shared one for cups not
  // yet earned. It needs 31 entries for that; with fewer, the cup keeps its present texture.
  const auto* texture = at(textures, earned ? i : kCupCount);
  if (auto* r = c->getComponentInChildren<pg::Renderer>(true); r && texture) r->material().mainTexture = *texture;
  auto* spinPart = c->transform().find(kPulseChild);
  setMotion(spinPart ? motion(&spinPart->gameObject(), kSpinChild) : nullptr, earned);
  setPulse(i, !earned);
}

// Brings motions and textures in line with the preferences for all cups, including those on other
// pages, so turning a page shows them right.
void Achievements::cupsScreenUpdate() {
  for (int i = 0; i < kCupCount; ++i) setCupMotion(i, prefs().getInt(completedKey(i + 1)) == 1);
  sayfayaGoreAktifPasif();
}

// Shows the three cups of the current page and hides the rest. Page 3 shows indices 6 to 8, since
// 3 * (3 - 1) = 6. A page outside 1 to 10 leaves the screen as it was.
void Achievements::sayfayaGoreAktifPasif() {
  const int page = prefs().getInt("currentCupsPage");
  if (page < 1 || page > kCupCount / kPerPage) return;
  for (int i = 0; i < kCupCount; ++i)
    if (auto* c = cup(i)) c->setActive(false);
  const pg::Ref<pg::GameObject>* locked[] = {&locked_1, &locked_2, &locked_3};
  const pg::Ref<pg::GameObject>* unlocked[] = {&unlocked_1, &unlocked_2, &unlocked_3};
  for (int k = 0; k < kPerPage; ++k) {
    const int i = kPerPage * (page - 1) + k;
    if (auto* c = cup(i)) c->setActive(true);
    // The unlocked mark stands for a paid reward, not just an earned cup: a cup whose reward still
    // waits shows the locked one.
    const bool taken = prefs().getInt(reclaimedKey(i + 1)) == 2;
    show(*locked[k], !taken);
    show(*unlocked[k], taken);
  }
}

// Takes steps of 1 or -1. The arrow changes below look only at the page next to either end, so a
// longer step could pass over the page where an arrow has to change.
void Achievements::turnPage(int by) {
  auto& p = prefs();
  const int page = p.getInt("currentCupsPage") + by;
  // Two taps in one frame must not page past either end.
  if (page < 1 || page > cupRange) return;
  p.setInt("currentCupsPage", page);
  ui::setText(cupsConter.get(), std::to_string(page) + " / " + std::to_string(cupRange));
  cupsScreenUpdate();
  if (by > 0) {
    if (page == 2) show(prevbutton, true);
    if (page == cupRange) show(nextbutton, false);
  } else {
    if (page == 1) show(prevbutton, false);
    if (page == cupRange - 1) show(nextbutton, true);
  }
}

void Achievements::nextPageMode() { turnPage(1); }
void Achievements::prevPageMode() { turnPage(-1); }

// Sets both arrows from the page alone, whatever they showed before. cupsOneGel hides both, and
// turnPage would bring back only the one its step touches.
void Achievements::updateArrows() {
  const int page = prefs().getInt("currentCupsPage");
  show(nextbutton, page != cupRange);
  show(prevbutton, page != 1);
}

void Achievements::update() {
  auto* m = menuController.get();
  // Without a menu controller the host's callback answers instead; an unset callback counts as a
  // closed screen, and taps are ignored.
  const bool open = m ? m->cupsOpenFlag : hostScreenOpen && hostScreenOpen();
  if (!open) return;
  auto& input = pg::Input::of(engine());
  if (!input.pointerDown()) return;
  const pg::UiHit hit = scene().system<pg::UiSystem>().hitTest(input.pointerPosition());
  // The touch may land on any part of a cup: its object or one below it.
  for (pg::Transform* t = hit.widget ? &hit.widget->transform() : nullptr; t; t = t->parent())
    if (const int n = cupNumber(t->gameObject().name)) {
      tapCup(n);
      return;
    }
}

void Achievements::tapCup(int n) {
  auto& p = prefs();
  // Kept as a number from 1 for claimRewardClick, while cupsOneGel below takes the index from 0.
  p.setInt("cupsId", n);
  const int reclaimed = p.getInt(reclaimedKey(n));
  show(claimReward, reclaimed == 1);
  show(claimReward2, reclaimed == 2);
  const auto* header = at(cupsExplanationHeader, n - 1);
  const auto* text = at(cupsExplanation, n - 1);
  ui::setText(cupsExplanationHeaderText.get(), header ? *header : std::string());
  const std::string body = text ? *text : std::string();
  ui::setText(cupsExplanationText.get(), p.getInt(completedKey(n)) == 1 ? kCongratulations + body : body);
  show(cupsInformationUpdated, true);
  ui::fadeAlpha(scene().find("cupsInformationUpdated"), 1.0f, 0.3f);
  cupsOneGel(n - 1);
}

// Enlarges one cup and hides everything else on the page. The index must be below kCupCount,
// because the gold and XP tables are read with it directly.
void Achievements::cupsOneGel(int i) {
  auto* c = cup(i);
  if (!c) return;
  const int n = i + 1;
  show(nextbutton, false);
  show(prevbutton, false);
  if (auto* m = menuController.get())
    m->cupsExplanationOpenFlag = true;
  else if (hostDetailOpened)
    hostDetailOpened();
  for (int k = 0; k < kCupCount; ++k)
    if (auto* other = cup(k)) other->setActive(false);
  show(Podium_Big, false);
  // Has to follow the loop above, which switched this cup off along with the others.
  c->setActive(true);
  auto& tweens = pg::Tweens::of(scene());
  auto& t = c->transform();
  if (const auto* s = at(cupsEndScale, i)) tweens.scale(t, *s, 0.5f);
  // Half a turn about z is added to the present angle, so a cup at 30 degrees ends at 210.
  // cupsGeriGit undoes it by turning to the recorded angles, not by subtracting.
  tweens.rotateLocal(t, t.localEulerAngles() + pg::Vec3(0, 0, 180), 0.5f);
  if (const auto* pos = at(cupsEndPositions, i)) tweens.moveLocal(t, *pos, 0.5f);
  setPulse(i, false);
  show(cupsGoldd, true);
  ui::setText(cupsGoldText.get(), "+" + std::to_string(cupsGold[static_cast<size_t>(i)]));
  show(cupsXpp, true);
  ui::setText(cupsXpText.get(), "+" + std::to_string(cupsXp[static_cast<size_t>(i)]));
  // Stores the index from 0, unlike "cupsId", which counts from 1; the two differ by one for the
  // same cup.
  prefs().setInt("lastClickedCupId", i);
  if (auto* m = menuController.get()) m->ButtonClickPlay();
  if (prefs().getInt(completedKey(n)) == 1) {
    ui::setColor(openClosedBgObj.get(), openBGColor);
    // Gold and XP stay visible for an unearned cup and for a waiting reward; only a paid one hides
    // them.
    if (prefs().getInt(reclaimedKey(n)) == 2) {
      show(cupsXpp, false);
      show(cupsGoldd, false);
    }
  } else {
    ui::setColor(openClosedBgObj.get(), closedBGColor);
  }
}

// Reverses cupsOneGel: the cup travels back to its recorded pose in the same half second while its
// page, the podium and the cups beside it return at once.
void Achievements::cupsGeriGit(int i) {
  auto* c = cup(i);
  if (!c) {
    pg::logLine("Achievements: no cup at index ", i, " to put back");
    return;
  }
  auto& tweens = pg::Tweens::of(scene());
  auto& t = c->transform();
  if (const auto* s = at(cupsScale, i)) tweens.scale(t, *s, 0.5f);
  if (const auto* r = at(cupsStartRotations, i)) tweens.rotateLocal(t, *r, 0.5f);
  if (const auto* pos = at(cupsStartPositions, i)) tweens.moveLocal(t, *pos, 0.5f);
  sayfayaGoreAktifPasif();
  show(Podium_Big, true);
  show(cupsGoldd, false);
  show(cupsXpp, false);
  // Only an unearned cup pulses again, matching what setCupMotion set before the cup was opened.
  setPulse(i, prefs().getInt(completedKey(i + 1)) == 0);
}

// Fills the three lists in step with the cup list. A missing cup still adds a neutral pose, since
// skipping it would shift the later entries and send those cups to their neighbours' places.
void Achievements::recordRestPoses() {
  cupsStartPositions.clear();
  cupsStartRotations.clear();
  cupsScale.clear();
  for (int i = 0; i < static_cast<int>(kupalarDizisi.size()); ++i) {
    auto* c = cup(i);
    const pg::Transform* t = c ? &c->transform() : nullptr;
    cupsStartPositions.push_back(t ? t->localPosition() : pg::Vec3(0));
    cupsStartRotations.push_back(t ? t->localEulerAngles() : pg::Vec3(0));
    cupsScale.push_back(t ? t->localScale() : pg::Vec3(1));
  }
}

}  // namespace game
