// The carry games on one walled square: "Chicken" (figures fetch chickens and
// bring them to a boat) and "Basketball" (figures fetch balls and shoot them
// in a basket). Each corner holds a seat's "boatTrigger_<Colour>", which is
// also where its bot carries to and where the thrown-out item appears.
#include <array>
#include <string>

#include "match/GameController.h"
#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"
#include "scenes/prefabs/Hoop.h"

namespace scenes::arena {

namespace {

constexpr float kHalf = 9.5f;
// Seat corners (Blue north-east … as the other figure arenas), boats in the same corners.
constexpr std::array<pg::Vec3, 4> kCorner{{{7, 0, 7}, {-7, 0, 7}, {7, 0, -7}, {-7, 0, -7}}};
constexpr std::array<float, 4> kYaw{-135, 135, -45, 45};
constexpr std::array<pg::Vec3, 6> kItemSpots{
    {{0, 0, 0}, {3, 0, 3}, {-3, 0, 3}, {3, 0, -3}, {-3, 0, -3}, {0, 0, 5}}};
// Heavy enough that the bots' force of 500 runs and does not fly.
constexpr float kFigureMass = 20;

void buildArena(pg::Scene& s, pg::Color floorColour) {
  auto* floor = buildWall(s, "CarryFloor", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, floorColour);
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  const pg::Color wall(0.45f, 0.4f, 0.35f);
  buildWall(s, "wallCollider_", {kHalf + 0.25f, 0.6f, 0}, {0.5f, 1.2f, 2 * kHalf + 1}, wall);
  buildWall(s, "wallCollider_", {-kHalf - 0.25f, 0.6f, 0}, {0.5f, 1.2f, 2 * kHalf + 1}, wall);
  buildWall(s, "wallCollider_", {0, 0.6f, kHalf + 0.25f}, {2 * kHalf, 1.2f, 0.5f}, wall);
  buildWall(s, "wallCollider_", {0, 0.6f, -kHalf - 0.25f}, {2 * kHalf, 1.2f, 0.5f}, wall);
  buildBoxTrigger(s, "ColSphere", {0, 2, 0}, {2 * kHalf + 2, 8, 2 * kHalf + 2});
}

// An item ("Chicken_" or "BasketballBalls_") with its component marked as an item.
template <class C>
pg::GameObject* buildItem(pg::Scene& s, const char* name, const char* tag, pg::Vec3 at, pg::Color colour,
                          pg::GameObject* parent = nullptr) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Sphere, name, parent,
                                {.position = at + pg::Vec3{0, 0.4f, 0}, .scale = {0.8f, 0.8f, 0.8f}, .color = colour});
  o->tag = tag;
  o->setLayer(22);
  o->addComponent<pg::SphereCollider>();
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(0.5f);
  rb->setDrag(1);
  auto* c = o->addComponent<C>();
  c->isThisChicken = true;
  c->m_Rigidbody = rb;
  return o;
}

template <class C>
std::array<C*, 4> buildCarryGame(pg::Scene& s, const char* game, const char* itemName, const char* itemTag,
                                 pg::Color itemColour, std::array<pg::Ref<C>, 4> game::GameController::*quartet,
                                 pg::Color floorColour) {
  auto& gc = buildFigureStage(s, {{0, 18.5f, -15}, {50, 0, 0}});
  std::array<C*, 4> figures{};
  buildArena(s, floorColour);
  auto* shelf = s.create("CarryTemplates");
  shelf->transform().setPosition({0, -60, 0});
  std::array<pg::Ref<pg::GameObject>, 4> boats{}, templates{};
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* boat = buildBoxTrigger(s, ("boatTrigger_" + std::string(seat.name)).c_str(), kCorner[i] * 1.1f + pg::Vec3{0, 1, 0},
                                 {3, 2, 3});
    pg::createPrimitive(s, pg::PrimitiveType::Disc, "BoatMark", boat,
                        {.position = {0, -0.98f, 0}, .scale = {3, 1, 3}, .color = seat.rgb});
    boats[i] = boat;
    auto* tpl = buildItem<C>(s, itemName, itemTag, {0, 0, 0}, seat.rgb, shelf);
    tpl->setActive(false);
    templates[i] = tpl;
  }
  auto* itemTemplate = buildItem<C>(s, itemName, itemTag, {0, 0, 0}, itemColour, shelf);
  itemTemplate->setActive(false);
  std::vector<pg::Ref<pg::GameObject>> spots;
  for (const auto& p : kItemSpots) {
    auto* spot = s.create("ItemSpot");
    spot->transform().setPosition(p + pg::Vec3{0, 0.4f, 0});
    spots.emplace_back(spot);
    buildItem<C>(s, itemName, itemTag, p, itemColour);
  }
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* figure = buildFigure<C>(s, gc, game, seat, kCorner[i], kYaw[i]);
    // The stick sits in the seat's corner; its button goes beside it, toward the middle, not over it.
    auto* button = buildSeatButton(s, gc, *figure, seat);
    button->transform().setLocalPosition({seat.index % 2 == 1 ? -330.0f : 330.0f, seat.index <= 2 ? -130.0f : 130.0f, 0});
    button->transform().setLocalScale({0.75f, 0.75f, 1});
    (gc.*quartet)[i] = figure;
    figures[i] = figure;
    figure->m_Rigidbody->setMass(kFigureMass);
    figure->soccerPlayerForceFactor = 500;
    figure->Joystick = s.find(seat.joystickObjectName());
    figure->redScorePoint = boats[1];
    figure->greenScorePoint = boats[2];
    figure->yellowScorePoint = boats[3];
    figure->releasePoints = boats;
    figure->releaseTemplates = templates;
    figure->itemTemplate = itemTemplate;
    figure->itemSpots = spots;
    auto* bag = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "thisMoneyBag", &figure->gameObject(),
                                    {.position = {0, 1.3f, 0.3f}, .scale = {0.6f, 0.6f, 0.6f}, .color = itemColour});
    bag->setActive(false);
    figure->thisMoneyBag = bag;
  }
  return figures;
}

