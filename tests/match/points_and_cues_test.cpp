// Points of the ragdoll maps and the feedback of a running game, walked
// through the real scenes: the score label's pop and flash, taunts, haptic
// pulses, the Soccer reset, sound cues and their mute, the time-up label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "arena/StealController.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/MatchFx.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/FloatingText.h"
#include "tests/match/MatchFixture.h"

using match_test::Match;

namespace {

// Compares channel by channel with a small tolerance, since a colour that has been faded away and
// back need not return bit for bit. The text in what tells several colour checks of one test
// apart.
void expectColor(pg::Color actual, pg::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

// Seats count from 1 while Steal_C counts from 0, so seat 2 reads Steal_C[1]. The pointer is
// borrowed from the scene, and nothing on the way is checked for null, so the seat must exist in
// the map.
pg::FloatingText* floating(Match& m, int seatIndex) {
  auto* steal = m.gc->Steal_C[seatIndex - 1].get();
  auto* t = steal->gameObject().transform().find("HudText");
  return t->gameObject().getComponent<game::ColliderDisplayText>()->mText.get();
}

std::vector<std::string> entryTexts(Match& m, int seatIndex) {
  std::vector<std::string> out;
  for (auto& e : floating(m, seatIndex)->entries()) out.push_back(e.text);
  return out;
}

pg::RecordingSink& recorder(Match& m) { return *pg::AudioSystem::of(m.game.engine()).recorder(); }

// Clips played on the match controller's own audio source.
std::vector<std::string> controllerClips(Match& m) {
  std::vector<std::string> out;
  for (auto& e : recorder(m).events())
    if (e.source == "_Scene") out.push_back(e.clip);
  return out;
}

// Counts live clones only. The rfind call with position 0 is a prefix test, the "(Clone)" search
// keeps the scene's own originals out, and objects already destroyed but still listed are skipped.
int startIndicatorCopies(Match& m) {
  int n = 0;
  for (auto& o : m.game.scene().objects())
    if (!o->isDestroyed() && o->name.rfind("startIndicator_", 0) == 0 &&
        o->name.find("(Clone)") != std::string::npos)
      ++n;
  return n;
}

// Log lines that ask a seat's ragdoll to go back to its start.
int resetRequests(const pg::Log::Capture& log, const std::string& colour) {
  // Both words must stand in the same line, and the colour is matched with its capital letter.
  // Lines pile up in the capture, so callers clear it just before the goal whose resets they
  // count.
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
    return l.find("reset") != std::string::npos && l.find(colour) != std::string::npos;
  }));
}

constexpr pg::Vec3 kKickOff = game::maps::kSoccerKickOff;

float distance(pg::Vec3 a, pg::Vec3 b) {
  const pg::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// The checks run straight after each call, with no frame stepped between, so the pop and both
// flashes have to be applied inside the call itself and not by a later update.
TEST(MatchPoints, ScorePopGrowsTheLabelAndFlashesItGreenOrRed) {
  Match m("_234Players_Map_4_Chicken", 2);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.5);
  auto* label = m.gc->sumoScoreUIObects[0].get();
  auto* backing = label->parent();
  const pg::Color labelRest = game::fx::labelColor(label);
  const pg::Color backingRest = game::fx::spriteColor(backing);
  const auto textsBefore = entryTexts(m, 1);

  m.gc->GameController_GameRound("Blue");
  // Nine times the resting scale, which is checked after the pop: 9 x 0.81414 = 7.32726.
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 7.32726f);
  expectColor(game::fx::labelColor(label), pg::Color::green(), "label flash");
  expectColor(game::fx::spriteColor(backing), pg::Color::white(), "backing flash");
  EXPECT_EQ(game::fx::text(label), "1");
  EXPECT_EQ(entryTexts(m, 1), textsBefore);  // no taunt on the Chicken map

  m.game.realSeconds(0.35);
  EXPECT_NEAR(label->transform().localScale().x, 0.81414f, 1e-4);
  expectColor(game::fx::labelColor(label), labelRest, "label after the pop");
  expectColor(game::fx::spriteColor(backing), backingRest, "backing after the pop");

  m.gc->GameController_GameRoundNeg("Blue");
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 7.32726f);
  expectColor(game::fx::labelColor(label), pg::Color::red(), "take-back flash");
  EXPECT_EQ(game::fx::text(label), "0");
  // The other seats' labels are rewritten but do not pop.
  EXPECT_NEAR(m.gc->sumoScoreUIObects[1]->transform().localScale().x, 1.0f, 1e-4);
}

