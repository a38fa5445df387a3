// The level kit on the real maps: the out-of-bounds respawn and its bot
// resume, the KnockOut elimination, checkpoints, pads and launchers, the finish
// trigger and the chase camera's turn to the winner.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "match/GameController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/CameraController.h"
#include "ragdoll/CheckPoint.h"
#include "ragdoll/CheckpointController.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/ImpactContact.h"
#include "ragdoll/JumpZone.h"
#include "ragdoll/MiniGameController.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/ResetPoint.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/shooterScript.h"
#include "scenes/prefabs/RagdollBody.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

// Entries into a trigger are made by calling its handler with a collider, so a test picks the
// moment; only the body dropped head first falls in by physics. Each case then reads what the
// handlers left behind: positions, counters, recorded sounds or log lines. Several handlers lock
// themselves for a while after they fire, so the waits between calls are part of what is checked
// and can't be reordered or shortened freely. Cases on a real map load it whole, while the pad and
// goal cases build a small scene and the camera case needs none. colliderOf dereferences its
// lookup, so the part passed in must carry a collider.
pg::Collider& colliderOf(pg::GameObject* part) { return *part->getComponent<pg::Collider>(); }

// GoogleTest makes a new fixture for each case, so respawn counts, checkpoint records and recorded
// sounds never carry over. The half second lets the map run before the case touches it.
struct CourseMap : ::testing::Test {
  TestGame game;
  void SetUp() override {
    ragdoll_test::loadMapForOnePerson(game, "_1Player_Map_1");
    game.scaledSeconds(0.5);
  }
  // Like the accessors below, this dereferences the lookup: if the map lacks the object or its
  // component, the test crashes instead of failing an expectation.
  game::APRController& ragdoll(SeatColor c) { return *ragdoll_test::ragdollOf(game, c); }
  game::PlayerOutOfBounds& oob() { return *game.find("OutOffBounds")->getComponent<game::PlayerOutOfBounds>(); }
  game::WaypointController& course() { return *game.find("BotCourse")->getComponent<game::WaypointController>(); }
  game::CheckPoint& checkpoint(int n) {
    return *game.find("CheckPoint_" + std::to_string(n))->getComponent<game::CheckPoint>();
  }
  // Counts over all events the recorder holds, not just recent ones, so a caller interested in one
  // action takes a count first and compares against it.
  int played(std::string_view clip) {
    int n = 0;
    for (auto& e : pg::AudioSystem::of(game.engine()).recorder()->events()) n += e.clip == clip;
    return n;
  }
  // Every body part of the seat enters the volume in the same step.
  void allPartsEnter(SeatColor c) {
    // No frame runs between these calls, so game time stands still. Whatever turns the many
    // entries into one respawn has to be a guard in the code under test, not the passing of time.
    for (auto& part : ragdoll(c).APR_Parts) oob().onTriggerEnter(colliderOf(part.get()));
  }
  pg::Vec3 rootOf(SeatColor c) { return ragdoll(c).Root->transform().position(); }
};

TEST_F(CourseMap, SeveralPartsInOneStepRespawnOnceAndAResetSoonAfterDoesNothing) {
  // Read before any respawn. A checkpoint moves this point, and Red has touched none yet, so it is
  // still the start of the course.
  const pg::Vec3 home = game.find("ResetPointRed")->transform().position();
  ragdoll(SeatColor::Red).teleportPlayer(0, 0.3f, -30);
  game.frames(1);
  const int before = played("respawn");
  allPartsEnter(SeatColor::Red);
  EXPECT_EQ(played("respawn"), before + 1);
  EXPECT_LT(glm::distance(rootOf(SeatColor::Red), home + pg::Vec3(0, 0.9f, 0)), 1.0f);

  // Within the 0.5 s re-arm a reset does nothing; a teleport is not limited.
  game.scaledSeconds(0.2);
  // 0.2 s after the respawn the body is put back at z = -30 and a reset is asked for. Staying
  // below -25 shows both halves: the teleport went through and the reset was refused.
  ragdoll(SeatColor::Red).teleportPlayer(0, 0.3f, -30);
  ragdoll(SeatColor::Red).resetPlayer();
  EXPECT_LT(rootOf(SeatColor::Red).z, -25);
  // 0.2 s and 0.5 s make 0.7 s since the respawn, past the 0.5 s re-arm, so the same call now
  // works. The reset point lies on the positive side of z, far from -30.
  game.scaledSeconds(0.5);
  ragdoll(SeatColor::Red).resetPlayer();
  EXPECT_GT(rootOf(SeatColor::Red).z, 0);
}

