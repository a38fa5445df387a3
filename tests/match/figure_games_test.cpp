// The figure games' end entries, round handlers and the Reflex fish, on a
// small figure scene: the match scene with one seat controller per game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/ReflexController.h"
#include "arena/RunController.h"
#include "arena/SoccerController.h"
#include "arena/SumoController.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "minigames/MotoCrossController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/SceneCatalog.h"
#include "scenes/minigames/MiniGameScenes.h"
#include "scenes/prefabs/HudWidgets.h"
#include "tests/support/TestGame.h"

namespace {

// The one state has no transitions, so the flags the match code sets stay readable afterwards. The
// seats of a scene share this controller, while each Animator keeps its own flag values.
std::shared_ptr<pg::AnimatorController> figureAnimator() {
  auto c = std::make_shared<pg::AnimatorController>();
  c->addBool("Death_b").addBool("Crouch_b").addBool("Jump_b").addFloat("Speed_f").addState({.name = "Idle"});
  return c;
}

// Creates one seat's figure and stores it in the match controller's quartet. The index counts from
// 1 and must be 1 to 4: seat 3 goes to slot 2. Gravity is off so that a figure stays where it was
// placed and positions can be compared exactly.
template <class C>
C* seatObject(pg::Scene& s, const std::string& game, int index, std::array<pg::Ref<C>, 4>& quartet,
              pg::Vec3 at) {
  auto* o = s.create(game + "_" + std::to_string(index));
  o->transform().setPosition(at);
  o->addComponent<pg::Rigidbody>()->setUseGravity(false);
  auto* c = o->addComponent<C>();
  quartet[static_cast<size_t>(index - 1)] = c;
  return c;
}

// A figure scene named after its game type, with the match controller, HUD
// and end panel, and the seats of the figure games these tests use.
struct Figure {
  // Declared first, so it is built before the other members and destroyed after them; gc points
  // into the scene it holds.
  testing_support::TestGame game;
  game::GameController* gc = nullptr;
  std::string type;

  // Preferences are written before the scene is loaded, so the match starts with them. The before
  // callback runs after the defaults and can therefore override them.
  Figure(std::string gameType, int people, std::function<void(pg::Preferences&)> before = {})
      : type(std::move(gameType)) {
    auto& p = game.prefs();
    p.setString("gameType", type);
    p.setInt("playerCount", people);
    // The starting gold is what the tests measure pay against: a later 110 means that 10 was paid.
    p.setInt("currentGold_", 100);
    p.setInt("oneTimePrefForLevelSystem", 1);
    p.setFloat("sonXpDegeri", 0.25f);
    if (before) before(p);
    // The build callback holds only a view of the name, so the text must outlive this constructor.
    // Each string has its own heap allocation because growing the vector would otherwise move
    // short strings and leave earlier views dangling.
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>(type));
    const std::string_view name = *names.back();
    game.loadBuilt(type, [name](pg::Scene& s) {
      scenes::MiniGameSceneSpec layout;
      layout.name = name;
      scenes::buildMiniGameScene(s, layout);
      auto* gc = s.findComponent<game::GameController>(true);
      const auto animator = figureAnimator();
      auto* ui = s.find("UI Root");
      for (int i = 1; i <= 4; ++i) {
        // Seats stand 10 apart in x and the games 10 apart in z, so no two figures share a spot.
        // Sumo seat 1 is at (10, 0, 40), the place a new round must return it to.
        const pg::Vec3 at{static_cast<float>(10 * i), 0, 40};
        auto* sumo = seatObject(s, "Sumo", i, gc->Sumo_C, at);
        auto* a = sumo->gameObject().addComponent<pg::Animator>();
        a->controller = animator;
        sumo->a = a;
        seatObject(s, "Soccer", i, gc->Soccer_C, at + pg::Vec3{0, 0, 10});
        seatObject(s, "Reflex", i, gc->Reflex_C, at + pg::Vec3{0, 0, 20});
        auto* run = seatObject(s, "Run", i, gc->Run_C, at + pg::Vec3{0, 0, 30});
        auto* ra = run->gameObject().addComponent<pg::Animator>();
        ra->controller = animator;
        run->a = ra;
        seatObject(s, "MotoCross", i, gc->MotoCross_C, at + pg::Vec3{0, 0, 40});
        // Labels are added in seat order, so entry 2 belongs to seat 3. The round tests read the
        // score texts by that index.
        gc->reflexScoreUIObects.push_back(scenes::hud::label(s, "reflexScore_" + std::to_string(i), ui, {}, "0"));
        gc->racingScoreUIObects.push_back(scenes::hud::label(s, "racingScore_" + std::to_string(i), ui, {}, "0"));
      }
      // The scene builder may already have made a ball. Inactive objects are searched too, so that
      // a hidden one does not lead to a second ball of the same name.
      if (!s.findIncludingInactive("soccerBall_")) {
        auto* ball = s.create("soccerBall_");
        ball->addComponent<pg::Rigidbody>()->setUseGravity(false);
      }
      // Each fish is a body with a separate model below it, and the controller gets both. The
      // position is the resting place that a caught fish must be back at.
      for (const char* fish : {"goodFish_", "badFish_"}) {
        auto* body = s.create(fish);
        body->transform().setPosition({-116, -15, 4.9f});
        auto* model = s.create(std::string(fish) + "Model", body);
        (std::string(fish) == "goodFish_" ? gc->goodFish_ : gc->badFish_) = body;
        (std::string(fish) == "goodFish_" ? gc->goodFish_Model : gc->badFish_Model) = model;
      }
      gc->runCamera = s.find("Main Camera");
    });
    // The controller is looked up only after loading, since it belongs to the built scene.
    gc = game.scene().findComponent<game::GameController>();
  }
  bool untilStarted() { return game.stepUntil([&] { return gc->GAMESTARTED_; }, 600); }
  pg::Preferences& prefs() { return game.prefs(); }
};

