// The ragdoll's sounds: volumes, the bots' halving in one-person play, the
// mute rule and the pauses that keep frequent sounds from stacking.
#include <gtest/gtest.h>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;
using testing_support::TestGameOptions;

// Blue and Red stand in a built arena, a sound method is called directly on one of them, and the
// recording sink shows which clips were played and how loudly. load writes the player count before
// building, since the volumes are settled while the players start, and then waits one scaled
// second. Tests that count clips clear the sink after load, so that earlier sounds do not count.
// Preferences such as mute and haptics are changed after load and take effect on the next call.
struct SoundFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  pg::RecordingSink& sink() { return *pg::AudioSystem::of(game.engine()).recorder(); }
  void load(int playerCount) {
    game.prefs().setInt("playerCount", playerCount);
    game.loadBuilt("RagdollSounds", [](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}, {SeatColor::Red, {3, 0, 0}}});
    });
    // Past the first footsteps of the feet touching down.
    game.scaledSeconds(1);
  }
  int played(std::string_view prefix) {
    int n = 0;
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test; the bool adds 1 or 0 to the count.
    for (auto& e : sink().events()) n += e.clip.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(SoundFixture, OnePersonPlayHalvesTheBotSeatsVolumes) {
  // The capture has to exist before load, because the line it looks for is logged while the
  // players start.
  pg::Log::Capture log;
  load(1);
  auto* blue = player(game, SeatColor::Blue);
  auto* red = player(game, SeatColor::Red);
  EXPECT_TRUE(log.contains("1 Player Mode - Sounds Reduced"));
  EXPECT_FLOAT_EQ(blue->painSoundVolume, 0.5f);
  // Red is a bot seat here, so 0.5 becomes 0.25, while Blue, the person, keeps 0.5.
  EXPECT_FLOAT_EQ(red->painSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(red->grabSoundVolume, 0.425f);
  EXPECT_FLOAT_EQ(red->respawnSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(red->scoreSoundVolume, 0.75f);  // not among the halved ones
  red->playPainSound();
  ASSERT_NE(sink().last(), nullptr);
  EXPECT_FLOAT_EQ(sink().last()->volumeScale, 0.25f);
}

TEST_F(SoundFixture, TwoPeopleKeepFullVolumes) {
  load(2);
  EXPECT_FLOAT_EQ(player(game, SeatColor::Red)->painSoundVolume, 0.5f);
}

TEST_F(SoundFixture, MutedNothingPlaysButTheContactPauseStillPaces) {
  load(2);
  auto* blue = player(game, SeatColor::Blue);
  game.prefs().setInt("effectToggleStatus", 1);
  game.prefs().setInt("currentSelectedHaptic_Status", 0);
  // The factor is not zero, so the missing vibration below has to come from the switches and not
  // from a strength of nothing.
  game.prefs().setInt("currentHaptic_Factor", 40);
  sink().clear();
  blue->playGrabSound();
  blue->playContactSound(true);
  blue->PlayScoreSound();
  blue->playWalkSound(false);
  EXPECT_TRUE(sink().events().empty());
  EXPECT_TRUE(game.engine().service<pg::Device>().vibrations().empty());
  EXPECT_FALSE(blue->canContactSoundPlay);  // the pause started anyway
  EXPECT_TRUE(blue->walkieSoundPlayFlag);   // the footstep pause did not
}

TEST_F(SoundFixture, ContactsCloserThanTheirPausePlayOnce) {
  load(2);
  auto* blue = player(game, SeatColor::Blue);
  struct Row {
    float gap;
    int expected;
  };
  // The contact pause lies between the two gaps: after 0.4 s the second sound is dropped, after
  // 0.6 s it plays.
  for (Row row : {Row{0.4f, 1}, Row{0.6f, 2}}) {
    game.scaledSeconds(1);  // pauses over
    sink().clear();
    blue->playContactSound(false);
    game.scaledSeconds(row.gap);
    blue->playContactSound(false);
    EXPECT_EQ(played("hit_"), row.expected) << "gap " << row.gap;
  }
}

TEST_F(SoundFixture, GrabVibratesWithHapticsOnAndLandingStepsAreLouder) {
  load(2);
  auto* blue = player(game, SeatColor::Blue);
  // The factor reaches the device unchanged as the vibration value, so 35 is expected back.
  game.prefs().setInt("currentHaptic_Factor", 35);
  blue->playGrabSound();
  ASSERT_FALSE(game.engine().service<pg::Device>().vibrations().empty());
  EXPECT_EQ(game.engine().service<pg::Device>().vibrations().back(), 35);
  sink().clear();
  blue->playWalkSound(true);
  ASSERT_EQ(played("step_"), 1);
  EXPECT_FLOAT_EQ(sink().last()->volumeScale, 1.75f);
  blue->playWalkSound(false);  // inside the 0.15 s footstep pause
  EXPECT_EQ(played("step_"), 1);
  blue->playThrowSound();
  EXPECT_EQ(sink().last()->clip, "throw");  // always the first clip of its list
}

TEST_F(SoundFixture, AnEmptyClipListPlaysNothingWithALogLine) {
  load(2);
  auto* blue = player(game, SeatColor::Blue);
  // The pain and throw sounds are both tried, since the throw sound takes the first clip of its
  // list and would have none to take.
  blue->painSounds.clear();
  blue->throwSounds.clear();
  sink().clear();
  pg::Log::Capture log;
  blue->playPainSound();
  blue->playThrowSound();
  EXPECT_TRUE(sink().events().empty());
  EXPECT_TRUE(log.contains("empty clip list"));
}

TEST_F(SoundFixture, DeadHurtSoundFollowsTheMap) {
  load(2);
  auto* blue = player(game, SeatColor::Blue);
  struct Row {
    const char* gameType;
    std::vector<std::string> clips;
  };
  // The clips are compared as ordered lists, so in Combat the explosion must come before the hurt
  // sound. A map without a rule gives an empty list.
  const Row rows[] = {{"_234Players_Map_2_Combat", {"bigExplosion", "deadHurt"}},
                      {"_234Players_Map_3_Tanks", {"bigExplosion"}},
                      {"_234Players_Map_10_KnockOut", {"destroyed"}},
                      {"_1Player_Map_1", {}}};
  for (auto& row : rows) {
    // The map key changes without a new load, so the sound must follow the key as it stands at the
    // call.
    game.prefs().setString("gameType", row.gameType);
    sink().clear();
    blue->PlayDeadHurtSound();
    std::vector<std::string> got;
    for (auto& e : sink().events()) got.push_back(e.clip);
    EXPECT_EQ(got, row.clips) << row.gameType;
  }
}

}  // namespace
