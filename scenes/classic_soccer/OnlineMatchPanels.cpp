/*
 * Builds the widgets of an online match in code: the room choice, the search and reveal screen,
 * the end panel with its rematch dialog, and the network dialog. The public function at the bottom
 * first prepares uniforms, then runs one builder per group, hanging the panels side by side under
 * `onlinePanel`. Later game code reaches the result through object fields and lists stored on
 * `main` and `api`, and the buttons reach those two components through entry names passed as
 * strings. Menus that get extra buttons are looked up by name, so they have to exist before the
 * build starts.
 */
#include "scenes/classic_soccer/OnlineMatchPanels.h"

#include <string>

#include "classic_soccer/MainScript.h"
#include "customization/Customization.h"
#include "online/ApiClass_.h"
#include "platform/render/Primitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RendererPicture.h"
#include "platform/ui/Sprite.h"
#include "scenes/classic_soccer/OnlinePanels.h"
#include "scenes/menu/SlotScreenLayout.h"
#include "scenes/classic_soccer/ClassicWidgets.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/prefabs/UniformTextures.h"

namespace scenes {

namespace {

namespace hud = scenes::hud;

const pg::Color kShadow{0, 0, 0, 0.6f};
// The same near-black that OnlinePanels.cpp writes out for its own button captions; keep the two
// alike.
const pg::Color kInk{0.1f, 0.1f, 0.15f, 1};

// Two objects come out of one call. The outer panel, which is switched on and off, goes into
// `panelField`; the inner widget that fades is returned, and content belongs in that one. The
// local pointer is needed because onlineScreen writes to a raw pointer, not to a Ref.
pg::GameObject* dialog(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                       pg::Vec2 size, pg::Ref<pg::GameObject>& panelField) {
  pg::GameObject* panel = nullptr;
  auto* faded = onlineScreen(s, panelName, fadedName, parent, size, &panel);
  panelField = panel;
  return faded;
}

// Wraps hud::label to set the row width as well. A caller whose line is longer than the default
// 420 has to pass its own width, as the titles and dialog lines below do.
pg::GameObject* text(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                     const std::string& value, int size = 26, pg::Color colour = pg::Color::white(),
                     float width = 420) {
  auto* o = hud::label(s, name, parent, at, value, size, colour);
  o->getComponent<pg::Label>()->width = width;
  return o;
}

// A label with its drop shadow, the shadow named with an "S" after it.
void shadowed(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, int size = 26,
              pg::Color colour = pg::Color::white()) {
  // Both labels start empty. Code that later fills `name` must write the same text to the "S"
  // label too, or the shadow stays blank or shows an old value. The offset is three units right
  // and three down, since y grows upwards here.
  text(s, name + "S", parent, at + pg::Vec3(3, -3, 0), "", size, kShadow);
  text(s, name, parent, at, "", size, colour);
}

// `entry` is matched to the target by its text, so the compiler does not notice a misspelt or
// renamed handler. The caption is a child at the button's centre and takes the button's width as
// its row width, so a longer caption needs a larger `size`.
pg::GameObject* captionedButton(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                                pg::Component* target, const char* entry, const std::string& caption,
                                pg::Vec2 size = {260, 70}) {
  auto* b = hud::button(s, name, parent, at, "okButton", target, entry, size);
  text(s, name + "Label", b, {}, caption, 24, kInk, size.x);
  return b;
}

// A figure of the search or end panel, off until shown: its "Base_mesh"
// wears the uniform, and the canvas shows what it wears.
pg::GameObject* figure(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at) {
  auto* f = buildStandingFigure(s, name, parent, at, 0.7f);
  // The result of find is used without a check, so buildStandingFigure has to keep producing a
  // child with exactly this name.
  auto* shirt = &f->transform().find("Base_mesh")->gameObject();
  // The right side of the assignment runs first, so the skinned renderer is already on the object
  // when the picture component is added and pointed at it.
  shirt->addComponent<pg::RendererPicture>()->renderer = shirt->addComponent<pg::SkinnedMeshRenderer>();
  f->setActive(false);
  return f;
}

// Opponents' uniform numbers by candidate position, for the largest reveal of 24.
void seedOpponentUniforms(game::Customization& c) {
  // Emptied first, so that building the scene again replaces the numbers instead of appending
  // another 24.
  c.oppFoundedForms1.clear();
  c.oppFoundedForms2.clear();
  for (int i = 0; i < 24; ++i) {
    // The numbers are fixed, not random, and the modulo keeps them within 0 to kUniformCount - 1.
    // Position 0 gives 3 and 5, position 1 gives 10 and 16 before wrapping. The differing steps, 7
    // and 11, keep the two lists from running in parallel. Both lists must stay equally long,
    // because one position describes a pair.
    c.oppFoundedForms1.push_back((7 * i + 3) % kUniformCount);
    c.oppFoundedForms2.push_back((11 * i + 5) % kUniformCount);
  }
}

void buildRooms(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel) {
  // "MultiplayerPanel" is the inner widget of the online menu, whose outer panel is off at this
  // point, so an ordinary search for active objects would not do. Without that menu the play
  // button is skipped and the rooms are still built.
  if (auto* menu = s.findIncludingInactive("MultiplayerPanel"))
    captionedButton(s, "findMatchButton", menu, {-300, -200, 0}, &main, "openRoomsButtonIn", "PLAY A MATCH");
  auto* rooms = dialog(s, "joinRoomPanelObj", "joinRoomPanel", onlinePanel, {1280, 720}, main.joinRoomPanelObj);
  text(s, "joinRoomTitle", rooms, {0, 280, 0}, "CHOOSE A ROOM", 40, pg::Color::white(), 700);
  // One row of the room table. The member pointer names the ApiClass_ field that receives the
  // room's counter label, which lets a single loop fill three separately named fields.
  struct RoomButton {
    const char* button;
    const char* entry;
    const char* caption;
    pg::Ref<pg::GameObject> game::ApiClass_::*count;
  };
  const RoomButton buttons[] = {
      {"mpRoom1Button", "mpRoom_1", "ROOM 1: 100 GOLD", &game::ApiClass_::ONLINECOUNT_1},
      {"mpRoom2Button", "mpRoom_2", "ROOM 2: 350 GOLD", &game::ApiClass_::ONLINECOUNT_2},
      {"mpRoom3Button", "mpRoom_3", "ROOM 3: 1000 GOLD", &game::ApiClass_::ONLINECOUNT_3},
  };
  for (int i = 0; i < 3; ++i) {
    // Spreads the rooms evenly around the centre: -380, 0 and 380. With buttons 320 wide this
    // leaves gaps of 60.
    const float x = -380.0f + 380 * i;
    // A room press goes to `api`, while opening and closing the room screen goes to `main`.
    captionedButton(s, buttons[i].button, rooms, {x, 40, 0}, &api, buttons[i].entry, buttons[i].caption, {320, 90});
    api.*buttons[i].count =
        text(s, "ONLINECOUNT_" + std::to_string(i + 1), rooms, {x, -50, 0}, "0 Online", 26, hud::kGold, 300);
  }
  scenes::classic::captioned(s, hud::button(s, "joinRoomBackButton", rooms, {-580, 320, 0}, "backButton", &main, "openRoomsButtonOut", {80, 80}), "BACK");
}

void buildSearch(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel) {
  auto* search = dialog(s, "startingMultiplayerMatchObj", "startingMultiplayerMatch", onlinePanel, {1280, 720},
                        main.startingMultiplayerMatchObj);
  hud::sprite(s, "startingMultiplayerMatchBackground_", search, {0, 0, 0}, "panel", {1200, 640});
  shadowed(s, "searchingPlayer_mp", search, {0, 280, 0}, 40);
  // Blue is built first and on the left. The order matters beyond the layout, because the figures
  // are appended to a list as they are made.
  for (bool blue : {true, false}) {
    const std::string side = blue ? "Blue" : "Red";
    const float x = blue ? -320.0f : 320.0f;
    shadowed(s, side + "NickSearchingPlayer_mp", search, {x, 120, 0}, 34);
    shadowed(s, side + "Rank_mp", search, {x, 60, 0}, 28, hud::kGold);
    // Places the two figures 80 units to either side of the team's centre: blue at -400 and -240,
    // red at 240 and 400. `dummiesForMP` therefore runs Blue 1, Blue 2, Red 1, Red 2, and code
    // that indexes it depends on that order.
    for (int k = 1; k <= 2; ++k)
      api.dummiesForMP.push_back(figure(s, "mp" + side + "Player" + std::to_string(k) + "Dummy", search,
                                        {x + (k == 1 ? -80.0f : 80.0f), -150, 0}));
  }
  text(s, "versusLabel", search, {0, 100, 0}, "VS", 48, hud::kGold, 200);
}

void buildEnd(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel) {
  // Made directly with hud::panel and not through dialog(), so the steps onlineScreen would do, a
  // backdrop that takes touches and the initial switch-off, are done by hand below.
  auto* end = hud::panel(s, "MultiEndGamePanel", onlinePanel, {}, 0);
  main.MultiEndGamePanel = end;
  hud::sprite(s, "EndMultiplayerMatchBackground_", end, {}, "panel", {1200, 640})
      ->getComponent<pg::Sprite>()
      ->raycastTarget = true;
  shadowed(s, "MpEndStatusText_", end, {0, 270, 0}, 60);
  for (bool left : {true, false}) {
    const std::string side = left ? "Left" : "Right";
    const float x = left ? -320.0f : 320.0f;
    // The scores stand closer to the middle than the names: 320 * 0.4 puts them at -128 and 128,
    // and a row width of 160 keeps the two apart.
    text(s, side + "LastStatusEndMatch", end, {x * 0.4f, 150, 0}, "0", 72, pg::Color::white(), 160);
    shadowed(s, "EndMulti" + side + "NickSearchingPlayer_mp", end, {x, 60, 0}, 32);
    shadowed(s, "EndMulti" + side + "Rank_mp", end, {x, 10, 0}, 28, hud::kGold);
  }
  captionedButton(s, "MultiGoNextMatchButton", end, {-300, -250, 0}, &main, "MultiGoNextMatch", "NEXT MATCH");
  captionedButton(s, "MultiEndsOutButton", end, {0, -250, 0}, &main, "MultiEnds_OutFunction", "LEAVE");
  // The button object is kept on `api`, although its press is handled by `main`; renaming either
  // side means looking at both classes.
  api.RematchRequestButton =
      captionedButton(s, "RematchRequestButton", end, {300, -250, 0}, &main, "RematchRequestMenuIn", "REMATCH");
  // Objects can still be added while the panel is off. The figures below are also off
  // individually, so opening the panel does not by itself show them.
  end->setActive(false);
  // The end panel's figures: the left pair is the blue team's.
  struct EndFigure {
    const char* name;
    pg::Ref<pg::GameObject> game::ApiClass_::*field;
    float x;
  };
  // The x positions repeat those of the search screen, -320 and 320 with 80 to either side, so a
  // player's figure stands in the same column on both screens.
  const EndFigure figures[] = {{"endDummyBlue1", &game::ApiClass_::endDummyBlue1, -400},
                               {"endDummyBlue2", &game::ApiClass_::endDummyBlue2, -240},
                               {"endDummyRed1", &game::ApiClass_::endDummyRed1, 240},
                               {"endDummyRed2", &game::ApiClass_::endDummyRed2, 400}};
  // Each figure is reachable in two ways, by its named field on `api` and by its position in
  // `main.dummiesForMPEnd`. Both refer to the same object, so the table's order has to stay blue
  // 1, blue 2, red 1, red 2.
  for (const EndFigure& f : figures) {
    auto* o = figure(s, f.name, end, {f.x, -120, 0});
    api.*f.field = o;
    main.dummiesForMPEnd.push_back(o);
  }

  // Its parent is `onlinePanel`, not the end panel, so the dialog can be shown or hidden
  // independently of the panel it was asked from.
  auto* rematch = dialog(s, "MultiRematchRequestPanel", "RematchRequestPanel", onlinePanel, {760, 320},
                         main.MultiRematchRequestPanel);
  api.RematchRequestLabel = text(s, "RematchRequestLabel", rematch, {0, 60, 0}, "", 28, pg::Color::white(), 700);
  api.RematchRequestCounter = text(s, "RematchRequestCounter", rematch, {0, -10, 0}, "", 40, hud::kGold);
  // The result line sits at 30, between the request at 60 and the counter at -10. All three start
  // empty, so an opened dialog shows nothing but its button until they are filled.
  api.RematchResultLabel = text(s, "RematchResultLabel", rematch, {0, 30, 0}, "", 28, pg::Color::white(), 700);
  api.RematchRequestBackButton = scenes::classic::captioned(s, hud::button(s, "RematchRequestBackButton", rematch, {0, -100, 0}, "backButton", &api,
                                             "RematchRequestCanceledButton", {80, 80}), "BACK");
}

// Follows the rematch dialog's layout line for line: message at 60, result at 30, counter at -10
// and the back button at -100. The labels are 860 wide, which leaves 20 units on either side of
// the 900 wide backdrop.
void buildNetworkDialog(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel) {
  auto* net = dialog(s, "netProblemDetectedPanel", "netProblemDetected", onlinePanel, {900, 320},
                     main.netProblemDetectedPanel);
  api.netProblemDetectedLabel = text(s, "netProblemDetectedLabel", net, {0, 60, 0}, "", 28, pg::Color::white(), 860);
  api.netProblemDetectedCounter = text(s, "netProblemDetectedCounter", net, {0, -10, 0}, "", 40, hud::kGold);
  api.netProblemResultLabel = text(s, "netProblemResultLabel", net, {0, 30, 0}, "", 28, pg::Color::white(), 860);
  api.netProblemDetectedBackButton = scenes::classic::captioned(s, hud::button(s, "netProblemDetectedBackButton", net, {0, -100, 0}, "backButton",
                                                 &api, "netProblemBackButton", {80, 80}), "BACK");
}

}  // namespace

// Has to run after the online menu, the match players and the exit question exist, since it finds
// them by name. Whatever is not found is skipped without a message, and so is the uniform setup
// when `main` has no Customization beside it; the panels themselves are built regardless.
void buildOnlineMatchPanels(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel) {
  if (auto* c = main.gameObject().getComponent<game::Customization>()) {
    assignUniformTextures(*c);
    seedOpponentUniforms(*c);
  }
  // The match players wear their uniforms over the torso.
  for (const char* player : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"})
    if (auto* p = s.findIncludingInactive(player))
      pg::createPrimitive(s, pg::PrimitiveType::Box, "Base_mesh", p,
                          {.position = {0, 1.2f, 0}, .scale = {0.74f, 0.6f, 0.48f}, .color = pg::Color::white()});
  // The four builders do not read each other's fields; what they share is the parent and the two
  // components they register with.
  buildRooms(s, main, api, onlinePanel);
  buildSearch(s, main, api, onlinePanel);
  buildEnd(s, main, api, onlinePanel);
  buildNetworkDialog(s, main, api, onlinePanel);
  // Leaving an online match asks first; yes reports it as lost.
  if (auto* leave = s.findIncludingInactive("areyousureexit"))
    captionedButton(s, "areyousureexitYesButton", leave, {-260, -80, 0}, &main, "quitInMultiplayerGame", "LEAVE",
                    {220, 70});
}

}  // namespace scenes
