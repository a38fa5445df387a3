/*
 * Attaches the Missions component to PluginDeposu and fills it with the data of 51 missions and
 * the widgets that show them. Three card slots are reused for all missions, so the cards start
 * with empty texts and the lists hold what goes in them. Buttons on the cards and the skip
 * question call Missions, while those on the end panels and the leave question call MainScript.
 * The ball, missionPanel and InGamePanel are looked up by name, so they must be built first.
 */
#include <string>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/Missions.h"
#include "classic_soccer/ballStart.h"
#include "classic_soccer/powerUps_.h"
#include "minigames/goalScript.h"
#include "platform/physics/Collider.h"
#include "scenes/classic_soccer/ClassicModePanels.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;

// One text for each of the first ten missions, in mission order. The first text also serves every
// later mission.
const char* const kMissionTexts[] = {
    "Win the match",
    "Win conceding at most two goals",
    "Score an own goal for the red side",
    "Score three goals in a row",
    "Score a header",
    "Score a header conceding at most one goal",
    "Touch the ball twice in a row",
    "Score the first goal before the ball touches the ground",
    "Reach ten goals first",
    "Reach thirty goals first",
};
// This count is tied to the page counter's starting text: 51 missions on three cards make 17
// pages. Change both together.
constexpr int kMissions = 51;

// The name is used for the button, for its label with "Label" added, and again as the fifth
// argument of hud::button. The label keeps its default box, so a caption must be short enough for
// the button.
pg::GameObject* captionedButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                                pg::Component* target, const char* entry, const char* caption, pg::Vec2 size = {180, 60}) {
  auto* b = hud::button(s, name, parent, at, name, target, entry, size);
  hud::label(s, name + "Label", b, {}, caption, 20, pg::Color(0.1f, 0.1f, 0.15f, 1));
  return b;
}

}  // namespace