TEST(MatchPoints, PointsOutsideChickenTauntTheScorer) {
  Match m("_234Players_Map_8_MotoCross", 2);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.5);
  m.gc->GameController_GameRound("Red");
  const auto texts = entryTexts(m, 2);
  ASSERT_EQ(texts.size(), 2u);  // the name, then the taunt
  const std::set<std::string> taunts{"Easy", ":D", "EZ PZ", "Hahaha"};
  EXPECT_TRUE(taunts.count(texts[1])) << texts[1];
  EXPECT_EQ(m.gc->_1Player_P2_Score, 1);
  EXPECT_EQ(entryTexts(m, 1).size(), 1u);
}

// Status 0 is the switched-on state; 1 and 2 both give no pulse, and so does a stored length of 0.
// With 35 stored, two pulses are expected: one for Red's point and one for taking it back.
TEST(MatchPoints, HapticPulseOnlyWhileSwitchedOnForTheStoredLength) {
  struct Case {
    int status;
    int factor;
    std::vector<int> pulses;
  };
  for (const Case& c : {Case{0, 35, {35, 35}}, Case{1, 35, {}}, Case{2, 35, {}}, Case{0, 0, {}}}) {
    SCOPED_TRACE("status " + std::to_string(c.status) + ", factor " + std::to_string(c.factor));
    Match m("_234Players_Map_4_Chicken", 2, [&](pg::Preferences& p) {
      p.setInt("currentSelectedHaptic_Status", c.status);
      p.setInt("currentHaptic_Factor", c.factor);
    });
    ASSERT_TRUE(m.untilStarted());
    auto& device = m.game.engine().service<pg::Device>();
    // Pulses already listed from the start of the match are left out by slicing from this size.
    const size_t before = device.vibrations().size();
    m.gc->GameController_GameRound("Red");
    m.gc->GameController_GameRoundNeg("Red");
    m.gc->GameController_GameRound("Purple");  // no seat: no pulse
    const std::vector<int> pulses(device.vibrations().begin() + static_cast<long>(before), device.vibrations().end());
    EXPECT_EQ(pulses, c.pulses);
    EXPECT_EQ(m.gc->_1Player_P2_Score, 0);
  }
}

TEST(MatchPoints, SoccerGoalResetsPlayersAndBallOneAndAHalfScaledSecondsLater) {
  pg::Log::Capture log;
  Match m("_234Players_Map_1_Soccer", 1);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(1.0);
  auto* ball = m.game.find("soccerBall_");
  ASSERT_NE(ball, nullptr);
  auto* body = ball->getComponent<pg::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // The ball is put away from the kick-off and given speed, so that position and velocity both
  // have something to be reset from.
  ball->transform().setPosition({0, 3, 0});
  body->setVelocity({4, 0, 0});
  const int copiesBefore = startIndicatorCopies(m);
  log.clear();

  m.gc->soccerGameCanGoal = false;  // the ball's goal script closes the goal until the reset
  m.gc->GameController_GameRound("Red");
  const double goal = m.game.time().time();
  double previous = goal;
  // Steps until the ball is back, 400 steps at most. The variable previous holds the time of the
  // last step that still found it elsewhere, so the reset falls between previous and resetAt.
  ASSERT_TRUE(m.game.stepUntil(
      [&] {
        if (distance(ball->transform().position(), kKickOff) < 1e-3) return true;
        previous = m.game.time().time();
        return false;
      },
      400));
  const double resetAt = m.game.time().time();
  // Together these bounds pin the reset to one step: the step before is short of 1.5 seconds and
  // the one that finds the ball home is not. The 1e-6 absorbs rounding in the summed clock.
  EXPECT_LT(previous - goal, 1.5 - 1e-6);
  EXPECT_GE(resetAt - goal, 1.5 - 1e-6);
  EXPECT_LT(resetAt - goal, 1.5 + 0.05);
  EXPECT_NEAR(body->velocity().x, 0, 1e-4);
  EXPECT_NEAR(body->velocity().y, 0, 1e-4);
  EXPECT_TRUE(m.gc->soccerGameCanGoal);
  EXPECT_EQ(recorder(m).count("whistle"), 1);
  // One-person Soccer resets seats 1 and 2 only; the start indicators show over all four.
  EXPECT_EQ(resetRequests(log, "Blue"), 1);
  EXPECT_EQ(resetRequests(log, "Red"), 1);
  EXPECT_EQ(resetRequests(log, "Green"), 0);
  EXPECT_EQ(startIndicatorCopies(m) - copiesBefore, 4);
  EXPECT_EQ(m.gc->_1Player_P2_Score, 1);
}

