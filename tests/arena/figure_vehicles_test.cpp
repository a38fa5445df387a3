// The figure cars, bikes and trucks on their own scenes: laps of ordered
// gates, the parking spot, the taxi rounds, the chainsaws and the derby's
// wrecks, and the bots that drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/MonsterTruckController.h"
#include "arena/RacingController2.h"
#include "arena/derbyCrashedCars.h"
#include "match/MatchFx.h"
#include "minigames/MotoCrossController.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneCatalog.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/UiDriver.h"

using arena_test::Arena;
using game::figures::Scores;

namespace {

template <class C = game::FigureVehicle>
C* vehicle(Arena& a, const std::string& prefix, int seat) {
  auto* o = a.scene().findIncludingInactive(prefix + "_" + std::to_string(seat));
  return o ? o->getComponent<C>() : nullptr;
}

// Puts a vehicle down at a point, at rest; the triggers it lands in report on the next step.
void placeAt(game::FigureVehicle& v, pg::Vec3 p) {
  v.transform().setPosition(p);
  if (auto* rb = v.m_Rigidbody.get()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
}

int score(Arena& a, Scores set, int seat) { return a.gc->figureScore(set, *game::seatByIndex(seat)); }

// A contact as the engine hands it over, from an object of the scene.
pg::Collision touchBy(pg::GameObject& other) {
  pg::Collision c;
  c.gameObject = &other;
  c.transform = &other.transform();
  c.collider = other.getComponent<pg::Collider>();
  c.rigidbody = other.getComponent<pg::Rigidbody>();
  return c;
}

int countNamed(pg::Scene& s, const std::string& name) {
  int n = 0;
  for (auto& o : s.objects()) n += o->name == name && !o->isDestroyed();
  return n;
}

}  // namespace

TEST(FigureVehicleScenes, HoldEveryObjectTheirGamesFindByName) {
  struct Case {
    const char* type;
    const char* prefix;
    int checkpoints;  // 0: no lap
    std::vector<const char*> names;
  };
  const std::vector<Case> cases{
      {"Racing", "Racing", 6, {"collider_", "Racing_SoundSource"}},
      {"Parking", "Racing", 0, {"collider_", "Racing_SoundSource", "CarCollider_", "parkHere"}},
      {"Taxi", "Racing", 0, {"collider_", "Racing_SoundSource", "rescueGuy", "boatTrigger_Blue", "boatTrigger_Red",
                             "boatTrigger_Green", "boatTrigger_Yellow"}},
      {"MotoCross", "MotoCross", 10, {"collider_", "MotoCross_SoundSource"}},
      {"MonsterTrucks", "MonsterTrucks", 8, {"collider_", "MonsterTrucks_SoundSource", "Chainsaw"}},
      {"Derby", "MonsterTrucks", 0, {"MonsterTrucks_SoundSource", "Chainsaw", "crashedCars", "collider_Left",
                                     "collider_Right", "collider_Up", "collider_Down"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 4);
    a.game.frames(2);
    std::vector<std::string> names{"_Scene", "ColSphere"};
    names.insert(names.end(), c.names.begin(), c.names.end());
    for (int k = 1; k <= c.checkpoints; ++k) names.push_back("CheckPoint_" + std::to_string(k));
    if (c.checkpoints) names.push_back("FinishLine");
    for (const auto& n : names) EXPECT_NE(a.scene().findIncludingInactive(n), nullptr) << n;
    const std::string prefix(c.prefix);
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      auto* v = vehicle(a, prefix, seat);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->tankName, prefix + "_" + std::to_string(seat));
      EXPECT_EQ(v->thisPlayerColor, game::seatByIndex(seat)->name);
      EXPECT_EQ(v->GM.get(), a.gc);
      EXPECT_NE(v->Joystick.get(), nullptr);
      EXPECT_NE(v->tankControlButton.get(), nullptr);
      EXPECT_NE(game::FigureVehicle::findBelow(v->transform(), "Car_"), nullptr);
      EXPECT_NE(game::FigureVehicle::findBelow(v->transform(), v->vehicle().wheelParticle), nullptr);
      if (c.checkpoints) {
        EXPECT_EQ(v->checkPoints.size(), static_cast<size_t>(c.checkpoints));
        ASSERT_EQ(v->checkpointObjList.size(), static_cast<size_t>(c.checkpoints + 1));
        EXPECT_EQ(v->checkpointObjList.front()->name, "CheckPoint_1");
        EXPECT_EQ(v->checkpointObjList.back()->name, "FinishLine");
      }
      if (prefix == "MonsterTrucks") {
        auto* model = v->transform().find("SR_Veh_MonsterTruck");
        ASSERT_NE(model, nullptr);
        for (const char* w : {"FL", "FR", "RL", "RR"})
          EXPECT_NE(game::FigureVehicle::findBelow(*model, std::string("SR_Veh_MonsterTruck_Wheel_") + w), nullptr);
        ASSERT_NE(v->transform().find("shadow_"), nullptr);
        EXPECT_NEAR(v->transform().find("shadow_")->localPosition().y, 0.55f, 1e-5f);
      }
    }
    // The match controller holds each game's vehicles by seat.
    const auto& quartet = prefix == "Racing" ? a.gc->Race_C : a.gc->MonsterTrucks_C;
    for (int seat = 1; seat <= 4; ++seat) {
      const auto i = static_cast<size_t>(seat - 1);
      if (prefix == "MotoCross")
        EXPECT_EQ(a.gc->MotoCross_C[i].get(), vehicle(a, prefix, seat));
      else
        EXPECT_EQ(quartet[i].get(), vehicle(a, prefix, seat));
    }
  }
  // The lot games' shared state sits on the Blue car.
  Arena parking("Parking", 2), taxi("Taxi", 2), derby("Derby", 2);
  parking.game.frames(2);
  taxi.game.frames(2);
  derby.game.frames(2);
  auto* park = vehicle<game::RacingController2>(parking, "Racing", 1);
  EXPECT_GE(park->possibleParkDestinations.size(), 13u);
  ASSERT_NE(park->parkHereObj.get(), nullptr);
  for (int i = 1; i <= 12; ++i)
    EXPECT_NE(park->parkHereObj->transform().find("parkedTrigger" + std::to_string(i)), nullptr) << i;
  auto* cab = vehicle<game::RacingController2>(taxi, "Racing", 1);
  EXPECT_EQ(cab->RescueGuys_.size(), taxi.scene().findAllWithTag("RescueGuys_").size());
  EXPECT_EQ(cab->totalRescueGuyCount, static_cast<int>(cab->RescueGuys_.size()));
  for (auto* person : taxi.scene().findAllWithTag("RescueGuys_"))
    EXPECT_NE(person->transform().find("SC_Character_WeightLifter"), nullptr);
  for (const auto* list : {&cab->BlueDropPoints, &cab->RedDropPoints, &cab->GreenDropPoints, &cab->YellowDropPoints})
    EXPECT_EQ(list->size(), 8u);
  for (int seat = 1; seat <= 4; ++seat) {
    auto* truck = vehicle<game::MonsterTruckController>(derby, "MonsterTrucks", seat);
    ASSERT_FALSE(truck->thisCarSet.empty());
    for (auto& w : truck->thisCarSet)
      EXPECT_EQ(w->getComponent<game::derbyCrashedCars>()->thisColorCar, truck->thisPlayerColor);
  }
}

