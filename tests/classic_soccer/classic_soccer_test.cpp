// The classic soccer scene: start-up, the kick-off, the players' jump-kick,
// the kick buttons' gates and the ball's rules, played in the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerButtonControls.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/ballStart.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// Drives the real ClassicSoccer scene through a headless test game and checks what a match does to
// its players, ball and stored settings. The fixture loads the scene with a chosen auto-start
// setting, and its accessors look objects up by name on each call, so they need a loaded scene.
// Most match tests call load, then kickOffAndDrop, then press buttons or call a rule directly and
// let simulated time run. Preferences outlive a second load of the same game, which the start-up
// test uses to tell a fresh install from a returning one. The last test leaves the fixture aside
// and reads the JSON report of a headless run.
constexpr const char* kScene = "ClassicSoccer";

// The scene with no match started, as the menu would show it.
struct ClassicSoccer : ::testing::Test {
  TestGame game;
  // The setting is written before the scene loads because start-up reads it. The single frame
  // afterwards lets the scene's objects run once before a test touches them.
  void load(const std::string& autoStart = "") {
    game.engine().settings().set("classicSoccer.autoStart", autoStart);
    game.load(kScene);
    game.frames(1);
  }
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  game::PlayerButtonControls& buttons() {
    return *game.find("ControlButtonsPanel")->getComponent<game::PlayerButtonControls>();
  }
  game::PlayerController2& player(const char* name) { return *game.find(name)->getComponent<game::PlayerController2>(); }
  pg::GameObject& ball() { return *game.find("SoccerBall"); }
  pg::Rigidbody& ballBody() { return *ball().getComponent<pg::Rigidbody>(); }
  game::ballStart& ballRules() { return *ball().getComponent<game::ballStart>(); }
  pg::RecordingSink& sounds() { return *pg::AudioSystem::of(game.engine()).recorder(); }
  // Starts a two-person match and lets the ball drop into play.
  void kickOffAndDrop() {
    main()._2players = true;
    main().newRound();
    // The ball hangs frozen for a little over a second while it blinks, so 2.5 s covers the blink
    // and leaves more than a second for the fall.
    game.scaledSeconds(2.5);
  }
};

TEST_F(ClassicSoccer, StartUpWritesFreshInstallSettingsAndClearsModeKeys) {
  // The keys are set to 1 first, so the zeros read after the load can come only from start-up
  // clearing them, not from keys that were missing.
  for (const char* key :
       {"isMultiplayer_", "isThisTournamentMatch", "isThisMissionMode", "turnuvaReadymatch1Start", "turnuvaReadymatch2Start"})
    game.prefs().setInt(key, 1);
  load();
  for (const char* key :
       {"isMultiplayer_", "isThisTournamentMatch", "isThisMissionMode", "turnuvaReadymatch1Start", "turnuvaReadymatch2Start"})
    EXPECT_EQ(game.prefs().getInt(key), 0) << key;
  // The install settings are read a little later than the mode keys, after another 0.15 s of game
  // time, so that delayed start-up work has run.
  game.scaledSeconds(0.15);
  EXPECT_EQ(game.prefs().getInt("twoButtonsToggleStatus"), 1);
  EXPECT_EQ(game.prefs().getInt("replaysToggleStatus"), 0);
  EXPECT_EQ(game.prefs().getInt("firstStartStatus"), 1);
  EXPECT_EQ(game.prefs().getInt("totalGoalIcinBirKezCalisanPref"), 1);
  EXPECT_TRUE(main().oneButtonMode);
  EXPECT_FALSE(main().replayMode);
  EXPECT_EQ(main().goalThreshold, 5);
  EXPECT_FALSE(main().blueAttacking || main().redttacking) << "no match starts unless the setting asks";

  // A second start keeps the statistics, and endless play raises the threshold.
  game.prefs().setInt("redTeamTotalScore", 7);
  // Both values are stored between the two loads. The score of 7 must survive, while the endless
  // toggle must change the threshold from 5 to 500.
  game.prefs().setInt("endlessToggleStatus", 1);
  game.load(kScene);
  game.scaledSeconds(0.15);
  EXPECT_EQ(game.prefs().getInt("redTeamTotalScore"), 7);
  EXPECT_EQ(main().goalThreshold, 500);
}

