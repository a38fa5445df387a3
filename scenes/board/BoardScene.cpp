/*
 * Builds the board scene in code: a walled loop of tiles with one fork, four ragdoll seats, their
 * bots' course, the dice, the chests and the board's screen. The tile tables feed both the
 * pathways and the course, so the two stay in step, while the chests and the walls carry their own
 * coordinates and have to be moved by hand with the tiles. buildBoardScene runs the steps in
 * dependency order: the grounds and paths, the match controller, the seats, then the AdventureGame
 * object, whose references are filled in as each part is made.
 */
#include "scenes/board/BoardScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/Seat.h"
#include "menu/GameTable.h"
#include "modes/AdventureCameraController.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventurePlayerController.h"
#include "modes/BotController.h"
#include "modes/Dice.h"
#include "modes/DiceController.h"
#include "modes/MapTile.h"
#include "modes/MapTileEventTrigger.h"
#include "modes/PathwayController.h"
#include "modes/TestModule.h"
#include "modes/UIController.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ragdoll/APRController.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"
#include "scenes/minigames/MiniGameScenes.h"
#include "scenes/prefabs/HatModels.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/prefabs/RagdollPlayer.h"

namespace scenes {

namespace {

using game::TileType;
using T = TileType;

// A tile's centre on the floor; the height is added by whoever reads it, 0 for the tile and the
// root's height for the bots' node.
struct TileSpot {
  float x, z;
  TileType type;
};

// The loop runs clockwise seen from above: down the right side (-z), through
// the fork, round the bottom, up the left side and across the top back to the
// start. Neighbouring tiles always differ in z, as the bots' followers judge
// arrival by depth alone; from every tile some roll of 1-6 ends on a trophy.
const std::vector<TileSpot> kRunIn{{6.5f, 10, T::standart}, {6.5f, 7, T::key}, {6.5f, 4, T::standart}};
// The branches match tile for tile in number and z (1, then -2), so both cost two steps and meet
// again at the first tile of kRunBack. Only their x and their tile types differ.
const std::vector<TileSpot> kForkOne{{5, 1, T::trophy}, {5, -2, T::standart}};
const std::vector<TileSpot> kForkTwo{{8.5f, 1, T::doubleRoll}, {8.5f, -2, T::key}};
// A lap is 3 + 2 + 14 = 19 tiles. By way of fork one the trophies are steps 4, 9, 14 and 19; by
// way of fork two step 4 is a doubleRoll instead.
const std::vector<TileSpot> kRunBack{
    {6.5f, -5, T::key},       {6.5f, -8.5f, T::standart}, {3, -12, T::kill},      {-1, -13.5f, T::trophy},
    {-5, -12, T::standart},   {-6.5f, -9, T::key},        {-6.5f, -6, T::doubleRoll}, {-6.5f, -3, T::standart},
    {-6.5f, 0, T::trophy},    {-6.5f, 3, T::key},         {-6.5f, 6, T::standart},  {-6.5f, 9, T::kill},
    {-3, 12, T::standart},    {1, 13.5f, T::trophy}};

// Also the spacing of tiles along a straight stretch, so the sizes derived from it in buildTile
// decide which neighbouring volumes overlap.
constexpr float kTileSize = 3;
// Where the seats wait at the start, facing the first tile.
constexpr std::array<pg::Vec3, 4> kStartPad{{{4.6f, 0, 14}, {6, 0, 14}, {7.4f, 0, 14}, {8.8f, 0, 14}}};
// Yaw 180 faces -z, from the pad at z = 14 toward the first tile at z = 10.
constexpr float kStartYaw = 180;
// The camera looks down the board from the +z side; the offset centres the followed seat.
constexpr float kCameraHeight = 16, kCameraPitch = 55;
// About -11.2. The divisor is the tangent of kCameraPitch written out, so a new pitch needs a new
// divisor, or the followed seat drifts off the middle of the view.
const pg::Vec3 kCameraOffset{0, 0, -kCameraHeight / 1.4281480f};  // height / tan(55 degrees)

// The plain tile leaves the switch and takes the light grey at the end, as would any value without
// a case.
pg::Color tileColor(TileType t) {
  switch (t) {
    case T::key: return pg::Color::rgb255(240, 200, 40);
    case T::trophy: return pg::Color::rgb255(80, 200, 230);
    case T::doubleRoll: return pg::Color::rgb255(120, 220, 90);
    case T::kill: return pg::Color::rgb255(200, 50, 50);
    case T::standart: break;
  }
  return pg::Color::rgb255(225, 225, 225);
}

void box(pg::Scene& s, const std::string& name, pg::Vec3 at, pg::Vec3 size, pg::Color color, bool ground = false) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, name, nullptr, {.position = at, .scale = size, .color = color});
  o->addComponent<pg::BoxCollider>();
  // Only boxes passed with ground set go on this layer, so a query limited to it finds the floor
  // and not the walls.
  if (ground) o->setLayer(pg::Layers::nameToLayer("Ground"));
}

