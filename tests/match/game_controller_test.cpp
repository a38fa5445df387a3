// The match controller walked through real mini-game scenes: set-up, the
// countdown, fail labels, points, the clock and the end of a game.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "arena/StealController.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/MatchTexts.h"
#include "minigames/CombatController.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingText.h"
#include "ragdoll/APRController.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TestGame.h"

using testing_support::TestGame;

using match_test::Match;

// Walks a table of maps and head counts and checks which scene objects set-up left on. Three sets
// are needed because the rules differ: one-person Soccer takes seats 3 and 4 out of play, yet
// their shadow and ammunition flags are still expected on.
TEST(GameControllerSetUp, AbsentSeatsAreSwitchedOffByTheMapTable) {
  struct Case {
    std::string map;
    int people;
    // Indexes into SumoObjects, not seat numbers; the two sets after it hold seats 1 to 4.
    std::set<int> hidden;
    std::set<int> seatsWithoutShadowOrAmmo;
    std::set<int> outOfPlay;  // seats nobody plays: character and badges gone
  };
  const std::vector<Case> cases{
      {"_234Players_Map_3_Tanks", 2, {5, 7, 10, 11}, {3, 4}, {3, 4}},
      {"_234Players_Map_3_Tanks", 3, {7, 11}, {4}, {4}},
      {"_234Players_Map_3_Tanks", 4, {}, {}, {}},
      {"_234Players_Map_1_Soccer", 1, {5, 7, 14, 15}, {}, {3, 4}},  // one against the seat-2 bot
      {"_234Players_Map_1_Soccer", 4, {}, {}, {}},
      {"_1Player_Map_5", 1, {}, {}, {}},
      {"_1Player_Map_5", 2, {}, {3, 4}, {3, 4}},  // a championship of two can play a course
      {"_234Players_Map_99_Party", 2, {}, {3, 4}, {}},  // shadows follow the count on every map
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map + " with " + std::to_string(c.people));
    Match m(c.map, c.people);
    m.started();
    // Stops here if the size is off, because the checks below index entries 0 to 23 directly.
    ASSERT_EQ(m.gc->SumoObjects.size(), 24u);
    // Beyond the table, every badge of a seat nobody plays goes off with that seat.
    auto absentSeatsBadge = [&](int i) {
      const std::string& name = m.gc->SumoObjects[i]->name;
      // Matches on the end of the name, an underscore plus the seat's name, so a badge is expected
      // off even when its index is missing from `hidden`. With seats 3 and 4 out of play, two such
      // endings count.
      for (int seat : c.outOfPlay)
        if (name.ends_with("_" + std::string(game::seatByIndex(seat)->name))) return true;
      return false;
    };
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(m.gc->SumoObjects[i]->activeSelf(), !c.hidden.count(i) && !absentSeatsBadge(i)) << "entry " << i;
    for (int s = 1; s <= 4; ++s) {
      auto* r = m.seat(s);
      ASSERT_NE(r, nullptr);
      const bool off = c.seatsWithoutShadowOrAmmo.count(s) > 0;
      // The party board places its own figures.
      if (c.map != "_234Players_Map_99_Party") {
        EXPECT_EQ(r->gameObject().activeSelf(), !c.outOfPlay.count(s)) << "character of seat " << s;
      }
      // A seat may have no shadow projector; the check is then skipped rather than failed. The
      // tank below is optional in the same way.
      if (r->shadowProjector) {
        EXPECT_EQ(r->shadowProjector->activeSelf(), !off) << "shadow of seat " << s;
      }
      if (auto* tank = r->thisTankPlayerObject.get()) {
        for (auto& ammo : tank->getComponent<game::CombatController>()->ammoUIs)
          EXPECT_EQ(ammo->activeSelf(), !off) << "ammunition of seat " << s;
      }
    }
  }
}

// Set-up has to survive a scene whose list is shorter than the table: the entries that exist are
// still switched off, and a lacking one is logged instead of being read past the end.
TEST(GameControllerSetUp, ShortSeatObjectListIsSkippedWithALogLine) {
  pg::Log::Capture log;
  TestGame game;
  game.prefs().setString("gameType", "_234Players_Map_5_PushCars");
  game.prefs().setInt("playerCount", 2);
  game.load("_234Players_Map_5_PushCars");
  auto* gc = game.scene().findComponent<game::GameController>();
  // Has to come after load, which creates the controller, and before the first frames, in which
  // set-up goes through the list. Entries 0 to 7 remain, so 5 and 7 can still be checked.
  gc->SumoObjects.resize(8);  // a scene that lacks entries 10, 11, 22 and 23
  game.frames(2);
  EXPECT_FALSE(gc->SumoObjects[5]->activeSelf());
  EXPECT_FALSE(gc->SumoObjects[7]->activeSelf());
  EXPECT_TRUE(log.contains("SumoObjects has no entry 22"));
}

