/*
 * Builds the whole menu scene in code: one host object carrying the controller and its companion
 * components, then the canvas with the home screen, the game lists and every panel. Small helpers
 * make panels and buttons; larger ones fill the shop, the reward windows and the level panels. The
 * finished objects are stored in the MenuController's fields and lists, where position often
 * carries meaning. Order matters in two ways: later objects draw over earlier ones, and several
 * builders use fields or objects that earlier steps must have filled. Clicks go back to the
 * controller by method name or through small lambdas.
 */
#include "scenes/menu/MenuScene.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "customization/CustomizationScreen.h"
#include "menu/Achievements.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/DailyRewardUI.h"
#include "menu/DailyRewards.h"
#include "menu/DailyRewardsInterface.h"
#include "menu/GameTable.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "menu/MenuController.h"
#include "menu/TimedRewardUI.h"
#include "menu/TimedRewards.h"
#include "menu/TimedRewardsInterface.h"
#include "modes/ChampionshipMode.h"
#include "modes/TournamentMode.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "ragdoll/ARP_MenuPlayer.h"
#include "scenes/menu/CategoryScreen.h"
#include "scenes/menu/ChampionshipPanels.h"
#include "scenes/menu/TournamentPanels.h"
#include "scenes/menu/MenuPalette.h"
#include "scenes/menu/CupsScreen.h"
#include "scenes/menu/LevelBanner.h"
#include "scenes/menu/HatScreen.h"
#include "scenes/menu/UniformScreen.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
using game::MenuController;
namespace hud = scenes::hud;

using namespace menu_look;
// A hidden panel (alpha group) that the menu opens by activation and fade.
// Its full-screen rect takes the touches meant for what lies under it; the
// shade shows that the screen behind is out of reach.
pg::GameObject* menuPanel(pg::Scene& s, const std::string& name, pg::GameObject* parent) {
  // The panel starts both transparent and switched off, so opening it takes an activation and a
  // fade. The shade is its first child, which puts everything added later on top of it.
  auto* p = hud::panel(s, name, parent, {}, 0);
  p->getComponent<pg::Widget>()->setSize(1280, 720);
  hud::sprite(s, "shade", p, {}, "square", {1280, 720}, kPanelShade);
  p->setActive(false);
  return p;
}
// A panel whose fades run on a named inner object: the outer one is switched
// on and off and takes no touches itself; the inner one is the alpha group
// that holds the shade and every control, so a faded-out panel whose object
// is still active neither shows nor blocks.
pg::GameObject* alphaGroup(pg::Scene& s, const std::string& outer, const std::string& inner, pg::GameObject* parent) {
  // Returns the inner group, so callers add their controls to the part that fades. They store
  // parent() of the result in the controller, because the outer object is the one to switch on and
  // off.
  auto* o = hud::panel(s, outer, parent);
  auto* g = hud::panel(s, inner, o, {}, 0);
  g->getComponent<pg::Widget>()->setSize(1280, 720);
  hud::sprite(s, "shade", g, {}, "square", {1280, 720}, kPanelShade);
  // Only the outer object is switched off. The inner group stays active at alpha zero, ready for
  // its fade once the outer one is on.
  o->setActive(false);
  return g;
}
// A titled panel: the shade, a card and a heading.
pg::GameObject* titled(pg::Scene& s, pg::GameObject* panel, const std::string& title, pg::Vec2 card = {900, 560}) {
  // Adds the card and heading to an existing panel and returns that same panel, so it can wrap
  // menuPanel. The card must come before the controls, or it would cover them.
  hud::sprite(s, "card", panel, {}, "card", card, pg::Color(0.16f, 0.18f, 0.26f, 1));
  // The heading follows the card's height: 44 below the top edge, which is y 236 for the default
  // 560 and y 166 for a card of 420.
  resize(hud::label(s, "title", panel, {0, card.y / 2 - 44, 0}, title, 34, pg::Color(1, 0.85f, 0.3f, 1)), card.x, 50);
  return panel;
}

// A button whose click calls the controller with an argument.
template <class F>
pg::GameObject* menuButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                           MenuController* menu, F&& onClick) {
  // The click passes both the controller and the tapped object, so one handler can serve several
  // buttons and tell them apart by the object. The size here is a default that callers usually
  // replace.
  auto* b = hud::sprite(s, name, parent, at, "button", {180, 70});
  b->getComponent<pg::Sprite>()->raycastTarget = true;  // a person taps it
  auto* button = b->addComponent<pg::Button>();
  // The lambda keeps Refs instead of raw pointers and tests both before calling, so a click does
  // nothing if either object is gone.
  pg::Ref<MenuController> ref = menu;
  pg::Ref<pg::GameObject> self = b;
  button->addOnClick([ref, self, onClick] {
    if (ref && self) onClick(*ref, *self);
  });
  return b;
}

// For entries without an argument. The method is named by a string, so a misspelt entry is not
// caught by the compiler; menuButton is the way to pass a value.
pg::GameObject* call(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, MenuController* m,
                     const std::string& entry) {
  return hud::button(s, name, parent, at, "button", m, entry);
}

// The text on a button or bar; its own name keeps it apart from the labels the Parts look up.
pg::GameObject* caption(pg::Scene& s, pg::GameObject* on, const std::string& text, int size = 24,
                        pg::Color color = kDark, pg::Vec3 at = {}) {
  // The object is always named "caption", which is how localized() finds it later.
  auto* l = hud::label(s, "caption", on, at, text, size, color);
  // The box is 600 wide whatever the button's size, so a long text runs past the edges instead of
  // wrapping. A size of 24 gives a box 38.4 high.
  resize(l, 600, size * 1.6f);  // one line, centred on its button
  return l;
}
pg::GameObject* dressed(pg::GameObject* o, pg::Scene& s, const std::string& text, pg::Color c, pg::Vec2 size,
                        int fontSize = 24) {
  // Tint, size and caption in one step, returning the object so that it can wrap the call that
  // makes it. As it adds a new caption each time, it should be used once per object.
  tint(o, c);
  resize(o, size.x, size.y);
  caption(s, o, text, fontSize);
  return o;
}
// The tile caption: the game's own word ("Soccer"), or "GAME n" for the one-person maps.
std::string tileTitle(const game::GameEntry& e) {
  if (game::isOnePersonGame(e.id)) return "GAME " + std::to_string(e.id);
  const std::string scene(e.scene);
  // Keeps what follows the last underscore, so a scene named "A_Soccer" gives "Soccer". Without an
  // underscore, rfind returns npos, adding one wraps to zero, and the whole name is kept.
  return scene.substr(scene.rfind('_') + 1);
}

// The tile is named after its game's id and the click hands selectGame the tile itself, not the
// number. The lambda captures nothing, so the object is all that tells one tile from another.
pg::GameObject* gameTile(pg::Scene& s, int id, pg::GameObject* list, pg::Vec3 at, MenuController* m) {
  auto* tile = menuButton(s, std::to_string(id), list, at, m,
                          [](MenuController& c, pg::GameObject& t) { c.selectGame(&t); });
  // The background first, so the caption and the pick number draw over it.
  resize(tile, 170, 120);
  // Blue marks the one-person games, red the others.
  tint(tile, game::isOnePersonGame(id) ? kBlue : kRed);
  auto* bg = hud::sprite(s, "Background", tile, {0, 10, 0}, "tileBackground", {150, 70}, pg::Color(0, 0, 0, 1));
  auto* tween = bg->addComponent<pg::ColorTransition>();
  // Added but disabled, so the background keeps its colour until something turns the transition
  // on.
  tween->setEnabled(false);
  // An id that is not in the table gives null, and the tile then gets empty captions instead of
  // failing.
  const auto* entry = game::gameById(id);
  auto* title = hud::label(s, "Caption_players", tile, {0, -38, 0}, entry ? tileTitle(*entry) : "", 18);
  resize(title, 164, 28);
  // The shadow is a child of the caption, so it moves, fades and hides together with it.
  resize(hud::label(s, "Caption_playersShad", title, {2, -2, 0}, entry ? tileTitle(*entry) : "", 18, pg::Color(0, 0, 0, 0.5f)),
         164, 28);
  // Empty until the tile is picked. The number and its shadow are separate labels, so both texts
  // have to be set.
  auto* row = hud::label(s, "selectedCsGameRow", tile, {62, 36, 0}, "", 22, kGold);
  hud::label(s, "selectedCsGameRowShad", row, {2, -2, 0}, "", 20);
  return tile;
}
// The language choice: the toolkit switches its language, then the menu's
// localised labels refetch their texts.
void languageButtons(pg::Scene& s, pg::GameObject* parent, pg::Vec3 at, MenuController* m) {
  // The first word of each pair is the key passed to the localisation, the second is what the
  // button shows, in its own language.
  static constexpr std::pair<const char*, const char*> kLanguages[] = {
      {"English", "ENGLISH"}, {"German", "DEUTSCH"}, {"Turkish", "TÜRKÇE"}, {"Spanish", "ESPAÑOL"}, {"French", "FRANÇAIS"}};
  for (size_t i = 0; i < std::size(kLanguages); ++i) {
    // A string of its own for each button: the click handler copies it, so it stays valid after
    // the loop has ended.
    const std::string language = kLanguages[i].first;
    // Five buttons 180 apart run from -360 to 360 around the given point. At 164 wide they leave
    // gaps of 16.
    auto* b = menuButton(s, "language_" + language, parent, at + pg::Vec3{-360.0f + 180.0f * i, 0, 0}, m,
                         [language](MenuController& c, pg::GameObject&) {
                           pg::Localization::of(c.engine()).setLanguage(language);
                           c.updateLocalizeTexts();
                         });
    dressed(b, s, kLanguages[i].second, kBlue, {164, 52}, 20);
  }
}