// A body that falls head first and tumbling into the volume arrives standing:
// every part at its rest place round the root, at rest, above the floor, and
// it is still standing on it a second later.
TEST_F(CourseMap, ABodyFallingHeadFirstRespawnsInItsStandingRestPose) {
  auto& red = ragdoll(SeatColor::Red);
  // Taken once, before the loop. The loop moves the root as well, and offsets measured from a root
  // already moved would scatter the other parts.
  const pg::Vec3 pivot = rootOf(SeatColor::Red);
  // The right-hand factor acts first: a yaw of 70 degrees, then a pitch of 160. The body's up axis
  // ends with a y of cos 160, about -0.94, so it is nearly upside down.
  const pg::Quat headFirst = pg::angleAxis(160, pg::vec3::right) * pg::angleAxis(70, pg::vec3::up);
  const pg::Vec3 dropAt{20, -9, -10};
  for (auto* rb : red.gameObject().getComponentsInChildren<pg::Rigidbody>(true)) {
    // Offset and rotation get the same turn about the pivot, so the parts keep their places
    // relative to one another and the joints aren't torn before the fall. The root itself lands
    // exactly on dropAt.
    rb->setPosition(dropAt + headFirst * (rb->transform().position() - pivot));
    rb->setRotation(headFirst * rb->transform().rotation());
    rb->setVelocity({0, -12, 0});
    rb->setAngularVelocity({9, 4, -6});
  }
  ASSERT_LT(red.Head->transform().position().y, rootOf(SeatColor::Red).y);
  // Here the volume has to notice the body by itself. The limit of 300 turns a body that is never
  // caught into a failure instead of an endless run.
  ASSERT_TRUE(game.stepUntil([&] { return red.respawnCount == 1; }, 300));

  const auto& body = scenes::ragdollBody();
  const pg::Vec3 rootRest = body.parts[game::apr::Root].center;
  const pg::Vec3 root = rootOf(SeatColor::Red);
  // Takes world offsets into the root's own frame, so the heading of the respawned body doesn't
  // matter. With the root yawed by 180 degrees, a part at world offset (0.3, 0, 0) is compared as
  // (-0.3, 0, 0).
  const pg::Quat toRoot = glm::inverse(red.Root->transform().rotation());
  auto expectAtRest = [&](pg::GameObject* part, const scenes::BodyPartSpec& rest) {
    const pg::Vec3 offset = toRoot * (part->transform().position() - root);
    EXPECT_LT(glm::distance(offset, rest.center - rootRest), 0.05f) << rest.name;
    EXPECT_GT(part->transform().position().y, 0.0f) << rest.name;
    EXPECT_LT(glm::length(part->getComponent<pg::Rigidbody>()->velocity()), 1.0f) << rest.name;
  };
  // APR_Parts and the body description share one index order. The hands are not among these parts
  // and are checked separately, right hand first.
  for (int i = 0; i < game::apr::PartCount; ++i) expectAtRest(red.APR_Parts[i].get(), body.parts[i]);
  expectAtRest(&red.RightHand->gameObject(), body.hands[0]);
  expectAtRest(&red.LeftHand->gameObject(), body.hands[1]);
  // Upright, with the spin it fell with gone.
  EXPECT_GT(glm::dot(red.Root->transform().up(), pg::vec3::up), 0.95f);

  game.scaledSeconds(1);
  // Still one respawn a second later: the body didn't drop back into the volume after it arrived.
  EXPECT_EQ(red.respawnCount, 1);
  EXPECT_GT(rootOf(SeatColor::Red).y, 0.8f);
  for (auto& part : red.APR_Parts) EXPECT_GT(part->transform().position().y, -0.05f) << part->name;
}

