// MainScript: the country tournament. Its whole state lives in the
// preferences (the party game's tournament reads and writes the same keys),
// so every screen is derived from the keys and survives restarts.
#include <charconv>
#include <string>

#include "classic_soccer/MainMenuScript.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/adsManager.h"
#include "classic_soccer/effectController.h"
#include "menu/GoldFlyIn.h"
#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

// One row per tier. The prizes are text because they are written to labels, and a claim reads its
// amount back from the label. In the first tier a fee of 100 returns 250 to the champion, 100 to
// the runner-up and 25 after a lost first match.
struct Tier {
  int fee;
  const char* unlockKey;  // null: open from the start
  const char* champion;
  const char* runnerUp;
  const char* consolation;
  pg::Color cup;
};
// An outcome pays one amount whichever of its claims is used: the fixture's prize
// (champion, runner-up, or the consolation after a lost first match).
constexpr Tier kTiers[] = {
    {100, nullptr, "250", "100", "25", {0.7294118f, 0.4901961f, 0.07058824f, 1}},
    {300, "tournament_1completed_1time", "600", "300", "60", {0.9843137f, 0.9843137f, 0.9843137f, 1}},
    {800, "tournament_2completed_1time", "1500", "800", "200", {0.8627451f, 1, 0, 1}},
};
// The completion key a won final sets: tier 3 sets tier 2's again, as there is no tier 4 to open.
constexpr const char* kCompletionKeys[] = {"tournament_1completed_1time", "tournament_2completed_1time",
                                           "tournament_2completed_1time"};
// Opponents are drawn from the first 16 entries of countriesIOC, so that list needs at least as
// many.
constexpr int kDrawnCountries = 16;
constexpr int kClaimCoins = 40;

// Tiers count from 1 in the preferences and from 0 in the table. A stored 0, meaning no
// tournament, gives null, and callers then leave prizes and cup alone.
const Tier* tierOf(int which) { return which >= 1 && which <= 3 ? &kTiers[which - 1] : nullptr; }

// Keys the end of a tournament writes back to 0.
constexpr const char* kTournamentKeys[] = {
    "is_in_tournament", "isThisTournamentMatch", "turnuvaReadymatch1Start", "turnuvaReadymatch2Start",
    "tournamentMatchStatus", "whichTournament", "sagAltKazanan", "CountrySelected", "currentCountry_id",
    "oppCountry_id1", "oppCountry_id2", "oppCountry_id3", "tournament_firstMatch_Status",
    "tournament_secondMatch_Status"};

void setSpriteName(pg::GameObject* o, const std::string& name) {
  if (auto* s = o ? o->getComponent<pg::Sprite>() : nullptr) s->spriteName = name;
}

// A flag shows its country's code too: a country without a picture still reads.
void showFlag(pg::GameObject* flag, const std::string& code) {
  setSpriteName(flag, code);
  if (auto* t = flag ? flag->transform().find(flag->name + "Code") : nullptr) ui::setText(&t->gameObject(), code);
}

// Reads the number at the start of a label: "250" gives 250, while an empty or non-numeric text
// gives 0, for which a claim sends no coins.
int labelAmount(pg::GameObject* label) {
  const std::string t = ui::text(label);
  int v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() ? v : 0;
}

}  // namespace

