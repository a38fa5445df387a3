/*
 * Builds the cups gallery from fixed tables and hands its parts to the Achievements component.
 * buildCupsScreen makes the menu's panel, links the menu and the achievements to each other and
 * calls buildCups, which can also fill a screen owned by another host. buildCups copies rewards
 * and texts, draws the textures, then adds podium, cups, markers, page controls and finally the
 * inspection panel. The cup number, 0 to 29, is the shared key: it indexes the tables, the
 * textures and the per-cup lists, and its remainder by three gives the place on the podium. Clicks
 * reach their components by method name.
 */
#include "scenes/menu/CupsScreen.h"

#include <string>

#include "menu/Achievements.h"
#include "menu/MenuController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RendererPicture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {
namespace hud = scenes::hud;
using game::Achievements;

constexpr pg::Color kDark{0.08f, 0.09f, 0.14f, 1};
constexpr pg::Color kGrey{0.55f, 0.58f, 0.66f, 1};
constexpr pg::Color kGreen{0.3f, 0.76f, 0.36f, 1};
// Opaque: the cups replace the home screen rather than lie over it.
constexpr pg::Color kShade{0.02f, 0.03f, 0.06f, 1};

// What each cup asks for, and what it pays: gold, and experience in hundredths of a level.
struct CupText {
  const char* title;
  const char* explanation;
  int gold, xp;
};
// The row number is the cup number, so a row inserted in the middle would shift the names, looks
// and rewards of those after it. Rows 0 to 26 are ordinary cups and 27 to 29 the big ones. Too
// many rows would not compile, but too few would, leaving null titles at the end.
constexpr CupText kCups[Achievements::kCupCount] = {
    {"RISING STAR", "Reach level 3.", 100, 25},
    {"WELCOME", "Start the game for the first time.", 50, 10},
    {"ALL-ROUNDER", "Play every kind of game at least once.", 300, 50},
    {"DAILY VISITOR", "Claim two daily rewards.", 100, 25},
    {"TANK COMMANDER", "Buy a tank map.", 150, 25},
    {"DRESSED UP", "Buy five uniforms.", 150, 25},
    {"VETERAN", "Reach level 7.", 200, 50},
    {"BATTLEFIELD", "Buy a combat map.", 150, 25},
    {"WARDROBE", "Buy ten uniforms.", 250, 50},
    {"SHARPSHOOTER", "Score 150 goals with the blue team.", 300, 50},
    {"MISSION 15", "Complete mission 15.", 300, 50},
    {"SECRET I", "A secret cup.", 300, 50},
    {"EXPERT", "Reach level 20.", 400, 75},
    {"WINNER", "Win 50 matches with the blue team.", 400, 75},
    {"TOURNAMENT TEN", "Win 10 tournaments with the blue team.", 400, 75},
    {"GOAL MACHINE", "Score 250 goals with the blue team.", 500, 75},
    {"MISSION 25", "Complete mission 25.", 500, 75},
    {"SECRET II", "A secret cup.", 500, 75},
    {"MASTER", "Reach level 35.", 750, 100},
    {"CHAMPION", "Win 100 matches with the blue team.", 750, 100},
    {"TOURNAMENT STAR", "Win 25 tournaments with the blue team.", 750, 100},
    {"GOAL LEGEND", "Score 500 goals with the blue team.", 750, 100},
    {"MISSION 35", "Complete mission 35.", 750, 100},
    {"SECRET III", "A secret cup.", 750, 100},
    {"GRANDMASTER", "Reach level 60.", 1000, 150},
    {"DYNASTY", "Win 250 matches with the blue team.", 1000, 150},
    {"TOURNAMENT KING", "Win 50 tournaments with the blue team.", 1000, 150},
    {"GOAL GOD", "Score 1000 goals with the blue team.", 2000, 200},
    {"MISSION 50", "Complete mission 50.", 2000, 200},
    {"SECRET IV", "A secret cup.", 2000, 200},
};

