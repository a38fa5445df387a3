// The lane spawners and the background vehicles on small scenes of their own:
// run lengths by lane and spawner type, spawn cadence, car lifetimes and the
// first run of a background vehicle.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "match/MatchMaps.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestGame.h"
#include "traffic/TrafficScenery.h"
#include "traffic/carRoam.h"
#include "traffic/carRoamGiftPack.h"
#include "traffic/carRoamStreet.h"

namespace {

using testing_support::TestGame;

// Cars seen, by lane: when each appeared and how many whole seconds its run took.
struct CarLog {
  std::map<int, std::vector<double>> spawnsByLane;
  std::map<int, std::set<int>> secondsByLane;
  int seen = 0;
};

struct LiveCar {
  double born;
  pg::Vec3 start;
  bool arrived = false;
};

// Steps the game and follows every "car_Body"; a freed object's address may
// come back as a new car, so a car is the one seen in the frame before.
void watch(TestGame& g, double seconds, CarLog& log, const std::function<int(pg::Vec3)>& laneOf, float runLength,
           const std::function<void()>& everyFrame = {}) {
  std::map<const pg::GameObject*, LiveCar> live;
  const double end = g.time().time() + seconds;
  while (g.time().time() < end) {
    g.frames(1);
    if (everyFrame) everyFrame();
    std::map<const pg::GameObject*, LiveCar> now;
    for (auto& o : g.scene().objects()) {
      if (o->name != "car_Body" || o->isDestroyed()) continue;
      const pg::Vec3 p = o->transform().position();
      auto it = live.find(o.get());
      LiveCar car = it != live.end() ? it->second : LiveCar{g.time().time(), p};
      if (it == live.end()) {
        ++log.seen;
        log.spawnsByLane[laneOf(p)].push_back(g.time().time());
      }
      if (!car.arrived && glm::distance(p, car.start) > runLength - 0.01f) {
        car.arrived = true;
        log.secondsByLane[laneOf(car.start)].insert(static_cast<int>(std::lround(g.time().time() - car.born)));
      }
      now[o.get()] = car;
    }
    live = std::move(now);
  }
}

void buildStreetTraffic(pg::Scene& s, int type) {
  auto* holder = s.create("StreetTraffic");
  auto* traffic = holder->addComponent<game::carRoamStreet>();
  traffic->spawnerType = type;
  for (auto* tpl : game::traffic::buildCarTemplates(s, "car_")) traffic->cars_Lane.push_back(tpl);
  for (int lane = 1; lane <= 6; ++lane) {
    auto* p = s.create("spawn" + std::to_string(lane));
    p->transform().setPosition({static_cast<float>(lane) * 10, 0.7f, lane % 2 ? -100.0f : 100.0f});
    traffic->carSpawnPoints.push_back(p);
  }
}

int streetLane(pg::Vec3 p) { return static_cast<int>(std::lround(p.x / 10)); }

TEST(StreetTraffic, RunLengthsFollowTheLaneBounds) {
  const struct {
    int type;
    std::map<int, std::set<int>> seconds;
  } table[] = {
      {0, {{1, {14}}, {2, {14}}, {3, {13}}, {4, {13, 14}}, {5, {11}}, {6, {11}}}},
      {2, {{1, {18}}, {2, {18}}, {3, {16}}, {4, {16, 17, 18}}}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE("type " + std::to_string(row.type));
    TestGame g{testing_support::bareOptions()};
    g.loadBuilt("Traffic", [&](pg::Scene& s) { buildStreetTraffic(s, row.type); });
    CarLog log;
    watch(g, 150, log, streetLane, 200);
    EXPECT_EQ(log.secondsByLane, row.seconds);
  }
}

TEST(StreetTraffic, SlowTypeKeepsItsFirstWaitAndSpacesLaterCars) {
  TestGame g{testing_support::bareOptions()};
  g.loadBuilt("Traffic", [](pg::Scene& s) { buildStreetTraffic(s, 2); });
  const double start = g.time().time();
  CarLog log;
  watch(g, 90, log, streetLane, 200);
  EXPECT_EQ(log.spawnsByLane.count(5) + log.spawnsByLane.count(6), 0u);
  ASSERT_EQ(log.spawnsByLane.size(), 4u);
  for (auto& [lane, times] : log.spawnsByLane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    ASSERT_GE(times.size(), 5u);
    EXPECT_GE(times[0] - start, 1.05 - 0.02);
    EXPECT_LE(times[0] - start, 1.75 + 0.02);
    for (size_t i = 1; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], 6.05 - 0.02);
      EXPECT_LE(times[i] - times[i - 1], 8.8 + 0.02);
    }
  }
}