// Finds the banner even while it is inactive, so a banner that never came in can be measured too.
// The banner object must exist. A shown banner rests at y 224.
float bannerY(Figure& f, const char* banner) { return f.game.scene().findIncludingInactive(banner)->transform().localPosition().y; }

// Takes a seat number from 1. The Sumo figures' flag is read for PushCars and PullTheRope as well,
// because those ends drop the same figures.
bool fell(Figure& f, int seat) { return f.gc->Sumo_C[static_cast<size_t>(seat - 1)]->a->getBool("Death_b"); }

}  // namespace

// Each block builds its own match, so pay and counters start afresh. From 100 gold, KnockOut ends
// at 110, PushCars at 115 and Soccer at 125.
TEST(FigureGameEnd, EntriesPayCountAndTakeTheirExtraSteps) {
  // KnockOut, a colour win: 10 gold, its counter, the clock stopped after the banner.
  {
    Figure f("KnockOut", 2);
    ASSERT_TRUE(f.untilStarted());
    f.gc->knockOutGameEnd("Green");
    EXPECT_TRUE(f.gc->knockOutGameOver);
    EXPECT_FALSE(f.gc->gameController_GameOver);
    // The end slows the game, so scaled and real waits differ: at 0.35, 1.05 scaled seconds take 3
    // real ones. That is why the steps below use both clocks.
    EXPECT_FLOAT_EQ(f.game.time().timeScale(), 0.35f);
    EXPECT_TRUE(f.gc->gameTimeObject->activeSelf());  // the entry itself leaves the clock
    f.game.scaledSeconds(1.05);
    EXPECT_FALSE(f.gc->gameTimeObject->activeSelf());
    f.game.realSeconds(1.2);
    EXPECT_FLOAT_EQ(bannerY(f, "GreenWins"), 224);
    f.game.scaledSeconds(0.5);
    EXPECT_EQ(f.prefs().getInt("currentGold_"), 110);
    EXPECT_FLOAT_EQ(f.prefs().getFloat("sonXpDegeri"), 0.30f);
    EXPECT_EQ(f.prefs().getInt("knockOutPlayedCount"), 1);
    EXPECT_EQ(f.prefs().getInt("playedGameCount"), 1);
    // One end per game: a second report, by any entry, pays and counts nothing.
    f.gc->knockOutGameEnd("Blue");
    f.gc->_GameController_GameEndFunction("Red");
    // Leaves the two extra reports time to pay, as the first one did; without the wait a late
    // payment would go unnoticed.
    f.game.scaledSeconds(2.0);
    EXPECT_EQ(f.prefs().getInt("currentGold_"), 110);
    EXPECT_EQ(f.prefs().getInt("knockOutPlayedCount"), 1);
    EXPECT_EQ(f.prefs().getInt("playedGameCount"), 1);
  }
  // PushCars won by Red: seats 1 and 3 fall before the wait; the device buzzes only with haptics on.
  for (int haptics : {0, 1}) {
    SCOPED_TRACE(haptics);
    Figure f("PushCars", 4, [&](pg::Preferences& p) {
      p.setInt("currentSelectedHaptic_Status", haptics);
      p.setInt("currentHaptic_Factor", 40);
    });
    ASSERT_TRUE(f.untilStarted());
    auto& device = f.game.engine().service<pg::Device>();
    // Vibrations from before the end are subtracted, so only those caused by the end count.
    const size_t before = device.vibrations().size();
    f.gc->pushCarsGameEnd("Red");
    f.game.frames(1);
    // Red is seat 2, and seat 4 stays up with it: in this game the odd seats stand against the
    // even ones.
    EXPECT_TRUE(fell(f, 1));
    EXPECT_TRUE(fell(f, 3));
    EXPECT_FALSE(fell(f, 2));
    EXPECT_FALSE(fell(f, 4));
    // The stored status runs against intuition: 0 means haptics are on and gives one vibration, 1
    // means off and gives none.
    EXPECT_EQ(device.vibrations().size() - before, haptics == 0 ? 1u : 0u);
    f.game.scaledSeconds(1.6);
    EXPECT_EQ(f.prefs().getInt("currentGold_"), 115);
    EXPECT_EQ(f.prefs().getInt("pushCarsPlayedCount"), 1);
  }
  // PullTheRope won by Yellow: the other three fall after the banner.
  {
    Figure f("PullTheRope", 4);
    ASSERT_TRUE(f.untilStarted());
    f.gc->pullTheRopeGameEnd("Yellow");
    // One frame is enough for the falls in PushCars, but here nobody may have fallen yet, which
    // tells the two orders apart.
    f.game.frames(1);
    EXPECT_FALSE(fell(f, 1));
    f.game.scaledSeconds(1.05);
    EXPECT_TRUE(fell(f, 1) && fell(f, 2) && fell(f, 3));
    EXPECT_FALSE(fell(f, 4));
  }
  // Soccer won by Green: no banner, the seat's name is still written, the pay goes out.
  {
    Figure f("Soccer", 4, [](pg::Preferences& p) { p.setString("localUsername_Player3", "Cem"); });
    ASSERT_TRUE(f.untilStarted());
    f.gc->soccerGameEnd("Green");
    f.game.scaledSeconds(1.05);
    f.game.realSeconds(1.2);
    // 224 is where a shown banner ends up, so any other height after the same waits means it was
    // not brought in.
    EXPECT_NE(bannerY(f, "GreenWins"), 224);
    EXPECT_EQ(game::fx::text(f.game.scene().find("GreenWinsText_")), "Cem");
    f.game.scaledSeconds(0.5);
    EXPECT_EQ(f.prefs().getInt("currentGold_"), 125);
    EXPECT_EQ(f.prefs().getInt("soccerPlayedCount"), 1);
  }
}