// Baseline for the test below: map and head count stay as handed over, and the clock starts at 90.
// Change these numbers together with that test's, where 190 is this 90 plus 100.
TEST(GameControllerSetUp, TestModeIsOffUnlessTheSettingIsSet) {
  Match m("_234Players_Map_2_Combat", 3);
  m.started();
  EXPECT_FALSE(m.gc->testMode);
  EXPECT_EQ(m.game.prefs().getString("gameType"), "_234Players_Map_2_Combat");
  EXPECT_EQ(m.game.prefs().getInt("playerCount"), 3);
  EXPECT_EQ(m.gc->gameTime, 90);
  EXPECT_FLOAT_EQ(m.gc->constBot_Hard_MultipleFactor, 0.05f);
  EXPECT_FLOAT_EQ(m.gc->constBot_Easy_MultipleFactor, 1.75f);
}

// Switched on, test mode turns any map into the one-person party board with
// a hundred seconds more on the clock, before the hand-over keys are read.
TEST(GameControllerSetUp, TestModeSettingTurnsTheGameIntoAOnePersonPartyWithALongerClock) {
  // The callback takes the Match itself here, since the switch is an engine setting; other tests
  // take the Preferences form because they only seed saved keys.
  Match m("_234Players_Map_2_Combat", 3,
          [](Match& m) { m.game.engine().settings().set("testMode", "1"); });
  m.started();
  EXPECT_TRUE(m.gc->testMode);
  EXPECT_EQ(m.game.prefs().getString("gameType"), "_234Players_Map_99_Party");
  EXPECT_EQ(m.game.prefs().getInt("playerCount"), 1);
  EXPECT_EQ(m.gc->playerCount, 1);
  EXPECT_EQ(m.gc->gameTime, 190);
}

// A rematch reward left pending by an earlier game is worth 10 gold and 0.05 of level progress: 50
// becomes 60 and 0.5 becomes 0.55.
TEST(GameControllerSetUp, PendingRematchRewardPaysOnceAndClearsItsKey) {
  Match m("_234Players_Map_2_Combat", 2, [](pg::Preferences& p) {
    p.setInt("isItClaiming_RestartMode", 1);
    p.setInt("currentGold_", 50);
    p.setInt("oneTimePrefForLevelSystem", 1);  // the menu has run before
    p.setFloat("sonXpDegeri", 0.5f);
  });
  m.started();
  // The key is already cleared once the match has started, while the amounts are read a scaled
  // second later. Clearing it is what keeps the second load below from paying again.
  EXPECT_EQ(m.game.prefs().getInt("isItClaiming_RestartMode"), 0);
  m.game.scaledSeconds(1.0);
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 60);
  EXPECT_FLOAT_EQ(m.game.prefs().getFloat("sonXpDegeri"), 0.5f + 0.05f);

  // Loads the scene again with the same preferences, so only the cleared key separates this run
  // from the first. Gold has to stay at 60.
  m.game.load("_234Players_Map_2_Combat");  // the next game pays nothing more
  m.game.scaledSeconds(1.0);
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 60);
}

// Steps one frame at a time and keeps the time of the frame before the flag rose. That frame must
// lie under 3.0 and the current one at or over it, so a go step that is a single frame early or
// late fails.
TEST(GameControllerCountdown, GoStepLandsOnTheFirstFrameAtThreeScaledSeconds) {
  Match m("_1Player_Map_3", 1);
  m.started();
  const double t0 = m.game.time().time();
  const double real0 = m.game.time().unscaledTime();
  double before = t0;
  while (!m.gc->GAMESTARTED_) {
    before = m.game.time().time();
    m.game.frames(1);
    // Ends the loop with a failure if the go step never comes, instead of hanging the test run.
    ASSERT_LT(m.game.time().time() - t0, 4.0);
  }
  // The small margin absorbs rounding from adding up many frame times; without it a sum just under
  // 3.0 could fail the check.
  EXPECT_LT(before - t0, 3.0 - 1e-6);
  EXPECT_GE(m.game.time().time() - t0, 3.0 - 1e-6);
  // The countdown runs at time scale 1.4, so 3 scaled seconds take 3 / 1.4, about 2.14 real
  // seconds. One frame at 60 per second is allowed on top, because the step can only land on a
  // frame.
  EXPECT_NEAR(m.game.time().unscaledTime() - real0, 3.0 / 1.4, 1.0 / 60 + 1e-6);
  // The go step raises the controller's own AI flag, but the seats' bot flags must still be down
  // at this point.
  EXPECT_TRUE(m.gc->isAI);
  EXPECT_FALSE(m.seat(2)->botMode);  // bots come half a scaled second later

  m.game.scaledSeconds(0.5);
  EXPECT_FALSE(m.seat(1)->botMode);
  // On a one-person course seats 2 to 4 become bots, and the person's seat 1 must not.
  for (int s = 2; s <= 4; ++s) EXPECT_TRUE(m.seat(s)->botMode) << "seat " << s;
  EXPECT_TRUE(m.gc->tutorialArrowIcons[0]->activeSelf());
  EXPECT_FALSE(m.gc->tutorialArrowIcons[1]->activeSelf());
  auto* hats = m.gc->gameObject().getComponent<game::inGameCustomizationHats_4>();
  ASSERT_NE(hats, nullptr);
  // Exactly one call, so a hat check repeated by a later step would fail here.
  EXPECT_EQ(hats->checkHatsCalls(), 1);
}

