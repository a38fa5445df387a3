// The bracket: every opening replays the keys as flag moves and ends with one
// offer at its time; the prize it shows is the one the claim pays, once.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "tests/modes/TournamentSupport.h"

using namespace tournament_test;
using game::TournamentMode;
using menu_test::active;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

// Heights tell how far a flag has come: 1 at rest, 36 in the semi-final, 60 or more in the final
// and 80 for the champion.
pg::Vec3 flagAt(TestGame& g, size_t row) { return tournament(g).cflag_rows[row]->transform().localPosition(); }

// A missing object or label gives a marker text rather than an empty string, so it can't pass for
// a label that is expected to be empty.
std::string labelOf(const pg::Ref<pg::GameObject>& o) {
  auto* l = o ? o->getComponent<pg::Label>() : nullptr;
  return l ? l->text : "<no label>";
}

// The menu as a returning match leaves it: its start reopens the bracket.
TournamentMode& reopenAfterMatch(TestGame& g, const Standing& s) {
  // The keys go in before the menu loads, because its start is what reads them and opens the
  // bracket.
  writeStanding(g, s);
  g.prefs().setInt("isItAlreadyDone_aTournamentModeGame", 1);
  menu_test::skipFirstUse(g);
  menu_test::loadMenu(g);
  return tournament(g);
}

}  // namespace

// One row of the table: the stored standing, and what the bracket must show for it. The prize
// label is a pointer to member, since a won final and a lost final each have their own label.
struct BracketCase {
  const char* name;
  Standing standing;
  TournamentMode::Offer offer;
  float at;                                  // scaled seconds after the opening
  pg::Ref<pg::GameObject> TournamentMode::*prizeLabel;  // null: no prize
  int prize;
  int champion;  // the row that rises to the top, -1 none
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes, so
// it has to stay in the namespace of BracketCase.
void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }
class TournamentBracket : public ::testing::TestWithParam<BracketCase> {};

TEST_P(TournamentBracket, ReplaysTheKeysAndOffersOnTime) {
  const BracketCase& c = GetParam();
  TestGame g;
  auto& t = reopenAfterMatch(g, c.standing);
  auto& p = g.prefs();
  EXPECT_TRUE(menu_test::menu(g).inFixtureOpenFlag);
  EXPECT_EQ(p.getInt("tournamentMode"), 1) << "its match starts as a tournament match";
  EXPECT_EQ(p.getInt("isItAlreadyDone_aTournamentModeGame"), 0);
  static constexpr int kAward[] = {400, 800, 2000}, kRunnerUp[] = {100, 200, 350};
  EXPECT_EQ(labelOf(t.tounamentChampLabel), std::to_string(kAward[c.standing.tier - 1]));
  EXPECT_EQ(labelOf(t.tounamentRunnerupLabel), std::to_string(kRunnerUp[c.standing.tier - 1]));
  EXPECT_EQ(menu_test::labelText(g, "gameType_TournamentLabel"), "GAME 3");

  // The offer is pinned to within 0.1 s on either side: for match 2 at 2.5 s, nothing at 2.4 and
  // the offer by 2.6.
  g.scaledSeconds(c.at - 0.1);
  EXPECT_EQ(offerName(t.offer()), std::string("none")) << "not before its time";
  g.scaledSeconds(0.2);
  EXPECT_EQ(offerName(t.offer()), std::string(offerName(c.offer)));
  if (c.prizeLabel) {
    EXPECT_EQ(labelOf(t.*c.prizeLabel), std::to_string(c.prize));
    EXPECT_EQ(labelOf(t.getRewardText), std::to_string(c.prize));
    EXPECT_EQ(t.offeredPrize(), c.prize);
  } else {
    EXPECT_EQ(labelOf(t.getRewardText), "");
    EXPECT_FALSE(t.offeredPrize().has_value());
  }
  const std::string completed = "tournament_" + std::to_string(c.standing.tier) + "completed_1time";
  // Only a won final marks the tier as completed; status 2 with a lost final leaves the key at 0.
  EXPECT_EQ(p.getInt(completed), c.standing.matchStatus == 2 && c.standing.finalWon == 1 ? 1 : 0);
  // The heights are read 0.7 s after the offer time, to give the champion's flag time to settle at
  // 80.
  g.scaledSeconds(0.6);
  for (size_t row = 0; row < 4; ++row) {
    const pg::Vec3 at = flagAt(g, row);
    if (static_cast<int>(row) == c.champion) {
      EXPECT_FLOAT_EQ(at.y, 80) << "row " << row;
    } else {
      EXPECT_LT(at.y, 79) << "row " << row;
    }
  }
}