// In a championship the end sets the general game-over flag as well as the game's own. Blue's win
// adds 5 to the standings, pays 20 gold and lowers the games left from 3 to 2.
TEST(FigureGameEnd, ChampionshipStopsTheFiguresAndLeavesTheOwnCounter) {
  Figure f("KnockOut", 2, [](pg::Preferences& p) {
    p.setInt("championshipMode", 1);
    p.setInt("championshipMode_GameCount", 3);
  });
  ASSERT_TRUE(f.untilStarted());
  f.gc->knockOutGameEnd("Blue");
  EXPECT_TRUE(f.gc->gameController_GameOver);
  EXPECT_TRUE(f.gc->knockOutGameOver);  // its figures read this flag
  f.game.scaledSeconds(3.2);
  EXPECT_EQ(f.prefs().getInt("knockOutPlayedCount"), 0);
  EXPECT_EQ(f.prefs().getInt("currentGold_"), 120);
  EXPECT_EQ(f.prefs().getInt("playedGameCount"), 0);  // the series counts only its own scenes
  EXPECT_EQ(f.prefs().getInt("championShip_Player1_CurrentScore"), 5);
  EXPECT_EQ(f.prefs().getInt("championshipMode_GameCount"), 2);
  // A second report adds no standings and lowers no count.
  f.gc->knockOutGameEnd("Red");
  f.game.scaledSeconds(3.2);
  EXPECT_EQ(f.prefs().getInt("championShip_Player2_CurrentScore"), 0);
  EXPECT_EQ(f.prefs().getInt("championshipMode_GameCount"), 2);
}