// Two bodies that fall off holding one another land in one step: both let go,
// so neither arrives pulled back to the other across the course.
TEST_F(CourseMap, BodiesThatFallOffHoldingOneAnotherLetGoAndRespawnWhole) {
  auto& red = ragdoll(SeatColor::Red);
  auto& green = ragdoll(SeatColor::Green);
  // Side by side down the course, away from their places at the start.
  red.teleportPlayer(0, 0.3f, -30);
  green.teleportPlayer(0.8f, 0.3f, -30);
  game.frames(1);
  // Each holds the other, and the hands' own release rules are held off, so
  // only the respawn can part them.
  for (auto [holder, held] : {std::pair{SeatColor::Red, SeatColor::Green}, std::pair{SeatColor::Green, SeatColor::Red}}) {
    game.prefs().setInt(game::seat(holder).joystickKey("isPressed"), 1);
    game::HandContact& hand = *ragdoll(holder).GrabRight;
    hand.canThisHandGrab = hand.canThisHandGrab2 = hand.canThisHandGrab3 = hand.canThisHandGrab4 = false;
    ragdoll_test::touch(hand, *ragdoll(held).Root);
    ASSERT_NE(hand.grabJoint(), nullptr);
  }
  game.frames(1);
  // Green is sent back while Red still holds it, and Red follows with no frame between. A grip
  // left in place by either respawn would join two bodies that are now at different reset points.
  allPartsEnter(SeatColor::Green);
  allPartsEnter(SeatColor::Red);
  EXPECT_EQ(red.respawnCount + green.respawnCount, 2);
  game.frames(1);
  EXPECT_EQ(red.GrabRight->grabJoint(), nullptr);
  EXPECT_EQ(green.GrabRight->grabJoint(), nullptr);
  game.scaledSeconds(1);
  for (auto* body : {&red, &green}) {
    // Index 0 is skipped because the loop dereferences a ConfigurableJoint on each part it visits.
    // A body still tugged by the other would show it as a wide gap between a joint's anchors.
    for (int part = 1; part < game::apr::PartCount; ++part)
      EXPECT_LT(body->APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->widestAnchorGap(), 0.15f)
          << body->APR_Parts[part]->name;
    EXPECT_GT(body->Root->transform().position().y, 0.8f) << "standing where it respawned";
  }
}

TEST_F(CourseMap, ABotResumesFromItsLastCheckpointsNodeAndACheckpointMovesOnlyItsToucher) {
  auto& red = ragdoll(SeatColor::Red);
  game::WaypointFollower& redFollower = *course().redFollower;
  game::WaypointFollower& greenFollower = *course().greenFollower;
  // Before any gate, the course start is the record.
  redFollower.setNodeData({1, 1, 2});
  allPartsEnter(SeatColor::Red);
  EXPECT_EQ(redFollower.nodeData, (game::nodeIndexes{0, 0, 0}));

  const pg::Vec3 greenSpawn = game.find("ResetPointGreen")->transform().position();
  game::CheckPoint& gate = checkpoint(2);
  // One part is enough to record the gate. The checks that follow cover both sides: Red's reset
  // point moves to the gate's spawn point, and Green's stays exactly where it was.
  gate.onTriggerEnter(colliderOf(red.Root.get()));
  EXPECT_EQ(game.find("ResetPointRed")->getComponent<game::ResetPoint>()->lastCheckpoint.get(), &gate);
  EXPECT_LT(glm::distance(game.find("ResetPointRed")->transform().position(), gate.spawnPoint->transform().position()),
            1e-4f);
  EXPECT_EQ(game.find("ResetPointGreen")->transform().position(), greenSpawn);
  EXPECT_TRUE(gate.particles->activeSelf());

  const game::nodeIndexes greenBefore = greenFollower.nodeData;
  // Longer than the 0.5 s re-arm begun by Red's first respawn. Without this wait the second entry
  // would be ignored and the follower would keep its old node.
  game.scaledSeconds(0.6);
  allPartsEnter(SeatColor::Red);
  EXPECT_EQ(redFollower.nodeData, gate.spawnNode->nodeData);
  EXPECT_LT(glm::distance(redFollower.transform().position(), rootOf(SeatColor::Red)), 1e-3f);
  EXPECT_EQ(greenFollower.nodeData, greenBefore);
  EXPECT_LT(rootOf(SeatColor::Red).z, gate.transform().position().z);
}

