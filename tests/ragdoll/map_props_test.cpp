// Props of single maps: the Street exit bus, the Steal cash drop zones, the
// rescue people, the RunAway walls and the RunAway game played to its end.
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/ChickenController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/BallCannon.h"
#include "platform/physics/Layers.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/ObjectOutOfBound.h"
#include "ragdoll/props/RunAway_Walls.h"
#include "ragdoll/releaseTriggerScript.h"
#include "ragdoll/rescueGuyController.h"
#include "ragdoll/streetExitBus.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

// Props are driven by handing a touch or trigger entry to their component, then letting the game
// run and reading scores, bodies, sounds or animator values. The bus, fallen chicken and cannon
// cases use whole maps, the cash cases add their own props to a loaded map, and the rescue and
// wall cases build small scenes. Game rules such as the countdown, a player being alive or a layer
// decide whether a touch counts, so each is set before the touch that tests it. touchBy fills in
// only the object, its rigid body and its transform; a handler that reads contact points would
// find none.
void touchBy(pg::Component& receiver, pg::GameObject& part) {
  pg::Collision c;
  c.gameObject = &part;
  c.rigidbody = part.getComponent<pg::Rigidbody>();
  c.transform = &part.transform();
  receiver.onCollisionEnter(c);
}

TEST(StreetExitBus, TheFirstLivingRagdollAfterTheCountdownWinsAndRidesOffFrozen) {
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, game::maps::Street);
  auto* gc = game.find("_Scene")->getComponent<game::GameController>();
  auto* busObject = game.find("exitBus");
  ASSERT_NE(busObject, nullptr);
  auto* bus = busObject->getComponent<game::streetExitBus>();
  auto* blue = ragdoll_test::ragdollOf(game, SeatColor::Blue);
  auto* red = ragdoll_test::ragdollOf(game, SeatColor::Red);

  game.frames(2);
  // An assert, because the touch below proves nothing about the countdown if the game has already
  // started.
  ASSERT_FALSE(gc->GAMESTARTED_);
  touchBy(*bus, *blue->Body);
  EXPECT_FALSE(gc->gameController_GameOver) << "before the countdown ends";

  ASSERT_TRUE(game.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 10));
  // Set by hand, so that being dead is the only thing wrong with this touch: the countdown is over
  // and nobody has won yet.
  red->isPlayerAlive = false;
  touchBy(*bus, *red->LeftFoot);
  EXPECT_FALSE(gc->gameController_GameOver) << "a dead ragdoll";

  // A foot wins as well as the torso would: the bus finds the ragdoll from whichever part touches
  // it.
  touchBy(*bus, *blue->LeftFoot);
  EXPECT_TRUE(gc->gameController_GameOver);
  EXPECT_EQ(gc->winner(), "Blue");
  // Every body part rides the bus frozen, and the bus drives off.
  const pg::Vec3 busStart = busObject->transform().position();
  for (auto& part : blue->APR_Parts) {
    // The two go together: as a child of the bus the part moves with it, and as a kinematic body
    // it isn't pulled off by gravity or its joints.
    EXPECT_TRUE(part->transform().isChildOf(&busObject->transform())) << part->name;
    EXPECT_TRUE(part->getComponent<pg::Rigidbody>()->isKinematic()) << part->name;
  }
  const pg::Vec3 rootOnBus = blue->Root->transform().position() - busStart;
  game.scaledSeconds(3);
  const pg::Vec3 moved = busObject->transform().position() - busStart;
  EXPECT_GT(glm::length(moved), 3.0f);
  // The offset is compared along world axes, so this holds for a bus that drives without turning.
  // The root may drift by no more than 0.1 over the ride.
  EXPECT_LT(glm::distance(blue->Root->transform().position() - busObject->transform().position(), rootOnBus), 0.1f);
  // A second touch after the end does nothing more.
  touchBy(*bus, *red->LeftFoot);
  EXPECT_EQ(gc->winner(), "Blue");
}

