/*
 * Builds the menu's customization screen, where each seat picks its colour, hat, vehicles and
 * other items. A seat button selects a seat's controller, a kind button selects a kind, and one
 * row of item cards per seat and kind lies ready, hidden, on the same spot. The screen component
 * ties these together: it holds the controllers, rows, buttons and markers, while every row
 * carries a slider and a category that owns its items. Controllers are made before the seat
 * buttons and rows, because both read them back from the screen.
 */
#include "scenes/menu/CategoryScreen.h"

#include "scenes/menu/MenuPalette.h"

#include <iterator>
#include <string>

#include "customization/CustomizationCategory.h"
#include "customization/CustomizationColorData.h"
#include "customization/CustomizationController.h"
#include "customization/CustomizationItem.h"
#include "customization/CustomizationScreenController.h"
#include "customization/CustomizationSlider.h"
#include "match/Seat.h"
#include "menu/MenuController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::CustomizationCategory;
using game::CustomizationController;
using game::CustomizationItem;
using game::CustomizationScreenController;
using game::CustomizationSlider;
using game::customizationType;

using menu_look::kCard;
using menu_look::kDark;
using menu_look::kGrey;
constexpr pg::Color kItemCard{0.26f, 0.29f, 0.4f, 1};
// Partly transparent, so the item can still be seen under its lock.
constexpr pg::Color kLockShade{0.02f, 0.03f, 0.06f, 0.72f};
constexpr pg::Color kMarker = menu_look::kGold;

// The colour kind's button first: the screen lights the first kind marker when it opens.
constexpr customizationType kKindButtonOrder[] = {customizationType::color,    customizationType::hat,
                                                  customizationType::tank,     customizationType::car,
                                                  customizationType::particle, customizationType::accesories,
                                                  customizationType::motorcycle};

constexpr int kColorItems = game::CustomizationColorData::kColorCount;
// itemPosition is laid out for this number: six cards exactly fill one line, so a seventh would
// need a new spacing.
constexpr int kOtherItems = 6;

// The price schedule: item 1 and colours 1 to 4 are free; the others cost
// more and need a higher level the further along the row they sit.
int itemPrice(customizationType t, int id) {
  // Colour 5 costs 50 and each one after it 25 more, so colour 20 costs 50 + 25 * 15 = 425. The
  // other kinds rise by 150: item 2 costs 150, item 6 costs 750.
  if (t == customizationType::color) return id <= 4 ? 0 : 50 + 25 * (id - 5);
  return id == 1 ? 0 : 150 * (id - 1);
}
int itemLevel(customizationType t, int id) {
  // The whole-number division groups colours in fours: 5 to 8 need level 1, 9 to 12 level 2, 17 to
  // 20 level 4. The other kinds step by two, from level 2 for item 2 to level 10 for item 6.
  if (t == customizationType::color) return id <= 4 ? 0 : 1 + (id - 5) / 4;
  return id == 1 ? 0 : 2 * (id - 1);
}

// The object has to carry a Widget; the result of the lookup is not tested.
void size(pg::GameObject* o, float w, float h) { o->getComponent<pg::Widget>()->setSize(w, h); }

// The box is 1.6 times the font size high, so size 22 gets 35.2; callers choose just the width.
pg::GameObject* text(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                     const std::string& t, int fontSize, pg::Color c, float width) {
  auto* l = hud::label(s, name, parent, at, t, fontSize, c);
  size(l, width, fontSize * 1.6f);
  return l;
}

// A tappable sprite whose click runs f.
template <class F>
pg::GameObject* tappable(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                         const std::string& spriteName, pg::Vec2 sz, pg::Color c, F&& f) {
  // The sprite must be a raycast target for touches to reach the Button placed on the same object.
  auto* o = hud::sprite(s, name, parent, at, spriteName, sz, c);
  o->getComponent<pg::Sprite>()->raycastTarget = true;
  auto* b = o->addComponent<pg::Button>();
  b->pressScale = 0.92f;
  b->addOnClick(std::forward<F>(f));
  return o;
}

// Where item `id` of a row sits: colours in two lines of ten, the other kinds in one line of six.
pg::Vec3 itemPosition(customizationType t, int id) {
  // Ids count from 1, so i is the zero-based place. Id 10 sits at x 495 on the upper line and id
  // 11 at x -495 on the lower. There is no third line: id 21 would land on top of id 11.
  if (t == customizationType::color) {
    const int i = id - 1;
    return {-495.0f + 110 * (i % 10), i < 10 ? 20.0f : -120.0f, 0};
  }
  // Six cards run from x -425 to 425. They are 150 wide and 170 apart, which leaves a gap of 20.
  return {-425.0f + 170 * (id - 1), -50, 0};
}