// Each number of the countdown shows on the first frame at or after its
// scaled time from the start (3 at 0.25 s, 2 at 1.1 s, 1 at 1.95 s) and goes
// at the next number's time (the 1 at 2.8 s, a fifth of a second before go).
TEST(GameControllerCountdown, EachNumberShowsAtItsOwnScaledTime) {
  Match m("_1Player_Map_3", 1);
  m.started();
  const double t0 = m.game.time().time();
  struct Step {
    pg::GameObject* number;
    double at, goesAt;
    // -1 means not seen yet. Times count from the start and cannot be negative, so the first
    // sighting is stored once and later frames leave it alone.
    double shownAt = -1, goneAt = -1, lastAlpha = 0;
  };
  Step steps[] = {{m.gc->StarterTimer.get(), 0.25, 1.1},
                  {m.gc->StarterTimer_.get(), 1.1, 1.95},
                  {m.gc->StarterTimer__.get(), 1.95, 2.8}};
  for (const Step& st : steps) ASSERT_NE(st.number, nullptr);
  // One frame in scaled time: 1.4 / 60, about 0.023 seconds. The windows below allow two of these,
  // so the 3 must show between 0.25 and about 0.297.
  const double frame = 1.4 / 60;
  while (!m.gc->GAMESTARTED_) {
    m.game.frames(1);
    ASSERT_LT(m.game.time().time() - t0, 4.0);
    for (Step& st : steps) {
      const float alpha = game::fx::alpha(st.number);
      const double now = m.game.time().time() - t0;
      if (st.shownAt < 0 && alpha > 0) st.shownAt = now;
      // The first drop in alpha marks the start of the fade-out, not the moment the number is
      // invisible. It needs the previous frame's alpha, so lastAlpha must be updated after this
      // comparison.
      if (st.goneAt < 0 && alpha < st.lastAlpha) st.goneAt = now;
      st.lastAlpha = alpha;
    }
  }
  // The pop-in starts on the step's frame and the widget shows its first alpha a frame later.
  for (const Step& st : steps) {
    SCOPED_TRACE(st.number->name);
    EXPECT_GE(st.shownAt, st.at - 1e-6);
    EXPECT_LT(st.shownAt, st.at + 2 * frame + 1e-6);
    EXPECT_GE(st.goneAt, st.goesAt - 1e-6);
    EXPECT_LT(st.goneAt, st.goesAt + 2 * frame + 1e-6);
  }
}

// The start sparkles are one-shot effects: switched on at the reveal, they
// fade out and switch themselves off again, also while the game runs slowed.
TEST(GameControllerCountdown, StartSparklesPlayOnceAndGoOut) {
  Match m("_234Players_Map_9_Street", 2);
  ASSERT_EQ(m.gc->startSparkles.size(), 2u);
  // Checked before any frame has run, so a sparkle left on in the scene itself cannot pass for the
  // reveal.
  for (auto& sp : m.gc->startSparkles) EXPECT_FALSE(sp->activeSelf());
  auto anyOn = [&] {
    bool on = false;
    for (auto& sp : m.gc->startSparkles) on = on || sp->activeSelf();
    return on;
  };
  bool seenOn = false;
  // Gives the reveal up to 600 frames and stops at the first one with a sparkle on, so the
  // slowdown below starts while the effect is playing.
  for (int i = 0; i < 600 && !seenOn; ++i) {
    m.game.frames(1);
    seenOn = anyOn();
  }
  ASSERT_TRUE(seenOn);
  // At scale 0.25 the real second that follows is only a quarter of a scaled second, and both
  // sparkles have to be off by its end.
  m.game.engine().time().setTimeScale(0.25f);
  m.game.realSeconds(1.0);
  EXPECT_FALSE(anyOn());
}

