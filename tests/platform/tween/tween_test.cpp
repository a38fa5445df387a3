/*
 * Tweens are started inside a small headless game, the game is advanced by a counted number of
 * frames, and the moved transforms or captured variables are compared with values worked out by
 * hand. Frames stand for a sixtieth of a second, so 30 frames are half of a one-second tween.
 * Fixture owns the game and its scene, and the tests reach the scene's tweens and the box through
 * it. Callbacks capture test locals by reference, so those locals must stay alive while frames
 * run. A tolerance of zero means that the end value must be hit exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Path.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestGame.h"

using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// Changes just the seed of the shared bare options. The default of 1 keeps runs repeatable, and
// the shake test passes other seeds to compare random sequences.
TestGameOptions bare(uint64_t seed = 1) {
  TestGameOptions o = testing_support::bareOptions();
  o.seed = seed;
  return o;
}

// A component whose accessors a value tween uses.
class Gauge : public pg::Behaviour {
 public:
  PG_COMPONENT(Gauge)
  float level = 0;
};

// The box is left at the origin, which the expected positions rely on. The camera stands at (3, 4,
// -10), away from the origin on all axes, so that a shake test can tell a return to the start from
// a reset to zero.
struct Fixture {
  TestGame game;
  pg::GameObject* box = nullptr;
  explicit Fixture(uint64_t seed = 1) : game(bare(seed)) {
    game.loadBuilt("Tweening", [](pg::Scene& s) {
      s.create("Box");
      s.create("Camera")->transform().setPosition(pg::Vec3(3, 4, -10));
    });
    // One frame passes before the lookup, so tests begin in a scene that is already running.
    game.frames(1);
    box = game.find("Box");
  }
  // Looks the tweens up through the current scene on each call instead of caching them, because a
  // test may load another scene.
  pg::Tweens& tweens() { return pg::Tweens::of(game.scene()); }
  pg::Transform& boxT() { return box->transform(); }
};

// Compares component by component, so a failure names the axis. With eps at 0 the values must be
// equal.
void expectNear(pg::Vec3 a, pg::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TweenMove, ReachesItsTargetAtItsDurationWithOutQuadByDefault) {
  Fixture f;
  int completions = 0;
  auto h = f.tweens().move(f.boxT(), pg::Vec3(10, 0, 0), 1.0f).onComplete([&] { ++completions; });
  f.game.frames(30);
  // Out-quad at half time has covered three quarters of the way; linear would be at 5.
  EXPECT_NEAR(f.boxT().position().x, 7.5f, 1e-3f);
  // At 59 of 60 frames out-quad gives 1 - (1/60)^2, about 0.9997, so x is near 9.997: close to the
  // target, but the tween must not have finished yet.
  f.game.frames(29);
  EXPECT_LT(f.boxT().position().x, 10.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.isPlaying());
  f.game.frames(1);
  // Exact equality: the last step has to land on the target itself and not on a rounded
  // interpolation.
  expectNear(f.boxT().position(), pg::Vec3(10, 0, 0), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.isActive());
  // Extra frames after the end would expose a completion handler that fires more than once.
  f.game.frames(10);
  EXPECT_EQ(completions, 1);
}

TEST(TweenMove, LocalMoveWorksInTheParentsSpace) {
  Fixture f;
  auto* child = f.game.scene().create("Child", f.box);
  // Moving the parent away from the origin separates the two spaces. A tween that took (0, 2, 0)
  // as a world position would leave the child at local (-100, 2, 0).
  f.boxT().setPosition(pg::Vec3(100, 0, 0));
  f.tweens().moveLocal(child->transform(), pg::Vec3(0, 2, 0), 0.5f).ease(pg::Ease::Linear);
  f.game.frames(30);
  expectNear(child->transform().localPosition(), pg::Vec3(0, 2, 0));
  expectNear(child->transform().position(), pg::Vec3(100, 2, 0));
}

TEST(TweenKill, KilledTweenStopsWhereItStandsAndCompletesOnlyWhenAsked) {
  struct Case {
    bool complete;
    int expectedCompletions;
    // A negative value stands for "wherever the box was when killed", since that position is
    // measured during the test.
    float expectedX;
  };
  for (const Case c : {Case{false, 0, -1}, Case{true, 1, 10}}) {
    SCOPED_TRACE(c.complete);
    Fixture f;
    int completions = 0;
    auto h = f.tweens().move(f.boxT(), pg::Vec3(10, 0, 0), 1.0f).ease(pg::Ease::Linear).onComplete([&] { ++completions; });
    f.game.frames(30);
    // Read before the kill, about 5 with linear easing. Without completion x must still be this
    // value 60 frames later; with completion the box jumps to 10 and the handler runs once.
    float halfway = f.boxT().position().x;
    h.kill(c.complete);
    f.game.frames(60);
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_FLOAT_EQ(f.boxT().position().x, c.expectedX < 0 ? halfway : c.expectedX);
    EXPECT_FALSE(h.isActive());
  }
}

TEST(TweenKill, KillAllOfAnObjectTakesItsTransformAndComponentTweens) {
  Fixture f;
  auto* gauge = f.box->addComponent<Gauge>();
  auto* cam = f.game.find("Camera");
  auto& t = f.tweens();
  t.move(f.boxT(), pg::Vec3(5, 0, 0), 1);
  t.scale(f.boxT(), 2.0f, 1);
  // The last argument names the owner of the tween. The lambdas alone do not reveal whose value
  // they change, so this is what lets the tween count as one of the box's and be killed with it.
  t.value([gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1.0f, 1.0f, gauge);
  auto camMove = t.move(cam->transform(), pg::Vec3(0, 0, 0), 1);
  // Move and scale belong to the box's transform and the value tween to its component, which makes
  // three. The camera's move must not be counted.
  EXPECT_EQ(t.count(*f.box), 3);
  t.killAll(*f.box);
  EXPECT_EQ(t.count(*f.box), 0);
  EXPECT_TRUE(camMove.isActive());
  // No frame ran between the start and the kill, so position and level must still hold their
  // initial values after these ten.
  f.game.frames(10);
  EXPECT_EQ(f.boxT().position(), pg::vec3::zero);
  EXPECT_EQ(gauge->level, 0.0f);
}

TEST(TweenTime, RealTimeTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
  Fixture f;
  auto* cam = f.game.find("Camera");
  f.game.time().setTimeScale(0);
  auto real = f.tweens().move(f.boxT(), pg::Vec3(0, 5, 0), 0.5f).unscaled();
  auto scaled = f.tweens().move(cam->transform(), pg::Vec3(0, 5, 0), 0.5f);
  // One real second is twice the duration of the unscaled tween, while game time stands still and
  // the scaled one must not leave its start.
  f.game.realSeconds(1.0);
  expectNear(f.boxT().position(), pg::Vec3(0, 5, 0), 0);
  EXPECT_FALSE(real.isActive());
  expectNear(cam->transform().position(), pg::Vec3(3, 4, -10), 0);
  EXPECT_TRUE(scaled.isPlaying());
  f.game.time().setTimeScale(2);
  // At time scale 2, a quarter of a real second gives 0.5 seconds of game time, just the scaled
  // tween's whole duration.
  f.game.realSeconds(0.25);
  expectNear(cam->transform().position(), pg::Vec3(0, 5, 0), 0);
}

TEST(TweenTime, DelayWaitsAndTheStartIsTakenWhenTheTweenStarts) {
  Fixture f;
  auto h = f.tweens().move(f.boxT(), pg::Vec3(10, 0, 0), 1.0f).ease(pg::Ease::Linear).delay(0.5f);
  // 15 frames are 0.25 seconds, half of the delay, so the box has not moved.
  f.game.frames(15);
  EXPECT_EQ(f.boxT().position().x, 0.0f);
  // Moved by something else while the tween waits: it starts from here.
  f.boxT().setPosition(pg::Vec3(4, 0, 0));
  // The first 15 frames use up the rest of the delay and the other 30 are half of the tween: 4 +
  // (10 - 4) x 0.5 = 7. Had the start been taken when the tween was created, x would be 5.
  f.game.frames(15 + 30);
  EXPECT_NEAR(f.boxT().position().x, 7.0f, 1e-3f);
  f.game.frames(30);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(f.boxT().position().x, 10.0f);
}

TEST(TweenRotate, TurnsTheShortestWay) {
  Fixture f;
  f.boxT().setEulerAngles(pg::Vec3(0, 350, 0));
  f.tweens().rotate(f.boxT(), pg::Vec3(0, 10, 0), 1.0f).ease(pg::Ease::Linear);
  f.game.frames(30);
  // Halfway along the 20 degrees from 350 to 10 the yaw is 0, which may be read as slightly above
  // 0 or slightly below 360. Taking the smaller of the yaw and its distance from 360 accepts both.
  float yaw = f.boxT().eulerAnglesWorld().y;
  // Through 0, not the long way round through 180.
  EXPECT_LT(std::min(yaw, 360.0f - yaw), 0.5f);
  f.game.frames(30);
  // Compares the rotations by the angle between them, because one rotation can be written as
  // several sets of Euler angles.
  EXPECT_LT(pg::angleBetween(f.boxT().rotation(), pg::euler(0, 10, 0)), 0.01f);
}

TEST(TweenValue, GetterSetterTweensOfFloatVectorAndColour) {
  Fixture f;
  float level = 2;
  pg::Vec3 v(0, 0, 0);
  pg::Color c(0, 0, 0, 1);
  auto& t = f.tweens();
  // Here the ease is given by name, in the others by enum value. Both forms have to give the same
  // linear progress.
  t.value([&] { return level; }, [&](float x) { level = x; }, 0.0f, 1.0f).ease("Linear");
  t.value([&] { return v; }, [&](pg::Vec3 x) { v = x; }, pg::Vec3(2, 4, 6), 1.0f).ease(pg::Ease::Linear);
  t.value([&] { return c; }, [&](pg::Color x) { c = x; }, pg::Color(1, 1, 1, 0), 1.0f).ease(pg::Ease::Linear);
  f.game.frames(30);
  // Halfway values: level goes from 2 to 0 and passes 1, the vector is at half of (2, 4, 6), and
  // the colour's alpha falls from 1 to 0 while its other channels rise from 0 to 1.
  EXPECT_NEAR(level, 1.0f, 1e-4f);
  expectNear(v, pg::Vec3(1, 2, 3));
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  f.game.frames(30);
  EXPECT_EQ(level, 0.0f);
  EXPECT_EQ(v, pg::Vec3(2, 4, 6));
  EXPECT_EQ(c, pg::Color(1, 1, 1, 0));
}

TEST(TweenValue, FadeChangesOnlyAlpha) {
  Fixture f;
  pg::Color c(1, 0, 0, 1);
  // The colour has to be read afresh at each step and written back with a new alpha. A tween that
  // kept the whole starting colour would put green back to 0 after the change made midway.
  f.tweens().fade([&] { return c; }, [&](pg::Color x) { c = x; }, 0.0f, 1.0f).ease(pg::Ease::Linear);
  f.game.frames(30);
  // The colour changed by someone else while it fades keeps its new channels.
  c.g = 1;
  f.game.frames(30);
  EXPECT_EQ(c, pg::Color(1, 1, 0, 0));
}

TEST(TweenEase, NamedEasesStartAtZeroEndAtOneAndHaveTheirShapes) {
  struct Case {
    const char* name;
    // Inputs are picked for results that are easy to check. A third of the way through a sine ease
    // is an angle of 30 degrees, so OutSine gives sin 30 = 0.5; InExpo at one half gives 2^-5 =
    // 1/32.
    float at;
    float expected;
  };
  const Case cases[] = {
      {"Linear", 0.3f, 0.3f},      {"InQuad", 0.5f, 0.25f},      {"OutQuad", 0.5f, 0.75f},
      {"InOutQuad", 0.25f, 0.125f}, {"InCubic", 0.5f, 0.125f},   {"OutCubic", 0.5f, 0.875f},
      {"InOutCubic", 0.75f, 0.9375f}, {"InSine", 1.0f / 3, 1 - std::cos(pg::kPi / 6)},
      {"OutSine", 1.0f / 3, 0.5f}, {"InOutSine", 0.5f, 0.5f},    {"InExpo", 0.5f, 1.0f / 32},
      {"OutExpo", 0.5f, 1 - 1.0f / 32}, {"OutBounce", 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = pg::easeFromName(c.name);
    // Must be an ASSERT, because the following lines dereference the optional.
    ASSERT_TRUE(e.has_value());
    EXPECT_STREQ(pg::easeName(*e), c.name);
    EXPECT_NEAR(pg::evaluateEase(*e, c.at), c.expected, 1e-5f);
    // The ends are compared exactly. The usual exponential formula gives 2^-10 at 0 instead of 0,
    // so such shapes need their ends handled apart, or tweens would jump at the start.
    EXPECT_EQ(pg::evaluateEase(*e, 0), 0.0f);
    EXPECT_EQ(pg::evaluateEase(*e, 1), 1.0f);
  }
  // The overshooting shapes leave [0, 1] on the way.
  auto peak = [](pg::Ease e, bool low) {
    // Tracks the minimum from 1 downwards or the maximum from 0 upwards over the 99 inner samples,
    // so an ease that stays within [0, 1] cannot pass the limits below.
    float m = low ? 1.0f : 0.0f;
    for (int i = 1; i < 100; ++i) {
      float v = pg::evaluateEase(e, i / 100.0f);
      m = low ? std::min(m, v) : std::max(m, v);
    }
    return m;
  };
  EXPECT_GT(peak(pg::Ease::OutBack, false), 1.05f);
  EXPECT_LT(peak(pg::Ease::InBack, true), -0.05f);
  EXPECT_GT(peak(pg::Ease::InOutBack, false), 1.05f);
  EXPECT_GT(peak(pg::Ease::OutElastic, false), 1.05f);
  // Dashed lower-case spelling is accepted as well, and an unknown name gives an empty optional
  // instead of a default.
  EXPECT_EQ(pg::easeFromName("in-out-sine"), pg::Ease::InOutSine);
  EXPECT_FALSE(pg::easeFromName("Wobbly").has_value());
}

TEST(TweenEase, UnknownNameIsLoggedAndKeepsTheEase) {
  Fixture f;
  pg::Log::Capture log;
  f.tweens().move(f.boxT(), pg::Vec3(10, 0, 0), 1.0f).ease("Wobbly");
  EXPECT_TRUE(log.contains("unknown ease"));
  f.game.frames(30);
  // 7.5 at half time is the default out-quad. A fall back to linear would show 5.
  EXPECT_NEAR(f.boxT().position().x, 7.5f, 1e-3f);
}

TEST(TweenEase, CustomCurveShapesTheTween) {
  Fixture f;
  // Out and back: at the end the box is where it began.
  pg::AnimationCurve there{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  auto h = f.tweens().move(f.boxT(), pg::Vec3(10, 0, 0), 1.0f).curve(there);
  f.game.frames(30);
  // The middle key has value 1 at time 0.5, so the box is at the full target at half time.
  EXPECT_NEAR(f.boxT().position().x, 10.0f, 1e-3f);
  f.game.frames(30);
  EXPECT_FALSE(h.isActive());
  // The curve ends at 0, so finishing must apply the curve's last value. Setting the target on
  // completion, as would do for the named eases, would leave the box at 10.
  EXPECT_NEAR(f.boxT().position().x, 0.0f, 1e-5f);
}

TEST(TweenLoops, RestartYoyoIncrementalAndEndless) {
  struct Case {
    int loops;
    pg::LoopType type;
    // With 2 units a loop, Restart ends at 2 however many loops play. Yoyo ends at 0 after an even
    // count and at 2 after an odd one. Incremental starts each loop where the last one ended: 2 +
    // 2 + 2 = 6.
    float expectedX;  // after the loops have played
  };
  const Case cases[] = {
      {3, pg::LoopType::Restart, 2},
      {2, pg::LoopType::Yoyo, 0},
      {3, pg::LoopType::Yoyo, 2},
      {3, pg::LoopType::Incremental, 6},
  };
  for (const Case& c : cases) {
    // Loop count and type are packed into one number, as three of the cases share a count of 3.
    SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
    Fixture f;
    int completions = 0;
    auto h = f.tweens()
                 .move(f.boxT(), pg::Vec3(2, 0, 0), 0.5f)
                 .ease(pg::Ease::Linear)
                 .loops(c.loops, c.type)
                 .onComplete([&] { ++completions; });
    // A loop lasts 30 frames, so three take 90. At 89 the tween must still be active, and one more
    // frame has to end it with a single completion for the whole run, not one for each loop.
    f.game.frames(30 * c.loops - 1);
    EXPECT_TRUE(h.isActive());
    f.game.frames(1);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(f.boxT().position().x, c.expectedX, 1e-4f);
  }
  Fixture f;
  int completions = 0;
  auto h = f.tweens().move(f.boxT(), pg::Vec3(2, 0, 0), 0.1f).loops(-1, pg::LoopType::Yoyo).onComplete([&] {
    ++completions;
  });
  // 600 frames are 10 seconds, room for 100 loops of 0.1 seconds. The check asks for 99 to allow
  // for rounding in the summed time.
  f.game.frames(600);
  EXPECT_TRUE(h.isPlaying());
  EXPECT_GE(h.completedLoops(), 99);
  // Killing without asking for completion must leave the handler uncalled.
  h.kill();
  EXPECT_EQ(completions, 0);
}

TEST(TweenLoops, KeptTweenHoldsItsEndAndRestarts) {
  Fixture f;
  auto h = f.tweens().move(f.boxT(), pg::Vec3(3, 0, 0), 0.5f).keepAfterComplete();
  // The tween ends after 30 frames. The ten beyond show that it then stays: complete and no longer
  // playing, yet still active, so that its handle can restart it.
  f.game.frames(40);
  EXPECT_TRUE(h.isActive());
  EXPECT_TRUE(h.isComplete());
  EXPECT_FALSE(h.isPlaying());
  h.restart();
  // No frame has run since restart, so the restart itself has to put the box back at its start.
  EXPECT_EQ(f.boxT().position().x, 0.0f);
  f.game.frames(30);
  EXPECT_EQ(f.boxT().position().x, 3.0f);
  // Kept tweens are released with their target.
  f.game.scene().destroy(f.box);
  f.game.frames(1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(f.tweens().activeCount(), 0);
}

TEST(TweenLoops, CompletionHandlerMayChainTheNextTween) {
  Fixture f;
  std::vector<float> arrivals;
  auto& t = f.tweens();
  auto& box = f.boxT();
  t.move(box, pg::Vec3(1, 0, 0), 0.25f).onComplete([&] {
    arrivals.push_back(box.position().x);
    // Starts a tween from within a completion handler, while the tweens are being updated, so the
    // update must cope with additions at that moment.
    t.move(box, pg::Vec3(1, 1, 0), 0.25f).onComplete([&] { arrivals.push_back(box.position().y); });
  });
  f.game.frames(40);
  ASSERT_EQ(arrivals.size(), 2u);
  // The exact 1 shows that the end value is written before the handler runs. A chained tween
  // depends on this, since it starts from the position it finds.
  EXPECT_EQ(arrivals[0], 1.0f);
  EXPECT_EQ(arrivals[1], 1.0f);
}

TEST(TweenPath, CurveHitsEveryPointAtItsShareOfTheLength) {
  std::vector<pg::Vec3> pts{{0, 0, 0}, {-70, 70, 0}, {-60, 210, 0}, {175, 260, 0}, {82, 150, 0}};
  pg::CatmullRomPath path(pts, 10);
  float last = -1;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    float p = path.percentOfPoint(i);
    // Shares must strictly increase from point to point, or two different points would fall on the
    // same percentage.
    EXPECT_GT(p, last);
    last = p;
    expectNear(path.pointAt(p), pts[i], 1e-3f);
  }
  EXPECT_EQ(path.percentOfPoint(0), 0.0f);
  EXPECT_EQ(path.percentOfPoint(4), 1.0f);
  // Equal steps of percentage are near-equal steps of distance.
  float shortest = 1e9f, longest = 0;
  for (int k = 0; k < 100; ++k) {
    // The straight distances between neighbouring points run from about 99 to about 240. If each
    // span simply got a quarter of the percentage, steps would differ by more than a factor of
    // two, so the ratio of 1.3 requires percentages measured by length.
    float d = glm::length(path.pointAt((k + 1) / 100.0f) - path.pointAt(k / 100.0f));
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  EXPECT_LT(longest / shortest, 1.3f);
  // Degenerate paths do not fail.
  EXPECT_EQ(pg::CatmullRomPath(std::vector<pg::Vec3>{}).pointAt(0.5f), pg::vec3::zero);
  EXPECT_EQ(pg::CatmullRomPath(std::vector<pg::Vec3>{{1, 2, 3}}).pointAt(0.5f), pg::Vec3(1, 2, 3));
  // Two equal points make a path of length zero, where a share of the length cannot be found by
  // division. The point itself must come back, not NaN.
  EXPECT_EQ(pg::CatmullRomPath(std::vector<pg::Vec3>{{1, 2, 3}, {1, 2, 3}}).pointAt(0.7f), pg::Vec3(1, 2, 3));
}

// Entries with the same index come from the same update, which lets a test compare where the
// object was with where it faced.
struct PathRun {
  std::vector<pg::Vec3> positions;
  std::vector<pg::Quat> rotations;
};

// Plays the path to its end and returns what was recorded on the way. The update handler writes
// into a local, so the tween has to finish before the function returns; the extra frame makes sure
// of that.
PathRun runPath(Fixture& f, const std::vector<pg::Vec3>& pts, pg::PathOptions o, float seconds = 1) {
  PathRun run;
  auto& box = f.boxT();
  f.tweens().path(box, pts, seconds, o).ease(pg::Ease::InOutSine).onUpdate([&] {
    // Recorded in the space the points are given in, so that results can be compared with them
    // directly.
    run.positions.push_back(o.local ? box.localPosition() : box.position());
    run.rotations.push_back(o.local ? box.localRotation() : box.rotation());
  });
  f.game.frames(static_cast<int>(seconds * 60) + 1);
  return run;
}

TEST(TweenPath, IconPassesThroughEveryControlPointAndFacesAlongThePath) {
  struct Case {
    bool mode2D;
    std::vector<pg::Vec3> points;
  };
  const Case cases[] = {
      // The side-view coin burst: local x-y plane, turning about Z only.
      {true, {{0, 0, 0}, {-70, 70, 0}, {-60, 210, 0}, {175, 260, 0}, {82, 150, 0}}},
      {false, {{0, 0, 0}, {3, 1, 2}, {6, 0, 5}, {4, -2, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode2D);
    Fixture f;
    auto* icons = f.game.scene().create("Icons");
    // A parent away from the origin makes local and world positions differ: the path ends at local
    // x 82, which must be world x 582.
    icons->transform().setPosition(pg::Vec3(500, 300, 0));
    f.box->transform().setParent(&icons->transform(), false);
    pg::PathOptions o;
    o.local = true;
    o.orientToPath = true;
    o.lookAhead = 0.01f;
    o.mode2D = c.mode2D;
    // Slow enough that a frame's step is short beside the look-ahead.
    PathRun run = runPath(f, c.points, o, 4);
    // Four seconds give 240 updates. The assertion also protects the calls to back() below from an
    // empty recording.
    ASSERT_GE(run.positions.size(), 240u);
    expectNear(run.positions.back(), c.points.back(), 1e-3f);
    float longestStep = 0;
    for (size_t k = 1; k < run.positions.size(); ++k)
      longestStep = std::max(longestStep, glm::length(run.positions[k] - run.positions[k - 1]));
    for (const pg::Vec3& p : c.points) {
      float nearest = 1e9f;
      for (const pg::Vec3& q : run.positions) nearest = std::min(nearest, glm::length(q - p));
      // Positions are sampled once a frame, so a control point may fall between two samples. The
      // nearer one is then at most half a step away.
      EXPECT_LE(nearest, longestStep * 0.5f + 1e-3f);
    }
    // The heading axis points at where the object will be once it has gone
    // the look-ahead's share of the way, read off the recorded trajectory.
    float travelled = 0;
    for (size_t k = 1; k < run.positions.size(); ++k) travelled += glm::length(run.positions[k] - run.positions[k - 1]);
    float worst = 0;
    int checked = 0;
    for (size_t k = 0; k < run.positions.size(); ++k) {
      float ahead = 0;
      size_t j = k;
      // Walks forward from sample k until one hundredth of the whole distance has been covered;
      // sample j is then the place the object should be facing.
      while (j + 1 < run.positions.size() && ahead < o.lookAhead * travelled) {
        ahead += glm::length(run.positions[j + 1] - run.positions[j]);
        ++j;
      }
      if (ahead < o.lookAhead * travelled) break;  // the last stretch looks back instead
      // In 2D mode the object's right axis leads along the path, otherwise its forward axis.
      pg::Vec3 heading = run.rotations[k] * (c.mode2D ? pg::vec3::right : pg::vec3::forward);
      worst = std::max(worst, pg::angleBetween(heading, run.positions[j] - run.positions[k]));
      ++checked;
      if (c.mode2D) {
        // Only a turn about Z: the heading stays in the plane.
        EXPECT_NEAR(heading.z, 0.0f, 1e-5f);
      }
    }
    // Proves that the loop did not break off early, which would leave the worst angle at 0 and let
    // the next check pass without meaning. The 8 degrees allow for sample j lying up to a frame's
    // step past the look-ahead.
    EXPECT_GT(checked, 200);
    EXPECT_LT(worst, 8.0f);
    if (c.mode2D) {
      EXPECT_NEAR(f.boxT().position().x, 582.0f, 1e-2f);
    }
  }
}

TEST(TweenPath, StartsFromWhereTheObjectIs) {
  Fixture f;
  f.boxT().setPosition(pg::Vec3(-5, 0, 0));
  // The starting position is not among the points, so the path has to add it. InOutSine covers
  // less than a thousandth of the way in the first frame, which is why the first sample must lie
  // within 0.1 of (-5, 0, 0).
  PathRun run = runPath(f, {{0, 5, 0}, {5, 0, 0}}, pg::PathOptions{});
  EXPECT_LT(glm::length(run.positions.front() - pg::Vec3(-5, 0, 0)), 0.1f);
  expectNear(run.positions.back(), pg::Vec3(5, 0, 0), 1e-4f);
}

struct ShakeCase {
  float duration;
  // Strength is set per axis: it bounds the offset from the start, and an axis at 0 must not move
  // at all.
  pg::Vec3 strength;
  int vibrato;
  float randomness;
  bool snapping;
};

std::vector<pg::Vec3> runShake(Fixture& f, const ShakeCase& c) {
  auto& cam = f.game.find("Camera")->transform();
  std::vector<pg::Vec3> trace;
  f.tweens()
      .shakePosition(cam, c.duration, c.strength, c.vibrato, c.randomness, c.snapping)
      .onUpdate([&] { trace.push_back(cam.localPosition()); });
  // The cast drops a fraction of a frame. Two more frames cover it, so the shake is over before
  // the local trace is returned.
  f.game.frames(static_cast<int>(c.duration * 60) + 2);
  return trace;
}

TEST(TweenShake, ReturnsToItsStartAndStaysWithinItsStrength) {
  const ShakeCase cases[] = {
      {1.35f, {1, 1, 1}, 12, 10, false},   // the strong camera shake
      {0.2f, {0.5f, 0.5f, 0.5f}, 6, 10, false},  // the short light one
      {1.0f, {3, 0, 0}, 10, 90, true},     // one axis, snapped to whole units
  };
  // Repeats the camera position set in Fixture; the two must be changed together.
  const pg::Vec3 start(3, 4, -10);
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.duration);
    Fixture f;
    auto trace = runShake(f, c);
    ASSERT_FALSE(trace.empty());
    pg::Vec3 widest(0);
    for (const pg::Vec3& p : trace) {
      pg::Vec3 off = glm::abs(p - start);
      widest = glm::max(widest, off);
      EXPECT_LE(off.x, c.strength.x + 1e-4f);
      EXPECT_LE(off.y, c.strength.y + 1e-4f);
      EXPECT_LE(off.z, c.strength.z + 1e-4f);
      if (c.snapping) {
        // The start has whole coordinates, so the snapped offset can be tested for whole numbers
        // without rounding noise.
        pg::Vec3 d = p - start;
        EXPECT_EQ(d.x, std::round(d.x));
      }
    }
    // It really shook, reaching its strength on some axis, and only on the
    // axes that have strength.
    float reach = 0;
    for (int axis = 0; axis < 3; ++axis)
      if (c.strength[axis] > 0)
        reach = std::max(reach, widest[axis] / c.strength[axis]);
      else
        EXPECT_EQ(widest[axis], 0.0f) << axis;
    EXPECT_GT(reach, 0.8f);
    // Exact equality: the end has to restore the stored start. Offsets that merely fade out could
    // leave a small drift that adds up over many shakes.
    EXPECT_EQ(f.game.find("Camera")->transform().position(), start);
  }
}

TEST(TweenShake, SameSeedGivesTheSameShake) {
  const ShakeCase c{1.35f, {1, 1, 1}, 12, 10, false};
  // Each game has its own seed. The shakes run one after another in one process, so equal traces
  // for the two sevens also show that the games do not draw from a shared random sequence.
  Fixture a(7), b(7), other(8);
  auto ta = runShake(a, c);
  auto tb = runShake(b, c);
  auto to = runShake(other, c);
  ASSERT_EQ(ta.size(), tb.size());
  EXPECT_EQ(ta, tb);
  EXPECT_NE(ta, to);
}

TEST(TweenPunch, ScalePunchSwingsOutAndSettlesAtTheStart) {
  Fixture f;
  f.boxT().setLocalScale(pg::Vec3(2));
  // Starting values lie outside the range the scale can reach, so the first update replaces both.
  float largest = 0, smallest = 10;
  f.tweens().punchScale(f.boxT(), pg::Vec3(0.75f), 0.5f, 1, 1).ease(pg::Ease::OutCubic).onUpdate([&] {
    largest = std::max(largest, f.boxT().localScale().x);
    smallest = std::min(smallest, f.boxT().localScale().x);
  });
  f.game.frames(31);
  // The swing adds the punch to the starting scale: 2 + 0.75 = 2.75. The rebound may go below 2
  // but by no more than the same 0.75, and the end is exactly 2.
  EXPECT_NEAR(largest, 2.75f, 0.05f);
  EXPECT_LT(smallest, 2.0f);  // swings back past the start
  EXPECT_GE(smallest, 2.0f - 0.75f);
  EXPECT_EQ(f.boxT().localScale(), pg::Vec3(2));
}

TEST(TweenLifetime, TweenOnAnObjectDestroyedMidwayStopsWithoutTouchingIt) {
  Fixture f;
  auto* gauge = f.box->addComponent<Gauge>();
  int setterCalls = 0, completions = 0;
  auto& t = f.tweens();
  // The accessors hold a raw pointer: any call after destruction would be a use after free.
  auto fill = t.value([gauge] { return gauge->level; },
                      [gauge, &setterCalls](float v) {
                        gauge->level = v;
                        ++setterCalls;
                      },
                      1.0f, 1.0f, gauge)
                  .onComplete([&] { ++completions; });
  auto move = t.move(f.boxT(), pg::Vec3(9, 9, 9), 1.0f).onComplete([&] { ++completions; });
  // Finishes after 6 frames and is then merely kept, so the destruction must release a completed
  // tween as well as the two that are running.
  auto kept = t.scale(f.boxT(), 3.0f, 0.1f).keepAfterComplete();
  f.game.frames(20);
  int callsBefore = setterCalls;
  EXPECT_GT(callsBefore, 0);
  f.game.scene().destroy(f.box);
  f.game.frames(1);  // destroyed at the end of this frame
  // Counted after the frame of destruction, because the setter may still run in that frame while
  // the object exists.
  int callsAtDestruction = setterCalls;
  // 60 frames would carry the one-second tweens past their end, so one that survived would show in
  // the setter count or the completions.
  f.game.frames(60);
  EXPECT_EQ(setterCalls, callsAtDestruction);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(fill.isActive());
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(kept.isActive());
  EXPECT_EQ(t.activeCount(), 0);
  // Handles of gone tweens are inert.
  fill.kill(true);
  // Calls on the handle of a gone tween can still be chained. Neither they nor the completing kill
  // before them may run a handler.
  move.ease(pg::Ease::Linear).delay(1).restart();
  EXPECT_EQ(completions, 0);
}

TEST(TweenLifetime, ComponentOwnerDestroyedAloneStopsItsValueTween) {
  Fixture f;
  auto* gauge = f.box->addComponent<Gauge>();
  int calls = 0;
  // Only the owner argument links this tween to the gauge. The box lives on, so the tween must
  // follow the life of the component and not just that of the object.
  f.tweens().value([gauge] { return gauge->level; }, [gauge, &calls](float v) { gauge->level = v; ++calls; }, 1.0f,
                   1.0f, gauge);
  f.game.frames(10);
  f.game.scene().destroy(gauge);
  f.game.frames(1);
  int after = calls;
  f.game.frames(30);
  EXPECT_EQ(calls, after);
}

TEST(TweenLifetime, TweensGoWithTheirScene) {
  Fixture f;
  // Five seconds is far longer than the frames that follow, so the tween can only have become
  // inactive through the change of scene.
  auto h = f.tweens().move(f.boxT(), pg::Vec3(1, 1, 1), 5.0f);
  f.game.loadBuilt("Next", [](pg::Scene& s) { s.create("Other"); });
  f.game.frames(5);
  EXPECT_FALSE(h.isActive());
}

TEST(TweenInput, BadDurationsAndAccessorsAreLoggedAndHarmless) {
  Fixture f;
  pg::Log::Capture log;
  int completions = 0;
  // A negative or NaN duration is logged and the tween ends at once at its target: both handlers
  // have run and x is 1 after two frames.
  f.tweens().move(f.boxT(), pg::Vec3(1, 0, 0), -3.0f).onComplete([&] { ++completions; });
  f.tweens().move(f.boxT(), pg::Vec3(1, 0, 0), NAN).delay(NAN).onComplete([&] { ++completions; });
  EXPECT_TRUE(log.contains("duration"));
  EXPECT_TRUE(log.contains("delay"));
  // An empty getter yields a handle that is inactive from the start, since there is no value to
  // begin from.
  auto none = f.tweens().value(std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
  EXPECT_FALSE(none.isActive());
  // A throwing setter ends only its tween.
  auto bad = f.tweens().value([] { return 0.0f; }, [](float) { throw std::runtime_error("broken"); }, 1.0f, 1.0f);
  f.game.frames(2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(f.boxT().position().x, 1.0f);
  EXPECT_FALSE(bad.isActive());
  EXPECT_TRUE(log.contains("broken"));
  // An empty handle does nothing.
  pg::TweenHandle empty;
  empty.ease(pg::Ease::Linear).delay(1).kill(true);
  EXPECT_FALSE(empty.isActive());
}

}  // namespace