// Adds the tournament's routines to the table it is handed. The strings passed to startCoroutine
// below, such as "flagMoveWin3" or "succTourAfterLossSec", must match these names exactly.
void MainScript::addTournamentEntries(pg::RoutineTable& t) {
  using M = MainScript;
  for (auto e : {pg::entry("tournament_1", &M::tournament_1), pg::entry("tournament_2", &M::tournament_2),
                 pg::entry("tournament_3", &M::tournament_3), pg::entry("tournamentCheck", &M::tournamentCheck),
                 pg::entry("chooseCountryOpen", &M::chooseCountryOpen),
                 pg::entry("chooseCountryClose", &M::chooseCountryClose), pg::entry("pickCountry", &M::pickCountry),
                 pg::entry("FixturStarting", &M::FixturStarting), pg::entry("FixturOpen", &M::FixturOpen),
                 pg::entry("FixturClose", &M::FixturClose), pg::entry("fixturBack", &M::fixturBack),
                 pg::entry("fiksturbackbuttonOpen", &M::fiksturbackbuttonOpen),
                 pg::entry("fiksturbackbuttonClose", &M::fiksturbackbuttonClose),
                 pg::entry("fiksturstartmatch1", &M::fiksturstartmatch1),
                 pg::entry("fiksturstartmatch2", &M::fiksturstartmatch2),
                 pg::entry("startSecondMatchAfterFirstWin", &M::startSecondMatchAfterFirstWin),
                 pg::entry("backMenuafterWinGameButtonFunc", &M::backMenuafterWinGameButtonFunc),
                 pg::entry("getRewardClaimTournament", &M::getRewardClaimTournament),
                 pg::entry("getRewardAfterFirstLose", &M::getRewardAfterFirstLose),
                 pg::entry("getRewardAfterSecondWin", &M::getRewardAfterSecondWin),
                 pg::entry("getRewardAfterSecondLose", &M::getRewardAfterSecondLose),
                 pg::entry("canClaimGoldStatusChanger", &M::canClaimGoldStatusChanger),
                 pg::entry("successendTournament", &M::successendTournament),
                 pg::entry("succTourAfterLossSec", &M::succTourAfterLossSec),
                 pg::entry("succTourAfterWinFirst", &M::succTourAfterWinFirst),
                 pg::entry("returnMenuinGameAfterTournamentEnds", &M::returnMenuinGameAfterTournamentEnds),
                 pg::entry("amateurNeedOpen", &M::amateurNeedOpen), pg::entry("amateurNeedClose", &M::amateurNeedClose),
                 pg::entry("seniorNeedOpen", &M::seniorNeedOpen), pg::entry("seniorNeedClose", &M::seniorNeedClose),
                 pg::entry("tournamentSureQuitOpen", &M::tournamentSureQuitOpen),
                 pg::entry("tournamentSureQuitClose", &M::tournamentSureQuitClose),
                 pg::entry("tournamentSureQuitCloseLEAVEGAME", &M::tournamentSureQuitCloseLEAVEGAME),
                 pg::entry("flagMove1UpLeft", &M::flagMove1UpLeft), pg::entry("flagMove1UpRight", &M::flagMove1UpRight),
                 pg::entry("flagMove1UpLeftWinFirst", &M::flagMove1UpLeftWinFirst),
                 pg::entry("flagMove1UpRightWinFirst", &M::flagMove1UpRightWinFirst),
                 pg::entry("flagMoveWin1", &M::flagMoveWin1), pg::entry("flagMoveWin2", &M::flagMoveWin2),
                 pg::entry("flagMoveWin3", &M::flagMoveWin3), pg::entry("flagMoveWin4", &M::flagMoveWin4),
                 pg::entry("startNumeratorFor1", &M::startNumeratorFor1),
                 pg::entry("startNumeratorFor2", &M::startNumeratorFor2)})
    t.push_back(std::move(e));
}

// --- small panels ------------------------------------------------------------------------------------------

void MainScript::openSmallPanel(pg::GameObject* panel, bool MainScript::*flag) {
  // The flag is raised even without a panel, so the open state doesn't depend on the scene. The
  // panel is switched on before its fade-in begins.
  this->*flag = true;
  if (!panel) return;
  panel->setActive(true);
  pg::AlphaTransition::begin(*panel, 0.3f, 1);
}

void MainScript::closeSmallPanel(pg::GameObject* panel, bool MainScript::*flag) {
  // Closing is split in two: the panel is handed to startPanelDeaktif, and its alpha fades to 0
  // over 0.3 seconds.
  startPanelDeaktif(panel);
  this->*flag = false;
  if (panel) pg::AlphaTransition::begin(*panel, 0.3f, 0);
}

void MainScript::switchOff(std::initializer_list<pg::GameObject*> objects) {
  for (auto* o : objects)
    if (o) o->setActive(false);
}

