// The multi-seat maps with one person: the bots get run targets on a loop round
// the arena and keep running about it for the whole game, never chasing the dead.
#include <gtest/gtest.h>

#include "scenes/minigames/MultiSeatMapKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/WaypointFollower.h"
#include "scenes/minigames/MiniGameScenes.h"
#include "scenes/prefabs/BotRunTargets.h"
#include "scenes/prefabs/RagdollFightKit.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

using ragdoll_test::ragdollOf;

pg::Vec3 rootOf(const game::APRController& a) { return a.Root->transform().position(); }

// Every walled multi-seat map now gives its bots targets of its own (the
// ball, the exit bus, the guns), and the ones still on the loop are a bare
// platform (KnockOut) or ride cars (PushCars). So the loop is proven on the
// plain walled arena the Street map stood on before: its slot, name, match
// rules and ragdoll flags, with the seats round the middle, without the
// street, its traffic and its bus.
constexpr std::string_view kLoopArena = "LoopArena";

void buildLoopArena(pg::Scene& s) {
  static scenes::MiniGameSceneSpec loopDesc = [] {
    scenes::MiniGameSceneSpec street = *scenes::miniGameSceneSpec(game::maps::Street);
    street.name = kLoopArena;
    return street;
  }();
  scenes::buildMiniGameScene(s, loopDesc);
  // The flags go by scene name and this one is no map's: without them the
  // bodies would not bend and would run unlike any map's ragdolls.
  for (const auto& seat : game::seats())
    if (auto* o = s.find(seat.playerObjectName()))
      if (auto* apr = o->getComponent<game::APRController>()) scenes::applyRagdollSceneFlags(*apr, game::maps::Street);
}

// Loads a map as its builder makes it (floor, walls and the bots' run targets), for one person.
void loadMap(TestGame& g, std::string_view map) {
  const std::string name(map);
  if (map == kLoopArena) {
    g.prefs().setInt("playerCount", 1);
    g.prefs().setString("gameType", std::string(game::maps::Street));
    const std::string street(game::maps::Street);
    g.engine().scenes().registerScene(g.engine().scenes().slotOf(street), street, [](pg::Scene& s) {
      buildLoopArena(s);
      scenes::placeBotRunTargets(s, scenes::arenaBotLoop({0, 0, 0}, 9, 9));
    });
    g.load(street);
    for (const auto& seat : game::seats()) ASSERT_TRUE(ragdollOf(g, seat.color)->canBodyBend) << seat.name;
    return;
  }
  ASSERT_NE(scenes::miniGameSceneSpec(name), nullptr);
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", name);
  g.load(name);
}

struct Travel {
  std::vector<float> perWindow;  // horizontal path, sampled every half second, per 10 s
  float reachX = 0, reachZ = 0;  // farthest from the middle
  float lowest = 1e9f;           // root height above the floor, outside stuns
  double stunnedAt = -1;         // last frame a stun held it
  float highest = -1e9f;         // root height above the floor, every frame
};

// Steps the game from 5 s (the countdown is over, the bots are on) to 75 s.
std::array<Travel, 4> runAndTrack(TestGame& g, const std::vector<SeatColor>& bots,
                                  const std::function<void()>& everyFrame = {}) {
  std::array<Travel, 4> t;
  while (g.time().time() < 5) g.frames(1);
  std::array<pg::Vec3, 4> last{};
  for (SeatColor c : bots) last[static_cast<int>(c) - 1] = rootOf(*ragdollOf(g, c));
  for (int window = 0; window < 7; ++window) {
    for (auto& x : t) x.perWindow.push_back(0);
    for (int sample = 0; sample < 20; ++sample) {
      const double until = g.time().time() + 0.5;
      while (g.time().time() < until) {
        g.frames(1);
        if (everyFrame) everyFrame();
        for (auto& seat : game::seats()) {
          float& highest = t[seat.index - 1].highest;
          // Heights above the arena floor (the Combat arena lies higher up).
          highest = std::max(highest, rootOf(*ragdollOf(g, seat.color)).y - scenes::arenaCentre(g.scene().name()).y);
          if (ragdollOf(g, seat.color)->isRagdollStunned) t[seat.index - 1].stunnedAt = g.time().time();
        }
      }
      for (SeatColor c : bots) {
        const int i = static_cast<int>(c) - 1;
        const pg::Vec3 p = rootOf(*ragdollOf(g, c));
        t[i].perWindow.back() += std::hypot(p.x - last[i].x, p.z - last[i].z);
        // Measured from the middle of the map's arena (Soccer's lies on its pitch).
        const pg::Vec3 middle = scenes::arenaCentre(g.scene().name());
        t[i].reachX = std::max(t[i].reachX, std::abs(p.x - middle.x));
        t[i].reachZ = std::max(t[i].reachZ, std::abs(p.z - middle.z));
        // A thrown bot lies limp through its stun and is back up half a second after it.
        if (t[i].stunnedAt < 0 || g.time().time() - t[i].stunnedAt > 0.5)
          t[i].lowest = std::min(t[i].lowest, p.y - middle.y);
        last[i] = p;
      }
    }
  }
  return t;
}

