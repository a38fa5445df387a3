// Stun and death: a new stun restarts the wait and swaps the dizzy marker; a
// stun that ends on a dead player leaves the corpse alone; the car deaths come
// back on their feet; the Combat rider loses its lives bar by bar and blows up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/MatchMaps.h"
#include "minigames/CombatController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "minigames/RacingController.h"
#include "platform/physics/Joint.h"
#include "platform/render/MeshRenderer.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;

// Players are stunned, pushed and killed by direct calls or by a throw, and the tests check what
// follows over scaled time: limp or standing body, dizzy marker, fail indicator, sounds and the
// rider's kit. The small arena serves the stuns, car deaths and hazard pushes; the Combat tests
// need the real map because the rider's bars and particles are found there. Markers and burst cars
// are counted by the name of their active copies, and pushes are measured as a change of the whole
// body's momentum. Each load gives new players, so pointers are read after it.
int activeCount(TestGame& g, const std::string& name) {
  int n = 0;
  for (auto& o : g.scene().objects())
    if (o->name == name && !o->isDestroyed() && o->activeInHierarchy()) ++n;
  return n;
}

// The root joint's spring tells whether the body is held up: it is 25 when limp and
// balanceStrength when standing.
float rootSpring(const game::APRController& a) {
  return a.Root->getComponent<pg::ConfigurableJoint>()->angularXDrive.positionSpring;
}

using StunFixture = ragdoll_test::FightArena;

TEST_F(StunFixture, AThrowDuringAStunRestartsTheWaitWithoutGettingUpAndSwapsTheMarker) {
  load();
  // The suffix belongs to instantiated copies, so the switched-off template is not counted.
  const std::string marker = "thisSunnedParticle(Clone)";
  // Held first, then knocked down by something else, then thrown.
  auto* hand = red->GrabRight.get();
  // The touch comes before the stun, because a stunned player cannot be grabbed.
  ragdoll_test::touch(*hand, *blue->Body);
  blue->ragdollStunned(2.0f);
  EXPECT_EQ(activeCount(game, marker), 1);
  // 0.6 s is long enough for a throw and leaves about 1.4 s of the first stun. The new one lasts
  // at least 1.5 s, so a first wait that had not been replaced would end inside the loop below and
  // set gotUp.
  game.scaledSeconds(0.6);
  hand->releaseObject();
  const double thrownAt = now();
  const float length = hand->playerStunTimeDuration;
  game.frames(1);
  EXPECT_EQ(activeCount(game, marker), 1) << "the first stun's marker went, the throw's came";
  bool gotUp = false;
  // The loop ends 0.05 s early, so getting up at the right moment is not taken for getting up too
  // soon.
  while (now() < thrownAt + length - 0.05) {
    game.frames(1);
    gotUp = gotUp || !blue->isRagdollStunned || !blue->isRagdoll;
  }
  EXPECT_FALSE(gotUp) << "no getting up between the two stuns";
  ASSERT_TRUE(game.stepUntil([&] { return !blue->isRagdollStunned; }, 30));
  game.frames(1);
  EXPECT_FALSE(blue->isRagdoll);
  EXPECT_EQ(activeCount(game, marker), 0);
}

TEST_F(StunFixture, AStunEndingOnADeadPlayerLeavesItLimpWithItsFailIndicator) {
  load(std::string(game::maps::KnockOut));
  blue->ragdollStunned(1.0f);
  game.scaledSeconds(0.3);
  // Blue dies 0.3 s into a stun of 1 s, and the next wait carries on to about 1.3 s, so the stun
  // runs out on a dead player.
  blue->PlayerDead("knockOut");
  EXPECT_FALSE(blue->isPlayerAlive);
  EXPECT_TRUE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
  game.scaledSeconds(1.0);
  // The stun flag is cleared even on a dead player; what is skipped is the getting up.
  EXPECT_FALSE(blue->isRagdollStunned);
  EXPECT_TRUE(blue->isRagdoll);
  EXPECT_FLOAT_EQ(rootSpring(*blue), 25) << "limp drives stay";
  EXPECT_TRUE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
  // A living player's stun ends on its feet with the indicator gone.
  game.scene().findComponent<game::GameController>()->failIndicatorPlayer("Red");
  red->ragdollStunned(0.5f);
  game.scaledSeconds(0.6);
  EXPECT_FALSE(red->isRagdoll);
  EXPECT_FALSE(ragdoll_test::failIndicatorShown(game, SeatColor::Red));
}