using T = TournamentMode;
// Row 0 is the person, so it rises after a won final. After a lost one the standing's last number
// gives the champion, row 2 plus that number: 1 makes it row 3, 0 row 2.
INSTANTIATE_TEST_SUITE_P(
    Table, TournamentBracket,
    ::testing::Values(
        BracketCase{"beforeMatch1", {1, 0, 0, 0, 0}, T::Offer::Match1, 1.0f, nullptr, 0, -1},
        BracketCase{"match1WonTier2", {2, 1, 1, 0, 1}, T::Offer::Match2, 2.5f, nullptr, 0, -1},
        BracketCase{"finalWonTier1", {1, 2, 0, 1, 0}, T::Offer::Reward, 7.0f, &T::getRewardText_afterEndTournament,
                    400, 0},
        BracketCase{"finalWonTier2", {2, 2, 0, 1, 1}, T::Offer::Reward, 7.0f, &T::getRewardText_afterEndTournament,
                    800, 0},
        BracketCase{"finalWonTier3", {3, 2, 1, 1, 0}, T::Offer::Reward, 7.0f, &T::getRewardText_afterEndTournament,
                    2000, 0},
        BracketCase{"finalLostTier1Row3", {1, 2, 1, 0, 1}, T::Offer::Reward, 7.0f,
                    &T::getRewardText_afterEndTournamentSecLoss, 100, 3},
        BracketCase{"finalLostTier2Row2", {2, 2, 1, 0, 0}, T::Offer::Reward, 7.0f,
                    &T::getRewardText_afterEndTournamentSecLoss, 200, 2},
        BracketCase{"finalLostTier3", {3, 2, 1, 0, 0}, T::Offer::Reward, 7.0f,
                    &T::getRewardText_afterEndTournamentSecLoss, 350, 2}),
    [](const ::testing::TestParamInfo<BracketCase>& info) { return info.param.name; });

// The first semi-final is rows 0 and 1, which rise to 36; rows 2 and 3 are still at 1 although the
// offer time of 1 s has passed.
TEST(TournamentBracketMoves, BeforeMatch1OnlyTheFirstSemiFinalMoves) {
  TestGame g;
  reopenAfterMatch(g, Standing{});
  g.scaledSeconds(1.2);
  for (size_t row = 0; row < 4; ++row) {
    const pg::Vec3 at = flagAt(g, row);
    EXPECT_FLOAT_EQ(at.x, 0) << row;
    EXPECT_FLOAT_EQ(at.y, row < 2 ? 36.0f : 1.0f) << row;
  }
}

