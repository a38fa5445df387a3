// The four figure scenes hold what their figures, ball, walls and referee look
// up by name, and each game, played headless by one person against bots,
// ends by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "arena/FigureController.h"
#include "arena/RunAwayController.h"
#include "arena/SoccerController.h"
#include "arena/SumoController.h"
#include "scenes/SceneCatalog.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

// Each scene is loaded with four people so that all the seats are in play. The ASSERT checks guard
// pointers that are dereferenced right after them, and a failed one ends the whole test, so later
// scenes go unchecked. EXPECT failures let the loop run on.
TEST(FigureScenes, HoldEveryObjectTheirGamesFindByName) {
  struct Case {
    const char* type;
    std::vector<const char*> names;
    // True where each seat must have a tankControlButton. False demands that it is unset, not
    // merely that it goes unchecked.
    bool buttons;
  };
  const std::vector<Case> cases{
      {"Sumo", {"_Scene", "ColSphere", "SumoAIStopFlag"}, true},
      {"KnockOut", {"_Scene", "ColSphere", "SumoAIStopFlag", "Rock__"}, true},
      {"Soccer", {"_Scene", "soccerBall_", "redGoalTrigger", "blueGoalTrigger", "wallCollider_"}, false},
      {"RunAway", {"_Scene", "ColSphere", "rockSpawnPoint", "wallCollider_"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 4);
    a.game.frames(2);
    // Inactive objects count as present, and every missing name is listed in a single run.
    for (const char* name : c.names) EXPECT_NE(a.scene().findIncludingInactive(name), nullptr) << name;
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      auto* f = a.figure(seat);
      ASSERT_NE(f, nullptr);
      // Seat 3 of Sumo must be called "Sumo_3".
      EXPECT_EQ(f->tankName, c.type + std::string("_") + std::to_string(seat));
      EXPECT_EQ(f->thisPlayerColor, game::seatByIndex(seat)->name);
      EXPECT_EQ(f->GM.get(), a.gc);
      EXPECT_EQ(static_cast<bool>(f->tankControlButton), c.buttons);
      // The visible model: its neck bone's local -x points up the neck, for the hats.
      auto* model = f->lastCreatedDummySumo.get();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->name, "SumoGuy");
      EXPECT_NE(f->a.get(), nullptr);
      auto* neck = model->transform().find("Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt");
      ASSERT_NE(neck, nullptr);
      // Turns the bone's local -x into world space and compares it with straight up. A cosine
      // above 0.99 allows a tilt of about 8 degrees.
      EXPECT_GT(glm::dot(neck->rotation() * pg::Vec3{-1, 0, 0}, pg::Vec3{0, 1, 0}), 0.99f);
      EXPECT_FALSE(f->DummySumoObject->activeSelf());
    }
    if (c.buttons) {
      EXPECT_EQ(a.gc->SumoObjects[0].get(), a.figure(1)->tankControlButton.get());
    }
  }
  // The match controller holds each game's seats.
  Arena sumo("Sumo", 2), soccer("Soccer", 2), runAway("RunAway", 2), knockOut("KnockOut", 2);
  // Two people are enough here: Sumo switches seats 3 and 4 off in that case, yet the controller
  // must still hold them. Seats count from 1 and the arrays from 0, so seat 4 is slot 3.
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    EXPECT_EQ(sumo.gc->Sumo_C[i].get(), sumo.figure(seat));
    EXPECT_EQ(soccer.gc->Soccer_C[i].get(), soccer.figure(seat));
    EXPECT_EQ(runAway.gc->RunAway_C[i].get(), runAway.figure(seat));
    EXPECT_EQ(knockOut.gc->KnockOut_C[i].get(), knockOut.figure(seat));
  }
  // The pitch lies round the ball's restart point.
  EXPECT_NEAR(glm::length(soccer.scene().find("soccerBall_")->transform().position() -
                          pg::Vec3{-57.3232f, 2.39f, -90}),
              0, 1e-3f);
  EXPECT_NE(soccer.figure<game::SoccerController>(1)->Joystick.get(), nullptr);
  EXPECT_FALSE(runAway.figure<game::RunAwayController>(1)->rockTemplates.empty());
  EXPECT_TRUE(runAway.figure<game::RunAwayController>(1)->isStealGotMoney);
}

TEST(FigureScenes, SeatsNobodyPlaysAreSwitchedOff) {
  struct Case {
    const char* type;
    int people;
    // Indexed by seat - 1. It is listed by hand because it does not follow from the number of
    // people: one person gives two active seats in Soccer but four in RunAway.
    std::vector<bool> plays;
  };
  const std::vector<Case> cases{{"Sumo", 2, {true, true, false, false}},
                                {"KnockOut", 3, {true, true, true, false}},
                                {"Soccer", 1, {true, true, false, false}},
                                {"RunAway", 1, {true, true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.people));
    Arena a(c.type, c.people);
    a.game.frames(2);
    for (int seat = 1; seat <= 4; ++seat)
      EXPECT_EQ(a.figure(seat)->gameObject().activeSelf(), c.plays[static_cast<size_t>(seat - 1)]) << seat;
  }
}

