// Rider guns, bullets, aim lines and range targets on their maps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/CombatBullet.h"
#include "minigames/CombatController.h"
#include "minigames/shootingRangeTargets.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widget.h"
#include "ragdoll/APRController.h"
#include "ragdoll/TamskJoystick.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using game::SeatColor;
using minigame_test::contactWith;
using minigame_test::loadMap;
using minigame_test::stepTo;
using ragdoll_test::ragdollOf;
using testing_support::TestGame;

// The gun component sits on the rider's thisTankPlayerObject, not on the ragdoll controller's own
// object.
game::CombatController* gunOf(TestGame& g, SeatColor c) {
  return ragdollOf(g, c)->thisTankPlayerObject->getComponent<game::CombatController>();
}

// Disables the joystick components so that a pressed key written by a test stays as written. Seats
// without a stick are skipped.
void ownSticks(TestGame& g) {
  for (auto& seat : game::seats())
    if (auto* stick = g.scene().findIncludingInactive(seat.joystickObjectName()))
      if (auto* j = stick->getComponent<game::TamskJoystick>()) j->setEnabled(false);
}

// Times (from t0) at which the gun fired: its loaded bullet is replaced at each shot.
std::vector<double> shotTimes(TestGame& g, game::CombatController& gun, double t0, double until) {
  // Polls once a frame, so each time is exact only to about a frame. The bullet loaded on entry is
  // the baseline, so earlier shots are not counted, and the pointers are only compared, so it does
  // not matter if a fired bullet has since been destroyed.
  std::vector<double> times;
  pg::GameObject* loaded = gun.tankBullet.get();
  while (g.time().time() < t0 + until) {
    if (gun.tankBullet.get() != loaded) {
      times.push_back(g.time().time() - t0);
      loaded = gun.tankBullet.get();
    }
    g.frames(1);
  }
  return times;
}

TEST(RiderGun, AHeldButtonFiresAtOnceThenOnceASecondAndADeadRiderNotAtAll) {
  TestGame g;
  loadMap(g, game::maps::Combat, 2);
  ownSticks(g);
  auto* gun = gunOf(g, SeatColor::Blue);
  ASSERT_EQ(gun->tankName, "Tank_1");
  ASSERT_EQ(gun->ammoUIs.size(), 5u);
  // Taken before the button goes down, so the first shot should read about 0 and the next two
  // about 1 and 2. A fourth, due at 3, falls outside the 2.5 second window.
  const double t0 = g.time().time();
  g.prefs().setInt("joystickBlue_isPressed", 1);
  const auto times = shotTimes(g, *gun, t0, 2.5);
  ASSERT_EQ(times.size(), 3u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], static_cast<double>(i), 0.05);
  g.prefs().setInt("joystickBlue_isPressed", 0);
  g.frames(2);
  ragdollOf(g, SeatColor::Blue)->isPlayerAlive = false;
  g.prefs().setInt("joystickBlue_isPressed", 1);
  // The last shot came about half a second before the release, so a living rider's next one would
  // fall due well inside these 1.5 seconds. An empty list is therefore down to the rider being
  // dead, not to the wait between shots.
  EXPECT_TRUE(shotTimes(g, *gun, g.time().time(), 1.5).empty());
}

TEST(RiderGun, EachSeatsRoundsShowInARowUnderItsOwnScoreBox) {
  TestGame g;
  loadMap(g, game::maps::Combat, 4);
  g.frames(2);
  auto rectOf = [](pg::GameObject* o) { return o->getComponent<pg::Widget>()->screenRect(); };
  std::vector<std::pair<int, pg::Rect>> icons;
  for (const auto& seat : game::seats()) {
    auto* box = g.find("scoreBacking_" + std::string(seat.name));
    ASSERT_NE(box, nullptr);
    const pg::Rect under = rectOf(box);
    const auto& ammo = gunOf(g, seat.color)->ammoUIs;
    ASSERT_EQ(ammo.size(), 5u);
    for (auto& icon : ammo) {
      ASSERT_TRUE(icon->activeInHierarchy()) << icon->name;
      const pg::Rect r = rectOf(icon.get());
      EXPECT_GE(r.min.x, under.min.x) << icon->name;
      EXPECT_LE(r.max.x, under.max.x) << icon->name;
      // The top edge of the icon may reach at most one unit above the bottom edge of the box.
      EXPECT_LE(r.max.y, under.min.y + 1) << icon->name << " sits below its score box";  // screen y grows up
      icons.emplace_back(seat.index, r);
    }
  }
  // Compares each pair once, across seats as well as within one: 4 seats with 5 icons give 20
  // rectangles.
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) {
      const pg::Rect &p = icons[a].second, &q = icons[b].second;
      // The comparisons are strict, so icons that merely share an edge do not count as
      // overlapping.
      const bool overlap = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
      EXPECT_FALSE(overlap) << "icons " << a << " and " << b << " of seats " << icons[a].first << " and "
                            << icons[b].first << " cover each other";
    }
}

