/*
 * Builds the level-complete banner at rest and gives its parts to a LevelCompleteController that
 * sits on the banner itself. The outline and body start with an empty fill, the heading is
 * transparent and switched off, and the backdrop, baits, reward and next button are groups at
 * alpha zero. Nothing is therefore seen until those values are raised. The next button calls the
 * controller's NextButton by name.
 */
#include "scenes/menu/LevelBanner.h"

#include "menu/LevelCompleteController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
constexpr pg::Color kDark{0.08f, 0.09f, 0.14f, 1};
constexpr pg::Color kNavy{0.12f, 0.2f, 0.42f, 1};
constexpr pg::Color kGreen{0.3f, 0.76f, 0.36f, 1};

// These three helpers change one property and return the object, so they nest around the call that
// creates it. Each expects its component to be there.
pg::GameObject* filled(pg::GameObject* o, float fill) {
  o->getComponent<pg::Sprite>()->fillAmount = fill;
  return o;
}
pg::GameObject* sized(pg::GameObject* o, float w, float h) {
  o->getComponent<pg::Widget>()->setSize(w, h);
  return o;
}
// Only the alpha is cleared; the colour stays, so a fade-in has just one value to move.
pg::GameObject* faded(pg::GameObject* label) {
  label->getComponent<pg::Widget>()->color.a = 0;
  return label;
}
}  // namespace

void buildLevelBanner(pg::Scene& s, pg::GameObject* uiRoot) {
  auto* banner = hud::panel(s, "LevelCompleteBanner", uiRoot, {0, 60, 0});
  auto* c = banner->addComponent<game::LevelCompleteController>();
  // The offset of -60 cancels the banner's own +60, which centres the full-screen shade on the
  // canvas.
  auto* dim = hud::panel(s, "levelCompleteBackground", banner, {0, -60, 0}, 0);
  hud::sprite(s, "dim", dim, {}, "square", {1280, 720}, pg::Color(0, 0, 0, 0.6f));
  c->uiBackground = dim;

  c->completeOutline = filled(hud::sprite(s, "completeOutline", banner, {}, "bannerOutline", {720, 200}, hud::kGold), 0);
  c->completeBody = filled(hud::sprite(s, "completeBody", banner, {}, "bannerBody", {690, 172}, kNavy), 0);
  c->completeText = faded(sized(hud::label(s, "completeText", banner, {0, 30, 0}, "LEVEL COMPLETE!", 48, hud::kGold),
                                680, 70));
  // Switched off as well as transparent, so both must change before the heading shows.
  c->completeText->setActive(false);

  auto* baits = hud::panel(s, "baitsContainer", banner, {0, -40, 0}, 0);
  for (int i = 0; i < 3; ++i)
    hud::sprite(s, "bait_" + std::to_string(i + 1), baits, {-60.0f + 60 * i, 0, 0}, "coinCircle", {40, 40}, hud::kGold);
  c->baitsContainer = baits;

  auto* reward = hud::panel(s, "completeReward", banner, {0, -170, 0}, 0);
  c->completeRewardBackground =
      hud::sprite(s, "completeRewardBackground", reward, {}, "shineRing", {220, 220}, pg::Color(1, 0.9f, 0.4f, 0.5f));
  c->completeRewardBackground2 =
      hud::sprite(s, "completeRewardBackground2", reward, {}, "shineRing", {170, 170}, pg::Color(1, 1, 1, 0.3f));
  c->completeRewardText = sized(hud::label(s, "completeRewardText", reward, {}, "+100", 40, hud::kGold), 200, 56);
  c->completeReward = reward;

  auto* next = hud::panel(s, "nextButton", banner, {0, -320, 0}, 0);
  auto* button = hud::button(s, "nextButtonImage", next, {}, "button", c, "NextButton", {240, 70});
  button->getComponent<pg::Widget>()->color = kGreen;
  // Starts full, unlike the banner's own fills.
  c->nextButtonFill = filled(hud::sprite(s, "nextButtonFill", button, {}, "fill", {240, 70}, pg::Color(1, 1, 1, 0.35f)), 1);
  c->nextButtonText = sized(hud::label(s, "nextButtonText", button, {}, "NEXT", 30, kDark), 220, 44);
  c->nextButtonAdText = sized(hud::label(s, "nextButtonAdText", next, {0, -50, 0}, "WATCH A VIDEO FOR MORE", 18), 300, 28);
  c->nextButton = next;
}

}  // namespace scenes
