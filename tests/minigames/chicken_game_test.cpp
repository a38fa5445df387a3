// The Chicken map: pens score and unscore, carriers let go at a pen, a seat
// cannot hold a chicken lying in its own pen, chickens flee from facing seats;
// the Steal map's cash props vanish after a delivery and fall back.
#include <gtest/gtest.h>

#include <array>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/ChickenController.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/TamskJoystick.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using game::SeatColor;
using minigame_test::contactWith;
using minigame_test::loadMap;
using ragdoll_test::ragdollOf;
using testing_support::TestGame;

game::ChickenController* trackerOf(TestGame& g, int index) {
  // An absent seat's tracker leaves the game with its character, so it is looked up inactive too.
  return g.scene().findIncludingInactive("Chicken_" + std::to_string(index))->getComponent<game::ChickenController>();
}

pg::GameObject* firstChicken(TestGame& g) { return g.scene().findWithTag("Chickens_"); }

void moveTo(pg::GameObject& o, pg::Vec3 p) {
  auto* body = o.getComponent<pg::Rigidbody>();
  body->setKinematic(true);
  o.transform().setPosition(p);
}

TEST(ChickenPens, ACarriedChickenScoresForThePenLetsGoAndIsTakenBackWhenItLeaves) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::Chicken, 4);
  // Past the first second and a quarter, as in any game after its countdown.
  minigame_test::stepTo(g, 1.5);
  pg::GameObject* chicken = firstChicken(g);
  auto* c = chicken->getComponent<game::ChickenController>();
  auto* red = ragdollOf(g, SeatColor::Red);
  // Red's left hand, stick held, touches the chicken.
  g.prefs().setInt("joystickRed_isPressed", 1);
  red->GrabLeft->onCollisionEnter(contactWith(*chicken));
  ASSERT_TRUE(red->GrabLeft->hasJoint);
  EXPECT_EQ(chicken->layer(), game::seat(SeatColor::Red).layer);
  EXPECT_TRUE(trackerOf(g, 2)->isThisPlayer_GotChicken_Left);

  pg::Log::Capture log;
  const pg::Vec3 bluePen = g.find("Release_Trigger_Blue")->transform().position();
  moveTo(*chicken, bluePen);
  g.frames(3);
  EXPECT_EQ(gc->_1Player_P1_Score, 1);
  EXPECT_EQ(gc->_1Player_P2_Score, 0);
  EXPECT_EQ(c->chickenCurrentReleasedPoint, "Blue");
  // Red let go: its hand and its tracker hold nothing, and the chicken is grabbable again.
  EXPECT_FALSE(red->GrabLeft->hasJoint);
  EXPECT_FALSE(trackerOf(g, 2)->isThisPlayer_GotChicken_Left);
  EXPECT_EQ(chicken->layer(), 22);
  bool released = false;
  for (auto& l : log.lines()) released = released || l.find("HandContact Doesnt Null Left") != std::string::npos;
  EXPECT_TRUE(released);

  // Blue's own pen: the grab hooks run but the hand does not hold it.
  g.prefs().setInt("joystickBlue_isPressed", 1);
  auto* blue = ragdollOf(g, SeatColor::Blue);
  blue->GrabRight->onCollisionEnter(contactWith(*chicken));
  EXPECT_FALSE(blue->GrabRight->hasJoint);
  EXPECT_TRUE(trackerOf(g, 1)->isThisPlayer_GotChicken_Right);

  // Out of the pen again: Blue loses the point.
  moveTo(*chicken, g.find("BlueChickenBase")->transform().position() + pg::Vec3(-9, 0, -9));
  g.frames(3);
  EXPECT_EQ(gc->_1Player_P1_Score, 0);
  EXPECT_EQ(c->chickenCurrentReleasedPoint, "");
  EXPECT_EQ(chicken->layer(), 22);
}

TEST(ChickenPens, AfterTheGameIsOverAPenChangesNoScore) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::Chicken, 2);
  g.frames(2);
  pg::GameObject* chicken = firstChicken(g);
  gc->gameController_GameOver = true;
  moveTo(*chicken, g.find("Release_Trigger_Red")->transform().position());
  g.frames(3);
  EXPECT_EQ(gc->_1Player_P2_Score, 0);
  EXPECT_EQ(chicken->getComponent<game::ChickenController>()->chickenCurrentReleasedPoint, "");
}

