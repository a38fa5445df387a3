#include "scenes/menu/HatScreen.h"

#include <string>

#include "customization/CustomizationScreen.h"
#include "match/Seat.h"
#include "menu/MenuController.h"
#include "platform/ui/Widget.h"
#include "scenes/menu/SlotScreenLayout.h"
#include "scenes/prefabs/HatModels.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::Customization_2;
using game::ReducedHatScreen;
constexpr int kHats = Customization_2::kHatCount;

// The price schedule: hat 0 is free; then 100 gold and 50 more per hat, and
// one more level for every three hats.
int hatPrice(int i) { return i == 0 ? 0 : 100 + 50 * i; }
int hatLevel(int i) { return i == 0 ? 0 : 1 + i / 3; }

// Where a hat's origin sits on a head of this diameter, from the head's
// centre: most on the crown, the bow tie below the chin, the glasses at the
// eyes and the space bubble at the centre.
float hatAnchorY(int hat, float head) {
  switch (hat) {
    case 5: return -head / 2;
    case 10: return head / 10;
    case 18: return 0;
    default: return head / 2;
  }
}

// Twenty hats on a head, hat 0 shown; returns them in hat order.
game::CustomizationScreen::ObjectList hatsOn(pg::Scene& s, pg::GameObject* head, float diameter) {
  game::CustomizationScreen::ObjectList hats;
  const float pixelsPerMetre = diameter / 0.35f;  // the ragdoll's head is about 0.35 m wide
  for (int i = 0; i < kHats; ++i) {
    auto* hat = buildHatPicture(s, i, head, pixelsPerMetre);
    hat->transform().setLocalPosition({0, hatAnchorY(i, diameter), 0});
    hat->setActive(i == 0);
    hats.push_back(hat);
  }
  return hats;
}

void addHats(Customization_2& c) {
  for (int i = 0; i < kHats; ++i) {
    c.levelLockList.push_back(hatLevel(i));
    c.formaFiyatListesiGoldint.push_back(hatPrice(i));
    c.formaFiyatListesiGold.push_back(std::to_string(hatPrice(i)));
  }
  // The lock flags come with the seed pattern: hat 0 open, the rest locked.
  for (int k = 0; k < 4; ++k) {
    auto& locks = c.*Customization_2::hatSlot(k).locks;
    locks.assign(kHats, true);
    locks[0] = false;
  }
}

void slotDisplay(pg::Scene& s, Customization_2& c, int k) {
  const game::Seat& seat = game::seats()[static_cast<size_t>(k)];
  auto* display = buildSlotDisplay(s, c, k);
  const std::string slot(game::kCustomizationSlots[k]);
  auto* body = buildStandingFigure(s, "dummy" + slot + "_", display, kSlotFigureAt, 1, seat.rgb);
  auto* head = &body->transform().find("Head")->gameObject();
  c.*Customization_2::hatSlot(k).preview = hatsOn(s, head, 70);
}

// The copies name the hat screen's objects; their lists end at their thirteenth hat.
void shareWithCopy(const Customization_2& hats, ReducedHatScreen& copy) {
  using S = game::CustomizationScreen;
  for (auto field : {&S::customizeMainPanelObj, &S::_1playerStartButton, &S::BackgroundBlue, &S::startNormalLabel,
                     &S::startChampionshipLabel, &S::custLabel_DoneCust})
    copy.*field = hats.*field;
  for (const auto& slot : S::slotObjects())
    for (auto field : {slot.display, slot.tab, slot.arrows, slot.counter, slot.buyObject, slot.priceLabel})
      copy.*field = hats.*field;
  copy.playerLocalCustObjs = hats.playerLocalCustObjs;
  copy.playerNamesInputObj = hats.playerNamesInputObj;
  copy.playerBotNamesInputObj = hats.playerBotNamesInputObj;
  copy.custBgColors = hats.custBgColors;
  auto first = [](const S::ObjectList& all) {
    return S::ObjectList(all.begin(), all.begin() + std::min<size_t>(all.size(), ReducedHatScreen::kHatCount));
  };
  using R = ReducedHatScreen;
  const std::pair<S::ObjectList R::*, S::ObjectList Customization_2::*> lists[] = {
      {&R::Blue_formalar, &Customization_2::Blue_formalar},     {&R::Red_formalar, &Customization_2::Red_formalar},
      {&R::Green_formalar, &Customization_2::Green_formalar},   {&R::Yellow_formalar, &Customization_2::Yellow_formalar},
      {&R::Blue_formalar_1, &Customization_2::Blue_formalar_1}, {&R::Red_formalar_1, &Customization_2::Red_formalar_1},
      {&R::Green_formalar_1, &Customization_2::Green_formalar_1},
      {&R::Yellow_formalar_1, &Customization_2::Yellow_formalar_1}};
  for (auto [mine, theirs] : lists) copy.*mine = first(hats.*theirs);
  for (int i = 0; i < ReducedHatScreen::kHatCount; ++i) {
    copy.formaFiyatListesiGoldint.push_back(hats.formaFiyatListesiGoldint[static_cast<size_t>(i)]);
    copy.formaFiyatListesiGold.push_back(hats.formaFiyatListesiGold[static_cast<size_t>(i)]);
  }
  // Their own lock flags, with the seed pattern: hat 0 open, the rest locked.
  for (auto locks : {&R::sapkalarLockStatusBluePivot, &R::sapkalarLockStatusBlueGuard, &R::sapkalarLockStatusRedPivot,
                     &R::sapkalarLockStatusRedGuard}) {
    (copy.*locks).assign(ReducedHatScreen::kHatCount, true);
    (copy.*locks)[0] = false;
  }
}

}  // namespace

void buildHatScreen(pg::Scene& s, game::MenuController& m, Customization_2& c) {
  auto* panel = c.customizeMainPanelObj.get();
  if (!panel) return;
  addHats(c);
  buildSlotScreenFrame(s, m, c, "hatScreen", "_2");
  for (int k = 0; k < 4; ++k) slotDisplay(s, c, k);

  // The menu figures: each seat's figure on the seat-count panel wears its committed hat.
  for (size_t k = 0; k < 4 && k < m.playerCountFigures.size(); ++k)
    c.*Customization_2::hatSlot(static_cast<int>(k)).menuFigure = hatsOn(s, m.playerCountFigures[k].get(), 50);

  for (auto* copy : {static_cast<ReducedHatScreen*>(c.gameObject().getComponent<game::Customization_3>()),
                     static_cast<ReducedHatScreen*>(c.gameObject().getComponent<game::Customization_4>())})
    if (copy) shareWithCopy(c, *copy);
}

}  // namespace scenes
