/*
 * Creates the online client object and the ladder screens it drives: connecting, nickname
 * registration, login, the online menu, the full leader board and the error panels. The client
 * component is made first because buttons and labels are bound to it as they are built. Panels and
 * labels are handed over by storing them in fields of the client or of `main`, whichever opens or
 * fills them. With the online menu in place, the work passes on to the match panels and then to
 * the World Cup and promotion panels.
 */
#include "scenes/classic_soccer/OnlinePanels.h"

#include <string>

#include "classic_soccer/MainScript.h"
#include "online/ApiClass_.h"
#include "online/SkeletonQelExample.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "scenes/classic_soccer/OnlineMatchPanels.h"
#include "scenes/classic_soccer/WorldCupPanel.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;

const pg::Color kDim{0.05f, 0.07f, 0.12f, 0.92f};
const pg::Color kGreen{0, 1, 0, 1};
const pg::Color kRedButton{0.85f, 0.2f, 0.2f, 1};

// A file-local shorthand for onlineScreen, with the outer panel optional.
pg::GameObject* screen(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                       pg::Vec2 size, pg::GameObject** panelOut = nullptr) {
  return onlineScreen(s, panelName, fadedName, parent, size, panelOut);
}

// Lines of the ladder screens are one row each, never wrapped.
pg::GameObject* wide(pg::GameObject* labelObject, float width = 520) {
  // Expects an object that carries a Label; there is no check. Handing the same object back lets a
  // call wrap the creation of a label and still be assigned to a field in one expression.
  labelObject->getComponent<pg::Label>()->width = width;
  return labelObject;
}

// Returns the button, not the caption, so the call can wrap a new button whose object is then
// stored. The row is 260 wide whatever the button's size.
pg::GameObject* captioned(pg::Scene& s, pg::GameObject* button, const std::string& caption) {
  wide(hud::label(s, button->name + "Label", button, {}, caption, 24, pg::Color(0.1f, 0.1f, 0.15f, 1)), 260);
  return button;
}

void message(pg::Scene& s, pg::GameObject* screen, const char* name, const std::string& text,
             pg::Component* target, const char* okEntry, const char* okName) {
  auto* l = wide(hud::label(s, name, screen, {0, 40, 0}, text, 24), 900);
  // With markup off the message is shown character by character as written.
  l->getComponent<pg::Label>()->markup = false;
  captioned(s, hud::button(s, okName, screen, {0, -70, 0}, "okButton", target, okEntry), "OK");
}

}  // namespace

// The outer panel is what gets activated, the inner one is what fades. The backdrop is a child of
// the inner widget and so fades together with the content that callers add to the returned object.
pg::GameObject* onlineScreen(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                             pg::Vec2 size, pg::GameObject** panelOut) {
  auto* panel = hud::panel(s, panelName, parent);
  auto* faded = hud::panel(s, fadedName, panel, {}, 0);
  auto* backdrop = hud::sprite(s, std::string(fadedName) + "_back", faded, {}, "panel", size, kDim);
  backdrop->getComponent<pg::Sprite>()->raycastTarget = true;
  // From here on the whole screen is inactive, which is why later searches for something inside it
  // use findIncludingInactive.
  panel->setActive(false);
  // A caller that has no use for the outer object may pass null.
  if (panelOut) *panelOut = panel;
  return faded;
}