// A 24 x 24 picture of one of four hats (top hat, cap, crown, party cone), clear around it.
std::shared_ptr<pg::Texture2D> hatPicture(int kind) {
  // Decides for each pixel whether it lies inside the hat and whether it belongs to the light
  // stripe. y grows upwards, so brims have low rows and tips high ones.
  constexpr int kSize = 24;
  static constexpr pg::Color kColours[] = {{0.15f, 0.15f, 0.2f, 1}, {0.85f, 0.25f, 0.2f, 1}, {1.0f, 0.8f, 0.15f, 1},
                                           {0.3f, 0.6f, 0.95f, 1}};
  const pg::Color band{0.95f, 0.95f, 0.95f, 1};
  auto t = std::make_shared<pg::Texture2D>(kSize, kSize);
  t->filterMode = pg::TextureFilter::Point;
  // Kinds 1 to 4 map to colours 0 to 3. The mask keeps other kinds inside the table as well; 5
  // would take colour 0.
  const pg::Color c = kColours[(kind - 1) & 3];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      bool in = false, stripe = false;
      switch (kind) {
        case 1:  // top hat: brim, crown, band
          in = (y >= 4 && y <= 5 && x >= 2 && x <= 21) || (y >= 6 && y <= 20 && x >= 6 && x <= 17);
          stripe = y >= 7 && y <= 8 && x >= 6 && x <= 17;
          break;
        // The dome is the upper half of an ellipse around (11, 6). At row 6 it reaches 9 columns
        // to each side, as 81 is within 90. Its top is row 12, where twice 36 gives 72; row 13
        // would need 98.
        case 2:  // cap: a dome and a peak to the right
          in = (y >= 6 && y <= 15 && (x - 11) * (x - 11) + (y - 6) * (y - 6) * 2 <= 90) || (y >= 5 && y <= 6 && x >= 11 && x <= 22);
          stripe = y == 7 && x >= 4 && x <= 18;
          break;
        // Integer division steps the points inwards. At row 11 the outer points are five columns
        // wide and the middle one seven; by row 18 all three are a single column.
        case 3:  // crown: a band with three points
          in = (y >= 4 && y <= 10 && x >= 3 && x <= 20) ||
               (y >= 11 && y <= 18 && (std::abs(x - 4) <= (18 - y) / 3 || std::abs(x - 11) <= (20 - y) / 3 || std::abs(x - 19) <= (18 - y) / 3));
          // The remainder test picks columns 5, 9, 13 and 17, which makes four separate light
          // marks instead of a continuous band.
          stripe = y >= 6 && y <= 7 && x >= 5 && x <= 18 && (x % 4 == 1);
          break;
        // Handles kind 4 and any number without a case above. The cone is 15 columns wide at row 3
        // and one column at rows 17 and 18; the pompom is a disc of radius 2 around (11, 20). The
        // stripes fall on rows 5, 10 and 15.
        default:  // party cone with a pompom
          in = (y >= 3 && y <= 18 && std::abs(x - 11) <= (18 - y) / 2) || ((x - 11) * (x - 11) + (y - 20) * (y - 20) <= 4);
          stripe = y >= 3 && y <= 18 && (y % 5 == 0) && std::abs(x - 11) <= (18 - y) / 2;
          break;
      }
      // The stripe only picks a colour; the shape test alone decides whether a pixel is written.
      // Pixels outside keep the texture's initial value.
      if (in) t->setPixel(x, y, stripe ? band : c);
    }
  t->apply();
  return t;
}

// The localised captions of the home screen.
void addMenuTexts(pg::Engine& e) {
  // Each row is a key followed by English, German, Turkish, Spanish and French, the same order as
  // the language buttons. The keys must match those that localized() writes on the home buttons.
  static constexpr hud::TextRow kRows[] = {
      {"menu.onePlayer", "1 PLAYER", "1 SPIELER", "1 OYUNCU", "1 JUGADOR", "1 JOUEUR"},
      {"menu.players", "2-4 PLAYERS", "2-4 SPIELER", "2-4 OYUNCU", "2-4 JUGADORES", "2-4 JOUEURS"},
      {"menu.party", "PARTY", "PARTY", "PARTİ", "FIESTA", "FÊTE"},
      {"menu.settings", "SETTINGS", "OPTIONEN", "AYARLAR", "AJUSTES", "RÉGLAGES"},
  };
  hud::addTexts(e, kRows);
}

// The menu theme: eight seconds of chords with a running arpeggio, made once per run.
void addMenuTheme(pg::Engine& e, const std::string& name) {
  auto& library = pg::AudioLibrary::of(e);
  // The clip is stored under its name, so a second build of the menu finds it and skips the
  // synthesis.
  if (library.cached(name)) return;
  namespace sy = pg::synth;
  std::vector<float> music;
  // One bar lasts two seconds: the chord is held throughout while eight quarter-second notes run
  // an octave above it, four from the lowest note in the first second and four from the highest in
  // the next.
  auto bar = [&](float a, float b, float c, float at) {
    sy::mixInto(music, sy::chord({a, b, c}, 2.0f, sy::Wave::Sine, 0.12f, {0.05f, 0.3f, 0.6f, 0.3f}), at);
    sy::mixInto(music, sy::arpeggio({a * 2, b * 2, c * 2, b * 2}, 0.25f, 0.25f, sy::Wave::Triangle, 0.16f), at);
    sy::mixInto(music, sy::arpeggio({c * 2, b * 2, a * 2, b * 2}, 0.25f, 0.25f, sy::Wave::Triangle, 0.16f), at + 1);
  };
  // The start times 0, 2, 4 and 6 join four two-second bars end to end. The chords are C major, A
  // minor, F major and G major, and the G leads back to C when the clip loops.
  bar(261.6f, 329.6f, 392.0f, 0);
  bar(220.0f, 261.6f, 329.6f, 2);
  bar(174.6f, 220.0f, 261.6f, 4);
  bar(196.0f, 246.9f, 293.7f, 6);
  library.add(std::make_shared<pg::AudioClip>(name, std::move(music)));
}

// Puts the text key on the button's "caption" child and returns that child for the list of
// localised texts. The caption must exist already. A missing button or caption gives null, which
// then goes into the list as it is.
pg::GameObject* localized(pg::GameObject* button, const char* key) {
  auto* c = button ? button->transform().find("caption") : nullptr;
  if (auto* l = c ? c->gameObject().getComponent<pg::Label>() : nullptr) l->localizationKey = key;
  return c ? &c->gameObject() : nullptr;
}

// A full-screen layer that takes every touch under a window.
pg::GameObject* blocker(pg::Scene& s, const std::string& name, pg::GameObject* parent) {
  auto* b = hud::sprite(s, name, parent, {}, "square", {1280, 720}, kPanelShade);
  b->getComponent<pg::Sprite>()->raycastTarget = true;
  b->setActive(false);
  return b;
}
// A button whose click calls the named entry of any component.
pg::GameObject* entryButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                            pg::Component* target, const std::string& entry, const std::string& text, pg::Color c,
                            pg::Vec2 size = {200, 64}, int fontSize = 24) {
  auto* b = hud::button(s, name, parent, at, "button", target, entry, size);
  tint(b, c);
  caption(s, b, text, fontSize);
  return b;
}
// A button the component wires itself when it starts.
pg::GameObject* plainButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                            pg::Color c, pg::Vec2 size) {
  // The touch target and the Button are in place but no click is attached, so until its component
  // connects it the button reacts to a press and does nothing else.
  auto* b = hud::sprite(s, name, parent, at, "button", size, c);
  b->getComponent<pg::Sprite>()->raycastTarget = true;
  b->addComponent<pg::Button>()->pressScale = 0.9f;
  return b;
}
// A labelled button whose label the component fills (the language texts).
pg::GameObject* textButton(pg::Scene& s, const std::string& name, const std::string& labelName, pg::GameObject* parent,
                           pg::Vec3 at, const std::string& text, pg::Color c, pg::Vec2 size = {200, 64}) {
  // The label gets a name of its own where it has to be looked up afterwards, since the function
  // returns the button and not the label.
  auto* b = plainButton(s, name, parent, at, c, size);
  resize(hud::label(s, labelName, b, {}, text, 24, kDark), size.x, 38);
  return b;
}