void MainScript::chooseCountryOpen() {
  fade("levelPanel", 0, 0.3f);
  openSmallPanel(countrypickPanel.get(), &MainScript::inSelectCountryOpenFlag);
}
void MainScript::chooseCountryClose() { closeSmallPanel(countrypickPanel.get(), &MainScript::inSelectCountryOpenFlag); }
void MainScript::amateurNeedOpen() { openSmallPanel(needAmateurPanel.get(), &MainScript::inNeedCompleteAmateur); }
void MainScript::amateurNeedClose() { closeSmallPanel(needAmateurPanel.get(), &MainScript::inNeedCompleteAmateur); }
void MainScript::seniorNeedOpen() { openSmallPanel(needSeniorPanel.get(), &MainScript::inNeedCompleteSenior); }
void MainScript::seniorNeedClose() { closeSmallPanel(needSeniorPanel.get(), &MainScript::inNeedCompleteSenior); }
void MainScript::tournamentSureQuitOpen() {
  openSmallPanel(tournamentSurePanel.get(), &MainScript::tournamentSureQuitFlag);
}
void MainScript::tournamentSureQuitClose() {
  closeSmallPanel(tournamentSurePanel.get(), &MainScript::tournamentSureQuitFlag);
}

// --- tiers ----------------------------------------------------------------------------------------------------

void MainScript::enterTier(int tier) {
  // tier must be 1, 2 or 3, as it is not checked before indexing.
  const Tier& t = kTiers[tier - 1];
  auto& p = prefs();
  auto* menu = menuScript();
  // The lock is tested before any gold is touched, so a locked tier costs nothing and just opens
  // the panel naming what must be completed first.
  if (t.unlockKey && p.getInt(t.unlockKey) != 1) {
    if (tier == 2) {
      pg::logLine("amateur tamamla");
      amateurNeedOpen();
    } else {
      pg::logLine("senior tamamla");
      seniorNeedOpen();
    }
    return;
  }
  // A new entry: the fee is taken once and the tournament is recorded as running. With 350 gold,
  // the second tier's fee of 300 leaves 50. Too little gold returns before any key changes.
  if (p.getInt("is_in_tournament") == 0) {
    if (p.getInt(kGoldKey) < t.fee) {
      // The not-enough-gold panel belongs to the in-match panels.
      insuffGoldOpen();
      return;
    }
    if (auto* fx = scene().findWithTag("effectSource"))
      if (auto* sounds = fx->getComponent<effectController>()) sounds->coin_spending();
    if (menu) menu->closeTournamentModeScreen();
    chooseCountryOpen();
    p.setInt(kGoldKey, p.getInt(kGoldKey) - t.fee);
    updateGoldLabels();
    p.setInt("is_in_tournament", 1);
    p.setInt("whichTournament", tier);
    tournamentCheck();
    return;
  }
  // Resuming never charges again.
  if (p.getInt("CountrySelected") == 1) {
    pg::logLine("sonradan girdin fikstur acildi");
    if (menu) menu->closeTournamentModeScreen();
    if (tier == 1) fade("levelPanel", 0, 0.3f);
    FixturStarting();
  } else {
    if (menu) menu->closeTournamentModeScreen();
    chooseCountryOpen();
  }
}

void MainScript::tournamentCheck() {
  auto& p = prefs();
  const int which = p.getInt("whichTournament");
  if (p.getInt("is_in_tournament") == 0) {
    for (auto& marker : inProgressTournament)
      if (marker) marker->setActive(false);
  } else if (which >= 1 && which <= 3) {
    // Marker 3 is on for whichever tier is running, beside that tier's own: tier 2 lights markers
    // 1 and 3 and turns the others off.
    for (int i = 0; i < static_cast<int>(inProgressTournament.size()); ++i)
      if (auto* marker = inProgressTournament[i].get()) marker->setActive(i == which - 1 || i == 3);
  }
  // Refreshed last, after the keys and markers are settled, and in both cases.
  if (auto* menu = menuScript()) menu->refreshCupButtons();
}