// With the second match marked as started, Blue's win is stored as that match's status 1. The
// game's own flag, counter and gold stay as they were.
TEST(FigureGameEnd, TournamentOnlyRecords) {
  Figure f("Sumo", 1, [](pg::Preferences& p) {
    p.setInt("tournamentMode", 1);
    p.setInt("turnuvaReadymatch2Start", 1);
  });
  ASSERT_TRUE(f.untilStarted());
  f.gc->sumoGameEnd("Blue");
  f.game.scaledSeconds(2.0);
  EXPECT_FALSE(f.gc->sumoGameOver);
  EXPECT_EQ(f.prefs().getInt("tournament_secondMatch_Status"), 1);
  EXPECT_EQ(f.prefs().getInt("sumoPlayedCount"), 0);
  EXPECT_EQ(f.prefs().getInt("currentGold_"), 100);
}

// Scores decide Soccer at time up: 2 to 1 gives Blue, 1 to 1 a draw. Sumo ends in a draw even at 2
// to 0, since a lead in rounds does not count there.
TEST(FigureGameEnd, ClockAtZeroEndsByTheGamesOwnEntry) {
  struct Case {
    const char* type;
    int blue, red;
    const char* winner;
    const char* counter;
  };
  for (const Case& c : {Case{"Soccer", 2, 1, "Blue", "soccerPlayedCount"}, Case{"Soccer", 1, 1, "Draw", "soccerPlayedCount"},
                        Case{"Sumo", 2, 0, "Draw", "sumoPlayedCount"}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.winner);
    Figure f(c.type, 2);
    ASSERT_TRUE(f.untilStarted());
    // Both games' scores are set together; the game type decides which pair matters, so the cases
    // need no branch.
    f.gc->soccer1_Score = f.gc->sumo1_Score = c.blue;
    f.gc->soccer2_Score = f.gc->sumo2_Score = c.red;
    // One tick is left, so the 1.5 seconds that follow take the clock to zero. The second wait
    // gives the end time to raise the counter.
    f.gc->gameTime = 1;
    f.game.scaledSeconds(1.5);
    EXPECT_EQ(f.gc->winner(), c.winner);
    f.game.scaledSeconds(1.5);
    EXPECT_EQ(f.prefs().getInt(c.counter), 1);
  }
}