void buildMissionPanels(pg::Scene& s, game::MainScript& main, pg::GameObject* root) {
  auto* plugins = s.find("PluginDeposu");
  auto* mis = plugins->addComponent<game::Missions>();
  auto* ball = s.find("SoccerBall");
  mis->ms = &main;
  // These components must already be on the ball, since the fields are filled just once, here.
  mis->gs = ball->getComponent<game::goalScript>();
  mis->bs = ball->getComponent<game::ballStart>();
  mis->u = ball->getComponent<game::powerUps_>();
  // The curve is taken from MainScript at this moment, so it has to be set there before the panels
  // are built.
  mis->easeCurveIn = main.easeCurveIn;
  for (int n = 1; n <= kMissions; ++n) {
    // Missions count from 1 and the lists from 0, so mission n is entry n - 1 in all four lists.
    // Mission 10 takes text 9, and mission 11 goes back to text 0, "Win the match".
    mis->missionDescriptions.push_back(n <= 10 ? kMissionTexts[n - 1] : kMissionTexts[0]);
    // Runs from 50 for mission 1 to 550 for mission 51.
    mis->missionGold.push_back(40 + 10 * n);
    mis->missionXp.push_back(0.1f);
    // Runs from 100 for mission 1 to 1100 for mission 51, which is exactly twice the missionGold
    // entry each time. Changing one formula alone breaks that ratio.
    mis->missionSkipGold.push_back(100 + 20 * (n - 1));
  }

  // The widget lies inside a panel that is switched off until opened, so the search has to include
  // inactive objects.
  auto* screen = s.findIncludingInactive("missionPanel");
  mis->missionsConter = hud::label(s, "missionsConter", screen, {0, 280, 0}, "1 / 17", 30);
  mis->leftArrow = hud::button(s, "missionLeftArrow", screen, {-580, 0, 0}, "arrowLeft", mis, "MissionLeftArrow", {70, 90});
  mis->rightArrow = hud::button(s, "missionRightArrow", screen, {580, 0, 0}, "arrowRight", mis, "MissionRightArrow", {70, 90});
  const char* slotNames[] = {"Left", "Middle", "Right"};
  for (int i = 0; i < 3; ++i) {
    const std::string n = slotNames[i];
    // A reference, so the assignments below fill the component's own slot and not a copy.
    game::MissionSlot& slot = mis->slots[i];
    // Gives x -360, 0 and 360. Cards 320 wide then leave 40 between them.
    const pg::Vec3 at{-360.0f + 360.0f * i, 0, 0};
    slot.color = hud::sprite(s, "mission" + n + "Color", screen, at, "missionCard", {320, 420});
    auto* body = hud::panel(s, "mission" + n, slot.color.get());
    // The collider has the card's own width and height, so a touch anywhere on the card can hit
    // it. Keep the two sizes equal.
    body->addComponent<pg::BoxCollider>()->size = {320, 420, 1};
    slot.body = body;
    // The second name label is the first one's drop shadow.
    slot.name2 = hud::label(s, "mission" + n + "Name2", body, {2, 167, 0}, "", 28, pg::Color(0, 0, 0, 0.45f));
    // The name lies 2 to the left of its shadow and 3 above it. They are separate labels, so a new
    // text must be written to both.
    slot.name = hud::label(s, "mission" + n + "Name", body, {0, 170, 0}, "", 28);
    slot.explanation = hud::label(s, "mission" + n + "Explanation", body, {0, 95, 0}, "", 18);
    // The card's texts take the card's width, so a mission's name and task read on one or two lines.
    for (auto* o : {slot.name2.get(), slot.name.get()}) o->getComponent<pg::Widget>()->setSize(240, 44);
    slot.explanation->getComponent<pg::Widget>()->setSize(240, 100);
    slot.goldText = hud::label(s, "mission" + n + "GoldText", body, {-70, 0, 0}, "", 22, hud::kGold);
    slot.xpText = hud::label(s, "mission" + n + "XpText", body, {70, 0, 0}, "", 22);
    // All three cards use the same two entries and pass no slot here, so the script has to work
    // out for itself which card was pressed.
    slot.playButton = captionedButton(s, "mission" + n + "PlayButton", body, {-75, -150, 0}, mis, "MissionStart", "PLAY", {140, 60});
    slot.skipButton = captionedButton(s, "mission" + n + "SkipButton", body, {75, -150, 0}, mis, "missionSkip", "SKIP", {140, 60});
    slot.lock = hud::sprite(s, "kilit" + n, body, {0, -55, 0}, "lock", {60, 60});
    // These names don't follow the "mission" + n pattern, so the chain picks them: "Middle" gives
    // middleLockText. The text lies almost where COMPLETED does, at -102 against -100, so a card
    // should show only one of them.
    slot.lockText = hud::label(s, n == "Left" ? "leftLockText" : n == "Middle" ? "middleLockText" : "rightLockText", body, {0, -102, 0}, "LOCKED", 22);
    slot.completed = hud::label(s, "mission" + n + "Complated", body, {0, -100, 0}, "COMPLETED", 24);  // white: the completed card itself is green
    // Tick names count from 1, so the left card has tick1 and the right one tick3.
    slot.tick = hud::sprite(s, "tick" + std::to_string(i + 1), body, {120, 170, 0}, "tick", {50, 50});
  }

  auto* skip = hud::panel(s, "missionSkipPanel", root, {}, 0);
  hud::sprite(s, "missionSkipPanel_back", skip, {}, "panel", {1280, 720}, pg::Color(0.05f, 0.07f, 0.12f, 0.92f));
  hud::label(s, "missionSkipText", skip, {0, 80, 0}, "SKIP THIS MISSION FOR GOLD?", 34);
  captionedButton(s, "missionSkipSkipButton", skip, {150, -60, 0}, mis, "missionSkipSkip", "SKIP");
  captionedButton(s, "missionCancelButton", skip, {-150, -60, 0}, mis, "missionCancel", "CANCEL");
  skip->setActive(false);
  mis->missionSkipPanel = skip;

  // The end-of-mission panels: their parts wait above the screen until slid in.
  struct End {
    // Rows are filled by position and most fields are plain strings, so swapping two of them would
    // still compile. The menu button's entry comes after the second button's caption, not next to
    // the menu button's name.
    const char* panel;
    const char* header;
    const char* headerText;
    const char* menuButton;
    const char* secondButton;
    const char* secondEntry;
    const char* secondCaption;
    const char* menuEntry;
    bool success;
  };
  const End ends[] = {
      {"EndMissionPanelSuccessful", "missionSucHeader", "MISSION COMPLETE", "endMissionSucMenuButton",
       "endMissionSucMissionButton", "EndMissionPanelSuccessfulMissionMode", "MISSIONS", "missionSuccessfullReturnMenuPanel", true},
      {"EndMissionPanelUnsuccessful", "missionUnsucHeader", "MISSION FAILED", "endMissionUnsucMenuButton",
       "endMissionUnsucRematchButton", "missionUnsuccesfulRematchButtonFunction_EndGame", "REMATCH",
       "missionUnsuccessfullReturnMenuPanel", false},
  };
  for (const End& e : ends) {
    auto* panel = hud::panel(s, e.panel, root, {}, 0);
    // The screen reaches 360 above its centre, half of 720, and the lowest part here waits at 564.
    // The panel can therefore be switched on before anything slides into view.
    hud::label(s, e.header, panel, {0, 667, 0}, e.headerText, 54, e.success ? hud::kGold : pg::Color(1, 0.4f, 0.4f, 1));
    auto* menuButton = captionedButton(s, e.menuButton, panel, {-210, 764, 0}, &main, e.menuEntry, "MENU");
    auto* second = captionedButton(s, e.secondButton, panel, {-210, 664, 0}, &main, e.secondEntry, e.secondCaption);
    auto* tab = hud::panel(s, e.success ? "goldXpTab" : "goldXpTabUnsuc", panel, {-267, 564, 0});
    // The gold and xp labels are children of the tab, so moving the tab alone brings both along.
    auto* gold = hud::label(s, std::string(e.panel) + "Gold", tab, {-60, 0, 0}, "", 26, hud::kGold);
    auto* xp = hud::label(s, std::string(e.panel) + "Xp", tab, {60, 0, 0}, "", 26);
    auto* desc = hud::panel(s, e.success ? "misDescBG" : "misDescBGUnsuc", panel, {176, 662, 0});
    auto* descText = hud::label(s, std::string(e.panel) + "Desc", desc, {}, "", 22);
    panel->setActive(false);
    // Both rows build the same parts, and this flag decides which set of fields receives them. A
    // part added to one branch needs its partner in the other.
    if (e.success) {
      mis->EndMissionPanelSuccessful = panel;
      mis->endMissionSucMenuButton = menuButton;
      mis->endMissionSucMissionButton = second;
      mis->goldXpTabSuc = tab;
      mis->misDescBGSuc = desc;
      mis->missionGoldTextSuc = gold;
      mis->missionXpTextSuc = xp;
      mis->missionDescTextSuc = descText;
      // MainScript keeps the same panel as Missions does, because the panel's buttons call
      // MainScript.
      main.missionSuccessfullReturnMenu = panel;
    } else {
      mis->EndMissionPanelUnsuccessful = panel;
      mis->endMissionUnsucMenuButton = menuButton;
      mis->endMissionUnsucRematchButton = second;
      mis->goldXpTabUnsuc = tab;
      mis->misDescBGUnsuc = desc;
      mis->missionGoldTextUnsuc = gold;
      mis->missionXpTextUnsuc = xp;
      mis->missionDescTextUnsuc = descText;
      main.missionUnsuccessfullReturnMenu = panel;
    }
  }

  auto* sure = hud::panel(s, "missionSurePanel", root, {}, 0);
  hud::sprite(s, "missionSurePanel_back", sure, {}, "panel", {1280, 720}, pg::Color(0.05f, 0.07f, 0.12f, 0.92f));
  hud::label(s, "missionSureText", sure, {0, 80, 0}, "LEAVE THE MISSION?", 36);
  captionedButton(s, "missionSureStay", sure, {-150, -60, 0}, &main, "missionSureQuitClose", "STAY");
  captionedButton(s, "missionSureLeave", sure, {150, -60, 0}, &main, "missionSureQuitCloseLEAVEGAME", "LEAVE");
  sure->setActive(false);
  main.missionSurePanel = sure;
  auto* inGame = s.findIncludingInactive("InGamePanel");
  // The in-match mission text is a child of InGamePanel, so it is visible only while that panel
  // is.
  main.missionEx = hud::panel(s, "missionEx", inGame, {0, 250, 0});
  main.missionExLabel = hud::label(s, "missionExLabel", main.missionEx.get(), {}, "", 24);
}

}  // namespace scenes