// Losing match 1 pays the runner-up prize divided by 4 in whole numbers: 100 gives 25 and 200
// gives 50. Row 1 takes the person's place in the final, so it is at 60 or above whether or not it
// goes on to win.
TEST(TournamentBracketMoves, AfterALostMatch1AQuarterOfTheRunnerUpPrizeAndADrawnChampion) {
  // Tier 3 with the stored amounts: 350 / 4 shows 87, not 87.5.
  for (int tier : {1, 2, 3}) {
    SCOPED_TRACE(tier);
    TestGame g;
    auto& t = reopenAfterMatch(g, Standing{tier, 1, 0, 0, 1});
    g.scaledSeconds(7.1);
    EXPECT_EQ(offerName(t.offer()), std::string("reward"));
    const int quarter[] = {25, 50, 87};
    EXPECT_EQ(labelOf(t.getRewardText_afterEndTournamentFirstLoss), std::to_string(quarter[tier - 1]));
    EXPECT_EQ(labelOf(t.getRewardText), std::to_string(quarter[tier - 1]));
    EXPECT_EQ(g.prefs().getInt("tournament_" + std::to_string(tier) + "completed_1time"), 0);
    const pg::Vec3 row1 = flagAt(g, 1);
    EXPECT_GE(row1.y, 60) << "row 1 is in the final";
    EXPECT_LT(flagAt(g, 0).y, 40) << "the person's flag stays in the semi-final";
  }

  // The final's winner is drawn at each opening: row 1 or row 3 (sagAltKazanan 1) over the openings.
  TestGame g;
  auto& t = reopenAfterMatch(g, Standing{1, 1, 0, 0, 1});
  std::set<int> champions;
  for (int opening = 0; opening < 10; ++opening) {
    if (opening > 0) t.FixturStarting();
    g.scaledSeconds(7.6);
    for (size_t row = 0; row < 4; ++row)
      if (flagAt(g, row).y > 79) champions.insert(static_cast<int>(row));
    EXPECT_EQ(offerName(t.offer()), std::string("reward"));
  }
  // Both finalists must have won at least once in the ten openings, and neither the person's row
  // nor row 2 at all.
  EXPECT_EQ(champions, (std::set<int>{1, 3}));
}

// The first opening would offer at 2.5 s. The second starts at 2 s, so 2 s later the first one's
// time is past and an offer now could only be a leftover; the second's own follows within 0.6 s.
TEST(TournamentBracketMoves, AReopeningStartsOverAndTheBackKeyEndsTheOffer) {
  TestGame g;
  auto& t = reopenAfterMatch(g, Standing{1, 1, 1, 0, 0});
  g.scaledSeconds(2.0);
  t.FixturStarting();
  g.scaledSeconds(2.0);
  EXPECT_EQ(offerName(t.offer()), std::string("none")) << "the first opening's offer went with it";
  EXPECT_FLOAT_EQ(flagAt(g, 0).y, 36) << "replayed from the start";
  g.scaledSeconds(0.6);
  EXPECT_EQ(offerName(t.offer()), std::string("match2"));

  t.FixturStarting();
  g.scaledSeconds(1.0);
  // Back is pressed 1 s into this opening, before its offer at 2.5 s, and the 3 s waited
  // afterwards run past that time.
  menu_test::pressBack(g);
  EXPECT_EQ(g.prefs().getInt("tournamentMode"), 0);
  EXPECT_FALSE(menu_test::menu(g).inFixtureOpenFlag);
  g.scaledSeconds(3.0);
  EXPECT_FALSE(active(g, "fixturPanel"));
  EXPECT_FALSE(t.fiksturStartbuttonMatch2->activeSelf()) << "a closed bracket offers nothing later";
}