// The point is added at once, while the decision comes after a wait. A third point ends the game;
// a second one, 1 + 1 = 2, only starts another round.
TEST(FigureRounds, SumoThirdPointEndsForTheFigureLeftElseANewRound) {
  struct Case {
    int people;
    int scoreBefore;
    std::vector<bool> active;
    const char* winner;  // "" : a new round
  };
  // In the last case only the two seats nobody plays are still active, so the win must come from
  // Red's score, 2 + 1 = 3.
  const std::vector<Case> cases{{4, 2, {false, true, false, false}, "Red"},
                                {4, 1, {false, true, false, false}, ""},
                                {4, 2, {true, true, false, false}, "Red"},  // several left: the seat at three
                                {2, 2, {false, false, true, true}, "Red"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.people) + " people, " + std::to_string(c.scoreBefore) + " before");
    Figure f("Sumo", c.people);
    ASSERT_TRUE(f.untilStarted());
    f.gc->sumo2_Score = c.scoreBefore;
    for (size_t i = 0; i < 4; ++i) f.gc->Sumo_C[i]->sumoActive = c.active[i];
    // Moves seat 1 off its start, so that a new round has something to put back.
    f.gc->Sumo_C[0]->transform().setPosition({0, 5, 0});
    f.gc->sumoGameRoundEnd("Red");
    f.gc->sumoGameRoundEnd("Blue");  // under way: dropped
    EXPECT_EQ(f.gc->sumo2_Score, c.scoreBefore + 1);
    EXPECT_EQ(f.gc->sumo1_Score, 0);
    EXPECT_EQ(game::fx::text(f.gc->sumoScoreUIObects[1].get()), std::to_string(c.scoreBefore + 1));
    // The checks at 0.7 and 0.8 seconds enclose the wait: nothing is decided at the first, and the
    // outcome is there at the second.
    f.game.scaledSeconds(0.7);
    EXPECT_FALSE(f.gc->endReported());
    f.game.scaledSeconds(0.1);
    if (*c.winner) {
      EXPECT_EQ(f.gc->winner(), c.winner);
      EXPECT_TRUE(f.gc->sumoGameOver);
      EXPECT_EQ(f.gc->sumoRoundCount, 1);
    } else {
      EXPECT_FALSE(f.gc->endReported());
      EXPECT_EQ(f.gc->sumoRoundCount, 2);
      for (auto& s : f.gc->Sumo_C) EXPECT_TRUE(s->sumoActive);
      EXPECT_EQ(f.gc->Sumo_C[0]->transform().position(), pg::Vec3(10, 0, 40));
    }
    // The flag must be up again after either outcome; while the round end was under way, Blue's
    // report was dropped.
    EXPECT_TRUE(f.gc->sumoGameCanResetRoundFlag);
  }
}

// The ball is still in place 0.5 + 0.95 = 1.45 seconds after the first goal and is back at its
// start at 1.55. The second goal therefore does not push the reset back.
TEST(FigureRounds, SoccerGoalsInsideOneResetRunOneReset) {
  Figure f("Soccer", 4);
  ASSERT_TRUE(f.untilStarted());
  auto* ball = f.game.scene().find("soccerBall_");
  ball->transform().setPosition({3, 3, 3});
  f.gc->soccerGameRound("Blue");
  f.game.scaledSeconds(0.5);
  f.gc->soccerGameRound("Green");  // scores nothing, joins the coming reset
  EXPECT_EQ(f.gc->soccer1_Score, 1);
  EXPECT_EQ(f.gc->soccer3_Score, 0);
  f.game.scaledSeconds(0.95);
  EXPECT_EQ(ball->transform().position(), pg::Vec3(3, 3, 3));
  f.game.scaledSeconds(0.1);
  EXPECT_EQ(ball->transform().position(), pg::Vec3(-57.3232f, 2.39f, -90));
  // Waits long enough for a second reset to show, had Green's goal begun one. Soccer uses the same
  // round counter as Sumo, which goes from 1 to 2.
  f.game.scaledSeconds(2.0);
  EXPECT_EQ(f.gc->sumoRoundCount, 2);  // one reset for both goals
}

