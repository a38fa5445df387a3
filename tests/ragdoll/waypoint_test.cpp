// The bot course: node addresses, the next-node walk with its random forks,
// and the follower's marker running ahead of its bot, waiting for it,
// stopping at the end of the course or looping in board use, and respawning.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::nodeIndexes;
using game::WaypointController;
using game::WaypointFollower;
using game::WaypointNode;
using game::WaypointNodeList;
using testing_support::TestGame;

int count(const pg::Log::Capture& log, const std::string& text) {
  int n = 0;
  for (auto& l : log.lines()) n += l.find(text) != std::string::npos;
  return n;
}

// A course along +z: section 0 a chain of three nodes; section 1 a fork of
// three branches of two nodes each (the fourth list holds a node but forkCount
// leaves it out); section 2 one spread node, 6 wide.
struct Course {
  WaypointController* controller = nullptr;
  std::vector<WaypointNode*> chain0;
  std::array<std::vector<WaypointNode*>, 4> forks;
  WaypointNode* last = nullptr;
};

Course buildCourse(pg::Scene& s) {
  Course c;
  auto* root = s.create("Course");
  c.controller = root->addComponent<WaypointController>();
  auto node = [&](pg::GameObject* parent, const std::string& name, pg::Vec3 p) {
    auto* o = s.create(name, parent);
    o->transform().setPosition(p);
    return o->addComponent<WaypointNode>();
  };
  auto* s0 = s.create("Section0", root);
  auto* l0 = s0->addComponent<WaypointNodeList>();
  for (int j = 0; j < 3; ++j) {
    c.chain0.push_back(node(s0, "A" + std::to_string(j), {0, 0, 2.0f + 3.0f * j}));
    l0->nodeList.push_back(c.chain0.back());
  }
  auto* s1 = s.create("Section1", root);
  auto* l1 = s1->addComponent<WaypointNodeList>();
  l1->HaveFork = true;
  l1->forkCount = 3;
  std::array<std::vector<pg::Ref<WaypointNode>>*, 4> lists{&l1->forkOne, &l1->forkTwo, &l1->forkThree, &l1->forkFour};
  for (int f = 0; f < 4; ++f)
    for (int j = 0; j < (f == 3 ? 1 : 2); ++j) {
      c.forks[f].push_back(node(s1, "F" + std::to_string(f) + std::to_string(j), {4.0f * (f - 1), 0, 12.0f + 3.0f * j}));
      lists[f]->push_back(c.forks[f].back());
    }
  auto* s2 = s.create("Section2", root);
  auto* l2 = s2->addComponent<WaypointNodeList>();
  c.last = node(s2, "End", {0, 0, 21});
  c.last->straightRun = false;
  c.last->nodeSize = {6, 1, 1};
  l2->nodeList.push_back(c.last);
  for (auto* l : {l0, l1, l2}) c.controller->waypoint.push_back(l);
  return c;
}

struct WaypointFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions(3)};
  Course course;
  pg::GameObject* bot = nullptr;
  std::vector<WaypointFollower*> followers;
  // Builds the course and n markers, each with its own bot object at (0, 0, 0.5).
  void load(int n = 1, bool board = false, bool withBot = true) {
    game.loadBuilt("Waypoints", [&, n, board, withBot](pg::Scene& s) {
      course = buildCourse(s);
      for (int i = 0; i < n; ++i) {
        auto* b = s.create("Bot" + std::to_string(i));
        b->transform().setPosition({0, 0, 0.5f});
        if (i == 0) bot = b;
        auto* marker = s.create("Marker" + std::to_string(i));
        marker->transform().setPosition({0, 0, 0.5f});
        auto* f = marker->addComponent<WaypointFollower>();
        f->_waypointController = course.controller;
        if (withBot) f->followerObject = b;
        f->adventureMode = board;
        f->speed = 5;
        followers.push_back(f);
      }
    });
  }
  pg::Vec3 markerPos(int i = 0) { return followers[i]->transform().position(); }
  // The bots keep up with their markers.
  void followFor(int frames) {
    for (int k = 0; k < frames; ++k) {
      for (auto* f : followers)
        if (f->followerObject) f->followerObject->transform().setPosition(f->transform().position());
      game.frames(1);
    }
  }
};

