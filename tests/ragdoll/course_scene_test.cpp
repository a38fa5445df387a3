// Every name the level kit and the bot driver look up exists in the scenes
// that use it, and each one-person course plays to its finish.
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "ragdoll/CheckPoint.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/ResetPoint.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/cameraHandler.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using testing_support::TestGame;

TEST(CourseScenes, OnePersonMapsHoldTheirCourseObjects) {
  for (auto map : game::maps::kOnePerson) {
    SCOPED_TRACE(std::string(map));
    TestGame game;
    ragdoll_test::loadMapForOnePerson(game, map);
    game.frames(2);
    auto* oob = game.find("OutOffBounds");
    ASSERT_NE(oob, nullptr);
    ASSERT_NE(oob->getComponent<game::PlayerOutOfBounds>(), nullptr);
    EXPECT_NE(game.find("finishTrigger_1Player_GameOver"), nullptr);
    auto* course = game.find("BotCourse")->getComponent<game::WaypointController>();
    for (const auto& seat : game::seats()) {
      auto* point = game.find("ResetPoint" + std::string(seat.name));
      ASSERT_NE(point, nullptr);
      auto* apr = ragdoll_test::ragdollOf(game, seat.color);
      EXPECT_EQ(apr->_outOffBounds.get(), oob->getComponent<game::PlayerOutOfBounds>());
      if (seat.color == game::SeatColor::Blue) continue;
      auto* record = point->getComponent<game::ResetPoint>();
      ASSERT_NE(record, nullptr);
      ASSERT_NE(record->lastCheckpoint.get(), nullptr);
      EXPECT_NE(record->lastCheckpoint->spawnNode.get(), nullptr);
      // The bot runs to a marker that follows the course ahead of its own body.
      ASSERT_TRUE(apr->thisPlayer_nextTarget);
      auto* follower = apr->thisPlayer_nextTarget->getComponent<game::WaypointFollower>();
      ASSERT_NE(follower, nullptr);
      EXPECT_EQ(follower->followerObject.get(), apr->Root.get());
      EXPECT_EQ(follower->_waypointController.get(), course);
    }
    EXPECT_NE(course->redFollower.get(), nullptr);
    EXPECT_NE(course->greenFollower.get(), nullptr);
    EXPECT_NE(course->yellowFollower.get(), nullptr);
    EXPECT_NE(game.find("_Scene")->getComponent<game::GameController>()->camController.get(), nullptr);
  }
}

TEST(CourseScenes, MultiSeatMapsAndTheBoardHoldTheOutOfBoundsService) {
  std::vector<std::string_view> maps(game::maps::kMultiSeat.begin(), game::maps::kMultiSeat.end());
  maps.push_back(game::maps::Party);
  for (auto map : maps) {
    SCOPED_TRACE(std::string(map));
    TestGame game;
    pg::Log::Capture log;
    ragdoll_test::loadMapForOnePerson(game, map);
    game.frames(2);
    EXPECT_FALSE(log.contains("no \"OutOffBounds\""));
    for (const auto& seat : game::seats()) EXPECT_NE(game.find("ResetPoint" + std::string(seat.name)), nullptr);
    if (map == game::maps::KnockOut) {
      EXPECT_NE(game.find("BoxBarMidKnockOut"), nullptr);
    }
    if (map == game::maps::PushCars) {
      for (const auto& seat : game::seats()) {
        auto* car = game.find("Car_" + std::string(seat.name));
        ASSERT_NE(car, nullptr);
        EXPECT_NE(car->transform().find("Steal_" + std::to_string(seat.index) + "/SI_ArrowIcon"), nullptr);
      }
    }
    if (map == game::maps::Soccer) {
      EXPECT_NE(game.find("Main Camera")->getComponent<game::cameraHandler>(), nullptr);
      EXPECT_NE(game.find("MiniGameController"), nullptr);
      // The seats stand on the pitch, round the kick-off spot.
      auto* red = ragdoll_test::ragdollOf(game, game::SeatColor::Red);
      EXPECT_LT(glm::distance(red->Root->transform().position(), game::maps::kSoccerKickOff), 15.0f);
    }
  }
}

// Wherever the floor has an opening with floor on both sides (a fork's strips),
// a body that drops into it can wedge there; such an opening is out of bounds
// from just below the floor's top, so the body is put back.
TEST(CourseScenes, OpeningsBetweenFloorsAreOutOfBounds) {
  for (auto map : game::maps::kOnePerson) {
    SCOPED_TRACE(std::string(map));
    TestGame game;
    ragdoll_test::loadMapForOnePerson(game, map);
    game.frames(2);
    auto& world = game.scene().system<pg::PhysicsWorld>();
    const pg::LayerMask ground = pg::Layers::getMask({"Ground"});
    auto solid = [&](pg::Vec3 p, float r) {
      return !world.overlapSphere(p, r, ground, pg::QueryTriggers::Ignore).empty();
    };
    const float endZ = game.find("finishTrigger_1Player_GameOver")->transform().position().z - 4;
    int openings = 0, uncovered = 0;
    for (float z = 9.75f; z > endZ; z -= 0.5f) {
      for (float x = -16; x <= 16; x += 0.3f) {
        const pg::Vec3 p{x, -0.5f, z};
        if (solid(p, 0.25f) || !solid(p - pg::Vec3(1.5f, 0, 0), 0.05f) || !solid(p + pg::Vec3(1.5f, 0, 0), 0.05f))
          continue;
        ++openings;
        bool out = false;
        for (auto* c : world.overlapSphere(p, 0.25f)) out = out || c->gameObject().name == "OutOffBounds";
        if (!out && uncovered++ == 0) ADD_FAILURE() << "an opening at x " << x << " z " << z << " is not out of bounds";
      }
    }
    EXPECT_EQ(uncovered, 0) << "of " << openings;
  }
}

// Bots only: Blue stands at the start, and a bot reaches the finish long
// before the game clock would end it as a draw.
TEST(CourseLongRun, EachOnePersonCourseEndsAtItsFinish) {
  for (auto map : game::maps::kOnePerson) {
    SCOPED_TRACE(std::string(map));
    TestGame game;
    ragdoll_test::loadMapForOnePerson(game, map);
    auto* gc = game.find("_Scene")->getComponent<game::GameController>();
    const bool over = game.stepUntil([&] { return gc->gameController_GameOver; }, 60 * 140);
    ASSERT_TRUE(over);
    EXPECT_NE(game::seatByName(gc->winner()), nullptr) << gc->winner();
  }
}

}  // namespace