// The floor, the outer fence, the block in the middle and the fork's divider.
void buildGrounds(pg::Scene& s) {
  const pg::Color wall = pg::Color(0.40f, 0.43f, 0.50f);
  // The centre at -0.5 with a height of 1 puts the top face at y = 0, the height the tiles and
  // start pads are placed at.
  box(s, "Ground", {0, -0.5f, 0}, {22, 1, 33}, pg::Color(0.55f, 0.62f, 0.55f), true);
  box(s, "BoardFence_East", {10.75f, 1, 0}, {0.5f, 2, 33}, wall);
  box(s, "BoardFence_West", {-10.75f, 1, 0}, {0.5f, 2, 33}, wall);
  box(s, "BoardFence_North", {0, 1, 16.25f}, {22, 2, 0.5f}, wall);
  box(s, "BoardFence_South", {0, 1, -16.25f}, {22, 2, 0.5f}, wall);
  // Fills x from -4.8 to 3.3 and z from -9.8 to 9.8. The nearest tiles end at x = -5 on the left,
  // x = 3.5 at fork one, and z = 10.5 and -10.5 across the top and bottom, so a larger block would
  // cut into the path.
  box(s, "BoardMiddle", {-0.75f, 1, 0}, {8.1f, 2, 19.6f}, pg::Color(0.35f, 0.55f, 0.35f));
  // Covers z from -3.5 to 2.5, the length of both branches, and is 0.3 thick to fit the gap
  // between their tiles, from x = 6.5 to 7.
  box(s, "ForkDivider", {6.75f, 1, -0.5f}, {0.3f, 2, 6}, wall);
}

// Three volumes of different size share the tile's centre: 3.2 wide for leaving, 2.4 for arriving
// and 3 for the lock. Arriving needs the smallest and leaving the largest, so a walker at the edge
// does not flip between the two.
game::MapTile* buildTile(pg::Scene& s, const std::string& name, const TileSpot& spot) {
  auto* tile = s.create(name);
  tile->transform().setPosition({spot.x, 0, spot.z});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "TileFace", tile,
                      {.position = {0, 0.02f, 0}, .scale = {kTileSize - 0.2f, 0.04f, kTileSize - 0.2f},
                       .color = tileColor(spot.type)});
  // The tile's own volume: a walker leaving it closes the tile behind itself.
  auto* own = tile->addComponent<pg::BoxCollider>();
  own->isTrigger = true;
  // Slightly wider than the spacing, so the volumes of tiles 3 apart overlap by 0.2 and a walker
  // enters the next one before leaving this one.
  own->size = {kTileSize + 0.2f, 3, kTileSize + 0.2f};
  own->center = {0, 1.5f, 0};
  auto* mt = tile->addComponent<game::MapTile>();
  mt->type = spot.type;
  // The step counts once the walker is well on the tile.
  auto* volume = s.create("TileTrigger", tile);
  auto* vc = volume->addComponent<pg::BoxCollider>();
  vc->isTrigger = true;
  vc->size = {kTileSize - 0.6f, 3, kTileSize - 0.6f};
  vc->center = {0, 1.5f, 0};
  mt->TriggerScript = volume->addComponent<game::MapTileEventTrigger>();
  auto* lock = s.create("TileLock", tile);
  auto* lc = lock->addComponent<pg::BoxCollider>();
  lc->size = {kTileSize, 3, kTileSize};
  lc->center = {0, 1.5f, 0};
  // Unlike the other two this collider is solid, so it has to start off: switched on, it is a
  // block 3 high that nobody can walk through.
  lc->setEnabled(false);
  mt->lockingCollider = lc;
  return mt;
}