// Each vehicle's lap: its gates in order, then the finish line; one skipped
// gate voids the lap, and a new lap starts at the first gate again.
TEST(FigureVehicleLaps, OrderedGatesCountAndAMissingOneVoidsTheFinish) {
  struct Member {
    const char* type;
    int gates;
    Scores scores;
    const char* source;  // the shared source of the score clip
  };
  for (const Member& m : {Member{"Racing", 6, Scores::Racing, "Racing_SoundSource"},
                          Member{"MotoCross", 10, Scores::MotoCross, "MotoCross_SoundSource"},
                          Member{"MonsterTrucks", 8, Scores::MonsterTrucks, "MonsterTrucks_SoundSource"}}) {
    SCOPED_TRACE(m.type);
    Arena a(m.type, 2);
    ASSERT_TRUE(a.untilStarted());
    auto* v = vehicle(a, m.type, 1);
    auto through = [&](const std::string& gate) {
      auto* g = a.scene().find(gate);
      ASSERT_NE(g, nullptr) << gate;
      placeAt(*v, g->transform().position());
      a.game.frames(3);
    };
    auto scoreSounds = [&] { return a.sounds().played("scoreSumoSound").size(); };
    auto marked = [&] {
      int n = 0;
      for (bool b : v->checkPoints) n += b;
      return n;
    };

    through("CheckPoint_1");
    through("CheckPoint_3");  // ahead of checkpoint 2: ignored
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(v->nextCheckpointObj.get(), a.scene().find("CheckPoint_2"));
    for (int k = 2; k <= m.gates; ++k) through("CheckPoint_" + std::to_string(k));
    EXPECT_EQ(marked(), m.gates);
    EXPECT_EQ(v->nextCheckpointObj.get(), a.scene().find("FinishLine"));
    through("FinishLine");
    EXPECT_EQ(score(a, m.scores, 1), 1);
    EXPECT_GE(a.playedOn("scoreSumoSound", m.source), 1);
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(v->nextCheckpointObj.get(), a.scene().find("CheckPoint_1"));

    // A new lap must begin at the first gate; then one skipped gate leaves the finish line silent.
    through("CheckPoint_2");
    EXPECT_EQ(marked(), 0);
    for (int k = 1; k <= m.gates; ++k)
      if (k != 4) through("CheckPoint_" + std::to_string(k));
    EXPECT_EQ(marked(), 3);
    const size_t soundsBefore = scoreSounds();
    through("FinishLine");
    EXPECT_EQ(score(a, m.scores, 1), 1);
    EXPECT_EQ(scoreSounds(), soundsBefore);
  }
}