TEST_F(ClassicSoccer, KickOffPlacesPlayersAndBlinksTheFrozenBallInAboveTheStriker) {
  load();
  main()._2players = true;
  main().newRound();
  game.frames(1);
  // The marks come from the game's own table, so moving a mark there needs no change here. The
  // 0.05 tolerance covers the little a body can shift in the one frame since placement.
  for (const auto& mark : game::kClassicMarks) {
    const pg::Vec3 at = game.find(mark.player)->transform().position();
    EXPECT_NEAR(at.z, mark.position.z, 0.05f) << mark.player;
    EXPECT_NEAR(at.x, 0, 0.05f) << mark.player;
  }
  EXPECT_TRUE(main().blueAttacking);
  EXPECT_FALSE(main().sira_Red);
  // The ball is put in place shortly after the round begins, so its position is read after another
  // 0.1 s and not together with the players' marks.
  game.scaledSeconds(0.1);
  // The striker's depth is read from the scene at this moment instead of from the marks table,
  // because the ball is expected exactly one unit in front of where he stands now.
  const float strikerZ = game.find("BluePlayer2")->transform().position().z;
  const pg::Vec3 b = ball().transform().position();
  EXPECT_NEAR(b.x, 0.23f, 1e-3f);
  EXPECT_NEAR(b.y, 5.85f, 1e-3f);
  EXPECT_NEAR(b.z, strikerZ + 1, 1e-3f);

  // Frozen while the mesh hides and shows six times 0.16 s apart, then dropped.
  auto* mesh = ball().getComponent<pg::MeshRenderer>();
  // Each change of the mesh's enabled state is recorded with its time since the loop began. The
  // loop samples once a frame for 1.3 s, long enough to see the whole blink and the release after
  // it.
  std::vector<double> toggles;
  bool shown = mesh->enabled();
  const double start = game.time().time();
  while (game.time().time() - start < 1.3) {
    // The freeze is checked only for the first second, because the drop falls somewhere between
    // 1.0 s and the end of the loop, where the body must no longer be kinematic.
    if (game.time().time() - start < 1.0) {
      EXPECT_TRUE(ballBody().isKinematic());
    }
    game.frames(1);
    if (mesh->enabled() != shown) {
      shown = mesh->enabled();
      toggles.push_back(game.time().time() - start);
    }
  }
  // Six toggles are an even number, so the mesh ends in the state it began in. This is an
  // assertion that stops the test, since the gaps below mean nothing with another count.
  ASSERT_EQ(toggles.size(), 6u);
  // At 60 frames a second 0.16 s is 9.6 frames, and a toggle can only land on a whole frame, for
  // example the tenth at 0.167 s. The 0.02 tolerance allows for that rounding.
  for (size_t i = 1; i < toggles.size(); ++i) EXPECT_NEAR(toggles[i] - toggles[i - 1], 0.16, 0.02);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(ballBody().isKinematic());

  // Red's kick-off puts the ball one unit in front of red's striker, towards blue.
  main().nextRoundforRed();
  game.scaledSeconds(0.12);
  EXPECT_TRUE(main().sira_Red);
  // Red plays from the positive end of the pitch, so one unit towards blue is a subtraction here,
  // where blue's kick-off added one.
  EXPECT_NEAR(ball().transform().position().z, game.find("RedPlayer2")->transform().position().z - 1, 1e-3f);
}

TEST_F(ClassicSoccer, TournamentRematchOnlyOpensTheRefusalPanel) {
  load();
  main()._1player = true;
  main().newRound();
  game.scaledSeconds(0.5);
  game.prefs().setInt("isThisTournamentMatch", 1);
  // A score of 3 serves as a marker: it would not be expected to last through the start of a new
  // match, so finding it unchanged shows that the button stopped at the panel.
  main().blueTeamScore = 3;
  // The end-of-game and in-game buttons share the same refusal. The flag is lowered before each
  // call, so the second button has to raise it by its own work.
  for (auto rematch : {&game::MainScript::rematchButtonFunction_EndGame, &game::MainScript::rematchButtonFunction_InGame}) {
    main().youcantrestartFlag = false;
    (main().*rematch)();
    EXPECT_TRUE(main().youcantrestartFlag);
    EXPECT_TRUE(main().youcantrestartPanel->activeSelf());
    EXPECT_EQ(main().blueTeamScore, 3) << "no new match starts";
  }
}