TEST_F(CourseMap, AMissingRecordLeavesTheFollowerWhereItIsWithOneLogLine) {
  game::WaypointFollower& greenFollower = *course().greenFollower;
  game.find("ResetPointGreen")->getComponent<game::ResetPoint>()->lastCheckpoint = nullptr;
  // A position other than the start of the course, so a follower silently sent back to {0, 0, 0}
  // would be noticed.
  greenFollower.setNodeData({1, 0, 1});
  // The capture must exist before the entries. All of the body's parts go in, yet the message may
  // appear only once.
  pg::Log::Capture log;
  allPartsEnter(SeatColor::Green);
  EXPECT_EQ(greenFollower.nodeData, (game::nodeIndexes{1, 0, 1}));
  int lines = 0;
  for (auto& l : log.lines()) lines += l.find("keeps its course position") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(CourseMap, TheFinishEndsTheGameForTheFirstSeatOnly) {
  auto* finish = game.find("finishTrigger_1Player_GameOver");
  ASSERT_NE(finish, nullptr);
  auto* gc = game.find("_Scene")->getComponent<game::GameController>();
  // The roles are the reverse of the out-of-bounds volume: the head's own component gets the
  // event, and the finish is the collider passed in. Green goes first, so Red's entry right after
  // must not change the winner.
  ragdoll(SeatColor::Green).Head->getComponent<game::ImpactContact>()->onTriggerEnter(colliderOf(finish));
  ragdoll(SeatColor::Red).Head->getComponent<game::ImpactContact>()->onTriggerEnter(colliderOf(finish));
  EXPECT_TRUE(gc->gameController_GameOver);
  EXPECT_EQ(gc->winner(), "Green");
  // The chase camera turns to the winner.
  auto* cam = gc->camController.get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->APRRoot.get(), ragdoll(SeatColor::Green).Root.get());
  EXPECT_EQ(cam->followZRef.get(), game.find("greenPlayer_Pos_Ref"));
}

TEST(KnockOutElimination, TheFirstEntryKillsAndHidesTheBodyLaterOnesDoNothing) {
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, "_234Players_Map_10_KnockOut");
  game.scaledSeconds(0.5);
  auto* oob = game.find("OutOffBounds")->getComponent<game::PlayerOutOfBounds>();
  auto* red = ragdoll_test::ragdollOf(game, SeatColor::Red);
  auto& sink = *pg::AudioSystem::of(game.engine()).recorder();
  auto hurts = [&] {
    int n = 0;
    for (auto& e : sink.events()) n += e.clip == "destroyed";
    return n;
  };
  oob->onTriggerEnter(colliderOf(red->Head.get()));
  oob->onTriggerEnter(colliderOf(red->Body.get()));
  EXPECT_FALSE(red->isPlayerAlive);
  EXPECT_EQ(hurts(), 1);
  // Counted so that the loop can't pass by matching nothing, for example after the "Visual"
  // objects are renamed. Inactive children are searched too.
  int visuals = 0;
  for (auto* r : red->gameObject().getComponentsInChildren<pg::MeshRenderer>(true)) {
    if (r->gameObject().name != "Visual") continue;
    ++visuals;
    EXPECT_FALSE(r->enabled());
  }
  EXPECT_GE(visuals, 13);
  // Waits past the 0.5 s re-arm, so when the next entry is ignored it is because the body is dead,
  // not because the volume is still locked.
  game.scaledSeconds(0.6);
  oob->onTriggerEnter(colliderOf(red->Head.get()));
  EXPECT_EQ(hurts(), 1);
}

// A pad or launcher on a flat floor beside one ragdoll and one loose prop.
struct PadFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  game::APRController* red = nullptr;
  pg::GameObject* prop = nullptr;
  void SetUp() override {
    game.loadBuilt("Pads", [](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Red, {0, 0, 0}}});
      auto* pad = s.create("Pad");
      pad->transform().setPosition({20, -5, 0});  // out of reach: the test does the touching
      pad->addComponent<pg::BoxCollider>()->isTrigger = true;
      pad->addComponent<game::JumpZone>();
      // Pad and launcher sit on one object, so the launcher starts switched off and can't add its
      // own push to the pad's. The launcher test turns it on itself.
      pad->addComponent<game::shooterScript>()->wontWork = true;
      auto* p = s.create("Prop");
      p->tag = "CanBeGrabbed";
      p->transform().setPosition({5, 0.5f, 0});
      p->addComponent<pg::BoxCollider>();
      p->addComponent<pg::Rigidbody>();
    });
    game.scaledSeconds(0.5);
    red = ragdoll_test::player(game, SeatColor::Red);
    prop = game.find("Prop");
  }
  // Both the pad and the launcher play this clip, so one counter serves the tests of either.
  int jumps() {
    int n = 0;
    for (auto& e : pg::AudioSystem::of(game.engine()).recorder()->events()) n += e.clip == "jumpPad";
    return n;
  }
};