TEST(FigureParking, TwoCarsOnTheSpotInOneFrameScoreOnceAndTheSpotMovesElsewhere) {
  Arena a("Parking", 2);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(1.2);  // the spot's first move is done
  auto* blue = vehicle<game::RacingController2>(a, "Racing", 1);
  auto* red = vehicle<game::RacingController2>(a, "Racing", 2);
  auto* spot = blue->parkHereObj.get();
  const pg::Vec3 p = spot->transform().position();
  // One car on the spot and the other on its roof: both inside all twelve triggers at once.
  placeAt(*blue, p + pg::Vec3{0, 0.6f, 0});
  placeAt(*red, p + pg::Vec3{0, 1.85f, 0});
  a.game.frames(4);
  EXPECT_EQ(score(a, Scores::Racing, 1) + score(a, Scores::Racing, 2), 1);
  EXPECT_FALSE(blue->canParkTriggerGaveScore);
  EXPECT_TRUE(blue->ParkHereChildWhite->activeSelf());
  EXPECT_FALSE(blue->ParkHereChildGreen->activeSelf());
  EXPECT_EQ(red->nextCheckpointObj.get(), spot);

  a.game.scaledSeconds(1.6);
  EXPECT_TRUE(blue->canParkTriggerGaveScore);
  EXPECT_TRUE(blue->ParkHereChildGreen->activeSelf());
  EXPECT_GT(glm::length(spot->transform().position() - p), 1.0f);
  a.game.scaledSeconds(0.5);
  EXPECT_EQ(score(a, Scores::Racing, 1) + score(a, Scores::Racing, 2), 1);

  // With one other place to go to, every parking sends the spot there and back.
  auto* here = a.scene().create("placeHere");
  here->transform().setPosition(spot->transform().position());
  auto* there = a.scene().create("placeThere");
  there->transform().setPosition(spot->transform().position() + pg::Vec3{10, 0, 0});
  blue->possibleParkDestinations = {pg::Ref<pg::GameObject>(here), pg::Ref<pg::GameObject>(there)};
  placeAt(*red, {0, 1, -20});
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const pg::Vec3 at = spot->transform().position();
    placeAt(*blue, at + pg::Vec3{0, 0.6f, 0});
    a.game.frames(4);
    EXPECT_EQ(score(a, Scores::Racing, 1) + score(a, Scores::Racing, 2), 1 + round);
    a.game.scaledSeconds(1.6);
    EXPECT_NEAR(glm::length(spot->transform().position() - at), 10, 1e-3f);
  }
}

