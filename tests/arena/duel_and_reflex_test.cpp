// The tank and warship duels, the turret, the Reflex swing and the Run
// runner, played in their scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/GunnerController.h"
#include "arena/ReflexController.h"
#include "arena/RunController.h"
#include "arena/TankBullet.h"
#include "arena/TankController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/ui/Sprite.h"
#include "scenes/SceneCatalog.h"
#include "match/MatchFx.h"
#include "scenes/arena/FigureArena.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

namespace {

game::TankController* tank(Arena& a, const std::string& name) {
  return a.scene().find(name)->getComponent<game::TankController>();
}
int shownIcons(game::TankController& t) {
  int n = 0;
  for (auto& icon : t.ammoUIs) n += icon->activeSelf();
  return n;
}

}  // namespace

TEST(TankDuel, MagazineFiresFiveAndReloadsOneRoundPerHalfSecondAfterTheLast) {
  Arena a("Tanks", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* t = tank(a, "Tank_1");
  a.sounds().clear();
  double fifth = 0;
  for (int i = 1; i <= 5; ++i) {
    fifth = a.game.time().time();
    t->moveTank();
    t->stopTank();
    a.game.scaledSeconds(0.05);
    EXPECT_EQ(t->currentAmmoCount, 5 - i);
    EXPECT_EQ(shownIcons(*t), 5 - i);
    EXPECT_FALSE(t->ammoUIs[static_cast<size_t>(5 - i)]->activeSelf());
  }
  EXPECT_EQ(a.playedOn("tankFiring", "Tank_1"), 5);
  const int walks = a.playedOn("tankWalkSound", "Tank_1");
  // Empty: drives and recoils, no shot and no engine clip.
  const pg::Vec3 before = tank(a, "Tank_1")->m_Rigidbody->velocity();
  t->moveTank();
  a.game.frames(2);
  EXPECT_EQ(t->currentAmmoCount, 0);
  EXPECT_EQ(a.playedOn("tankFiring", "Tank_1"), 5);
  EXPECT_EQ(a.playedOn("tankWalkSound", "Tank_1"), walks);
  EXPECT_GT(glm::length(tank(a, "Tank_1")->m_Rigidbody->velocity() - before), 0.5f);
  t->stopTank();
  // One round back 0.5 s after the last shot, then one per 0.5 s.
  const double frame = 1.4 / 60 + 1e-3;
  for (int round = 1; round <= 5; ++round) {
    ASSERT_TRUE(a.game.stepUntil([&] { return t->currentAmmoCount == round; }, 200));
    // Each wait ends on the frame after it runs out.
    EXPECT_NEAR(a.game.time().time() - fifth, 0.5 * round, frame * round) << round;
    EXPECT_EQ(shownIcons(*t), round);
  }
}

TEST(TankDuel, ShotAndRecoilArePushesAloneWhereverTheTankStands) {
  // Far from the origin the shot flies as it does at the origin.
  std::vector<float> speeds;
  for (pg::Vec3 at : {pg::Vec3{0, 0, 0}, pg::Vec3{100, 0, 100}}) {
    Arena a("Tanks", 2);
    ASSERT_TRUE(a.untilStarted());
    auto* t = tank(a, "Tank_2");
    t->gameObject().transform().setPosition(at);
    t->gameObject().transform().setEulerAngles({0, 0, 0});
    t->m_Rigidbody->setPosition(at);
    t->m_Rigidbody->setRotation(pg::identityQuat());
    a.game.frames(1);
    const pg::Vec3 back = -t->transform().forward();
    auto* round = t->bulletPrefab.get();
    t->moveTank();
    t->stopTank();
    a.game.frames(2);
    auto* rb = round->getComponent<pg::Rigidbody>();
    // Along the barrel (−forward) only.
    EXPECT_GT(glm::dot(glm::normalize(rb->velocity()), back), 0.99f);
    speeds.push_back(glm::length(rb->velocity()));
    // The recoil pushes the tank forward.
    EXPECT_GT(glm::dot(t->m_Rigidbody->velocity(), -back), 0.5f);
  }
  EXPECT_NEAR(speeds[0], speeds[1], 0.5f);
}

// A round from `shooter`'s barrel, put at `at` flying with `v`.
pg::Ref<pg::GameObject> roundAt(Arena& a, const std::string& shooter, pg::Vec3 at, pg::Vec3 v) {
  auto* t = tank(a, shooter);
  pg::Ref<pg::GameObject> round(t->bulletPrefab.get());
  t->moveTank();
  t->stopTank();
  a.game.frames(1);  // fired: the body now flies on its own
  round->transform().setPosition(at);
  auto* rb = round->getComponent<pg::Rigidbody>();
  rb->setPosition(at);
  rb->setVelocity(v);
  return round;
}

TEST(TankDuel, HitRules) {
  struct Case {
    const char* what;
    const char* type;
    const char* shooter;
    pg::Vec3 at, v;
    const char* target;  // object the round flies into
    bool roundGoes, targetGoes;
  };
  const std::vector<Case> cases{
      {"wall", "Tanks", "Tank_1", {0, 0, -12}, {0, 0, -40}, "TankMapWall", true, false},
      {"crate goes with it", "Tanks", "Tank_1", {0, 0, 4}, {0, 0, 40}, "TankMapCrate", true, true},
      {"chainsaw", "Tanks", "Tank_1", {4, 0, 8}, {0, 0, 40}, "Chainsaw", true, false},
      {"another tank", "Tanks", "Tank_1", {-20, 0, -4}, {0, 0, -40}, "Tank_3", true, false},
      {"its own tank", "Tanks", "Tank_1", {-20, 0, 4}, {0, 0, 40}, "Tank_1", true, false},
      {"a warship", "WarShips", "WarShips_1", {-20, 0, -4}, {0, 0, -40}, "WarShips_3", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a(c.type, 4);
    ASSERT_TRUE(a.untilStarted());
    pg::Ref<pg::GameObject> target(a.scene().find(c.target));
    ASSERT_TRUE(target);
    auto round = roundAt(a, c.shooter, c.at, c.v);
    auto* fx = round->getComponent<game::TankBullet>()->shootParticle.get();
    a.game.scaledSeconds(0.5);
    EXPECT_EQ(!round, c.roundGoes);
    EXPECT_EQ(!target, c.targetGoes);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform().parent(), nullptr);
    if (auto* hit = target ? target->getComponent<game::TankController>() : nullptr) {
      EXPECT_FALSE(hit->tankActive);
      EXPECT_NEAR(game::fx::spriteColor(hit->tankControlButton.get()).a, 0.07f, 1e-4f);
      // A wreck of a warship loses its collider; a tank's keeps it.
      EXPECT_EQ(hit->gameObject().getComponent<pg::BoxCollider>()->enabled(), std::string(c.type) == "Tanks");
    }
  }
}

TEST(TankDuel, TwoRoundsBothExplodeAndChainsawsSpareWarships) {
  Arena a("Tanks", 4);
  ASSERT_TRUE(a.untilStarted());
  auto r1 = roundAt(a, "Tank_1", {-3, 0, 4}, {20, 0, 0});
  auto r2 = roundAt(a, "Tank_2", {3, 0, 4}, {-20, 0, 0});
  a.game.scaledSeconds(0.5);
  EXPECT_FALSE(r1);
  EXPECT_FALSE(r2);
  // A tank driven into a chainsaw is wrecked.
  auto* t = tank(a, "Tank_4");
  t->gameObject().transform().setPosition({4, 0, 9});
  tank(a, "Tank_4")->m_Rigidbody->setVelocity({0, 0, 8});
  a.game.scaledSeconds(0.6);
  EXPECT_FALSE(t->tankActive);

  Arena w("WarShips", 4);
  ASSERT_TRUE(w.untilStarted());
  auto* saw = scenes::arena::buildWall(w.scene(), "Chainsaw", {0, 0, 4}, {1.4f, 1, 1.4f}, pg::Color::white());
  auto shell = roundAt(w, "WarShips_1", {-3, 0, 4}, {20, 0, 0});
  auto* ship = tank(w, "WarShips_2");
  ship->gameObject().transform().setPosition({0, 0, 1});
  tank(w, "WarShips_2")->m_Rigidbody->setVelocity({0, 0, 8});
  w.game.scaledSeconds(0.4);
  EXPECT_TRUE(shell);  // a shell flies through a chainsaw
  EXPECT_TRUE(ship->tankActive);
  (void)saw;
}

TEST(TankDuel, TheTurretFiresEveryTwoSecondsFromTheStart) {
  Arena a("Tanks", 2);
  auto* g = a.scene().find("Gunner_")->getComponent<game::GunnerController>();
  std::vector<int> fired;
  int shots = 0;
  pg::GameObject* loaded = g->bulletPrefab.get();
  for (int step = 0; step < 5 * 50; ++step) {
    if (g->bulletPrefab.get() != loaded) {
      ++shots;
      loaded = g->bulletPrefab.get();
      fired.push_back(static_cast<int>(std::lround(a.game.time().time() * 10)));
    }
    a.game.scaledSeconds(0.02);
  }
  ASSERT_GE(fired.size(), 2u);
  EXPECT_EQ(shots, 3);  // at 0, 2 and 4 s
  EXPECT_NEAR(fired[1] - fired[0], 20, 1);
}

TEST(TankDuel, AfterTheEndPressesAndHitsDoNothing) {
  Arena a("Tanks", 2);
  ASSERT_TRUE(a.untilStarted());
  a.gc->tankGameEnd("Draw");
  auto* t = tank(a, "Tank_1");
  t->moveTank();
  EXPECT_EQ(t->currentAmmoCount, 5);
  t->DestroyTank();
  EXPECT_TRUE(t->tankActive);
}

TEST(TankDuel, MutedEffectsSilenceTheExplosion) {
  Arena a("Tanks", 2, [](pg::Preferences& p) { p.setInt("effectToggleStatus", 1); });
  ASSERT_TRUE(a.untilStarted());
  auto r = roundAt(a, "Tank_1", {0, 0, -12}, {0, 0, -40});
  a.game.scaledSeconds(0.5);
  EXPECT_FALSE(r);
  EXPECT_TRUE(a.sounds().played("bulletBlownUp").empty());
  EXPECT_TRUE(a.sounds().played("tankFiring").empty());
}

TEST(ReflexSwing, PressesInTheWindowsAndTheStock) {
  Arena a("Reflex", 4);
  ASSERT_TRUE(a.untilStarted());
  a.gc->stopCoroutine("fishUpdate");
  auto* r1 = a.figure<game::ReflexController>(1);
  auto* r2 = a.figure<game::ReflexController>(2);
  // Good window: +1 once, fish reset; a second seat's press that frame only swings.
  a.gc->canFishCatchable = true;
  r1->moveTank();
  r2->moveTank();
  EXPECT_EQ(a.gc->reflex1_Score, 1);
  EXPECT_EQ(a.gc->reflex2_Score, 0);
  EXPECT_FALSE(r2->canReflexPlayerAttack);
  EXPECT_FALSE(a.gc->canFishCatchable);
  // 0.1 s after a swing: refused, even in a window.
  a.game.scaledSeconds(0.1);
  a.gc->canFishCatchable = true;
  r1->moveTank();
  EXPECT_EQ(a.gc->reflex1_Score, 1);
  EXPECT_EQ(r1->currentAmmoCount, 4);
  // Bad window: −2, the indicator back 1.25 s later.
  a.game.scaledSeconds(0.3);
  a.gc->canFishCatchable = false;
  a.gc->canFishCatchable2 = true;
  r2->moveTank();
  EXPECT_EQ(a.gc->reflex2_Score, -2);
  // Both show in the seats' own score boxes on the HUD.
  EXPECT_EQ(game::fx::text(a.gc->sumoScoreUIObects[0].get()), "1");
  EXPECT_EQ(game::fx::text(a.gc->sumoScoreUIObects[1].get()), "-2");
  EXPECT_TRUE(a.gc->failIndicators[1]->activeSelf());
  a.game.scaledSeconds(1.35);
  EXPECT_FALSE(a.gc->failIndicators[1]->activeSelf());
}

TEST(ReflexSwing, FiveSwingsEmptyTheStockAndTheFigureStopsAfterTheLastPress) {
  Arena a("Reflex", 2);
  ASSERT_TRUE(a.untilStarted());
  auto* r = a.figure<game::ReflexController>(1);
  double last = 0;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(a.game.stepUntil([&] { return r->canReflexPlayerAttack; }, 60));
    last = a.game.time().time();
    r->moveTank();
  }
  EXPECT_EQ(r->currentAmmoCount, 0);
  a.body(1)->setVelocity({0, 0, 3});
  ASSERT_TRUE(a.game.stepUntil([&] { return r->currentAmmoCount == 1; }, 120));
  EXPECT_NEAR(a.game.time().time() - last, 0.5, 0.03);
  EXPECT_NEAR(glm::length(a.body(1)->velocity()), 0, 1e-3f);  // stopped 0.4 s after the press
}