// Three laps win. Green goes from 2 to 3 while Blue stays at 2, so one seat alone has reached the
// target.
TEST(FigureRounds, MotoCrossFirstToItsLapsWins) {
  Figure f("MotoCross", 4);
  ASSERT_TRUE(f.untilStarted());
  f.gc->motoCross3_Score = 2;
  f.gc->motoCross1_Score = 2;
  f.gc->motoCrossGameRound("Green");
  EXPECT_EQ(f.gc->winner(), "Green");
  EXPECT_FALSE(f.gc->gameTimeObject->activeSelf());
  EXPECT_EQ(game::fx::text(f.gc->racingScoreUIObects[2].get()), "3");
  // Two seats at the laps at once end nothing.
  Figure g("MotoCross", 4);
  ASSERT_TRUE(g.untilStarted());
  // Blue is put at 3 directly, with no round reported. Red's lap then makes it 3 to 3, and with
  // two seats at the target no winner can be named.
  g.gc->motoCross1_Score = 3;
  g.gc->motoCross2_Score = 2;
  g.gc->motoCrossGameRound("Red");
  EXPECT_FALSE(g.gc->endReported());
}

TEST(FigureRounds, RunnersStartAndTheLastOneRunningWins) {
  Figure f("Run", 1);
  ASSERT_TRUE(f.untilStarted());
  auto* camera = f.gc->runCamera.get();
  const float x0 = camera->transform().position().x;
  f.gc->startCoroutine("startRunGameInit");
  // No frame is stepped before this check, so the pushes must be switched on by the part of the
  // coroutine that runs inside startCoroutine.
  for (auto& r : f.gc->Run_C) {
    auto* push = r->gameObject().getComponent<pg::ConstantForce>();
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->enabled());
  }
  f.game.scaledSeconds(2.0);
  EXPECT_LT(camera->transform().position().x, x0 - 100);
  // The figure scenes' referee asks for the round end each frame.
  f.gc->Run_C[0]->stopTank_Win();
  f.gc->Run_C[2]->stopTank_Win();
  // Seats 2 and 4 are still running, so this request must change nothing. The winner is found from
  // who still runs, not from the argument.
  f.gc->runGameRoundEnd("");
  EXPECT_FALSE(f.gc->endReported());
  f.gc->Run_C[3]->stopTank_Win();
  f.gc->runGameRoundEnd("");
  EXPECT_EQ(f.gc->winner(), "Red");
  EXPECT_TRUE(f.gc->runGameOver);
  EXPECT_FALSE(f.gc->Run_C[1]->runActive);  // the winner stops and jumps
  EXPECT_TRUE(f.gc->Run_C[1]->a->getBool("Jump_b"));
  const float stopped = camera->transform().position().x;
  f.game.scaledSeconds(1.0);
  EXPECT_FLOAT_EQ(camera->transform().position().x, stopped);
}

