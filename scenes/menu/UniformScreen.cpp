#include "scenes/menu/UniformScreen.h"

#include <string>

#include "customization/Customization.h"
#include "match/Seat.h"
#include "menu/MenuController.h"
#include "menu/GoldAnimation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RendererPicture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/prefabs/UniformTextures.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::Customization;

constexpr pg::Color kDark{0.08f, 0.09f, 0.14f, 1};
constexpr pg::Color kBarBack{0.05f, 0.06f, 0.1f, 0.85f};
constexpr pg::Color kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr pg::Color kTrousers{0.16f, 0.17f, 0.22f, 1};
constexpr pg::Color kBadgeRed{1, 0, 0, 1};

// The columns of the four seats, left to right.
constexpr float kColumnX[4] = {-450, -150, 150, 450};

// The price schedule: uniform 0 is free; then 100 gold more for every two
// uniforms up to 2000, and one more level for every three.
int uniformPrice(int i) { return i == 0 ? 0 : 50 * (i + 1); }
int uniformLevel(int i) { return i == 0 ? 0 : 1 + (i - 1) / 3; }

void caption(pg::Scene& s, pg::GameObject* on, const std::string& text, int size, pg::Vec3 at = {}) {
  auto* l = hud::label(s, "caption", on, at, text, size, kDark);
  l->getComponent<pg::Widget>()->setSize(300, size * 1.6f);
}

// A skin that the canvas shows: the sprite takes the skin's texture each frame.
void wearableSkin(pg::GameObject* o) {
  auto* skin = o->addComponent<pg::SkinnedMeshRenderer>();
  o->addComponent<pg::RendererPicture>()->renderer = skin;
}

// A standing figure whose body ("Base_mesh") wears the uniform.
pg::GameObject* figure(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, float scale) {
  auto* f = hud::panel(s, name, parent, at);
  f->transform().setLocalScale(pg::Vec3(scale));
  hud::sprite(s, "LeftLeg", f, {-26, -92, 0}, "leg", {38, 70}, kTrousers);
  hud::sprite(s, "RightLeg", f, {26, -92, 0}, "leg", {38, 70}, kTrousers);
  hud::sprite(s, "LeftArm", f, {-66, 10, 0}, "arm", {26, 96}, kSkin);
  hud::sprite(s, "RightArm", f, {66, 10, 0}, "arm", {26, 96}, kSkin);
  wearableSkin(hud::sprite(s, "Base_mesh", f, {0, 4, 0}, "shirtSquare", {110, 120}));
  hud::sprite(s, "Head", f, {0, 100, 0}, "headCircle", {70, 70}, kSkin);
  return f;
}

pg::GameObject* arrow(pg::Scene& s, const std::string& name, pg::GameObject* parent, float x, Customization& c,
                      const char* text) {
  auto* b = hud::button(s, name, parent, {x, 0, 0}, "browseButton", &c, name, {54, 96});
  b->getComponent<pg::Sprite>()->color = pg::Color(0.85f, 0.87f, 0.95f, 1);
  caption(s, b, text, 40);
  return b;
}

void addUniforms(Customization& c) {
  // The other colours' lists have the Blue list's length; creation fills them.
  assignUniformTextures(c);
  for (int i = 0; i < kUniformCount; ++i) {
    c.levelLockList.push_back(uniformLevel(i));
    c.formaFiyatListesiGoldint.push_back(uniformPrice(i));
    c.formaFiyatListesiGold.push_back(std::to_string(uniformPrice(i)));
  }
  // The lock arrays come with the seed pattern: uniform 0 open, the rest locked.
  for (auto* locks : {&c.formalarLockStatusBluePivot, &c.formalarLockStatusBlueGuard, &c.formalarLockStatusRedPivot,
                      &c.formalarLockStatusRedGuard}) {
    locks->assign(kUniformCount, true);
    (*locks)[0] = false;
  }
}

