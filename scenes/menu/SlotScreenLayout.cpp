/*
 * Builds the shared frame of a four-slot customization screen, the per-slot displays inside it and
 * a simple standing figure out of plain sprites. The frame and display builders hang new objects
 * under the screen's main panel, which must be set beforehand, and store handles to them in the
 * CustomizationScreen. Many of those stores go through pointers to members, so one loop body can
 * fill a different field for each slot. Buttons carry a target and a handler name as text: type
 * tabs address the menu controller, while slot tabs, arrows and buy buttons address the screen.
 * Parts that depend on a later choice are created hidden.
 */
#include "scenes/menu/SlotScreenLayout.h"

#include <iterator>
#include <tuple>

#include "customization/CustomizationScreen.h"
#include "match/Seat.h"
#include "menu/MenuController.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::CustomizationScreen;

constexpr pg::Color kDark{0.08f, 0.09f, 0.14f, 1};
constexpr pg::Color kBadgeRed{1, 0, 0, 1};
constexpr pg::Color kTabBack{0.1f, 0.11f, 0.16f, 1};
// The background per slot, a darker shade of the seat's colour.
constexpr pg::Color kSlotBackgrounds[4] = {
    pg::Color::rgb255(28, 52, 92), pg::Color::rgb255(92, 32, 28), pg::Color::rgb255(30, 84, 30),
    pg::Color::rgb255(96, 90, 20)};
// The type tabs are authored small: the screens scale them by 3.86 (4.3 lit).
constexpr float kTypeTabBase = 3.860473f;
// A seat block of 80 by 28 shows as 240 by 84, which leaves 21 units between rows placed 105
// apart. At 3.8 it grows to about 106 high and still clears neighbours at 3.
constexpr float kSeatPanelBase = 3.0f;
// The names go into object names and the captions are what the player reads. Both arrays are read
// with the same index, so keep their order in step: the tab named "Shoes" reads "HATS 2".
constexpr const char* kTypeTabs[4] = {"Forms", "Hats", "Shoes", "Gloves"};
constexpr const char* kTypeCaptions[4] = {"UNIFORMS", "HATS", "HATS 2", "HATS 3"};

pg::GameObject* caption(pg::Scene& s, pg::GameObject* on, const std::string& text, float size, pg::Color c = kDark,
                        pg::Vec3 at = {}) {
  // The cast drops the fraction, while the box height below uses the full value. A type tab asks
  // for 20 / 3.86 = 5.18, gets size 5 and a box about 8.3 high.
  auto* l = hud::label(s, "caption", on, at, text, static_cast<int>(size), c);
  l->getComponent<pg::Widget>()->setSize(600, size * 1.6f);
  return l;
}

void typeTabs(pg::Scene& s, game::MenuController& m, pg::GameObject* panel, const char* suffix) {
  for (int k = 0; k < 4; ++k) {
    // Dividing by the base scale cancels the scaling below, so a tab shows as 150 by 46 at rest.
    // With tabs 160 apart that leaves gaps of 10.
    const pg::Vec2 size{150 / kTypeTabBase, 46 / kTypeTabBase};
    // The handler number is one-based: k = 0 gives "spcToCustNumExecute_1" and k = 3 gives
    // "spcToCustNumExecute_4".
    auto* tab = hud::button(s, std::string("customizationTypebutton_") + kTypeTabs[k] + suffix, panel,
                            {-500.0f + 160 * k, 236, 0}, "typeTab", &m, "spcToCustNumExecute_" + std::to_string(k + 1),
                            size);
    tab->getComponent<pg::Sprite>()->color = kTabBack;
    tab->transform().setLocalScale(pg::Vec3(kTypeTabBase));
    auto* face = hud::sprite(s, "Sprite", tab, {}, "typeTab", size * 0.9f, pg::Color::rgb255(72, 72, 72));
    // The lit tab rocks a little.
    auto* rock = face->addComponent<pg::RotationTransition>();
    rock->from = {0, 0, -3};
    rock->to = {0, 0, 3};
    rock->duration = 0.6f;
    rock->style = pg::TransitionStyle::PingPong;
    // Starts switched off, so no tab rocks until it is enabled.
    rock->setEnabled(false);
    caption(s, face, kTypeCaptions[k], 20 / kTypeTabBase, pg::Color::white());
  }
}