// Different map families use different bot flags, so each case names the flag to read. Soccer with
// one person makes only seat 2 a bot, PushCars with two people sets its flag on all four seats,
// and Combat with three sets none.
TEST(GameControllerCountdown, BotFlagsFollowTheMap) {
  enum Flag { MultiSeat, PushCars };
  struct Case {
    const char* map;
    int people;
    Flag flag;
    std::array<bool, 4> on;  // by seat
  };
  for (const Case& c : {Case{"_234Players_Map_1_Soccer", 1, MultiSeat, {false, true, false, false}},
                        Case{"_234Players_Map_5_PushCars", 2, PushCars, {true, true, true, true}},
                        Case{"_234Players_Map_2_Combat", 3, MultiSeat, {false, false, false, false}}}) {
    SCOPED_TRACE(std::string(c.map) + " with " + std::to_string(c.people));
    Match m(c.map, c.people);
    ASSERT_TRUE(m.untilStarted());
    // Bots are switched on half a scaled second after the go step, so 0.6 looks just past that
    // moment.
    m.game.scaledSeconds(0.6);
    for (int s = 1; s <= 4; ++s) {
      const auto* r = m.seat(s);
      EXPECT_EQ(c.flag == PushCars ? r->botMode_234Players_Type3 : r->botMode_234Players, c.on[s - 1]) << "seat " << s;
    }
  }
}

TEST(GameControllerTexts, FailLabelsFollowTheSystemLanguage) {
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : {Case{"English", "DEAD!"}, Case{"Turkish", "ÖLDÜ!"}, Case{"Swedish", "Dead"},
                        Case{"Italian", "MORTO!"}, Case{"Chinese", "死！"}}) {
    SCOPED_TRACE(c.language);
    TestGame game;
    // The language has to be in the settings before the scene loads, because the label texts are
    // read after a single frame.
    game.engine().settings().set("language", c.language);
    game.prefs().setString("gameType", "_234Players_Map_4_Chicken");
    game.prefs().setInt("playerCount", 4);
    game.load("_234Players_Map_4_Chicken");
    game.frames(1);
    auto* gc = game.scene().findComponent<game::GameController>();
    EXPECT_EQ(gc->deadText, c.text);
    // The fail indicators come in two groups of four in seat order: 0 to 3, then 4 to 7. The
    // second group carries the text, so only that half is compared.
    for (int i = 4; i < 8; ++i) EXPECT_EQ(game::fx::text(gc->failIndicators[i].get()), c.text);
  }
}

// Names, taunts and stunned texts each apply a different rule about which seats may show them.
// One-person Soccer tells them apart: names reach seats 1 and 2, taunts also reach seat 3, and
// stunned texts reach seat 4 too.
TEST(GameControllerTexts, NamesOverTheSeatsInPlayAndTauntsForOneSecond) {
  Match m("_234Players_Map_1_Soccer", 1, [](pg::Preferences& p) {
    p.setString("localUsername_Player1", "Ann");
    p.setString("localBotname_Player1", "Alex");
  });
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.3);
  // Follows the path from a seat to its text: the steal controller, its HudText child, and the
  // display component that holds the floating copy.
  auto floating = [&](int i) -> pg::FloatingText* {
    auto* steal = m.gc->Steal_C[i].get();
    auto* h = steal->gameObject().transform().find("HudText")->gameObject().getComponent<game::ColliderDisplayText>();
    return h->mText.get();
  };
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(floating(i), nullptr) << "seat " << i + 1;
    // The copy lives under the HUD layer and stays over its seat.
    auto* follow = floating(i)->gameObject().getComponent<pg::UiFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), &m.gc->Steal_C[i]->gameObject().transform());
    EXPECT_EQ(floating(i)->gameObject().parent()->name, "HUD Root");
  }
  ASSERT_EQ(floating(0)->entries().size(), 1u);
  EXPECT_EQ(floating(0)->entries()[0].text, "Ann");
  EXPECT_EQ(floating(0)->entries()[0].color, m.gc->colorBlue);
  // The name gets a stay of 10000 seconds and so outlasts a game, while a taunt stays for one.
  // Both sit in the same list, the name first.
  EXPECT_FLOAT_EQ(floating(0)->entries()[0].stay, 10000.0f);
  ASSERT_EQ(floating(1)->entries().size(), 1u);
  EXPECT_EQ(floating(1)->entries()[0].text, "Alex");
  EXPECT_TRUE(floating(2)->entries().empty());  // one-person Soccer names Blue and Red only

  m.gc->createHudTextsHumiliate("Blue", "EZ PZ");
  // A colour that is no seat must add no entry anywhere; the counts below would show a stray one.
  m.gc->createHudTextsHumiliate("Purple", "nothing");
  m.gc->createHudTextsHumiliate("Green", ":D");  // taunts reach Green in one-person Soccer
  m.gc->createHudTextsHumiliate("Yellow", ":D");
  m.gc->createHudTextsHumiliateStunned("Yellow", "zzz");  // stunned texts ask no seat table
  ASSERT_EQ(floating(0)->entries().size(), 2u);
  EXPECT_EQ(floating(0)->entries()[1].color, pg::Color::white());
  EXPECT_FLOAT_EQ(floating(0)->entries()[1].stay, 1.0f);
  EXPECT_EQ(floating(2)->entries().size(), 1u);
  // One entry, not two: Yellow's taunt was dropped and only the stunned text got through.
  ASSERT_EQ(floating(3)->entries().size(), 1u);
  EXPECT_EQ(floating(3)->entries()[0].text, "zzz");
  EXPECT_EQ(floating(3)->entries()[0].color, pg::Color(0.5f, 0.5f, 0.5f, 1));
  // A second later the taunt rises and fades; once its curves are over it is gone.
  m.game.realSeconds(3.0);
  ASSERT_EQ(floating(0)->entries().size(), 1u);
  EXPECT_EQ(floating(0)->entries()[0].text, "Ann");
}