// The jump table, for a body held upright unless a row says otherwise.
TEST_F(ClassicSoccer, JumpForceFollowsRoleZoneBallAndMashing) {
  load();
  const auto& striker = player("BluePlayer2");
  // Expected forces are built from the striker's own factor as loaded from the scene, so tuning
  // that value does not break the table. The fixed 8800 with its factor 1.06 belongs to the goal
  // zone rows, giving 9328 along the pitch.
  const float zf = striker.ziplama_factor, gk = 8800, P = 1.06f, V = 1.16f;
  // The tipped vector has length 1, since 0.64 + 0.36 = 1, and leans towards positive z. Its
  // unequal parts show which component of the force follows the body's tilt and which does not.
  const pg::Vec3 up{0, 1, 0}, tipped{0, 0.8f, 0.6f};
  struct Row {
    // An empty force means that the press gives no jump at all, which is a different answer from a
    // jump with zero force.
    const char* what;
    game::PlayerController2::JumpSituation j;
    std::optional<pg::Vec3> force;
  };
  // In the goal zone the keeper's push along the pitch ignores his tilt: 9328 for the tipped blue
  // one and -9328 for the upright red one. Elsewhere it scales with the tilt, so an upright
  // striker gets none. Mashing cancels the jump at a ball of height 1 but not at height 3, and the
  // striker in his goal zone still jumps at a low ball.
  const Row rows[] = {
      {"striker upright", {2, +1, up, {0, 0.36f, -3}, {0, 6, 0}, false}, pg::Vec3{0, zf, 0}},
      {"striker tipped hops forward", {2, +1, tipped, {0, 0.36f, -3}, {0, 6, 0}, false},
       pg::Vec3{0, zf * 0.8f, zf * 0.6f * 1.2f}},
      {"blue keeper in his goal zone", {1, +1, tipped, {0, 0.36f, -9}, {0, 1, 0}, false}, pg::Vec3{0, gk * 0.8f, gk * P}},
      {"red keeper in his goal zone", {1, -1, up, {0, 0.36f, 9}, {0, 1, 0}, false}, pg::Vec3{0, gk, -gk * P}},
      {"keeper with the ball behind him", {1, +1, tipped, {0, 0.36f, -5}, {0, 1, -7}, false},
       pg::Vec3{0, zf * 0.8f, -zf * 0.6f * V}},
      {"keeper mashing at a low ball", {1, +1, up, {0, 0.36f, -5}, {0, 1, -3}, true}, std::nullopt},
      {"striker mashing at a low ball", {2, +1, up, {0, 0.36f, -3}, {0, 1, -1}, true}, std::nullopt},
      {"striker mashing at a high ball", {2, +1, up, {0, 0.36f, -3}, {0, 3, -1}, true}, pg::Vec3{0, zf, 0}},
      {"striker in his goal zone mashing", {2, -1, up, {0, 0.36f, 9}, {0, 1, 7}, true}, pg::Vec3{0, zf, -zf * P}},
  };
  for (const Row& row : rows) {
    // One blue striker answers for the keeper and red rows too, so role and side must be taken
    // from the situation passed in and not from the player asked.
    const auto force = striker.jumpForce(row.j);
    // Both sides must agree on whether there is a jump before either is read. After this
    // assertion, one check of the actual value is enough to make both dereferences below valid.
    ASSERT_EQ(force.has_value(), row.force.has_value()) << row.what;
    if (!force) continue;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR((*force)[axis], (*row.force)[axis], 0.5f) << row.what << " axis " << axis;
  }
}

