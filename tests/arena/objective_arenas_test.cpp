// The objective arenas: what each scene holds, deliveries and their points,
// the Restaurant's orders and counters, the gift pack, the campfires, the
// helicopter crashes, the bots' stick writes, and each game's end by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "arena/StealController.h"
#include "match/ColliderDisplayText.h"
#include "match/FigureGames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/FloatingText.h"
#include "scenes/SceneCatalog.h"
#include "tests/arena/ArenaFixture.h"

namespace {

using game::StealController;

// Wraps one running arena and feeds contacts straight into a figure's own handlers, so a test can
// stage a pick-up or a delivery without steering anything there. Figures and seats are numbered 1
// to 4 in the order Blue, Red, Green, Yellow.
struct Yard : arena_test::Arena {
  using Arena::Arena;
  // Searches inactive objects too, so a switched-off figure is still found. Gives null when the
  // object or its controller is absent, yet most callers use the result unchecked; only the
  // scene-content test asserts it first.
  StealController* steal(int n) {
    auto* o = scene().findIncludingInactive("Steal_" + std::to_string(n));
    return o ? o->getComponent<StealController>() : nullptr;
  }
  // The seat lookup is dereferenced at once, so n must be a real seat number. Every game here is
  // read through the Steal score table, whatever its type.
  int score(int n) { return gc->figureScore(game::figures::Scores::Steal, *game::seatByIndex(n)); }
  std::vector<int> scores() { return {score(1), score(2), score(3), score(4)}; }
  // Only the collision's gameObject is filled in; the other fields keep their defaults. A failed
  // ASSERT leaves just this helper, so the test itself carries on after a misspelt name.
  void touch(int n, const std::string& name) {
    pg::Collision c;
    c.gameObject = scene().find(name);
    ASSERT_NE(c.gameObject, nullptr) << name;
    steal(n)->onCollisionEnter(c);
  }
  // The trigger counterpart of touch, used for boats and the gift pack. The named object must
  // carry a Collider, because the pointer is dereferenced without a check.
  void enter(int n, const std::string& name) {
    auto* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    steal(n)->onTriggerEnter(*o->getComponent<pg::Collider>());
  }
  // Seconds on the game's own clock, so measured gaps follow the stepped frames and not the speed
  // of the machine.
  double now() { return game.time().time(); }
};

pg::Vec3 scaleOf(pg::GameObject* o) { return o->transform().localScale(); }

}  // namespace

TEST(ObjectiveArenas, HoldWhatTheirFiguresLookUp) {
  struct Case {
    const char* type;
    std::vector<const char*> names;
    const char* tag;
    int tagged;
    const char* botTarget;  // Red's pick-up target
  };
  const std::vector<Case> cases{
      {"Steal", {"Bag"}, nullptr, 0, "Bag"},
      {"Street", {"exitBus", "4Flashers", "BackLights", "busBody"}, nullptr, 0, "busBody"},
      {"GiftPack", {"Bag", "Pack"}, nullptr, 0, "Bag"},
      {"PopABalloon", {"FX_Explosion_Smoke"}, nullptr, 0, nullptr},
      {"WreckedShip", {"Bag"}, "RescueGuys_", 10, "Bag"},
      {"Seed", {}, "seedSources_", 12, nullptr},
      {"Restaurant", {"Desk_1", "Desk_2", "Desk_3"}, nullptr, 0, "Desk_1"},
      {"Camping", {"woodFireParticle_Blue", "woodFireParticle_Red", "woodFireParticle_Green", "woodFireParticle_Yellow"},
       nullptr, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Yard y(c.type, 4);
    // Two frames run first, so the figures have been through their start-up before their looked-up
    // fields are read.
    y.game.frames(2);
    for (const char* seat : {"Blue", "Red", "Green", "Yellow"})
      EXPECT_NE(y.scene().find(std::string("boatTrigger_") + seat), nullptr) << seat;
    for (const char* name : c.names) EXPECT_NE(y.scene().findIncludingInactive(name), nullptr) << name;
    // A null tag skips the count, as a null botTarget skips the target check further down.
    if (c.tag) {
      EXPECT_EQ(static_cast<int>(y.scene().findAllWithTag(c.tag).size()), c.tagged);
    }
    EXPECT_EQ(y.scene().find("ColSphere"), nullptr);
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      auto* f = y.steal(n);
      ASSERT_NE(f, nullptr);
      // Steal_C counts from 0 while figures count from 1: Steal_3 must sit at index 2.
      EXPECT_EQ(y.gc->Steal_C[static_cast<size_t>(n - 1)].get(), f);
      EXPECT_NE(f->gameObject().transform().find("HudText"), nullptr);
      EXPECT_EQ(f->variant(), c.type);
      // Each of the four figures holds the same red boat here, not the boat of its own colour.
      EXPECT_EQ(f->redScorePoint->name, "boatTrigger_Red");
    }
    if (c.botTarget) {
      EXPECT_EQ(y.steal(2)->thisPlayer_TargetCash->name, c.botTarget);
    }
  }
  Yard wreck("WreckedShip", 4);
  wreck.game.frames(2);
  auto* heli = wreck.steal(3)->gameObject().transform().find("small_heli_Model");
  ASSERT_NE(heli, nullptr);
  EXPECT_NE(heli->find("rotor_main"), nullptr);
  EXPECT_NE(heli->find("rotor_tail"), nullptr);
  EXPECT_NE(wreck.steal(3)->heliSource.get(), nullptr);
  // This counter holds the people still to be picked up: 10 at the start, and 8 in the crash test
  // once two have been taken.
  EXPECT_EQ(wreck.steal(1)->totalRescueGuyCount, 10);
  Yard seed("Seed", 4);
  seed.game.frames(2);
  EXPECT_EQ(seed.gc->seedCount, 12);
}