void MainScript::pickCountry(pg::GameObject* country) {
  if (!country) return;
  auto& p = prefs();
  p.setString("currentCountry", country->name);
  p.setInt("CountrySelected", 1);
  chooseCountryClose();
  pg::logLine("ilk girdin fikstur acildi");
  // The object's name is the country code, and the index found here is what the draw below must
  // avoid.
  for (int i = 0; i < static_cast<int>(countriesIOC.size()); ++i)
    if (countriesIOC[i] == country->name) p.setInt("currentCountry_id", i);
  const int a = p.getInt("currentCountry_id");
  auto& rnd = random();
  int b, c, d;
  // Drawing again until the number is new gives three opponents that differ from each other and
  // from the person's country. With a = 5, a drawn 5 is thrown away; if b is then 9, c may be
  // neither 5 nor 9. At most three of the 16 numbers are barred, so the loops end.
  do b = rnd.range(0, kDrawnCountries); while (b == a);
  do c = rnd.range(0, kDrawnCountries); while (c == a || c == b);
  do d = rnd.range(0, kDrawnCountries); while (d == c || d == a || d == b);
  // Stored so that each later opening of the fixture shows the same opponents.
  p.setInt("oppCountry_id1", b);
  p.setInt("oppCountry_id2", c);
  p.setInt("oppCountry_id3", d);
  FixturStarting();
}

// --- the fixture screen --------------------------------------------------------------------------------------

void MainScript::fiksturbackbuttonOpen() {
  ui::setColliderEnabled(fiksturbackButton.get(), true);
  ui::setColor(fiksturbackButton.get(), pg::Color(1, 1, 1, 1));
}

void MainScript::fiksturbackbuttonClose() {
  // The button stays active but loses its collider along with its colour, so an invisible button
  // takes no presses.
  ui::setColliderEnabled(fiksturbackButton.get(), false);
  ui::setColor(fiksturbackButton.get(), pg::Color(1, 1, 1, 0));
}

void MainScript::FixturOpen() {
  fiksturbackbuttonOpen();
  // The screen opens with its start and claim buttons off. Code that wants one shown must switch
  // it on after this call, as tournamentMatchEnded does, or later from a routine.
  switchOff({backMenuButtonAfterWin.get(), startSecondMatchAfterFirstWininTournament.get(),
             getRewardAfterFirstLoseinTournament.get(), getRewardAfterSecondWininTournament.get(),
             getRewardAfterSecondLoseinTournament.get(), fiksturStartbuttonMatch1.get(),
             fiksturStartbuttonMatch2.get(), getRewardButton.get()});
  inFixtureOpenFlag = true;
  if (!fixturPanel) return;
  fixturPanel->setActive(true);
  pg::AlphaTransition::begin(*fixturPanel, 0.3f, 1);
}

void MainScript::FixturClose() {
  // Start and claim buttons go off at once, while the panel itself fades out over 0.3 seconds.
  switchOff({getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()});
  inFixtureOpenFlag = false;
  startPanelDeaktif(fixturPanel.get());
  if (fixturPanel) pg::AlphaTransition::begin(*fixturPanel, 0.3f, 0);
  fade("levelPanel", 1, 0.3f);
}

void MainScript::fixturBack() {
  FixturClose();
  if (auto* menu = menuScript()) menu->playerTournamentMode();
}