// Seats with a multi-seat bot's steering on, once the countdown is over.
std::vector<SeatColor> botsOf(TestGame& g) {
  while (g.time().time() < 5) g.frames(1);
  std::vector<SeatColor> bots;
  for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow})
    if (ragdollOf(g, c)->botMode_234Players) bots.push_back(c);
  return bots;
}

// A running ragdoll covers some 60 units of path in 10 s on the loop; one that
// stands, circles on the spot or lies fallen covers a few.
constexpr float kMinPathPerWindow = 20;
// The walled floor's half sizes (30 by 30 on most maps).
// A loop's marker keeps moving, so every window shows the run; a target the
// map moves in jumps (the Combat guns' re-aims) may stand for a few seconds,
// so there the same path is asked of the whole game.
void expectRunningAbout(const std::array<Travel, 4>& travel, const std::vector<SeatColor>& bots,
                        pg::Vec2 half = {15, 15}, bool jumpingTargets = false) {
  for (SeatColor c : bots) {
    const Travel& t = travel[static_cast<int>(c) - 1];
    SCOPED_TRACE(std::string(game::seat(c).name));
    ASSERT_EQ(t.perWindow.size(), 7u);
    float total = 0;
    for (size_t w = 0; w < t.perWindow.size(); ++w) {
      total += t.perWindow[w];
      if (!jumpingTargets) {
        EXPECT_GT(t.perWindow[w], kMinPathPerWindow) << "window " << w << " (from " << 5 + 10 * w << " s)";
      }
    }
    EXPECT_GT(total, kMinPathPerWindow * static_cast<float>(t.perWindow.size()));
    // Round the whole arena, and still inside its walls and on its feet (a
    // chase may end with both bodies against a wall).
    EXPECT_GT(t.reachX, 6.0f);
    EXPECT_GT(t.reachZ, 6.0f);
    EXPECT_LT(t.reachX, half.x);
    EXPECT_LT(t.reachZ, half.y);
    EXPECT_GT(t.lowest, 0.4f);
  }
}

struct MapCase {
  std::string_view map;
  size_t bots;
  uint64_t seed;
};

class BotRunTargetsMaps : public ::testing::TestWithParam<MapCase> {};

TEST_P(BotRunTargetsMaps, OnePersonsBotsRunAboutTheArenaForTheWholeGame) {
  testing_support::TestGameOptions options;
  options.seed = GetParam().seed;
  TestGame g{options};
  loadMap(g, GetParam().map);
  // On Combat the bots' guns move their run targets about; their shots would
  // end the game before its clock, so here they hold fire.
  const bool guns = GetParam().map == game::maps::Combat;
  if (guns) ragdoll_test::holdBotFire(g);
  const auto bots = botsOf(g);
  ASSERT_EQ(bots.size(), GetParam().bots);
  for (SeatColor c : bots) {
    auto* a = ragdollOf(g, c);
    ASSERT_TRUE(a->thisPlayer_nextTarget);
    EXPECT_EQ(a->thisPlayer_nextTarget->getComponent<game::WaypointFollower>() != nullptr, !guns);
    EXPECT_TRUE(a->thisPlayer_nextTargetChaser);
  }
  const auto travel = runAndTrack(g, bots);
  expectRunningAbout(travel, bots, scenes::arenaHalfSize(GetParam().map), guns);
  // Bots reverse their run direction all the time; turning half round must
  // never throw a body (a bot or the person it runs into) into the air. A
  // standing root is at 1.2 and a step or a stumble stays well under 4.
  for (auto& seat : game::seats()) EXPECT_LT(travel[seat.index - 1].highest, 4.0f) << seat.name;
  auto* gc = g.scene().findComponent<game::GameController>();
  EXPECT_FALSE(gc->gameController_GameOver);
  for (SeatColor c : bots) EXPECT_TRUE(ragdollOf(g, c)->botMode_234Players);
}