// Builds one cash prop owned by Red and one zone named for Blue. With the two colours different, a
// score shows which of them the zone goes by.
struct CashZone : ragdoll_test::FightArena {
  pg::GameObject* cash = nullptr;
  pg::GameObject* zone = nullptr;
  game::ChickenController* tracker = nullptr;
  void SetUp() override {
    load(std::string(game::maps::Steal));
    pg::Scene& s = game.scene();
    // The name matters: under another name the same object doesn't score. The model's child is
    // created with its path in mind, as a test looks it up again by "ChickenModel_/Items_Cash_03".
    cash = s.create("Grabble_");
    cash->tag = "CanBeGrabbed";
    cash->setLayer(22);
    cash->transform().setPosition({1, 1, 0.8f});
    cash->addComponent<pg::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    auto* body = cash->addComponent<pg::Rigidbody>();
    s.create("Items_Cash_03", s.create("ChickenModel_", cash));
    // A cash prop as the Steal map makes one.
    auto* prop = cash->addComponent<game::ChickenController>();
    prop->isThisChicken = prop->classicGrabblingMode = true;
    prop->m_Rigidbody = body;
    prop->thisChicken_OwnerPlayerColor = "Red";
    tracker = s.create("Chicken_2")->addComponent<game::ChickenController>();
    // Ties the tracker to Red. The hand that holds the cash is recorded on this separate object
    // and not on the cash.
    red->thisChickenPlayerObject = &tracker->gameObject();
    zone = s.create("Release_Trigger_Blue");
    zone->addComponent<pg::BoxCollider>()->isTrigger = true;
    zone->addComponent<game::releaseTriggerScript>();
    // One frame lets the new components start before a test calls them.
    game.frames(1);
  }
  game::GameController* gc() { return game.scene().findComponent<game::GameController>(); }
  game::releaseTriggerScript& script() { return *zone->getComponent<game::releaseTriggerScript>(); }
};

TEST_F(CashZone, CashInAnotherColoursZoneScoresTheZoneAndTheLastHolderLetsGo) {
  ragdoll_test::touch(*red->GrabLeft, *cash);
  ASSERT_TRUE(red->GrabLeft->hasJoint);
  // Filled in by hand, as the zone's release goes through this reference. The expected log line
  // names the left side because only the left hand is set.
  tracker->_handContact_Left = red->GrabLeft.get();
  pg::Log::Capture log;
  script().onTriggerEnter(*cash->getComponent<pg::Collider>());
  game.scaledSeconds(0.5);
  EXPECT_EQ(gc()->scoreOf(game::seat(SeatColor::Blue)), 1);
  EXPECT_EQ(gc()->scoreOf(game::seat(SeatColor::Red)), 0);
  EXPECT_TRUE(log.contains("AI Chicken - HandContact Doesnt Null Left"));
  EXPECT_FALSE(red->GrabLeft->hasJoint) << "the holder let go";
  // Scored cash is put away rather than destroyed: its body is frozen and its collider is off, so
  // it can't fall or score again until it returns.
  EXPECT_TRUE(cash->getComponent<pg::Rigidbody>()->isKinematic());
  EXPECT_FALSE(cash->getComponent<pg::BoxCollider>()->enabled());
  // Back after two seconds, falling onto its place from above.
  game.scaledSeconds(2);
  EXPECT_FALSE(cash->getComponent<pg::Rigidbody>()->isKinematic());
  EXPECT_TRUE(cash->transform().find("ChickenModel_/Items_Cash_03")->gameObject().activeSelf());
  EXPECT_GT(cash->transform().position().y, 30.0f);
}

TEST_F(CashZone, OnlyCashCountsAndAZoneWithoutAColourReactsToNothing) {
  cash->name = "Chicken";
  script().onTriggerEnter(*cash->getComponent<pg::Collider>());
  // The name is put back so that the second half has one cause only, the zone's missing colour.
  cash->name = "Grabble_";
  zone->name = "Release_Trigger_Purple";
  // A fresh script is added after the rename so that it starts under the colourless name. The zone
  // now carries two, so the new one is called through its own pointer and not through script().
  auto* plain = zone->addComponent<game::releaseTriggerScript>();
  game.frames(1);
  plain->onTriggerEnter(*cash->getComponent<pg::Collider>());
  game.scaledSeconds(0.5);
  for (const auto& seat : game::seats()) EXPECT_EQ(gc()->scoreOf(seat), 0);
  EXPECT_FALSE(cash->getComponent<pg::Rigidbody>()->isKinematic());
  EXPECT_TRUE(game::releaseTriggerScript::isCollidedPlayer("APR_Player_Green"));
  EXPECT_FALSE(game::releaseTriggerScript::isCollidedPlayer("APR_Root"));
}