// A person's stick pushes the figure once the game runs; letting go stops it dead.
TEST(ObjectiveArenas, TheStickMovesAFigureOnlyWhileTheGameRuns) {
  Yard y("Steal", 4);
  auto* blue = y.steal(1);
  // The idle on-screen stick clears its keys each frame; a held one writes them again.
  auto hold = [&](float x, float z, int frames) {
    for (int i = 0; i < frames; ++i) {
      y.prefs().setFloat("joystickBlue_X", x);
      y.prefs().setFloat("joystickBlue_Y", z);
      y.prefs().setInt("joystickBlue_isPressed", 1);
      y.game.frames(1);
    }
  };
  auto at = [&] { return blue->gameObject().transform().position(); };
  y.game.frames(2);
  const pg::Vec3 start = at();
  // Sixty frames are one second of play, long enough for a push to show if the stick were already
  // obeyed.
  hold(1, 0, 60);
  EXPECT_LT(glm::length(at() - start), 0.05f);  // not before the go
  ASSERT_TRUE(y.untilStarted());
  const pg::Vec3 from = at();
  hold(1, 0, 60);
  EXPECT_GT(at().x - from.x, 3);
  // Pushing along +x must also turn the figure: a forward x above 0.99 means it faces almost
  // exactly that way.
  EXPECT_GT(blue->gameObject().transform().forward().x, 0.99f);
  EXPECT_FALSE(blue->rotateAvailable);  // moveTank
  EXPECT_GE(blue->runningCount("TankMoveSound"), 1);
  EXPECT_GE(y.playedOn("sumoWalkSound", "Steal_1"), 5);
  // With nothing writing the keys, the idle stick clears them, and the figure has two frames to
  // see that and stop.
  y.game.frames(2);
  EXPECT_TRUE(blue->rotateAvailable);  // stopTank
  EXPECT_LT(glm::length(blue->m_Rigidbody->velocity()), 0.5f);
  EXPECT_EQ(blue->runningCount("TankMoveSound"), 0);
  // A dying figure is not pushed.
  blue->deadSteal();
  // Taken after the death call, so only movement during the following second of pushing counts
  // against the figure.
  const pg::Vec3 dead = at();
  hold(0, 1, 60);
  EXPECT_LT(glm::length(at() - dead), 0.05f);
}