// One seat's column: its name, the preview between the arrows, the figure in
// the committed uniform, the counter and the buy object with the price.
void slotColumn(pg::Scene& s, pg::GameObject* panel, Customization& c, int k) {
  const game::Seat& seat = game::seats()[static_cast<size_t>(k)];
  const Customization::Slot& f = Customization::slots()[static_cast<size_t>(k)];
  const std::string slot(f.name);
  auto* display = hud::panel(s, "dummy" + slot, panel, {kColumnX[k], 0, 0});
  c.*f.display = display;
  auto* name = hud::label(s, "seatName", display, {-20, 180, 0}, "PLAYER " + std::to_string(seat.index), 26, seat.rgb);
  name->getComponent<pg::Widget>()->setSize(200, 40);
  c.*f.preview = figure(s, "dummy" + slot + "_", display, {0, 30, 0}, 1);
  c.*f.second = figure(s, "dummy" + slot + "_2", display, {100, 180, 0}, 0.3f);
  auto* arrows = hud::panel(s, slot + "ChangeArrows", display, {0, 30, 0});
  c.*f.arrows = arrows;
  arrow(s, slot + "Left", arrows, -118, c, "<");
  arrow(s, slot + "Right", arrows, 118, c, ">");
  auto* counter = hud::label(s, slot + "_Counterform", display, {0, -110, 0}, "", 26);
  counter->getComponent<pg::Widget>()->setSize(200, 40);
  c.*f.counter = counter;

  auto* buyObject = hud::panel(s, "BUYCURRENTFORM" + slot, display, {0, -168, 0});
  c.*f.buyObject = buyObject;
  auto* buy = hud::button(s, slot + "BuyButton", buyObject, {}, "buyButton", &c, "BuyForm" + slot, {230, 60});
  buy->getComponent<pg::Sprite>()->color = hud::kGold;
  caption(s, buy, "BUY", 24, {-62, 0, 0});
  hud::sprite(s, "coin", buy, {0, 0, 0}, "coinCircle", {26, 26}, pg::Color(0.75f, 0.5f, 0.05f, 1));
  c.*f.priceLabel = hud::label(s, "priceBUYCURRENTFORM" + slot, buy, {56, 0, 0}, "", 26, kDark);
  buyObject->setActive(false);
}

}  // namespace

void buildUniformScreen(pg::Scene& s, game::MenuController& m, Customization& c) {
  auto* panel = c.customizeMainPanelObj.get();
  if (!panel) return;
  addUniforms(c);
  c._1playerStartButton = s.findIncludingInactive("uniformScreen_StartButton");
  for (int k = 0; k < 4; ++k) slotColumn(s, panel, c, k);

  auto* badge = hud::label(s, "levelLockObj", panel, {0, -236, 0}, "", 30, kBadgeRed);
  badge->getComponent<pg::Widget>()->setSize(300, 48);
  badge->transform().setLocalScale(c.standartLevelLockObjScale);
  badge->setActive(false);
  c.levelLockObj = badge;

  // The balance, kept up to date by the menu's gold counters.
  auto* gold = hud::sprite(s, "uniformGoldBar", panel, {470, 318, 0}, "goldBar", {240, 56}, kBarBack);
  c.goldBarLabels.push_back(hud::label(s, "goldLabel", gold, {20, 0, 0}, "0", 28, hud::kGold));
  auto* icon = hud::sprite(s, "uniformGoldIcon", gold, {-92, 0, 0}, "coinCircle", {40, 40}, hud::kGold);
  icon->addComponent<game::GoldAnimation>();
  m.goldTextObjects.push_back(icon);

  // The menu figures: each seat's figure on the seat-count panel wears its uniform.
  for (size_t k = 0; k < 4 && k < m.playerCountFigures.size(); ++k) {
    auto* shirt = hud::sprite(s, "seatUniform", m.playerCountFigures[k].get(), {0, -40, 0}, "shirtSquare", {44, 30});
    wearableSkin(shirt);
    (c.*Customization::slots()[k].menuFigures).push_back(shirt);
  }

  // A buy can open these panels over the screen.
  for (auto* over : {m.clickInsuffLevelPanel.get(), m.clickGoldPanel.get()})
    if (auto* w = over ? over->getComponent<pg::Widget>() : nullptr) w->depth = 1;
}

}  // namespace scenes