TEST(Runner, FlipsBoostAndTheDeadTrigger) {
  Arena a("Run", 2);
  ASSERT_TRUE(a.untilStarted());
  a.game.frames(2);
  auto* r = a.figure<game::RunController>(1);
  auto* pull = r->gameObject().getComponent<pg::ConstantForce>();
  EXPECT_EQ(pull->force, pg::Vec3(-20, -50, 0));
  r->moveTank_2();
  EXPECT_EQ(pull->force, pg::Vec3(-20, 50, 0));
  a.game.scaledSeconds(0.1);
  EXPECT_NEAR(std::abs(r->lastCreatedDummySumo->transform().localEulerAngles().z), 180, 0.5f);
  // Two flips 0.02 s apart end where they began.
  r->moveTank_2();
  a.game.scaledSeconds(0.02);
  r->moveTank_2();
  a.game.scaledSeconds(0.1);
  EXPECT_EQ(pull->force, pg::Vec3(-20, 50, 0));
  EXPECT_NEAR(std::abs(r->lastCreatedDummySumo->transform().localEulerAngles().z), 180, 0.5f);
  // A boost at 20 gives 40, back to 20 over 2.25 s; a second within 2 s is ignored.
  auto* faster = a.scene().find("Faster_")->getComponent<pg::Collider>();
  r->onTriggerEnter(*faster);
  EXPECT_FLOAT_EQ(r->runSpeedFactor, 40);
  a.game.scaledSeconds(1.0);
  r->onTriggerEnter(*faster);
  EXPECT_LT(r->runSpeedFactor, 40);
  a.game.scaledSeconds(1.6);
  EXPECT_LT(r->runSpeedFactor, 21.0f);
  EXPECT_GE(r->runSpeedFactor, 20.0f);
  // The dead trigger: out, button dimmed to 0.07, the body still physical.
  auto* dead = a.scene().find("deadTriggerAnchor")->getComponent<pg::Collider>();
  r->onTriggerEnter(*dead);
  EXPECT_FALSE(r->runActive);
  EXPECT_NEAR(game::fx::spriteColor(r->tankControlButton.get()).a, 0.07f, 1e-4f);
  EXPECT_FALSE(a.body(1)->isKinematic());
  EXPECT_TRUE(r->gameObject().getComponent<pg::BoxCollider>()->enabled());
}