// A car's shove: the full push on another car, a quarter on a parked one, then a 1 s lock.
TEST(FigureParking, ACarPushesWhatItHitsOnceASecond) {
  struct Case {
    const char* type;
    const char* target;
    float share;
  };
  for (const Case& c : {Case{"Parking", "Racing_2", 1}, Case{"Parking", "CarCollider_", 0.25f},
                        Case{"Taxi", "Racing_2", 1}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.target);
    Arena a(c.type, 2);
    ASSERT_TRUE(a.untilStarted());
    auto* car = vehicle<game::RacingController2>(a, "Racing", 1);
    auto* target = a.scene().find(c.target);
    ASSERT_NE(target, nullptr);
    auto* rb = target->getComponent<pg::Rigidbody>();
    const pg::Vec3 forward = car->transform().forward();
    auto speedAlong = [&] { return glm::dot(rb->velocity(), forward); };
    // In the air, so no ground friction eats the push.
    target->transform().setPosition(target->transform().position() + pg::Vec3{0, 6, 0});
    rb->setVelocity({0, 0, 0});
    car->onCollisionEnter(touchBy(*target));
    a.game.frames(2);
    // One step of the force on the body's mass, less a little drag.
    const float expected = 400 * c.share * 0.02f / rb->mass();
    EXPECT_NEAR(speedAlong(), expected, expected * 0.25f);
    a.game.scaledSeconds(0.5);
    const float before = speedAlong();
    car->onCollisionEnter(touchBy(*target));
    a.game.frames(2);
    EXPECT_LE(speedAlong(), before + 1e-4f);
    a.game.scaledSeconds(0.6);
    EXPECT_TRUE(car->canThisCarApplyForce);
  }
}