TEST_F(WaypointFixture, NodesGetTheirAddressesAndBadAddressesNameNoNode) {
  load();
  game.frames(1);
  struct Row {
    WaypointNode* node;
    nodeIndexes address;
  };
  const Row rows[] = {
      {course.chain0[0], {0, 0, 0}}, {course.chain0[2], {0, 0, 2}}, {course.forks[0][1], {1, 0, 1}},
      {course.forks[1][0], {1, 1, 0}}, {course.forks[2][1], {1, 2, 1}}, {course.last, {2, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.node->gameObject().name);
    EXPECT_EQ(r.node->nodeData, r.address);
    EXPECT_EQ(r.node->ListIndex, r.address.listNumber);
    EXPECT_EQ(r.node->ForkIndex, r.address.forkIndex);
    EXPECT_EQ(r.node->NodeIndex, r.address.nodeIndex);
    EXPECT_EQ(course.controller->getNodeByIndex(r.address), r.node);
  }
  // forkCount 3 leaves the fourth list without an address.
  EXPECT_EQ(course.forks[3][0]->nodeData, nodeIndexes{});
  // The branch index plays no part in an unforked section.
  EXPECT_EQ(course.controller->getNodeByIndex({0, 3, 1}), course.chain0[1]);
  for (const nodeIndexes bad : {nodeIndexes{3, 0, 0}, nodeIndexes{-1, 0, 0}, nodeIndexes{0, 0, 3},
                                nodeIndexes{0, 0, -1}, nodeIndexes{1, 4, 0}, nodeIndexes{1, -1, 0}})
    EXPECT_EQ(course.controller->getNodeByIndex(bad), nullptr)
        << bad.listNumber << "," << bad.forkIndex << "," << bad.nodeIndex;
}

TEST_F(WaypointFixture, NextNodeWalksTheChainsDrawsForksUniformlyAndEndsTheCourse) {
  load();
  game.frames(1);
  auto* c = course.controller;
  EXPECT_EQ(c->getNextNodeData({0, 0, 0}), (nodeIndexes{0, 0, 1}));
  EXPECT_EQ(c->getNextNodeData({1, 2, 0}), (nodeIndexes{1, 2, 1}));
  // Leaving a fork keeps its branch number into an unforked section, where it plays no part.
  EXPECT_EQ(c->getNextNodeData({1, 2, 1}), (nodeIndexes{2, 2, 0}));
  std::array<int, 4> drawn{};
  for (int i = 0; i < 900; ++i) {
    auto next = c->getNextNodeData({0, 0, 2});
    ASSERT_TRUE(next);
    ASSERT_EQ(next->listNumber, 1);
    ASSERT_EQ(next->nodeIndex, 0);
    ASSERT_GE(next->forkIndex, 0);
    ASSERT_LT(next->forkIndex, 4);
    ++drawn[next->forkIndex];
  }
  for (int f = 0; f < 3; ++f) EXPECT_NEAR(drawn[f], 300, 60) << "branch " << f;
  EXPECT_EQ(drawn[3], 0);
  pg::Log::Capture log;
  EXPECT_FALSE(c->getNextNodeData({2, 0, 0}));
  EXPECT_EQ(count(log, "Path End"), 1);
  // A branch a forked section does not have ends the course instead of borrowing another branch's chain.
  EXPECT_FALSE(c->getNextNodeData({1, 7, 0}));
}

TEST_F(WaypointFixture, MarkerRunsAheadWaitsForItsBotAndStopsOnceAtTheEnd) {
  load();
  pg::Log::Capture log;
  game.frames(1);
  auto* f = followers[0];
  EXPECT_EQ(f->followPoint, course.chain0[0]->transform().position());
  EXPECT_GE(f->cooldown, f->minUpdateCooldown);
  EXPECT_LE(f->cooldown, f->maxUpdateCooldown);
  // It never moves faster than its speed.
  pg::Vec3 before = markerPos();
  followFor(1);
  EXPECT_LE(glm::distance(markerPos(), before), f->speed * game.time().deltaTime() + 1e-4f);
  EXPECT_GT(glm::distance(markerPos(), before), 0.0f);

  // The bot lags 8 behind: the marker waits, unless debugging.
  bot->transform().setPosition(markerPos() - pg::Vec3(0, 0, 8.01f));
  before = markerPos();
  game.frames(20);
  EXPECT_EQ(markerPos(), before);
  f->debugMode = true;
  game.frames(5);
  EXPECT_GT(markerPos().z, before.z);
  f->debugMode = false;

  // With the bot alongside it walks the course to the end and stops there for good.
  int visitedFork = -1;
  for (int i = 0; i < 30 * 60 && !f->isReachedEnd; ++i) {
    followFor(1);
    if (f->nodeData.listNumber == 1) visitedFork = f->nodeData.forkIndex;
  }
  ASSERT_TRUE(f->isReachedEnd);
  EXPECT_GE(visitedFork, 0);
  EXPECT_LT(visitedFork, 3);
  EXPECT_EQ(count(log, "Path End"), 1);
  EXPECT_NEAR(markerPos().z, 21, 0.4f);
  // The end node is spread: its points lie within half its width either side.
  EXPECT_LE(std::abs(f->followPoint.x), 3.0f);
  before = markerPos();
  followFor(120);
  EXPECT_EQ(markerPos(), before);
  EXPECT_EQ(count(log, "Path End"), 1);
}

TEST_F(WaypointFixture, BoardUseIdlesUntilActivatedLoopsAndHaltsWhenSwitchedOff) {
  load(1, true);
  game.frames(5);
  auto* f = followers[0];
  EXPECT_EQ(markerPos(), pg::Vec3(0, 0, 0.5f));
  EXPECT_EQ(f->followPoint, pg::Vec3(0, 0, 0));
  // Board branches count from 1: branch 2 of section 1 is the second fork.
  f->activateAdventureBot(game::pathCode{1, 2, 1});
  EXPECT_TRUE(f->isActive);
  EXPECT_EQ(f->nodeData, (nodeIndexes{1, 1, 1}));
  EXPECT_EQ(markerPos(), course.forks[1][1]->transform().position());
  // On to the end and round to the start of the course.
  bool wrapped = false;
  for (int i = 0; i < 20 * 60 && !wrapped; ++i) {
    followFor(1);
    wrapped = f->nodeData.listNumber == 0;
  }
  ASSERT_TRUE(wrapped);
  EXPECT_FALSE(f->isReachedEnd);
  EXPECT_EQ(f->nodeData.forkIndex, 0);
  EXPECT_LE(f->nodeData.nodeIndex, 1);
  f->isActive = false;
  const pg::Vec3 halted = markerPos();
  followFor(60);
  EXPECT_EQ(markerPos(), halted);
  // Without a position it starts from the course's start where it stands.
  f->activateAdventureBot(std::nullopt);
  EXPECT_EQ(f->nodeData, nodeIndexes{});
  EXPECT_EQ(markerPos(), halted);
  EXPECT_EQ(f->followPoint, course.chain0[0]->transform().position());
}

TEST_F(WaypointFixture, RespawnedFollowersContinueFromTheCheckpointNodeEachOnItsOwn) {
  load(2);
  followFor(3 * 60);
  const nodeIndexes checkpoint = course.chain0[1]->nodeData;
  for (int i = 0; i < 2; ++i) {
    followers[i]->followerObject->transform().setPosition({1.0f + i, 0, 1});
    followers[i]->setNodeData(checkpoint);
    followers[i]->resetToNode();
    EXPECT_EQ(markerPos(i), pg::Vec3(1.0f + i, 0, 1));
    EXPECT_EQ(followers[i]->followPoint, course.chain0[1]->transform().position());
  }
  followFor(3 * 60);
  // Each went on by itself; the checkpoint's node kept its address.
  EXPECT_NE(followers[0]->nodeData, checkpoint);
  EXPECT_NE(followers[1]->nodeData, checkpoint);
  EXPECT_EQ(course.chain0[1]->nodeData, checkpoint);
}

TEST_F(WaypointFixture, NoTargetAtTheOriginAndNoBotAreSafe) {
  load(1, false, false);
  pg::Log::Capture log;
  game.frames(3);
  EXPECT_EQ(count(log, "Waypoint Follower needs a Following Object"), 1);
  EXPECT_EQ(markerPos(), pg::Vec3(0, 0, 0.5f));  // no bot: it stays

  auto* f = followers[0];
  f->followerObject = bot;
  f->followPoint = {0, 0, 0};  // the origin means no target
  game.frames(30);
  EXPECT_EQ(markerPos(), pg::Vec3(0, 0, 0.5f));
  // A node that does not exist gives no point: the marker stops, with a log line.
  f->setNodeData({9, 0, 0});
  f->resetToNode();
  EXPECT_EQ(f->followPoint, pg::Vec3(0, 0, 0));
  EXPECT_GE(count(log, "no waypoint node"), 1);
  const pg::Vec3 stopped = markerPos();
  game.frames(30);
  EXPECT_EQ(markerPos(), stopped);
}

}  // namespace