// An item: its picture on the first child of its first child (a colour
// item's swatch), the selection tick, and the lock with the price and level.
CustomizationItem* item(pg::Scene& s, pg::GameObject* row, const std::string& rowName, const game::CustomizationKind& kind,
                        int id) {
  // Colours use smaller cards, 100 wide for a spacing of 110, because ten of them share a line.
  const bool colour = kind.type == customizationType::color;
  const pg::Vec2 card = colour ? pg::Vec2{100, 130} : pg::Vec2{150, 200};
  auto* o = hud::sprite(s, rowName + "_item" + std::to_string(id), row, itemPosition(kind.type, id), "itemCard", card,
                        kItemCard);
  o->getComponent<pg::Sprite>()->raycastTarget = true;
  o->addComponent<pg::Button>()->pressScale = 0.92f;
  auto* c = o->addComponent<CustomizationItem>();
  // The item handles its own tap, so the row needs no handler for it.
  hud::alsoOnClick(o, c, "buttonUse");
  c->itemID = id;
  // Price and level are fixed here from the schedule. The labels for them are made further down
  // and handed to the item, which is the one to fill them.
  c->priceTag = itemPrice(kind.type, id);
  c->levelTag = itemLevel(kind.type, id);

  // The frame has to stay the card's first child, and the picture the frame's first child, since
  // the picture is found by that position. Create the tick, the lock and the name after them. The
  // picture is 12 smaller than the frame, which leaves a dark border of 6 on each side.
  auto* frame = hud::sprite(s, "itemFrame", o, {0, 20, 0}, "frameSquare", {card.x - 16, card.x - 16}, kDark);
  hud::sprite(s, "itemPicture", frame, {}, colour ? "swatchSquare" : "itemPicture", {card.x - 28, card.x - 28},
              colour ? pg::Color::white() : kGrey);
  if (!colour) text(s, "itemName", frame, {}, std::string(kind.itemWord) + " " + std::to_string(id), 22, kDark,
                    card.x - 28);

  // Starts off and sits in the card's top right corner, 16 in from both edges.
  auto* selected = hud::sprite(s, "selected", o, {card.x / 2 - 16, card.y / 2 - 16, 0}, "selectedTick", {34, 34}, kMarker);
  selected->setActive(false);
  c->selectUI = selected;

  // The shade covers the whole card and is left on at build time, even for items that cost
  // nothing; clearing it is up to the item. Caption, coin, level and price are its children, so
  // they vanish with it.
  auto* lock = hud::sprite(s, "lock", o, {}, "lockShade", card, kLockShade);
  c->lockUI = lock;
  // The two text lines are measured up from the lower edge, which keeps them in place on both card
  // sizes: the level line is at y -21 on a colour card and -56 on the larger one.
  const float bottom = -card.y / 2;
  text(s, "levelCaption", lock, {-card.x / 4, bottom + 44, 0}, "LVL", 16, kGrey, card.x / 2);
  // The list receives the number's label alone; the "LVL" caption beside it stays constant.
  c->levelTexts.push_back(text(s, "level", lock, {card.x / 4, bottom + 44, 0}, "", 18, pg::Color::white(), card.x / 2));
  hud::sprite(s, "coin", lock, {-card.x / 4, bottom + 18, 0}, "coinCircle", {16, 16}, hud::kGold);
  c->priceTexts.push_back(text(s, "price", lock, {card.x / 8, bottom + 18, 0}, "", 18, hud::kGold, card.x * 0.7f));
  return c;
}

}  // namespace