TEST(FigureTaxi, OneRiderAtATimeOnlyWhileSomeoneWaitsThenTheDropPointOfTheCarsColour) {
  Arena a("Taxi", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* blue = vehicle<game::RacingController2>(a, "Racing", 1);
  auto* red = vehicle<game::RacingController2>(a, "Racing", 2);
  const auto people = a.scene().findAllWithTag("RescueGuys_");
  ASSERT_GE(people.size(), 3u);
  // People drive at 19; each rescue person wears one of the uniforms.
  EXPECT_FLOAT_EQ(blue->soccerPlayerForceFactor, 19);
  EXPECT_FLOAT_EQ(red->soccerPlayerForceFactor, 19);
  for (auto* person : people)
    EXPECT_NE(person->transform().find("SC_Character_WeightLifter")->gameObject().getComponent<pg::SkinnedMeshRenderer>()
                  ->material().mainTexture,
              nullptr);
  const int waiting = blue->totalRescueGuyCount;
  auto visit = [&](game::RacingController2& car, pg::GameObject& o) {
    placeAt(car, o.transform().position());
    a.game.frames(3);
  };

  visit(*blue, *people[0]);
  EXPECT_TRUE(blue->isStealGotMoney);
  EXPECT_EQ(blue->totalRescueGuyCount, waiting - 1);
  EXPECT_FALSE(game::RacingController2::isWaiting(people[0]));
  EXPECT_TRUE(blue->loadedObj->activeSelf());
  EXPECT_FALSE(blue->emptyObj->activeSelf());
  EXPECT_EQ(a.playedOn("customerPickSound", "Racing_1"), 1);
  auto* drop = blue->lastBlueDropPoint.get();
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_EQ(countNamed(a.scene(), "dropOffIndicator"), 1);

  // Loaded: the next person stays where they are.
  visit(*blue, *people[1]);
  EXPECT_EQ(blue->totalRescueGuyCount, waiting - 1);
  EXPECT_TRUE(game::RacingController2::isWaiting(people[1]));
  // Nobody left to fetch: an empty car picks nobody up.
  blue->totalRescueGuyCount = 0;
  visit(*red, *people[2]);
  EXPECT_FALSE(red->isStealGotMoney);
  EXPECT_TRUE(game::RacingController2::isWaiting(people[2]));
  blue->totalRescueGuyCount = waiting - 1;

  visit(*blue, drop->transform().find("boatTrigger_Blue")->gameObject());
  EXPECT_EQ(score(a, Scores::Racing, 1), 1);
  EXPECT_FALSE(blue->isStealGotMoney);
  EXPECT_FALSE(blue->loadedObj->activeSelf());
  EXPECT_TRUE(blue->emptyObj->activeSelf());
  EXPECT_FALSE(drop->activeSelf());
  a.game.scaledSeconds(1.1);
  EXPECT_EQ(countNamed(a.scene(), "dropOffIndicator"), 0);

  // Two empty cars at one person in the same step: one takes them, the count goes down once.
  const int before = blue->totalRescueGuyCount;
  placeAt(*red, people[3]->transform().position() + pg::Vec3{0, -0.4f, 0});
  placeAt(*blue, people[3]->transform().position() + pg::Vec3{0, 0.8f, 0});
  a.game.frames(3);
  EXPECT_EQ(blue->isStealGotMoney + red->isStealGotMoney, 1);
  EXPECT_EQ(blue->totalRescueGuyCount, before - 1);
}

TEST(FigureTaxi, TheRedBotGoesForTheNextPersonAfterADelivery) {
  Arena a("Taxi", 1);
  ASSERT_TRUE(a.untilStarted());
  auto* blue = vehicle<game::RacingController2>(a, "Racing", 1);
  auto* red = vehicle<game::RacingController2>(a, "Racing", 2);
  auto* green = vehicle<game::RacingController2>(a, "Racing", 3);
  EXPECT_EQ(red->nextCheckpointObj.get(), red->firstRescueGuyForTaxiAI.get());
  auto* person = a.scene().findAllWithTag("RescueGuys_").back();
  placeAt(*red, person->transform().position());
  a.game.frames(3);
  ASSERT_TRUE(red->isStealGotMoney);
  auto* drop = blue->lastRedDropPoint.get();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(red->nextCheckpointObj.get(), drop);
  placeAt(*red, drop->transform().find("boatTrigger_Red")->position());
  a.game.frames(3);
  ASSERT_EQ(score(a, Scores::Racing, 2), 1);
  a.game.scaledSeconds(1.0);
  auto* next = red->nextCheckpointObj.get();
  EXPECT_TRUE(game::RacingController2::isWaiting(next));
  const pg::Vec3 toNext = next->transform().position() - red->transform().position();
  const pg::Vec2 aim = red->lastDirectionsFor_AI_Player;
  EXPECT_GT(glm::dot(glm::normalize(pg::Vec2{toNext.x, toNext.z}), aim), 0.9f);
  // Only the Red car has a bot driver in Taxi.
  EXPECT_EQ(green->lastDirectionsFor_AI_Player, pg::Vec2(0, 0));
}

TEST(FigureMotoCross, ABikeThatLeftTheArenaIsDownForGood) {
  Arena a("MotoCross", 1);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(1.0);
  auto* bike = vehicle<game::MotoCrossController>(a, "MotoCross", 2);
  ASSERT_NE(bike->lastDirectionsFor_AI_Player, pg::Vec2(0, 0));
  placeAt(*bike, {0, 1, 200});
  a.game.frames(3);
  EXPECT_FALSE(bike->sumoActive);
  EXPECT_TRUE(bike->m_Rigidbody->isKinematic());
  EXPECT_TRUE(bike->deathParticleFX->activeSelf());
  const pg::Vec3 down = bike->transform().position();
  a.game.scaledSeconds(4.0);
  EXPECT_NEAR(glm::length(bike->transform().position() - down), 0, 1e-4f);
  EXPECT_FALSE(bike->sumoActive);
}

// A person steers straight off the ring: the vehicle drops off the edge, dies
// as it leaves "ColSphere" and is out for the rest of the game (no respawn,
// button dimmed) while the bots race on. On the walled lots the same drive
// ends against the wall, still in play.
TEST(FigureVehicleArena, DrivingOffTheRingIsOutForTheRestOfTheGameAndTheLotWallsHold) {
  struct Case {
    const char* type;
    const char* prefix;
    bool canLeave;
    bool frozen;  // a dead car or bike stays where it died; a dead truck keeps falling
  };
  const Case cases[] = {{"Racing", "Racing", true, true},          {"MotoCross", "MotoCross", true, true},
                        {"MonsterTrucks", "MonsterTrucks", true, false}, {"Parking", "Racing", false, false},
                        {"Taxi", "Racing", false, false},           {"Derby", "MonsterTrucks", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 1);
    ASSERT_TRUE(a.untilStarted());
    auto* blue = vehicle(a, c.prefix, 1);
    testing_support::UiDriver ui(a.game);
    // Away from the middle of the ring (or the lot), as the camera shows it.
    const pg::Vec3 from = blue->transform().position();
    const pg::Vec2 out = glm::normalize(pg::Vec2{from.x, from.z});
    ASSERT_TRUE(ui.pushStick("Joystick_Blue", out));
    a.game.stepUntil([&] { return !blue->sumoActive; }, 60 * 12);
    ASSERT_EQ(blue->sumoActive, !c.canLeave);
    if (!c.canLeave) {
      const pg::Vec3 at = blue->transform().position();
      EXPECT_GT(at.y, 0);
      EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 31);
      continue;
    }
    const pg::Vec3 down = blue->transform().position();
    a.game.scaledSeconds(5.0);
    EXPECT_FALSE(blue->sumoActive);
    EXPECT_TRUE(blue->deathParticleFX->activeSelf());
    EXPECT_FLOAT_EQ(game::fx::spriteColor(blue->tankControlButton.get()).a, 0.35f);
    if (c.frozen) EXPECT_NEAR(glm::length(blue->transform().position() - down), 0, 1e-4f);
    else EXPECT_LT(blue->transform().position().y, down.y);  // not put back at its start
    EXPECT_TRUE(vehicle(a, c.prefix, 2)->sumoActive);
    EXPECT_TRUE(ui.releaseStick("Joystick_Blue"));
  }
}