// Draws the fixture from the stored keys alone, so it can be called on entry, on resuming and
// after a match. Row 0 is the person, row 1 the first opponent, rows 2 and 3 the other semi-final.
// Keys that change the picture must be written before the call.
void MainScript::FixturStarting() {
  auto& p = prefs();
  FixturOpen();
  // A new showing of the fixture allows one claim again; claimTournamentPrize sets this on the
  // first claim.
  tournamentClaimTaken_ = false;
  const Tier* tier = tierOf(p.getInt("whichTournament"));
  if (tier) {
    ui::setText(champLabel.get(), tier->champion);
    ui::setText(runnerupLabel.get(), tier->runnerUp);
    ui::setColor(fixCupSprite.get(), tier->cup);
  }
  // Gives null for a missing row, and the code below skips null flags.
  auto flag = [this](size_t row) { return row < cflag_rows.size() ? cflag_rows[row].get() : nullptr; };
  // The flags go back to their base position almost at once, so that moves from an earlier showing
  // don't carry over.
  for (size_t row = 0; row < 4; ++row)
    if (auto* f = flag(row)) pg::PositionTransition::begin(*f, 0.01f, {0, 1, 0});
  showFlag(flag(0), p.getString("currentCountry"));
  const char* oppKeys[] = {"oppCountry_id1", "oppCountry_id2", "oppCountry_id3"};
  for (size_t i = 0; i < 3; ++i) {
    // An id outside the country list leaves that flag as it was.
    const int id = p.getInt(oppKeys[i]);
    if (id >= 0 && id < static_cast<int>(countriesIOC.size())) showFlag(flag(i + 1), countriesIOC[id]);
  }
  // The winner of the semi-final the person isn't in: row 3 when the key is nonzero, else row 2.
  // Its two routines are chosen with it, so the flag and its path always match.
  const bool thirdWinsSemi = p.getInt("sagAltKazanan") != 0;
  pg::GameObject* w = flag(thirdWinsSemi ? 3 : 2);
  const char* wAdvance = thirdWinsSemi ? "flagMove1UpLeftWinFirst" : "flagMove1UpRightWinFirst";
  const char* wVictory = thirdWinsSemi ? "flagMoveWin4" : "flagMoveWin3";
  auto run = [this](const char* routine, pg::GameObject* o) {
    // The flag is passed as a Ref, since the routine outlives this call.
    if (o) startCoroutine(routine, pg::Ref<pg::GameObject>(o));
  };
  // The amount goes to the outcome's own label and to getRewardText, which is the label the
  // fixture's claim button pays from.
  auto setPrize = [&](pg::GameObject* label, const char* amount) {
    ui::setText(label, amount);
    ui::setText(getRewardText.get(), amount);
  };
  // Status 0 is before the first match, 1 belongs to the first match and 2 to the final. For 1 and
  // 2 a second key says whether the person won; a value other than 1 counts as lost, which also
  // covers a match that was left.
  const int status = p.getInt("tournamentMatchStatus");
  if (status == 0) {
    run("flagMove1UpLeft", flag(0));
    run("flagMove1UpRight", flag(1));
    startCoroutine("startNumeratorFor1");
  } else if (status == 1 && p.getInt("tournament_firstMatch_Status") == 1) {
    run("flagMove1UpRightWinFirst", flag(0));
    run(wAdvance, w);
    startCoroutine("startNumeratorFor2");
  } else if (status == 1) {
    // The person is out, so the final is between the first opponent and the other semi-final's
    // winner, and an even draw picks the champion.
    if (tier) setPrize(getRewardText_afterEndTournamentFirstLoss.get(), tier->consolation);
    run("flagMove1UpLeftWinFirst", flag(1));
    run(wAdvance, w);
    if (random().range(0, 2) == 0)
      run("flagMoveWin2", flag(1));
    else
      run(wVictory, w);
  } else if (status == 2 && p.getInt("tournament_secondMatch_Status") == 1) {
    if (tier) {
      const int which = p.getInt("whichTournament");
      // Winning opens the next tier here, before the prize is claimed. Writing 1 again on a later
      // showing changes nothing. The index is in range because tier is not null.
      p.setInt(kCompletionKeys[which - 1], 1);
      setPrize(getRewardText_afterEndTournament.get(), tier->champion);
      pg::logLine(which, " - ", tier->champion);
    }
    run("flagMove1UpRightWinFirst", flag(0));
    run(wAdvance, w);
    run("flagMoveWin1", flag(0));
  } else if (status == 2) {
    // The person reached the final and lost it, so the other finalist is the champion without a
    // draw.
    if (tier) setPrize(getRewardText_afterEndTournamentSecLoss.get(), tier->runnerUp);
    run("flagMove1UpRightWinFirst", flag(0));
    run(wAdvance, w);
    run(wVictory, w);
  }
}