// A seat beyond the number of people is out of play, so its pen is boarded up:
// the pen that scores is gone and the closed one stands in its corner.
TEST(ChickenPens, AbsentSeatsPensAreClosed) {
  struct Case {
    int people;
    std::array<bool, 4> open;  // Blue, Red, Green, Yellow
  };
  for (const Case& c : {Case{1, {true, true, true, true}}, Case{2, {true, true, false, false}},
                        Case{3, {true, true, true, false}}, Case{4, {true, true, true, true}}}) {
    SCOPED_TRACE(std::to_string(c.people) + " people");
    TestGame g;
    loadMap(g, game::maps::Chicken, c.people);
    g.frames(2);
    for (const auto& seat : game::seats()) {
      SCOPED_TRACE(seat.name);
      const bool open = c.open[static_cast<size_t>(seat.index - 1)];
      EXPECT_EQ(g.find("Release_Trigger_" + std::string(seat.name)) != nullptr, open);
      const pg::GameObject* closed = g.scene().find("PenClosed_" + std::string(seat.name));
      EXPECT_EQ(closed != nullptr, !open);
    }
  }
}

TEST(ChickenFlee, PressedFacingSeatsScareAndTheLaterSeatInOrderWins) {
  struct Case {
    int people;
    bool bluePressed, redPressed, greenPressed;
    float expectX, expectZ;  // the flee direction, within the 0.1 jitter
    bool flees;
  };
  // Keys: Blue (1, 0), Red (-1, 0.5), Green (0.3, 0.3). Green is not in play with two people.
  const Case cases[] = {
      {2, true, false, true, -1, 0, true},
      {2, true, true, true, 1, -0.5f, true},
      {2, false, false, true, 0, 0, false},
      {3, true, true, true, -0.3f, -0.3f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.people) + " people");
    TestGame g;
    loadMap(g, game::maps::Chicken, k.people);
    g.frames(2);
    // The test owns the stick keys: the on-screen sticks would clear them.
    for (auto& seat : game::seats())
      if (auto* stick = g.scene().findIncludingInactive(seat.joystickObjectName()))
        if (auto* j = stick->getComponent<game::TamskJoystick>()) j->setEnabled(false);
    auto* chicken = firstChicken(g);
    auto* c = chicken->getComponent<game::ChickenController>();
    c->bypassChickenAI = false;
    // In the middle of the arena, which every seat faces from its corner.
    moveTo(*chicken, {-57.11f, 0.5f, -89.03f});
    g.prefs().setFloat("joystickBlue_X", 1);
    g.prefs().setFloat("joystickBlue_Y", 0);
    g.prefs().setFloat("joystickRed_X", -1);
    g.prefs().setFloat("joystickRed_Y", 0.5f);
    g.prefs().setFloat("joystickGreen_X", 0.3f);
    g.prefs().setFloat("joystickGreen_Y", 0.3f);
    g.prefs().setInt("joystickBlue_isPressed", k.bluePressed);
    g.prefs().setInt("joystickRed_isPressed", k.redPressed);
    g.prefs().setInt("joystickGreen_isPressed", k.greenPressed);
    g.frames(1);
    EXPECT_EQ(!c->chickenAvailableForNextRoamTarget, k.flees);
    if (!k.flees) continue;
    EXPECT_NEAR(c->lastDirectionsOfLastPlayer.x, k.expectX, 0.11f);
    EXPECT_NEAR(c->lastDirectionsOfLastPlayer.y, k.expectZ, 0.11f);
  }
}

TEST(ChickenFlee, LookingTestUsesTheThirdOfACircleAhead) {
  TestGame g;
  loadMap(g, game::maps::Chicken, 2);
  pg::Transform& looker = g.find("Main Camera")->transform();
  looker.setPosition({0, 0, 0});
  looker.setRotation(pg::identityQuat());
  const pg::Vec3 f = looker.forward();
  const pg::Vec3 side = glm::normalize(glm::cross(f, pg::Vec3(0, 1, 0)));
  auto at = [&](float dot) { return f * dot + side * std::sqrt(1 - dot * dot); };
  EXPECT_TRUE(game::ChickenController::IsLookingAtObject(looker, at(0.34f), 120));
  EXPECT_FALSE(game::ChickenController::IsLookingAtObject(looker, at(0.32f), 120));
}

