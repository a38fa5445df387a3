/*
 * Builds the whole canvas of a match: sticks, clock, seat widgets, badges, gold and level bars,
 * the end panel, prompts and the countdown. Each builder creates its widgets under the one UI root
 * and, where the match has to drive them later, stores pointers to them in the controller's
 * fields. Much of it starts out of sight, by being inactive, beyond the screen's edge, or at zero
 * alpha or scale, and waits to be shown. Positions are measured from the middle of a 1280 by 720
 * canvas, with seat widgets placed relative to their seat's corner.
 */
#include "scenes/prefabs/Hud.h"

#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ragdoll/TamskJoystick.h"
#include "scenes/prefabs/EndPanel.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/prefabs/SparkleBurst.h"

namespace scenes {

namespace {

using hud::button;
using hud::label;
using hud::panel;
using hud::sprite;
using hud::kGold;
using hud::kBlue;
using hud::kCard;
using hud::kGreen;
using hud::kGrey;
using hud::kPanelDepth;
using hud::tinted;

// The seat an entry of the seat-object list belongs to (1-4). Entries 4-7 are
// the seats' control buttons, 8-23 the seats' score and status widgets.
constexpr int kEntrySeat[kSeatObjectEntries] = {1, 2, 3, 4, 1, 3, 2, 4, 1, 2, 3, 4,
                                                1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};

// Odd seats go left and even ones right, with seats 1 and 2 at the bottom: seat 1 is at (-520,
// -250) and seat 4 at (520, 250). The sticks, seat indicators and badges all start from this
// point, so moving a corner moves them together.
pg::Vec3 cornerOf(int seatIndex) {
  const float x = (seatIndex % 2 == 1) ? -520.0f : 520.0f;
  const float y = seatIndex <= 2 ? -250.0f : 250.0f;
  return {x, y, 0};
}

// Makes one stick per seat, under the object name that the seat itself supplies. The touch area is
// the same 200 by 200 as the base picture, and the handle is created after the base so that it
// draws over it.
void buildSticks(pg::Scene& s, pg::GameObject* root) {
  for (const auto& seat : game::seats()) {
    auto* stick = s.create(seat.joystickObjectName(), root);
    stick->transform().setLocalPosition(cornerOf(seat.index));
    auto* j = stick->addComponent<pg::Joystick>();
    j->setSize(200, 200);
    stick->addComponent<game::TamskJoystick>();
    sprite(s, "Visual", stick, {}, "stickBase", {200, 200}, seat.rgb);
    sprite(s, "Handle", stick, {}, "stickHandle", {90, 90}, seat.rgb);
  }
}

void buildCountdown(pg::Scene& s, pg::GameObject* root, game::GameController& gc) {
  auto* shadow = sprite(s, "StarterShadow", root, {}, "blackShadow", {1280, 720}, {0, 0, 0, 0.5f});
  shadow->setActive(false);
  gc.StarterShadow = shadow;
  // These labels stay active but cannot be seen, as both their alpha and their scale are zero;
  // whatever shows a count has to raise both.
  auto count = [&](const char* name, const char* text) {
    auto* o = label(s, name, root, {0, 40, 0}, text, 160);
    o->getComponent<pg::Widget>()->setSize(480, 200);
    o->getComponent<pg::Widget>()->alpha = 0;
    o->transform().setLocalScale({0, 0, 0});
    return o;
  };
  gc.StarterTimer = count("StarterTimer", "3");
  gc.StarterTimer_ = count("StarterTimer_", "2");
  gc.StarterTimer__ = count("StarterTimer__", "1");
  gc.StarterTimerGO = count("StarterTimerGO", "GO!");
  // Two bursts flank the count at x -300 and 300, switched off until the start.
  for (int i = 0; i < 2; ++i) {
    auto* sp = sprite(s, "startSparkle_" + std::to_string(i + 1), root, {i == 0 ? -300.0f : 300.0f, 40, 0},
                      "sparkle", {96, 96}, kGold);
    sp->addComponent<SparkleBurst>();
    sp->setActive(false);
    gc.startSparkles.push_back(sp);
  }
}

void buildClock(pg::Scene& s, pg::GameObject* root) {
  auto* bar = panel(s, "gameTimerBar", root, {0, 320, 0});
  auto* clock = label(s, "gameTimer", bar, {}, "1:30", 40);
  clock->getComponent<pg::Widget>()->setSize(130, 50);
  // The clock's icon, beside the time so it never covers it.
  auto* icon = sprite(s, "Sprite", clock, {-78, 0, 0}, "clockRing", {34, 34});
  // Only the sprite component is off here; the icon's object stays active, so enabling the
  // component is enough to show it.
  icon->getComponent<pg::Sprite>()->setEnabled(false);
  label(s, "infoGameTrick", root, {0, 200, 0}, "", 28, {1, 1, 1, 0});
}

// Fills the controller's per-seat lists. The ones cleared first are then pushed in seat order, so
// an entry's place follows the order of game::seats(), while the fail indicators and HUD groups
// are placed by the seat's own number.
void buildSeatWidgets(pg::Scene& s, pg::GameObject* root, game::GameController& gc) {
  auto* tutorial = panel(s, "tutorialIcons", root);
  auto* fails = panel(s, "failIndicators", root);
  auto* starts = panel(s, "startIndicators", root);
  // A row under the gold, level and clock bar.
  auto* scores = panel(s, "scoreLabels", root, {0, 245, 0});
  gc.tutorialArrowIcons.clear();
  gc.tutorialTickIcons.clear();
  // Eight slots in two halves: skulls at 0-3 and labels at 4-7. Seat 2 therefore owns slots 1 and
  // 5.
  gc.failIndicators.assign(8, {});
  gc.startIndicators.clear();
  gc.sumoScoreUIObects.clear();
  for (const auto& seat : game::seats()) {
    const std::string c(seat.name);
    // The arrow, tick, skull and start ring share this spot 140 above the stick's centre; the fail
    // label sits 60 lower.
    const pg::Vec3 at = cornerOf(seat.index) + pg::Vec3{0, 140, 0};
    auto* arrow = sprite(s, "tutorialArrow_" + c, tutorial, at, "tutorialArrow");
    arrow->setActive(false);
    gc.tutorialArrowIcons.push_back(arrow);
    auto* tick = sprite(s, "tutorialTick_" + c, tutorial, at, "tutorialTick");
    tick->setActive(false);
    gc.tutorialTickIcons.push_back(tick);

    auto* failSprite = sprite(s, "failSprite_" + c, fails, at, "failSkull", {96, 96}, seat.rgb);
    failSprite->setActive(false);
    gc.failIndicators[seat.index - 1] = failSprite;
    auto* failLabel = label(s, "failLabel_" + c, fails, at + pg::Vec3{0, -60, 0}, "Dead", 30, seat.rgb);
    failLabel->setActive(false);
    gc.failIndicators[seat.index + 3] = failLabel;

    auto* start = sprite(s, "startIndicator_" + c, starts, at, "startRing", {120, 120}, seat.rgb);
    start->setActive(false);
    gc.startIndicators.push_back(start);

    // Steps of 120 centre the row of four: x is -180, -60, 60 and 180 for seats 1 to 4.
    auto* backing = sprite(s, "scoreBacking_" + c, scores, {-180.0f + 120.0f * (seat.index - 1), 0, 0},
                           "scoreBack", {100, 56}, seat.rgb);
    gc.sumoScoreUIObects.push_back(label(s, "scoreLabel_" + c, backing, {}, "0", 36, hud::textOn(seat.rgb)));
    // This assignment replaces the seat's whole group, and buildControls later appends badges to
    // it. Run the other way round, the badges would be lost from the group.
    gc.seatHudObjects[seat.index - 1] = {backing};
  }
  // Parked well left of the canvas, whose edge is at -640, and carried back in by its position;
  // the "SCORED!" line is its child and moves with it.
  auto* banner = label(s, "scoredInfoLabel", root, {-1500, 70, 0}, "", 48);
  banner->getComponent<pg::Widget>()->setSize(600, 60);
  label(s, "scoredInfoLabelScoredText", banner, {0, -50, 0}, "SCORED!", 36)->getComponent<pg::Widget>()->setSize(400, 50);
  gc.scoredInfoLabel = banner;
  label(s, "HUDText", root, {0, -320, 0}, "", 24);
}

// Makes the two button panels first, because the badges below are parented to the second of them
// by index.
void buildControls(pg::Scene& s, pg::GameObject* root, game::GameController& gc) {
  auto* controls = panel(s, "playerControlButtons", root, {}, 0);
  gc.playerControlButtonsPanel = controls;
  gc.controlButtons.clear();
  gc.controlButtons.push_back(panel(s, "pushCarButtons", controls, {}, 0));
  gc.controlButtons.push_back(panel(s, "seatButtons", controls, {}, 0));
  // The seats' entries that set-up switches off when a seat is absent.
  gc.SumoObjects.clear();
  for (int i = 0; i < kSeatObjectEntries; ++i) {
    // The seat is used straight away, so each number in the table, 1 to 4, must resolve to an
    // existing seat.
    const auto* seat = game::seatByIndex(kEntrySeat[i]);
    auto* parent = i >= 4 && i < 8 ? gc.controlButtons[1].get() : controls;
    // A row of small badges beside the seat's stick, toward the middle of the screen.
    const pg::Vec3 corner = cornerOf(seat->index);
    // Points toward the middle of the screen, so the same offset serves both the left and right
    // corners.
    const float inward = corner.x < 0 ? 1.0f : -1.0f;
    // Integer division makes i / 4 the column, and each group of four names each seat once, so no
    // two badges share a place. Entry 9 belongs to seat 2: column 2 is 178 inward from 520, which
    // is x 342. Column 0 at 126 clears the stick's 100 half width.
    auto* o = sprite(s, "seatEntry_" + std::to_string(i) + "_" + std::string(seat->name), parent,
                     corner + pg::Vec3{inward * (126.0f + 26.0f * static_cast<float>(i / 4)), 0, 0}, "seatItemDot",
                     {20, 20}, seat->rgb);
    // Kept in entry order, so an index here matches the same index in kEntrySeat; the next line
    // files the same object under its seat, for handling all of a seat's widgets together.
    gc.SumoObjects.push_back(o);
    gc.seatHudObjects[seat->index - 1].push_back(o);
  }
  gc.backButtons.clear();
  gc.backButtons.push_back(button(s, "pauseButton", root, {600, 320, 0}, "pauseIcon", &gc, "stopFunction", {64, 64}));
}

// Builds the gold counter and level bar, plus two inactive icons that the controller holds as
// templates. The level widgets are handed to the Level component at the end.
void buildGoldAndLevel(pg::Scene& s, pg::GameObject* root, game::GameController& gc) {
  // Gold, level and clock sit between the two top sticks.
  auto* goldBar = panel(s, "goldBar", root, {-370, 320, 0});
  auto* icon = sprite(s, "goldIcon", goldBar, {-50, 0, 0}, "coin", {44, 44}, kGold);
  icon->addComponent<game::GoldAnimation>();
  label(s, "goldLabel", goldBar, {20, 0, 0}, "0", 30);
  gc.goldTextObjects = {icon};

  auto* levelBar = panel(s, "levelbar_Top", root, {-200, 320, 0});
  auto* levelText = label(s, "levelText", levelBar, {-70, 0, 0}, "1", 30);
  // Each shadow is a child of the text it belongs to, so it follows when that text moves, but its
  // wording is separate and has to be written too.
  auto* levelTextShad = label(s, "levelTextShad", levelText, {2, -2, 0}, "1", 30, {0, 0, 0, 0.5f});
  auto* amount = label(s, "levelXpAmounth", levelBar, {40, 0, 0}, "0/100", 22);
  auto* amountShad = label(s, "levelXpAmounthShad", amount, {2, -2, 0}, "0/100", 22, {0, 0, 0, 0.5f});
  auto* slideParent = panel(s, "levelXpBar", levelBar, {40, -24, 0});
  auto* slide = sprite(s, "levelXpSlide", slideParent, {}, "xpFill", {140, 10});
  auto* xp = sprite(s, "xpPrefab1", root, {0, 0, 0}, "xpIcon", {40, 40});
  xp->setActive(false);
  gc.xpIconTemplate = xp;
  auto* coin = sprite(s, "coinPrefab1", root, {0, 0, 0}, "coin", {40, 40}, kGold);
  coin->setActive(false);
  gc.coinIconTemplate = coin;

  // The Level component is optional, but it must already be on the controller's object at this
  // point to receive the widgets; without it the bar keeps its starting texts.
  if (auto* level = gc.gameObject().getComponent<game::Level>()) {
    auto& d = level->displays[0];
    d.levelText = levelText;
    d.levelTextShad = levelTextShad;
    d.levelXpAmounth = amount;
    d.levelXpAmounthShad = amountShad;
    d.levelXpSlideObj = slide;
  }
}

// A yes/no question over the game: a dark card, the question in white, two captioned buttons.
pg::GameObject* prompt(pg::Scene& s, pg::GameObject* root, const std::string& name, const char* key,
                       const std::string& text, game::GameController& gc, const char* yes, const char* no) {
  auto* p = panel(s, name, root, {}, 0);
  p->getComponent<pg::Widget>()->depth = kPanelDepth;
  // A modal: the shade dims the game and takes the touches meant for what lies under it.
  sprite(s, "shade", p, {}, "square", {1280, 720}, {0, 0, 0, 0.55f})->getComponent<pg::Widget>()->raycastTarget = true;
  sprite(s, "Background", p, {}, "promptBack", {640, 360}, kCard);
  auto* question = label(s, "Text", p, {0, 60, 0}, text, 30);
  question->getComponent<pg::Widget>()->setSize(580, 120);
  question->getComponent<pg::Label>()->localizationKey = key;
  // Passing null for either method name leaves that button out, so a prompt can offer a single
  // choice.
  if (yes) hud::caption(s, tinted(button(s, "yesButton", p, {-120, -100, 0}, "yesButton", &gc, yes), kGreen), "hud.yes", "YES");
  if (no) hud::caption(s, tinted(button(s, "noButton", p, {120, -100, 0}, "noButton", &gc, no), kGrey), "hud.no", "NO");
  // Prompts are handed back switched off, and a caller that wants one active from the start has to
  // turn it on.
  p->setActive(false);
  return p;
}

// Builds the pause panel and four prompts. The two advert confirmations are stored in controller
// fields, and their Yes buttons get a second action if the advert manager exists.
void buildPanels(pg::Scene& s, pg::GameObject* root, game::GameController& gc) {
  auto* ingame = panel(s, "InGamePanel", root, {}, 0);
  ingame->getComponent<pg::Widget>()->depth = kPanelDepth;
  sprite(s, "Background", ingame, {}, "blackShadow", {1280, 720}, {0, 0, 0, 0.6f});
  // The buttons wait above the screen; the panel slides them in when it opens.
  hud::caption(s, tinted(button(s, "resumeButton", ingame, {0, 537, 0}, "resumeButton", &gc, "contiuneFunction"), kGreen),
               "hud.resume", "RESUME");
  hud::caption(s, tinted(button(s, "rematchButton", ingame, {0, 638, 0}, "rematchButton", &gc, "RestartRound"), kBlue),
               "hud.rematch", "REMATCH");
  hud::caption(s, tinted(button(s, "menuButton", ingame, {0, 740, 0}, "menuButton", &gc, "ReturnMenuFunction"), kGrey),
               "hud.menu", "MENU");
  ingame->setActive(false);
  gc.ingamePanel = ingame;

  auto* ads = gc.gameObject().getComponent<game::AdManager_RewardedVideo>();
  // The controller finds these two by name when it is created, inactive or not.
  prompt(s, root, "clickRematchVideoPanel", "hud.noRematches", "No rematches left. Watch a video for two more?", gc,
         "areYouSureWatchVideoOpen_Rematch", "rematchVideoPanelClose");
  auto* tournamentExit = prompt(s, root, "areYouSureExit_TounamentPanel", "hud.leaveTournament", "Leave the tournament game?", gc,
                                "z_areyouSureReturnMenuinTournamentYes", "z_areyouSureReturnMenuinTournamentClose");
  // Undoes the switch-off in prompt(), so this is the one prompt here that begins active.
  tournamentExit->setActive(true);

  // The confirmations start the videos on the advert manager beside the controller.
  auto* rematchAsk = prompt(s, root, "areYouSureWatchAdsPanel_Rematch", "hud.watchVideo", "Watch the video?", gc,
                            "areYouSureWatchVideoClose_Rematch", "areYouSureWatchVideoClose_Rematch");
  gc.areYouSureWatchAdsPanel_Rematch = rematchAsk;
  auto* tripleAsk = prompt(s, root, "areYouSureWatchAdsPanel_3x", "hud.watchForTriple", "Watch a video for triple gold?", gc,
                           "areYouSureWatchVideoClose_3x", "areYouSureWatchVideoClose_3x");
  gc.areYouSureWatchAdsPanel_3x = tripleAsk;
  // Gives null when the prompt was built without a Yes button.
  auto yesOf = [](pg::GameObject* p) {
    auto* t = p->transform().find("yesButton");
    return t ? &t->gameObject() : nullptr;
  };
  // With no advert manager nothing is added, and Yes then does just what No does.
  if (ads) {
    hud::alsoOnClick(yesOf(rematchAsk), ads, "ShowRewardedAdRematch");
    hud::alsoOnClick(yesOf(tripleAsk), ads, "ShowRewardedAd");
  }
}

}  // namespace

// Call once the controller's object has its Level and advert components, since the builders look
// them up there and skip the wiring when they are absent. The texts are added before the captions
// that refer to them by key. Seat widgets must come before controls, as both write the per-seat
// HUD groups. Returns the UI root that holds everything.
pg::GameObject* buildMatchHud(pg::Scene& scene, game::GameController& gc) {
  hud::addHudTexts(scene.engine());
  auto* root = pg::UIRoot::create(scene);
  panel(scene, "HUD Root", root);
  buildSticks(scene, root);
  buildClock(scene, root);
  buildSeatWidgets(scene, root, gc);
  buildControls(scene, root, gc);
  buildGoldAndLevel(scene, root, gc);
  buildEndPanel(scene, *root, gc);
  buildPanels(scene, root, gc);
  buildCountdown(scene, root, gc);
  return root;
}

}  // namespace scenes