pg::Routine MainScript::flagToSemiFinal(pg::GameObject* flag) {
  // Held as a Ref and tested before each move, because the flag may be gone after a wait.
  pg::Ref<pg::GameObject> f = flag;
  co_await pg::wait(0.5f);
  if (f) pg::PositionTransition::begin(*f, 0.5f, {0, 36, 0});
  co_await pg::wait(0.5f);
}

pg::Routine MainScript::flagToFinal(pg::GameObject* flag, float x) {
  pg::Ref<pg::GameObject> f = flag;
  // Counted from the start, the flag rises to 36 between 0.5 and 1.0 seconds, moves sideways to x
  // from 2.0 to 3.0 and rises to 60 from 3.5 to 4.0. Each wait is longer than the move before it,
  // so no move cuts another off.
  co_await pg::wait(0.5f);
  if (f) pg::PositionTransition::begin(*f, 0.5f, {0, 36, 0});
  co_await pg::wait(1.5f);
  if (f) pg::PositionTransition::begin(*f, 1, {x, 36, 0});
  co_await pg::wait(1.5f);
  if (f) pg::PositionTransition::begin(*f, 0.5f, {x, 60, 0});
  co_await pg::wait(1.5f);
}

pg::Routine MainScript::flagToChampion(pg::GameObject* flag, float x) {
  pg::Ref<pg::GameObject> f = flag;
  // The wait outlasts flagToFinal's last move, which ends at 4.0 seconds when both start together.
  // The flag then moves sideways until 5.5, rises to 100 by 6.5, and the claim button appears at
  // 7.0.
  co_await pg::wait(4.5f);
  if (f) pg::PositionTransition::begin(*f, 1, {x, 60, 0});
  co_await pg::wait(1.5f);
  if (f) pg::PositionTransition::begin(*f, 0.5f, {x, 100, 0});
  co_await pg::wait(1);
  // An end already claimed offers no second claim.
  if (getRewardButton && !tournamentClaimTaken_) getRewardButton->setActive(true);
}

pg::Routine MainScript::startNumeratorFor1() {
  co_await pg::wait(1);
  if (fiksturStartbuttonMatch1) fiksturStartbuttonMatch1->setActive(true);
}

pg::Routine MainScript::startNumeratorFor2() {
  // Longer than the 1 second before the first match, as more flag moves are shown here.
  co_await pg::wait(2.5f);
  if (fiksturStartbuttonMatch2) fiksturStartbuttonMatch2->setActive(true);
}

// --- matches ----------------------------------------------------------------------------------------------------

void MainScript::fiksturstartmatch1() { startTournamentMatch(1); }
void MainScript::fiksturstartmatch2() { startTournamentMatch(2); }

// Expects 1 or 2 and sets exactly one of the two ready keys. The keys are written before
// onePlayerStart, so they are in place when the match begins.
void MainScript::startTournamentMatch(int match) {
  auto& p = prefs();
  // One mode key at a time: a mission start left behind must not claim this match's end.
  p.setInt("isThisMissionMode", 0);
  p.setInt("isThisTournamentMatch", 1);
  p.setInt("turnuvaReadymatch1Start", match == 1 ? 1 : 0);
  p.setInt("turnuvaReadymatch2Start", match == 2 ? 1 : 0);
  // The other semi-final's winner is drawn with the first match.
  if (match == 1) p.setInt("sagAltKazanan", random().range(0, 2));
  FixturClose();
  // The fixture is closed first, so its panel is already fading as the match starts.
  if (auto* menu = menuScript()) menu->onePlayerStart();
}

void MainScript::blueWinsTournament_InFunction() { tournamentMatchEnded(false); }
void MainScript::redWinsTournament_InFunction() { tournamentMatchEnded(true); }

