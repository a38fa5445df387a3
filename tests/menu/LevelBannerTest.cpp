/*
 * Drives the menu's level-complete banner with the developer keypad keys and reads its fills,
 * flags and active state at chosen moments. A test loads the menu, taps a key through the UI
 * driver, then lets scaled time, real time or engine steps pass before it looks, so the order of
 * tap, wait and read matters. A game without the developer keys gets the same tap, to show that
 * nothing opens there.
 */
#include <gtest/gtest.h>

#include "menu/LevelCompleteController.h"
#include "menu/MenuWidgets.h"
#include "platform/ui/Sprite.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {

testing_support::TestGameOptions withDevKeys() {
  testing_support::TestGameOptions o;
  o.devKeys = true;
  return o;
}

float fill(const pg::Ref<pg::GameObject>& o) { return o->getComponent<pg::Sprite>()->fillAmount; }

// Inactive objects are searched too, because a closed banner is switched off. A missing object or
// component throws, so callers can use the reference without a null check.
game::LevelCompleteController& banner(TestGame& g) {
  auto* o = g.scene().findIncludingInactive("LevelCompleteBanner");
  auto* c = o ? o->getComponent<game::LevelCompleteController>() : nullptr;
  if (!c) throw std::runtime_error("no level banner in the menu");
  return *c;
}

}  // namespace

TEST(LevelBanner, KeypadOneFillsTheBannerAndCountsTheNextButtonDownOverThreeAndAHalfSeconds) {
  TestGame g(withDevKeys());
  skipFirstUse(g);
  loadMenu(g);
  auto& b = banner(g);
  EXPECT_EQ(fill(b.completeOutline), 0) << "at rest the banner shows nothing";
  testing_support::UiDriver ui(g);
  ui.tapKey(pg::Key::Keypad1);
  EXPECT_TRUE(b.isOpening);
  g.scaledSeconds(0.25);
  EXPECT_GE(fill(b.completeOutline), 1) << "the outline fills in 0.2 s";
  EXPECT_LT(fill(b.completeBody), 1);
  ASSERT_TRUE(g.stepUntil([&] { return fill(b.completeBody) >= 1; }, 120));
  EXPECT_TRUE(b.completeText->activeSelf());
  // The next button fades in, then its fill empties on physics time.
  ASSERT_TRUE(g.stepUntil([&] { return fill(b.nextButtonFill) < 1; }, 120));
  EXPECT_NEAR(game::ui::alpha(b.nextButton.get()), 1, 1e-3);
  // Half of the 3.5 s countdown is 1.75 s, which leaves a fill of 0.5. The wait starts at the
  // first step that sees the fill below 1, so it begins slightly late; the 0.02 tolerance allows
  // about 0.07 s for that.
  g.scaledSeconds(1.75);
  EXPECT_NEAR(fill(b.nextButtonFill), 0.5f, 0.02f);
  const float angle = b.completeRewardBackground->transform().localEulerAngles().z;
  EXPECT_GT(angle, 0) << "the reward background turns while the banner is open";
  b.hasReward = true;
  g.engine().step(2);
  EXPECT_EQ(fill(b.nextButtonFill), 0) << "a reward ends the countdown at the next physics step";
}

TEST(LevelBanner, KeypadTwoEmptiesAndHidesTheBannerAndOnlyTheDeveloperSettingReachesIt) {
  {
    TestGame g;  // a player's keyboard
    skipFirstUse(g);
    loadMenu(g);
    testing_support::UiDriver ui(g);
    ui.tapKey(pg::Key::Keypad1);
    g.scaledSeconds(0.5);
    EXPECT_FALSE(banner(g).isOpening);
    EXPECT_EQ(fill(banner(g).completeOutline), 0);
  }
  TestGame g(withDevKeys());
  skipFirstUse(g);
  loadMenu(g);
  auto& b = banner(g);
  testing_support::UiDriver ui(g);
  ui.tapKey(pg::Key::Keypad1);
  g.scaledSeconds(1.5);
  ui.tapKey(pg::Key::Keypad2);
  EXPECT_FALSE(b.isOpening);
  g.scaledSeconds(0.3);
  EXPECT_LE(fill(b.completeOutline), 0);
  EXPECT_LE(fill(b.completeBody), 0);
  EXPECT_FALSE(b.completeText->activeSelf());
  g.realSeconds(0.7);
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(fill(b.nextButtonFill), 1) << "ready for the next show";
}