TEST(FigureMonsterTrucks, AChainsawLeavesAWreckOnceAndTheTruckComesBackAtItsStart) {
  Arena a("MonsterTrucks", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* truck = vehicle<game::MonsterTruckController>(a, "MonsterTrucks", 1);
  const pg::Vec3 start = truck->SumoStartPosition;
  truck->checkPoints[0] = true;
  truck->aimAt(1);
  const auto saws = [&] {
    std::vector<pg::GameObject*> out;
    for (auto& o : a.scene().objects())
      if (o->name == "Chainsaw") out.push_back(o.get());
    return out;
  }();
  ASSERT_GE(saws.size(), 2u);
  placeAt(*truck, saws[0]->transform().position() + pg::Vec3{0, 0.8f, 1.9f});
  a.game.frames(3);
  ASSERT_TRUE(truck->isStealDead);
  EXPECT_FALSE(truck->sumoActive);
  EXPECT_FALSE(truck->checkPoints[0]);
  EXPECT_EQ(truck->nextCheckpointObj.get(), truck->checkpointObjList[0].get());
  auto* wreck = a.scene().find("SR_Veh_MonsterTruck(Clone)");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->transform().parent(), nullptr);
  EXPECT_NEAR(wreck->transform().localScale().x, 1.146734f, 1e-5f);
  ASSERT_NE(wreck->getComponent<pg::Rigidbody>(), nullptr);
  EXPECT_FALSE(wreck->getComponent<pg::Rigidbody>()->isKinematic());
  for (const char* w : {"FL", "FR", "RL", "RR"}) {
    const std::string name = std::string("SR_Veh_MonsterTruck_Wheel_") + w;
    int loose = 0;
    for (auto& o : a.scene().objects())
      loose += o->name == name && !o->transform().parent() && o->getComponent<pg::Rigidbody>();
    EXPECT_EQ(loose, 1) << name;
  }
  EXPECT_GT(truck->transform().find("SR_Veh_MonsterTruck")->localPosition().y, 4999.0f);
  const int hurts = a.playedOn("hitHurtSound", "MonsterTrucks_1");

  // A second saw within the 3 s: no second death, no second wreck.
  a.game.scaledSeconds(1.0);
  truck->onCollisionEnter(touchBy(*saws[1]));
  a.game.frames(2);
  EXPECT_EQ(countNamed(a.scene(), "SR_Veh_MonsterTruck(Clone)"), 1);
  EXPECT_EQ(a.playedOn("hitHurtSound", "MonsterTrucks_1"), hurts);

  a.game.scaledSeconds(2.2);
  EXPECT_EQ(countNamed(a.scene(), "SR_Veh_MonsterTruck(Clone)"), 0);
  for (auto& o : a.scene().objects()) {
    if (o->name == "SR_Veh_MonsterTruck_Wheel_FL" && !o->isDestroyed()) {
      EXPECT_NE(o->transform().parent(), nullptr);
    }
  }
  EXPECT_FALSE(truck->isStealDead);
  EXPECT_TRUE(truck->sumoActive);
  EXPECT_LT(glm::length(truck->transform().position() - start), 0.5f);
  EXPECT_NEAR(glm::length(truck->transform().find("SR_Veh_MonsterTruck")->localPosition()), 0, 1e-5f);
  EXPECT_NEAR(truck->transform().find("shadow_")->localPosition().y, 0.55f, 1e-5f);
}