// Starts from one name each for Blue and Red. The taunt to Green is dropped and the one to Red is
// added, which gives 1, 2, 0, 0.
TEST(GameControllerTexts, TwoSeatGamesShowNoGreenOrYellowText) {
  Match m("_234Players_Map_7_Racing", 2);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.3);
  m.gc->createHudTextsHumiliate("Green", "Easy");
  m.gc->createHudTextsHumiliate("Red", "Easy");
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    auto* h = m.gc->Steal_C[i]->gameObject().transform().find("HudText")->gameObject().getComponent<game::ColliderDisplayText>();
    counts.push_back(h->mText->entries().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 0, 0}));
}

// A take-back is not held at zero: Red goes from 0 to -1, and the label shows the minus sign. Blue
// then scores twice, and the label must follow the score each time.
TEST(GameControllerPoints, ChickenPointAndTakeBackMoveTheScore) {
  Match m("_234Players_Map_4_Chicken", 2);
  ASSERT_TRUE(m.untilStarted());
  m.gc->GameController_GameRoundNeg("Red");
  EXPECT_EQ(m.gc->_1Player_P2_Score, -1);
  EXPECT_EQ(game::fx::text(m.gc->sumoScoreUIObects[1].get()), "-1");
  m.gc->GameController_GameRound("Blue");
  m.gc->GameController_GameRound("Blue");
  EXPECT_EQ(m.gc->_1Player_P1_Score, 2);
  EXPECT_EQ(game::fx::text(m.gc->sumoScoreUIObects[0].get()), "2");
  m.gc->GameController_GameRound("Nobody");
  // 2 for Blue plus -1 for Red; a point credited to either of them for the unknown name would
  // change the sum.
  EXPECT_EQ(m.gc->_1Player_P1_Score + m.gc->_1Player_P2_Score, 1);
}

TEST(GameControllerPoints, ReportsOutsideTheMultiSeatMapsAreDropped) {
  Match m("_234Players_Map_99_Party", 2);
  ASSERT_TRUE(m.untilStarted());
  m.gc->GameController_GameRound("Blue");
  EXPECT_EQ(m.gc->_1Player_P1_Score, 0);
}