// The daily calendar: the clock on a root object of its own (it survives a
// reload of the menu), the window under the UI root.
void dailyRewardsWindow(pg::Scene& s, pg::GameObject* root, MenuController* m) {
  // Builds the clock first, because the window keeps a reference to it. The window's host holds,
  // from back to front, the touch blocker, the calendar, the reward message and the debug row.
  auto* clock = s.create("DailyRewards")->addComponent<game::DailyRewards>();
  const int days[] = {150, 200, 250, 300, 400, 500, 1000};
  // The order of the list is the order of the days: 150 for the first, 1000 for the seventh.
  // "coinCircle" is the same sprite name that the calendar's pictures use.
  for (int gold : days) clock->rewards.push_back({"COINS", gold, "coinCircle"});

  auto* host = s.create("DailyRewardsWindow", root);
  auto* w = host->addComponent<game::DailyRewardsInterface>();
  w->dailyRewards = clock;
  // Made before the canvas, so it lies under the calendar and blocks only what is behind the
  // window.
  w->uiRootBlocker = blocker(s, "dailyRewardsBlocker", host);
  auto* canvas = hud::panel(s, "dailyRewardsCanvas", host);
  w->canvas = canvas;
  hud::sprite(s, "card", canvas, {}, "card", {1060, 520}, pg::Color(0.16f, 0.18f, 0.26f, 1));
  w->dailyRewText = hud::label(s, "dailyRewText", canvas, {0, 210, 0}, "DAILY REWARDS", 36, kGold);
  resize(w->dailyRewText.get(), 800, 50);
  w->buttonCloseWindow = textButton(s, "dailyButtonCloseWindow", "dailyCloseText2", canvas, {440, 210, 0}, "CLOSE",
                                    kGrey, {150, 50});
  // textButton returns the button, so its label is fetched by name from the whole scene. Such a
  // name has to be unique: "dailyCloseText2" is this upper button's label, "dailyCloseText" the
  // lower one's. The lookup includes inactive objects, so it does not depend on what is switched
  // on.
  w->closeText2 = s.findIncludingInactive("dailyCloseText2");
  auto* group = hud::panel(s, "dailyRewardsGroup", canvas);
  w->dailyRewardsGroup = group;
  // One card is built in full, with each of its parts stored in its DailyRewardUI, and given to
  // the window as the template for a day.
  auto* entry = hud::panel(s, "dailyRewardTemplate", group, {-405, 40, 0});
  auto* day = entry->addComponent<game::DailyRewardUI>();
  // The background takes its first tint from the component's own unclaimed colour, so the card and
  // the component agree from the start.
  day->imageRewardBackground = hud::sprite(s, "imageRewardBackground", entry, {}, "dayCard", {120, 170}, day->colorUnclaimed);
  day->textDay = hud::label(s, "textDay", entry, {0, 60, 0}, "Day", 22);
  day->imageReward = hud::sprite(s, "imageReward", entry, {0, 5, 0}, "coinCircle", {56, 56}, kGold);
  day->textReward = hud::label(s, "textReward", entry, {0, -55, 0}, "", 24, kDark);
  day->colorClaim = kGreen;
  w->dailyRewardTemplate = entry;
  w->textTimeDue = hud::label(s, "dailyTextTimeDue", canvas, {0, -110, 0}, "", 26);
  resize(w->textTimeDue.get(), 900, 40);
  auto* scroll = s.create("dailyScrollRect", canvas);
  scroll->addComponent<pg::ProgressBar>();
  w->scrollRect = scroll;
  w->buttonClaim = textButton(s, "dailyButtonClaim", "dailyClaimButtonText", canvas, {0, -190, 0}, "CLAIM", kGreen);
  w->claimButtonText = s.findIncludingInactive("dailyClaimButtonText");
  // Shares the position of the claim button, so the two are meant to take turns: claim when a
  // reward is due, close otherwise.
  w->buttonClose = textButton(s, "dailyButtonClose", "dailyCloseText", canvas, {0, -190, 0}, "CLOSE", kGrey);
  w->closeText = s.findIncludingInactive("dailyCloseText");

  auto* reward = hud::panel(s, "dailyPanelReward", host);
  w->panelReward = reward;
  auto* shade = hud::sprite(s, "shade", reward, {}, "square", {1280, 720}, kPanelShade);
  // While the message is open this shade takes the touches, so the calendar's buttons underneath
  // cannot be pressed.
  shade->getComponent<pg::Sprite>()->raycastTarget = true;
  hud::sprite(s, "card", reward, {}, "card", {700, 420}, pg::Color(0.16f, 0.18f, 0.26f, 1));
  w->congratsText = hud::label(s, "dailyCongratsText", reward, {0, 150, 0}, "CONGRATULATIONS", 34, kGold);
  resize(w->congratsText.get(), 680, 50);
  w->imageReward = hud::sprite(s, "dailyImageReward", reward, {0, 60, 0}, "coinCircle", {80, 80}, kGold);
  w->textReward = hud::label(s, "dailyTextReward", reward, {0, -20, 0}, "", 28);
  resize(w->textReward.get(), 680, 44);
  w->buttonCloseReward = textButton(s, "dailyButtonCloseReward", "caption", reward, {-130, -140, 0}, "OK", kGreen);
  // Built with an empty caption, because the visible text is the separate label added next, which
  // the window keeps a reference to. The click goes to the menu controller, not to this window.
  auto* video = entryButton(s, "dailyButtonWatchVideo", reward, {130, -140, 0}, m, "areYouSureWatchVideoOpen_daily",
                            "", kGold);
  w->reklamIzle_2x_DailyRew = hud::label(s, "reklamIzle_2x_DailyRew", video, {}, "x2 VIDEO", 24, kDark);
  reward->setActive(false);

  auto* debug = hud::panel(s, "dailyPanelDebug", host, {0, -300, 0});
  w->panelDebug = debug;
  w->buttonAdvanceDay = textButton(s, "buttonAdvanceDay", "caption", debug, {-330, 0, 0}, "+1 DAY", kGrey, {200, 50});
  w->buttonAdvanceHour = textButton(s, "buttonAdvanceHour", "caption", debug, {-110, 0, 0}, "+1 HOUR", kGrey, {200, 50});
  w->buttonReset = textButton(s, "buttonReset", "caption", debug, {110, 0, 0}, "RESET", kGrey, {200, 50});
  w->buttonReloadScene = textButton(s, "buttonReloadScene", "caption", debug, {330, 0, 0}, "RELOAD", kGrey, {200, 50});
  debug->setActive(false);

  // The home screen's button opens the window.
  auto* open = m->DailyRewardOpenButton.get();
  // The home screen made this button as a plain sprite, so it becomes pressable only here, once
  // there is a window to open. The menu's DailyRewardOpenButton must be set before this function
  // runs; it is used without a test.
  open->getComponent<pg::Sprite>()->raycastTarget = true;
  open->addComponent<pg::Button>()->pressScale = 0.9f;
  hud::alsoOnClick(open, w, "openDaily");
}

// The timed reward: its clock on a root object of its own, the widget on the
// game lists' screen (the menu fades "TimedRewards_Landscape" with it).
void timedRewardsWidget(pg::Scene& s, pg::GameObject* main, MenuController* m) {
  auto* clock = s.create("TimedRewards")->addComponent<game::TimedRewards>();
  // Two possible gifts of 25 and 50 coins. With isRewardRandom set, the choice between them is
  // left to chance.
  clock->rewards = {{"COINS", 25, "coinCircle"}, {"COINS", 50, "coinCircle"}};
  clock->isRewardRandom = true;

  // The host stays at the centre and only the small canvas carries the corner offset. The blocker
  // and the panels beside it can then cover and centre on the whole screen.
  auto* host = s.create("TimedRewardsWidget", main);
  auto* w = host->addComponent<game::TimedRewardsInterface>();
  w->timedRewards = clock;
  auto* canvas = hud::panel(s, "TimedRewards_Landscape", host, {470, 230, 0});
  w->canvas = canvas;
  hud::sprite(s, "background", canvas, {}, "card", {240, 120}, kBarBack);
  w->textInfo = hud::label(s, "timedTextInfo", canvas, {0, 30, 0}, "", 24, kGold);
  resize(w->textInfo.get(), 230, 36);
  m->timedRewardsUIClaimButton = textButton(s, "timedRewardsUIClaimButton", "caption", canvas, {0, -22, 0}, "GIFT",
                                            kGold, {170, 50});
  // The menu and the widget hold the same button object, so hiding or moving it through one
  // affects the other.
  w->buttonClaim = m->timedRewardsUIClaimButton;

  // Created after the small widget and before the panels, so it covers the gift button but leaves
  // the list and the reward message reachable.
  w->uiRootBlocker = blocker(s, "timedRewardsBlocker", host);
  auto* list = hud::panel(s, "timedPanelAvailableRewards", host);
  w->panelAvailableRewards = list;
  hud::sprite(s, "card", list, {}, "card", {700, 360}, pg::Color(0.16f, 0.18f, 0.26f, 1));
  auto* group = hud::panel(s, "timedRewardsGroup", list);
  w->rewardsGroup = group;
  auto* entry = plainButton(s, "timedRewardTemplate", group, {-85, 20, 0}, kGold, {150, 150});
  auto* choice = entry->addComponent<game::TimedRewardUI>();
  // The template object is its own button: the whole square is the touch area, and the picture and
  // texts are its children.
  choice->button = entry;
  choice->imageReward = hud::sprite(s, "imageReward", entry, {0, 30, 0}, "coinCircle", {50, 50}, kGold);
  choice->textReward = hud::label(s, "textReward", entry, {0, -25, 0}, "", 26, kDark);
  choice->textUnit = hud::label(s, "textUnit", entry, {0, -55, 0}, "", 18, kDark);
  w->rewardTemplate = entry;
  w->buttonCloseAvailable =
      textButton(s, "timedButtonCloseAvailable", "caption", list, {0, -130, 0}, "CLOSE", kGrey, {180, 56});
  list->setActive(false);

  auto* reward = hud::panel(s, "timedPanelReward", host);
  w->panelReward = reward;
  hud::sprite(s, "card", reward, {}, "card", {700, 420}, pg::Color(0.16f, 0.18f, 0.26f, 1));
  w->imageRewardMessage = hud::sprite(s, "timedImageRewardMessage", reward, {0, 90, 0}, "coinCircle", {80, 80}, kGold);
  w->textReward = hud::label(s, "timedTextReward", reward, {0, 0, 0}, "", 28);
  resize(w->textReward.get(), 680, 44);
  w->buttonCloseReward = textButton(s, "timedButtonCloseReward", "caption", reward, {-130, -140, 0}, "OK", kGreen);
  // As in the daily window, the caption is left empty and a stored label carries the text. This
  // entry leads to the question about tripling, the daily one to doubling.
  auto* video = entryButton(s, "timedButtonWatchVideo", reward, {130, -140, 0}, m, "areYouSureWatchVideoOpen_timed",
                            "", kGold);
  w->reklamIzle_2x_TimedRew = hud::label(s, "reklamIzle_2x_TimedRew", video, {}, "x3 VIDEO", 24, kDark);
  reward->setActive(false);

  auto* debug = hud::panel(s, "timedPanelDebug", host);
  w->panelDebug = debug;
  w->buttonReset = textButton(s, "timedButtonReset", "caption", debug, {0, -300, 0}, "RESET", kGrey, {200, 50});
  w->buttonReloadScene = textButton(s, "timedButtonReloadScene", "caption", debug, {220, -300, 0}, "RELOAD", kGrey,
                                    {200, 50});
  debug->setActive(false);
}

// The gold, experience and expanded level panels: what a short purse or a
// missing level leads to, each with its way out.
void progressPanels(pg::Scene& s, MenuController* m) {
  // The panels are fetched from the menu's fields, so they must have been created before this
  // function is called. titled() then adds the card and heading to them.
  auto* gold = titled(s, m->clickGoldPanel.get(), "NOT ENOUGH GOLD", {760, 420});
  // The 100 is caption text only, as the video button passes no amount. A change of the reward has
  // to be repeated here.
  resize(hud::label(s, "caption", gold, {0, 40, 0}, "Win games or watch a video for 100 gold", 26), 720, 44);
  dressed(call(s, "goldPanelVideoButton", gold, {-130, -120, 0}, m, "areYouSureWatchVideoOpen"), s, "VIDEO", kGreen,
          {200, 64});
  dressed(call(s, "goldPanelCloseButton", gold, {130, -120, 0}, m, "inGoldPanelClose"), s, "CLOSE", kGrey, {200, 64});

  auto* xp = titled(s, m->clickXpPanel.get(), "EXPERIENCE", {760, 420});
  resize(hud::label(s, "caption", xp, {0, 40, 0}, "Every game you play brings the next level nearer", 26), 720, 44);
  dressed(call(s, "xpPanelCloseButton", xp, {0, -120, 0}, m, "inXpPanelClose"), s, "CLOSE", kGrey, {200, 64});

  auto* level = titled(s, m->levelExpandedPanel.get(), "NEXT LEVEL", {760, 480});
  // One row per label. The row number becomes the index in levelExpandedObjs, so rows cannot be
  // reordered freely.
  struct Text {
    const char* name;
    pg::Vec3 at;
    const char* text;
    int size;
    pg::Color color;
  };
  // Entries 0 and 1 show the level (a shadow under it), 4 the gold of the next level-up.
  const Text kTexts[] = {
      {"levelExpandedLevelShad", {3, 97, 0}, "", 48, pg::Color(0, 0, 0, 0.6f)},
      {"levelExpandedLevel", {0, 100, 0}, "", 48, kGold},
      {"levelExpandedRewardCaption", {0, 30, 0}, "NEXT LEVEL PAYS", 24, kGrey},
      {"levelExpandedGoldCaption", {110, -30, 0}, "GOLD", 28, kGold},
      {"levelExpandedGold", {-40, -30, 0}, "", 40, kGold},
  };
  // One line each, so the level and the caption under it never run into each other.
  for (const Text& t : kTexts) {
    auto* o = hud::label(s, t.name, level, t.at, t.text, t.size, t.color);
    // The word GOLD shares its line with the amount and gets a narrow box; the others have a line
    // to themselves. The name is compared as a std::string, since comparing two char pointers
    // would compare addresses, not letters.
    resize(o, t.name == std::string("levelExpandedGoldCaption") ? 120.0f : 600.0f, t.size * 1.4f);
    m->levelExpandedObjs.push_back(o);
  }
  dressed(call(s, "levelExpandedVideoButton", level, {-130, -160, 0}, m, "areYouSureWatchVideoOpen_level"), s,
          "VIDEO", kGreen, {200, 64});
  dressed(call(s, "levelExpandedCloseButton", level, {130, -160, 0}, m, "levelExpandedPanelClose"), s, "CLOSE", kGrey,
          {200, 64});
}