TEST(CashProps, ADeliveredPropIsGoneForTwoSecondsThenFallsFromFiftyAboveItsStart) {
  TestGame g;
  loadMap(g, game::maps::Steal, 2);
  g.frames(2);
  pg::GameObject* prop = g.find("Grabble_");
  ASSERT_NE(prop, nullptr);
  auto* c = prop->getComponent<game::ChickenController>();
  const pg::Vec3 start = c->cashStartPos;
  c->grabbleDisappear();
  auto* box = prop->getComponent<pg::BoxCollider>();
  const double t0 = g.time().time();
  // Until it is back nothing can touch it: no collider for a hand or a zone.
  while (g.time().time() < t0 + 1.95) {
    g.frames(1);
    ASSERT_FALSE(box->enabled());
    ASSERT_TRUE(prop->getComponent<pg::Rigidbody>()->isKinematic());
  }
  EXPECT_FALSE(prop->transform().find("ChickenModel_")->find("Items_Cash_03")->gameObject().activeSelf());
  minigame_test::stepTo(g, t0 + 2.05);
  EXPECT_TRUE(box->enabled());
  EXPECT_FALSE(prop->getComponent<pg::Rigidbody>()->isKinematic());
  EXPECT_EQ(prop->layer(), 22);
  EXPECT_TRUE(prop->transform().find("ChickenModel_")->find("Items_Cash_03")->gameObject().activeSelf());
  EXPECT_GT(prop->transform().position().y, start.y + 45);
  EXPECT_NEAR(prop->transform().position().x, start.x, 0.5f);
}

// The Steal map's cash bots start as the chicken bots do: five seconds in, each
// bot seat's ragdoll runs to a cash prop, and its base is its own drop zone.
// People's seats get no target.
TEST(CashProps, EachBotRunsToACashPropFiveSecondsInAndCarriesItToItsOwnZone) {
  for (int people : {1, 2}) {
    SCOPED_TRACE(std::to_string(people) + " people");
    TestGame g;
    loadMap(g, game::maps::Steal, people);
    minigame_test::stepTo(g, 4.9);
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow})
      EXPECT_FALSE(ragdollOf(g, c)->thisPlayer_nextTarget) << "no target before the first pick";
    minigame_test::stepTo(g, 5.1);
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow}) {
      const game::Seat& seat = game::seat(c);
      pg::GameObject* target = ragdollOf(g, c)->thisPlayer_nextTarget.get();
      if (people == 1) {
        ASSERT_NE(target, nullptr) << seat.name;
        EXPECT_EQ(target->name, "Grabble_") << seat.name;
      } else {
        EXPECT_EQ(target, nullptr) << seat.name;
      }
      auto* base = trackerOf(g, seat.index)->thisReleasePoint.get();
      ASSERT_NE(base, nullptr);
      EXPECT_EQ(base->name, "Release_Trigger_" + std::string(seat.name));
    }
  }
}

// One person: the bots catch chickens and carry them home, so the clock ends
// the game with points on the board. A bot's carry often ends in a scuffle, so
// the points are counted over three seeded games.
TEST(ChickenLongRun, OnePersonsGameEndsAtItsClockWithTheBotsPoints) {
  int botPoints = 0;
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing_support::TestGameOptions options;
    options.seed = seed;
    TestGame g{options};
    auto* gc = loadMap(g, game::maps::Chicken, 1);
    ASSERT_TRUE(g.stepUntil([&] { return gc->gameController_GameOver; }, 60 * 140));
    EXPECT_EQ(gc->gameTime, 0);
    botPoints += gc->_1Player_P2_Score + gc->_1Player_P3_Score + gc->_1Player_P4_Score;
  }
  EXPECT_GT(botPoints, 0);
}

}  // namespace