// The last seat in play still standing wins, and no seat wins while another
// in play stands; two down at once in a two-person game is a draw. The rule
// is checked every frame, so most cases need not wait for the go step; the
// banner cases play the whole end.
TEST(GameControllerEnd, LastRagdollStanding) {
  struct Case {
    int people;
    std::set<int> down;
    const char* winner;  // "": the game goes on
    bool banner = false;  // play on after the go step and see the winner's banner slide in
  };
  const Case cases[] = {
      {1, {2, 3}, ""},          {1, {2, 3, 4}, "Blue"},   {1, {1, 2, 3}, "Yellow"}, {1, {1, 3, 4}, "Red"},
      {2, {1}, "Red", true},    {2, {2}, "Blue"},         {2, {1, 2}, "Draw", true}, {2, {3, 4}, ""},
      {3, {1}, ""},             {3, {2}, ""},             {3, {1, 3}, "Red"},       {3, {2, 3}, "Blue"},
      {3, {1, 2}, "Green"},     {4, {1, 2}, ""},          {4, {1, 3}, ""},          {4, {1, 2, 4}, "Green"},
      {4, {2, 3, 4}, "Blue"},   {4, {1, 2, 3}, "Yellow"},
  };
  for (const Case& c : cases) {
    std::string down;
    for (int s : c.down) down += std::to_string(s);
    SCOPED_TRACE(std::to_string(c.people) + " people, seats " + down + " down");
    Match m("_234Players_Map_2_Combat", c.people);
    if (c.banner)
      ASSERT_TRUE(m.untilStarted());
    else
      m.started();
    // Clears the flags of all listed seats before the next frame, so one check sees them together.
    // With a frame in between, the two-person draw would be decided for whoever fell second.
    for (int s : c.down) m.seat(s)->isPlayerAlive = false;
    m.game.frames(1);
    // Tests the first character of the expected winner: an empty string gives false, meaning no
    // end may have been reported.
    EXPECT_EQ(m.gc->endReported(), *c.winner != 0);
    EXPECT_EQ(m.gc->winner(), c.winner);
    EXPECT_EQ(m.gc->gameController_GameOver, *c.winner != 0);
    if (!c.banner) continue;
    m.game.scaledSeconds(3.0);  // the slow-motion second, then the banner's slide
    // Banner objects are named after the result plus "Wins", so a draw looks for "DrawWins".
    const std::string banner = std::string(c.winner) + "Wins";
    ASSERT_NE(m.game.find(banner), nullptr);
    // 224 is the height at which a banner comes to rest. In a draw the Red banner must be
    // somewhere else, which shows that only the right one slid in.
    EXPECT_EQ(m.game.find(banner)->transform().localPosition().y, 224);
    if (std::string(c.winner) == "Draw") {
      EXPECT_NE(m.game.find("RedWins")->transform().localPosition().y, 224);
    }
  }
}

// Follows one normal end in time order: slow motion, the panel, then gold, progress and counters.
// The two starting counts differ only in the advert: 3 becomes 4, which is even and logs it, and 4
// becomes 5, which does not.
TEST(GameControllerEnd, NormalEndSlowsPaysCountsAndOffersTheAdvertOnEvenCounts) {
  for (int playedBefore : {3, 4}) {
    SCOPED_TRACE(playedBefore);
    pg::Log::Capture log;
    Match m("_234Players_Map_4_Chicken", 2, [&](pg::Preferences& p) {
      p.setInt("playedGameCount", playedBefore);
      p.setInt("currentGold_", 100);
      p.setInt("oneTimePrefForLevelSystem", 1);  // the menu has run before
      p.setFloat("sonXpDegeri", 0.25f);
    });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction("Blue");
    EXPECT_FLOAT_EQ(m.game.time().timeScale(), 0.35f);
    // Brackets the slow motion's length of one scaled second: still 0.35 at 0.95, back to 1.4 at
    // 1.05. At that scale 0.95 scaled seconds last about 2.7 real ones.
    m.game.scaledSeconds(0.95);
    EXPECT_FLOAT_EQ(m.game.time().timeScale(), 0.35f);
    m.game.scaledSeconds(0.1);
    EXPECT_FLOAT_EQ(m.game.time().timeScale(), 1.4f);
    EXPECT_TRUE(m.gc->endgamePanel->activeSelf());
    // The panel's fade-in is waited for in real seconds, so the check does not depend on the time
    // scale.
    m.game.realSeconds(0.75);
    EXPECT_FLOAT_EQ(game::fx::alpha(m.game.find("EndGamePanel")), 1.0f);
    m.game.scaledSeconds(0.5);
    // The end pays 25 gold on top of the 100 seeded above.
    EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 125);
    EXPECT_FLOAT_EQ(m.game.prefs().getFloat("sonXpDegeri"), 0.25f + 0.05f);
    EXPECT_EQ(m.game.prefs().getInt("playedGameCount"), playedBefore + 1);
    EXPECT_EQ(m.game.prefs().getInt("_234Players_Map_4_ChickenPlayedCount"), 1);
    EXPECT_EQ(log.contains("ad time"), (playedBefore + 1) % 2 == 0);

    // A second report after the end changes nothing.
    m.gc->_GameController_GameEndFunction("Red");
    // Waits longer than the first end took to pay, so a second payment would have landed by the
    // time the values are read again.
    m.game.scaledSeconds(2.0);
    EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 125);
    EXPECT_FLOAT_EQ(m.game.prefs().getFloat("sonXpDegeri"), 0.25f + 0.05f);
    EXPECT_EQ(m.game.prefs().getInt("playedGameCount"), playedBefore + 1);
  }
}