// One way to die by car: the cause given to PlayerDead, whether the player sits in a car, and the
// scaled seconds until it is alive again.
struct RespawnCase {
  const char* cause;
  bool carMode;
  float seconds;
};

// Both car deaths come back alive and standing; the chainsaw's burst car lives 1.45 s.
TEST_F(StunFixture, CarDeathsComeBackAliveAndOnTheirFeet) {
  for (const RespawnCase& c : {RespawnCase{"playerDestroyedByCar_", false, 1.25f},
                               RespawnCase{"carDestroyedByChainsaw_", true, 1.5f}}) {
    SCOPED_TRACE(c.cause);
    load();
    pg::GameObject* car = nullptr;
    if (c.carMode) {
      car = game.scene().create("Car_Blue");
      auto* blown = game.scene().create("blownCar");
      // The wheels and their parent start switched off, so an active Wheel_1 found later comes
      // from the burst copy.
      for (const char* w : {"Wheel_1", "Wheel_2", "Wheel_3", "Wheel_4"}) game.scene().create(w, blown)->setActive(false);
      blown->setActive(false);
      car->addComponent<game::RacingController>()->thisCarBlownModelSource_ = blown;
      // The controller needs both the mode flag and the car object before the death, since the
      // death hides that car and later brings it back.
      blue->playerCarMode = true;
      blue->thisCarPlayerObject = car;
    }
    blue->PlayerDead(c.cause);
    EXPECT_FALSE(blue->isPlayerAlive);
    EXPECT_TRUE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
    EXPECT_EQ(blue->isRagdoll, !c.carMode) << "on foot it falls limp; a car's rider does not";
    if (car) {
      EXPECT_FALSE(car->activeSelf());
      EXPECT_EQ(activeCount(game, "blownCar(Clone)"), 1);
      EXPECT_EQ(activeCount(game, "Wheel_1"), 1);
    }
    // The player is checked 0.1 s before and 0.05 s after its return: for 1.25 s that is at 1.15 s
    // and 1.30 s.
    game.scaledSeconds(c.seconds - 0.1);
    EXPECT_FALSE(blue->isPlayerAlive);
    game.scaledSeconds(0.15);
    EXPECT_TRUE(blue->isPlayerAlive);
    EXPECT_FALSE(blue->isRagdoll) << "back alive is back on its feet";
    EXPECT_FLOAT_EQ(rootSpring(*blue), blue->balanceStrength);
    EXPECT_FALSE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
    if (car) {
      EXPECT_TRUE(car->activeSelf());
      // The burst copy is gone by now: it lives 1.45 s and this check comes at about 1.55 s.
      EXPECT_EQ(activeCount(game, "blownCar(Clone)"), 0);
      EXPECT_EQ(activeCount(game, "Wheel_1"), 0);
    }
  }
}