void MainScript::tournamentMatchEnded(bool personWon) {
  auto& p = prefs();
  switchOff({fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get(), getRewardButton.get()});
  // The finished match is identified from the keys alone. The final counts only if the first match
  // is stored as won; when neither case fits, no result is written.
  const bool inTournament = p.getInt("isThisTournamentMatch") == 1;
  const int status = p.getInt("tournamentMatchStatus");
  const bool firstMatch = inTournament && status == 1;
  const bool final = inTournament && status == 2 && p.getInt("tournament_firstMatch_Status") == 1;
  if (firstMatch) {
    // The result is stored before FixturStarting below, which picks its branch from these keys.
    p.setInt("tournament_firstMatch_Status", personWon ? 1 : 0);
    pg::logLine(personWon ? "ilk mac win" : "ilk macdan gg");
  } else if (final) {
    p.setInt("tournament_secondMatch_Status", personWon ? 1 : 0);
    pg::logLine(personWon ? "ikinci mac win" : "ikinci mac gg");
  }
  auto* menu = menuScript();
  if (menu) menu->playerTournamentMode();
  if (const Tier* tier = tierOf(p.getInt("whichTournament"))) {
    if (menu) menu->closeTournamentModeScreen();
    FixturStarting();
    // Must follow FixturStarting, which shows the back button again through FixturOpen.
    fiksturbackbuttonClose();
    // These labels are more than display: the claim buttons at a match's end read their payout
    // from them.
    ui::setText(afterrewCount1.get(), tier->consolation);
    ui::setText(afterrewCount2.get(), tier->champion);
    ui::setText(afterrewCount3.get(), tier->runnerUp);
  }
  auto on = [](pg::GameObject* o) {
    if (o) o->setActive(true);
  };
  // Buttons for the outcome come on only now, because FixturOpen has just switched them off. A
  // first win offers the next match or the menu; the other outcomes offer one claim each.
  if (firstMatch && personWon) {
    on(startSecondMatchAfterFirstWininTournament.get());
    on(backMenuButtonAfterWin.get());
  } else if (firstMatch) {
    on(getRewardAfterFirstLoseinTournament.get());
  } else if (final) {
    on(personWon ? getRewardAfterSecondWininTournament.get() : getRewardAfterSecondLoseinTournament.get());
  }
  switchOff({fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get(), getRewardButton.get()});
  if (auto* gold = scene().findWithTag("goldSprite")) setSpriteName(gold, "gold8");
}

void MainScript::startSecondMatchAfterFirstWin() { startCoroutine("succTourAfterWinFirst"); }

pg::Routine MainScript::succTourAfterWinFirst() {
  // The finished match is torn down first and the next one starts 0.15 seconds later, so the reset
  // can't undo the new match's setup.
  backMenuafterWinGameButtonFunc();
  co_await pg::wait(0.15f);
  fiksturstartmatch2();
}

// Also the first step of succTourAfterWinFirst, so what is added here runs between the two matches
// as well.
void MainScript::backMenuafterWinGameButtonFunc() {
  startPanelDeaktif(ingamePanel.get());
  fade("MainMenuButtonsPanel", 1, 0.55f);
  returnMenu_inGameWidgetsOutFunction();
  hideAllLayouts();
  resetAllVariablesForQuit();
  backButtonOutFunction();
  FixturClose();
}

// --- claims ----------------------------------------------------------------------------------------------------

void MainScript::getRewardClaimTournament() { claimTournamentPrize(getRewardText.get(), true); }
void MainScript::getRewardAfterFirstLose() { claimTournamentPrize(afterrewCount1.get(), false); }
void MainScript::getRewardAfterSecondWin() { claimTournamentPrize(afterrewCount2.get(), false); }
void MainScript::getRewardAfterSecondLose() { claimTournamentPrize(afterrewCount3.get(), false); }