TEST_F(ClassicSoccer, APressLiftsTheStrikerAndHeLandsUpright) {
  load();
  kickOffAndDrop();
  auto& striker = player("BluePlayer2");
  // A jump needs a foot on the ground, so the test stops here if the player has not settled after
  // the kick-off instead of reporting a weak jump later.
  ASSERT_TRUE(striker.leftLegOnGround || striker.rightLegOnGround);
  const float startY = game.find("BluePlayer2")->transform().position().y;
  buttons().twoplayersBlue_twobuttonsmode1KickHold();
  float highest = startY;
  // The peak is tracked frame by frame over 40 frames, about two thirds of a second, because the
  // height at any single moment could already be on the way down.
  for (int i = 0; i < 40; ++i) {
    game.frames(1);
    highest = std::max(highest, game.find("BluePlayer2")->transform().position().y);
  }
  buttons().twoplayersBlue_twobuttonsmode1KickRelease();
  EXPECT_GT(highest - startY, 1.0f) << "a press lifts him clearly";
  game.scaledSeconds(3);
  // The pitch is an angle that wraps at 360 degrees, so a lean of 10 degrees the other way reads
  // as 350. Upright therefore means below 20 or above 340.
  const float pitch = striker.pitch();
  EXPECT_TRUE(pitch < 20 || pitch > 340) << "pitch " << pitch;
  EXPECT_TRUE(striker.leftLegOnGround || striker.rightLegOnGround);
}

TEST_F(ClassicSoccer, PressSwingsTheLegAndCoolDownPressesDoNotCount) {
  load();
  kickOffAndDrop();
  auto& striker = player("BluePlayer2");
  auto* joint = striker.legJoint();
  ASSERT_NE(joint, nullptr);
  // The sound count is taken as a baseline after the kick-off, so sounds already recorded do not
  // matter and only the difference made by the two presses is checked.
  const int jumps = sounds().count("Jump");
  striker.KickHold();
  EXPECT_TRUE(striker.jumpOnCD);
  game.scaledSeconds(0.05);
  striker.KickHold();  // inside the 0.1 s cool-down: no stamp, no jump sound, but a fresh swing
  EXPECT_TRUE(striker.isSpammingTurn2) << "the second press was not counted";
  game.scaledSeconds(0.4);
  // While the button is held the two twist limits close in on 98 and 100 degrees, which leaves the
  // joint a gap of two degrees and so forces the leg up. After the release they return to a loose
  // range around zero, from -5 to 5.
  EXPECT_NEAR(joint->lowTwistLimit.limit, 98, 0.5f);
  EXPECT_NEAR(joint->highTwistLimit.limit, 100, 0.5f);
  EXPECT_EQ(sounds().count("Jump"), jumps + 1);
  striker.KickRelease();
  EXPECT_FALSE(striker.isShootingNow);
  game.scaledSeconds(0.4);
  EXPECT_NEAR(joint->lowTwistLimit.limit, -5, 0.5f);
  EXPECT_NEAR(joint->highTwistLimit.limit, 5, 0.5f);
}

TEST_F(ClassicSoccer, PressesAQuarterSecondApartAreMashing) {
  load();
  kickOffAndDrop();
  auto& striker = player("BluePlayer2");
  striker.KickHold();
  EXPECT_FALSE(striker.isSpamming) << "the first counted press never mashes";
  // Fifteen frames meet the limit exactly and still count as mashing, so the bound is inclusive.
  // Sixteen frames, about 0.267 s, are past it. Both gaps exceed the 0.1 s cool-down, so each
  // press is counted.
  game.frames(15);  // exactly 0.25 s
  striker.KickHold();
  EXPECT_TRUE(striker.isSpamming);
  game.frames(16);
  striker.KickHold();
  EXPECT_FALSE(striker.isSpamming);
}