// Every hazard push is a force for one step on the body, then its sound.
TEST_F(StunFixture, HazardPushesMoveTheBodyForOneStepAndSoundByKind) {
  using Push = std::function<void(game::APRController&, pg::Vec3)>;
  // stunSound picks the expected clip: true wants one stun_ clip and no jumpPad, false the
  // reverse.
  struct Case {
    const char* name;
    Push push;
    bool stunSound;
  };
  const Case cases[] = {
      {"shooter", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedShooter(f); }, false},
      {"sliding", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedSlidingObject(f); }, true},
      {"pendulum", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedPendulum(f); }, true},
      {"glove", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedBoxingGlove(f); }, true},
      {"giant ball", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedGiantBall(f); }, true},
      {"bullet", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedBullet(f); }, true},
      {"rope", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedRoped(f); }, true},
      {"car", [](game::APRController& a, pg::Vec3 f) { a.PlayerForcedCarHit(f); }, true}};
  auto& sink = *pg::AudioSystem::of(game.engine()).recorder();
  auto count = [&](std::string_view prefix) {
    int n = 0;
    // The source is compared too, so sounds made by Red do not count.
    for (auto& e : sink.events()) n += e.source == "APR_Player_Blue" && e.clip.rfind(prefix, 0) == 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    // The recorder is not cleared between the cases, so the counts before the push are taken off
    // those after it.
    const int stuns = count("stun_"), pads = count("jumpPad");
    const pg::Vec3 before = ragdoll_test::momentum(*blue);
    c.push(*blue, {0, 0, 5000});
    game.frames(3);
    const pg::Vec3 change = ragdoll_test::momentum(*blue) - before;
    // 5000 over one 0.02 s step is 100. A force that stayed for a second step would give about
    // 200, far outside the tolerance of 15.
    EXPECT_NEAR(change.z, 5000 * 0.02f, 15.0f) << "one step of the force";
    EXPECT_EQ(count("stun_") - stuns, c.stunSound ? 1 : 0);
    EXPECT_EQ(count("jumpPad") - pads, c.stunSound ? 0 : 1);
  }
  load();
  const pg::Vec3 before = ragdoll_test::momentum(*blue);
  blue->PlayerForcedJump(3500);
  game.frames(3);
  // One step of 3500 would give 70 upward; the floor of 40 leaves room for gravity, which pulls
  // during the same frames.
  EXPECT_GT((ragdoll_test::momentum(*blue) - before).y, 40.0f);
}

// The Combat rider, on the real map.
struct RiderFixture : ::testing::Test {
  TestGame game;
  game::APRController* blue = nullptr;
  game::CombatController* rider = nullptr;
  // The order matters: the preferences are written before the map loads, and the bots' fire is
  // held before the second of play, so the rider still has three lives when a test begins.
  void SetUp() override {
    const std::string map(game::maps::Combat);
    game.prefs().setInt("playerCount", 1);
    game.prefs().setString("gameType", map);
    game.load(map);
    // The bots' shots would take lives of their own.
    ragdoll_test::holdBotFire(game);
    game.scaledSeconds(1);
    blue = player(game, SeatColor::Blue);
    rider = blue->thisTankPlayerObject->getComponent<game::CombatController>();
  }
  bool red(int bar) {
    // The bar is red when it shares the very material kept in lifeBarRed, so the test compares the
    // material itself and not a color.
    return rider->lifeBars[bar]->getComponent<pg::MeshRenderer>()->sharedMaterial() == rider->lifeBarRed;
  }
  // Momentum the player took over a few frames after f.
  template <class F>
  pg::Vec3 pushOf(F&& f) {
    // f must make its push at once, because the frames that follow are the whole span measured.
    const pg::Vec3 before = ragdoll_test::momentum(*blue);
    f();
    game.frames(3);
    return ragdoll_test::momentum(*blue) - before;
  }
};