TEST(RiderGun, AShotRestartsTheReloadSoTheFirstBulletIsBackAfterTheLastShot) {
  TestGame g;
  loadMap(g, game::maps::Combat, 2);
  auto* gun = gunOf(g, SeatColor::Blue);
  const double t0 = g.time().time();
  gun->autoShoot();
  EXPECT_EQ(gun->currentAmmoCount, 4);
  // The icon that goes dark has the index of the new count: 5 to 4 hides icon 4, then 4 to 3 hides
  // icon 3. Reloading lights them again in reverse.
  EXPECT_FALSE(gun->ammoUIs[4]->activeSelf());
  stepTo(g, t0 + 0.2);
  gun->autoShoot();
  EXPECT_EQ(gun->currentAmmoCount, 3);
  // The first round returns between 0.33 and 0.38 s after the last shot, which was at 0.2. Had the
  // second shot not restarted the wait, the round would be back by 0.38 and this count would
  // already be 4.
  stepTo(g, t0 + 0.53);
  EXPECT_EQ(gun->currentAmmoCount, 3);
  stepTo(g, t0 + 0.58);
  EXPECT_EQ(gun->currentAmmoCount, 4);
  EXPECT_TRUE(gun->ammoUIs[3]->activeSelf());
  stepTo(g, t0 + 1.0);
  EXPECT_EQ(gun->currentAmmoCount, 5);
}

TEST(RiderGun, ABulletLeavesStraightAlongTheRidersViewAndAStrayOneIsRemoved) {
  TestGame g;
  loadMap(g, game::maps::Combat, 2);
  auto* gun = gunOf(g, SeatColor::Blue);
  // Must be fetched before the shot, because firing puts a new bullet in tankBullet. The bullet
  // travels against the gun's forward vector, hence the minus sign below.
  pg::GameObject* bullet = gun->tankBullet.get();
  const pg::Vec3 back = -gun->transform().forward();
  gun->autoShoot();
  g.frames(2);
  const pg::Vec3 v = bullet->getComponent<pg::Rigidbody>()->velocity();
  // Horizontal heading within a tenth of a degree: the gun's position is no part of the push.
  const float angle = std::acos(glm::dot(glm::normalize(pg::Vec2(v.x, v.z)), glm::normalize(pg::Vec2(back.x, back.z))));
  EXPECT_LT(angle, 0.0017f);
  // Flown out of the arena or not, a bullet that hits nothing is gone after ten seconds.
  pg::Ref<pg::GameObject> flying = bullet;
  // The Ref turns false once its object is destroyed, which a raw pointer could not show. Half a
  // second is left over beyond the ten.
  g.scaledSeconds(10.5);
  EXPECT_FALSE(flying);
}