void slotTabs(pg::Scene& s, CustomizationScreen& c, pg::GameObject* panel) {
  for (int k = 0; k < 4; ++k) {
    // The slot table and the seat table are read at the same index, so slot k takes the colour and
    // number of seat k.
    const auto& slot = CustomizationScreen::slotObjects()[static_cast<size_t>(k)];
    const game::Seat& seat = game::seats()[static_cast<size_t>(k)];
    auto* tab = hud::button(s, std::string(slot.name) + "Tab", panel, {470, 150.0f - 80 * k, 0}, "slotTab", &c,
                            slot.name, {160, 54});
    tab->getComponent<pg::Sprite>()->color = seat.rgb;
    caption(s, tab, "PLAYER " + std::to_string(seat.index), 22, hud::textOn(seat.rgb));
    // slot.tab is a pointer to member: it names which field of this screen receives the tab.
    c.*slot.tab = tab;
  }
}

// A name field as the settings panel has them ("Bar/Input Area"), so the menu stores what is typed.
pg::GameObject* nameField(pg::Scene& s, game::MenuController& m, const std::string& name, pg::GameObject* parent,
                          const std::string& title) {
  auto* field = s.create(name, parent);
  field->addComponent<pg::Widget>()->setSize(44, 24);
  // Offsets are in the seat block's unscaled units. The field spans -8 to 36 across, clear of the
  // colour dot that ends at -27 and inside the block's edge at 40.
  field->transform().setLocalPosition({14, 0, 0});
  caption(s, field, title, 7, pg::Color::white(), {0, 9, 0});
  auto* bar = hud::sprite(s, "Bar", field, {0, -3, 0}, "field", {44, 12}, kDark);
  auto* input = hud::sprite(s, "Input Area", bar, {}, "field", {42, 10}, pg::Color(0.9f, 0.92f, 1, 1));
  input->getComponent<pg::Sprite>()->raycastTarget = true;
  auto* inputField = input->addComponent<pg::InputField>();
  inputField->label = hud::label(s, "Text", input, {}, "", 6, kDark)->getComponent<pg::Label>();
  // The callback outlives this function, so it holds Ref handles and tests both before use; if
  // either is empty, a submit does nothing.
  pg::Ref<game::MenuController> ref = &m;
  pg::Ref<pg::GameObject> fieldRef = field;
  // The submitted string is ignored here. The menu gets the field's root object instead, which is
  // why the child names below it matter.
  inputField->onSubmit.push_back([ref, fieldRef](const std::string&) {
    if (ref && fieldRef) ref->saveLocalUsername(fieldRef.get());
  });
  field->setActive(false);
  return field;
}

// The seats down the left side; scaled 3, the chosen one 3.8.
void seatPanels(pg::Scene& s, game::MenuController& m, CustomizationScreen& c, pg::GameObject* panel) {
  for (int k = 0; k < 4; ++k) {
    const game::Seat& seat = game::seats()[static_cast<size_t>(k)];
    const std::string n = std::to_string(seat.index);
    auto* block = hud::sprite(s, "playerLocalCust_" + n, panel, {-470, 130.0f - 105 * k, 0}, "seatPanel",
                              {80, 28}, pg::Color(0.1f, 0.11f, 0.16f, 0.9f));
    block->transform().setLocalScale(pg::Vec3(kSeatPanelBase));
    hud::sprite(s, "seatColour", block, {-32, 0, 0}, "seatDot", {10, 10}, seat.rgb);
    c.playerLocalCustObjs.push_back(block);
    c.playerNamesInputObj.push_back(nameField(s, m, "Player" + n + "_Username", block, "PLAYER " + n));
    // The first seat has no bot field, so this list runs one behind the other two: for k = 2 the
    // block and player field are at index 2, the bot field at index 1.
    if (k > 0) c.playerBotNamesInputObj.push_back(nameField(s, m, "Bot" + n + "_Username", block, "BOT " + n));
  }
}