// The three places of a page, left to right; the middle one stands highest.
constexpr pg::Vec3 kPlaces[Achievements::kPerPage] = {{-300, -10, 0}, {0, 40, 0}, {300, -30, 0}};
// Left of centre because the inspection panel, 560 wide around x 300, covers x 20 to 580; a cup
// brought here stays beside it.
constexpr pg::Vec3 kFront{-280, 20, 0};

// A 24 x 24 cup: bowl, handles, stem and foot; clear around it.
constexpr int kTexSize = 24;
// Tells whether a pixel belongs to the cup. y grows upwards, from the foot at rows 2 to 4 to the
// rim at row 21.
bool inCup(int x, int y) {
  // Integer division narrows the bowl by one column a side every four rows: row 21 spans columns 6
  // to 17, row 17 spans 7 to 16 and row 11 spans 8 to 15.
  const bool bowl = y >= 11 && y <= 21 && x >= 6 + (21 - y) / 4 && x <= 17 - (21 - y) / 4;
  // Two columns a side; rows 16 and 17 leave out the inner columns 4 and 19, which opens the loop
  // of each handle.
  const bool handle = y >= 14 && y <= 19 && (x == 3 || x == 4 || x == 19 || x == 20) && !(y > 15 && y < 18 && (x == 4 || x == 19));
  const bool stem = y >= 5 && y <= 10 && x >= 10 && x <= 13;
  const bool foot = y >= 2 && y <= 4 && x >= 7 && x <= 16;
  return bowl || handle || stem || foot;
}

// Draws one cup in two colours. Pixels outside the shape are skipped and keep the texture's
// initial value.
std::shared_ptr<pg::Texture2D> cupTexture(pg::Color metal, pg::Color band) {
  auto t = std::make_shared<pg::Texture2D>(kTexSize, kTexSize);
  // Point filtering keeps the pixel edges hard when 24 pixels are stretched over the 150-unit
  // picture.
  t->filterMode = pg::TextureFilter::Point;
  for (int y = 0; y < kTexSize; ++y)
    for (int x = 0; x < kTexSize; ++x) {
      if (!inCup(x, y)) continue;
      const float light = x < 11 ? 1.0f : 0.8f;  // lit from the left
      // The band crosses the bowl at rows 15 and 16. The column test stops at 6 and 17, so the
      // handles, at 3, 4, 19 and 20, keep the metal.
      pg::Color c = y >= 15 && y <= 16 && x > 5 && x < 18 ? band : metal;
      t->setPixel(x, y, pg::Color(c.r * light, c.g * light, c.b * light, 1));
    }
  t->apply();
  return t;
}

// Bronze, silver and gold rows, and the three big cups; a band colour of its own per cup.
std::vector<std::shared_ptr<pg::Texture2D>> cupTextures() {
  static constexpr pg::Color kMetals[] = {{0.8f, 0.5f, 0.2f, 1}, {0.78f, 0.8f, 0.86f, 1}, {1.0f, 0.8f, 0.15f, 1}};
  static constexpr pg::Color kBands[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.95f, 1}, {0.3f, 0.8f, 0.35f, 1},
                                         {0.6f, 0.3f, 0.8f, 1}, {0.1f, 0.7f, 0.7f, 1}};
  std::vector<std::shared_ptr<pg::Texture2D>> list;
  for (int i = 0; i < Achievements::kCupCount; ++i) {
    // Nine cups share a metal: 0 to 8 bronze, 9 to 17 silver, 18 to 26 gold. The big cups 27, 28
    // and 29 start again at bronze, silver and gold. The sum holds for thirty cups only; number 30
    // would give 3, past the end of kMetals.
    const int tier = i < 27 ? i / 9 : i - 27;
    list.push_back(cupTexture(kMetals[tier], kBands[i % 5]));
  }
  // Appended last, so it lands at index kCupCount and each cup's own texture stays at the cup's
  // number.
  list.push_back(cupTexture({0.32f, 0.33f, 0.38f, 1}, {0.22f, 0.23f, 0.27f, 1}));  // not yet earned
  return list;
}