TEST(StreetTraffic, NoTrafficTypeSendsNoCarsYetHonksAndBlinksTheBusLights) {
  TestGame g{testing_support::bareOptions()};
  // Under the Street map's name, with a sound source and the bus's lamps.
  g.loadBuilt(std::string(game::maps::Street), [](pg::Scene& s) {
    buildStreetTraffic(s, 3);
    auto* traffic = s.find("StreetTraffic");
    traffic->getComponent<game::carRoamStreet>()->s1 = traffic->addComponent<pg::AudioSource>();
    s.create("4Flashers");
  });
  auto* lamps = g.find("4Flashers");
  const double start = g.time().time();
  std::vector<double> switches;
  bool lit = lamps->activeSelf();
  CarLog log;
  watch(g, 20, log, streetLane, 200, [&] {
    if (lamps->activeSelf() != lit) switches.push_back(g.time().time() - start);
    lit = lamps->activeSelf();
  });
  EXPECT_EQ(log.seen, 0);
  // Half a second off, half a second on, from the start.
  ASSERT_GE(switches.size(), 38u);
  for (size_t i = 0; i < switches.size(); ++i) EXPECT_NEAR(switches[i], 0.5 * static_cast<double>(i + 1), 0.05) << i;
  // An engine start and a horn every 3 to 5.4 s.
  auto* recorder = pg::AudioSystem::of(g.engine()).recorder();
  EXPECT_GE(recorder->count("horn"), 4);
  EXPECT_LE(recorder->count("horn"), 7);
  // The last pass may have started its engine and not honked yet.
  EXPECT_GE(recorder->count("engineSound"), recorder->count("horn"));
  EXPECT_LE(recorder->count("engineSound"), recorder->count("horn") + 1);
}

TEST(StreetTraffic, TenMinutesHoldAtMostEightCarsALaneAndNoStrayTweens) {
  TestGame g{testing_support::bareOptions()};
  g.loadBuilt("Traffic", [](pg::Scene& s) { buildStreetTraffic(s, 0); });
  for (int minute = 0; minute < 10; ++minute) {
    for (int i = 0; i < 60; ++i) {
      g.scaledSeconds(1);
      std::map<int, int> perLane;
      int cars = 0;
      for (auto& o : g.scene().objects())
        if (o->name == "car_Body" && !o->isDestroyed()) {
          ++cars;
          ++perLane[streetLane(o->transform().position())];
        }
      for (auto& [lane, n] : perLane) ASSERT_LE(n, 8) << "lane " << lane;
      // One move per car, and the soundscape's fade (none here: no source).
      ASSERT_LE(pg::Tweens::of(g.scene()).activeCount(), cars);
    }
  }
}

TEST(GiftPackTraffic, CrossLanesShareAPointAndLaneEightRunsASecondShorter) {
  TestGame g{testing_support::bareOptions()};
  g.loadBuilt("GiftPack", [](pg::Scene& s) { game::traffic::placeGiftPackTraffic(s); });
  const pg::Vec3 cross = g.find("giftPackSpawnPoint_7")->transform().position();
  // Lanes 7 and 8 by the side of the cross point their cars ended on; the others by x.
  CarLog log;
  watch(g, 60, log, [&](pg::Vec3 p) { return glm::distance(p, cross) < 0.01f ? 7 : 0; }, 375);
  // Both cross lanes leave from the one point, a car every 5 to 8 s each.
  EXPECT_GE(log.spawnsByLane[7].size(), 14u);
  std::set<int> all = log.secondsByLane[7];
  EXPECT_TRUE(all.count(5)) << "lane 8's shorter runs";
  EXPECT_TRUE(all.count(8)) << "lane 7's longer runs";
  for (int s : all) EXPECT_TRUE(s >= 5 && s <= 8) << s;
}

TEST(BackgroundCars, FirstRunEndsOnTheGroundThenTurnsAbout) {
  TestGame g{testing_support::bareOptions()};
  g.loadBuilt("Roam", [](pg::Scene& s) {
    game::traffic::placeBackgroundCars(s, {20, 0, 0}, {-20, 0, 0});
    s.find("car_Right")->transform().setPosition({20, 3, 10});
  });
  auto* car = g.find("car_Right");
  // The first run: wait up to 2 s, then 5 to 7 s of driving, then a 1 s turn.
  ASSERT_TRUE(g.stepUntil([&] { return car->transform().position().z <= 10 - 130 + 1e-3f; }, 60 * 10));
  const pg::Vec3 p = car->transform().position();
  EXPECT_NEAR(p.z, 10 - 130, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_NEAR(p.x, 20, 1e-3f);
  g.scaledSeconds(1.05);
  const pg::Vec3 forward = car->transform().rotation() * pg::Vec3(0, 0, 1);
  EXPECT_GT(forward.z, 0.99f) << "yaw 0, facing its run back toward +z";
}

}  // namespace