// Blue scores at 0 and Red at 0.7, so separate resets would fall at 1.5 and 2.2 seconds. The
// checks run at 3.2, late enough for a second whistle or reset request to have shown up.
TEST(MatchPoints, TwoGoalsWithinTheResetRunOneResetAndTheBannerAlternatesSides) {
  pg::Log::Capture log;
  Match m("_234Players_Map_1_Soccer", 2);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.5);
  auto* banner = m.gc->scoredInfoLabel.get();
  log.clear();

  m.gc->GameController_GameRound("Blue");
  m.game.scaledSeconds(0.7);
  m.gc->GameController_GameRound("Red");
  m.game.scaledSeconds(2.5);  // past both goals' nominal resets
  EXPECT_EQ(recorder(m).count("whistle"), 1);
  EXPECT_EQ(resetRequests(log, "Blue"), 1);
  EXPECT_EQ(startIndicatorCopies(m), 2);  // one reset's worth: one per seat in play
  EXPECT_EQ(m.gc->_1Player_P1_Score, 1);
  EXPECT_EQ(m.gc->_1Player_P2_Score, 1);

  // A goal after the reset gets a reset of its own.
  m.gc->GameController_GameRound("Blue");
  m.game.scaledSeconds(1.6);
  EXPECT_EQ(recorder(m).count("whistle"), 2);

  // Three goals so far: the banner left to the left, then right, then left.
  m.game.realSeconds(1.0);
  EXPECT_NEAR(banner->transform().localPosition().x, -1500, 1e-3);
  EXPECT_TRUE(m.gc->scoredRightSide);  // the next one leaves to the right
  // The side changes with each goal, including Red's earlier one that got no reset of its own, so
  // this fourth goal ends at 1500 instead of -1500.
  m.gc->GameController_GameRound("Red");
  m.game.scaledSeconds(2.0);
  m.game.realSeconds(1.0);
  EXPECT_NEAR(banner->transform().localPosition().x, 1500, 1e-3);
  expectColor(game::fx::labelColor(banner), m.gc->colorRed, "banner in the scorer's colour");
}

// The stored value runs against its name: 0 plays the effects and 1 mutes them. Both runs make the
// same calls, so the muted one shows that cues were asked for and held back.
TEST(MatchCues, SoundCuesPlayWithEffectsOnAndNoneWithEffectsOff) {
  for (int effects : {0, 1}) {
    SCOPED_TRACE("effectToggleStatus " + std::to_string(effects));
    Match m("_234Players_Map_1_Soccer", 2, [&](pg::Preferences& p) { p.setInt("effectToggleStatus", effects); });
    ASSERT_TRUE(m.untilStarted());
    m.game.scaledSeconds(1.5);  // the theme loop starts after the countdown
    m.gc->playBallHitSound();
    m.gc->playBallHitCollideSound();
    m.gc->playClick();
    m.gc->GameController_GameRound("Blue");
    m.gc->_GameController_GameEndFunction("Blue");
    m.game.scaledSeconds(3.0);  // the slow-motion second, then the payout's fly-in
    const auto clips = controllerClips(m);
    if (effects != 0) {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(clips.empty()) << clips.front();
      EXPECT_FLOAT_EQ(m.gc->lastBallHit, 0.0f);  // a muted cue does not move its throttle
      EXPECT_EQ(recorder(m).count("whistle") + recorder(m).count("score"), 0);
      continue;
    }
    for (const char* clip : {"startTimer321", "playStartUpwardsSound", "cheerChimeSound", "startTimerHorn",
                             "themeLoopSound", "ballHitSound", "ballHitCollideSound", "clickSound", "endGameSound",
                             "endGameSound_1", "bigWinGoldSound"})
      EXPECT_EQ(std::count(clips.begin(), clips.end(), clip) > 0, true) << clip;
  }
}

// The second hit comes 0.05 seconds after the first and is dropped; the third comes 0.05 + 0.06 =
// 0.11 seconds after it and plays. The throttle's length therefore lies between the two.
TEST(MatchCues, BallCuesAreThrottledSeparately) {
  Match m("_234Players_Map_1_Soccer", 2);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.5);
  auto hits = [&] { return recorder(m).count("ballHitSound"); };
  m.gc->playBallHitSound();
  m.gc->playBallHitCollideSound();  // its own throttle: plays too
  m.game.scaledSeconds(0.05);
  m.gc->playBallHitSound();  // 0.05 game seconds later: dropped
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(recorder(m).count("ballHitCollideSound"), 1);
  m.game.scaledSeconds(0.06);
  m.gc->playBallHitSound();
  EXPECT_EQ(hits(), 2);
}

