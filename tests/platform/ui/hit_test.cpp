/*
 * Checks which widget takes a touch: what covers what, how depth, creation order and panels sort,
 * and how activity, the interactable switch, alpha, anchors and screen scale change the outcome. A
 * test builds a small scene in a UiScene and then touches it in one of two ways. t.ui.tap() goes
 * through the driver, which refuses with a reason when the target can't be reached, while rawTap()
 * feeds the input directly and leaves the decision to the engine. Clicks land in two file-wide
 * counters, so a test that counts them creates a Counters first.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::centreOf;
using ui_test::makeButton;
using ui_test::makeCover;
using ui_test::UiScene;

namespace {

// The buttons are given the addresses of these counters, so they have to outlive every scene.
int g_playClicks = 0;
int g_underClicks = 0;

// Zeroes both counters on construction, so a count does not depend on which tests ran before in
// the same process.
struct Counters {
  Counters() { g_playClicks = g_underClicks = 0; }
};

// A home screen with a play button, and a popup panel (inactive) over it.
void homeWithPopup(pg::Scene& s, pg::GameObject& root) {
  makeButton(s, &root, "PlayButton", {0, 0}, {200, 80}, &g_playClicks);
  pg::GameObject* popup = s.create("RateUsPanel", &root);
  popup->addComponent<pg::Panel>();
  makeCover(s, popup, "RateUsBackground");
  popup->setActive(false);
}

// Injects a raw tap, bypassing the driver's checks, so the engine's own routing is what is tested.
void rawTap(UiScene& t, pg::Vec2 p) {
  // Injected events show at the next frame, so the frame between down and up lets the press be
  // seen before the release.
  t.input().touchDown(7, p);
  t.game.frames(1);
  t.input().touchUp(7, p);
  t.game.frames(1);
}

}  // namespace

TEST(UiHitTest, AnOpenPanelCoversTheButtonsUnderItUntilItIsGone) {
  Counters reset;
  UiScene t(homeWithPopup);
  // Taken once and reused by the raw taps below, which need a point and not a name.
  pg::Vec2 play = centreOf(t.find("PlayButton"));
  EXPECT_TRUE(t.ui.tap("PlayButton"));
  EXPECT_EQ(g_playClicks, 1);

  t.find("RateUsPanel")->setActive(true);
  // The driver's refusal and the engine's own routing are separate checks: first the driver names
  // the covering widget, then a raw tap at the same point must leave the count at 1.
  auto r = t.ui.tap("PlayButton");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("covered by 'RateUsBackground'"), std::string::npos) << r.message();
  rawTap(t, play);
  EXPECT_EQ(g_playClicks, 1);

  // Fading out, the panel still covers; once fully transparent it does not.
  auto& fade = pg::AlphaTransition::begin(*t.find("RateUsPanel"), 0.3f, 0);
  // 0.15 s is 9 of the fade's 18 frames and the raw tap runs 2 more, so alpha is still about 0.39
  // (1 - 11/18) when the finger lifts.
  t.game.realSeconds(0.15);
  rawTap(t, play);
  EXPECT_EQ(g_playClicks, 1);
  // With the tap's two frames this makes 20, past the 18 that the fade needs.
  t.game.realSeconds(0.15);
  EXPECT_FALSE(fade.isPlaying());
  EXPECT_TRUE(t.ui.tap("PlayButton"));
  EXPECT_EQ(g_playClicks, 2);

  // A panel given a size covers by itself, with nothing drawn.
  t.find("RateUsBackground")->setActive(false);
  auto* panel = t.get<pg::Panel>("RateUsPanel");
  // The fade left alpha at 0, and a fully transparent panel covers nothing, so it has to be
  // restored first.
  panel->alpha = 1;
  panel->setSize(1280, 720);
  EXPECT_FALSE(t.ui.tap("PlayButton"));
  rawTap(t, play);
  EXPECT_EQ(g_playClicks, 2);
}

// UnderButton is larger, shares the same centre and is created first, so it lies beneath
// PlayButton and counts the touches that PlayButton lets through.
TEST(UiHitTest, InactiveAndSwitchedOffButtonsAreNotTapped) {
  Counters reset;
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    makeButton(s, &root, "UnderButton", {0, 0}, {300, 300}, &g_underClicks);
    makeButton(s, &root, "PlayButton", {0, 0}, {200, 80}, &g_playClicks);
  });
  pg::Vec2 p = centreOf(t.find("PlayButton"));

  auto* play = t.get<pg::Button>("PlayButton");
  play->interactable = false;
  auto r = t.ui.tap("PlayButton");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("not interactable"), std::string::npos) << r.message();
  // A switched-off button lets the touch through to what is under it.
  rawTap(t, p);
  EXPECT_EQ(g_playClicks, 0);
  EXPECT_EQ(g_underClicks, 1);
  // Calling click() directly obeys the switch as well, not just the touch routing.
  play->click();
  EXPECT_EQ(g_playClicks, 0);

  // Switched back on so that being inactive is the sole reason left for the refusal, which the
  // message check relies on.
  play->interactable = true;
  t.find("PlayButton")->setActive(false);
  r = t.ui.tap("PlayButton");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("is inactive"), std::string::npos) << r.message();
  rawTap(t, p);
  EXPECT_EQ(g_playClicks, 0);
  EXPECT_EQ(g_underClicks, 2);

  // An unknown name gives a failed result with a message, so a script can report it and go on.
  r = t.ui.tap("NoSuchButton");
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("no object named 'NoSuchButton'"), std::string::npos) << r.message();
}

TEST(UiHitTest, TopmostByDepthThenCreationOrder) {
  Counters reset;
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    // Created first but drawn on top by depth.
    makeButton(s, &root, "High", {0, 0}, {100, 100}, &g_playClicks)->getComponent<pg::Sprite>()->depth = 5;
    makeButton(s, &root, "Low", {0, 0}, {100, 100}, &g_underClicks);
  });
  // Both buttons have the same place and size, so this one point lies on each of them and only the
  // sorting decides.
  pg::Vec2 p = centreOf(t.find("Low"));
  rawTap(t, p);
  EXPECT_EQ(g_playClicks, 1);
  EXPECT_EQ(g_underClicks, 0);

  t.get<pg::Sprite>("High")->depth = 0;  // equal depth: the later one is on top
  rawTap(t, p);
  EXPECT_EQ(g_playClicks, 1);
  EXPECT_EQ(g_underClicks, 1);

  // The list runs from back to front: its last entry, Low, is the one that took the second tap.
  auto list = t.system().drawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].widget->gameObject().name, "High");
  EXPECT_EQ(list[1].widget->gameObject().name, "Low");
}

// Depth sorts a widget among the contents of its own panel: MenuIcon at -1 goes below Popup but
// can't sink below Menu, while Hud at -10, outside any panel, comes first.
TEST(UiHitTest, PanelsDrawUnderTheirContentAndNestedPanelsStayInsideTheirParent) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    pg::GameObject* menu = s.create("Menu", &root);
    menu->addComponent<pg::Panel>()->setSize(1280, 720);
    pg::GameObject* popup = s.create("Popup", menu);
    popup->addComponent<pg::Panel>()->setSize(400, 400);
    s.create("PopupText", popup)->addComponent<pg::Label>("Sure?");
    // Created last, but inside the menu under the popup's depth.
    s.create("MenuIcon", menu)->addComponent<pg::Sprite>()->depth = -1;
    // A loose widget of lower depth lies under the panels.
    s.create("Hud", &root)->addComponent<pg::Sprite>()->depth = -10;
  });
  std::vector<std::string> order;
  for (auto& item : t.system().drawList()) order.push_back(item.widget->gameObject().name);
  EXPECT_EQ(order, (std::vector<std::string>{"Hud", "Menu", "MenuIcon", "Popup", "PopupText"}));
}

TEST(UiHitTest, ReleasingAwayFromTheButtonDoesNotClickAndPressScaleIsRestored) {
  Counters reset;
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    makeButton(s, &root, "PlayButton", {0, 0}, {200, 80}, &g_playClicks)->getComponent<pg::Button>()->pressScale =
        1.2f;
  });
  auto* button = t.get<pg::Button>("PlayButton");
  pg::Vec2 p = centreOf(t.find("PlayButton"));
  t.input().touchDown(1, p);
  t.game.frames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_FLOAT_EQ(t.find("PlayButton")->transform().localScale().x, 1.2f);
  // The button reaches 100 units either side of its centre, so 400 to the right is clearly off it
  // when the finger lifts.
  t.input().touchMove(1, p + pg::Vec2(400, 0));
  t.input().touchUp(1, p + pg::Vec2(400, 0));
  t.game.frames(1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_FLOAT_EQ(t.find("PlayButton")->transform().localScale().x, 1.0f);
  EXPECT_EQ(g_playClicks, 0);

  // Held while it is switched off: the press ends without a click.
  t.input().touchDown(1, p);
  t.game.frames(1);
  // No frame runs between off and on, so the press has to be dropped by the deactivation itself.
  // If it survived, the release over the active button would count as a click.
  t.find("PlayButton")->setActive(false);
  t.find("PlayButton")->setActive(true);
  t.input().touchUp(1, p);
  t.game.frames(1);
  EXPECT_EQ(g_playClicks, 0);
  EXPECT_FLOAT_EQ(t.find("PlayButton")->transform().localScale().x, 1.0f);
}

TEST(UiHitTest, AnchorsAndScreenScalingPlaceWidgetsWhereTheyAreTapped) {
  Counters reset;
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    root.getComponent<pg::UIRoot>()->screenSizeOverride = {1920, 1080};
    // The pause button in the top-right corner, 20 units in from both edges.
    pg::GameObject* b = makeButton(s, &root, "PauseButton", {-20, -20}, {100, 100}, &g_playClicks);
    auto* w = b->getComponent<pg::Sprite>();
    // The anchor ties the widget to its parent's top-right corner, and the pivot makes the
    // position refer to the widget's own top-right corner. Together they turn {-20, -20} into a
    // margin.
    w->anchor = {1, 1};
    w->pivot = {1, 1};
  });
  pg::Rect r = t.get<pg::Sprite>("PauseButton")->screenRect();
  // Canvas 1280x720 shown at 1.5x.
  EXPECT_NEAR(r.max.x, 1920 - 30, 1e-3);
  EXPECT_NEAR(r.max.y, 1080 - 30, 1e-3);
  EXPECT_NEAR(r.size().x, 150, 1e-3);
  EXPECT_TRUE(t.ui.tap("PauseButton"));
  EXPECT_EQ(g_playClicks, 1);
  // Two pixels left of the edge, at x = 1738, the tap must miss.
  rawTap(t, {r.min.x - 2, r.center().y});
  EXPECT_EQ(g_playClicks, 1);
}

TEST(UiHitTest, AlphaCascadesThroughParentsButAColourTintStaysOnItsWidget) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    pg::GameObject* panel = s.create("Panel", &root);
    panel->addComponent<pg::Panel>()->alpha = 0.5f;
    pg::GameObject* icon = s.create("Icon", panel);
    auto* sprite = icon->addComponent<pg::Sprite>();
    sprite->color.a = 0.35f;
    s.create("IconText", icon)->addComponent<pg::Label>("x")->alpha = 0.8f;
  });
  // The icon multiplies its panel's alpha by its own tint, giving 0.175. Its child text takes the
  // panel's 0.5 and its own 0.8 but not the icon's 0.35, giving 0.4.
  EXPECT_NEAR(t.get<pg::Sprite>("Icon")->finalAlpha(), 0.5f * 0.35f, 1e-6);
  EXPECT_NEAR(t.get<pg::Label>("IconText")->finalAlpha(), 0.5f * 0.8f, 1e-6);
  EXPECT_NEAR(t.get<pg::Label>("IconText")->finalColor().a, 0.4f, 1e-6);
  t.get<pg::Panel>("Panel")->alpha = 0;
  EXPECT_FALSE(t.get<pg::Label>("IconText")->visible());
  // Zero on the panel takes the whole subtree out of the draw list, not just the panel.
  EXPECT_TRUE(t.system().drawList().empty());
}

TEST(UiHitTest, WidgetsCarriedIntoTheNextSceneStayTappableAndKeepFading) {
  Counters reset;
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    root.surviveLoads = true;
    makeButton(s, &root, "RewardButton", {0, 0}, {200, 80}, &g_playClicks);
  });
  pg::AlphaTransition::begin(*t.find("RewardButton"), 0.2f, 0.5f);
  t.game.loadBuilt("NextScene", [](pg::Scene& s) { s.create("Floor"); });
  t.game.frames(1);
  // An assertion rather than an expectation, because the same lookup is dereferenced at the end.
  ASSERT_NE(t.game.find("RewardButton"), nullptr);
  EXPECT_TRUE(t.ui.tap("RewardButton"));
  EXPECT_EQ(g_playClicks, 1);
  // The frames already run since the fade began count too, so this surely completes it, and alpha
  // then rests at its target.
  t.game.realSeconds(0.2);
  EXPECT_FLOAT_EQ(t.game.find("RewardButton")->getComponent<pg::Sprite>()->alpha, 0.5f);
}