TEST(GameControllerClock, TicksColoursAndTimeUpByHighestScore) {
  struct Case {
    int blue, red;
    const char* banner;
  };
  for (const Case& c : {Case{3, 2, "BlueWins"}, Case{2, 2, "DrawWins"}}) {
    SCOPED_TRACE(c.banner);
    Match m("_234Players_Map_1_Soccer", 2);
    // Set before the countdown runs, so the clock starts from 6. It does not lose a second until
    // the game has begun, which is why one second later it reads 00:05.
    m.gc->gameTime = 6;
    ASSERT_TRUE(m.untilStarted());
    auto* clock = m.game.find("gameTimer");
    ASSERT_NE(clock, nullptr);
    // The clock counts real seconds, not scaled ones; at scale 1.4 a scaled wait would be too
    // short for a tick.
    m.game.realSeconds(1.0);
    EXPECT_EQ(game::fx::text(clock), "00:05");
    EXPECT_EQ(game::fx::labelColor(clock), m.gc->colorInfoBars[0]);
    m.game.realSeconds(1.0);
    EXPECT_EQ(game::fx::text(clock), "00:04");
    // The colour changes between 5 and 4 seconds left, from the first info-bar colour to the
    // second.
    EXPECT_EQ(game::fx::labelColor(clock), m.gc->colorInfoBars[1]);
    // Writes the scores straight into the controller while 4 seconds remain, so the time-up rule
    // finds them: 3 to 2 gives Blue the win and 2 to 2 gives a draw.
    m.gc->_1Player_P1_Score = c.blue;
    m.gc->_1Player_P2_Score = c.red;
    m.game.realSeconds(4.0);
    EXPECT_EQ(m.gc->gameTime, 0);
    EXPECT_TRUE(m.gc->gameController_GameOver);
    m.game.scaledSeconds(3.0);
    EXPECT_EQ(m.game.find(c.banner)->transform().localPosition().y, 224);
  }
}

TEST(GameControllerClock, PartyBoardClockEndsNothing) {
  Match m("_234Players_Map_99_Party", 2);
  // Forces the time limit on, so the clock really runs down here. It must stop at 0 after 3
  // seconds, not go to -1, and leave the game running.
  m.gc->isThisGameContainsTimeEnd = true;
  m.gc->gameTime = 2;
  ASSERT_TRUE(m.untilStarted());
  m.game.realSeconds(3.0);
  EXPECT_EQ(m.gc->gameTime, 0);
  EXPECT_FALSE(m.gc->gameController_GameOver);
}

// Each restart uses up one of the two rematches, 2 to 1 to 0. The third finds none left and opens
// the video panel instead.
TEST(GameControllerRematch, AllowanceCountsDownThenOffersTheVideo) {
  TestGame game;
  game.prefs().setString("gameType", "_1Player_Map_2");
  game.prefs().setInt("playerCount", 1);
  game.prefs().setInt("localPlayer_RematchAvailableCount", 2);
  for (int expected : {1, 0}) {
    game.load("_1Player_Map_2");
    game.frames(2);
    game.scene().findComponent<game::GameController>()->RestartRound();
    game.frames(1);  // the reload happens at the end of the frame
    EXPECT_EQ(game.prefs().getInt("localPlayer_RematchAvailableCount"), expected);
  }
  game.frames(2);
  auto* gc = game.scene().findComponent<game::GameController>();
  gc->RestartRound();
  game.frames(1);
  // Fetches the controller again after the restart, because a reload would leave the old pointer
  // aimed at an object of the previous scene.
  gc = game.scene().findComponent<game::GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->rematchVideoOpenFlag);
  EXPECT_TRUE(gc->rematchVideoPanel->activeSelf());
  // Declining the video must lower the open flag as well, so the panel can be asked for again.
  gc->rematchVideoNotWatched();
  EXPECT_FALSE(gc->rematchVideoOpenFlag);
}