// A load brought to a boat: who scores depends on the game.
TEST(ObjectiveArenas, DeliveriesScoreByTheGamesRule) {
  struct Case {
    const char* type;
    const char* pickUp;  // what Red touches to take its load, or none (set directly)
    const char* boat;
    std::vector<int> scores;
    bool stillCarrying;
  };
  // Red is the carrier throughout, so the position of the 1 tells the rules apart: third is the
  // boat's colour (Green), second is the carrier itself.
  const std::vector<Case> cases{
      {"Steal", "Bag", "boatTrigger_Green", {0, 0, 1, 0}, false},        // the boat's colour
      {"Camping", nullptr, "boatTrigger_Blue", {1, 0, 0, 0}, false},     // the fire's colour
      {"WreckedShip", "Bag", "boatTrigger_Yellow", {0, 1, 0, 0}, false},  // the carrier, at any boat
      {"Restaurant", "Desk_1", "boatTrigger_Blue", {0, 0, 0, 0}, true},  // only at its own boat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh arena for each case keeps scores and loads from leaking into the next one.
    Yard y(c.type, 4);
    y.game.frames(2);
    auto* red = y.steal(2);
    if (c.pickUp) {
      y.touch(2, c.pickUp);
    } else {
      // With no object to touch, the carrying flag and the visible bag are set by hand; both are
      // needed, since the checks below read each of them.
      red->isStealGotMoney = true;
      red->thisMoneyBag->setActive(true);
    }
    ASSERT_TRUE(red->isStealGotMoney);
    EXPECT_TRUE(red->thisMoneyBag->activeSelf());
    y.enter(2, c.boat);
    EXPECT_EQ(y.scores(), c.scores);
    EXPECT_EQ(red->isStealGotMoney, c.stillCarrying);
    EXPECT_EQ(red->thisMoneyBag->activeSelf(), c.stillCarrying);
  }
  // Empty-handed, no boat scores in any of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " empty-handed");
    Yard y(c.type, 4);
    y.game.frames(2);
    ASSERT_FALSE(y.steal(2)->isStealGotMoney);
    // One arena serves all four boats, so a point gained or lost at any of them shows in the final
    // comparison.
    for (const char* seat : {"Blue", "Red", "Green", "Yellow"}) y.enter(2, std::string("boatTrigger_") + seat);
    EXPECT_EQ(y.scores(), (std::vector<int>{0, 0, 0, 0}));
  }
}

TEST(ObjectiveArenas, ACampfireGrowsWithEveryDeliveryToIt) {
  Yard y("Camping", 4);
  y.game.frames(2);
  // The fires are read through Blue's fields although Red and Green deliver, so the test also
  // shows that carriers act on shared fire objects.
  auto* blueFire = y.steal(1)->woodFireParticle_Blue.get();
  auto* greenFire = y.steal(1)->woodFireParticle_Green.get();
  const float base = 0.2943328f;
  auto deliver = [&](int carrier, const char* boat) {
    // The flag is set anew for each delivery because delivering clears it.
    y.steal(carrier)->isStealGotMoney = true;
    y.enter(carrier, boat);
  };
  deliver(2, "boatTrigger_Blue");
  // Caught in mid-flare: the scale must exceed 5 x 0.2943, about 1.47, before it settles far
  // lower.
  y.game.scaledSeconds(0.74);
  EXPECT_GT(scaleOf(blueFire).x, 5 * base);  // the flare
  y.game.scaledSeconds(3);
  EXPECT_NEAR(scaleOf(blueFire).x, base * 1.15f, 1e-3f);
  // Another carrier's delivery to the same fire makes it bigger still, never smaller.
  deliver(3, "boatTrigger_Blue");
  deliver(2, "boatTrigger_Green");
  y.game.scaledSeconds(3.5);
  // Growth adds 15% of the starting size each time and does not compound: two deliveries give
  // 0.2943 x 1.30 = 0.3826, while 1.15 squared would give 0.3893, outside the tolerance.
  EXPECT_NEAR(scaleOf(blueFire).x, base * 1.30f, 1e-3f);
  EXPECT_NEAR(scaleOf(greenFire).x, base * 1.15f, 1e-3f);
  EXPECT_EQ(y.scores(), (std::vector<int>{2, 0, 1, 0}));
}