TEST_F(ClassicSoccer, PressGatesFollowTheOnlineKeyAndReleasesAlwaysAct) {
  load();
  kickOffAndDrop();
  struct Row {
    int isMultiplayer;
    bool canGoal, macBittimi;
    bool offlineActs, onlineActs;
  };
  // The offline button acts with key 0 whatever the other two flags say in that row, with key 1
  // when canGoal is set and macBittimi is not, and not at all with key 2. The online button needs
  // a key other than 0 and canGoal, and acts even when macBittimi is set.
  const Row rows[] = {
      {0, false, true, true, false}, {1, true, false, true, true}, {1, false, false, false, false},
      {1, true, true, false, true},  {2, true, false, false, true},
  };
  auto& striker = player("RedPlayer2");
  for (const Row& row : rows) {
    game.prefs().setInt("isMultiplayer_", row.isMultiplayer);
    main().canGoal = row.canGoal;
    main().macBittimi = row.macBittimi;
    buttons().twoplayersRed_twobuttonsmode1KickHold();
    EXPECT_EQ(striker.isShootingNow, row.offlineActs) << "offline, isMultiplayer_ " << row.isMultiplayer;
    // The release between the two presses lowers isShootingNow, so the online check cannot pass on
    // a press left over from the offline button.
    buttons().twoplayersRed_twobuttonsmode1KickRelease();
    EXPECT_FALSE(striker.isShootingNow) << "a release always acts";
    buttons().multiplayerRed_twobuttonsmode1KickHold();
    EXPECT_EQ(striker.isShootingNow, row.onlineActs) << "online, isMultiplayer_ " << row.isMultiplayer;
    buttons().multiplayerRed_twobuttonsmode1KickRelease();
    // Waiting 0.15 s takes the player past the 0.1 s cool-down, so the next row is decided by its
    // gates alone.
    game.scaledSeconds(0.15);
  }
  // Online, the one-player button presses the blue players its release returns.
  game.prefs().setInt("isMultiplayer_", 1);
  main().canGoal = true;
  main().macBittimi = false;
  buttons().oneplayer_onebuttonmodeKickHold();
  // Both blue players must be shooting, hence the single check joined by and. The red check below
  // uses or, so that one red player shooting is enough to fail it.
  EXPECT_TRUE(player("BluePlayer1").isShootingNow && player("BluePlayer2").isShootingNow);
  EXPECT_FALSE(player("RedPlayer1").isShootingNow || player("RedPlayer2").isShootingNow);
  buttons().oneplayer_onebuttonmodeKickRelease();
  EXPECT_FALSE(player("BluePlayer1").isShootingNow || player("BluePlayer2").isShootingNow);
}

TEST_F(ClassicSoccer, BallSpeedIsCappedAndAStillBallBetweenThePlayersIsPushed) {
  load();
  kickOffAndDrop();
  auto& rules = ballRules();
  auto& body = ballBody();
  // Up and along the pitch capped; downwards free.
  body.setPosition({0.23f, 3, 0});
  body.setVelocity({0, -20, 13});
  // The rule is called directly, without a physics step, so gravity and contacts cannot change the
  // velocity between setting it and reading it back.
  rules.fixedUpdate();
  EXPECT_FLOAT_EQ(body.velocity().z, 12.5f);
  EXPECT_FLOAT_EQ(body.velocity().y, -20);
  body.setVelocity({0, 20, -13});
  rules.fixedUpdate();
  EXPECT_FLOAT_EQ(body.velocity().y, 12.5f);
  EXPECT_FLOAT_EQ(body.velocity().z, -12.5f);

  // Landed and touched, between the players and outside the penalty areas: a still ball goes on at 5.5.
  rules.topYereCarpti = true;
  rules.ilkVurus = false;
  // With this flag set the push goes towards positive z, which the signed 5.5 below checks along
  // with the speed.
  rules.ballMinZSync = true;
  body.setVelocity({0, 0, 0});
  rules.fixedUpdate();
  EXPECT_FLOAT_EQ(body.velocity().z, 5.5f);
  // Inside a penalty area it is left alone.
  body.setPosition({0.23f, 3, -5});
  // The earlier call left the ball moving at 5.5, so it has to be stopped again. The flags stay as
  // they were, which leaves the position as the only difference between the two cases.
  body.setVelocity({0, 0, 0});
  rules.fixedUpdate();
  EXPECT_FLOAT_EQ(body.velocity().z, 0);
}