TEST(FigureDerby, AWreckCutTwiceInOneStepScoresOnceAndPushesWaitOutTheirLocks) {
  Arena a("Derby", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* truck = vehicle<game::MonsterTruckController>(a, "MonsterTrucks", 2);
  auto* wreck = truck->thisCarSet[0].get();
  auto* saw = truck->transform().find("Chainsaw");
  ASSERT_NE(saw, nullptr);
  auto* cars = wreck->getComponent<game::derbyCrashedCars>();
  // Two saws in the same step: both contacts arrive before the wreck goes at the end of the frame.
  cars->onCollisionEnter(touchBy(saw->gameObject()));
  cars->onCollisionEnter(touchBy(saw->gameObject()));
  EXPECT_EQ(score(a, Scores::MonsterTrucks, 2), 1);
  EXPECT_EQ(a.playedOn("blowSound", "MonsterTrucks_SoundSource"), 1);
  EXPECT_EQ(countNamed(a.scene(), "wreckBurst(Clone)"), 1);
  a.game.frames(1);
  EXPECT_FALSE(truck->thisCarSet[0]);

  // A wall bounces a wreck back in, a truck shoves it; each then waits out its lock.
  auto* other = truck->thisCarSet[1].get();
  auto* rb = other->getComponent<pg::Rigidbody>();
  auto* otherCars = other->getComponent<game::derbyCrashedCars>();
  auto crashSounds = [&] {
    int n = 0;
    for (const auto& clip : truck->carCrashSounds) n += a.playedOn(clip, "MonsterTrucks_SoundSource");
    return n;
  };
  struct Push {
    const char* by;
    pg::Vec3 direction;  // zero: the pusher's forward
    float force, lock;
    int sounds;
  };
  for (const Push& p : {Push{"collider_Left", {1, 0, 0}, 2000, 1.0f, 1}, Push{"MonsterTrucks_1", {}, 400, 0.5f, 0}}) {
    SCOPED_TRACE(p.by);
    auto* pusher = a.scene().find(p.by);
    const pg::Vec3 dir = glm::length(p.direction) > 0 ? p.direction : pusher->transform().forward();
    // In the air, so no ground friction eats the push; one step of the force on the wreck's mass.
    const float expected = p.force * 0.02f / rb->mass();
    auto shove = [&] {
      other->transform().setPosition(other->transform().position() + pg::Vec3{0, 6, 0});
      rb->setVelocity({0, 0, 0});
      otherCars->onCollisionEnter(touchBy(*pusher));
      a.game.frames(2);
      return glm::dot(rb->velocity(), dir);
    };
    const int sounds = crashSounds();
    EXPECT_NEAR(shove(), expected, expected * 0.25f);
    a.game.scaledSeconds(p.lock * 0.6f);
    EXPECT_NEAR(shove(), 0, 1e-3f);
    EXPECT_EQ(crashSounds(), sounds + p.sounds);
    a.game.scaledSeconds(p.lock * 0.5f);
    EXPECT_NEAR(shove(), expected, expected * 0.25f);
  }
}

TEST(FigureDerby, ABotWhoseWrecksAreGoneKeepsItsLastDirection) {
  Arena a("Derby", 1);
  ASSERT_TRUE(a.untilStarted());
  a.game.scaledSeconds(0.5);
  auto* truck = vehicle<game::MonsterTruckController>(a, "MonsterTrucks", 3);
  // Its set emptied while the wrecks stay: cutting them all would end the hunt.
  truck->thisCarSet.clear();
  truck->nextCheckpointObj = {};
  a.game.frames(2);
  EXPECT_EQ(truck->nextCheckpointObj.get(), nullptr);
  const pg::Vec2 aim = truck->lastDirectionsFor_AI_Player;
  ASSERT_GT(glm::length(aim), 0.9f);
  a.game.scaledSeconds(1.0);
  EXPECT_EQ(truck->lastDirectionsFor_AI_Player, aim);
  EXPECT_TRUE(truck->sumoActive);
  const pg::Vec3 v = truck->m_Rigidbody->velocity();
  EXPECT_GT(glm::dot(pg::Vec2{v.x, v.z}, aim), 1.0f);
}

// Each game's bot force by difficulty, for the seats its bots drive.
TEST(FigureVehicleBots, DriveWithTheirGamesForceForTheDifficulty) {
  struct Case {
    const char* type;
    const char* prefix;
    int seat;
    std::array<float, 3> force;  // easy, normal, hard
    bool drives;
  };
  const std::vector<Case> cases{{"Racing", "Racing", 3, {42, 44, 46}, true},
                                {"Parking", "Racing", 4, {25, 27.5f, 29}, true},
                                {"Taxi", "Racing", 2, {18, 19, 20}, true},
                                {"Taxi", "Racing", 3, {10, 10, 10}, false},
                                {"MotoCross", "MotoCross", 2, {38, 42, 46}, true},
                                {"MonsterTrucks", "MonsterTrucks", 4, {36, 40, 44}, true},
                                {"Derby", "MonsterTrucks", 3, {36, 40, 44}, true}};
  for (const Case& c : cases)
    for (int status = 0; status < 3; ++status) {
      SCOPED_TRACE(std::string(c.type) + " seat " + std::to_string(c.seat) + " status " + std::to_string(status));
      Arena a(c.type, 1, [&](pg::Preferences& p) { p.setInt("currentSelectedBots_Status", status); });
      ASSERT_TRUE(a.untilStarted());
      // Past the longest first pause (easy, keys 0.15 and 1.25).
      a.game.scaledSeconds(2.5);
      auto* v = vehicle(a, c.prefix, c.seat);
      EXPECT_FLOAT_EQ(v->soccerPlayerForceFactor, c.force[static_cast<size_t>(status)]);
      EXPECT_EQ(glm::length(v->lastDirectionsFor_AI_Player) > 0.5f, c.drives);
    }
}

// One person against bots, nothing pressed: each vehicle game ends by its own rule, counted and paid.
TEST(FigureVehicleLongRun, EachGameEndsByItselfWithOnePerson) {
  struct Case {
    const char* type;
    Scores scores;
    int winScore;  // 0: the game ends when nothing is left, or at the clock
  };
  for (const Case& c : {Case{"Racing", Scores::Racing, 3}, Case{"MotoCross", Scores::MotoCross, 3},
                        Case{"Parking", Scores::Racing, 10}, Case{"MonsterTrucks", Scores::MonsterTrucks, 1},
                        Case{"Taxi", Scores::Racing, 0}, Case{"Derby", Scores::MonsterTrucks, 0}}) {
    SCOPED_TRACE(c.type);
    Arena a(c.type, 1);
    ASSERT_TRUE(a.game.stepUntil([&] { return a.gc->endReported(); }, 60 * 150));
    const game::Seat* w = game::seatByName(a.gc->winner());
    if (c.winScore) {
      // The first seat at the win score takes it, before the clock.
      ASSERT_NE(w, nullptr) << a.gc->winner();
      EXPECT_EQ(score(a, c.scores, w->index), c.winScore);
      EXPECT_GT(a.gc->gameTime, 0);
      for (int seat = 1; seat <= 4; ++seat) {
        if (seat != w->index) {
          EXPECT_LT(score(a, c.scores, seat), c.winScore);
        }
      }
    } else {
      bool left = false;
      if (std::string(c.type) == "Derby") {
        // The first colour to have all its wrecks cut wins the hunt at once.
        ASSERT_NE(w, nullptr) << a.gc->winner();
        EXPECT_GT(a.gc->gameTime, 0);
        for (auto* wreck : a.scene().findComponents<game::derbyCrashedCars>())
          EXPECT_NE(wreck->thisColorCar, w->name);
        a.game.scaledSeconds(1);
        EXPECT_EQ(score(a, c.scores, w->index), 4);
        for (int seat = 1; seat <= 4; ++seat)
          if (seat != w->index) {
            EXPECT_LT(score(a, c.scores, seat), 4) << "seat " << seat;
          }
      } else {
        auto* blue = vehicle<game::RacingController2>(a, "Racing", 1);
        left = blue->totalRescueGuyCount > 0;
      }
      // Ended early only with nothing left to do.
      EXPECT_TRUE(!left || a.gc->gameTime == 0);
    }
    a.game.scaledSeconds(3);
    EXPECT_EQ(a.prefs().getInt("playedGameCount"), 1);
    EXPECT_EQ(a.prefs().getInt(std::string(game::figures::byType(c.type)->playedCounter)), 1);
    EXPECT_EQ(a.prefs().getInt("currentGold_"), 125);
    nlohmann::json out;
    scenes::describeResult(a.game.engine(), out);
    EXPECT_EQ(out["match"]["gameOver"], true);
  }
}