TEST(CombatBullet, ThirdCountedHitKillsAHitWithinTheCooldownPassesAndAStunnedRiderOnlyEndsIt) {
  TestGame g;
  loadMap(g, game::maps::Combat, 2);
  auto* red = ragdollOf(g, SeatColor::Red);
  auto* redGun = gunOf(g, SeatColor::Red);
  auto* blueGun = gunOf(g, SeatColor::Blue);
  // Fires a copy of Blue's loaded bullet, so the gun keeps its own, and hands it a contact with
  // Red's body. No flight is involved, so each call is exactly one hit, and the result tells
  // whether that hit used up the bullet.
  auto shoot = [&] {
    auto* b = g.scene().instantiate(*blueGun->tankBullet);
    b->setActive(true);
    b->transform().setParent(nullptr, true);
    b->getComponent<game::CombatBullet>()->onCollisionEnter(contactWith(*red->Body));
    return b->isDestroyed();  // the bullet ended on the rider
  };
  auto settle = [&] {
    g.scaledSeconds(2.6);  // the hit cooldown and the longest stun are over
    red->isRagdollStunned = false;
  };
  // Five hits end on Red or pass: the first takes life to 2, the second falls in the cooldown, the
  // third meets a stunned rider, the fourth takes life to 1 and the fifth kills.
  EXPECT_TRUE(shoot());
  EXPECT_EQ(redGun->combatPlayerLife, 2);
  // Within 1.5 s: the bullet flies on and takes nothing.
  EXPECT_FALSE(shoot());
  EXPECT_EQ(redGun->combatPlayerLife, 2);
  settle();
  // A stunned rider takes nothing, but the bullet ends and the cooldown starts.
  red->isRagdollStunned = true;
  EXPECT_TRUE(shoot());
  EXPECT_EQ(redGun->combatPlayerLife, 2);
  // A false flag means Red cannot be hurt yet, so even the harmless hit has started the cooldown
  // and settle must run before the next one.
  EXPECT_FALSE(red->playerCanGetFamageImpactFlag);
  settle();
  shoot();
  EXPECT_EQ(redGun->combatPlayerLife, 1);
  EXPECT_TRUE(red->isPlayerAlive);
  settle();
  shoot();
  EXPECT_FALSE(red->isPlayerAlive);
}

TEST(RangeTargets, AHitScoresItsColourForItsSlotsSeatAndTheTargetIsDownForTwoSeconds) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::ShootingRange, 2);
  pg::GameObject* target = nullptr;
  // Colour decides the points and slot decides who gets them, so the test needs this exact pair.
  for (auto* t : g.scene().findComponents<game::shootingRangeTargets>())
    if (t->targetColor == "Red" && t->targetSlot == 2) target = &t->gameObject();
  ASSERT_NE(target, nullptr);
  auto* gun = gunOf(g, SeatColor::Blue);
  auto* b = g.scene().instantiate(*gun->tankBullet);
  b->setActive(true);
  b->transform().setParent(nullptr, true);
  // Players do not stop a bullet in the range.
  b->getComponent<game::CombatBullet>()->onCollisionEnter(contactWith(*ragdollOf(g, SeatColor::Red)->Body));
  EXPECT_FALSE(b->isDestroyed());
  b->getComponent<game::CombatBullet>()->onCollisionEnter(contactWith(*target));
  // Blue's gun supplied the bullet, yet the 15 points for red go to seat 2, the target's slot, and
  // seat 1 stays at 0.
  EXPECT_EQ(gc->shootingRange2_Score, 15);
  EXPECT_EQ(gc->shootingRange1_Score, 0);
  auto* t = target->getComponent<game::shootingRangeTargets>();
  EXPECT_FALSE(t->canHitable);
  // Checks at 1.9 and then 2.1 seconds bracket the two seconds the target stays down.
  g.scaledSeconds(1.9);
  EXPECT_FALSE(t->canHitable);
  g.scaledSeconds(0.2);
  EXPECT_TRUE(t->canHitable);
  struct Points {
    const char* colour;
    int points;
  };
  // Green stands for a colour that earns nothing.
  for (Points p : {Points{"Blue", 5}, Points{"Yellow", 10}, Points{"Red", 15}, Points{"Green", 0}})
    EXPECT_EQ(game::shootingRangeTargets::pointsOf(p.colour), p.points) << p.colour;
}

// Real shots, not a contact made by hand: a bullet crosses most of a metre per
// physics step and still meets a target standing in its way.
TEST(RangeTargets, HeldFireDownTheRangeHitsTheTargets) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::ShootingRange, 2);
  ownSticks(g);
  g.prefs().setInt("joystickBlue_isPressed", 1);
  // Points go by the target's slot rather than by the shooter, so a hit may show up in any of the
  // four scores.
  auto total = [&] {
    return gc->shootingRange1_Score + gc->shootingRange2_Score + gc->shootingRange3_Score + gc->shootingRange4_Score;
  };
  EXPECT_TRUE(g.stepUntil([&] { return total() > 0; }, 60 * 8));
}

TEST(RangeTargets, TheClockEndsTheRangeForTheTopRangeScore) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::ShootingRange, 2);
  gc->shootingRange2_Score = 20;
  gc->shootingRange1_Score = 5;
  // Cuts the clock short so the range ends by time within the 900 steps allowed, with no shot
  // fired by the test.
  gc->gameTime = 1;
  EXPECT_TRUE(g.stepUntil([&] { return gc->combatGameOver; }, 60 * 15));
}

}  // namespace