TEST_F(PadFixture, AJumpPadThrowsOncePerCooldownAndAPropAlways) {
  auto* pad = game.find("Pad")->getComponent<game::JumpZone>();
  pad->onTriggerEnter(colliderOf(red->Head.get()));
  // The parts that follow meet a disarmed pad and get no push of their own
  // (they are tagged grabbable, as props are), so the body goes up whole.
  pad->onTriggerEnter(colliderOf(red->Body.get()));
  pad->onTriggerEnter(colliderOf(&red->LeftHand->gameObject()));
  EXPECT_EQ(jumps(), 1);
  EXPECT_FALSE(pad->isActive);
  float momentum = 0;
  // The sum before the push is subtracted here and the sum two frames later is added, which leaves
  // the body's gain in upward momentum. Summing over all bodies makes it independent of how the
  // joints share the push out.
  for (auto* rb : red->gameObject().getComponentsInChildren<pg::Rigidbody>()) momentum -= rb->mass() * rb->velocity().y;
  game.frames(2);
  for (auto* rb : red->gameObject().getComponentsInChildren<pg::Rigidbody>()) momentum += rb->mass() * rb->velocity().y;
  // One jump's worth: the pad's force for one step (the floor carried the body's weight).
  const float oneJump = pad->jumpForce * 0.02f;
  EXPECT_NEAR(momentum, oneJump, 0.2f * oneJump);
  // Disarmed, the prop still goes up.
  pad->onTriggerEnter(colliderOf(prop));
  game.frames(2);
  EXPECT_GT(prop->getComponent<pg::Rigidbody>()->velocity().y, 1.0f);
  // The pad arms again between the two touches that follow: 2.3 s after the prop's is too soon,
  // 2.7 s is enough. The refused touch doesn't restart the wait, or the extra 0.4 s wouldn't
  // suffice.
  game.scaledSeconds(2.3);
  pad->onTriggerEnter(colliderOf(red->Head.get()));
  EXPECT_EQ(jumps(), 1);  // the prop's touch restarted the wait
  game.scaledSeconds(0.4);
  pad->onTriggerEnter(colliderOf(red->Head.get()));
  EXPECT_EQ(jumps(), 2);
}

TEST_F(PadFixture, ASwitchedOffLauncherIgnoresEverything) {
  auto* launcher = game.find("Pad")->getComponent<game::shooterScript>();
  for (pg::GameObject* o : {red->Head.get(), prop}) {
    pg::Collision c;
    c.gameObject = o;
    c.rigidbody = o->getComponent<pg::Rigidbody>();
    launcher->onCollisionEnter(c);
  }
  EXPECT_TRUE(launcher->isActive);
  EXPECT_EQ(jumps(), 0);
  // The same head touch now fires, which shows that the switch alone had stopped it before. Firing
  // also disarms the launcher.
  launcher->wontWork = false;
  pg::Collision c;
  c.gameObject = red->Head.get();
  launcher->onCollisionEnter(c);
  EXPECT_FALSE(launcher->isActive);
  EXPECT_EQ(jumps(), 1);
}

TEST(GoalBlock, ASecondGoalWithinTwoSecondsIsBlocked) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.loadBuilt("Goals", [](pg::Scene& s) { s.create("MiniGameController")->addComponent<game::MiniGameController>(); });
  auto* mini = game.find("MiniGameController")->getComponent<game::MiniGameController>();
  mini->goalFlagChangerTrigger();
  EXPECT_FALSE(mini->canGoal);
  // The two reads bracket the block: at 1.9 s it still holds, at 2.1 s it has ended.
  game.scaledSeconds(1.9);
  EXPECT_FALSE(mini->canGoal);
  game.scaledSeconds(0.2);
  EXPECT_TRUE(mini->canGoal);
}

// The camera is built bare, without a scene, so the tilt comes from the height and the defaults
// alone. The rows 3.24 and 3.25 pin a step from 35 to 33.7 degrees that includes 3.25 itself; -5
// and 20 look far below and above it.
TEST(ChaseCamera, TiltFollowsTheRootsHeight) {
  game::CameraController cam;
  const struct {
    float height, tilt;
  } table[] = {{3.24f, 35}, {3.25f, 33.7f}, {8, 31.8f}, {20, 30}, {-5, 35}};
  for (auto& row : table) EXPECT_NEAR(cam.tiltFor(row.height), row.tilt, 1e-4f) << row.height;
}

}  // namespace