// The court's painted lines over the wooden floor.
void buildCourtLines(pg::Scene& s) {
  const pg::Color line(0.97f, 0.97f, 0.95f);
  constexpr float y = 0.01f, w = 0.15f, edge = kHalf - 0.8f;
  auto paint = [&](const char* name, pg::Vec3 at, pg::Vec3 size) {
    pg::createPrimitive(s, pg::PrimitiveType::Box, name, nullptr,
                        {.position = at + pg::Vec3(0, y, 0), .scale = size, .color = line, .shading = pg::Shading::Unlit});
  };
  paint("CourtLine", {0, 0, 0}, {2 * edge, 0.01f, w});
  paint("CourtLine", {0, 0, edge}, {2 * edge, 0.01f, w});
  paint("CourtLine", {0, 0, -edge}, {2 * edge, 0.01f, w});
  paint("CourtLine", {edge, 0, 0}, {w, 0.01f, 2 * edge});
  paint("CourtLine", {-edge, 0, 0}, {w, 0.01f, 2 * edge});
  pg::createPrimitive(s, pg::PrimitiveType::Disc, "CourtCircle", nullptr,
                      {.position = {0, y + 0.002f, 0}, .scale = {4.4f, 1, 4.4f}, .color = line, .shading = pg::Shading::Unlit});
  pg::createPrimitive(s, pg::PrimitiveType::Disc, "CourtCircleInside", nullptr,
                      {.position = {0, y + 0.004f, 0}, .scale = {4.1f, 1, 4.1f}, .color = pg::Color(0.85f, 0.45f, 0.2f)});
}

}  // namespace

void buildChickenScene(pg::Scene& s) {
  buildCarryGame<game::ChickenController>(s, "Chicken", "Chicken_", "Chickens_", pg::Color(1, 1, 1),
                                          &game::GameController::Chicken_C, pg::Color(0.55f, 0.7f, 0.5f));
}

void buildBasketballScene(pg::Scene& s) {
  const auto figures = buildCarryGame<game::BasketballController>(
      s, "Basketball", "BasketballBalls_", "BasketballBalls_", pg::Color(0.95f, 0.5f, 0.1f),
      &game::GameController::Basketball_C, pg::Color(0.78f, 0.55f, 0.32f));
  buildCourtLines(s);
  // Each seat's ball marker over its corner, shown while its figure holds a ball.
  std::array<pg::GameObject*, 4> indicators{};
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* o = pg::createPrimitive(s, pg::PrimitiveType::Sphere, std::string(seat.lower) + "ScoreIndicator", nullptr,
                                  {.position = kCorner[i] * 1.1f + pg::Vec3{0, 4.6f, 0}, .scale = {0.7f, 0.7f, 0.7f},
                                   .color = seat.rgb, .shading = pg::Shading::Unlit});
    o->setActive(false);
    indicators[i] = o;
  }
  // A hoop over each seat's basket, its post in the corner behind it; it
  // hangs on the basket's trigger, so an absent seat's leaves with it.
  constexpr float kReach = 1.4f;
  for (const auto& seat : game::seats()) {
    const pg::Vec3 basket = kCorner[static_cast<size_t>(seat.index - 1)] * 1.1f;
    const pg::Vec3 out = glm::normalize(basket);
    auto* hoop = buildHoop(s, "Hoop_" + std::string(seat.name), basket + out * kReach, -out, kReach, {.trim = seat.rgb});
    if (auto* boat = s.find("boatTrigger_" + std::string(seat.name))) hoop->transform().setParent(&boat->transform(), true);
  }
  for (auto* f : figures) {
    f->blueScoreIndicator = indicators[0];
    f->redScoreIndicator = indicators[1];
    f->greenScoreIndicator = indicators[2];
    f->yellowScoreIndicator = indicators[3];
  }
}

}  // namespace scenes::arena
