// The headless run's description of a mini-game, and the small scene helpers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "match/CamBounds.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "platform/core/Scene.h"
#include "platform/physics/Joint.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SceneCatalog.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TestGame.h"

using match_test::Match;

// The winner stays null in the description until the match is over, and then holds the winning
// seat's name.
TEST(MatchResult, DescribesTheWinnerAndTheGameOverFlag) {
  Match m("_234Players_Map_2_Combat", 2);
  ASSERT_TRUE(m.untilStarted());
  nlohmann::json running;
  scenes::describeResult(m.game.engine(), running);
  ASSERT_TRUE(running.contains("match"));
  EXPECT_TRUE(running["match"]["winner"].is_null());
  EXPECT_EQ(running["match"]["gameOver"], false);
  EXPECT_EQ(running["match"]["started"], true);
  EXPECT_EQ(running["match"]["gameType"], "_234Players_Map_2_Combat");

  // With two people playing, taking seat 1 (Blue) out leaves seat 2, and one frame is enough for
  // the controller to end the match with Red as winner.
  m.seat(1)->isPlayerAlive = false;
  m.game.frames(1);
  // Written after the end and still reported, so the description reads the live score fields;
  // player 2's score lands at index 1 of the array.
  m.gc->_1Player_P2_Score = 3;
  nlohmann::json over;
  scenes::describeResult(m.game.engine(), over);
  EXPECT_EQ(over["match"]["winner"], "Red");
  EXPECT_EQ(over["match"]["gameOver"], true);
  EXPECT_EQ(over["match"]["scores"], nlohmann::json::array({0, 3, 0, 0}));

  // The menu has no match to describe.
  m.game.load("MainMenu");
  nlohmann::json menu;
  scenes::describeResult(m.game.engine(), menu);
  EXPECT_FALSE(menu.contains("match"));
}

// Each ragdoll: its seat, where its root is, and the widest its joints opened.
// The range ends by its own handler: the result carries its over flag and range scores.
TEST(MatchResult, TheShootingRangeReportsItsOwnEndAndScores) {
  struct Case {
    std::array<int, 2> range;
    const char* winner;
  };
  // A higher second score (5 against 20) makes Red the winner, and equal scores (7 and 7) make a
  // draw.
  for (const Case& c : {Case{{5, 20}, "Red"}, Case{{7, 7}, "Draw"}}) {
    SCOPED_TRACE(c.winner);
    Match m(std::string(game::maps::ShootingRange), 2);
    ASSERT_TRUE(m.untilStarted());
    m.gc->shootingRange1_Score = c.range[0];
    m.gc->shootingRange2_Score = c.range[1];
    // Cuts the remaining time short so that the end comes within the 300 steps allowed below.
    m.gc->gameTime = 1;
    ASSERT_TRUE(m.game.stepUntil([&] { return m.gc->endReported(); }, 60 * 5));
    nlohmann::json out;
    scenes::describeResult(m.game.engine(), out);
    EXPECT_EQ(out["match"]["winner"], c.winner);
    EXPECT_EQ(out["match"]["gameOver"], true);
    // The two range scores fill the first two places, with zeros for the seats that have no range.
    EXPECT_EQ(out["match"]["scores"], nlohmann::json::array({c.range[0], c.range[1], 0, 0}));
  }
}

