// The push duels and the carry figures on their real scenes: the press rhythm,
// the balloon, the rope's line, boat deliveries and ball pick-ups, and the
// template's timed death.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/FigureReferee.h"
#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "minigames/PushCarsController.h"
#include "minigames/PushCarsController2.h"
#include "match/MatchMaps.h"
#include "scenes/SceneCatalog.h"
#include "tests/minigames/MinigameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/core/Preferences.h"
#include "platform/render/MeshRenderer.h"
#include "match/MatchFx.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

namespace {

game::PushCarsController* duelFigure(Arena& a, int seat) {
  auto* o = a.scene().find("PushCars_" + std::to_string(seat));
  return o ? o->getComponent<game::PushCarsController>() : nullptr;
}

pg::Collision touching(pg::GameObject* o) {
  pg::Collision c;
  c.gameObject = o;
  c.collider = o->getComponent<pg::Collider>();
  return c;
}

}  // namespace

TEST(PushDuel, APressMovesTheFigureUntilFourTenthsAfterTheLastPress) {
  Arena a("PushCars", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 1);
  auto* rb = f->m_Rigidbody.get();
  const auto running = [&] { return f->a->getFloat("Speed_f") > 0.5f; };
  // Friction alone stops one press's shove sooner; the walk pose shows the stop timer.
  f->moveTank();
  a.game.scaledSeconds(0.2);
  EXPECT_GT(rb->velocity().x, 0.01f);
  f->moveTank();  // a press within 0.4 s restarts the timer
  a.game.scaledSeconds(0.35);
  EXPECT_TRUE(running());
  a.game.scaledSeconds(0.1);  // held all along, no new press: stopped 0.4 s after the last one
  EXPECT_FALSE(running());
  EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-4f);
  a.game.scaledSeconds(0.05);
  f->moveTank();
  a.game.frames(2);
  EXPECT_TRUE(running());
  EXPECT_GT(rb->velocity().x, 0.01f);
}

TEST(PushDuel, FivePumpsGrowTheBalloonByFiveAndThreeQuarters) {
  Arena a("PumpUp", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 2);
  const pg::Vec3 start = f->thisBalloonScale;
  for (int i = 0; i < 5; ++i) {
    f->moveTank();
    f->stopTank();
    a.game.scaledSeconds(0.25);
  }
  EXPECT_NEAR(f->thisBalloonScale.x - start.x, 5.75f, 1e-3f);
  EXPECT_NEAR(f->thisBalloon->transform().localScale().z - start.z, 5.75f, 1e-3f);
}

TEST(PushDuel, TheBalloonThatPopsWinsAndVanishesAlsoWhenMuted) {
  Arena a("PumpUp", 2, [](pg::Preferences& p) { p.setInt("effectToggleStatus", 1); });
  ASSERT_TRUE(a.untilStarted());
  auto* f = duelFigure(a, 2);
  f->pumpsToPop = 3;
  for (int i = 0; i < 3; ++i) {
    f->moveTank();
    a.game.scaledSeconds(0.25);
  }
  a.game.frames(2);
  EXPECT_EQ(a.gc->winner(), "Red");
  EXPECT_FALSE(f->thisBalloon->getComponent<pg::MeshRenderer>()->enabled());
}

// The duel's cars race for their side (Blue and Green against Red and Yellow):
// a side wins once every car of it in play is home.
TEST(PushDuel, ASideWinsOnceAllItsCarsInPlayAreHome) {
  struct Case {
    int people;
    std::vector<std::string> arrivals;  // cars into the finish, in order
    size_t decidingArrival;             // the one that ends the duel
    std::string winner;
  };
  for (const Case& c : {Case{1, {"Green", "Red", "Blue", "Yellow"}, 2, "Blue"},
                        Case{1, {"Red", "Blue", "Yellow", "Green"}, 2, "Red"},
                        Case{2, {"Red"}, 0, "Red"}}) {
    SCOPED_TRACE(c.people);
    Arena a("PushCars", c.people);
    ASSERT_TRUE(a.untilStarted());
    auto* finish = a.scene().find("finishTrigger")->getComponent<pg::Collider>();
    for (size_t i = 0; i < c.arrivals.size(); ++i) {
      auto* car = a.scene().find("SR_Veh_MuscleCar_" + c.arrivals[i])->getComponent<game::PushCarsController2>();
      car->onTriggerEnter(*finish);
      a.game.frames(2);
      EXPECT_EQ(a.gc->winner(), i < c.decidingArrival ? "" : c.winner) << "after " << c.arrivals[i];
    }
  }
}