// Runners through the finish in one physics step: the one furthest past the
// line got there first, whatever the seat order the engine reports them in;
// a runner through in a later step never takes the win.
TEST(Runner, TheFinishGoesToTheFirstThroughWithinAStep) {
  Arena a("Run", 4);
  ASSERT_TRUE(a.untilStarted());
  auto* line = a.scene().find("winTriggerAnchor")->getComponent<pg::BoxCollider>();
  const float edge = line->transform().position().x + 0.5f * line->size.x;
  auto* gc = a.scene().findComponent<game::GameController>();
  auto at = [&](int seat, float pastLine) {
    auto* r = a.figure<game::RunController>(seat);
    r->transform().setPosition({edge - pastLine, 1, r->transform().position().z});
    a.body(seat)->setVelocity({-20, 0, 0});
    return r;
  };
  auto* blue = at(1, 0.1f);
  auto* red = at(2, 0.3f);
  auto* green = at(3, 0.2f);
  blue->onTriggerEnter(*line);
  red->onTriggerEnter(*line);
  green->onTriggerEnter(*line);
  EXPECT_TRUE(gc->runGameInstaWin);
  EXPECT_EQ(gc->runGameInstaWinName, "Red");
  a.game.frames(1);
  at(4, 5.0f)->onTriggerEnter(*line);
  EXPECT_EQ(gc->runGameInstaWinName, "Red");
}

// One person against bots, nothing pressed: each game ends by itself, counted and paid.
TEST(DuelReflexRunLongRun, EachGameEndsByItselfWithOnePerson) {
  for (const char* type : {"Tanks", "WarShips", "Reflex", "Run"}) {
    SCOPED_TRACE(type);
    Arena a(type, 1);
    a.game.scaledSeconds(150);
    nlohmann::json out;
    scenes::describeResult(a.game.engine(), out);
    EXPECT_EQ(out["match"]["gameOver"], true);
    EXPECT_TRUE(out["match"]["winner"].is_string());
    EXPECT_EQ(a.prefs().getInt(std::string(game::figures::byType(type)->playedCounter)), 1);
    EXPECT_EQ(a.prefs().getInt("currentGold_"), 125);
  }
}