// A looping scale motion on its own object, so it never fights the screen's moves of the cup.
pg::GameObject* motionPart(pg::Scene& s, const char* name, pg::GameObject* parent, pg::Vec3 to, float seconds) {
  auto* o = s.create(name, parent);
  auto* t = o->addComponent<pg::ScaleTransition>();
  t->from = {1, 1, 1};
  t->to = to;
  t->duration = seconds;
  // Going there and back ends each round at the size it began with, so the loop has no jump.
  t->style = pg::TransitionStyle::PingPong;
  t->ease = pg::Ease::InOutSine;
  return o;
}

// Gives a label its text box; an object without a widget is left as it is.
void text(pg::GameObject* o, float w, float h) {
  if (auto* widget = o->getComponent<pg::Widget>()) widget->setSize(w, h);
}

// Cup object > pulse (grows and shrinks) > spin (turns about its upright: the
// cup is symmetric, so narrowing and widening reads as a turn) > the picture, which shows the cup renderer's texture.
pg::GameObject* cupObject(pg::Scene& s, pg::GameObject* parent, int i) {
  // The name comes from cupNames() by cup number, so that list has to keep the order of kCups.
  auto* c = s.create(Achievements::cupNames()[static_cast<size_t>(i)], parent);
  // Cups 1, 4 and 7 all stand on the middle place, as every page uses the same three. Which page
  // shows is not decided here.
  c->transform().setLocalPosition(kPlaces[i % Achievements::kPerPage]);
  // Set on the cup object itself, so the texts above a big cup grow by a quarter along with its
  // picture.
  if (i >= 27) c->transform().setLocalScale(pg::Vec3(1.25f));
  // Each motion scales an object of its own and the two multiply. On a single object they would
  // overwrite each other's scale.
  auto* pulse = motionPart(s, "cupPulse", c, {1.08f, 1.08f, 1}, 0.6f);
  auto* spin = motionPart(s, "cupSpin", pulse, {0.3f, 1, 1}, 1.2f);
  auto* picture = hud::sprite(s, "cupPicture", spin, {}, "cupImage", {150, 150});
  picture->getComponent<pg::Sprite>()->raycastTarget = true;  // a tap finds its cup
  auto* r = picture->addComponent<pg::MeshRenderer>();
  picture->addComponent<pg::RendererPicture>()->renderer = r;
  // Above the cup, on the cup object so they page with it: its name, its task and what it pays.
  const CupText& t = kCups[i];
  // Children of the cup rather than of the pulse, so the words keep still and readable while the
  // picture swells and turns.
  text(hud::label(s, "cupName", c, {0, 162, 0}, t.title, 22, hud::kGold), 280, 30);
  text(hud::label(s, "cupTask", c, {0, 130, 0}, t.explanation, 15), 280, 40);  // two lines at most
  text(hud::label(s, "cupPays", c, {0, 98, 0},
                  "+" + std::to_string(t.gold) + " GOLD  +" + std::to_string(t.xp) + " XP", 16, kGreen),
       280, 22);
  return c;
}


// Colours, sizes and captions a button, then returns it so that it can wrap the call that creates
// it. The button must carry a Widget, which is used without a test.
pg::GameObject* captioned(pg::Scene& s, pg::GameObject* button, const std::string& caption, pg::Color c,
                          pg::Vec2 size) {
  button->getComponent<pg::Widget>()->color = c;
  button->getComponent<pg::Widget>()->setSize(size.x, size.y);
  text(hud::label(s, "caption", button, {}, caption, 24, kDark), size.x, 40);
  return button;
}