TEST_F(ClassicSoccer, AFastHeaderFromAnotherPlayersTouchFellsTheHeadFor2Seconds) {
  load();
  kickOffAndDrop();
  auto& rules = ballRules();
  auto& body = ballBody();
  auto& striker = player("BluePlayer2");
  pg::GameObject* head = nullptr;
  // The head is searched among this player's own children because each player has a part named
  // Head_jnt, and a lookup by name over the scene could return someone else's.
  for (auto* t : game.find("BluePlayer2")->transform().children())
    if (t->gameObject().name == "Head_jnt") head = &t->gameObject();
  ASSERT_NE(head, nullptr);
  // The collision is built by hand and carries just the object that was hit. The speed comes from
  // the ball's body, so no real contact has to be arranged.
  pg::Collision hit;
  hit.gameObject = head;
  // The limit is strict: 7 leaves him standing and 7.01 fells him. The slower hit must come first,
  // because a stun from the faster one would still be set when the other is checked.
  for (float speed : {7.0f, 7.01f}) {
    rules.ilkCarpis = false;
    rules.balllastHitTagName = "player2_2";
    body.setVelocity({0, 0, -speed});
    rules.onCollisionEnter(hit);
    EXPECT_EQ(striker.isStunnedKafaPunch, speed > 7) << speed;
  }
  // Last touched by the same player: no knock-down for the keeper's own header.
  auto& keeper = player("BluePlayer1");
  pg::GameObject* keeperHead = nullptr;
  for (auto* t : game.find("BluePlayer1")->transform().children())
    if (t->gameObject().name == "Head_jnt") keeperHead = &t->gameObject();
  hit.gameObject = keeperHead;
  rules.balllastHitTagName = "player1_1";
  // A speed of 10 is well over the limit, so the matching last-touch tag is the one thing that can
  // keep the keeper on his feet.
  body.setVelocity({0, 0, -10});
  rules.onCollisionEnter(hit);
  EXPECT_FALSE(keeper.isStunnedKafaPunch);

  EXPECT_FLOAT_EQ(striker.maxAngular, 5);
  // No game time passes during the direct calls above, so the stun is still fresh here. Checks at
  // 1.9 s and 2.1 s enclose the two seconds, and the angular limit goes from 5 back to 1.85 when
  // it ends.
  game.scaledSeconds(1.9);
  EXPECT_TRUE(striker.isStunnedKafaPunch);
  game.scaledSeconds(0.2);
  EXPECT_FALSE(striker.isStunnedKafaPunch);
  EXPECT_FLOAT_EQ(striker.maxAngular, 1.85f);
}

// The two lists may differ in length: the per-frame mass upkeep runs over the shorter.
TEST_F(ClassicSoccer, MassListsOfDifferentLengthsStayInBounds) {
  load();
  auto& striker = player("BluePlayer2");
  // At least three parts are needed, because index 2 is used below as the first part without a
  // recorded mass.
  ASSERT_GT(striker.physicsParts_.size(), 2u);
  const size_t parts = striker.physicsParts_.size();
  // Sixteen surplus masses make the value list the longer one, so a loop bounded by it would run
  // past the end of the parts. The parts that exist must still get twice their recorded mass.
  striker.partsMassValue.resize(parts + 16, 3.0f);
  striker.physicsParts_.reserve(parts);
  game.frames(2);
  for (size_t i = 0; i < parts; ++i)
    EXPECT_FLOAT_EQ(striker.physicsParts_[i]->getComponent<pg::Rigidbody>()->mass(), 2 * striker.partsMassValue[i]);
  // Now the value list is the shorter one. Parts 0 and 1 keep being updated, while part 2 has no
  // entry and must hold the mass it had before.
  striker.partsMassValue.resize(2);
  auto* unrecorded = striker.physicsParts_[2]->getComponent<pg::Rigidbody>();
  const float before = unrecorded->mass();
  game.frames(3);
  EXPECT_FLOAT_EQ(unrecorded->mass(), before);
  EXPECT_FLOAT_EQ(striker.physicsParts_[0]->getComponent<pg::Rigidbody>()->mass(), 2 * striker.partsMassValue[0]);
}