void startCaptions(pg::Scene& s, CustomizationScreen& c, pg::GameObject* start) {
  // Four labels share one spot on the start button, each tied to the screen field that will hold
  // it. Only "START" begins active; whoever switches captions must hide the old one, or they
  // overlap.
  const std::pair<pg::Ref<pg::GameObject> CustomizationScreen::*, const char*> captions[] = {
      {&CustomizationScreen::startNormalLabel, "START"},
      {&CustomizationScreen::startChampionshipLabel, "START SERIES"},
      {&CustomizationScreen::custLabel_DoneCust, "DONE"},
      {&CustomizationScreen::startTournamentLabel, "PLAY MATCH"}};
  for (auto [field, text] : captions) {
    auto* l = caption(s, start, text, 24);
    l->setActive(field == &CustomizationScreen::startNormalLabel);
    c.*field = l;
  }
}

}  // namespace

// Without a main panel nothing is built and the screen's fields stay as they were. The badge also
// reads its scale from the screen, so that value must be set before the call.
void buildSlotScreenFrame(pg::Scene& s, game::MenuController& m, CustomizationScreen& c, const std::string& screenName,
                          const char* typeTabSuffix) {
  auto* panel = c.customizeMainPanelObj.get();
  if (!panel) return;
  // Behind everything but the card, so the title and the controls draw over it.
  auto* card = panel->transform().find("card");
  auto* background = hud::sprite(s, "BackgroundBlue", card ? &card->gameObject() : panel, {0, -20, 0}, "fill",
                                 {1180, 460}, kSlotBackgrounds[0]);
  c.BackgroundBlue = background;
  // Copied in slot order, so index k is the background for slot k; the sprite above starts with
  // the first.
  c.custBgColors.assign(std::begin(kSlotBackgrounds), std::end(kSlotBackgrounds));

  // The type tabs take the title's row; the title moves aside.
  if (auto* title = panel->transform().find("title")) title->setLocalPosition({420, 236, 0});
  typeTabs(s, m, panel, typeTabSuffix);
  slotTabs(s, c, panel);
  seatPanels(s, m, c, panel);
  // The button is looked up by name, so it must already exist under screenName plus
  // "_StartButton". If it isn't found, the start captions are skipped and their fields are not
  // set.
  c._1playerStartButton = s.findIncludingInactive(screenName + "_StartButton");
  if (auto* start = c._1playerStartButton.get()) startCaptions(s, c, start);

  auto* badge = hud::label(s, "levelLockObj", panel, {0, -236, 0}, "", 30, kBadgeRed);
  badge->getComponent<pg::Widget>()->setSize(300, 48);
  badge->transform().setLocalScale(c.standartLevelLockObjScale);
  badge->setActive(false);
  c.levelLockObj = badge;

  // The slide panel the screens' slide-in and slide-out move; off screen at rest.
  if (!s.findIncludingInactive("BlueCustomizePanel")) {
    // The name check above makes this one panel per scene: a second screen built in the same scene
    // reuses it. It sits beside the main panel when that has a parent, otherwise inside it.
    auto* slide = hud::panel(s, "BlueCustomizePanel", panel->parent() ? panel->parent() : panel,
                             {0, 1200, 0}, 0);
    slide->getComponent<pg::Widget>()->setSize(1200, 560);
  }
}