// Combat rides tanks and ends on the last player alive; the loop arena is a plain walled floor.
// Two seeds each, so the runs hold for more than one lucky draw of the chases.
INSTANTIATE_TEST_SUITE_P(
    Maps, BotRunTargetsMaps,
    ::testing::Values(MapCase{game::maps::Combat, 3, 1}, MapCase{kLoopArena, 3, 1}, MapCase{game::maps::Combat, 3, 3},
                      MapCase{kLoopArena, 3, 3}),
    [](const auto& info) {
      return std::string(info.param.map.substr(info.param.map.rfind('_') + 1)) + "_seed" +
             std::to_string(info.param.seed);
    });

TEST(BotRunTargets, BotsPassingADeadPlayerNeverChaseIt) {
  // Whether a bot passes the dead body while its look-around window is open is
  // down to the chases, so the runs of three seeds together must give chances.
  int chances = 0;
  for (uint64_t seed : {1u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing_support::TestGameOptions options;
    options.seed = seed;
    TestGame g{options};
    loadMap(g, kLoopArena);
    auto* blue = ragdollOf(g, SeatColor::Blue);
    // Blue lies dead where the loop passes (its start is beside a loop point).
    blue->isPlayerAlive = false;
    // The bots' hands grab nothing here, from the start (the countdown included), so the dead
    // body stays where the loop passes.
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow})
      for (auto* hand : {ragdollOf(g, c)->GrabLeft.get(), ragdollOf(g, c)->GrabRight.get()})
        hand->canLeftGrab = hand->canRightGrab = false;
    const auto bots = botsOf(g);
    ASSERT_EQ(bots.size(), 3u);
    bool choseTheDead = false;
    const auto travel = runAndTrack(g, bots, [&] {
      for (SeatColor c : bots) {
        auto* a = ragdollOf(g, c);
        if (a->isAroundPlayer_CheckFlag && a->isAroundPlayer_CheckFlag2 &&
            glm::distance(rootOf(*a), rootOf(*blue)) <= 3.75f)
          ++chances;
        choseTheDead = choseTheDead || a->isAroundPlayer_ThisPlayer.get() == blue->Root.get();
      }
    });
    EXPECT_FALSE(choseTheDead);
    expectRunningAbout(travel, bots);
  }
  // The bots came within reach of the dead player with the window open, so the test can fail.
  EXPECT_GT(chances, 0);
}

TEST(BotRunTargets, KeepsATargetTheMapPlacedAndRefusesAnUnusableLoop) {
  TestGame g;
  g.engine().scenes().registerScene("BotTargetsOwn", [](pg::Scene& s) {
    buildLoopArena(s);
    auto* own = s.create("OwnTarget");
    s.find("APR_Player_Green")->getComponent<game::APRController>()->thisPlayer_nextTarget = own;
    pg::Log::Capture log;
    // Only one usable point: the origin reads as no target.
    scenes::placeBotRunTargets(s, {{0, -1.2f, 0}, {3, 0, 3}});
    EXPECT_EQ(s.find("BotRunLoop"), nullptr);
    int lines = 0;
    for (auto& l : log.lines()) lines += l.find("placeBotRunTargets") != std::string::npos;
    EXPECT_EQ(lines, 2);
    scenes::placeBotRunTargets(s, scenes::arenaBotLoop({0, 0, 0}, 9, 9));
  });
  g.load("BotTargetsOwn");
  EXPECT_EQ(ragdollOf(g, SeatColor::Green)->thisPlayer_nextTarget.get(), g.find("OwnTarget"));
  EXPECT_EQ(g.find("GreenRunTarget"), nullptr);
  ASSERT_NE(g.find("RedRunTarget"), nullptr);
  EXPECT_EQ(ragdollOf(g, SeatColor::Red)->thisPlayer_nextTarget.get(), g.find("RedRunTarget"));
  EXPECT_EQ(ragdollOf(g, SeatColor::Blue)->thisPlayer_nextTarget.get(), nullptr);
  // Each marker starts on the loop point nearest its bot, at the standing root's height.
  const pg::Vec3 red = g.find("RedRunTarget")->transform().position();
  EXPECT_NEAR(glm::distance(red, pg::Vec3(-6.36f, 1.2f, 6.36f)), 0, 0.3f);  // Red starts at (-6, 0, 6)
}

TEST(BotRunTargets, ArenaLoopHasNoLevelStep) {
  const auto loop = scenes::arenaBotLoop({1, 0, 2}, 9, 6);
  ASSERT_EQ(loop.size(), 8u);
  for (size_t i = 0; i < loop.size(); ++i) {
    const pg::Vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    EXPECT_GT(std::abs(a.z - b.z), 1.0f) << i;
    EXPECT_LE(std::abs(a.x - 1), 9.0f + 1e-4f);
    EXPECT_LE(std::abs(a.z - 2), 6.0f + 1e-4f);
  }
}

}  // namespace
