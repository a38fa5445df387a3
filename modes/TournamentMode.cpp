/*
 * Carries one person through a paid tournament, with the preferences store as its memory.
 * tierButton checks level, open tournament and gold, takes the fee and opens the country picker;
 * pickCountry stores the person's country and three distinct opponents and hands over to the
 * bracket. startMatch notes the match being played and sends the person to the hat screen, and
 * getRewardClaimTournament pays the prize held in offeredPrize_ and ends the tournament. The keys
 * is_in_tournament and CountrySelected decide whether a later entry resumes at the picker or at
 * the bracket.
 */
#include "modes/TournamentMode.h"

#include <algorithm>
#include <array>

#include "customization/Customization.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

// Row order is tier order, since tierRow indexes by tier minus one. The number is the lowest
// sonLevelDegeri that may enter: at level 3, tier 1 passes and tier 2 asks for 4. The strings are
// preference keys, not amounts, so the fee is looked up at the moment of the tap.
constexpr TournamentMode::TierRow kTiers[] = {
    {1, "tournament_1_Fee", "tournament_1_WinningAward", "tournament_1_RunnerUp", "tournament_1completed_1time"},
    {4, "tournament_2_Fee", "tournament_2_WinningAward", "tournament_2_RunnerUp", "tournament_2completed_1time"},
    {8, "tournament_3_Fee", "tournament_3_WinningAward", "tournament_3_RunnerUp", "tournament_3completed_1time"},
};

// The keys a claimed prize clears; the game choice, the amounts and the
// completion flags stay.
constexpr const char* kClaimResetKeys[] = {
    "is_in_tournament",        "tournamentMode",          "tournamentLastClickedGameRow",
    "turnuvaReadymatch1Start", "turnuvaReadymatch2Start", "tournamentMatchStatus",
    "whichTournament",         "sagAltKazanan",           "CountrySelected",
    "currentCountry_id",       "oppCountry_id1",          "oppCountry_id2",
    "oppCountry_id3",          "tournament_firstMatch_Status", "tournament_secondMatch_Status",
};

void setActive(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

// A coroutine of its own because startTournamentNum uses plain return, and C++ lets no function
// mix return with co_return.
pg::Routine noMenuToOpenTheHats() {
  pg::logLine("TournamentMode: no menu beside it; the match's hat screen does not open");
  co_return;
}

}  // namespace

const pg::RoutineTable* TournamentMode::routineTable() const {
  using T = TournamentMode;
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid. The names given to startCoroutine in this class are spelled as here; rename both
  // together.
  static const pg::RoutineTable table{
      pg::entry("startTournamentNum", &T::startTournamentNum),
      pg::entry("cancelTournamentModeNum", &T::cancelTournamentModeNum),
      pg::entry("getRewardClaimTournamentNum", &T::getRewardClaimTournamentNum),
      pg::entry("tournamentStart_Stage1", &T::tournamentStart_Stage1),
      pg::entry("tournamentStart_Stage2", &T::tournamentStart_Stage2),
      pg::entry("flagMove1UpLeft", &T::flagMove1UpLeft),
      pg::entry("flagMove1UpRight", &T::flagMove1UpRight),
      pg::entry("flagMove1UpLeftWinFirst", &T::flagMove1UpLeftWinFirst),
      pg::entry("flagMove1UpRightWinFirst", &T::flagMove1UpRightWinFirst),
      pg::entry("flagMoveWin1", &T::flagMoveWin1),
      pg::entry("flagMoveWin2", &T::flagMoveWin2),
      pg::entry("flagMoveWin3", &T::flagMoveWin3),
      pg::entry("flagMoveWin4", &T::flagMoveWin4),
      // Scene controls call these by name.
      pg::entry("Tournament_1", &T::Tournament_1),
      pg::entry("Tournament_2", &T::Tournament_2),
      pg::entry("Tournament_3", &T::Tournament_3),
      pg::entry("getRewardClaimTournament", &T::getRewardClaimTournament),
      pg::entry("pickCountry", &T::pickCountry),
  };
  return &table;
}

// Tier 0, the value whichTournament holds after a claim, gives null like any other number outside
// 1 to 3, so callers must test the result.
const TournamentMode::TierRow* TournamentMode::tierRow(int tier) {
  return tier >= 1 && tier <= 3 ? &kTiers[tier - 1] : nullptr;
}

void TournamentMode::awake() {
  if (engine().scenes().slotOf(scene().name()) == 0) MenuController_ = gameObject().getComponent<MenuController>();
  // At creation, not at start: the menu's start may reopen the bracket, which
  // sets "tournamentMode" 1 for the match it offers, and the menu's start runs
  // before this component's.
  resetTournamentMode();
}

// While the stored reference is empty, each call looks on the component's own object instead,
// which covers scenes outside slot 0. Null is a possible result that callers have to handle.
MenuController* TournamentMode::menu() const {
  if (auto* m = MenuController_.get()) return m;
  return gameObject().getComponent<MenuController>();
}

// --- keys and entry -------------------------------------------------------------------------