// Names must match a seat exactly: "blue" fails on its small letter alone. The arrows are compared
// with a snapshot, so the test does not depend on which of them are showing at this moment.
TEST(MatchCues, ColourCuesIgnoreNamesThatAreNoSeat) {
  Match m("_234Players_Map_2_Combat", 4);
  ASSERT_TRUE(m.untilStarted());
  m.game.scaledSeconds(0.6);
  std::vector<bool> arrows;
  for (auto& a : m.gc->tutorialArrowIcons) arrows.push_back(a->activeSelf());
  for (const char* name : {"blue", "Draw", "", "Purple"}) {
    m.gc->failIndicatorPlayer(name);
    m.gc->clickTutorialDone(name);
    m.gc->clickTutorialDead(name);
  }
  for (auto& f : m.gc->failIndicators) EXPECT_FALSE(f->activeSelf());
  for (size_t i = 0; i < arrows.size(); ++i) EXPECT_EQ(m.gc->tutorialArrowIcons[i]->activeSelf(), arrows[i]);
  for (auto& t : m.gc->tutorialTickIcons) EXPECT_FALSE(t->activeSelf());

  // A second fail report before a reset fades on from where the first left it.
  m.gc->failIndicatorPlayer("Yellow");
  m.game.realSeconds(0.4);
  // Yellow is seat 4 and has two marks, at index 3 and, four further on, at index 7.
  const float partly = game::fx::alpha(m.gc->failIndicators[3].get());
  EXPECT_GT(partly, 0.05f);
  EXPECT_LT(partly, 0.95f);
  m.gc->failIndicatorPlayer("Yellow");
  // A fade started afresh would stand near 1, more than 0.05 above partly, which was checked to be
  // below 0.95.
  EXPECT_NEAR(game::fx::alpha(m.gc->failIndicators[3].get()), partly, 0.05f);
  m.game.realSeconds(0.8);
  EXPECT_NEAR(game::fx::alpha(m.gc->failIndicators[7].get()), 0.0f, 1e-4);
  // The reset hides the mark and also restores its opacity; without that the next report would
  // show a mark that is already faded out.
  m.gc->resetFailIndicatorPlayer("Yellow");
  m.game.realSeconds(0.1);
  EXPECT_FALSE(m.gc->failIndicators[3]->activeSelf());
  EXPECT_NEAR(game::fx::alpha(m.gc->failIndicators[3].get()), 1.0f, 1e-4);
  // Shown again, it starts from full opacity.
  m.gc->failIndicatorPlayer("Yellow");
  m.game.frames(1);
  EXPECT_GT(game::fx::alpha(m.gc->failIndicators[7].get()), 0.9f);
}

// English and Chinese have a text of their own. Swedish has none, so the copy keeps the clock's
// last reading, 00:00.
TEST(MatchClock, TimeUpLabelFollowsTheSystemLanguage) {
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : {Case{"English", "TIME IS UP!"}, Case{"Chinese", "时间到了！"}, Case{"Swedish", "00:00"}}) {
    SCOPED_TRACE(c.language);
    Match m("_234Players_Map_1_Soccer", 2, [&](Match& mm) { mm.game.engine().settings().set("language", c.language); });
    // Shortens the clock to two seconds before play starts. The check at 2.05 real seconds then
    // comes early enough to find the label still near its first scale of 1.5.
    m.gc->gameTime = 2;
    ASSERT_TRUE(m.untilStarted());
    auto* clock = m.game.find("gameTimer");
    ASSERT_NE(clock, nullptr);
    auto* clockParent = clock->parent();
    m.game.realSeconds(2.05);
    ASSERT_EQ(m.gc->gameTime, 0);
    EXPECT_FALSE(m.gc->gameTimeObject->activeSelf());
    // The label is a clone of the clock, whose original is hidden. Destroyed clones are passed
    // over, because the name alone would match them too.
    pg::GameObject* copy = nullptr;
    for (auto& o : m.game.scene().objects())
      if (o->name == "gameTimer(Clone)" && !o->isDestroyed()) copy = o.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(game::fx::text(copy), c.text);
    expectColor(game::fx::labelColor(copy), pg::Color::white(), "time-up label");
    auto* sprite = copy->transform().find("Sprite");
    ASSERT_NE(sprite, nullptr);
    expectColor(game::fx::spriteColor(&sprite->gameObject()), {1, 1, 1, 0.5f}, "time-up backing");
    EXPECT_EQ(copy->parent(), clockParent);
    EXPECT_NEAR(copy->transform().localScale().x, 1.5f, 0.05f);
    m.game.scaledSeconds(1.6);
    EXPECT_NEAR(copy->transform().localScale().x, 0.75f, 1e-3);
    EXPECT_LT(copy->transform().localPosition().y, 0.0f);  // on its way down to -600
  }
}