// A press scores by the fish that is up: a good one gives 1 point, a bad one takes 2, and a press
// after the window changes nothing.
TEST(ReflexFish, PressesInAndAfterTheCatchWindows) {
  Figure f("Reflex", 4);
  ASSERT_TRUE(f.untilStarted());
  // Jumps until the wanted fish comes; a reset ends any other one.
  auto jumpOf = [&f](bool bad) {
    for (int tries = 0; tries < 40; ++tries) {
      // Each try clears the previous jump, waits for the reset to settle and stops the regular
      // loop, so that only the jump started here is in play. Which fish comes is not chosen by the
      // caller, hence up to 40 tries.
      f.gc->resetFishes();
      f.game.scaledSeconds(0.6);
      f.gc->stopCoroutine("fishUpdate");
      f.gc->startCoroutine("fishSpawn", std::string("Pos"));
      // canFishCatchable is the good fish's window and canFishCatchable2 the bad one's. They are
      // read without a frame between, so a returned true means the window has just opened.
      if (bad ? f.gc->canFishCatchable2 : f.gc->canFishCatchable) return true;
    }
    return false;
  };
  auto& r = f.gc->Reflex_C;
  ASSERT_TRUE(jumpOf(false));
  f.game.scaledSeconds(1.0);
  r[0]->moveTank();
  EXPECT_EQ(f.gc->reflex1_Score, 1);
  EXPECT_FALSE(f.gc->canFishCatchable);

  ASSERT_TRUE(jumpOf(false));
  // At 1.0 second the press above still scored; 1.2 seconds is past the window, so this one must
  // leave the score at 0.
  f.game.scaledSeconds(1.2);
  EXPECT_FALSE(f.gc->canFishCatchable);
  r[1]->moveTank();
  EXPECT_EQ(f.gc->reflex2_Score, 0);

  ASSERT_TRUE(jumpOf(true));
  f.game.scaledSeconds(0.3);
  // Taken before the press, because the shake can only be seen as a difference from this position.
  const pg::Vec3 cameraAt = f.gc->MainCam->transform().position();
  r[2]->moveTank();
  EXPECT_EQ(f.gc->reflex3_Score, -2);
  EXPECT_TRUE(f.gc->failIndicators[2]->activeSelf());
  f.game.frames(3);
  EXPECT_NE(f.gc->MainCam->transform().position(), cameraAt);  // the shake

  // Two seats in one frame: the first takes the fish, the second finds it gone.
  ASSERT_TRUE(jumpOf(false));
  f.game.scaledSeconds(0.5);
  r[3]->moveTank();
  r[0]->moveTank();
  EXPECT_EQ(f.gc->reflex4_Score, 1);
  // Seat 1 still has the single point from its first catch, so its press in this frame added
  // nothing.
  EXPECT_EQ(f.gc->reflex1_Score, 1);
  f.game.frames(2);
  EXPECT_EQ(f.gc->goodFish_->transform().position(), pg::Vec3(-116, -15, 4.9f));
  EXPECT_TRUE(f.gc->canFishSpawnable);
}

// Measures one jump with the regular loop stopped, so that no other spawn can reopen a window or
// move the fish in the meantime.
TEST(ReflexFish, TheLoopStartsAtTheGoStepAndAJumpKeepsItsWindowFor1_08Seconds) {
  Figure f("Reflex", 2);
  ASSERT_TRUE(f.untilStarted());
  EXPECT_EQ(f.gc->runningCount("fishUpdate"), 1);
  f.gc->stopCoroutine("fishUpdate");
  f.gc->startCoroutine("fishSpawn", std::string("Pos"));
  auto open = [&] { return f.gc->canFishCatchable || f.gc->canFishCatchable2; };
  EXPECT_TRUE(open());
  EXPECT_FALSE(f.gc->canFishSpawnable);
  f.game.scaledSeconds(0.72);
  // Either fish may have come, so the body is chosen by the window that is open. It should be near
  // y 25 after 0.72 seconds.
  auto* body = (f.gc->canFishCatchable ? f.gc->goodFish_ : f.gc->badFish_).get();
  EXPECT_NEAR(body->transform().position().y, 25, 0.8);
  // The window is open at 0.72 + 0.34 = 1.06 seconds and closed at 1.10, which encloses the 1.08.
  // A new spawn is allowed by 1.50.
  f.game.scaledSeconds(0.34);
  EXPECT_TRUE(open());
  f.game.scaledSeconds(0.04);
  EXPECT_FALSE(open());
  f.game.scaledSeconds(0.4);
  EXPECT_TRUE(f.gc->canFishSpawnable);
}

// Scores are reported in seat order, so Red's 2 is the second entry and the others are 0.
TEST(FigureGameResult, HeadlessLineReportsTheFigureGame) {
  Figure f("Sumo", 2);
  ASSERT_TRUE(f.untilStarted());
  f.gc->sumo2_Score = 2;
  f.gc->sumoGameEnd("Red");
  nlohmann::json out;
  scenes::describeResult(f.game.engine(), out);
  EXPECT_EQ(out["match"]["figureGame"], "Sumo");
  EXPECT_EQ(out["match"]["gameOver"], true);
  EXPECT_EQ(out["match"]["winner"], "Red");
  EXPECT_EQ(out["match"]["scores"], nlohmann::json::array({0, 2, 0, 0}));
}