TEST(PushDuel, TheGreenFigureOnTheRopesLineLosesForBlueAndRedWinsOnce) {
  Arena a("PullTheRope", 1);
  ASSERT_TRUE(a.untilStarted());
  auto* green = duelFigure(a, 3);
  auto* line = a.scene().find("dead_Collider");
  ASSERT_NE(line, nullptr);
  green->onCollisionEnter(touching(line));
  duelFigure(a, 2)->onCollisionEnter(touching(line));  // the game is over: no second end
  a.game.scaledSeconds(2);
  EXPECT_TRUE(a.gc->pushCarsGameOver);
  EXPECT_EQ(a.gc->winner(), "Red");
  EXPECT_EQ(a.prefs().getInt("pushCarsPlayedCount"), 1);
}

TEST(CarryFigure, RedDeliveringAtGreensBoatScoresForGreenAndThrowsAGreenChickenOnce) {
  Arena a("Chicken", 3);
  ASSERT_TRUE(a.untilStarted());
  auto* red = a.figure<game::ChickenController>(2);
  auto* boat = a.scene().find("boatTrigger_Green");
  ASSERT_NE(boat, nullptr);
  a.prefs().setInt("joystickRed_isPressed", 1);
  const size_t before = a.scene().findAllWithTag("Chickens_").size();
  red->isStealGotMoney = true;
  red->onTriggerStay(*boat->getComponent<pg::Collider>());
  a.game.frames(1);
  EXPECT_EQ(a.gc->chicken3_Score, 1);
  EXPECT_EQ(a.gc->chicken2_Score, 0);
  const auto chickens = a.scene().findAllWithTag("Chickens_");
  ASSERT_EQ(chickens.size(), before + 1);
  pg::GameObject* thrown = chickens.back();
  EXPECT_EQ(thrown->name, "Chicken_");
  const pg::Vec3 v = thrown->getComponent<pg::Rigidbody>()->velocity();
  // Green's throw is (2500, 500, 2250): more along x than z.
  EXPECT_NEAR(v.x / v.z, 2500.0f / 2250.0f, 0.02f);
  EXPECT_GT(v.y, 0);
  // Within the second that follows, another delivery does nothing.
  red->isStealGotMoney = true;
  a.game.scaledSeconds(0.5);
  a.prefs().setInt("joystickRed_isPressed", 1);  // the stick clears it each frame it is up
  red->onTriggerStay(*boat->getComponent<pg::Collider>());
  EXPECT_EQ(a.gc->chicken3_Score, 1);
  EXPECT_TRUE(red->isStealGotMoney);
}