// Builds the panel that shows one cup at a time. Its texts start empty and its parts are stored in
// the achievements, so one set of labels serves all thirty cups. The returned object is the same
// one that is stored in cupsInformationUpdated.
pg::GameObject* inspectionPanel(pg::Scene& s, pg::GameObject* screen, pg::Component& host, Achievements& a,
                                bool withClaim) {
  auto* info = hud::panel(s, "cupsInformationUpdated", screen, {300, 0, 0});
  info->getComponent<pg::Widget>()->setSize(560, 520);
  a.cupsInformationUpdated = info;
  // Ten units larger on each side than the card drawn over it, so only a border remains visible;
  // recolouring this sprite recolours the frame.
  a.openClosedBgObj = hud::sprite(s, "openClosedBgObj", info, {}, "card", {560, 520}, a.closedBGColor);
  hud::sprite(s, "cupsInfoCard", info, {}, "card", {540, 500}, pg::Color(0.12f, 0.14f, 0.2f, 1));
  a.cupsExplanationHeaderText = hud::label(s, "cupsExplanationHeaderText", info, {0, 200, 0}, "", 34,
                                           pg::Color(1, 0.85f, 0.3f, 1));
  text(a.cupsExplanationHeaderText.get(), 520, 50);
  a.cupsExplanationText = hud::label(s, "cupsExplanationText", info, {0, 90, 0}, "", 26);
  text(a.cupsExplanationText.get(), 500, 120);
  // Coin and number hang on one group, so a single switch shows or hides both.
  auto* gold = hud::panel(s, "cupsGoldd", info, {-110, -30, 0});
  hud::sprite(s, "cupsGoldCoin", gold, {-50, 0, 0}, "coinCircle", {40, 40}, hud::kGold);
  a.cupsGoldText = hud::label(s, "cupsGoldText", gold, {30, 0, 0}, "", 30, hud::kGold);
  text(a.cupsGoldText.get(), 120, 44);
  a.cupsGoldd = gold;
  auto* xp = hud::panel(s, "cupsXpp", info, {110, -30, 0});
  hud::sprite(s, "cupsXpStar", xp, {-50, 0, 0}, "xpStarDot", {36, 36}, kGreen);
  a.cupsXpText = hud::label(s, "cupsXpText", xp, {30, 0, 0}, "", 30, kGreen);
  text(a.cupsXpText.get(), 120, 44);
  a.cupsXpp = xp;
  // claimReward holds either a button or a plain label under the same name. Code that switches it
  // on or off need not know which, and only the button can be pressed.
  if (withClaim) {
    a.claimReward = captioned(s, hud::button(s, "claimReward", info, {0, -130, 0}, "button", &a, "claimRewardClick"),
                              "CLAIM", kGreen, {220, 64});
  } else {
    a.claimReward = hud::label(s, "claimReward", info, {0, -130, 0}, "CLAIM IT IN THE PARTY GAME", 24, kGreen);
    text(a.claimReward.get(), 480, 44);
  }
  // Lies on the same spot as claimReward, so the two are meant to show one at a time.
  a.claimReward2 = hud::label(s, "claimReward2", info, {0, -130, 0}, "REWARD TAKEN", 28, kGrey);
  text(a.claimReward2.get(), 300, 44);
  captioned(s, hud::button(s, "cupsInfoCloseButton", info, {0, -210, 0}, "button", &host, "closeCupsExplanationModeScreen"),
            "BACK", kGrey, {180, 56});
  // The parts are switched off separately from the panel, so opening the panel does not reveal a
  // reward line by itself.
  for (auto* o : {gold, xp, a.claimReward.get(), a.claimReward2.get(), info}) o->setActive(false);
  return info;
}

}  // namespace