TEST(ObjectiveArenas, HelicoptersThatTouchBothCrashAndACarrierLosesItsPerson) {
  Yard y("WreckedShip", 4);
  y.game.frames(2);
  auto* red = y.steal(2);
  auto* green = y.steal(3);
  // A copy of the list, taken before any pick-up, so the expected people stay known even if the
  // controller changes its own list.
  const auto people = y.steal(1)->RescueGuys_;
  y.touch(2, "Bag");
  y.touch(3, "Bag");
  // Handed out in list order.
  EXPECT_EQ(red->currentCarryingRescue.get(), people[0].get());
  EXPECT_EQ(green->currentCarryingRescue.get(), people[1].get());
  EXPECT_EQ(y.steal(1)->totalRescueGuyCount, 8);
  // Each helicopter gets its own contact call, since a real collision is reported to both sides.
  // The second call reaches a figure already hit by one that is itself crashed.
  y.touch(2, "Steal_3");
  y.touch(3, "Steal_2");
  for (auto* f : {red, green}) {
    EXPECT_TRUE(f->isStealDead);
    EXPECT_FALSE(f->sumoActive);
    EXPECT_FALSE(f->isStealGotMoney);
    EXPECT_EQ(f->currentCarryingRescue.get(), nullptr);
  }
  // A crashed helicopter reaching a boat has no person left to deliver, so nothing is scored.
  y.enter(2, "boatTrigger_Red");
  EXPECT_EQ(y.scores(), (std::vector<int>{0, 0, 0, 0}));
  y.game.scaledSeconds(3.1);
  EXPECT_TRUE(red->sumoActive);
  EXPECT_FALSE(red->isStealDead);
  EXPECT_NEAR(red->gameObject().transform().find("small_heli_Model")->localPosition().y, 10, 1e-4f);
}

TEST(ObjectiveArenas, ARestaurantOrderCountsDownAndFailsAtItsEnd) {
  Yard y("Restaurant", 4);
  auto* blue = y.steal(1);
  auto* hud = blue->thisChefHudObj->getComponent<game::ColliderDisplayText>();
  const std::string source = blue->gameObject().name;
  // Counts dongs from Blue's figure only, so the other chefs' orders can't end the wait early.
  auto dongs = [&] { return y.playedOn("dongSound", source); };
  ASSERT_TRUE(y.game.stepUntil([&] { return dongs() == 1; }, 400));
  const double dong = y.now();
  const int t = blue->chefToleranceTimeFor;
  ASSERT_GE(t, 5);
  ASSERT_LE(t, 11);
  // Meal types are 0 for hot dog, 1 for hamburger and anything else for pizza; the chosen word
  // starts each countdown text.
  const std::string& word = blue->chefBlueMealType == 0   ? blue->hotDogText
                            : blue->chefBlueMealType == 1 ? blue->hamburgerText
                                                          : blue->pizzaText;
  // Each text replaces the one before it, so the condition below gathers them on every step while
  // it waits for the lost point.
  std::set<std::string> shown;
  ASSERT_TRUE(y.game.stepUntil(
      [&] {
        for (const auto& e : hud->mText->entries()) shown.insert(e.text);
        return y.score(1) == -1;
      },
      1200));
  // (t + 1) ticks of 1.4 s, then one more second.
  EXPECT_NEAR(y.now() - dong, 1.4 * (t + 1) + 1, 2.0 / 60);
  // The count includes both t and 0, giving t + 1 texts, one for each tick.
  for (int k = t; k >= 0; --k) EXPECT_TRUE(shown.count(word + ", Please -> " + std::to_string(k) + " Second")) << k;
  EXPECT_FALSE(shown.count(word + ", Please -> -1 Second"));
  EXPECT_TRUE(shown.count("Bad !"));
}