// One person against bots, nothing pressed: the game ends by itself, counted and paid.
TEST(FigureArenaLongRun, EachGameEndsByItselfWithOnePerson) {
  struct Case {
    const char* type;
    // The prize alone, without the gold the player already holds.
    int gold;
  };
  for (const Case& c : {Case{"Sumo", 25}, Case{"KnockOut", 10}, Case{"Soccer", 25}, Case{"RunAway", 25}}) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 1);
    // An upper limit in game time: the match must have ended, been counted and been paid within
    // it.
    a.game.scaledSeconds(150);
    nlohmann::json out;
    scenes::describeResult(a.game.engine(), out);
    EXPECT_EQ(out["match"]["gameOver"], true);
    EXPECT_FALSE(out["match"]["winner"].is_null());
    EXPECT_EQ(a.prefs().getInt("playedGameCount"), 1);
    EXPECT_EQ(a.prefs().getInt(std::string(game::figures::byType(c.type)->playedCounter)), 1);
    // The total includes 100 gold besides the prize, so KnockOut expects 110 and the others 125.
    // The executable's run below starts from its own prefs file and expects the prize alone.
    EXPECT_EQ(a.prefs().getInt("currentGold_"), 100 + c.gold);
  }
}

// The same through the real executable, as a script checks a game from outside.
TEST(FigureArenaLongRun, TheHeadlessRunnerReportsEachFigureGamesEnd) {
  // Must outlive the loop, since every run writes its prefs here. Each game gets its own file;
  // with a shared one the second game would report a playedGameCount of 2 and the summed gold.
  testing_support::TempDir dir;
  for (const auto& [type, gold] : std::vector<std::pair<std::string, int>>{{"Sumo", 25}, {"KnockOut", 10}, {"Soccer", 25}, {"RunAway", 25}}) {
    SCOPED_TRACE(type);
    // The limit of 120 is in real seconds, while --seconds counts game time. A run that hangs is
    // killed and exits with a nonzero status, which the pclose check catches.
    const std::string cmd = "timeout 120 " + std::string(PG_PARTYGAME_EXE) + " --headless --scene " + type +
                            " --players 1 --seconds 150 --dump-prefs --prefs " + dir.file(type + ".json") +
                            " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    // Reads to the end of the output before closing, so the child never stalls on a full pipe. The
    // buffer has no terminating zero, hence the explicit length.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // Zero means a normal exit with code 0. It is checked before parsing, because output cut short
    // would make the parser throw.
    ASSERT_EQ(pclose(p), 0);
    const auto j = nlohmann::json::parse(out);
    const auto& match = j["games"].back()["match"];
    EXPECT_EQ(match["figureGame"], type);
    EXPECT_EQ(match["gameOver"], true);
    EXPECT_TRUE(match["winner"].is_string());
    EXPECT_EQ(match["scores"].size(), 4u);
    EXPECT_EQ(j["prefs"]["playedGameCount"], 1);
    EXPECT_EQ(j["prefs"][std::string(game::figures::byType(type)->playedCounter)], 1);
    EXPECT_EQ(j["prefs"]["currentGold_"], gold);
  }
}

TEST(FigureScenes, DuelReflexAndRunScenesHoldWhatTheirGamesFind) {
  struct Case {
    const char* type;
    std::vector<std::pair<const char*, const char*>> named;  // name, tag ("" for any)
  };
  const std::vector<Case> cases{
      {"Tanks",
       {{"_Scene", ""}, {"Gunner_", ""}, {"Chainsaw", ""}, {"TankMapWall", "TankMapCollider"},
        {"TankMapFloor", "TankMapCollider"}, {"TankMapCrate", "TankMapDestroyable"}}},
      {"WarShips", {{"_Scene", ""}, {"TankMapWall", "TankMapCollider"}, {"TankMapFloor", "TankMapCollider"}}},
      {"Reflex", {{"_Scene", ""}, {"goodFish_", ""}, {"badFish_", ""}}},
      {"Run",
       {{"_Scene", ""}, {"RunMap_", ""}, {"Block_", ""}, {"Faster_", ""}, {"winTriggerAnchor", ""},
        {"deadTriggerAnchor", ""}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 4);
    a.game.frames(2);
    for (const auto& [name, tag] : c.named) {
      auto* o = a.scene().findIncludingInactive(name);
      ASSERT_NE(o, nullptr) << name;
      if (*tag) {
        EXPECT_EQ(o->tag, tag) << name;
      }
    }
    // Four seats, each held by the match controller.
    const auto figures = a.scene().findComponents<game::FigureController>();
    // Searching by the base class finds every game's own controller type. The exact count matters:
    // the loop below would pass without checking anything if no figure were found.
    ASSERT_EQ(figures.size(), 4u);
    for (auto* f : figures) {
      SCOPED_TRACE(f->gameObject().name);
      EXPECT_EQ(f->GM.get(), a.gc);
    }
  }
}
