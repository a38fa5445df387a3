#include "scenes/menu/UniformScreen.h"

#include <string>
#include <tuple>

#include "customization/Customization.h"
#include "match/Seat.h"
#include "menu/MenuController.h"
#include "menu/GoldAnimation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RendererPicture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/menu/SlotScreenLayout.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/prefabs/UniformTextures.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::Customization;

constexpr pg::Color kBarBack{0.05f, 0.06f, 0.1f, 0.85f};

// The price schedule: uniform 0 is free; then 100 gold more for every two
// uniforms up to 2000, and one more level for every three.
int uniformPrice(int i) { return i == 0 ? 0 : 50 * (i + 1); }
int uniformLevel(int i) { return i == 0 ? 0 : 1 + (i - 1) / 3; }

// A skin that the canvas shows: the sprite takes the skin's texture each frame.
void wearableSkin(pg::GameObject* o) {
  auto* skin = o->addComponent<pg::SkinnedMeshRenderer>();
  o->addComponent<pg::RendererPicture>()->renderer = skin;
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

// One seat's display: its name, the preview between the arrows and the
// figure in the committed uniform.
void slotColumn(pg::Scene& s, Customization& c, int k) {
  const Customization::Slot& f = Customization::slots()[static_cast<size_t>(k)];
  const std::string slot(f.name);
  auto* display = buildSlotDisplay(s, c, k);
  for (auto [field, suffix, at, scale] : {std::tuple{f.preview, "_", kSlotFigureAt, 1.0f},
                                         std::tuple{f.second, "_2", pg::Vec3{100, 180, 0}, 0.3f}}) {
    auto* body = buildStandingFigure(s, "dummy" + slot + suffix, display, at, scale);
    wearableSkin(&body->transform().find("Base_mesh")->gameObject());
    c.*field = body;
  }
}

}  // namespace

void buildUniformScreen(pg::Scene& s, game::MenuController& m, Customization& c) {
  auto* panel = c.customizeMainPanelObj.get();
  if (!panel) return;
  addUniforms(c);
  buildSlotScreenFrame(s, m, c, "uniformScreen", "_1");
  for (int k = 0; k < 4; ++k) slotColumn(s, c, k);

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
