// The figure template as its members play it: the bot loop's pause, the
// engine clip's throttle, death, timed death and respawn, on the real scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchFx.h"
#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "minigames/PushCarsController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Preferences.h"
#include "platform/physics/Rigidbody.h"
#include "tests/arena/ArenaFixture.h"

using arena_test::Arena;

namespace {

// A stick vehicle as the racing members are: the template's bot loop with the
// forces 36/40/44 and the pause keys 0.15 and 0.25, and the engine clip.
constexpr game::FigureRules kVehicle{.game = "Basketball", .releaseBrakes = true, .walkNeedsPush = false,
                                     .walkVolumeFromPrefs = true, .personWalkPlays = 1, .botWalkPlays = 1,
                                     .hitVolumeFromPrefs = false, .stopFlags = false, .loopingBot = true,
                                     .stickPasses = true, .engineSound = true, .botForces = {36, 40, 44}};

class Vehicle : public game::FigureController {
 public:
  PG_COMPONENT(Vehicle)
  const game::FigureRules& rules() const override { return kVehicle; }
  pg::Routine AI_() override { return stickBotSkeleton(); }
  bool botTarget(pg::Vec3& t) override {
    aims.push_back(time().time());
    t = {0, 0, 0};
    return true;
  }
  std::vector<double> aims;
};

// Takes seat `seat` of a Basketball scene away from its figure and gives it to a vehicle.
Vehicle* vehicleOnSeat(Arena& a, int seat) {
  auto* old = a.figure<game::BasketballController>(seat);
  old->tankName.clear();
  auto* o = a.scene().create("Vehicle");
  o->transform().setPosition(old->transform().position() + pg::Vec3{0, 3, 0});
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setKinematic(true);
  o->addComponent<pg::AudioSource>();
  auto* v = o->addComponent<Vehicle>();
  v->tankName = "Basketball_" + std::to_string(seat);
  v->thisPlayerColor = std::string(game::seatByIndex(seat)->name);
  v->GM = a.gc;
  v->m_Rigidbody = rb;
  v->Joystick = old->Joystick;
  return v;
}

}  // namespace

TEST(FigureTemplate, ABotReAimsOncePerPausePlusOneFrame) {
  struct Case {
    int status;
    double shortest, longest;
  };
  // Easy multiplies the keys by 1.75; hard by 0.05, less than one frame (1/60 s at the game's time scale 1.4).
  const double frame = 1.4 / 60;
  for (const Case& c : {Case{0, 0.2625 + frame, 0.4375 + 2 * frame}, Case{2, 2 * frame, 2 * frame}}) {
    SCOPED_TRACE(c.status);
    Arena a("Basketball", 1, [&](pg::Preferences& p) {
      p.setFloat("const_Bot_RandomFactor_0_15", 0.15f);
      p.setFloat("const_Bot_RandomFactor_0_25", 0.25f);
      p.setInt("currentSelectedBots_Status", c.status);
    });
    auto* v = vehicleOnSeat(a, 2);
    ASSERT_TRUE(a.untilStarted());
    v->startCoroutine("AI_");
    a.game.scaledSeconds(4);
    ASSERT_GE(v->aims.size(), 6u);
    for (size_t i = 1; i < v->aims.size(); ++i) {
      const double gap = v->aims[i] - v->aims[i - 1];
      EXPECT_GE(gap, c.shortest - 1e-4) << i;
      EXPECT_LE(gap, c.longest + 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(v->soccerPlayerForceFactor, c.status == 0 ? 36.0f : 44.0f);
    EXPECT_FLOAT_EQ(a.prefs().getFloat("joystickRed_X"), v->lastDirectionsFor_AI_Player_2.x);
  }
}

TEST(FigureTemplate, ABotsEngineRunsWhicheverWayItAims) {
  struct Case {
    pg::Vec2 aim;
    bool driven;
  };
  const std::vector<Case> cases{{{0.5f, 0}, true},   {{-0.5f, 0}, true},  {{0, -0.02f}, true},
                                {{0, 0.02f}, true},  {{0.005f, -0.005f}, false}, {{0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aim.x << ", " << c.aim.y);
    Arena a("Basketball", 1);
    auto* v = vehicleOnSeat(a, 3);
    ASSERT_TRUE(a.untilStarted());
    v->engineLevel = 0.25f;
    v->lastDirectionsFor_AI_Player_3 = c.aim;
    a.game.scaledSeconds(0.2);
    auto* source = v->gameObject().getComponent<pg::AudioSource>();
    if (c.driven) {
      EXPECT_GT(v->engineLevel, 0.3f);
    } else {
      EXPECT_LT(v->engineLevel, 0.2f);
    }
    EXPECT_NEAR(source->volume, v->standardEngineSoundLevel + v->engineLevel / 10, 1e-4f);
  }
}

TEST(FigureTemplate, DeathTimedDeathAndRespawnOfEachMember) {
  struct Case {
    const char* type;
    int people;
    float buttonAfterRespawn;
  };
  const std::vector<Case> cases{{"Chicken", 1, 0.35f},  {"Chicken", 2, 1.0f},  {"Basketball", 1, 0.35f},
                                {"Basketball", 3, 1.0f}, {"PushCars", 1, 1.0f}, {"PushCars", 4, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.people));
    Arena a(c.type, c.people);
    ASSERT_TRUE(a.untilStarted());
    auto* f = a.figure(1);
    auto* cam = a.gc->MainCam.get();
    ASSERT_NE(cam, nullptr);
    const auto hurts = [&] { return a.playedOn("hitHurtSound", f->gameObject().name); };
    const int hurtBefore = hurts();

    // A second death of a dead figure: no clip, no fail indicator, no shake.
    f->DestroyTank();
    EXPECT_EQ(hurts() - hurtBefore, 2);
    EXPECT_TRUE(a.gc->failIndicators[0]->activeSelf());
    a.game.scaledSeconds(1.5);
    a.gc->failIndicators[0]->setActive(false);
    // A shake moves the camera on its rig (the follow camera moves the rig itself).
    const pg::Vec3 still = cam->transform().localPosition();
    f->DestroyTank();
    a.game.frames(3);
    EXPECT_EQ(hurts() - hurtBefore, 2);
    EXPECT_FALSE(a.gc->failIndicators[0]->activeSelf());
    EXPECT_EQ(cam->transform().localPosition(), still);

    // Back in, a timed death, and another within its 3 s, die once and respawn once.
    f->resetSumoPlayer();
    ASSERT_TRUE(f->sumoActive);
    const int hurtAlive = hurts();
    f->deadSteal();
    a.game.scaledSeconds(1);
    f->deadSteal();
    a.game.scaledSeconds(1.9);
    EXPECT_FALSE(f->sumoActive);
    EXPECT_EQ(hurts() - hurtAlive, 2);
    EXPECT_FLOAT_EQ(game::fx::spriteColor(f->tankControlButton.get()).a, 0.35f);
    a.game.scaledSeconds(0.2);
    EXPECT_TRUE(f->sumoActive);
    EXPECT_FALSE(f->isStealDead);
    EXPECT_EQ(hurts() - hurtAlive, 2);
    EXPECT_FLOAT_EQ(game::fx::spriteColor(f->tankControlButton.get()).a, c.buttonAfterRespawn);
    // No timer of the dropped second call is left to bring back a figure that falls now.
    f->DestroyTank();
    a.game.scaledSeconds(1.5);
    EXPECT_FALSE(f->sumoActive);
  }
}