// Keeps the order of the table, which is the walking order. The names carry list, fork and place,
// with fork 0 for a row outside the fork: Tile_1_2_0 is the first tile of the second branch.
std::vector<pg::Ref<game::MapTile>> buildRow(pg::Scene& s, int list, int fork, const std::vector<TileSpot>& spots) {
  std::vector<pg::Ref<game::MapTile>> row;
  for (size_t k = 0; k < spots.size(); ++k)
    row.push_back(buildTile(s, "Tile_" + std::to_string(list) + "_" + std::to_string(fork) + "_" + std::to_string(k),
                            spots[k]));
  return row;
}

game::PathwayController* buildPathways(pg::Scene& s) {
  auto* o = s.create("Pathways");
  auto* paths = o->addComponent<game::PathwayController>();
  game::Pathway first;
  first.tileList = buildRow(s, 0, 0, kRunIn);
  game::Pathway fork;
  // A forked pathway fills forkOne and forkTwo and leaves tileList empty; the other two do the
  // reverse.
  fork.HaveFork = true;
  fork.forkOne = buildRow(s, 1, 1, kForkOne);
  fork.forkTwo = buildRow(s, 1, 2, kForkTwo);
  game::Pathway back;
  back.tileList = buildRow(s, 2, 0, kRunBack);
  // The pathways are copied into the list here, so they must be complete by now; later changes to
  // first, fork or back would not reach the controller.
  paths->pathList = {first, fork, back};
  // Between the start pad and the board's last tile: nobody walks the loop backwards from the start.
  auto* reverse = pg::createPrimitive(s, pg::PrimitiveType::Box, "reverseLock", nullptr,
                                      {.position = {3.2f, 1, 13.8f}, .scale = {0.3f, 2, 4.4f},
                                       .color = pg::Color(0.8f, 0.3f, 0.3f, 0.5f)});
  reverse->addComponent<pg::BoxCollider>();
  // The wall is solid from both sides, and the straight step from the last tile (1, 13.5) to the
  // first (6.5, 10) crosses it at about z = 12.1. Whether a lap can close therefore depends on the
  // state of this object.
  paths->reverseLock = reverse;
  return paths;
}

// The bots' course mirrors the pathways: one node list per pathway, the fork's
// branches as forks 0 and 1, one node per tile, at the standing root's height.
game::WaypointController* buildCourse(pg::Scene& s) {
  auto* courseObject = s.create("BoardCourse");
  auto* course = courseObject->addComponent<game::WaypointController>();
  const float height = ragdollBody().parts[game::apr::Root].center.y;
  // Counts on through all the chains, so the names are unique over the whole course: the run-in
  // takes 0 to 2, the branches 3 to 6, and the run back starts at BoardNode_7.
  int nodes = 0;
  auto chain = [&](game::WaypointNodeList& list, const std::vector<TileSpot>& spots) {
    std::vector<pg::Ref<game::WaypointNode>> out;
    for (const auto& spot : spots) {
      auto* n = s.create("BoardNode_" + std::to_string(nodes++), &list.gameObject());
      // The position is set in world space, so the list object the node hangs under does not shift
      // it.
      n->transform().setPosition({spot.x, height, spot.z});
      out.push_back(n->addComponent<game::WaypointNode>());
    }
    return out;
  };
  auto section = [&](int i) {
    auto* list = s.create("BoardSection_" + std::to_string(i), courseObject)->addComponent<game::WaypointNodeList>();
    // Sections are stored in the order they are made, which must be that of pathList: section i
    // and pathway i describe the same stretch, and node k stands over tile k.
    course->waypoint.push_back(list);
    return list;
  };
  auto* first = section(0);
  first->nodeList = chain(*first, kRunIn);
  auto* fork = section(1);
  fork->HaveFork = true;
  fork->forkCount = 2;
  fork->forkOne = chain(*fork, kForkOne);
  fork->forkTwo = chain(*fork, kForkTwo);
  auto* back = section(2);
  back->nodeList = chain(*back, kRunBack);
  return course;
}