// The match-settings shop: per game a row of category buttons, four seat
// sliders per category with their band labels, a lock (tap to buy) per
// category; the two map panels with six maps and five locks.
void shopPanels(pg::Scene& s, MenuController* m) {
  using Save = void (MenuController::*)(pg::GameObject*, float);
  using Pick = void (MenuController::*)(const std::string&);
  // The two words differ for one category only: the seat rows and bars say "ReloadTime", the
  // button says "Reload". Using one word for both would change the object names.
  struct Category {
    const char* name;    // "Speed": objects "setTank1Speed", bars "tankSpeedBar"
    const char* button;  // "Speed": "setTankSpeedButton"
    const char* caption;
  };
  static constexpr Category kCategories[] = {
      {"Speed", "Speed", "SPEED"}, {"Rotate", "Rotate", "TURN"}, {"Size", "Size", "SIZE"},
      {"ReloadTime", "Reload", "RELOAD"}};
  // Describes one game's panel by pointers to the controller's members, so a single loop can fill
  // the fields of three games and attach their handlers.
  struct Game {
    game::ObjectRef MenuController::*panel;
    const char* game;
    const char* prefix;
    const char* title;
    // Only this many entries of buttons and save are read. The sumo row has three, and its fourth
    // entries are null and must stay out of the loop.
    int categories;
    game::ObjectRef MenuController::*buttons[4];
    game::ObjectList MenuController::*locks;
    Save save[4];
    Pick show, buy;
    const char* close;
  };
  using M = MenuController;
  // The Tank, Sumo and Combat words go into object names such as "setTank1Speed", and the
  // lower-case prefix into names such as "tankSpeedBar". Changing either renames the objects.
  static const Game kGames[] = {
      {&M::tankMatchSettingsPanel, "Tank", "tank", "TANKS SETTINGS", 4,
       {&M::setTankSpeedButton, &M::setTankRotateButton, &M::setTankSizeButton, &M::setTankReloadButton},
       &M::tankSettings_LockObjects,
       {&M::setSaveTankSpeed, &M::setSaveTankRotate, &M::setSaveTankSize, &M::setSaveTankReloadTime},
       &M::UpdateTankMatchSettings, &M::buyTankGameSettings, "TankMatchSettingsPanelClose"},
      {&M::sumoMatchSettingsPanel, "Sumo", "sumo", "SUMO SETTINGS", 3,
       {&M::setSumoSpeedButton, &M::setSumoRotateButton, &M::setSumoSizeButton, nullptr},
       &M::sumoSettings_LockObjects, {&M::setSaveSumoSpeed, &M::setSaveSumoRotate, &M::setSaveSumoSize, nullptr},
       &M::UpdateSumoMatchSettings, &M::buySumoGameSettings, "SumoMatchSettingsPanelClose"},
      {&M::combatMatchSettingsPanel, "Combat", "combat", "COMBAT SETTINGS", 4,
       {&M::setCombatSpeedButton, &M::setCombatRotateButton, &M::setCombatSizeButton, &M::setCombatReloadButton},
       &M::combatSettings_LockObjects,
       {&M::setSaveCombatSpeed, &M::setSaveCombatRotate, &M::setSaveCombatSize, &M::setSaveCombatReloadTime},
       &M::UpdateCombatMatchSettings, &M::buyCombatGameSettings, "CombatMatchSettingsPanelClose"},
  };
  static constexpr const char* kBands[] = {"slowText", "normalText", "fastText"};
  static constexpr const char* kBandCaptions[] = {"SLOW", "NORMAL", "FAST"};
  for (const Game& g : kGames) {
    auto* panel = titled(s, (m->*g.panel).get(), g.title, {1100, 640});
    // Columns stand 260 apart from -390, so four categories end at 390 and sumo's three at 130.
    // The category's number, counted from one and passed as text, tells the show and buy handlers
    // which one is meant.
    for (int c = 0; c < g.categories; ++c) {
      const Category& cat = kCategories[c];
      const std::string n = std::to_string(c + 1);
      const float x = -390.0f + 260 * c;
      // The member pointer and the number are copied into the lambda, because the loop's own
      // variables are gone by the time of a click.
      auto* button = menuButton(s, std::string("set") + g.game + cat.button + "Button", panel, {x, 220, 0}, m,
                                [show = g.show, n](MenuController& mc, pg::GameObject&) { (mc.*show)(n); });
      tint(button, kBlue);
      // Built small because it is scaled up: 80 becomes 220 at 2.75 and 240 at 3, still inside the
      // 260 between columns. The caption's size of 10 allows for the same scaling.
      resize(button, 80, 22);  // shown at scale 2.75, 3 when chosen
      caption(s, button, cat.caption, 10, pg::Color::white());
      button->addComponent<pg::RotationTransition>();
      m->*g.buttons[c] = button;
      // Rows for seats 1 to 4 sit at y 40, -40, -120 and -200. Every category uses the same four
      // places and all rows start switched off, so one category should be shown at a time.
      for (int seat = 1; seat <= 4; ++seat) {
        auto* o = s.create(std::string("set") + g.game + std::to_string(seat) + cat.name, panel);
        o->transform().setLocalPosition({0, 120.0f - 80 * seat, 0});
        hud::label(s, "caption", o, {-420, 0, 0}, "PLAYER " + std::to_string(seat), 20, kGrey);
        // All four seats' bars of a category have the same name; the parent row, such as
        // "setTank2Speed", tells them apart.
        auto* bar = hud::sprite(s, std::string(g.prefix) + cat.name + "Bar", o, {-60, 0, 0}, "field", {420, 30},
                                kGrey);
        bar->getComponent<pg::Sprite>()->raycastTarget = true;
        auto* slider = bar->addComponent<pg::Slider>();
        pg::Ref<MenuController> ref = m;
        pg::Ref<pg::GameObject> self = bar;
        // The handler receives the bar object along with the value, so one save method per
        // category serves all four seats. As with the buttons, both Refs are tested first.
        slider->onChange.push_back([ref, self, save = g.save[c]](float v) {
          if (ref && self) ((*ref).*save)(self.get(), v);
        });
        hud::label(s, "Label", bar, {0, 0, 0}, "", 16, kDark);
        // The captions stand to the right of the bar, 90 apart. Each has a RotationTransition of
        // its own, so one band can be animated without the others.
        for (int b = 0; b < 3; ++b) {
          auto* band = hud::label(s, kBands[b], bar, {260.0f + 90 * b, 0, 0}, kBandCaptions[b], 18, kGrey);
          band->addComponent<pg::RotationTransition>();
        }
        o->setActive(false);
      }
      // Created after the seat rows, so it draws over them and takes the touches meant for the
      // sliders. Pressing it calls the game's buy method with the category's number.
      auto* lock = menuButton(s, std::string(g.prefix) + "Settings_" + n + "Lock", panel, {0, -80, 0}, m,
                              [buy = g.buy, n](MenuController& mc, pg::GameObject&) { (mc.*buy)(n); });
      tint(lock, pg::Color(0.1f, 0.1f, 0.14f, 0.92f));
      // Centred at -80 and 340 high, it reaches from y -250 to 90 and so covers all four seat
      // rows.
      resize(lock, 1000, 340);
      caption(s, lock, "LOCKED - BUY FOR 200 GOLD", 30, kGold);
      // The locks start hidden and are appended in category order, so category 1 is entry 0 of the
      // list.
      lock->setActive(false);
      (m->*g.locks).push_back(lock);
    }
    dressed(call(s, std::string(g.prefix) + "SettingsCloseButton", panel, {500, 270, 0}, m, g.close), s, "X", kGrey,
            {60, 60});
  }
  // Only the tank panel gets a reset button. It is added after the loop, outside the shared table.
  dressed(call(s, "tankSettingsResetButton", m->tankMatchSettingsPanel.get(), {0, -270, 0}, m,
               "resetTankGameSettings"),
          s, "RESET", kGrey, {200, 56});

  // The price of map n is entry n - 1, and map 1 costs nothing. The combat locks below take their
  // captions from this same list, so a change here alters both panels.
  m->tankMapGoldList = {0, 500, 1000, 1500, 2000, 3000};
  // The same scheme as for the settings: member pointers let one loop build the tank and the
  // combat map panel.
  struct MapPanel {
    game::ObjectRef MenuController::*panel;
    const char* prefix;
    game::ObjectList MenuController::*buttons;
    game::ObjectList MenuController::*locks;
    Pick select, buy;
    const char* close;
  };
  static const MapPanel kMaps[] = {
      {&M::tankMapSelectPanel, "tankMap", &M::tankMapButtons, &M::tankMapLockButtons, &M::SelectTankMap,
       &M::buyTankGameMaps, "tankMapPanelClose"},
      {&M::combatMapSelectPanel, "combatMap", &M::combatMapButtons, &M::combatMapLockButtons, &M::SelectCombatMap,
       &M::buyCombatGameMaps, "combatMapPanelClose"},
  };
  for (const MapPanel& mp : kMaps) {
    auto* panel = titled(s, (m->*mp.panel).get(), "CHOOSE A MAP", {1100, 600});
    for (int i = 1; i <= 6; ++i) {
      const std::string n = std::to_string(i);
      // Two rows of three, by integer division. Map 5 gives column 1 and row 1, so it stands at x
      // 0, y -120.
      const pg::Vec3 at{-350.0f + 350 * ((i - 1) % 3), 110.0f - 230 * ((i - 1) / 3), 0};
      auto* button = menuButton(s, std::string(mp.prefix) + "Button_" + n, panel, at, m,
                                [select = mp.select, n](MenuController& mc, pg::GameObject&) { (mc.*select)(n); });
      tint(button, kBlue);
      // At scale 3.18 the button grows to about 286 by 191, which the lock's 290 by 200 still
      // covers.
      resize(button, 90, 60);  // shown at scale 3, 3.18 when chosen
      caption(s, button, "MAP " + n, 14, pg::Color::white());
      button->addComponent<pg::RotationTransition>();
      // Parked far outside the screen instead of being switched off, so the tick becomes visible
      // only when it is moved onto its button.
      hud::sprite(s, "selectedSprite", button, {5000, 5000, 5000}, "tick", {20, 20}, kGreen);
      (m->*mp.buttons).push_back(button);
      // The first map is free and has no lock. The lock list is therefore one shorter than the
      // button list: map 2 is button entry 1 but lock entry 0.
      if (i == 1) continue;
      auto* lock = menuButton(s, std::string(mp.prefix) + "Lock_" + n, panel, at, m,
                              [buy = mp.buy, n](MenuController& mc, pg::GameObject&) { (mc.*buy)(n); });
      tint(lock, pg::Color(0.1f, 0.1f, 0.14f, 0.92f));
      resize(lock, 290, 200);
      caption(s, lock, std::to_string(m->tankMapGoldList[i - 1]) + " GOLD", 26, kGold);
      (m->*mp.locks).push_back(lock);
    }
    dressed(call(s, std::string(mp.prefix) + "CloseButton", panel, {500, 250, 0}, m, mp.close), s, "X", kGrey,
            {60, 60});
  }
}