// Part positions are relative to the root, so the place and scale given move and size the figure
// as a whole. Only the torso takes the body colour. The parts are fitted closely: the legs reach
// up to -57 and the torso starts at -56, so moving one part opens a gap.
pg::GameObject* buildStandingFigure(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                                    float scale, pg::Color body) {
  constexpr pg::Color kSkin{0.96f, 0.8f, 0.66f, 1};
  constexpr pg::Color kTrousers{0.16f, 0.17f, 0.22f, 1};
  auto* f = hud::panel(s, name, parent, at);
  f->transform().setLocalScale(pg::Vec3(scale));
  hud::sprite(s, "LeftLeg", f, {-26, -92, 0}, "leg", {38, 70}, kTrousers);
  hud::sprite(s, "RightLeg", f, {26, -92, 0}, "leg", {38, 70}, kTrousers);
  hud::sprite(s, "LeftArm", f, {-66, 10, 0}, "arm", {26, 96}, kSkin);
  hud::sprite(s, "RightArm", f, {66, 10, 0}, "arm", {26, 96}, kSkin);
  hud::sprite(s, "Base_mesh", f, {0, 4, 0}, "shirtSquare", {110, 120}, body);
  hud::sprite(s, "Head", f, {0, 100, 0}, "headCircle", {70, 70}, kSkin);
  return f;
}

// Makes one slot's display and records its parts in the fields that slotObjects() lists for k. The
// same k picks the seat whose name and colour head the display.
pg::GameObject* buildSlotDisplay(pg::Scene& s, CustomizationScreen& c, int k) {
  const auto& slot = CustomizationScreen::slotObjects()[static_cast<size_t>(k)];
  const std::string name(slot.name);
  auto* panel = c.customizeMainPanelObj.get();
  auto* display = hud::panel(s, "dummy" + name, panel, {60, 0, 0});
  c.*slot.display = display;
  const game::Seat& seat = game::seats()[static_cast<size_t>(k)];
  auto* seatName = hud::label(s, "seatName", display, {-230, 180, 0}, "PLAYER " + std::to_string(seat.index), 26, seat.rgb);
  seatName->getComponent<pg::Widget>()->setSize(200, 40);
  auto* arrows = hud::panel(s, name + "ChangeArrows", display, kSlotFigureAt);
  c.*slot.arrows = arrows;
  for (auto [side, x, text] : {std::tuple{"Left", -118.0f, "<"}, std::tuple{"Right", 118.0f, ">"}}) {
    // One string serves as both object name and handler name, so renaming a button also changes
    // what it calls on the screen.
    auto* b = hud::button(s, name + side, arrows, {x, 0, 0}, "browseButton", &c, name + side, {54, 96});
    b->getComponent<pg::Sprite>()->color = pg::Color(0.85f, 0.87f, 0.95f, 1);
    caption(s, b, text, 40);
  }
  auto* counter = hud::label(s, name + "_Counterform", display, {0, -110, 0}, "", 26);
  counter->getComponent<pg::Widget>()->setSize(200, 40);
  c.*slot.counter = counter;

  auto* buyObject = hud::panel(s, "BUYCURRENTFORM" + name, display, {0, -168, 0});
  // The wrapper is what gets hidden below, so button, coin and price appear and vanish together.
  c.*slot.buyObject = buyObject;
  auto* buy = hud::button(s, name + "BuyButton", buyObject, {}, "buyButton", &c, "BuyForm" + name, {230, 60});
  buy->getComponent<pg::Sprite>()->color = hud::kGold;
  caption(s, buy, "BUY", 24, kDark, {-62, 0, 0});
  hud::sprite(s, "coin", buy, {0, 0, 0}, "coinCircle", {26, 26}, pg::Color(0.75f, 0.5f, 0.05f, 1));
  c.*slot.priceLabel = hud::label(s, "priceBUYCURRENTFORM" + name, buy, {56, 0, 0}, "", 26, kDark);
  buyObject->setActive(false);
  // Only the chosen slot shows; the screen's opening picks it.
  display->setActive(k == 0);
  return display;
}

}  // namespace scenes