// One controller is built on first use and shared by all eight dice; what differs between dice
// stays in each one's own Animator and Dice.
std::shared_ptr<const pg::AnimatorController> diceAnimation() {
  static const auto controller = [] {
    auto c = std::make_shared<pg::AnimatorController>();
    c->addTrigger("Clicked");
    c->addState({.name = "Idle"});
    pg::AnimatorState roll{.name = "Roll", .length = 0.8f, .loop = false};
    roll.pose = [](pg::Animator& a, float t) {
      // At t = 1 the angles are whole turns, one about x and two about y, so the die comes to rest
      // square with its number facing the camera.
      a.transform().setLocalEulerAngles({360 * t, 720 * t, 0});
    };
    // Sets the rest pose exactly, whatever t the last frame reached.
    roll.onExit = [](pg::Animator& a) { a.transform().setLocalEulerAngles({0, 0, 0}); };
    // The end of the roll is reported from the animation, on the same object as the Animator. Code
    // that waits for finishEvent therefore depends on the Roll state playing through.
    roll.events.push_back({1, [](pg::Animator& a) {
                             if (auto* d = a.gameObject().getComponent<game::Dice>()) d->finishEvent();
                           }});
    c->addState(roll);
    // No from state is named, so the trigger works from any state, and canTransitionToSelf lets a
    // click during a roll start it again.
    c->addTransition({.to = "Roll", .conditions = {{.parameter = "Clicked"}}, .canTransitionToSelf = true});
    c->addTransition({.from = "Roll", .to = "Idle", .exitTime = 1.0f});
    return c;
  }();
  return controller;
}

// With the camera as parent, the position is in the camera's space: z = 8 is eight units in front
// of the lens, wherever the camera moves.
game::Dice* buildDie(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, bool center) {
  auto* die = pg::createPrimitive(s, pg::PrimitiveType::Box, name, parent, {.position = at, .scale = {0.9f, 0.9f, 0.9f}});
  auto* c = die->addComponent<pg::BoxCollider>();
  c->isTrigger = true;
  auto* d = die->addComponent<game::Dice>();
  d->isCenter = center;
  d->diceMeshes.push_back(die->getComponent<pg::MeshRenderer>());
  auto* text = s.create("RollText", die);
  // The camera looks along +z, so the face at -0.5 is the one turned toward it.
  text->transform().setLocalPosition({0, 0, -0.5f});
  auto* mesh = text->addComponent<pg::TextMesh>("1");
  mesh->color = pg::Color::white();
  mesh->fontSize = 40;
  mesh->characterSize = 0.015f;
  d->rollText = mesh;
  die->addComponent<pg::Animator>()->controller = diceAnimation();
  d->_animator = die->getComponent<pg::Animator>();
  // Hidden from the start, after its parts are wired up; whoever needs the die has to activate it.
  die->setActive(false);
  return d;
}

struct Screen {
  game::UIController* ui;
  pg::GameObject* root;
};

pg::GameObject* caption(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                        const std::string& text, int size = 30) {
  auto* o = hud::label(s, name, parent, at, text, size);
  // Wide enough for the longest hint on one line.
  o->getComponent<pg::Label>()->setSize(740, static_cast<float>(size) * 1.4f);
  return o;
}