TEST(MatchResult, DescribesEachRagdollsSeatRootAndWidestJointGap) {
  Match m("_234Players_Map_2_Combat", 1);
  ASSERT_TRUE(m.untilStarted());
  // Gives the bodies time to move, so the joint gaps compared below are not all zero.
  m.game.scaledSeconds(5);
  nlohmann::json out;
  scenes::describeResult(m.game.engine(), out);
  ASSERT_TRUE(out.contains("ragdolls"));
  // All four seats are described, although the match is set up for one person.
  ASSERT_EQ(out["ragdolls"].size(), 4u);
  const char* seats[] = {"Blue", "Red", "Green", "Yellow"};
  for (int i = 0; i < 4; ++i) {
    const auto& r = out["ragdolls"][i];
    EXPECT_EQ(r["seat"], seats[i]);
    const pg::Vec3 root = m.seat(i + 1)->Root->transform().position();
    // Compared without a tolerance: no step runs between the description and this reading, so both
    // see the same position.
    EXPECT_EQ(r["root"], nlohmann::json::array({root.x, root.y, root.z})) << seats[i];
    // The widest any joint but the root's (held to the world) opened; some
    // opening there always is while the bodies move.
    float widest = 0;
    for (int part = 1; part < game::apr::PartCount; ++part)
      widest = std::max(widest, m.seat(i + 1)->APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->widestAnchorGap());
    EXPECT_GT(widest, 0.0f) << seats[i];
    // JSON numbers are held as doubles, so the value goes back to float before it is compared with
    // the float gap.
    EXPECT_FLOAT_EQ(r["widestJointGap"].get<float>(), widest) << seats[i];
  }
  m.game.load("MainMenu");
  nlohmann::json menu;
  scenes::describeResult(m.game.engine(), menu);
  EXPECT_FALSE(menu.contains("ragdolls"));
}

// Starts the built program as a separate process and reads what it prints. The preferences file
// lives in a temporary directory, so the run does not depend on saved settings, and stderr is
// dropped to keep log text out of the output.
TEST(MatchResult, HeadlessRunPrintsTheMatchState) {
  testing_support::TempDir dir;
  const std::string cmd = std::string(PG_PARTYGAME_EXE) +
                          " --headless --scene _234Players_Map_4_Chicken --players 2 --seconds 4 --prefs " +
                          dir.file("p.json") + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  // The pipe is read to its end before pclose, because a child that fills an unread pipe would
  // block and never exit.
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose returns a wait status rather than the exit code, hence the two macros in the next
  // check.
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // The state is the last line printed. With trailing newlines already stripped, "log\n{...}"
  // yields "{...}", and output of a single line is taken whole. Passing false turns parse
  // exceptions off, so bad JSON comes back as a discarded value for the next check.
  const auto j = nlohmann::json::parse(out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1),
                                       nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << out;
  ASSERT_TRUE(j.contains("match")) << out;
  EXPECT_EQ(j["match"]["gameType"], "_234Players_Map_4_Chicken");
  EXPECT_EQ(j["match"]["playerCount"], 2);
  EXPECT_EQ(j["match"]["started"], true);  // the go step is at 3 scaled seconds
  EXPECT_EQ(j["match"]["gameOver"], false);
  EXPECT_TRUE(j["match"]["winner"].is_null());
}

TEST(MatchSceneHelpers, OrthographicBoundsAndParticleCleanUp) {
  testing_support::TestGameOptions options;
  options.registerGame = false;
  testing_support::TestGame game(options);
  pg::Camera* camera = nullptr;
  pg::GameObject* burst = nullptr;
  game.loadBuilt("Helpers", [&](pg::Scene& s) {
    auto* cam = s.create("cam");
    cam->transform().setPosition({1, 2, 3});
    camera = cam->addComponent<pg::Camera>();
    camera->orthographic = true;
    // The size is half the view's height, so the bounds are 2 * 5 = 10 high and 10 * 1280 / 720,
    // about 17.8, wide.
    camera->orthographicSize = 5;
    burst = s.create("burst");
    burst->addComponent<pg::ParticleSystem>()->duration = 0.5f;
    burst->addComponent<game::DestroyParticles>();
  });
  const auto b = game::CameraExtensions::OrthographicBounds(*camera);
  EXPECT_EQ(b.center, pg::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(b.size.y, 10.0f);
  EXPECT_FLOAT_EQ(b.size.x, 10.0f * 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(b.size.z, 0.0f);

  // The reference turns false once the object is destroyed; the raw pointer would still hold the
  // old address and could not be tested.
  pg::Ref<pg::GameObject> ref(burst);
  // At 0.4 seconds the 0.5 second burst is still running; the next wait brings the total to 0.6,
  // past its end.
  game.scaledSeconds(0.4);
  EXPECT_TRUE(ref);
  game.scaledSeconds(0.2);
  EXPECT_FALSE(ref);
}