TEST(CarryFigure, ABasketballPersonScoresOnlyWhilePressingAndAHolderIgnoresBalls) {
  Arena a("Basketball", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* red = a.figure<game::BasketballController>(2);
  auto* basket = a.scene().find("boatTrigger_Blue")->getComponent<pg::Collider>();
  red->isStealGotMoney = true;
  red->onTriggerStay(*basket);
  EXPECT_EQ(a.gc->basketball1_Score, 0);
  a.prefs().setInt("joystickRed_isPressed", 1);
  red->onTriggerStay(*basket);
  a.game.frames(1);
  EXPECT_EQ(a.gc->basketball1_Score, 1);
  EXPECT_FALSE(red->isStealGotMoney);

  // Holding a ball, a figure runs through another and leaves it lying.
  // Once the shot's lock is over, holding a ball, a figure runs through another and leaves it lying;
  // empty-handed it takes it. The person's stick clears the pressed key each frame it is up, and
  // the figure leaves its own basket first, where holding and pressing would shoot again.
  a.game.scaledSeconds(1.1);
  const pg::Vec3 p = red->transform().position();
  red->transform().setPosition({6, p.y, -1});
  a.game.frames(2);
  pg::Ref<pg::GameObject> ball(a.scene().find("BasketballBalls_"));
  ASSERT_TRUE(ball);
  red->isStealGotMoney = true;
  a.prefs().setInt("joystickRed_isPressed", 1);
  red->onCollisionEnter(touching(ball.get()));
  a.game.frames(1);
  ASSERT_TRUE(ball);
  red->isStealGotMoney = false;
  a.prefs().setInt("joystickRed_isPressed", 1);
  red->onCollisionEnter(touching(ball.get()));
  a.game.frames(1);
  EXPECT_TRUE(red->isStealGotMoney);
  EXPECT_FALSE(ball);
}

TEST(FigureTemplate, ATimedDeathActsOnceAndTheRespawnRestoresTheButtonOnlyWithPeople) {
  for (int people : {1, 2}) {
    SCOPED_TRACE(people);
    Arena a("Basketball", people);
    ASSERT_TRUE(a.untilStarted());
    auto* f = a.figure<game::BasketballController>(1);
    f->isStealGotMoney = true;
    f->startCoroutine("BasketballerGrabBallLoopNum");
    const int hurtBefore = static_cast<int>(a.sounds().played("hitHurtSound").size());
    f->deadSteal();
    a.game.scaledSeconds(1);
    f->deadSteal();
    EXPECT_EQ(static_cast<int>(a.sounds().played("hitHurtSound").size()) - hurtBefore, 2);  // one death, two clips
    EXPECT_FALSE(f->isStealGotMoney);
    // Dead, the ball's bounce has stopped.
    const int bounces = a.playedOn("basketballerGrabBallSound", "Basketball_1");
    a.game.scaledSeconds(1.5);
    EXPECT_EQ(a.playedOn("basketballerGrabBallSound", "Basketball_1"), bounces);
    a.game.scaledSeconds(0.7);
    EXPECT_TRUE(f->sumoActive);
    EXPECT_FALSE(f->isStealDead);
    const float alpha = game::fx::spriteColor(f->tankControlButton.get()).a;
    EXPECT_FLOAT_EQ(alpha, people == 1 ? 0.35f : 1.0f);
  }
}

TEST(PushCarsLanes, OfTwoCarsAtTheFinishTheFirstWins) {
  testing_support::TestGame g;
  auto* gc = minigame_test::loadMap(g, game::maps::PushCars, 4);
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 900));
  auto* finish = g.scene().find("finishTrigger")->getComponent<pg::Collider>();
  for (const char* car : {"Car_Green", "Car_Blue"})
    g.scene().find(car)->getComponent<game::PushCarsController2>()->onTriggerEnter(*finish);
  g.frames(2);
  EXPECT_TRUE(gc->gameController_GameOver);
  EXPECT_EQ(gc->winner(), "Green");
}

TEST(CarryFigure, TwoPeopleLeaveTheAbsentSeatsWithoutFigureOrBoat) {
  for (const char* type : {"Chicken", "Basketball"}) {
    SCOPED_TRACE(type);
    Arena a(type, 2);
    a.game.frames(2);  // the referee switches seats off on its first frame
    for (const auto& s : game::seats()) {
      const bool plays = s.index <= 2;
      EXPECT_EQ(a.figure(s.index)->gameObject().activeSelf(), plays) << s.name;
      auto* boat = a.scene().findIncludingInactive("boatTrigger_" + std::string(s.name));
      ASSERT_NE(boat, nullptr);
      EXPECT_EQ(boat->activeSelf(), plays) << s.name;
    }
  }
}