pg::GameObject* buildCups(pg::Scene& s, pg::GameObject* screen, pg::Component& host, Achievements& a, bool withClaim) {
  for (int i = 0; i < Achievements::kCupCount; ++i) {
    // Gold and experience go into fixed slots by number, but the texts and the cup lists are
    // appended. Running this twice on one component would double those lists and break the match
    // with the cup numbers.
    a.cupsGold[static_cast<size_t>(i)] = kCups[i].gold;
    a.cupsXp[static_cast<size_t>(i)] = kCups[i].xp;
    a.cupsExplanationHeader.push_back(kCups[i].title);
    a.cupsExplanation.push_back(kCups[i].explanation);
  }
  a.textures = cupTextures();

  a.Podium_Big = hud::sprite(s, "Podium_Big", screen, {0, -170, 0}, "square", {900, 40}, pg::Color(0.3f, 0.32f, 0.4f, 1));
  // Each step's height and centre both follow its place, so all three rest on one base line: the
  // middle is 100 high centred at 50, the left 50 high at 25, the right 30 high at 15.
  for (int k = 0; k < Achievements::kPerPage; ++k)
    hud::sprite(s, "podiumStep_" + std::to_string(k + 1), a.Podium_Big.get(), {kPlaces[k].x, 30 + kPlaces[k].y / 2, 0},
                "square", {220, 60 + kPlaces[k].y}, pg::Color(0.38f, 0.4f, 0.5f, 1));
  // Three lists grow together here, so entry i of each belongs to cup i. The big cups also get the
  // larger end scale.
  for (int i = 0; i < Achievements::kCupCount; ++i) {
    auto* c = cupObject(s, screen, i);
    a.kupalarDizisi.push_back(c);
    a.cupsEndPositions.push_back(kFront);
    a.cupsEndScale.push_back(pg::Vec3(i >= 27 ? 2.2f : 1.8f));
  }
  // Under each place: the reward waiting (locked) or taken (unlocked).
  pg::Ref<pg::GameObject>* locked[] = {&a.locked_1, &a.locked_2, &a.locked_3};
  pg::Ref<pg::GameObject>* unlocked[] = {&a.unlocked_1, &a.unlocked_2, &a.unlocked_3};
  // Both markers of a place share one position, so showing the pair together would draw the tick
  // over the coin.
  for (int k = 0; k < Achievements::kPerPage; ++k) {
    const std::string n = std::to_string(k + 1);
    *locked[k] = hud::sprite(s, "locked_" + n, screen, {kPlaces[k].x, -240, 0}, "coinCircle", {44, 44}, hud::kGold);
    *unlocked[k] = hud::sprite(s, "unlocked_" + n, screen, {kPlaces[k].x, -240, 0}, "tick", {44, 44}, kGreen);
  }

  a.prevbutton = captioned(s, hud::button(s, "cupsPrevButton", screen, {-200, -300, 0}, "button", &a, "prevPageMode"),
                           "<", kGrey, {90, 60});
  a.nextbutton = captioned(s, hud::button(s, "cupsNextButton", screen, {200, -300, 0}, "button", &a, "nextPageMode"),
                           ">", kGrey, {90, 60});
  a.prevbutton->setActive(false);  // the screen starts on page 1
  // Thirty cups at three a page make the ten; the text is a fixed start value and does not follow
  // kCupCount.
  a.cupsConter = hud::label(s, "cupsConter", screen, {0, -300, 0}, "1 / 10", 30);
  text(a.cupsConter.get(), 200, 44);

  // Built last, so it draws over the cups and the page controls.
  return inspectionPanel(s, screen, host, a, withClaim);
}

void buildCupsScreen(pg::Scene& s, pg::GameObject* uiRoot, pg::GameObject* home, game::MenuController& m,
                     Achievements& a) {
  // Each side keeps a reference to the other: the achievements reach the menu, and the menu
  // reaches the achievements.
  a.menuController = &m;
  m.achievements = &a;

  // The panel is switched on and off; its inner group takes the fades and holds everything.
  auto* outer = hud::panel(s, "cupsPanelUpdated", uiRoot);
  // Starts faded out, so switching on the outer panel alone shows nothing until this group's alpha
  // is raised.
  auto* screen = hud::panel(s, "achievementsPanelUpdated", outer, {}, 0);
  screen->getComponent<pg::Widget>()->setSize(1280, 720);
  hud::sprite(s, "shade", screen, {}, "square", {1280, 720}, kShade);
  m.cupsPanelUpdated = outer;
  text(hud::label(s, "cupsTitle", screen, {0, 300, 0}, "CUPS", 44, hud::kGold), 400, 60);
  captioned(s, hud::button(s, "cupsCloseButton", screen, {540, 300, 0}, "button", &m, "closeCupsModeScreen"), "CLOSE",
            kGrey, {160, 56});
  // The menu is the host, so the panel's back button calls the menu. Menu and achievements end up
  // holding the same panel object.
  m.cupsInformationUpdated = buildCups(s, screen, m, a, true);
  outer->setActive(false);

  // The home screen's way in.
  captioned(s, hud::button(s, "cupsButton", home, {545, 180, 0}, "cup", &m, "playerCupsMode"), "CUPS", hud::kGold,
            {170, 56});
}

}  // namespace scenes