void TournamentMode::resetTournamentMode() {
  // is_in_tournament and whichTournament are left alone, so a paid tournament survives this reset
  // and can be resumed.
  auto& p = prefs();
  for (const char* key : {"tournamentMode", "tournamentLastClickedGameRow", "turnuvaReadymatch1Start",
                          "turnuvaReadymatch2Start"})
    p.setInt(key, 0);
}

void TournamentMode::tournamentCheck() {
  const int open = prefs().getInt("is_in_tournament");
  const int tier = prefs().getInt("whichTournament");
  // Slots 0 to 2 stand for the tiers, slot 3 for the common marker. With tier 2 open the array
  // becomes false, true, false, true; with no tournament open it stays all false and the markers
  // go off.
  std::array<bool, 4> on{};
  if (open == 1) {
    if (!tierRow(tier)) return;  // an unknown tier leaves the markers as they are
    on[static_cast<size_t>(tier - 1)] = true;
    on[3] = true;
  } else if (open != 0) {
    return;
  }
  for (size_t i = 0; i < inProgressTournament.size() && i < on.size(); ++i) setActive(inProgressTournament[i], on[i]);
}

void TournamentMode::tierButton(int tier) {
  const TierRow* row = tierRow(tier);
  auto* m = menu();
  if (!row || !m) return;
  auto& p = prefs();
  if (p.getInt("sonLevelDegeri") < row->level) {
    m->levelNeededPanelOpen(row->level);
    return;
  }
  if (const int open = p.getInt("is_in_tournament"); open != 0) {
    if (open != 1) return;
    // An open tournament of any tier goes on where it stands; no second fee.
    m->tournamentModePanelOut();
    if (p.getInt("CountrySelected") == 1) {
      pg::logLine("sonradan girdin fikstur acildi");
      FixturStarting();
    } else {
      chooseCountryOpen();
    }
    return;
  }
  const int fee = p.getInt(row->feeKey);
  const int gold = p.getInt("currentGold_");
  // Equal gold is enough: a fee of 200 with 200 gold goes through and leaves 0. This return comes
  // before any key is written, so a refused entry costs nothing.
  if (gold < fee) {
    m->inInsuffGoldPanelOpen();
    return;
  }
  m->CoinSpendingPlay();
  m->tournamentModePanelOut();
  chooseCountryOpen();
  p.setInt("currentGold_", gold - fee);
  if (auto* uniforms = gameObject().getComponent<Customization>())
    for (auto& label : uniforms->goldBarLabels) ui::setText(label.get(), std::to_string(gold - fee));
  p.setInt("is_in_tournament", 1);
  p.setInt("whichTournament", tier);
  tournamentCheck();
  tournamentAccepted();
}

void TournamentMode::scrollGamesTo(float value) {
  auto* m = menu();
  if (!m) return;
  // A running scroll is ended first, or two tweens would pull the one slider towards different
  // values.
  m->tweenScrollBar.kill();
  m->tweenScrollBar = ui::moveSliderValue(m->mainGamesScrollBar_.get(), value, m->tweenScrollBartime);
}

void TournamentMode::pickerButtonsShown(bool picking) {
  setActive(tournamentMode_CancelButton, picking);
  setActive(tournamentMode_SelectAGamesText, picking);
  setActive(tournamentMode_SelectAGamesText2, picking);
}

void TournamentMode::openFaded(pg::GameObject* panel, float seconds) {
  if (!panel) {
    pg::logLine("TournamentMode: a panel to open is missing from the scene");
    return;
  }
  panel->setActive(true);
  ui::fadeAlpha(panel, 1.0f, seconds);
}

// The panel is still active when this returns: the fade has only begun, and the rest is up to the
// menu's panelDeaktif routine, which gets the panel as a Ref. Without a menu only the fade runs.
void TournamentMode::closeFaded(pg::GameObject* panel, float seconds) {
  if (!panel) return;
  ui::fadeAlpha(panel, 0.0f, seconds);
  if (auto* m = menu()) m->startCoroutine("panelDeaktif", pg::Ref<pg::GameObject>(panel));
}

void TournamentMode::startTournament() {
  auto* m = menu();
  auto& p = prefs();
  p.setInt("tournamentMode", 1);
  if (p.getInt("is_in_tournament") != 0) {
    if (p.getInt("CountrySelected") == 1)
      FixturStarting();
    else
      chooseCountryOpen();
    return;
  }
  // The game list becomes the picker; the next tile tap opens the tier panel.
  if (m)
    for (auto* o : {m->tournamentModeButton.get(), m->championShipModeButton.get(), m->partyModeButton.get()})
      if (o) o->setActive(false);
  pickerButtonsShown(true);
  scrollGamesTo(0.0f);
}

void TournamentMode::tournamentAccepted() {
  if (auto* m = menu()) setActive(m->tournamentModeButton, true);
  pickerButtonsShown(false);
  scrollGamesTo(0.135f);
}

void TournamentMode::cancelTournamentMode() { startCoroutine("cancelTournamentModeNum"); }

