// TournamentMode: the bracket panel. Every opening puts the four flags back
// at their start, reads the keys and replays what has been decided as flag
// moves, ending with one offer: match 1, match 2 or the prize.
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "modes/TournamentMode.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

// Every bracket routine that FixturStarting starts by name. One left out would survive
// stopBracketRoutines and go on moving flags or showing a button after a reopening or a close.
constexpr const char* kBracketRoutines[] = {
    "tournamentStart_Stage1",  "tournamentStart_Stage2",   "flagMove1UpLeft", "flagMove1UpRight",
    "flagMove1UpLeftWinFirst", "flagMove1UpRightWinFirst", "flagMoveWin1",    "flagMoveWin2",
    "flagMoveWin3",            "flagMoveWin4",
};

void setActive(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

// Asks for the whole hierarchy, so a button that is on inside a hidden panel does not count.
bool shown(const pg::Ref<pg::GameObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

// Hides all offers before the panel fades in, so that a button left from the previous visit cannot
// be tapped before the replay reaches it.
void TournamentMode::FixturOpen() {
  auto& p = prefs();
  p.setInt("tournamentMode", 1);
  for (auto* o : {startSecondMatchAfterFirstWininTournament.get(), getRewardAfterFirstLoseinTournament.get(),
                  getRewardAfterSecondWininTournament.get(), getRewardAfterSecondLoseinTournament.get(),
                  fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get(), getRewardButton.get()})
    if (o) o->setActive(false);
  if (auto* m = menu()) m->inFixtureOpenFlag = true;
  openFaded(fixturPanel.get(), 0.3f);
  ui::setText(scene().findIncludingInactive("gameType_TournamentLabel"), p.getString("lastSelectedTournamentGameName"));
}

// Rebuilds the bracket from the stored keys alone. The match status and the two results choose
// which flag routines run; these start together and are kept in order by their own waits.
void TournamentMode::FixturStarting() {
  FixturOpen();
  // A reopening replays from the start: the last opening's moves and offer go.
  stopBracketRoutines();
  offeredPrize_.reset();
  auto& p = prefs();
  // Without a row for the stored tier both amounts are 0 and the prize labels keep their text.
  const TierRow* tier = tierRow(p.getInt("whichTournament"));
  const int award = tier ? p.getInt(tier->awardKey) : 0;
  const int runnerUp = tier ? p.getInt(tier->runnerUpKey) : 0;
  if (tier) {
    ui::setText(tounamentChampLabel.get(), std::to_string(award));
    ui::setText(tounamentRunnerupLabel.get(), std::to_string(runnerUp));
  }

  for (auto& flag : cflag_rows)
    if (auto* f = flag.get()) {
      // Ends moves still under way, which would otherwise pull against the return to the start
      // position.
      pg::Tweens::of(*f).killAll(*f);
      moveFlag(f, 0, 1, 0.01f);
    }
  // Row 0 is the person's flag; rows 1 to 3 take the opponents stored under the same numbers.
  setFlagSprite(0, p.getString("currentCountry"));
  if (auto* m = menu())
    for (size_t k = 1; k <= 3; ++k) {
      const int id = p.getInt("oppCountry_id" + std::to_string(k));
      if (id >= 0 && id < static_cast<int>(m->countriesIOC.size()))
        setFlagSprite(k, m->countriesIOC[static_cast<size_t>(id)]);
      else
        pg::logLine("TournamentMode: opponent ", k, " (", id, ") is not in the country list; its flag stays");
    }

  auto flag = [&](size_t row, const char* routine) {
    pg::GameObject* f = row < cflag_rows.size() ? cflag_rows[row].get() : nullptr;
    if (f)
      startCoroutine(routine, pg::Ref<pg::GameObject>(f));
    else
      pg::logLine("TournamentMode: no flag row ", row, " for ", routine);
  };
  // The other semi-final's winner: row 3 or row 2.
  const bool row3Won = p.getInt("sagAltKazanan") != 0;
  // Row, move and win routine must be chosen together: row 3 goes with flagMoveWin4, row 2 with
  // flagMoveWin3.
  const size_t semi2Row = row3Won ? 3 : 2;
  const char* semi2Move = row3Won ? "flagMove1UpLeftWinFirst" : "flagMove1UpRightWinFirst";
  const char* semi2Win = row3Won ? "flagMoveWin4" : "flagMoveWin3";
  // The prize of a result, into its own label and into the one the claim reads.
  auto offerPrize = [&](const ObjectRef& label, int amount) {
    // An unknown tier still records an offer, of 0, which differs from the empty value that means
    // no offer.
    offeredPrize_ = tier ? amount : 0;
    if (!tier) return;
    showPrize(label.get(), amount);
    showPrize(getRewardText.get(), amount);
  };

  // Status 0 offers match 1. Status 1 offers the final after a win, or a prize after a loss.
  // Status 2 offers the prize of the final, won or lost.
  const int status = p.getInt("tournamentMatchStatus");
  const bool firstWon = p.getInt("tournament_firstMatch_Status") == 1;
  const bool finalWon = p.getInt("tournament_secondMatch_Status") == 1;
  if (status == 0) {
    flag(0, "flagMove1UpLeft");
    flag(1, "flagMove1UpRight");
    startCoroutine("tournamentStart_Stage1");
  } else if (status == 1 && firstWon) {
    flag(0, "flagMove1UpRightWinFirst");
    flag(semi2Row, semi2Move);
    startCoroutine("tournamentStart_Stage2");
  } else if (status == 1) {
    // A loss in the first match pays a quarter of the runner-up amount, rounded down: 200 gives
    // 50, and 50 gives 12.
    offerPrize(getRewardText_afterEndTournamentFirstLoss, runnerUp / 4);
    flag(1, "flagMove1UpLeftWinFirst");
    flag(semi2Row, semi2Move);
    // The final without the person: its winner is drawn at each opening.
    if (random().range(0, 2) == 0)
      flag(1, "flagMoveWin2");
    else
      flag(semi2Row, semi2Win);
  } else if (status == 2 && finalWon) {
    offerPrize(getRewardText_afterEndTournament, award);
    // Written when the won final is shown, not when the prize is claimed; a reopening writes the
    // same 1 again.
    if (tier) p.setInt(tier->completedKey, 1);
    flag(0, "flagMove1UpRightWinFirst");
    flag(semi2Row, semi2Move);
    flag(0, "flagMoveWin1");
  } else if (status == 2) {
    offerPrize(getRewardText_afterEndTournamentSecLoss, runnerUp);
    flag(0, "flagMove1UpRightWinFirst");
    flag(semi2Row, semi2Move);
    flag(semi2Row, semi2Win);
  }
}

void TournamentMode::FixturClose() {
  // Stopped before the buttons are hidden, or a routine still waiting could show one again
  // afterwards.
  stopBracketRoutines();
  offeredPrize_.reset();
  for (auto* o : {getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()})
    if (o) o->setActive(false);
  auto* m = menu();
  if (m) m->inFixtureOpenFlag = false;
  closeFaded(fixturPanel.get(), 0.3f);
  if (m) setActive(m->tournamentModeButton, true);
  prefs().setInt("tournamentMode", 0);
}

// Reads the offer from the buttons themselves, so it stays None until a routine has shown one. The
// reward is tested first and wins if several are visible.
TournamentMode::Offer TournamentMode::offer() const {
  if (shown(getRewardButton)) return Offer::Reward;
  if (shown(fiksturStartbuttonMatch2)) return Offer::Match2;
  if (shown(fiksturStartbuttonMatch1)) return Offer::Match1;
  return Offer::None;
}

void TournamentMode::stopBracketRoutines() {
  for (const char* name : kBracketRoutines) stopCoroutine(name);
}

void TournamentMode::showPrize(pg::GameObject* label, int amount) { ui::setText(label, std::to_string(amount)); }

void TournamentMode::setFlagSprite(size_t row, const std::string& code) {
  pg::GameObject* f = row < cflag_rows.size() ? cflag_rows[row].get() : nullptr;
  auto* sprite = f ? f->getComponent<pg::Sprite>() : nullptr;
  if (!sprite) return;
  sprite->spriteName = code;
  // The flag's code under it, for a renderer without flag pictures.
  if (auto* caption = f->transform().find("countryCode")) ui::setText(&caption->gameObject(), code);
}

// The target is an absolute local position, not a step, so a routine must repeat the coordinate it
// wants to keep.
void TournamentMode::moveFlag(pg::GameObject* flag, float x, float y, float seconds) {
  if (flag) pg::Tweens::of(*flag).moveLocal(flag->transform(), {x, y, 0}, seconds);
}

// --- timed routines: a move starts and the routine goes on at once ---------------------------------

pg::Routine TournamentMode::tournamentStart_Stage1() {
  // Matches flagToSemiFinal, whose move starts at 0.5 s and ends at 1 s, just as the button
  // appears.
  co_await pg::wait(1.0f);
  setActive(fiksturStartbuttonMatch1, true);
}

pg::Routine TournamentMode::tournamentStart_Stage2() {
  co_await pg::wait(2.5f);
  setActive(fiksturStartbuttonMatch2, true);
}

pg::Routine TournamentMode::flagToSemiFinal(pg::GameObject* flag) {
  // Held as a Ref across the waits and read anew for each move; moveFlag skips a null.
  pg::Ref<pg::GameObject> g = flag;
  co_await pg::wait(0.5f);
  moveFlag(g.get(), 0, 36, 0.5f);
  co_await pg::wait(0.5f);
}

// Rises to 36 by 1 s, slides to x between 2 and 3 s, then rises to 60 between 3.5 and 4 s. The
// sign and size of x decide where the flag enters the final.
pg::Routine TournamentMode::flagToFinal(pg::GameObject* flag, float x) {
  pg::Ref<pg::GameObject> g = flag;
  co_await pg::wait(0.5f);
  moveFlag(g.get(), 0, 36, 0.5f);
  co_await pg::wait(1.5f);
  moveFlag(g.get(), x, 36, 1.0f);
  co_await pg::wait(0.5f);
  co_await pg::wait(1.0f);
  moveFlag(g.get(), x, 60, 0.5f);
  co_await pg::wait(1.5f);
}

pg::Routine TournamentMode::flagToChampion(pg::GameObject* flag, float x) {
  pg::Ref<pg::GameObject> g = flag;
  // Outlasts flagToFinal, whose last move ends at 4 s, so both can be started together on one flag
  // without their moves overlapping.
  co_await pg::wait(4.5f);
  moveFlag(g.get(), x, 60, 1.0f);
  co_await pg::wait(1.5f);
  moveFlag(g.get(), x, 80, 0.5f);
  co_await pg::wait(1.0f);
  // Reached 7 s after the start, half a second after the flag arrives at 80; until then offer()
  // reports no reward.
  setActive(getRewardButton, true);
}

}  // namespace game