// Fills the UIController seat by seat. Lists that are pushed to depend on this loop running in
// seat order, while the arrays are indexed by seat directly. Panels shown only at times are built
// complete and then switched off.
void buildScreen(pg::Scene& s, pg::GameObject* root, game::UIController& ui, game::AdventureGameController& board) {
  // Seat panels in the corners of their sticks.
  const std::array<pg::Vec3, 4> corner{{{-520, -290, 0}, {520, -290, 0}, {-520, 290, 0}, {520, 290, 0}}};
  // The controller keeps a separate list per seat; these pointers let the helpers below pick one
  // by seat index.
  std::array<std::vector<pg::Ref<pg::Widget>>*, 4> backgrounds{&ui.player1Backgrounds, &ui.player2Backgrounds,
                                                               &ui.player3Backgrounds, &ui.player4Backgrounds};
  std::array<std::vector<pg::Ref<pg::Label>>*, 4> names{&ui.player1NameTexts, &ui.player2NameTexts,
                                                        &ui.player3NameTexts, &ui.player4NameTexts};
  // Runs four times per seat, so each list ends up as corner panel, turn banner, winner panel and
  // result row. The name labels are added in the same order.
  auto background = [&](int seat, pg::GameObject* parent, pg::Vec2 size) {
    auto* b = hud::sprite(s, "Background", parent, {}, "white", size);
    backgrounds[static_cast<size_t>(seat)]->push_back(b->getComponent<pg::Sprite>());
  };
  auto nameLabel = [&](int seat, pg::GameObject* parent, pg::Vec3 at) {
    auto* l = caption(s, "Name", parent, at, "", 24);
    names[static_cast<size_t>(seat)]->push_back(l->getComponent<pg::Label>());
  };
  auto* turns = hud::panel(s, "PlayerTurns", root);
  auto* winners = hud::panel(s, "Winners", root);
  auto* results = hud::panel(s, "EndResults", root);
  ui.resultUI = results;
  for (int seat = 0; seat < 4; ++seat) {
    const auto i = static_cast<size_t>(seat);
    // On a screen of 1280 by 720, a panel of 220 by 110 at (520, 290) reaches to 630 and 345, just
    // inside the half sizes of 640 and 360.
    auto* p = hud::panel(s, "Player " + std::to_string(seat + 1) + " UI", root, corner[i]);
    background(seat, p, {220, 110});
    nameLabel(seat, p, {0, 32, 0});
    ui.playerKeys[i] = caption(s, "Keys", p, {-60, -10, 0}, "5", 26)->getComponent<pg::Label>();
    ui.playerTrophies[i] = caption(s, "Trophies", p, {10, -10, 0}, "0", 26)->getComponent<pg::Label>();
    ui.playerMoves[i] = caption(s, "Moves", p, {75, -10, 0}, "0", 26)->getComponent<pg::Label>();
    caption(s, "KeysCaption", p, {-60, -38, 0}, "keys", 16);
    caption(s, "TrophiesCaption", p, {10, -38, 0}, "trophies", 16);
    caption(s, "MovesCaption", p, {75, -38, 0}, "moves", 16);
    ui.playerUIs[i] = p;

    auto* turn = hud::panel(s, "Turn_" + std::to_string(seat + 1), turns, {0, 180, 0});
    background(seat, turn, {420, 110});
    nameLabel(seat, turn, {0, 22, 0});
    ui.TurnTexts.push_back(caption(s, "TurnText", turn, {0, -22, 0}, "TURN", 36));
    turn->setActive(false);
    ui.playerTurns[i] = turn;

    auto* win = hud::panel(s, "Winner_" + std::to_string(seat + 1), winners);
    background(seat, win, {560, 300});
    nameLabel(seat, win, {0, 70, 0});
    ui.WinnerTexts.push_back(caption(s, "WinnerText", win, {0, 10, 0}, "WINNER", 56));
    // The button calls its target by method name, so renaming returnToMenu on the controller means
    // changing this string as well. The caption is a separate label laid over the same spot.
    hud::button(s, "boardMenuButton_" + std::to_string(seat + 1), win, {0, -90, 0}, "white", &board, "returnToMenu",
                {200, 60});
    hud::label(s, "MenuText", win, {0, -90, 0}, "MENU", 28, pg::Color::rgb255(40, 40, 40));
    win->setActive(false);
    ui.playerWins[i] = win;

    // Rows sit at y = 120, 40, -40 and -120; at 70 high they leave gaps of 10.
    auto* row = hud::panel(s, "Result_" + std::to_string(seat + 1), results, {0, 120 - 80.0f * seat, 0});
    background(seat, row, {520, 70});
    nameLabel(seat, row, {-120, 0, 0});
    ui.resultTexts[i] = caption(s, "Place", row, {60, 0, 0}, "", 30)->getComponent<pg::Label>();
    ui.keys[i] = caption(s, "Award", row, {180, 0, 0}, "", 30)->getComponent<pg::Label>();
    ui.playerResults[i] = row;
  }
  // Here the whole group is switched off and its rows stay on, while the turn and winner groups
  // stay on and their four children are off. Showing the results takes one switch, showing a turn
  // takes the seat's own.
  results->setActive(false);

  auto* darken = hud::sprite(s, "darken", root, {}, "white", {1280, 720}, pg::Color(0, 0, 0, 0.45f));
  darken->setActive(false);
  ui.darken = darken;
  // A pop-up panel on a plate, its texts in a list the language table fills.
  auto popup = [&](const std::string& name, std::vector<pg::Ref<pg::GameObject>>& texts,
                   std::vector<std::string> lines) {
    auto* p = hud::panel(s, name, root);
    // The plate grows with the text: 150 high for one line, 210 for two and 270 for three.
    hud::sprite(s, "Plate", p, {}, "white", {760, 90.0f + 60 * lines.size()}, pg::Color(0.1f, 0.12f, 0.2f, 0.85f));
    // Texts enter the list in line order, and the first is the large heading. Three lines sit at y
    // = 80, 10 and -60, and a single line at 0.
    for (size_t k = 0; k < lines.size(); ++k)
      texts.push_back(caption(s, name + "_Text" + std::to_string(k + 1), p,
                              {0, 40.0f * (lines.size() - 1) - 70.0f * k, 0}, lines[k], k == 0 ? 48 : 28));
    p->setActive(false);
    return p;
  };
  ui.startPanel = popup("startPanel", ui.startTexts,
                        {"ADVENTURE MODE", "Collect Trophies To Win!", "Collect 30 Keys to Unlock Chests and Earn A Trophy"});
  ui.minigamePopup = popup("minigamePopup", ui.MiniGameTexts, {"MINI GAME", "Win A Minigame to Earn MORE Keys"});
  ui.keyEarn = popup("keyEarn", ui.KeyTexts, {"+3 KEY"});
  ui.trophyEarn = popup("trophyEarn", ui.ThropyEarnedTexts, {"Trophy Earned"});
  ui.rerollEarn = popup("rerollEarn", ui.ReRollTexts, {"Reroll"});
  ui.deathPanel = popup("deathPanel", ui.YouDiedTexts, {"You Died"});
  ui.needMoreKeys = popup("needMoreKeys", ui.NotEnoughKeyTexts, {"NOT ENOUGH KEYS!", "YOU NEED MORE KEYS!"});
}