// One claim per tournament end, whichever of its buttons is used: the first
// hides the others, and a won final counts once.
void MainScript::claimTournamentPrize(pg::GameObject* amountLabel, bool fromFixture) {
  // Two guards work together: canClaimGold blocks quick repeats for 3 seconds, and
  // tournamentClaimTaken_ blocks a second claim for as long as this fixture is shown.
  if (!canClaimGold || tournamentClaimTaken_) return;
  auto& p = prefs();
  if (p.getInt("is_in_tournament") != 1) return;
  startCoroutine("canClaimGoldStatusChanger");
  // Lowered here as well as in the routine, so the guard holds from this line on, whenever the
  // routine's body begins.
  canClaimGold = false;
  tournamentClaimTaken_ = true;
  switchOff({getRewardButton.get(), getRewardAfterFirstLoseinTournament.get(),
             getRewardAfterSecondWininTournament.get(), getRewardAfterSecondLoseinTournament.get()});
  const int amount = labelAmount(amountLabel);
  // Coins fly between the third pair of anchors; if an anchor is missing, the origin stands in and
  // the gold is still paid.
  const pg::Vec3 from = goldBarAnimsBaslangic.size() > 2 && goldBarAnimsBaslangic[2]
                            ? goldBarAnimsBaslangic[2]->transform().position() : pg::Vec3(0);
  const pg::Vec3 to = goldBarAnimsBitis.size() > 2 && goldBarAnimsBitis[2]
                          ? goldBarAnimsBitis[2]->transform().position() : pg::Vec3(0);
  if (amount > 0) GoldVer(amount, from, to, kClaimCoins);
  // The won final is counted now because the keys it is read from are cleared about a second
  // later.
  if (p.getInt("tournamentMatchStatus") == 2 && p.getInt("tournament_secondMatch_Status") == 1)
    p.setInt("redTeamTournamentCounter", p.getInt("redTeamTournamentCounter") + 1);
  // From the fixture it is enough to clear the tournament; from a match's end the match must be
  // left too.
  startCoroutine(fromFixture ? "successendTournament" : "succTourAfterLossSec");
}

pg::Routine MainScript::canClaimGoldStatusChanger() {
  canClaimGold = false;
  co_await pg::wait(3);
  canClaimGold = true;
}

pg::Routine MainScript::successendTournament() {
  co_await pg::wait(1);
  switchOff({getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()});
  auto& p = prefs();
  // The completion keys are not in this list, so tiers opened by a win stay open. The country code
  // is a string and is cleared on its own line.
  for (const char* key : kTournamentKeys) p.setInt(key, 0);
  p.setString("currentCountry", "");
  for (auto& marker : inProgressTournament)
    if (marker) marker->setActive(false);
  FixturClose();
}

pg::Routine MainScript::succTourAfterLossSec() {
  co_await pg::wait(1);
  // This routine and the clearing one both wait a second from here. The match key is therefore
  // also set to 0 below, so that leaving doesn't depend on which of them wakes first.
  startCoroutine("successendTournament");
  co_await pg::wait(1);
  prefs().setInt("isThisTournamentMatch", 0);
  returnMenuinGameAfterTournamentEnds();
}

void MainScript::returnMenuinGameAfterTournamentEnds() {
  // With false, the in-game panel and widgets are not moved out on this path.
  leaveMatchForMenu(false);
}

// --- leaving a tournament match -----------------------------------------------------------------------------------

void MainScript::leaveMatchForMenu(bool inGameWidgetsOut) {
  if (inGameWidgetsOut) startPanelDeaktif(ingamePanel.get());
  if (auto* plugins = scene().find("PluginDeposu"))
    if (auto* ads = plugins->getComponent<adsManager>()) ads->showIntAd();
  fade("MainMenuButtonsPanel", 1, 0.55f);
  if (inGameWidgetsOut) returnMenu_inGameWidgetsOutFunction();
  hideAllLayouts();
  resetAllVariablesForQuit();
}

void MainScript::tournamentSureQuitCloseLEAVEGAME() {
  // Closes the question as tournamentSureQuitClose does, then also brings the level panel back and
  // leaves the match.
  startPanelDeaktif(tournamentSurePanel.get());
  tournamentSureQuitFlag = false;
  if (tournamentSurePanel) pg::AlphaTransition::begin(*tournamentSurePanel, 0.3f, 0);
  fade("levelPanel", 1, 0.3f);
  // The tournament keys stay: the fixture shows the match as started and not won.
  leaveMatchForMenu(true);
}

}  // namespace game