// Fills the menu's CustomizationScreenController field with a finished but closed screen. Inside,
// the order is controllers, seat buttons, kind buttons, rows; the first step has to stay ahead of
// the others that use it.
void buildCategoryScreen(pg::Scene& s, game::MenuController& m, pg::GameObject* parent) {
  // Inactive before its components arrive: activation is what opens it.
  auto* screenObj = hud::panel(s, "CustomizationScreenController", parent);
  screenObj->setActive(false);
  m.CustomizationScreenController = screenObj;
  auto* screen = screenObj->addComponent<CustomizationScreenController>();
  // Click handlers keep Refs and test them before use, so a press after the screen is gone does
  // nothing.
  pg::Ref<CustomizationScreenController> screenRef = screen;

  hud::sprite(s, "card", screenObj, {}, "card", {1240, 680}, kCard);
  text(s, "title", screenObj, {0, 300, 0}, "CUSTOMIZE", 34, kMarker, 600);
  pg::Ref<game::MenuController> menu = &m;
  tappable(s, "newCustomizationCloseButton", screenObj, {575, 295, 0}, "closeButton", {56, 56}, kGrey, [menu] {
    if (menu) menu->openNewCustomizationSystemClose();
  });

  // The seat controllers, one per seat.
  for (const game::Seat& seat : game::seats()) {
    // Seats count from 1 and the screen's arrays from 0, hence index - 1 throughout: seat 1 uses
    // slot 0.
    auto* o = s.create("playerController_" + std::to_string(seat.index), screenObj);
    auto* c = o->addComponent<CustomizationController>();
    c->playerNo = seat.index;
    screen->playerControllers[seat.index - 1] = c;
  }

  // The seat buttons, coloured by the screen, with a marker under the shown seat's.
  for (const game::Seat& seat : game::seats()) {
    // Read back from the array filled by the loop above; merging the loops is possible only if the
    // controller is still stored first.
    pg::Ref<CustomizationController> controller = screen->playerControllers[seat.index - 1];
    auto* b = tappable(s, "playerSelectionButton_" + std::to_string(seat.index), screenObj,
                       {-300.0f + 200 * (seat.index - 1), 215, 0}, "button", {170, 60},
                       game::CustomizationColorData::getColorData(seat.index), [screenRef, controller] {
                         if (screenRef) screenRef->openPlayerSlider(controller.get());
                       });
    text(s, "caption", b, {}, "PLAYER " + std::to_string(seat.index), 22, kDark, 170);
    // The screen keeps the sprite itself, so it can recolour the button when the seat's colour
    // changes.
    screen->playerSelectionButtons[seat.index - 1] = b->getComponent<pg::Sprite>();
    // At y -40 the bar hangs just below the button, whose lower edge is at -30. The markers are
    // pushed in seat order.
    auto* marker = hud::sprite(s, "playerButtonIndicator_" + std::to_string(seat.index), b, {0, -40, 0},
                               "markerSquare", {130, 8}, kMarker);
    marker->setActive(false);
    screen->playerButtonIndicators.push_back(marker);
  }

  // The kind buttons, with a marker under the shown kind's.
  for (size_t k = 0; k < std::size(kKindButtonOrder); ++k) {
    // Kind values start at 1 and serve as positions in the table, so the table has to stay sorted
    // by kind value; otherwise a button would get another kind's name and caption.
    const auto& kind = game::kCustomizationKinds[game::kindValue(kKindButtonOrder[k]) - 1];
    auto* b = hud::sprite(s, "typeButton_" + std::string(kind.name), screenObj, {-510.0f + 170 * k, 135, 0}, "button",
                          {160, 50}, kGrey);
    b->getComponent<pg::Sprite>()->raycastTarget = true;
    b->addComponent<pg::Button>()->pressScale = 0.92f;
    // This slider stands for the kind alone and gets no playerNo, unlike the sliders on the rows,
    // which belong to a seat.
    auto* slider = b->addComponent<CustomizationSlider>();
    slider->sliderType = kind.type;
    slider->_screenController = screen;
    text(s, "caption", b, {}, std::string(kind.caption), 18, kDark, 160);
    auto* marker = hud::sprite(s, "typeButtonIndicator_" + std::string(kind.name), b, {0, -33, 0}, "markerSquare",
                               {120, 6}, kMarker);
    marker->setActive(false);
    screen->typeButtonIndicators.push_back(marker);
    pg::Ref<pg::GameObject> markerRef = marker;
    // Passes this button's own marker to the screen, which can then light it and clear the rest.
    // The slider's buttonUse is added afterwards as a second handler on the same click.
    b->getComponent<pg::Button>()->addOnClick([screenRef, markerRef] {
      if (screenRef) screenRef->resetTypeIndicators(markerRef.get());
    });
    hud::alsoOnClick(b, slider, "buttonUse");
  }

  // Per seat a row per kind, each the seat's category of that kind.
  CustomizationScreenController::ObjectList* rows[4] = {&screen->player1Sliders, &screen->player2Sliders,
                                                         &screen->player3Sliders, &screen->player4Sliders};
  // The table above has four lists, so seat indices have to stay within 1 to 4; a fifth seat needs
  // a list of its own.
  for (const game::Seat& seat : game::seats()) {
    auto* controller = screen->playerControllers[seat.index - 1].get();
    for (const auto& kind : game::kCustomizationKinds) {
      const std::string rowName = "player" + std::to_string(seat.index) + "_" + std::string(kind.name);
      // All rows share one position, so at most one may be active at a time. Each is switched off
      // before its components are added, so they do not start out on a visible row.
      auto* row = hud::panel(s, rowName + "Slider", screenObj, {0, -60, 0});
      row->setActive(false);
      auto* slider = row->addComponent<CustomizationSlider>();
      slider->playerNo = seat.index;
      slider->sliderType = kind.type;
      slider->_screenController = screen;
      auto* category = row->addComponent<CustomizationCategory>();
      category->type = kind.type;
      // The colour count comes from the colour data, so adding colours there also adds cards here,
      // beyond what two lines of ten can hold.
      const int count = kind.type == customizationType::color ? kColorItems : kOtherItems;
      // Ids are pushed in order from 1, so item id sits at index id - 1 of the category's list.
      for (int id = 1; id <= count; ++id) category->itemList.push_back(item(s, row, rowName, kind, id));
      // The controller's categories and the screen's rows grow in the same step, so one index
      // means the same kind in both. That order is the kind table's, not the order of the kind
      // buttons.
      controller->categoryList.push_back(category);
      rows[seat.index - 1]->push_back(row);
    }
  }
}

}  // namespace scenes