TEST(PushCarryScenes, HoldEveryObjectTheirGamesFindByNameOrTag) {
  struct Case {
    std::string scene;
    bool map;  // a multi-seat map, loaded as a tile hands it over
    std::vector<std::string> names;
    std::vector<std::string> tags;
  };
  const auto perSeat = [](const std::string& prefix, bool byName) {
    std::vector<std::string> out;
    for (const auto& s : game::seats()) out.push_back(prefix + (byName ? std::string(s.name) : std::to_string(s.index)));
    return out;
  };
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> duel{"_Scene"};
  const std::vector<Case> cases{
      {"PushCars", false, with(with(duel, perSeat("PushCars_", false)), with(perSeat("SR_Veh_MuscleCar_", true), {"finishTrigger"})), {}},
      {"PumpUp", false, with(duel, perSeat("PushCars_", false)), {}},
      {"PullTheRope", false, with(with(duel, perSeat("PushCars_", false)), {"dead_Collider", "Rope_1_4Player", "Rope_2", "Rope_3"}), {}},
      {"Chicken", false, with(with(with(duel, {"ColSphere"}), perSeat("Chicken_", false)), with(perSeat("boatTrigger_", true), {"Chicken_"})), {"Chickens_"}},
      {"Basketball", false,
       with(with(with(duel, {"ColSphere"}), perSeat("Basketball_", false)), with(perSeat("boatTrigger_", true), {"BasketballBalls_"})),
       {"BasketballBalls_"}},
      {std::string(game::maps::PushCars), true,
       with(with(perSeat("Car_", true), perSeat("Steal_", false)), {"SI_ArrowIcon", "finishTrigger"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    testing_support::TestGame g;
    if (c.map) {
      minigame_test::loadMap(g, c.scene, 4);
    } else {
      g.prefs().setString("gameType", c.scene);
      g.prefs().setInt("playerCount", 4);
      g.load(c.scene);
    }
    g.frames(2);
    for (const auto& n : c.names) EXPECT_NE(g.scene().findIncludingInactive(n), nullptr) << n;
    for (const auto& t : c.tags) EXPECT_FALSE(g.scene().findAllWithTag(t).empty()) << t;
  }
  // Each lane car carries its seat's Steal object and arrow; each balloon seat has its balloon.
  testing_support::TestGame g;
  minigame_test::loadMap(g, game::maps::PushCars, 4);
  for (const auto& s : game::seats()) {
    auto* car = g.scene().find("Car_" + std::string(s.name));
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->transform().find("Steal_" + std::to_string(s.index) + "/SI_ArrowIcon"), nullptr) << s.name;
  }
  Arena pump("PumpUp", 4);
  pump.game.frames(2);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_NE(duelFigure(pump, seat)->thisBalloon.get(), nullptr) << seat;
}

// One person, nothing pressed: the bots play each game to its end, counted once.
TEST(PushCarryLongRun, BasketballEndsAtItsClockWithTheBotsPointsAndTheRopeAtItsLine) {
  {
    Arena a("Basketball", 1);
    a.game.scaledSeconds(140);  // the 90-s clock runs in real seconds, the game at 1.4
    nlohmann::json out;
    scenes::describeResult(a.game.engine(), out);
    const auto& m = out["match"];
    EXPECT_EQ(m["gameOver"], true);
    EXPECT_EQ(m["gameTime"], 0);
    int botPoints = 0;
    for (int seat = 2; seat <= 4; ++seat) botPoints += m["scores"][static_cast<size_t>(seat - 1)].get<int>();
    EXPECT_GT(botPoints, 0);
    // The person presses nothing; a bot carrying a ball through Blue's basket scores for Blue.
    EXPECT_LT(m["scores"][0].get<int>(), botPoints);
    EXPECT_EQ(m["winner"], a.scene().findComponent<game::FigureReferee>()->timeUpWinner());
    EXPECT_EQ(a.prefs().getInt("basketballPlayedCount"), 1);
  }
  {
    Arena a("PullTheRope", 1);
    a.game.scaledSeconds(100);
    EXPECT_TRUE(a.gc->pushCarsGameOver);
    EXPECT_GT(a.gc->gameTime, 0) << "the rope's line, not the clock, ended it";
    EXPECT_TRUE(a.gc->winner() == "Blue" || a.gc->winner() == "Red") << a.gc->winner();
    EXPECT_EQ(a.prefs().getInt("pushCarsPlayedCount"), 1);
  }
}