// The four questions before a rewarded video, the remove-adverts panel and
// the menu's own daily reward panel.
void rewardPanels(pg::Scene& s, pg::GameObject* root, MenuController* m) {
  // The name serves twice: as the panel's own name and, with "Yes" or "No" added, as the names of
  // its buttons.
  struct Question {
    game::ObjectRef MenuController::*field;
    const char* name;
    const char* text;
    const char* yes;
    const char* no;
  };
  // Each kind of reward has its own pair of methods, so the answer itself says what the video pays
  // for and no state has to be kept between question and answer.
  static constexpr Question kQuestions[] = {
      {&MenuController::areYouSureWatchAdsPanel, "areYouSureWatchAdsPanel", "WATCH A VIDEO FOR 100 GOLD?",
       "areYouSureWatchVideoYes", "areYouSureWatchVideoClose"},
      {&MenuController::areYouSureWatchAdsPanel_daily, "areYouSureWatchAdsPanel_daily",
       "WATCH A VIDEO TO DOUBLE YOUR DAILY REWARD?", "areYouSureWatchVideoYes_daily", "areYouSureWatchVideoClose_daily"},
      {&MenuController::areYouSureWatchAdsPanel_level, "areYouSureWatchAdsPanel_level",
       "WATCH A VIDEO FOR A QUARTER LEVEL?", "areYouSureWatchVideoYes_level", "areYouSureWatchVideoClose_level"},
      {&MenuController::areYouSureWatchAdsPanel_timed, "areYouSureWatchAdsPanel_timed",
       "WATCH A VIDEO TO TRIPLE YOUR GIFT?", "areYouSureWatchVideoYes_timed", "areYouSureWatchVideoClose_timed"},
  };
  for (const Question& q : kQuestions) {
    auto* panel = titled(s, menuPanel(s, q.name, root), "WATCH A VIDEO", {760, 400});
    m->*q.field = panel;
    resize(hud::label(s, "caption", panel, {0, 30, 0}, q.text, 26), 720, 44);
    dressed(call(s, std::string(q.name) + "Yes", panel, {-130, -120, 0}, m, q.yes), s, "YES", kGreen, {200, 64});
    dressed(call(s, std::string(q.name) + "No", panel, {130, -120, 0}, m, q.no), s, "NO", kGrey, {200, 64});
  }

  auto* noAds = alphaGroup(s, "removeAdsPanelObj", "removeAdsPanel", root);
  // The controller gets the outer object, the one that is switched on and off. The same step
  // follows each alphaGroup in this scene.
  m->removeAdsPanel = noAds->parent();
  titled(s, noAds, "NO MORE ADVERTS", {760, 420});
  resize(hud::label(s, "caption", noAds, {0, 40, 0}, "No adverts between games, for 35000 gold", 26), 720, 44);
  // The price is only written here and in the line above; the click passes no amount. Both texts
  // have to be changed together with what buyNoAds charges.
  dressed(call(s, "removeAdsBuyButton", noAds, {-130, -120, 0}, m, "buyNoAds"), s, "BUY 35000", kGold, {220, 64});
  dressed(call(s, "removeAdsCloseButton", noAds, {130, -120, 0}, m, "removeAdsPanelOut"), s, "CLOSE", kGrey, {200, 64});

  auto* daily = menuPanel(s, "dailyRewPanel", root);
  m->dailyRewPanel = daily;
  auto* dailyCanvas = hud::panel(s, "dailyRewPanelCanvas", daily);
  m->dailyRewPanelCanvas = dailyCanvas;
  hud::sprite(s, "card", dailyCanvas, {}, "card", {700, 380}, pg::Color(0.16f, 0.18f, 0.26f, 1));
  // The shadow comes first, three units right and down, so the text created after it draws on top.
  // Both labels need the same words whenever the amount changes.
  m->dailyrewLabelAmounthtext2 =
      hud::label(s, "dailyrewLabelAmounthtext2", dailyCanvas, {3, 37, 0}, "", 34, pg::Color(0, 0, 0, 0.6f));
  m->dailyrewLabelAmounthtext1 = hud::label(s, "dailyrewLabelAmounthtext1", dailyCanvas, {0, 40, 0}, "", 34);
  resize(m->dailyrewLabelAmounthtext1.get(), 680, 50);
  resize(m->dailyrewLabelAmounthtext2.get(), 680, 50);
  dressed(call(s, "dailyRewPanelCloseButton", dailyCanvas, {0, -120, 0}, m, "closeDailyFull"), s, "CLOSE", kGrey,
          {200, 64});
  m->dailyRewUiClickButton = call(s, "dailyRewUiClickButton", m->_homeUI_Root.get(), {-545, 110, 0}, m,
                                  "dailyRewPanelOpen");
  // Nothing on the home screen opens this panel; the calendar window is DailyRewardOpenButton's.
  m->dailyRewUiClickButton->setActive(false);

  auto* confetti = s.create("Particle_Confetti_DailyRewClaimed");
  confetti->transform().setPosition({0, 0, 5});
  auto* ps = confetti->addComponent<pg::ParticleSystem>();
  // One burst of 80 particles and no steady stream, played once.
  ps->looping = false;
  ps->playOnAwake = true;
  ps->duration = 0.5f;
  ps->burstCount = 80;
  ps->rateOverTime = 0;
  ps->startLifetime = 2.0f;
  ps->startSpeed = 4;
  ps->startSize = 0.12f;
  ps->variation = 0.5f;
  ps->gravityModifier = 0.4f;
  ps->startColor = kGold;
  ps->coneAngle = 50;
  // Switched off because playOnAwake is set; left active, the burst would go off with the menu
  // itself instead of with a claim.
  confetti->setActive(false);
  m->Particle_Confetti_DailyRewClaimed = confetti;
}
}  // namespace