pg::Routine TournamentMode::cancelTournamentModeNum() {
  // The keys go back to 0 before the wait, so whoever reads them during the 0.05 seconds already
  // finds the mode off; the buttons follow.
  resetTournamentMode();
  co_await pg::wait(0.05f);
  if (auto* m = menu())
    for (auto* o : {m->tournamentModeButton.get(), m->championShipModeButton.get(), m->partyModeButton.get()})
      if (o) o->setActive(true);
  pickerButtonsShown(false);
  scrollGamesTo(0.135f);
}

void TournamentMode::chooseCountryOpen() {
  if (auto* m = menu()) m->inSelectCountryOpenFlag = true;
  openFaded(countrypickPanel.get(), 0.3f);
}

void TournamentMode::chooseCountryClose() {
  closeFaded(countrypickPanel.get(), 0.3f);
  if (auto* m = menu()) m->inSelectCountryOpenFlag = false;
  // Only the mode is dropped. is_in_tournament stays 1 after a paid fee, so the next entry leads
  // back to this picker without a second charge.
  prefs().setInt("tournamentMode", 0);
}

void TournamentMode::pickCountry(pg::GameObject* button) {
  auto* m = menu();
  if (!button || !m) {
    pg::logLine("TournamentMode::pickCountry: no country button");
    return;
  }
  auto& p = prefs();
  p.setString("currentCountry", button->name);
  p.setInt("CountrySelected", 1);
  closeFaded(countrypickPanel.get(), 0.3f);
  m->inSelectCountryOpenFlag = false;
  pg::logLine("ilk girdin fikstur acildi");

  const auto& codes = m->countriesIOC;
  if (auto it = std::find(codes.begin(), codes.end(), button->name); it != codes.end())
    p.setInt("currentCountry_id", static_cast<int>(it - codes.begin()));
  // Slot 0 is the person, and round k searches only the k slots before its own, so the -1 fillers
  // are never compared. With the person at 5, a first draw of 5 is repeated and a 9 is stored as
  // oppCountry_id1; the second round then refuses both 5 and 9.
  std::array<int, 4> taken{p.getInt("currentCountry_id"), -1, -1, -1};
  for (size_t k = 1; k < taken.size(); ++k) {
    int pick = 0;
    // At most three of the sixteen are ever excluded, so the redraw ends.
    do pick = random().range(0, kDrawnCountries);
    while (std::find(taken.begin(), taken.begin() + static_cast<long>(k), pick) != taken.begin() + static_cast<long>(k));
    taken[k] = pick;
    p.setInt("oppCountry_id" + std::to_string(k), pick);
  }
  pickerButtonsShown(false);
  scrollGamesTo(0.135f);
  // Comes last because the bracket works from the country keys stored above.
  FixturStarting();
}

// Row 1 is the semi-final and row 2 the final.
void TournamentMode::startMatch(int row) {
  auto* m = menu();
  if (!m) return;
  auto& p = prefs();
  p.setInt("tournamentLastClickedGameRow", row);
  // Stopped before the buttons are hidden, so no bracket move runs on behind the closing panel.
  stopBracketRoutines();
  for (auto* o : {getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()})
    if (o) o->setActive(false);
  m->inFixtureOpenFlag = false;
  closeFaded(fixturPanel.get(), 0.3f);
  setActive(m->tournamentModeButton, true);
  p.setInt("playerCount", 1);
  m->playerCount = 1;
  m->UpdatePlayerCount("1");
  // The hat screen's tab, so its back key closes the screen on view; and a
  // game start, so its Start plays the match even after the customize button
  // left the screens in their customize-only mode.
  p.setInt("customizationType", 1);
  p.setInt("customizeInputMode", 0);
  startCoroutine("startTournamentNum");
}

pg::Routine TournamentMode::startTournamentNum() {
  // The menu's opening of the hat screen for a start, with every slot's browsed copy refreshed.
  if (auto* m = menu()) return m->openCustomizationScreen(1, true);
  return noMenuToOpenTheHats();
}

void TournamentMode::getRewardClaimTournament() {
  // One claim per offer: the button goes at once, so a second tap inside the
  // closing second can neither pay again nor start a second reset.
  if (!offeredPrize_) {
    pg::logLine("TournamentMode: no prize to claim");
    return;
  }
  const int prize = *offeredPrize_;
  offeredPrize_.reset();
  setActive(getRewardButton, false);
  // A tier outside 1 to 3 computed no prize: nothing is paid, the tournament still ends.
  if (auto* m = menu(); m && prize > 0) {
    m->goldVerExternal(prize);
    m->xpVerExternal(0.05f);
  }
  startCoroutine("getRewardClaimTournamentNum");
}

// is_in_tournament drops to 0 only after the second has passed; until then a tier tap still counts
// as a running tournament, and afterwards a new entry costs a fee again.
pg::Routine TournamentMode::getRewardClaimTournamentNum() {
  co_await pg::wait(1.0f);
  for (auto* o : {getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()})
    if (o) o->setActive(false);
  auto& p = prefs();
  for (const char* key : kClaimResetKeys) p.setInt(key, 0);
  // Kept out of the key list because that loop writes integers and this key holds a string.
  p.setString("currentCountry", "");
  for (auto& marker : inProgressTournament) setActive(marker, false);
  FixturClose();
}

}  // namespace game