TEST(GameControllerCues, StartIndicatorCopiesAreRemovedAfterTheirIndicator) {
  Match m("_234Players_Map_1_Soccer", 1);
  ASSERT_TRUE(m.untilStarted());
  m.gc->startIndicatorPlayer();
  m.game.frames(1);
  auto copies = [&] {
    int n = 0;
    for (auto& o : m.game.scene().objects())
      if (!o->isDestroyed() && o->name.find("startIndicator_") == 0 && o->name.find("(Clone)") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(copies(), 4);
  // Waits the controller's own indicator time plus a small margin, so the test follows that
  // setting if it changes.
  m.game.scaledSeconds(m.gc->startIndicatorSeconds + 0.1);
  EXPECT_EQ(copies(), 0);
}

TEST(GameControllerCues, FailIndicatorAndTutorialTickByColour) {
  Match m("_234Players_Map_2_Combat", 4);
  ASSERT_TRUE(m.untilStarted());
  // One colour drives a pair of indicators four apart: Green is seat index 2, so entries 2 and 6
  // go on together.
  m.gc->failIndicatorPlayer("Green");
  EXPECT_TRUE(m.gc->failIndicators[2]->activeSelf());
  EXPECT_TRUE(m.gc->failIndicators[6]->activeSelf());
  m.gc->resetFailIndicatorPlayer("Green");
  EXPECT_FALSE(m.gc->failIndicators[2]->activeSelf());
  m.gc->failIndicatorPlayer("Draw");  // no seat: nothing
  for (auto& f : m.gc->failIndicators) EXPECT_FALSE(f->activeSelf());
  m.gc->clickTutorialDone("Red");
  // Red is index 1; finishing its tutorial swaps the arrow for the tick at that same index.
  EXPECT_TRUE(m.gc->tutorialTickIcons[1]->activeSelf());
  EXPECT_FALSE(m.gc->tutorialArrowIcons[1]->activeSelf());
}

TEST(GameControllerCountdown, GameTipBrightensThenFadesBackAndLeaves) {
  Match m("_234Players_Map_2_Combat", 2);
  ASSERT_TRUE(m.gc->gameTrickOpen);
  ASSERT_TRUE(m.untilStarted());
  auto* tip = m.game.find("infoGameTrick");
  ASSERT_NE(tip, nullptr);
  // Taken at the go step, before the tip begins to brighten, because the fade must later return to
  // exactly this colour.
  const pg::Color before = game::fx::labelColor(tip);
  // Step 8 comes 0.5 scaled seconds and a frame after the go step; the tip waits 0.5, then brightens over 1.5.
  m.game.scaledSeconds(0.6 + 0.5 + 1.6);
  EXPECT_EQ(game::fx::labelColor(tip), pg::Color::white());
  // 1.6 seconds of the tip's run are already behind it, so this waits 5.6 - 1.6 + 1.1 = 5.1 more,
  // which ends 7.8 scaled seconds after the go step.
  m.game.scaledSeconds(5.6 - 1.6 + 1.1);
  EXPECT_EQ(game::fx::labelColor(tip), before);
  m.game.realSeconds(3.1);
  EXPECT_NEAR(tip->transform().localPosition().y, 1000.0f, 1e-3);
}

TEST(GameControllerSeries, TournamentEndSkipsTheNormalEnd) {
  Match m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) {
    p.setInt("tournamentMode", 1);
    p.setInt("currentGold_", 100);
    p.setInt("playedGameCount", 3);
  });
  ASSERT_TRUE(m.untilStarted());
  // The end panel's rematch is unusable from creation on, and the menu learns a tournament game ran.
  auto* rematch = m.game.scene().findIncludingInactive("rematchButtonEndGame");
  EXPECT_EQ(rematch->getComponent<pg::Button>(), nullptr);
  EXPECT_EQ(m.game.prefs().getInt("isItAlreadyDone_aTournamentModeGame"), 1);
  // Lets the bot step at half a second pass first, so it cannot touch the flag set by hand next.
  // Seat 3 is no bot in this game; the flag is raised only to see the tournament end clear it.
  m.game.scaledSeconds(0.6);
  m.seat(3)->botMode_234Players = true;
  m.gc->_GameController_GameEndFunction("Blue");
  EXPECT_FALSE(m.seat(3)->botMode_234Players);
  EXPECT_FALSE(m.gc->gameTimeObject->activeSelf());  // the clock is stopped
  EXPECT_FLOAT_EQ(m.game.time().timeScale(), 1.4f);  // no slow motion
  EXPECT_FALSE(m.gc->gameController_GameOver);
  // Well past the one scaled second after which a normal end would show its panel and pay, so
  // unchanged gold and counts mean it never ran rather than that it was late.
  m.game.scaledSeconds(3.0);
  EXPECT_FALSE(m.gc->endgamePanel->activeSelf());
  EXPECT_EQ(m.game.prefs().getInt("currentGold_"), 100);
  EXPECT_EQ(m.game.prefs().getInt("playedGameCount"), 3);
}