// A chicken thrown over the arena wall falls into the props' volume and comes
// back at its point, into play; a ragdoll part, a body on "Player_1" and an
// object without a rigid body are left to fall.
TEST(PropOutOfBounds, AFallenChickenComesBackAndOthersAreLeftAlone) {
  TestGame g;
  ragdoll_test::loadMapForOnePerson(g, game::maps::Chicken);
  g.frames(2);
  auto* volume = g.find("ObjectOutOfBound");
  ASSERT_NE(volume, nullptr);
  const pg::Vec3 point = g.find("ObjectResetPoint")->transform().position();
  pg::GameObject* chicken = g.find("Chicken_");
  ASSERT_NE(chicken, nullptr);
  auto* body = chicken->getComponent<pg::Rigidbody>();
  body->setPosition(point + pg::Vec3(40, 0, 0));
  bool fell = false;
  ASSERT_TRUE(g.stepUntil([&] {
    // Remembers that the chicken was once below -8, since by the time it is back at the point its
    // height no longer shows it. Without this, a chicken that never left the arena could satisfy
    // the distance alone.
    fell = fell || chicken->transform().position().y < -8;
    return fell && glm::distance(chicken->transform().position(), point) < 3;
  }, 600));
  // Three more seconds show that it came back into play: it hasn't dropped below -1 again or
  // rolled more than 15 from the point.
  g.scaledSeconds(3);
  EXPECT_GT(chicken->transform().position().y, -1.0f);
  EXPECT_LT(glm::distance(chicken->transform().position(), point), 15.0f);

  auto& keeper = *volume->getComponent<game::ObjectOutOfBound>();
  auto* red = ragdoll_test::ragdollOf(g, SeatColor::Red);
  auto* loose = g.scene().create("LooseNoBody");
  loose->addComponent<pg::BoxCollider>();
  // This one has both a collider and a rigid body, so its layer is what sets it apart. The loose
  // box above lacks the rigid body instead.
  auto* marked = g.scene().create("OnPlayerOne");
  marked->setLayer(pg::Layers::nameToLayer("Player_1"));
  marked->addComponent<pg::BoxCollider>();
  marked->addComponent<pg::Rigidbody>();
  for (pg::GameObject* o : {red->Head.get(), loose, marked}) {
    const pg::Vec3 at{7, -13, 3};
    o->transform().setPosition(at);
    keeper.onTriggerEnter(*o->getComponent<pg::Collider>());
    // An exact comparison works because no frame runs between the placing and the check, so
    // gravity can't have moved anything. Only the handler could have.
    EXPECT_EQ(o->transform().position(), at) << o->name;
  }
}

TEST(RescuePerson, JumpsUntilPickedUpAndRunsOffAfterTheDropOff) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.loadBuilt("RescueArena", [](pg::Scene& s) {
    auto* guy = s.create("RescueGuy");
    auto controller = std::make_shared<pg::AnimatorController>();
    // Both parameters are declared here because the person's component drives them and the test
    // reads them back.
    controller->addBool("Jump_b").addFloat("Speed_f");
    guy->addComponent<pg::Animator>()->controller = controller;
    guy->addComponent<pg::BoxCollider>();
    s.create("SC_Character_WeightLifter", guy)->addComponent<pg::SkinnedMeshRenderer>();
    guy->addComponent<game::rescueGuyController>();
  });
  auto* guy = game.find("RescueGuy");
  auto* person = guy->getComponent<game::rescueGuyController>();
  auto* anim = guy->getComponent<pg::Animator>();
  int jumps = 0;
  bool was = false;
  for (int f = 0; f < 60 * 20; ++f) {
    game.frames(1);
    // Counts only the change from false to true, so a jump held over many frames is one jump:
    // false, true, true, false, true makes two.
    if (anim->getBool("Jump_b") && !was) ++jumps;
    was = anim->getBool("Jump_b");
  }
  EXPECT_GE(jumps, 2);
  // Picking up hides the person by switching the mesh and the collider off. The object itself
  // stays active, so the later drop-off can show it again.
  person->rescueThis();
  EXPECT_FALSE(anim->getBool("Jump_b"));
  EXPECT_FALSE(guy->getComponent<pg::BoxCollider>()->enabled());
  auto* mesh = guy->transform().find("SC_Character_WeightLifter")->gameObject().getComponent<pg::SkinnedMeshRenderer>();
  EXPECT_FALSE(mesh->enabled());
  game.scaledSeconds(6);
  EXPECT_FALSE(anim->getBool("Jump_b")) << "no jumping once picked up";

  // The argument becomes the z of the drop-off place, as the expected position (-119.1, 26.3, 12)
  // shows; x and y are fixed.
  person->rescuedThis(12);
  EXPECT_TRUE(mesh->enabled());
  EXPECT_FLOAT_EQ(anim->getFloat("Speed_f"), 1);
  const pg::Vec3 dropped = guy->transform().position();
  EXPECT_NEAR(glm::distance(dropped, pg::Vec3(-119.1f, 26.3f, 12)), 0, 1e-3f);
  game.scaledSeconds(2);
  EXPECT_NEAR(glm::distance(guy->transform().position(), dropped), 2, 0.1f) << "one unit a second along its forward";
}