TEST_F(RiderFixture, HitsRedden3Then2AndAHitWithThePushFlagClearCostsALifeWithoutAPush) {
  ASSERT_EQ(rider->combatPlayerLife, 3);
  ASSERT_EQ(rider->lifeBars.size(), 3u);
  // The hit is given a zero vector, so the momentum gained has to come from the hit's own random
  // push.
  const pg::Vec3 pushed = pushOf([&] { blue->playerHitByBullet({0, 0, 0}); });
  EXPECT_EQ(rider->combatPlayerLife, 2);
  // The lives left after the hit are the index of the bar that turns red: going from 3 to 2
  // reddens bar 2, and from 2 to 1 reddens bar 1.
  EXPECT_TRUE(red(2));
  EXPECT_FALSE(red(1));
  EXPECT_FALSE(blue->bulletHurtImpactFlag);
  EXPECT_GT(glm::length(pushed), 20.0f) << "a random push of up to 10000 a step on each axis";
  // The push flag comes back after 1.5 s, so 1.6 s is just past it.
  game.scaledSeconds(1.6);
  EXPECT_TRUE(blue->bulletHurtImpactFlag) << "re-armed";
  game.scaledSeconds(2);  // the push and the stun are over
  // As inside the re-arm after another push: the hit pushes nothing but still costs a life.
  blue->bulletHurtImpactFlag = false;
  const pg::Vec3 quiet = pushOf([&] { blue->playerHitByBullet({0, 0, 0}); });
  EXPECT_EQ(rider->combatPlayerLife, 1);
  EXPECT_TRUE(red(1));
  EXPECT_FALSE(red(0));
  // Height is left out, since standing and balancing move the body up and down without a push.
  EXPECT_LT(std::hypot(quiet.x, quiet.z), 10.0f);
  // The bullet kills a rider with fewer than two lives.
  blue->PlayerDead("combatBullet");
  EXPECT_FALSE(blue->isPlayerAlive);
  // A bar keeps its material when it is switched off, so red can still be asked after the bars are
  // hidden.
  EXPECT_TRUE(red(0));
  for (auto& bar : rider->lifeBars) EXPECT_FALSE(bar->activeSelf());
}

TEST_F(RiderFixture, TheLastLifeBlowsTheRiderUpAndAFreshPushFlagLiftsIt) {
  // The life count is set directly and no hit comes first, so the push flag is still set and the
  // death may lift the body.
  rider->combatPlayerLife = 1;
  const pg::Vec3 lift = pushOf([&] { blue->PlayerDead("combatBullet"); });
  EXPECT_FALSE(blue->isPlayerAlive);
  EXPECT_TRUE(blue->isRagdoll);
  EXPECT_TRUE(red(0));
  for (auto& bar : rider->lifeBars) EXPECT_FALSE(bar->activeSelf());
  for (auto& icon : rider->ammoUIs) EXPECT_FALSE(icon->activeSelf());
  EXPECT_FALSE(rider->laserParent->activeSelf());
  EXPECT_TRUE(rider->destroyedParticle_1->activeSelf());
  EXPECT_TRUE(rider->destroyedParticle_2->activeSelf());
  EXPECT_TRUE(rider->deathParticleFX->activeSelf());
  EXPECT_TRUE(ragdoll_test::failIndicatorShown(game, SeatColor::Blue));
  // 7500 over one 0.02 s step is 150, and the bound of 100 allows for gravity.
  EXPECT_GT(lift.y, 100.0f) << "(0, 7500, 0) for a step";
}

TEST_F(RiderFixture, ADeathWithinOneAndAHalfSecondsOfAPushGetsNoLift) {
  blue->bulletHurtImpactFlag = false;  // a bullet pushed it less than 1.5 s ago
  // All three lives are left, so the cause alone kills the player here while the rider's last-life
  // explosion stays out.
  const pg::Vec3 lift = pushOf([&] { blue->PlayerDead("combatBullet"); });
  EXPECT_FALSE(blue->isPlayerAlive);
  // Without the lift the upward change stays far below the 150 that one step would give.
  EXPECT_LT(lift.y, 30.0f);
  EXPECT_FALSE(blue->bulletHurtImpactFlag);
  // Three lives left: the bars stay.
  for (auto& bar : rider->lifeBars) EXPECT_TRUE(bar->activeSelf());
}

}  // namespace
