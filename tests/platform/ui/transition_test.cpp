/*
 * Tests the transitions that move a widget's alpha, position, scale or rotation to a target over
 * time. begin() starts one on an object and returns a reference, through which a test adds
 * handlers or changes delay, ease, curve, style and clock before running frames. Time is real by
 * default, so a fade lasts equally long at any time scale. Frames have a fixed length of 1/60 s,
 * which lets the tests name the very frame in which a transition ends.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

constexpr int kFramesIn03Seconds = 18;  // 0.3 s at the headless 1/60 s frame

// Starts the panel fade from inside a frame, as a button handler or a menu script would.
class FadeStarter : public pg::Behaviour {
 public:
  PG_COMPONENT(FadeStarter)
  bool go = false;
  int finished = 0;
  void update() override {
    if (!go) return;
    // Cleared first, or the fade would be started again in every frame and never get anywhere.
    go = false;
    auto& t = pg::AlphaTransition::begin(gameObject(), 0.3f, 1);
    t.onFinishedOnce.push_back([this] { ++finished; });
  }
};

pg::GameObject* makePanel(pg::Scene& s, pg::GameObject* root, float alpha) {
  pg::GameObject* p = s.create("SettingsPanel", root);
  p->addComponent<pg::Panel>()->alpha = alpha;
  return p;
}

}  // namespace

// The menu runs at time scale 1.4; its panel fades still take 0.3 real seconds,
// whether started between frames or inside one.
TEST(UiTransitions, PanelFadeReachesFullAlphaAtItsRealDurationAtTimeScale14) {
  // Both ways must take the same number of frames. A fade that advanced in the frame that started
  // it would end one frame early.
  for (bool fromInsideAFrame : {false, true}) {
    SCOPED_TRACE(fromInsideAFrame ? "started inside a frame" : "started between frames");
    UiScene t([](pg::Scene& s, pg::GameObject& root) { makePanel(s, &root, 0)->addComponent<FadeStarter>(); });
    t.game.time().setTimeScale(1.4f);
    pg::GameObject* panel = t.find("SettingsPanel");
    auto* widget = panel->getComponent<pg::Panel>();
    auto* starter = panel->getComponent<FadeStarter>();
    if (fromInsideAFrame) {
      starter->go = true;
      t.game.frames(1);  // the frame that starts it does not advance it
    } else {
      auto& fade = pg::AlphaTransition::begin(*panel, 0.3f, 1);
      fade.onFinishedOnce.push_back([starter] { ++starter->finished; });
    }
    EXPECT_FLOAT_EQ(widget->alpha, 0);
    double scaledStart = t.game.time().time();

    // After 17 of 18 frames alpha is about 0.944, between the two bounds.
    t.game.frames(kFramesIn03Seconds - 1);
    EXPECT_GT(widget->alpha, 0.9f);
    EXPECT_LT(widget->alpha, 1.0f);
    EXPECT_EQ(starter->finished, 0);

    t.game.frames(1);
    EXPECT_FLOAT_EQ(widget->alpha, 1);
    EXPECT_EQ(starter->finished, 1);
    // The game clock has moved on by 0.3 * 1.4 = 0.42 s in the same frames.
    EXPECT_NEAR(t.game.time().time() - scaledStart, 0.3 * 1.4, 1e-4);

    // Further frames must not call the handler again.
    t.game.frames(5);
    EXPECT_EQ(starter->finished, 1);
  }
}

TEST(UiTransitions, RealTimeTransitionsRunAtTimeScaleZeroAndScaledOnesWait) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    s.create("PauseTitle", &root)->addComponent<pg::Label>("Paused");
    s.create("GameClock", &root)->addComponent<pg::Label>("90");
  });
  t.game.time().setTimeScale(0);
  auto& move = pg::PositionTransition::begin(*t.find("PauseTitle"), 0.5f, {0, 200, 0});
  auto& scaled = pg::PositionTransition::begin(*t.find("GameClock"), 0.5f, {0, 200, 0});
  // Set after begin() but before a frame has run, so this one has not moved on real time at all.
  scaled.ignoreTimeScale = false;

  t.game.realSeconds(0.25);
  // Half of 0.5 s gives half of 200.
  EXPECT_NEAR(t.find("PauseTitle")->transform().localPosition().y, 100, 0.5);
  t.game.realSeconds(0.25);
  EXPECT_FALSE(move.isPlaying());
  EXPECT_FLOAT_EQ(t.find("PauseTitle")->transform().localPosition().y, 200);

  EXPECT_TRUE(scaled.isPlaying());
  EXPECT_FLOAT_EQ(t.find("GameClock")->transform().localPosition().y, 0);
  EXPECT_NEAR(t.game.time().time(), 1.0 / 60, 1e-6);  // only the set-up frame ran scaled
}

TEST(UiTransitions, ReverseDelayAndFinishedHandlers) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) { makePanel(s, &root, 1); });
  pg::GameObject* panel = t.find("SettingsPanel");
  auto* widget = panel->getComponent<pg::Panel>();
  auto& fade = pg::AlphaTransition::begin(*panel, 0.2f, 0);
  int finishes = 0;
  // Stays registered, so it runs again when the fade is played back, which a handler in
  // onFinishedOnce would not.
  fade.onFinished.push_back([&] { ++finishes; });
  t.game.realSeconds(0.2);
  EXPECT_FLOAT_EQ(widget->alpha, 0);
  EXPECT_EQ(finishes, 1);

  // Played back, after a delay that holds the value where it is.
  fade.delay = 0.1f;
  fade.playReverse();
  // The way back takes 0.3 s in all: 0.1 s of delay at 0, 0.1 s to reach 0.5, and 0.1 s more to
  // reach 1.
  t.game.realSeconds(0.1);
  EXPECT_FLOAT_EQ(widget->alpha, 0);
  t.game.realSeconds(0.1);
  EXPECT_NEAR(widget->alpha, 0.5f, 1e-3);
  t.game.realSeconds(0.1);
  EXPECT_FLOAT_EQ(widget->alpha, 1);
  EXPECT_EQ(finishes, 2);
  EXPECT_FALSE(fade.forward());
}

TEST(UiTransitions, CurvesEasesAndStylesShapeTheProgress) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    s.create("Curved", &root)->addComponent<pg::Sprite>();
    s.create("Eased", &root)->addComponent<pg::Sprite>();
    s.create("Spinner", &root)->addComponent<pg::Sprite>();
    s.create("Pulse", &root)->addComponent<pg::Sprite>();
  });
  // A curve that gets there in the first half and holds.
  auto& curved = pg::ScaleTransition::begin(*t.find("Curved"), 1, {3, 3, 3});
  // At 0.5 s the curve has already reached 1, so the scale is at its target of 3 with half the
  // duration left.
  curved.curve = pg::AnimationCurve::linear(0, 0, 0.5f, 1);
  auto& eased = pg::ScaleTransition::begin(*t.find("Eased"), 1, {2, 2, 2});
  // Halfway, the squared progress is 0.25, so the scale is 1 + 0.25 * (2 - 1) = 1.25.
  eased.ease = pg::Ease::InQuad;
  // Euler angles interpolate per axis, so a full turn passes 180 halfway.
  pg::RotationTransition::begin(*t.find("Spinner"), 1, {0, 0, 360});
  auto& pulse = pg::AlphaTransition::begin(*t.find("Pulse"), 0.5f, 0);
  // One way takes 0.5 s, so alpha is 0 at 0.5 s and back at 0.5 after 0.75 s, and the transition
  // does not end by itself there.
  pulse.style = pg::TransitionStyle::PingPong;

  t.game.realSeconds(0.5);
  EXPECT_NEAR(t.find("Curved")->transform().localScale().x, 3, 1e-3);
  EXPECT_NEAR(t.find("Eased")->transform().localScale().x, 1.25f, 1e-3);
  // Half a turn about z sends the right vector to the left. Blending the two end orientations
  // would not turn at all, since 0 and 360 degrees are the same one.
  pg::Vec3 spunRight = t.find("Spinner")->transform().localRotation() * pg::vec3::right;
  EXPECT_NEAR(spunRight.x, -1, 1e-3);
  EXPECT_NEAR(t.get<pg::Sprite>("Pulse")->alpha, 0, 1e-3);
  t.game.realSeconds(0.25);
  EXPECT_NEAR(t.get<pg::Sprite>("Pulse")->alpha, 0.5f, 1e-3);  // on its way back
  EXPECT_TRUE(pulse.isPlaying());
}

TEST(UiTransitions, PausesWhileItsObjectIsInactiveAndZeroDurationFinishesAtOnce) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) { makePanel(s, &root, 0); });
  pg::GameObject* panel = t.find("SettingsPanel");
  auto* widget = panel->getComponent<pg::Panel>();
  auto& fade = pg::AlphaTransition::begin(*panel, 0.4f, 1);
  int finished = 0;
  fade.onFinished.push_back([&] { ++finished; });
  t.game.realSeconds(0.2);
  panel->setActive(false);
  // This second is far longer than the 0.2 s left, so the fade would be over by now if it ran on
  // while hidden.
  t.game.realSeconds(1);
  panel->setActive(true);
  EXPECT_NEAR(widget->alpha, 0.5f, 1e-3);
  t.game.realSeconds(0.2);
  EXPECT_FLOAT_EQ(widget->alpha, 1);
  EXPECT_EQ(finished, 1);

  // No duration: the end value and the handlers come inside the call.
  pg::AlphaTransition::begin(*panel, 0, 0.25f);
  EXPECT_FLOAT_EQ(widget->alpha, 0.25f);
  EXPECT_FALSE(fade.isPlaying());
  EXPECT_EQ(finished, 2);
}