TEST(ObjectiveArenas, AWrongDishFailsAtOnceAndACounterRefillsIn3Seconds) {
  Yard y("Restaurant", 4);
  auto* blue = y.steal(1);
  const std::string source = blue->gameObject().name;
  ASSERT_TRUE(y.game.stepUntil([&] { return y.playedOn("dongSound", source) == 1; }, 400));
  // The random order is overwritten with a hot dog, so the burger from Desk_2 (type 1) is certain
  // to be wrong.
  blue->chefBlueMealType = 0;
  y.touch(1, "Desk_2");
  EXPECT_EQ(blue->thisPlayerCurrentMealType, 1);
  EXPECT_TRUE(blue->thisMoneyBag_Burger->activeSelf());
  EXPECT_FALSE(blue->thisMoneyBag_HotDog->activeSelf());
  // The burger counter is empty: Red comes away with nothing.
  EXPECT_FALSE(blue->burgerAvailability);
  y.touch(2, "Desk_2");
  EXPECT_FALSE(y.steal(2)->isStealGotMoney);
  // Read with no frame stepped since Blue's touch, so it is the moment the counter was emptied.
  const double taken = y.now();
  y.enter(1, "boatTrigger_Blue");
  EXPECT_EQ(y.score(1), -1);
  EXPECT_FALSE(blue->isStealGotMoney);
  // 99 marks empty hands; 0 can't serve, because it is the hot dog.
  EXPECT_EQ(blue->thisPlayerCurrentMealType, 99);
  // A failed order must leave exactly one ordering routine running: none would end the orders, two
  // would overlap.
  EXPECT_EQ(blue->runningCount("startCooking_ChefBlue"), 1);
  // Still empty just before its three seconds are up.
  y.game.scaledSeconds(2.9);
  EXPECT_FALSE(blue->burgerAvailability);
  y.touch(2, "Desk_2");
  EXPECT_FALSE(y.steal(2)->isStealGotMoney);
  // The refill plays the same sound on Blue's figure as an order does, so the second dong marks
  // the counter filling up.
  ASSERT_TRUE(y.game.stepUntil([&] { return y.playedOn("dongSound", source) == 2; }, 400));
  EXPECT_NEAR(y.now() - taken, 3, 2.0 / 60);
  EXPECT_TRUE(blue->burgerAvailability);
  y.touch(2, "Desk_2");
  EXPECT_TRUE(y.steal(2)->isStealGotMoney);
}

TEST(ObjectiveArenas, ChefsOrderForTheSeatsInPlay) {
  struct Case {
    int people;
    std::vector<int> ordering;
  };
  // With one person all four chefs order, bots included; with two people only Blue and Red do.
  for (const Case& c : {Case{1, {1, 1, 1, 1}}, Case{2, {1, 1, 0, 0}}}) {
    SCOPED_TRACE(c.people);
    Yard y("Restaurant", c.people);
    y.game.frames(2);
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(y.steal(n)->runningCount("startCooking_Chef" + std::string(game::seatByIndex(n)->name)),
                c.ordering[static_cast<size_t>(n - 1)])
          << n;
  }
}