void buildOnlinePanels(pg::Scene& s, game::MainScript& main, pg::GameObject* onlinePanel, pg::GameObject* menuPanel) {
  // This object holds the client component. `api` is used as button target and field owner
  // throughout the function, so it has to exist before the first widget.
  auto* rootObj = s.create("Online Root");
  auto* api = rootObj->addComponent<game::ApiClass_>();
  rootObj->addComponent<game::SkeletonQelExample>();

  // The way in from the main menu. It hangs on `menuPanel`, outside the online screens, so it
  // stays reachable while they are all off.
  auto* onlineButton = hud::button(s, "onlineButton", menuPanel, {0, 120, 0}, "onlineButton", api, "startFake", {240, 70});
  captioned(s, onlineButton, "ONLINE");

  // --- connecting, registration and login --------------------------------------------------------
  auto* onlineRoot = hud::panel(s, "OnlineRootPanel", onlinePanel);
  // Parent of the connecting and login screens. While it is off neither shows, even if its own
  // panel has been switched on.
  onlineRoot->setActive(false);
  api->OnlineRootPanel = onlineRoot;
  pg::GameObject* connectingPanel = nullptr;
  auto* connecting = screen(s, "ConnectingToserverPanel", "ConnectingToserver", onlineRoot, {1280, 720}, &connectingPanel);
  // The client keeps the outer panel; the label objects below live in the inner, fading one.
  api->ConnectingToserverPanel = connectingPanel;
  api->connectServerLabel =
      wide(hud::label(s, "connectServerLabel", connecting, {0, 0, 0}, "CONNECTING TO SERVER   ", 36), 700);
  api->connecttedServerLabel = hud::label(s, "connecttedServerLabel", connecting, {0, 0, 0}, "CONNECTED!", 36, kGreen);
  // Hidden by transparency and not by deactivation, because it shares its place with the
  // connecting line: one has to be faded out as the other comes in, or they print over each other.
  api->connecttedServerLabel->getComponent<pg::Label>()->alpha = 0;

  // Attached to the outer connecting panel, beside the fading widget and not inside it. Fading the
  // connecting text therefore leaves registration untouched, but switching the connecting panel
  // off hides it.
  auto* registerPanel = hud::panel(s, "RegisterScreenPanel", connectingPanel, {}, 0);
  registerPanel->setActive(false);
  api->RegisterScreenPanel = registerPanel;
  // `main` and `api` both hold this panel, so either may switch it and neither can assume it is
  // the sole one to do so.
  main.firstRegisterScreenPanel = registerPanel;
  auto* reg = hud::panel(s, "RegisterScreen", registerPanel, {}, 0);
  hud::sprite(s, "RegisterScreen_back", reg, {}, "panel", {1280, 720}, kDim)->getComponent<pg::Sprite>()->raycastTarget =
      true;
  wide(hud::label(s, "registerTitle", reg, {0, 200, 0}, "CHOOSE YOUR NICKNAME", 40), 900);
  hud::label(s, "statusregLabel_", reg, {0, 130, 0}, "PLease Enter a Username For Register.", 24);
  // The label was made one line above, but its parent panels are already off, so the search must
  // include inactive objects. It also relies on the name being unique in the scene.
  wide(s.findIncludingInactive("statusregLabel_"), 900);
  auto* field = hud::sprite(s, "nicknameField", reg, {0, 40, 0}, "field", {420, 60}, pg::Color(0.9f, 0.92f, 1, 1));
  field->getComponent<pg::Sprite>()->raycastTarget = true;
  // Typing needs three parts working together: a sprite that takes the touch, the InputField on
  // the same object and a label that shows the text. The limit caps a nickname at 16 characters.
  auto* input = field->addComponent<pg::InputField>();
  input->characterLimit = 16;
  // The hint and the typed nickname share one label, so the field's initial content is
  // kNicknameHint itself. Code reading the label has to tell that hint from a real name.
  auto* typed = wide(hud::label(s, "nicknameText", field, {}, game::kNicknameHint, 28, pg::Color(0.1f, 0.1f, 0.15f, 1)), 400);
  // What a player types must appear as typed, even if it contains characters that markup would
  // interpret.
  typed->getComponent<pg::Label>()->markup = false;
  input->label = typed->getComponent<pg::Label>();
  api->nicknameField = field;
  // The accepted and the refused look occupy the same spot, 0 and -60. Both are active after the
  // build, so one of them has to be switched off for the other to be seen properly.
  api->okButtonGreen =
      captioned(s, hud::button(s, "okButtonGreen", reg, {0, -60, 0}, "okButton", api, "tryRegisterUsername"), "OK");
  // The refused look takes no press.
  api->okButtonRed = hud::sprite(s, "okButtonRed", reg, {0, -60, 0}, "okButton", {180, 70}, kRedButton);
  captioned(s, api->okButtonRed.get(), "OK");
  // The label is a child of the bar, so switching the bar switches both, while the text can be
  // changed through `validLabel` alone.
  auto* bar = hud::panel(s, "validBar", reg, {0, -150, 0}, 0);
  api->validBar = bar;
  api->validLabel = hud::label(s, "validLabel", bar, {}, "CHECKING.", 26, hud::kGold);

  pg::GameObject* loggingPanel = nullptr;
  auto* logging = screen(s, "LoggingScreenPanel", "LoggingScreen", onlineRoot, {1280, 720}, &loggingPanel);
  api->LoggingScreenPanel = loggingPanel;
  wide(hud::label(s, "ldslds", logging, {}, "LOGGING IN   ", 36), 700);

  // --- the online menu: ladder summary and small leader board ----------------------------------------
  pg::GameObject* menuObj = nullptr;
  // The inner name "MultiplayerPanel" is looked up by buildOnlineMatchPanels to attach the play
  // button; renaming it would silently drop that button.
  auto* menu = screen(s, "MuliplayerMenuPanel", "MultiplayerPanel", onlinePanel, {1280, 720}, &menuObj);
  main.MuliplayerMenuPanel = menuObj;
  wide(hud::label(s, "onlineMenuTitle", menu, {0, 300, 0}, "ONLINE LADDER", 40), 700);
  api->myNick = hud::label(s, "myNick", menu, {-380, 220, 0}, "", 32);
  api->myNick->getComponent<pg::Label>()->markup = false;
  // Names and fields are matched by index, so a new entry has to go at the same position in both
  // arrays and the loop bound of 6 has to follow.
  const char* summary[] = {"myWinCount", "myLossCount", "myinfoPoint", "myinfoRanking", "whichSeason", "howManyDaysLeft"};
  pg::Ref<pg::GameObject>* summaryFields[] = {&api->myWinCount, &api->myLossCount, &api->myinfoPoint,
                                              &api->myinfoRanking, &api->whichSeason, &api->howManyDaysLeft};
  // Rows go down in steps of 50 from 160: the season lands at -40, the days left at -90, and the
  // fixed caption at -140 comes one step below them.
  for (int i = 0; i < 6; ++i) *summaryFields[i] = wide(hud::label(s, summary[i], menu, {-380, 160.0f - 50 * i, 0}, "", 26));
  wide(hud::label(s, "daysLeftCaption", menu, {-380, -140, 0}, "DAYS LEFT", 20));
  // Entry i of `nick_` and entry i of `puan_` form one row. Seven rows run from 200 down to -100,
  // clear of the button at -200.
  for (int i = 0; i < 7; ++i) {
    const float y = 200.0f - 50 * i;
    api->nick_.push_back(hud::label(s, "nick_" + std::to_string(i), menu, {180, y, 0}, "", 24));
    api->puan_.push_back(hud::label(s, "puan_" + std::to_string(i), menu, {420, y, 0}, "", 24, hud::kGold));
  }
  captioned(s, hud::button(s, "leaderBoardFullButton", menu, {300, -200, 0}, "leaderBoardButton", &main,
                           "leaderBoardFullMenuIn", {260, 60}), "FULL BOARD");
  // The full qualification matters: a plain `captioned` would pick this file's own helper, not the
  // shared one.
  scenes::classic::captioned(s, hud::button(s, "MultiplayerBackButton", menu, {-580, 320, 0}, "backButton", &main, "MuliplayerMenuOut", {80, 80}), "BACK");

  // --- the full leader board -------------------------------------------------------------------------------
  pg::GameObject* boardObj = nullptr;
  auto* board = screen(s, "leaderBoardFullPanel", "LeaderBoardFull", onlinePanel, {1280, 720}, &boardObj);
  main.leaderBoardFullPanel = boardObj;
  api->LPage = wide(hud::label(s, "LPage", board, {0, 300, 0}, "PAGE", 32), 400);
  // Position, target list and name prefix of a column share one index. Adding a column means
  // extending all three arrays and the inner loop's bound of 5.
  const float columnsX[] = {-420, -220, 60, 240, 400};
  std::vector<pg::Ref<pg::GameObject>>* columns[] = {&api->Lobjs, &api->LNobjs, &api->LSobjs, &api->LWobjs,
                                                    &api->LLobjs};
  const char* columnNames[] = {"Lobjs_", "LNobjs_", "LSobjs_", "LWobjs_", "LLobjs_"};
  // Filled row by row, so index r in each of the five lists belongs to the same board row. Ten
  // rows run from 230 down to -202, above the page buttons at -290. Column 1 gets the wider row of
  // 300 and the loading text.
  for (int row = 0; row < 10; ++row)
    for (int c = 0; c < 5; ++c)
      columns[c]->push_back(wide(hud::label(s, columnNames[c] + std::to_string(row), board,
                                            {columnsX[c], 230.0f - 48 * row, 0}, c == 1 ? "Loading..." : "0", 24),
                                 c == 1 ? 300 : 160));
  captioned(s, hud::button(s, "LeaderBoardPrevButton", board, {-200, -290, 0}, "prevButton", api,
                           "LeaderBoardFullStartPrev", {160, 60}), "PREVIOUS");
  captioned(s, hud::button(s, "LeaderBoardNextButton", board, {200, -290, 0}, "nextButton", api,
                           "LeaderBoardFullStartNext", {160, 60}), "NEXT");
  scenes::classic::captioned(s, hud::button(s, "LeaderBoardFullBackButton", board, {-580, 320, 0}, "backButton", &main, "leaderBoardFullMenuOut",
              {80, 80}), "BACK");

  // --- error panels ------------------------------------------------------------------------------------------
  pg::GameObject* panelObj = nullptr;
  // `panelObj` is reused for the three error panels, so its value has to be copied to `main`
  // before the next screen call overwrites it.
  auto* lost = screen(s, "networkErrorPanelObj", "networkErrorPanel", onlinePanel, {760, 300}, &panelObj);
  main.networkErrorPanelObj = panelObj;
  message(s, lost, "networkErrorText", "The connection to the online ladder was lost.", &main, "connectionErrorFirstOut",
          "networkErrorReloadButton");
  auto* first = screen(s, "firstnetworkErrorPanelObj", "firstnetworkErrorPanel", onlinePanel, {960, 300}, &panelObj);
  main.firstnetworkErrorPanelObj = panelObj;
  message(s, first, "firstnetworkErrorText",
          "The online ladder is not reachable. To play it on this computer, run: partygame --ladder-server", &main,
          "firstconnectionErrorFirstOut", "firstnetworkErrorOkButton");
  auto* server = screen(s, "ServerErrorOccurredObj", "ServerErrorOccurred", onlinePanel, {760, 300}, &panelObj);
  main.ServerErrorOccurredObj = panelObj;
  message(s, server, "ServerErrorOccurredText", "The ladder server did not answer as expected. Please try again.",
          &main, "serverErrorOccurredFirstOut", "ServerErrorOccurredOkButton");

  // Comes after the online menu was built, because the match panels search for it by name.
  buildOnlineMatchPanels(s, main, *api, onlinePanel);
  // The error panels show over whichever ladder screen is open.
  for (auto* errorPanel : {main.networkErrorPanelObj.get(), main.firstnetworkErrorPanelObj.get(),
                           main.ServerErrorOccurredObj.get()})
    if (auto* w = errorPanel->getComponent<pg::Widget>()) w->depth = 10;
  // Gets `menuPanel`, not `onlinePanel`: these panels are reached from the main menu and do not
  // depend on the ladder screens being open.
  buildWorldCupAndPromotion(s, menuPanel);
}

}  // namespace scenes