void buildMenuScene(pg::Scene& s) {
  // The texts are registered before any label is made, so the keys set on the home buttons already
  // have their translations.
  addMenuTexts(s.engine());
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  auto* themeLoop = s.create("themeLoop", camera);
  themeLoop->addComponent<pg::AudioSource>();

  // --- the controller object --------------------------------------------------------------
  auto* host = s.create("Scene");
  host->addComponent<pg::AudioSource>();
  // The controller, both customization screens, the modes and the level and cup systems all live
  // on this one object, so they can reach each other with getComponent.
  auto* m = host->addComponent<MenuController>();
  auto* uniforms = host->addComponent<game::Customization>();
  auto* hats = host->addComponent<game::Customization_2>();
  // These two must be on the same object as Customization_2 before the hat screen is built.
  // buildHatScreen looks for them there and, if they are missing, leaves them out without a word.
  host->addComponent<game::Customization_3>();
  host->addComponent<game::Customization_4>();
  auto* championship = host->addComponent<game::ChampionshipMode>();
  auto* tournament = host->addComponent<game::TournamentMode>();
  host->addComponent<game::AdManager_RewardedVideo>();
  auto* level = host->addComponent<game::Level>();
  auto* cups = host->addComponent<game::Achievements>();
  // The level system and the menu each hold a reference to the other.
  level->menuController = m;
  m->levelSystem = level;
  m->_mainCam = camera;
  // The clip is stored under the controller's own theme name, so the controller has to exist
  // first.
  addMenuTheme(s.engine(), m->_mainTheme);

  // --- UI Root ------------------------------------------------------------------------------
  auto* root = pg::UIRoot::create(s);
  auto* ui2d = hud::panel(s, "_2D_UI", root);
  // The home screen, the game lists and the bars at the top all hang on this group, so fading or
  // hiding it takes the whole flat menu with it, but not the panels, which sit on the root.
  m->_2D_UI = ui2d;
  m->_homeUI_Root = hud::panel(s, "_homeUI_Root", ui2d);
  // Starts faded out, so the home screen is the one seen first although both groups are active.
  m->_mainMenuUI_Root = hud::panel(s, "_mainMenuUI_Root", ui2d, {}, 0);
  auto* home = m->_homeUI_Root.get();
  auto* main = m->_mainMenuUI_Root.get();

  // Gold and level bars (top of the screen).
  auto* goldBar = hud::sprite(s, "goldBar", ui2d, {-470, 318, 0}, "goldBar", {240, 56}, kBarBack);
  hud::label(s, "goldLabel", goldBar, {20, 0, 0}, "0", 28, kGold);
  auto* goldIcon = hud::sprite(s, "goldIcon", goldBar, {-92, 0, 0}, "coinCircle", {40, 40}, kGold);
  goldIcon->addComponent<game::GoldAnimation>();
  // This second bar belongs to the game lists' screen and fades with it, while the first one sits
  // above both screens. Both labels are named "goldLabel", so a lookup by that name has to begin
  // at the right bar.
  auto* goldBar2 = hud::sprite(s, "goldBar2", main, {470, 318, 0}, "goldBar", {240, 56}, kBarBack);
  hud::label(s, "goldLabel", goldBar2, {20, 0, 0}, "0", 28, kGold);
  auto* goldIcon2 = hud::sprite(s, "goldIcon2", goldBar2, {-92, 0, 0}, "coinCircle", {40, 40}, kGold);
  goldIcon2->addComponent<game::GoldAnimation>();
  m->goldTextObjects = {goldIcon, goldIcon2};
  auto* levelBar = hud::sprite(s, "levelBar", ui2d, {0, 318, 0}, "levelBar", {320, 60}, kBarBack);
  hud::sprite(s, "levelBadge", levelBar, {-128, 0, 0}, "levelCircle", {50, 50}, kGreen);
  hud::sprite(s, "levelBarTrack", levelBar, {30, -12, 0}, "levelTrack", {220, 14}, pg::Color(1, 1, 1, 0.15f));
  auto* levelBarFill = hud::sprite(s, "levelBarFill", levelBar, {30, -12, 0}, "levelFill", {220, 14}, kGreen);
  // The progress bar sits on an empty object and drives the fill sprite through foreground. The
  // level display keeps this object, while the list of experience objects keeps the sprite.
  auto* xpSlider = s.create("levelXpSlider", levelBar);
  auto* progress = xpSlider->addComponent<pg::ProgressBar>();
  progress->foreground = levelBarFill->getComponent<pg::Sprite>();
  // The shadows first, so the texts draw over them.
  auto* levelShad = hud::label(s, "levelTextShad", levelBar, {-126, -2, 0}, "1", 28, pg::Color(0, 0, 0, 0.5f));
  auto* levelText = hud::label(s, "levelText", levelBar, {-128, 0, 0}, "1", 28);
  auto* xpShad = hud::label(s, "levelXpAmounthShad", levelBar, {32, 12, 0}, "", 20, pg::Color(0, 0, 0, 0.5f));
  auto* xpText = hud::label(s, "levelXpAmounth", levelBar, {30, 14, 0}, "", 20);
  // The order is fixed by position: level text, its shadow, experience text, its shadow, progress
  // object. Swapping a text with its shadow would still compile, as all are objects of one type.
  level->displays[0] = {levelText, levelShad, xpText, xpShad, xpSlider};
  m->xpTextObjects = {levelBarFill};
  // Switched off because it is only the pattern for coin icons; the experience icon below is
  // handled the same way.
  auto* coin = hud::sprite(s, "coinIcon", ui2d, {}, "coinCircle", {32, 32}, kGold);
  coin->setActive(false);
  m->coinIconTemplate = coin;
  auto* xpIcon = hud::sprite(s, "xpIcon", ui2d, {}, "xpStarDot", {28, 28}, kGreen);
  xpIcon->setActive(false);
  m->xpIconTemplate = xpIcon;

  // Home screen: the shine behind the three play buttons, then the buttons.
  m->shineCircle = hud::sprite(s, "shineCircle", home, {0, -10, 0}, "shineRing", {520, 520}, pg::Color(1, 1, 1, 0.06f));
  m->shineCircle2 = hud::sprite(s, "shineCircle2", home, {0, -10, 0}, "shineRing", {400, 400}, pg::Color(1, 0.9f, 0.5f, 0.08f));
  m->LightSet_1 = hud::sprite(s, "LightSet_1", home, {0, 190, 0}, "light", {460, 84}, pg::Color(1, 0.9f, 0.5f, 0.07f));
  resize(hud::label(s, "titleLabel", home, {0, 190, 0}, "PARTY GAME", 64, kGold), 800, 90);
  dressed(call(s, "homeButton_1Player", home, {-330, -10, 0}, m, "homeMenu_1PlayerGo"), s, "1 PLAYER", kBlue,
          {270, 130}, 32);
  dressed(call(s, "homeButton_234Players", home, {0, -10, 0}, m, "homeMenu_234PlayersGo"), s, "2-4 PLAYERS", kRed,
          {270, 130}, 32);
  dressed(call(s, "homeButton_Party", home, {330, -10, 0}, m, "homeMenu_homeParty_234Go"), s, "PARTY", kGreen,
          {270, 130}, 32);
  dressed(call(s, "settingsButton", home, {545, 250, 0}, m, "SettingsMenuIn"), s, "SETTINGS", kGrey, {170, 56}, 22);
  dressed(call(s, "customizeButton", home, {545, -310, 0}, m, "spcToCustNumExecute"), s, "CUSTOMIZE", kGold,
          {170, 60}, 22);
  dressed(call(s, "newCustomizationButton", home, {545, -240, 0}, m, "openNewCustomizationSystem"), s, "ITEMS", kGold,
          {170, 60}, 22);
  // Looked up by name, so the three buttons have to be created first, on a screen that is active.
  m->homeSelectButtons = {s.find("homeButton_1Player"), s.find("homeButton_234Players"), s.find("homeButton_Party")};
  // localized() returns the caption objects, which dressed() has just added. The language buttons
  // refresh the menu's localised texts later on.
  m->localizeTexts = {localized(s.find("homeButton_1Player"), "menu.onePlayer"),
                      localized(s.find("homeButton_234Players"), "menu.players"),
                      localized(s.find("homeButton_Party"), "menu.party"),
                      localized(s.find("settingsButton"), "menu.settings")};
  // Six faces lie on the same spot of the party button and only the first is active. Switching one
  // on and another off turns the die.
  for (int i = 0; i < 6; ++i) {
    auto* face = hud::sprite(s, "partyDice_" + std::to_string(i + 1), s.find("homeButton_Party"), {100, 42, 0},
                             "dice" + std::to_string(i + 1), {34, 34});
    hud::label(s, "pips", face, {}, std::to_string(i + 1), 22, kDark);
    face->setActive(i == 0);
    m->partyModeDices_6.push_back(face);
  }
  // The home screen's decorative animations: they loop until a game is chosen.
  m->Tween_Tanks_1 = hud::sprite(s, "Tween_Tanks_1", home, {-330, -170, 0}, "tank", {90, 40}, pg::Color(0.45f, 0.6f, 0.3f, 1));
  // The menu's ragdoll puppet: it cheers now and then, and a tap tickles it.
  auto* puppet = hud::button(s, "ARP_MenuPlayer", home, {-190, -180, 0}, "ragdollPuppet", nullptr, "", {44, 64});
  // The puppet was made without a click target, because its component did not exist yet. The
  // component is added next, and alsoOnClick then connects the tap.
  puppet->getComponent<pg::Sprite>()->color = kBlue;
  hud::sprite(s, "ARP_MenuPlayerHead", puppet, {0, 48, 0}, "coinCircle", {34, 34}, kBlue);
  auto* puppetC = puppet->addComponent<game::ARP_MenuPlayer>();
  puppetC->SoundSource = puppet->addComponent<pg::AudioSource>();
  puppetC->happySounds = {"happy_1", "happy_2"};
  puppetC->heeyaSounds = {"yeeha_1", "yeeha_2"};
  puppetC->tickleSounds = {"tickle_1", "tickle_2"};
  hud::alsoOnClick(puppet, puppetC, "bodyTickleNumerator");
  m->Tween_Sumos_1 = hud::sprite(s, "Tween_Sumos_1", home, {330, -170, 0}, "sumoCircle", {56, 56}, pg::Color(0.95f, 0.6f, 0.7f, 1));
  // The -1 repeats each tween without end, and Yoyo runs it backwards every other time. The tank
  // slides between x -330 and -190 and returns without a jump.
  auto& tweens = pg::Tweens::of(s);
  tweens.moveLocal(m->Tween_Tanks_1->transform(), {-190, -170, 0}, 2.0f)
      .ease(pg::Ease::InOutSine)
      .loops(-1, pg::LoopType::Yoyo);
  tweens.scale(m->Tween_Sumos_1->transform(), 1.15f, 0.8f).ease(pg::Ease::InOutSine).loops(-1, pg::LoopType::Yoyo);
  tweens.rotateLocal(m->LightSet_1->transform(), {0, 0, 8}, 1.5f).ease(pg::Ease::InOutSine).loops(-1, pg::LoopType::Yoyo);
  m->removeAdsUIButton = dressed(call(s, "removeAdsUIButton", home, {-545, -310, 0}, m, "removeAdsPanelIn"), s,
                                 "NO ADS", kGrey, {170, 60}, 22);
  // A plain sprite for now; dailyRewardsWindow() turns it into a button at the end of the build,
  // when the calendar it opens exists.
  m->DailyRewardOpenButton = dressed(hud::sprite(s, "DailyRewardOpenButton", home, {-545, 180, 0}, "gift"), s,
                                     "DAILY", kGold, {170, 56}, 22);
  m->STARTMATCH_MiniGamesMulti = dressed(call(s, "STARTMATCH_MiniGamesMulti", home, {0, -260, 0}, m,
                                              "startGameMultiFULL"), s, "ONLINE", kGold, {220, 64}, 26);
  m->STARTMATCH_MiniGamesMultiSoon =
      hud::label(s, "STARTMATCH_MiniGamesMultiSoon", home, {96, -232, 0}, "SOON", 18, kRed);

  // Main screen: the two game lists and their controls.
  dressed(call(s, "homeReturnButton", main, {-545, 250, 0}, m, "_ReturnMenuMenuHomeButton"), s, "HOME", kGrey,
          {170, 56}, 22);
  dressed(call(s, "resetGamesButton", main, {-545, 190, 0}, m, "resetSelectGame"), s, "BACK", kGrey, {170, 56}, 22);
  timedRewardsWidget(s, main, m);
  m->STARTMATCH_MiniGamesSingle = dressed(hud::sprite(s, "STARTMATCH_MiniGamesSingle", main, {0, -310, 0}, "start"), s,
                                          "START", kGreen, {170, 56}, 22);
  m->championShipUIButtonObj = dressed(hud::sprite(s, "championShipUIButtonObj", main, {-400, -310, 0}, "cup"), s,
                                       "CHAMPIONSHIP", kGold, {190, 56}, 20);
  m->tournamentModeButton = dressed(hud::sprite(s, "tournamentModeButton", main, {400, -310, 0}, "bracket"), s,
                                    "TOURNAMENT", kGold, {190, 56}, 20);
  // Both championship fields name the same object, so changing it through one field shows through
  // the other.
  m->championShipModeButton = s.findIncludingInactive("championShipUIButtonObj");
  m->partyModeButton = dressed(hud::sprite(s, "partyModeButton", main, {200, -310, 0}, "dice"), s, "PARTY", kGreen,
                               {170, 56}, 22);
  m->mainGamesScrollBar_ = s.create("mainGamesScrollBar_", main);
  m->mainGamesScrollBar_->addComponent<pg::ProgressBar>();
  auto* list1 = hud::panel(s, "_1playerGamesScrollList", main);
  auto* list234 = hud::panel(s, "_234playersGamesScrollList", main);
  // Every game gets one tile, in the list its kind belongs to. Both lists cover the same area and
  // are switched off afterwards, so that one can be shown at a time.
  for (const auto& e : game::kGameTable) {
    const bool one = game::isOnePersonGame(e.id);
    // Each list counts its ids from its own start, 1 or 55, to get a place from zero. With six
    // tiles a row, id 62 has index 7, so column 1 of row 1, at x -285 and y -55.
    const int index = one ? e.id - 1 : e.id - 55;
    // Below the HOME and BACK column's reach, so no tile covers them.
    gameTile(s, e.id, one ? list1 : list234, {-475.0f + 190.0f * (index % 6), 95.0f - 150.0f * (index / 6), 0}, m);
  }
  list1->setActive(false);
  list234->setActive(false);
  m->_1playerGamesScrollList = list1;
  m->_234playersGamesScrollList = list234;
  // Between the level bar above and the first row of tiles below.
  auto* gameInfo = hud::label(s, "gameInfoLabel_1", main, {0, 240, 0}, "CHOOSE A GAME", 30, kGold);
  resize(gameInfo, 640, 44);
  m->gameInfoLabels = {gameInfo};

  // Black fade cover.
  auto* fade = hud::panel(s, "blackFadeEffect", root, {}, 0);
  fade->getComponent<pg::Widget>()->setSize(1280, 720);
  // Built after the home screen and before the panels, so at full alpha it hides the flat menu
  // while the panels made later still draw above it.
  hud::sprite(s, "cover", fade, {}, "square", {1280, 720}, pg::Color(0, 0, 0, 1));
  // This field refers to the whole flat menu group, not to the black cover made just above.
  m->blackFadeEffect2 = ui2d;

  // --- panels ----------------------------------------------------------------------------------
  auto* settings = alphaGroup(s, "settingsPanel", "SettingsPanel", root);
  m->settingsPanel = settings->parent();
  titled(s, settings, "SETTINGS", {1160, 660});
  dressed(call(s, "settingsCloseButton", settings, {520, 290, 0}, m, "SettingsMenuOut"), s, "CLOSE", kGrey, {130, 50},
          20);
  // Headings in a left column, each row's controls to their right.
  for (auto [name, y, text] : {std::tuple{"difficultyHeading", 150.0f, "BOTS"}, std::tuple{"hapticsHeading", 40.0f, "VIBRATION"},
                               std::tuple{"languageHeading", -50.0f, "LANGUAGE"}, std::tuple{"namesHeading", -120.0f, "NAMES"}})
    resize(hud::label(s, name, settings, {-470, y, 0}, text, 24, kGrey), 200, 40);
  languageButtons(s, settings, {90, -50, 0}, m);
  const char* difficulty[] = {"easyText", "normalText", "hardText"};
  for (int i = 0; i < 3; ++i) {
    // All three buttons share one handler, which gets the button object. The lambda carries no
    // difficulty, so the object is the only thing that tells them apart.
    auto* b = menuButton(s, difficulty[i], settings, {-200.0f + 200 * i, 150, 0}, m,
                         [](MenuController& c, pg::GameObject& o) { c.changeBotModeStatus(&o); });
    resize(b, 170, 56);
    static constexpr const char* kNames[] = {"EASY", "NORMAL", "HARD"};
    caption(s, b, kNames[i], 22, kDark, {-12, 0, 0});
    // The position in botStatusTicks counts: 0 to 2 are the ticks on these buttons, 3 to 8 the
    // small dots added next, and 9 and 10 the markers on the customization screens. Adding a
    // sprite in between would shift the rest.
    m->botStatusTicks.push_back(hud::sprite(s, std::string("tick_") + difficulty[i], b, {62, 0, 0}, "tick", {28, 28},
                                            kDark));
  }
  // Two rows of three dots, first all of set 1 and then all of set 2. Each pair stands 15 to the
  // left and right of its button's centre; for the first button that is x -215 and -185.
  for (int set = 1; set <= 2; ++set)
    for (int i = 0; i < 3; ++i)
      m->botStatusTicks.push_back(hud::sprite(s, "botMarker" + std::to_string(set) + "_" + std::to_string(i), settings,
                                              {-200.0f + 200 * i + 30.0f * (set - 1) - 15, 100, 0}, "dot",
                                              {10, 10}, kGold));
  // The second letter tells the names apart, 'n' in "onText" and 'f' in "offText". The ticks are
  // appended in the same order, on before off.
  for (const char* name : {"onText", "offText"}) {
    auto* b = menuButton(s, name, settings, {name[1] == 'n' ? -200.0f : 0.0f, 40, 0}, m,
                         [](MenuController& c, pg::GameObject& o) { c.changeHapticModeStatus(&o); });
    resize(b, 170, 56);
    caption(s, b, name[1] == 'n' ? "ON" : "OFF", 22, kDark, {-12, 0, 0});
    m->hapticStatusTicks.push_back(hud::sprite(s, std::string("tick_") + name, b, {62, 0, 0}, "tick", {28, 28}, kDark));
  }
  auto* effects = call(s, "effectsToggle", settings, {300, 40, 0}, m, "effectToggleFunction");
  dressed(effects, s, "SOUND", kGrey, {170, 56}, 22);
  hud::sprite(s, "effectsToggleSprite", effects, {60, 0, 0}, "speakerCircle", {24, 24}, kGreen);
  const char* nameFields[] = {"Player1_Username", "Player2_Username", "Player3_Username", "Player4_Username",
                              "Bot2_Username",    "Bot3_Username",    "Bot4_Username"};
  for (int i = 0; i < 7; ++i) {
    auto* field = s.create(nameFields[i], settings);
    field->transform().setLocalPosition({-450.0f + 150 * i, -210, 0});
    // The last three fields belong to bots, which are numbered from 2: index 4 gives "BOT 2", in
    // step with "Bot2_Username", and index 6 gives "BOT 4".
    resize(hud::label(s, "caption", field, {0, 34, 0}, i < 4 ? "PLAYER " + std::to_string(i + 1) : "BOT " + std::to_string(i - 2),
                      16, kGrey),
           140, 24);
    auto* bar = hud::sprite(s, "Bar", field, {}, "field", {144, 44}, kGrey);
    // The typing area takes the touch that focuses it.
    auto* input = hud::sprite(s, "Input Area", bar, {}, "field", {138, 38}, pg::Color(0.9f, 0.92f, 1, 1));
    input->getComponent<pg::Sprite>()->raycastTarget = true;
    auto* inputField = input->addComponent<pg::InputField>();
    // The input field writes into this label, so the label is made first and its component handed
    // over.
    inputField->label = hud::label(s, "Text", input, {}, "", 18, kDark)->getComponent<pg::Label>();
    pg::Ref<MenuController> ref = m;
    pg::Ref<pg::GameObject> fieldRef = field;
    // The submitted text is not used here. The controller gets the field's object instead, so one
    // method can serve all seven names.
    inputField->onSubmit.push_back([ref, fieldRef](const std::string&) {
      if (ref && fieldRef) ref->saveLocalUsername(fieldRef.get());
    });
  }

  m->clickInsuffLevelPanel = titled(s, menuPanel(s, "clickInsuffLevelPanel", root), "YOU NEED", {620, 400});
  m->LevelLevelAmounthShad =
      hud::label(s, "LevelLevelAmounthShad", m->clickInsuffLevelPanel.get(), {3, -3, 0}, "", 56, pg::Color(0, 0, 0, 0.6f));
  m->LevelLevelAmounth = hud::label(s, "LevelLevelAmounth", m->clickInsuffLevelPanel.get(), {}, "", 56, kGold);
  dressed(call(s, "insuffLevelCloseButton", m->clickInsuffLevelPanel.get(), {0, -130, 0}, m, "inInsuffLevelPanelClose"),
          s, "OK", kGreen, {180, 60});
  m->clickInsuffGoldPanel = menuPanel(s, "clickInsuffGoldPanel", root);

  auto* language = titled(s, menuPanel(s, "inFirstLanguagePanel", root), "LANGUAGE");
  m->inFirstLanguagePanel = language;
  languageButtons(s, language, {0, 40, 0}, m);
  dressed(call(s, "languageDoneButton", language, {0, -200, 0}, m, "inFirstLanguageClose"), s, "DONE", kGreen,
          {200, 64});

  auto* age = titled(s, menuPanel(s, "selectAgeSetPanel", root), "YOUR BIRTH DATE");
  m->selectAgeSetPanel = age;
  const char* dateParts[] = {"month", "day", "year"};
  for (int i = 0; i < 3; ++i) {
    // The part's name builds everything for its column: the label "monthText" and the entries
    // "monthIncrease" and "monthDecrease". It therefore has to match the controller's method
    // names.
    std::string part = dateParts[i];
    auto* label = hud::label(s, part + "Text", age, {-200.0f + 200 * i, 0, 0}, "0", 40);
    static constexpr const char* kParts[] = {"MONTH", "DAY", "YEAR"};
    hud::label(s, "caption", age, {-200.0f + 200 * i, 150, 0}, kParts[i], 20, kGrey);
    dressed(call(s, part + "Increase", age, {-200.0f + 200 * i, 80, 0}, m, part + "Increase"), s, "+", kBlue, {120, 50},
            30);
    dressed(call(s, part + "Decrease", age, {-200.0f + 200 * i, -80, 0}, m, part + "Decrease"), s, "-", kBlue,
            {120, 50}, 30);
    (i == 0 ? m->monthTextGameobject : i == 1 ? m->dayTextGameobject : m->yearTextGameobject) = label;
  }
  m->AgeSettingsConfirmButton = call(s, "AgeSettingsConfirmButton", age, {150, -200, 0}, m, "selectAgeSetClose");
  caption(s, m->AgeSettingsConfirmButton.get(), "CONFIRM");
  m->AgeSettingsConfirmButton->addComponent<pg::RotationTransition>();
  dressed(call(s, "ageBackButton", age, {-150, -200, 0}, m, "selectAgeBack"), s, "BACK", kGrey, {180, 64});

  auto* privacy = titled(s, menuPanel(s, "setPrivacyPolicyPanel", root), "PRIVACY POLICY");
  m->setPrivacyPolicyPanel = privacy;
  resize(hud::label(s, "caption", privacy, {0, 70, 0}, "I have read and accept the privacy policy", 24), 800, 40);
  auto* checkbox = hud::sprite(s, "privacyPolicyCheckbox", privacy, {0, 0, 0}, "checkbox", {56, 56}, kGrey);
  checkbox->getComponent<pg::Sprite>()->raycastTarget = true;
  auto* checkmark = hud::sprite(s, "privacyPolicyCheckmark", checkbox, {}, "tick", {40, 40}, kGreen);
  // The tick shows only while the box is ticked.
  auto* toggle = checkbox->addComponent<pg::Toggle>();
  toggle->checkmark = checkmark->getComponent<pg::Widget>();
  // The box starts unticked, so acceptance has to come from the player.
  toggle->setInitialValue(false);
  m->privacyPolicyCheckbox = checkbox;
  m->privacyPolicyConfirmButton =
      call(s, "privacyPolicyConfirmButton", privacy, {150, -200, 0}, m, "setPrivacyPolicyPanelClose");
  caption(s, m->privacyPolicyConfirmButton.get(), "ACCEPT");
  m->privacyPolicyConfirmButton->addComponent<pg::RotationTransition>();
  dressed(call(s, "privacyBackButton", privacy, {-150, -200, 0}, m, "selectPrivacyBack"), s, "BACK", kGrey, {180, 64});
  dressed(call(s, "privacyPolicyPageButton", privacy, {0, -90, 0}, m, "clickPrivacyPolicyPage"), s, "READ IT", kBlue,
          {180, 56}, 22);

  auto* rate = alphaGroup(s, "rateUsPanelObj", "rateUsPanel", root);
  m->rateUsPanel = rate->parent();
  titled(s, rate, "ENJOYING THE GAME?", {800, 420});
  resize(hud::label(s, "caption", rate, {0, 30, 0}, "Rate us in the store", 28), 700, 44);
  dressed(call(s, "rateUsLaterButton", rate, {-230, -120, 0}, m, "rateUsPanelOutLater"), s, "LATER", kGrey, {180, 64});
  dressed(call(s, "rateUsRateButton", rate, {0, -120, 0}, m, "rateUsPanelRate"), s, "RATE", kGreen, {180, 64});
  dressed(call(s, "rateUsNeverButton", rate, {230, -120, 0}, m, "rateUsPanelOutNever"), s, "NEVER", kRed, {180, 64});

  auto* brask = alphaGroup(s, "braskDuelFight_AdsObj", "braskDuelFight_Ads", root);
  m->braskDuelFight_Ads = brask->parent();
  titled(s, brask, "TRY OUR OTHER GAME", {800, 420});
  dressed(call(s, "braskNoThanksButton", brask, {-150, -120, 0}, m, "adsBraskDuelPanelOut_NoThanks"), s, "NO THANKS",
          kGrey, {200, 64});
  dressed(call(s, "braskDownloadButton", brask, {150, -120, 0}, m, "adsBraskDuelPanelOut_Download"), s, "DOWNLOAD",
          kGreen, {200, 64});

  auto* quitAlpha = alphaGroup(s, "quitPanelObj", "quitPanel", root);
  m->quitPanelObj = quitAlpha->parent();
  titled(s, quitAlpha, "PRESS BACK AGAIN TO QUIT", {620, 380});
  hud::label(s, "quittimercounter", quitAlpha, {0, 10, 0}, "3", 96, kGold);
  dressed(call(s, "quitCancelButton", quitAlpha, {0, -120, 0}, m, "quitBackFunction"), s, "CANCEL", kGrey,
          {200, 60});

  // Each pair joins a field of the controller with the name of the panel that fills it. The panels
  // come out empty and hidden, and stack in this order when several are open.
  for (auto [field, name] : {std::pair{&m->infoMatchSettingsPanel, "infoMatchSettingsPanel"},
                             std::pair{&m->infoAboutGamePanel, "infoAboutGamePanel"},
                             std::pair{&m->tankMatchSettingsPanel, "tankMatchSettingsPanel"},
                             std::pair{&m->combatMatchSettingsPanel, "combatMatchSettingsPanel"},
                             std::pair{&m->sumoMatchSettingsPanel, "sumoMatchSettingsPanel"},
                             std::pair{&m->tankMapSelectPanel, "tankMapSelectPanel"},
                             std::pair{&m->combatMapSelectPanel, "combatMapSelectPanel"},
                             std::pair{&m->newCustomizationPanel, "newCustomizationPanel"},
                             std::pair{&m->championShipModePanel, "championShipModePanel"},
                             std::pair{&m->championShipRandomGamesModePanel, "championShipRandomGamesModePanel"},
                             std::pair{&m->championShipSelectableGamesModePanel, "championShipSelectableGamesModePanel"},
                             std::pair{&m->levelExpandedPanel, "levelExpandedPanel"},
                             std::pair{&m->clickGoldPanel, "clickGoldPanel"},
                             std::pair{&m->clickXpPanel, "clickXpPanel"},
                             std::pair{&m->fakeShadDailyNMulti, "fakeShadDailyNMulti"}})
    *field = menuPanel(s, name, root);
  // This and the builders after it draw into the panels created by the loop above, so they cannot
  // move before it.
  progressPanels(s, m);
  buildChampionshipPanels(s, *m, *championship);
  buildCategoryScreen(s, *m, root);

  shopPanels(s, m);

  // Party panel (under the seat-count panel, which the party start opens over it).
  auto* party = alphaGroup(s, "partyModePanelObj", "partyModePanel", root);
  m->partyModePanel = party->parent();
  titled(s, party, "PARTY MODE", {800, 460});
  resize(hud::label(s, "caption", party, {0, 40, 0}, "Roll the dice, race the board, win the mini-games", 24), 760, 40);
  dressed(call(s, "partyStartButton", party, {0, -110, 0}, m, "preStartPartyMode"), s, "START", kGreen, {220, 70}, 28);
  dressed(call(s, "partyCloseButton", party, {330, 170, 0}, m, "partyModePanelOut"), s, "X", kGrey, {60, 60});


  // Seat count.
  auto* seats = titled(s, menuPanel(s, "PlayerCountPanel", root), "HOW MANY PLAYERS?", {1000, 520});
  m->PlayerCountPanel = seats;
  for (int n = 1; n <= 4; ++n) {
    // The count is copied into the lambda and passed on as text, "1" to "4". With a captured
    // reference every button would refer to the loop's variable, which is gone by then.
    auto* b = menuButton(s, "PlayerCountButton_" + std::to_string(n), seats, {-300.0f + 200 * (n - 1), 0, 0}, m,
                         [n](MenuController& c, pg::GameObject&) { c.SelectPlayerCount(std::to_string(n)); });
    tint(b, kBlue);
    // At 3.35 the button is about 168 wide and still fits the 200 between neighbours. The
    // caption's size of 14 is small for the same reason.
    resize(b, 50, 36);  // scaled 3 (3.35 for the chosen count) by the panel's refresh
    caption(s, b, std::to_string(n), 14, pg::Color::white());
    m->PlayerCountButtons.push_back(b);
    static constexpr pg::Color kSeatColours[] = {{0.2f, 0.45f, 1, 1}, {1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.35f, 1},
                                                 {1, 0.85f, 0.2f, 1}};
    auto* figure = hud::sprite(s, "seatFigure_" + std::to_string(n), seats, {-300.0f + 200 * (n - 1), 130, 0},
                               "figureCircle", {50, 50}, kSeatColours[n - 1]);
    figure->setActive(false);
    // Entry n - 1 is seat n. buildHatScreen hangs each seat's hats on these figures further down
    // and skips seats that have none, so the list must be full by then.
    m->playerCountFigures.push_back(figure);
  }
  // A second name for the first count button, not a button of its own.
  m->selectPlayer_1Button = m->PlayerCountButtons[0];
  m->selectPlayer_1Coming = hud::sprite(s, "selectPlayer_1Coming", seats, {-300, 80, 0}, "soon", {80, 24}, kGold);

  // Hats tutorial.
  auto* tutorial = alphaGroup(s, "tutorialHatsPanelObj", "tutorialHatsPanel", root);
  m->tutorialHatsPanel = tutorial->parent();
  titled(s, tutorial, "NEW: HATS FOR EVERY SEAT");
  // The four pictures lie on one spot and all start hidden, so they are meant to be shown one
  // after the other.
  for (int i = 1; i <= 4; ++i) {
    auto* pic = hud::sprite(s, "tutorialHat_" + std::to_string(i), tutorial, {0, 40, 0}, "hat" + std::to_string(i),
                            {200, 200});
    // The drawn texture is set on the sprite directly, so the picture does not depend on an image
    // of that name.
    pic->getComponent<pg::Sprite>()->texture = hatPicture(i);
    pic->setActive(false);
    m->tutorialHatsPanelHats.push_back(pic);
  }
  dressed(call(s, "tutorialHatsCloseButton", tutorial, {0, -220, 0}, m, "tutorialHatsCustPanelOut"), s, "GOT IT",
          kGreen, {200, 64});

  buildTournamentPanels(s, *m, *tournament);

  // Customization screens: their main panels and the Start buttons.
  for (auto [screen, name] : {std::pair<game::CustomizationScreen*, const char*>{uniforms, "uniformScreen"},
                              std::pair<game::CustomizationScreen*, const char*>{hats, "hatScreen"}}) {
    auto* panel = titled(s, menuPanel(s, name, root), screen == uniforms ? "UNIFORMS" : "HATS", {1200, 560});
    // Has to be set before the two screen builders run: buildHatScreen returns at once if its main
    // panel is missing, and the marker loop below takes its parent from this field.
    screen->customizeMainPanelObj = panel;
    // Its captions (start, series, done, match) come with the screen.
    auto* start = call(s, std::string(name) + "_StartButton", panel, {470, -300, 0}, m, "startGameFULL3");
    tint(start, kGreen);
    resize(start, 220, 70);
  }
  // The customization screens' two difficulty markers, one on each screen, so
  // they leave with the screen instead of staying over the home screen.
  for (int i = 9; i <= 10; ++i) {
    // The two pointers have different types, so one is cast to the shared base class to give the
    // conditional a common type.
    game::CustomizationScreen* owner = i == 9 ? static_cast<game::CustomizationScreen*>(uniforms) : hats;
    auto* screen = owner->customizeMainPanelObj.get();
    auto* marker = hud::sprite(s, "botMarkerCust_" + std::to_string(i), screen, {-540, 236, 0}, "tick", {40, 40}, kGreen);
    marker->setActive(false);
    // Nine entries came from the settings panel, three ticks and six dots, so these two land at 9
    // and 10, the numbers in their names.
    m->botStatusTicks.push_back(marker);
  }
  buildUniformScreen(s, *m, *uniforms);
  // Needs three earlier steps: the main panel stored above, the seat figures, and the two reduced
  // copies on the host object.
  buildHatScreen(s, *m, *hats);

  // Gets the home screen as well, because it also places the cups button there.
  buildCupsScreen(s, root, home, *m, *cups);
  buildLevelBanner(s, root);

  // Over every other panel: the first run shows the calendar above the first-use panels.
  rewardPanels(s, root, m);
  dailyRewardsWindow(s, root, m);
}

}  // namespace scenes