TEST(TournamentClaim, PaysOnceAndEndsTheTournament) {
  TestGame g;
  UiDriver ui(g);
  auto& t = reopenAfterMatch(g, Standing{1, 2, 1, 1, 1});
  g.prefs().setInt("currentGold_", 100);
  auto& p = g.prefs();
  const float level = p.getFloat("sonXpDegeri");
  g.scaledSeconds(7.1);
  ASSERT_TRUE(ui.tap("getRewardButton"));
  EXPECT_FALSE(ui.tap("getRewardButton")) << "the button goes with the first tap";
  // Called directly because the button is gone: the method itself has to refuse a second payment.
  t.getRewardClaimTournament();
  // Gold is paid at once, 100 + 400 = 500, while the keys are cleared a second later; this looks
  // in between.
  g.scaledSeconds(0.5);
  EXPECT_EQ(p.getInt("currentGold_"), 500) << "the bracket's prize, once";
  EXPECT_EQ(p.getInt("is_in_tournament"), 1) << "the reset waits a second";
  g.scaledSeconds(1.0);
  EXPECT_EQ(p.getInt("currentGold_"), 500);
  EXPECT_GT(p.getFloat("sonXpDegeri"), level);
  for (const char* key : {"is_in_tournament", "tournamentMode", "tournamentLastClickedGameRow",
                          "turnuvaReadymatch1Start", "turnuvaReadymatch2Start", "tournamentMatchStatus",
                          "whichTournament", "sagAltKazanan", "CountrySelected", "currentCountry_id",
                          "oppCountry_id1", "oppCountry_id2", "oppCountry_id3", "tournament_firstMatch_Status",
                          "tournament_secondMatch_Status"})
    EXPECT_EQ(p.getInt(key), 0) << key;
  EXPECT_EQ(p.getString("currentCountry"), "");
  // The reset clears a chosen set of keys, so the game choice, the tier's amounts and the
  // completed mark outlive the tournament.
  EXPECT_EQ(p.getInt("tournament_Game_Id"), 3) << "the game choice stays";
  EXPECT_EQ(p.getString("lastSelectedTournamentGameName"), "GAME 3");
  EXPECT_EQ(p.getInt("tournament_1_Fee"), 250);
  EXPECT_EQ(p.getInt("tournament_1_WinningAward"), 400);
  EXPECT_EQ(p.getInt("tournament_1completed_1time"), 1);
  EXPECT_FALSE(menu_test::menu(g).inFixtureOpenFlag);
  for (auto& m : t.inProgressTournament) EXPECT_FALSE(m->activeSelf());
  g.scaledSeconds(0.5);
  EXPECT_FALSE(active(g, "fixturPanel"));
}

TEST(TournamentClaim, ThePrizeComesFromTheKeysNotFromTheLabel) {
  TestGame g;
  UiDriver ui(g);
  auto& t = reopenAfterMatch(g, Standing{2, 2, 1, 0, 0});
  g.prefs().setInt("currentGold_", 0);
  g.scaledSeconds(7.1);
  // A decoy amount: a claim that read the label could not arrive at tier 2's runner-up prize of
  // 200.
  t.getRewardText->getComponent<pg::Label>()->text = "[ffcc00]99999[-]";
  ASSERT_TRUE(ui.tap("getRewardButton"));
  g.scaledSeconds(1.5);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 200);
}

// Tier 5 has no prize, so gold and level stay as they were, yet the claim still resets the keys
// and closes the bracket.
TEST(TournamentClaim, ATierOutsideOneToThreePaysNothingAndStillCloses) {
  TestGame g;
  auto& t = reopenAfterMatch(g, Standing{5, 2, 1, 1, 0});
  g.prefs().setInt("currentGold_", 10);
  g.scaledSeconds(7.1);
  EXPECT_EQ(offerName(t.offer()), std::string("reward")) << "the moves run for any tier";
  EXPECT_EQ(labelOf(t.getRewardText), "") << "no prize label for an unknown tier";
  const float level = g.prefs().getFloat("sonXpDegeri");
  t.getRewardClaimTournament();
  g.scaledSeconds(1.5);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 10);
  EXPECT_EQ(g.prefs().getFloat("sonXpDegeri"), level);
  EXPECT_EQ(g.prefs().getInt("is_in_tournament"), 0);
  EXPECT_FALSE(menu_test::menu(g).inFixtureOpenFlag);
}

// The claim comes before any offer, so it pays nothing and logs why. Unlike a claim for an unknown
// tier it must not end the tournament, and the 1.5 s wait covers the one-second delay of the
// reset.
TEST(TournamentClaim, NoPrizeBeforeTheBracketOffersOne) {
  TestGame g;
  auto& t = reopenAfterMatch(g, Standing{1, 1, 1, 0, 0});
  g.prefs().setInt("currentGold_", 10);
  pg::Log::Capture log;
  t.getRewardClaimTournament();
  g.scaledSeconds(1.5);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 10);
  EXPECT_EQ(g.prefs().getInt("is_in_tournament"), 1);
  EXPECT_TRUE(log.contains("no prize to claim"));
}