// Needs all four ragdolls built, since it reads each one's object and root.
void buildOutOfBounds(pg::Scene& s, const std::array<game::APRController*, 4>& seats) {
  auto* o = s.create("OutOffBounds");
  o->transform().setPosition({0, -14, 0});
  auto* c = o->addComponent<pg::BoxCollider>();
  c->isTrigger = true;
  // The slab's top lies at y = -12, far below the floor, and it reaches 150 out to each side, so a
  // body that drops past the board's edge still meets it.
  c->size = {300, 4, 300};
  auto* oob = o->addComponent<game::PlayerOutOfBounds>();
  // Maps seat numbers to the component's colour-named fields; the order has to match the seat
  // indices, here and in the roots below.
  pg::Ref<pg::GameObject>* player[] = {&oob->APR_Player_Blue, &oob->APR_Player_Red, &oob->APR_Player_Green,
                                       &oob->APR_Player_Yellow};
  pg::Ref<pg::GameObject>* root[] = {&oob->APR_Root_Blue, &oob->APR_Root_Red, &oob->APR_Root_Green,
                                     &oob->APR_Root_Yellow};
  for (const auto& seat : game::seats()) {
    auto* point = s.create("ResetPoint" + std::string(seat.name));
    // The point sits 0.3 above the seat's start pad. It is linked to nothing here, so its name is
    // the only way to reach it.
    point->transform().setPosition(kStartPad[static_cast<size_t>(seat.index - 1)] + pg::Vec3(0, 0.3f, 0));
    auto* apr = seats[static_cast<size_t>(seat.index - 1)];
    *player[seat.index - 1] = &apr->gameObject();
    *root[seat.index - 1] = apr->Root;
  }
}

}  // namespace