TEST(RunAwayWalls, RumbleWithoutPauseOnlyOnTheirLayerAndStaySilentButLoopingWhenMuted) {
  // Each pass gets its own game, so the sounds recorded in one can't be counted in the other, and
  // the mute setting is stored before the scene loads.
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "sound on");
    TestGame game{ragdoll_test::arenaOptions()};
    game.prefs().setInt("effectToggleStatus", muted ? 1 : 0);
    game.loadBuilt("WallArena", [](pg::Scene& s) {
      // The two walls are set up alike except for the layer, so any difference between them comes
      // from that.
      for (int layer : {16, 0}) {
        auto* wall = s.create(layer == 16 ? "RumblingWall" : "QuietWall");
        wall->setLayer(layer);
        wall->addComponent<pg::AudioSource>();
        auto* walls = wall->addComponent<game::RunAway_Walls>();
        walls->tankWalkSound = "tankWalk";
        walls->st = wall;
      }
    });
    auto* loud = game.find("RumblingWall")->getComponent<game::RunAway_Walls>();
    auto* quiet = game.find("QuietWall")->getComponent<game::RunAway_Walls>();
    game.scaledSeconds(10);
    int rumbles = 0;
    for (auto& e : pg::AudioSystem::of(game.engine()).recorder()->events()) rumbles += e.clip == "tankWalk";
    // Checked in both passes: muting silences the clip but must not end the loop.
    EXPECT_EQ(loud->runningCount("TankMoveSound") > 0, true);
    EXPECT_EQ(quiet->runningCount("TankMoveSound"), 0);
    if (muted) {
      EXPECT_EQ(rumbles, 0);
    } else {
      const float clip = pg::AudioLibrary::of(game.engine()).get("tankWalk")->length();
      // Back to back: each pass waits the clip's length, rounded up to a frame.
      const float frame = game.time().timeScale() / 60.0f;
      // The spare pass on either side allows for where the ten seconds cut the loop. With a clip
      // of 2 s and a frame of 0.023 s, 10 / 2.023 gives 4, so at least 3 rumbles, and 10 / 2 gives
      // 5, so at most 6.
      EXPECT_GE(rumbles, static_cast<int>(10 / (clip + frame)) - 1);
      EXPECT_LE(rumbles, static_cast<int>(10 / clip) + 1);
    }
  }
}

// Bots only: Blue stands, the cannon's balls put the bots out, and the last
// ragdoll alive wins before the clock runs out.
TEST(RunAwayLongRun, TheCannonsBallsEndTheGameWithTheLastRagdollAlive) {
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, game::maps::RunAway);
  auto* gc = game.find("_Scene")->getComponent<game::GameController>();
  auto* cannon = game.find("BallCannon")->getComponent<game::BallCannon>();
  // No input is given, so the game has to end by itself. The limit is 8400 frames, after which the
  // assert fails.
  ASSERT_TRUE(game.stepUntil([&] { return gc->gameController_GameOver; }, 60 * 140));
  EXPECT_GT(cannon->shotsFired, 0);
  // Gives null if the winner's name is no seat's, as in a game that ended without one, so it is
  // asserted before its colour is used.
  const game::Seat* winner = game::seatByName(gc->winner());
  ASSERT_NE(winner, nullptr) << gc->winner();
  int alive = 0;
  for (const auto& seat : game::seats()) alive += ragdoll_test::ragdollOf(game, seat.color)->isPlayerAlive;
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(ragdoll_test::ragdollOf(game, winner->color)->isPlayerAlive);
  // The cannon falls silent: no ball after the end.
  const int shots = cannon->shotsFired;
  game.scaledSeconds(8);
  EXPECT_EQ(cannon->shotsFired, shots);
}

}  // namespace