TEST_F(ClassicSoccer, SceneHoldsEveryObjectTheMatchLooksUp) {
  load();
  for (const char* name :
       {"MainObj", "PluginDeposu", "SoccerBall", "MainMenuButtonsPanel", "ControlButtonsPanel", "Main Camera",
        "Online Root", "musicSource", "EndGamePanel", "BlueWins", "RedWins", "menuButtonEndGame",
        "rematchButtonEndGame", "goldXpEndGame", "levelPanel", "levelPanel2", "playerinfo_Blue", "playerinfo_Red",
        "InGamePanel", "resumeButton", "rematchButton", "menuButton", "Kale_Blue", "Kale_Red", "Ground",
        "BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2", "BluePlayer2LowerLeg_Right_jnt",
        "BluePlayer1LowerLeg_Right_jnt", "BluePlayer2UpperLeg_Right_jnt", "BluePlayer1UpperLeg_Right_jnt",
        "RedPlayer2LowerLeg_Left_jnt", "RedPlayer1LowerLeg_Left_jnt", "RedPlayer2LowerLeg_Right_jnt",
        "RedPlayer2UpperLeg_Right_jnt", "RedPlayer1LowerLeg_Right_jnt", "RedPlayer1UpperLeg_Right_jnt", "Head_jnt",
        "playerShadow_BluePlayer1", "playerShadow_RedPlayer2", "musicToggleSprite", "effectsToggleSprite",
        "replaysToggleSprite", "twoButtonsToggleSprite", "endlessToggleSprite"})
    EXPECT_NE(game.scene().findIncludingInactive(name), nullptr) << name;
  // The layouts are searched with inactive objects included, since a layout that is not in use may
  // be switched off and must still exist.
  for (const char* layout : game::kControlLayouts) EXPECT_NE(game.scene().findIncludingInactive(layout), nullptr) << layout;
  for (const char* tag : {"effectSource", "effectSourceBall", "kaleDirekUst", "Ground", "player1_1", "player1_2",
                          "player2_1", "player2_2"})
    EXPECT_NE(game.scene().findWithTag(tag), nullptr) << tag;
  EXPECT_EQ(main().controlButtons.size(), 10u);
  // Every player's shooter leg has the joint the swing drives, and his parts carry his tag.
  for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}) {
    auto& pc = player(name);
    EXPECT_NE(pc.legJoint(), nullptr) << name;
    // The position in the list matters as well as the presence: index 1 has to be the head, so
    // reordering a player's parts breaks this check.
    EXPECT_EQ(pc.physicsParts_[1]->name, "Head_jnt") << name;
    // Touches are told apart by tag, as the last-touch test above shows, so a part with a
    // different tag would be credited to the wrong player.
    for (auto& part : pc.physicsParts_) EXPECT_EQ(part->tag, game.find(name)->tag) << part->name;
  }
}

TEST(ClassicSoccerHeadless, OneSecondShowsTheComputerMatchKickingOff) {
  game::Options options;
  options.scene = kScene;
  options.seconds = 1;
  std::ostringstream out, err;
  // A failed run prints its error text with the assertion, and the test stops before trying to
  // parse a report that may be incomplete.
  ASSERT_EQ(game::runHeadless(options, out, err), 0) << err.str();
  const auto result = nlohmann::json::parse(out.str());
  const auto& match = result["match"];
  EXPECT_EQ(match["gameType"], kScene);
  EXPECT_EQ(match["mode"], "cpu");
  EXPECT_TRUE(match["started"].get<bool>());
  EXPECT_FALSE(match["gameOver"].get<bool>());
  EXPECT_TRUE(match["winner"].is_null());
  EXPECT_EQ(match["scores"], nlohmann::json::array({0, 0}));
  EXPECT_EQ(match["goalThreshold"], 5);
  // After one second the ball is still frozen in its kick-off place at height 5.85. The depth of
  // -2 is the blue striker's -3 plus one unit, with a wider tolerance because he is a moving body.
  EXPECT_NEAR(match["ball"][0].get<double>(), 0.23, 1e-3);
  EXPECT_NEAR(match["ball"][1].get<double>(), 5.85, 1e-3);
  EXPECT_NEAR(match["ball"][2].get<double>(), -2, 0.05);
}

}  // namespace