void buildBoardScene(pg::Scene& s) {
  // Seats walk through each other on the board: only one moves at a time, past the others standing.
  auto& world = s.system<pg::PhysicsWorld>();
  // The pairs include each seat with itself, so the parts on one seat's layer do not collide with
  // each other either.
  for (const auto& a : game::seats())
    for (const auto& b : game::seats()) world.setLayerCollision(a.layer, b.layer, false);

  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  // Comes to about (6, 16, 25.2): 16 above seat 2's pad and 11.2 behind it, so the line of sight
  // at 55 degrees meets the floor at the pad.
  camera->transform().setPosition(kStartPad[1] - kCameraOffset + pg::Vec3(0, kCameraHeight, 0));
  camera->transform().setEulerAngles({kCameraPitch, 180, 0});
  camera->addComponent<pg::Camera>();
  auto* cam = camera->addComponent<game::AdventureCameraController>();
  cam->speed = 1;
  cam->offset = kCameraOffset;
  auto* light = s.create("Directional Light");
  light->transform().setEulerAngles({50, -30, 0});
  light->addComponent<pg::Light>();

  buildGrounds(s);
  auto* paths = buildPathways(s);
  auto* course = buildCourse(s);
  // The match controller as on every map, without a clock: the board ends no game.
  auto* gc = buildMatchController(s, {.name = game::kPartyScene, .clock = false});
  // The board keeps its own screen: the match's clock, gold, level, score bars and seat marks stay off.
  for (const char* name : {"scoreLabels", "tutorialIcons", "failIndicators", "startIndicators",
                           "playerControlButtons", "goldBar", "levelbar_Top"})
    if (auto* o = s.find(name)) o->setActive(false);
  // The clock stays live for the match controller, unseen.
  if (auto* clock = s.find("gameTimerBar"))
    if (auto* w = clock->getComponent<pg::Widget>()) w->alpha = 0;

  // Kept by seat index for the steps after the loop, which tie each ragdoll to its reset point,
  // marker and player controller.
  std::array<game::APRController*, 4> seats{};
  for (const auto& seat : game::seats()) {
    auto* player = buildRagdollPlayer(s, seat, kStartPad[static_cast<size_t>(seat.index - 1)], kStartYaw);
    auto* apr = player->getComponent<game::APRController>();
    seats[static_cast<size_t>(seat.index - 1)] = apr;
    gc->ragdollRef(seat) = apr;
    apr->GC = gc;
    // Board bots walk their course and chase nobody.
    apr->isAroundPlayer_CheckFlag2 = false;
    // The hat point gets a fixed world scale, so hats placed under it come out the same size
    // whatever the scale of the head.
    if (auto* head = apr->Head.get()) {
      auto* hatPoint = s.create("Head", head);
      setWorldScale(hatPoint->transform(), game::kHatPointWorldScale);
    }
    dressSeat(s, *gc, seat, *player, false);
    s.create(std::string(seat.lower) + "Player_Pos_Ref")
        ->transform()
        .setPosition(kStartPad[static_cast<size_t>(seat.index - 1)] + pg::Vec3(0, 0, -4));
  }
  // Has to follow the seat loop, as every entry of seats is read without a check.
  buildOutOfBounds(s, seats);

  // The board's own objects come after the seats, so the seats are set up when the board starts.
  auto* boardObject = s.create("AdventureGame");
  auto* board = boardObject->addComponent<game::AdventureGameController>();
  board->customAudioSource = boardObject->addComponent<pg::AudioSource>();
  boardObject->addComponent<game::TestModule>();
  board->_pathwayController = paths;
  board->_cameraController = cam;

  auto* bots = boardObject->addComponent<game::BotController>();
  board->_botController = bots;
  // Same device as in buildOutOfBounds: seat indices 1 to 4 map to the blue, red, green and yellow
  // fields.
  std::array<pg::Ref<game::WaypointFollower>*, 4> followers{&bots->blueFollower, &bots->redFollower,
                                                            &bots->greenFollower, &bots->yellowFollower};
  for (const auto& seat : game::seats()) {
    auto* apr = seats[static_cast<size_t>(seat.index - 1)];
    auto* marker = s.create(std::string(seat.name) + "BoardMarker");
    // The marker starts where the figure stands, at its root or, without one, at the ragdoll's own
    // position.
    marker->transform().setPosition(apr->Root ? apr->Root->transform().position() : apr->transform().position());
    auto* follower = marker->addComponent<game::WaypointFollower>();
    follower->adventureMode = true;
    follower->putWedgedBotAtMarker = true;
    follower->_waypointController = course;
    // The follower watches the ragdoll's root, and the ragdoll in turn takes the marker as its
    // target. Both links are needed: the follower leads the marker along the course and the bot
    // walks after it.
    follower->followerObject = apr->Root;
    follower->speed = 3;
    apr->thisPlayer_nextTarget = marker;
    *followers[static_cast<size_t>(seat.index - 1)] = follower;

    auto* pc = s.create("AdventurePlayer_" + std::to_string(seat.index))->addComponent<game::AdventurePlayerController>();
    pc->playerNumber = seat.index;
    pc->_controller = apr;
    // The true argument widens the search to inactive children, so a hidden mesh is found as well.
    pc->playerMesh = apr->gameObject().getComponentInChildren<pg::MeshRenderer>(true);
    auto* trigger = s.create("BoardTrigger", apr->Root.get());
    trigger->tag = "Trigger";
    // On the seat's own layer the sphere falls under the collision rule set at the top, so it does
    // not touch other seats' bodies.
    trigger->setLayer(seat.layer);
    auto* sphere = trigger->addComponent<pg::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.4f;
    // Starts switched off; the player controller gets the reference on the next line so that it
    // can be switched on.
    trigger->setActive(false);
    pc->triggerCollider = trigger;
    board->_playerControllers[static_cast<size_t>(seat.index - 1)] = pc;
  }
  // Copied only after the loop above has filled them; any earlier and the course would hold empty
  // references.
  course->redFollower = bots->redFollower;
  course->greenFollower = bots->greenFollower;
  course->yellowFollower = bots->yellowFollower;

  auto* diceObject = s.create("Dice");
  auto* dice = diceObject->addComponent<game::DiceController>();
  board->_diceController = dice;
  // The dice ride with the camera: order dice in the seats' screen corners, turn dice along the bottom.
  const std::array<pg::Vec3, 4> cornerAt{{{-3.2f, -1.6f, 8}, {3.2f, -1.6f, 8}, {-3.2f, 1.6f, 8}, {3.2f, 1.6f, 8}}};
  // Corner dice follow the same seat order as the corner panels of the screen. The centre dice
  // stand at x = -1.8, -0.6, 0.6 and 1.8, which leaves 0.3 between dice 0.9 wide.
  for (const auto& seat : game::seats()) {
    const auto i = static_cast<size_t>(seat.index - 1);
    dice->playerDicesCorner[i] = buildDie(s, "CornerDice_" + std::to_string(seat.index), camera, cornerAt[i], false);
    dice->playerDicesCenter[i] =
        buildDie(s, "CenterDice_" + std::to_string(seat.index), camera, {-1.8f + 1.2f * seat.index - 1.2f, -0.6f, 8}, true);
  }

  // These are the x and z of the four trophy tiles in walking order, starting with fork one,
  // raised to y = 3. They are written out here, so moving a trophy tile in the tables means moving
  // its chest too.
  for (const auto& spot : {pg::Vec3{5, 3, 1}, pg::Vec3{-1, 3, -13.5f}, pg::Vec3{-6.5f, 3, 0}, pg::Vec3{1, 3, 13.5f}})
    board->chests.push_back(pg::createPrimitive(s, pg::PrimitiveType::Box, "Chest_" + std::to_string(board->chests.size() + 1),
                                                nullptr,
                                                {.position = spot, .scale = {1.4f, 1, 1}, .color = pg::Color::rgb255(150, 95, 40)}));

  // The HUD root is looked up by name, so this has to run after the step that creates it.
  auto* uiObject = hud::panel(s, "BoardScreen", s.find("HUD Root"));
  auto* ui = uiObject->addComponent<game::UIController>();
  board->_UIController = ui;
  buildScreen(s, uiObject, *ui, *board);
}

// Registers under the same kPartyScene name that the match controller is given, so the two agree
// on which scene is running.
void registerBoardScene(pg::Engine& engine) {
  engine.scenes().registerScene(game::kPartyEntry.slot, std::string(game::kPartyScene), buildBoardScene);
}

}  // namespace scenes