TEST(ObjectiveArenas, TheGiftPackScoresItsHolderAndDropsWhereACarHitsIt) {
  Yard y("GiftPack", 4);
  y.game.frames(2);
  auto* blue = y.steal(1);
  auto* red = y.steal(2);
  auto* packMesh = y.scene().find("Bag/Pack")->getComponent<pg::MeshRenderer>();
  // Red takes the pack first and Blue then takes it from him. Each earns a point for the taking,
  // but only Blue is left holding it.
  y.enter(2, "Bag");
  y.enter(1, "Bag");
  EXPECT_EQ(y.scores(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_TRUE(blue->isStealGotMoney);
  EXPECT_FALSE(red->isStealGotMoney);
  EXPECT_FALSE(red->thisMoneyBag->activeSelf());
  EXPECT_EQ(blue->mainGiftPackSticky, "Blue");
  EXPECT_FALSE(packMesh->enabled());
  // Just over six seconds of holding lifts Blue from 1 to 3, while Red, who lost the pack, stays
  // at 1.
  y.game.scaledSeconds(6.05);
  EXPECT_EQ(y.score(1), 3);
  EXPECT_EQ(y.score(2), 1);

  // A car runs into the holder.
  const pg::Vec3 at{-40, 0.8f, -90};
  // Kinematic while it is being placed, so physics can't push the figure about before the car is
  // ready; it is released once the car is complete.
  blue->m_Rigidbody->setKinematic(true);
  blue->gameObject().transform().setPosition(at);
  auto* car = y.scene().create("car_Body");
  car->setLayer(18);
  car->transform().setPosition(at + pg::Vec3{0, 0, 1});
  car->addComponent<pg::Rigidbody>()->setKinematic(true);
  auto* box = car->addComponent<pg::BoxCollider>();
  // Centred on the car, the box spans z from -90.5 to -87.5 and so covers the holder at -90: the
  // two overlap as soon as physics steps.
  box->size = {2, 2, 3};
  box->isTrigger = true;
  blue->m_Rigidbody->setKinematic(false);
  y.game.frames(3);
  ASSERT_TRUE(blue->isStealDead);
  const pg::Vec3 dropped = y.scene().find("Bag")->transform().position();
  EXPECT_NEAR(dropped.x, at.x, 0.2f);
  EXPECT_NEAR(dropped.z, at.z, 0.2f);
  // The pack lands at a fixed height, not at the holder's 0.8; only x and z follow the figure.
  EXPECT_FLOAT_EQ(dropped.y, 4.4079f);
  EXPECT_TRUE(packMesh->enabled());
  EXPECT_EQ(blue->mainGiftPackSticky, "");
  EXPECT_FALSE(blue->isStealGotMoney);
  // A second death while dying is ignored: one death routine, one respawn.
  car->transform().setPosition({0, -50, 0});
  blue->deadSteal();
  EXPECT_EQ(blue->runningCount("deadStealNum"), 1);
  EXPECT_EQ(y.playedOn("hitHurtSound", "Steal_1"), 2);
  const int before = y.score(1);
  y.game.scaledSeconds(3.1);
  EXPECT_TRUE(blue->sumoActive);
  EXPECT_FALSE(blue->isStealDead);
  EXPECT_EQ(blue->runningCount("deadStealNum"), 0);
  EXPECT_EQ(y.playedOn("hitHurtSound", "Steal_1"), 2);
  // Back where it died, and no holding points while it held nothing.
  EXPECT_NEAR(blue->gameObject().transform().position().x, at.x, 0.5f);
  EXPECT_EQ(y.score(1), before);

  // No holding points once the game is over.
  y.enter(1, "Bag");
  // Read after the new pick-up, so any point for the taking is already included and only holding
  // points could change it.
  const int held = y.score(1);
  y.gc->stealGameOver = true;
  y.game.scaledSeconds(6.1);
  EXPECT_EQ(y.score(1), held);
}

// Bot pauses: the time between two stick writes of a bot that never carries is
// R(0.6, 1.25) + the difficulty pause + R(0.1, 0.4).
TEST(ObjectiveArenas, BotsWriteTheDirectionToTheirTargetAtTheirDifficultysPace) {
  struct Case {
    int status;
    float pauseLo, pauseHi;
  };
  // A normalised direction stays between -1 and 1, so 99 can't be mistaken for a bot's write.
  constexpr float kUntouched = 99;
  // The pause limits are the two factors set below, 0.5 and 1.25, multiplied by 1.75, 1 or 0.05
  // for status 0, 1 or 2.
  for (const Case& c : {Case{0, 0.875f, 2.1875f}, Case{1, 0.5f, 1.25f}, Case{2, 0.025f, 0.0625f}}) {
    SCOPED_TRACE(c.status);
    Yard y("Steal", 1, [&](pg::Preferences& p) {
      p.setInt("currentSelectedBots_Status", c.status);
      p.setFloat("const_Bot_RandomFactor_0_5", 0.5f);
      p.setFloat("const_Bot_RandomFactor_1_25", 1.25f);
    });
    ASSERT_TRUE(y.untilStarted());
    auto* red = y.steal(2);
    // Out of reach, so Red never carries; held still, so its direction stays the same.
    y.scene().find("Bag")->transform().setPosition({-56, -30, -101});
    // Marking Red dead without calling deadSteal keeps it from being pushed and starts no respawn,
    // while its bot goes on writing the stick.
    red->isStealDead = true;
    y.game.frames(1);
    y.prefs().setFloat("joystickRed_X", kUntouched);
    y.prefs().setFloat("joystickBlue_X", kUntouched);
    std::vector<double> writes;
    // Watches 28 seconds of play. At the slowest setting a gap averages about 2.7 s, which gives
    // roughly ten writes.
    for (int frame = 0; frame < 60 * 28; ++frame) {
      y.game.frames(1);
      if (y.prefs().getFloat("joystickRed_X") == kUntouched) continue;
      writes.push_back(y.now());
      const pg::Vec3 d = y.scene().find("Bag")->transform().position() - red->gameObject().transform().position();
      const pg::Vec3 n = glm::normalize(d);
      EXPECT_NEAR(y.prefs().getFloat("joystickRed_X"), n.x, 1e-4f);
      // The key named Y carries the z direction, since figures move on the ground plane.
      EXPECT_NEAR(y.prefs().getFloat("joystickRed_Y"), n.z, 1e-4f);
      EXPECT_NEAR(red->lastDirectionsFor_AI_Player_2.x, n.x, 1e-4f);
      EXPECT_NEAR(red->lastDirectionsFor_AI_Player_2.y, n.z, 1e-4f);
      // Putting the marker back lets the next write show up, even when it holds the same
      // direction.
      y.prefs().setFloat("joystickRed_X", kUntouched);
    }
    ASSERT_GE(writes.size(), 8u);
    double sum = 0, lo = 1e9, hi = 0;
    for (size_t i = 1; i < writes.size(); ++i) {
      const double gap = writes[i] - writes[i - 1];
      sum += gap;
      lo = std::min(lo, gap);
      hi = std::max(hi, gap);
    }
    const double frame = 1.0 / 60;
    // 0.7 is 0.6 + 0.1 and 1.65 is 1.25 + 0.4, the ends of the two random waits. For status 0 each
    // gap must lie between 1.575 and 3.8375 s, with a little slack because writes fall on whole
    // frames.
    EXPECT_GE(lo, 0.7 + c.pauseLo - frame);
    EXPECT_LE(hi, 1.65 + c.pauseHi + 2 * frame);
    const double mean = sum / static_cast<double>(writes.size() - 1);
    // 1.175 is the sum of the two random waits' averages, 0.925 + 0.25. This catches a pause that
    // stays within the limits but is drawn from the wrong range.
    EXPECT_NEAR(mean, 1.175 + (c.pauseLo + c.pauseHi) / 2, 0.3);
    // The person's stick is never written, and the bots' force suits the difficulty.
    EXPECT_EQ(y.prefs().getFloat("joystickBlue_X"), kUntouched);
    EXPECT_FLOAT_EQ(red->soccerPlayerForceFactor, 45.0f + 5.0f * static_cast<float>(c.status));
  }
}

TEST(ObjectiveArenas, WithNoBalloonLeftBotsWriteNothing) {
  Yard y("PopABalloon", 1);
  ASSERT_TRUE(y.untilStarted());
  auto* first = y.steal(1);
  // The spawner is stopped before the balloons are removed; otherwise it could add new ones and
  // give the bots a target again.
  first->stopCoroutine("spawnWoods");
  for (auto& w : first->Woods_)
    if (w) y.scene().destroy(w.get());
  first->Woods_.clear();
  // One frame lets the destroyed balloons go and the bots notice before the keys are marked.
  y.game.frames(1);
  for (const char* key : {"joystickRed_X", "joystickGreen_X", "joystickYellow_X"}) y.prefs().setFloat(key, 99);
  y.game.scaledSeconds(8);
  for (const char* key : {"joystickRed_X", "joystickGreen_X", "joystickYellow_X"})
    EXPECT_EQ(y.prefs().getFloat(key), 99) << key;
  EXPECT_EQ(y.steal(2)->thisPlayer_TargetWood.get(), nullptr);
}

// One person against bots, nothing pressed: each game ends by itself, counted and paid.
TEST(ObjectiveArenasLongRun, EachGameEndsByItselfWithOnePerson) {
  struct Case {
    const char* type;
    bool botsScore;
  };
  for (const Case& c : {Case{"Steal", true}, Case{"Street", false}, Case{"GiftPack", true}, Case{"PopABalloon", true},
                        Case{"WreckedShip", false}, Case{"Seed", true}, Case{"Restaurant", false},
                        Case{"Camping", false}}) {
    SCOPED_TRACE(c.type);
    Yard y(c.type, 1);
    // Runs past the end of each game, so the counters below also show that the ending is booked
    // once and not repeated.
    y.game.scaledSeconds(150);
    nlohmann::json out;
    scenes::describeResult(y.game.engine(), out);
    EXPECT_EQ(out["match"]["gameOver"], true);
    EXPECT_TRUE(out["match"]["winner"].is_string());
    EXPECT_TRUE(y.gc->stealGameOver);
    EXPECT_EQ(y.prefs().getInt("playedGameCount"), 1);
    const std::string counter(game::figures::byType(c.type)->playedCounter);
    // Camping has no counter of its own; it adds to the one named for the money game.
    if (std::string(c.type) == "Camping") {
      EXPECT_EQ(counter, "stealMoneyPlayedCount");
    }
    EXPECT_EQ(y.prefs().getInt(counter), 1);
    EXPECT_EQ(y.prefs().getInt("currentGold_"), 125);
    // False only means that no bot score is demanded, not that the bots must end at zero.
    if (c.botsScore) {
      EXPECT_GT(y.score(2) + y.score(3) + y.score(4), 0);
    }
  }
}
