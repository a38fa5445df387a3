// The eight objective arenas: one walled yard with a boat in each corner, and
// per game what its figures pick up and where they bring it. The figures are
// "Steal_1" … "Steal_4"; the game type picks the rules.
#include <array>
#include <string>

#include "arena/StealController.h"
#include "arena/seedSourceController.h"
#include "arena/woodenController.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "outfits/inGameCustomization.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "ragdoll/rescueGuyController.h"
#include "scenes/arena/FigureArena.h"
#include "scenes/prefabs/SeatCameraRig.h"
#include "scenes/prefabs/UniformTextures.h"
#include "traffic/TrafficScenery.h"
#include "traffic/carRoam.h"

namespace scenes::arena {

namespace {

using game::StealController;

// The yard covers the balloon box (x -116…0, z -120…-65) and the firewood box (x -111…5, z -137…-86).
constexpr pg::Vec3 kCentre{-56, 0, -101};
// Half extents, so the yard runs from x -121 to 9 and z -143 to -59. Both boxes above fit inside
// with at least 4 to spare; moving the centre or shrinking these needs that checked again.
constexpr float kHalfX = 65, kHalfZ = 42;
// Boats in the corners, Blue … Yellow; the figures start in front of their own.
constexpr std::array<pg::Vec3, 4> kBoats{{{-111, 0, -69}, {-1, 0, -69}, {-111, 0, -133}, {-1, 0, -133}}};
// Indexed by seat index minus one, like kBoats and kYaws. Each start lies 11 in x and 9 in z from
// its boat towards the middle. The boat trigger reaches only 6 and 5 from its centre, so nobody
// starts inside their own.
constexpr std::array<pg::Vec3, 4> kStarts{{{-100, 0, -78}, {-12, 0, -78}, {-100, 0, -124}, {-12, 0, -124}}};
// Each yaw faces the figure towards the yard's middle: yaw 90 looks along +x, so Blue's 135 looks
// along +x and -z from the corner at low x and high z.
constexpr std::array<float, 4> kYaws{135, -135, 45, -45};

// What buildStealYard hands to the game builders. The figures are stored by seat index minus one,
// and later loops dereference all four, so the seat list has to supply each index from 1 to 4.
struct Yard {
  game::GameController* gc;
  std::array<StealController*, 4> figures;
};

// Scales the three colour channels and leaves alpha alone, so a dimmed colour keeps its opacity.
pg::Color dim(pg::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Makes the visible shape and adds no collider; callers that want something solid add a
// BoxCollider themselves. With a parent, the position is an offset from that parent.
pg::GameObject* box(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at, pg::Vec3 size,
                    pg::Color c) {
  return pg::createPrimitive(s, pg::PrimitiveType::Box, name, parent, {.position = at, .scale = size, .color = c});
}

// Where the traffic of these arenas comes in (cars "car_Right", "car_Left", "car_Body").
// The street's six lanes run along z in two bands of three, between each side's
// start column and the bus in the middle of the yard.
void placeStreetLanes(pg::Scene& s) {
  // The lanes sit 22, 25 and 28 either side of the centre at x -56. From a start at x -100 or x
  // -12 the nearest lane is 16 away, so neither side has the shorter crossing.
  game::traffic::placeStreetTraffic(s, kCentre, {-84, -81, -78, -34, -31, -28}, 50);
}

void buildYard(pg::Scene& s) {
  buildWalledFloor(s, "StealFloor", kCentre, kHalfX, kHalfZ, 1, 3, pg::Color(0.55f, 0.7f, 0.45f),
                   pg::Color(0.5f, 0.47f, 0.44f));
}

void buildBoats(pg::Scene& s) {
  for (const auto& seat : game::seats()) {
    const pg::Vec3 at = kBoats[static_cast<size_t>(seat.index - 1)];
    // The trigger's name is built from the seat's name, and buildStealYard finds the boats again
    // by these exact names. Its centre is raised by 1 and it is 4 high, so it spans y -1 to 3 and
    // takes in figures standing on the floor.
    auto* trigger = buildBoxTrigger(s, ("boatTrigger_" + std::string(seat.name)).c_str(), at + pg::Vec3{0, 1, 0},
                                    {12, 4, 10});
    // The offset of -0.9 undoes most of the trigger's raised centre: the hull sits at y 0.1 and
    // shows as a low slab from -0.1 to 0.3.
    box(s, "boatHull", trigger, {0, -0.9f, 0}, {12, 0.4f, 10}, dim(seat.rgb, 0.8f));
  }
}

// The restaurant uses this for two matching sets: the dishes on a figure's load and the order
// signs above its chef. They start hidden, and the caller must keep the returned pointer to show
// one later.
pg::GameObject* hiddenDish(pg::Scene& s, const char* name, pg::GameObject* parent, pg::Vec3 at, pg::Color c) {
  auto* o = box(s, name, parent, at, {0.55f, 0.45f, 0.55f}, c);
  o->setActive(false);
  return o;
}

// A hidden child shown while the figure carries.
pg::GameObject* buildLoad(pg::Scene& s, StealController& f, pg::Color c) {
  // This is where thisMoneyBag gets assigned. The balloon and seed games build no load, so code
  // shared by the games can't count on this object there. The pointer is also returned because
  // some games hang dishes or a renderer on it.
  auto* load = box(s, "thisMoneyBag", &f.gameObject(), {0, 1.3f, 0}, {0.7f, 0.5f, 0.7f}, c);
  load->setActive(false);
  f.thisMoneyBag = load;
  return load;
}

// Common first step of the eight games: stage, yard, boats, then figures with their text and score
// points. A game builder adds its own objects to the result. The force factor is 50 except in the
// restaurant, which passes 65.
Yard buildStealYard(pg::Scene& s, float forceFactor) {
  Yard y{};
  // The camera stands 95 up and 70 towards +z, looking back along -z. Pitched down 55 degrees, its
  // axis meets the floor about 66.5 ahead (95 / tan 55), some 3.5 short of the yard's centre.
  auto& gc = buildFigureStage(s, {kCentre + pg::Vec3{0, 95, 70}, {55, 180, 0}});
  y.gc = &gc;
  buildYard(s);
  // Has to run before the score points are set at the end of this function, since those are looked
  // up by the trigger names made here.
  buildBoats(s);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* f = buildFigure<StealController>(s, gc, "Steal", seat, kStarts[i], kYaws[i]);
    f->soccerPlayerForceFactor = forceFactor;
    auto* hud = s.create("HudText", &f->gameObject());
    auto* text = hud->addComponent<game::ColliderDisplayText>();
    text->target = &f->gameObject();
    // The lookup includes inactive objects, so the template can stay switched off in the scene and
    // still be found.
    text->textTemplate = s.findIncludingInactive("floatingTextTemplate");
    gc.Steal_C[i] = f;
    y.figures[i] = f;
  }
  // Each bot brings its load to its own boat.
  for (auto* f : y.figures) {
    // The four figures get the same three boats, whatever their own colour; Blue's trigger is not
    // handed out here. The names must match what buildBoats composes from the seat names.
    f->redScorePoint = s.find("boatTrigger_Red");
    f->greenScorePoint = s.find("boatTrigger_Green");
    f->yellowScorePoint = s.find("boatTrigger_Yellow");
  }
  return y;
}

// For games where the whole field heads for one object. The restaurant sets this field per seat
// instead, and the balloon, seed and camping games leave it alone.
void targetCash(const Yard& y, pg::GameObject* target) {
  for (auto* f : y.figures) f->thisPlayer_TargetCash = target;
}

// --- the eight games ----------------------------------------------------------------------------------

void buildStealGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  auto* bag = box(s, "Bag", nullptr, kCentre + pg::Vec3{0, 0.6f, 0}, {1.6f, 1.2f, 1.6f}, pg::Color(0.85f, 0.7f, 0.2f));
  bag->addComponent<pg::BoxCollider>();
  targetCash(y, bag);
  for (auto* f : y.figures) buildLoad(s, *f, pg::Color(0.85f, 0.7f, 0.2f));
  // The two shuttling vehicles cross the yard between the bag and the boats, one
  // on each side: the run to the bag and back is a road to cross, and a figure
  // they hit loses its load.
  auto* roam = game::traffic::placeBackgroundCars(s, kCentre + pg::Vec3{22, 0, 65}, kCentre + pg::Vec3{-22, 0, -65});
  for (auto* car : {roam->arac1.get(), roam->arac2.get()}) {
    auto* hit = car->addComponent<pg::BoxCollider>();
    // As a trigger the box reports the overlap without shoving the figure. It spans 0.1 to 1.7
    // above the car's origin, which keeps it off the floor.
    hit->isTrigger = true;
    hit->center = {0, 0.9f, 0};
    hit->size = {2.2f, 1.6f, 5};
  }
}

void buildStreetGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  // The bus waits in the middle of the yard, its doors all round: every start
  // corner is as far from it and crosses three lanes of traffic to get there.
  auto* bus = s.create("exitBus");
  // The bus root is an empty object without scale of its own, so the parts below can be given in
  // plain yard units around it.
  bus->transform().setPosition(kCentre);
  box(s, "busModel", bus, {0, 2, 0}, {14, 4, 5}, pg::Color(0.95f, 0.75f, 0.1f));
  box(s, "4Flashers", bus, {0, 4.3f, 0}, {14.2f, 0.4f, 5.2f}, pg::Color(1, 0.5f, 0));
  box(s, "BackLights", bus, {7.05f, 1, 0}, {0.2f, 0.6f, 4}, pg::Color(0.9f, 0.1f, 0.1f));
  // One unit larger than the 14 by 5 model on each side, so a figure can board from any direction
  // by reaching the bus's edge.
  auto* board = buildBoxTrigger(s, "busBody", bus->transform().position() + pg::Vec3{0, 1, 0}, {16, 3, 7});
  // The trigger was placed in world coordinates, so true keeps that pose while it joins the bus.
  // Taken as a local offset, the centre would count twice and put it at x -112.
  board->transform().setParent(&bus->transform(), true);
  // The target is the boarding trigger, not the bus root.
  targetCash(y, board);
  for (auto* f : y.figures) buildLoad(s, *f, pg::Color(0.85f, 0.7f, 0.2f));
  placeStreetLanes(s);
}

void buildGiftPackGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  auto* gift = buildBoxTrigger(s, "Bag", kCentre + pg::Vec3{0, 1, 0}, {3, 3, 3});
  box(s, "Pack", gift, {0, -0.2f, 0}, {1.4f, 1.4f, 1.4f}, pg::Color(0.9f, 0.2f, 0.5f));
  // Only the first figure receives the pack here; the others know the same object as their target.
  // The wood templates and the desk displays are likewise given to the first figure alone.
  y.figures[0]->mainGiftPack = gift;
  targetCash(y, gift);
  for (auto* f : y.figures) buildLoad(s, *f, pg::Color(0.9f, 0.2f, 0.5f));
  game::traffic::placeGiftPackTraffic(s, kCentre);
}

// The firewood or balloon copied by the spawner: a trigger to pop, or a log to pick up.
pg::GameObject* buildWoodTemplate(pg::Scene& s, bool balloon) {
  // The original waits inactive 40 below the floor, out of sight and reach. A copy inherits that
  // position and state, so whoever spawns one has to place it and switch it on.
  auto* wood = s.create(balloon ? "BalloonTemplate" : "FireWoodTemplate");
  wood->transform().setPosition({0, -40, 0});
  wood->addComponent<game::woodenController>();
  auto* c = wood->addComponent<pg::BoxCollider>();
  if (balloon) {
    c->size = {3, 5, 3};
    c->isTrigger = true;
    static constexpr std::array<pg::Color, 4> kLooks{pg::Color(0.95f, 0.2f, 0.2f), pg::Color(0.2f, 0.5f, 0.95f),
                                                     pg::Color(0.95f, 0.85f, 0.2f), pg::Color(0.6f, 0.3f, 0.9f)};
    for (size_t i = 0; i < kLooks.size(); ++i) {
      auto* look = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "SC_Balloon_0" + std::to_string(i + 1), wood,
                                       {.position = {0, 2.2f, 0}, .scale = {1.8f, 2.2f, 1.8f}, .color = kLooks[i]});
      // The four looks share one position and size, so they are told apart by renderer: with all
      // off here, enabling one gives the balloon its colour, while enabling two would draw them
      // over each other.
      look->getComponent<pg::MeshRenderer>()->setEnabled(false);
    }
  } else {
    // isTrigger is left unset, so unlike the balloon the log is a solid body.
    c->size = {2.4f, 1.2f, 1.2f};
    box(s, "log", wood, {0, 0.5f, 0}, {2.4f, 0.6f, 0.6f}, pg::Color(0.5f, 0.3f, 0.15f));
  }
  wood->setActive(false);
  return wood;
}

void buildPopABalloonGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  y.figures[0]->woodTemplate = buildWoodTemplate(s, true);
  auto* smoke = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "FX_Explosion_Smoke", nullptr,
                                    {.position = {0, -40, 0}, .scale = {2.5f, 2.5f, 2.5f},
                                     .color = pg::Color(0.9f, 0.9f, 0.9f, 0.6f), .shading = pg::Shading::Transparent});
  smoke->setActive(false);
  // The figures share a single hidden smoke object rather than owning one each.
  for (auto* f : y.figures) f->FX_Explosion_Smoke = smoke;
}

void buildWreckedShipGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  auto& gc = *y.gc;
  assignUniformTextures(*gc.gameObject().addComponent<game::inGameCustomization>());
  auto* wreck = box(s, "Bag", nullptr, kCentre + pg::Vec3{0, 1.5f, 0}, {8, 3, 4}, pg::Color(0.4f, 0.3f, 0.25f));
  wreck->addComponent<pg::BoxCollider>();
  targetCash(y, wreck);
  std::vector<pg::Ref<pg::GameObject>> people;
  for (int i = 0; i < 10; ++i) {
    auto* person = s.create("RescueGuy_" + std::to_string(i + 1));
    person->tag = "RescueGuys_";
    // The ten stand in a row one unit apart, from x -60.5 to -51.5. Their y is 1.5 + 1.6 = 3.1,
    // just above the wreck's top at 3.
    person->transform().setPosition(wreck->transform().position() + pg::Vec3{-4.5f + i, 1.6f, 0});
    person->addComponent<game::rescueGuyController>();
    auto* body = pg::createPrimitive(s, pg::PrimitiveType::Capsule, "SC_Character_WeightLifter", person,
                                     {.scale = {0.5f, 0.6f, 0.5f}, .color = pg::Color(1, 0.8f, 0.6f)});
    body->addComponent<pg::SkinnedMeshRenderer>();
    people.push_back(person);
  }
  for (auto* f : y.figures) {
    // Each figure's list refers to the same ten people, so a change to one person is seen by all
    // four.
    f->RescueGuys_ = people;
    auto* heli = s.create("small_heli_Model", &f->gameObject());
    heli->transform().setLocalPosition({0, 10, 0});
    box(s, "cabin", heli, {0, 0, 0}, {1.4f, 1, 2.2f}, pg::Color(0.3f, 0.3f, 0.35f));
    box(s, "rotor_main", heli, {0, 0.65f, 0}, {3.5f, 0.08f, 0.3f}, pg::Color(0.15f, 0.15f, 0.15f));
    box(s, "rotor_tail", heli, {0, 0.2f, -1.5f}, {0.08f, 0.8f, 0.2f}, pg::Color(0.15f, 0.15f, 0.15f));
    auto* engineSound = s.create("helicopterEngine", &f->gameObject());
    engineSound->addComponent<pg::AudioSource>();
    auto* carried = buildLoad(s, *f, pg::Color(1, 0.8f, 0.6f));
    carried->addComponent<pg::SkinnedMeshRenderer>();
    // The same object as thisMoneyBag, held in a second field; hiding or showing it through either
    // affects both.
    f->thisMoneyBagRescue = carried;
  }
}

void buildSeedGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  auto* plant = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "PlantTemplate", nullptr,
                                    {.position = {0, -40, 0}, .scale = {1.2f, 5, 1.2f},
                                     .color = pg::Color(0.2f, 0.65f, 0.2f)});
  plant->setActive(false);
  // Despite the field's name this is the hidden plant template, not one of the "SeedSource"
  // triggers built below.
  for (auto* f : y.figures) f->thisSeedSource = plant;
  // Two rows of sources across the yard.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i) {
      // Columns run from x -101 (i = 0) to x -11 (i = 5) in steps of 18, and the rows lie at z
      // -115 and -87, giving twelve sources placed evenly about the centre.
      const pg::Vec3 at = kCentre + pg::Vec3{-45.0f + 18.0f * static_cast<float>(i), 1, row == 0 ? -14.0f : 14.0f};
      auto* seed = buildBoxTrigger(s, "SeedSource", at, {3, 3, 3});
      seed->tag = "seedSources_";
      seed->addComponent<game::seedSourceController>();
      box(s, "mound", seed, {0, -0.8f, 0}, {2, 0.5f, 2}, pg::Color(0.45f, 0.3f, 0.2f));
    }
}

void buildRestaurantGame(pg::Scene& s) {
  auto y = buildStealYard(s, 65);
  static constexpr std::array<const char*, 3> kDesks{"Desk_1", "Desk_2", "Desk_3"};
  static constexpr std::array<pg::Color, 3> kDishColours{pg::Color(0.85f, 0.4f, 0.2f), pg::Color(0.6f, 0.4f, 0.2f),
                                                         pg::Color(0.95f, 0.8f, 0.3f)};
  std::array<pg::GameObject*, 3> desks{};
  // The desks' big dishes and digits exist once for the scene, and the first figure holds them.
  auto* shared = y.figures[0];
  for (size_t d = 0; d < kDesks.size(); ++d) {
    // Desks stand at x -76, -56 and -36. The index d also selects the dish colour and the display
    // fields, so hot dog, burger, pizza must keep this order throughout.
    auto* desk = box(s, kDesks[d], nullptr, kCentre + pg::Vec3{-20.0f + 20.0f * static_cast<float>(d), 0.75f, 0},
                     {5, 1.5f, 3}, pg::Color(0.7f, 0.7f, 0.72f));
    desk->addComponent<pg::BoxCollider>();
    desks[d] = desk;
    auto* big = box(s, "BigDish", desk, {0, 1.1f, 0}, {0.4f, 0.4f, 0.4f}, kDishColours[d]);
    // A reference, so the writes below land in the figure's own array instead of a copy.
    auto& digits = d == 0 ? shared->Big_HotDogNumbers : d == 1 ? shared->Big_BurgerNumbers : shared->Big_PizzaNumbers;
    for (size_t k = 0; k < digits.size(); ++k) {
      // Slots run opposite to the names: slot 0 holds "digit_3" with width 0.6 and slot 2 holds
      // "digit_1" with width 0.2. The arrays must not exceed three entries: k = 3 would give zero
      // width, and beyond that the unsigned 3 - k wraps round.
      auto* digit = box(s, "digit_" + std::to_string(3 - k), desk, {0, 1.6f, 0}, {0.2f * static_cast<float>(3 - k), 0.3f, 0.1f},
                        pg::Color::white());
      digit->setActive(false);
      digits[k] = digit;
    }
    (d == 0 ? shared->Big_HotDog : d == 1 ? shared->Big_Burger : shared->Big_Pizza) = big;
  }
  for (auto* f : y.figures) {
    // The seat comes from the last character of the figure's name: "Steal_3" gives '3' - '0' = 3.
    // The result is dereferenced at once, so the name must end in one valid seat digit. Blue,
    // index 1, gets no desk below.
    const game::Seat& seat = *game::seatByIndex(f->gameObject().name.back() - '0');
    // Red fetches hot dogs, Green burgers, Yellow pizzas.
    if (seat.index >= 2) f->thisPlayer_TargetCash = desks[static_cast<size_t>(seat.index - 2)];
    auto* load = buildLoad(s, *f, pg::Color(0.9f, 0.9f, 0.9f));
    f->thisMoneyBag_HotDog = hiddenDish(s, "HotDog", load, {0, 0.4f, 0}, kDishColours[0]);
    f->thisMoneyBag_Burger = hiddenDish(s, "Burger", load, {0, 0.4f, 0}, kDishColours[1]);
    f->thisMoneyBag_Pizza = hiddenDish(s, "Pizza", load, {0, 0.4f, 0}, kDishColours[2]);
    // The chef stands at the seat's boat and shows the order over it.
    auto* chef = pg::createPrimitive(s, pg::PrimitiveType::Capsule, "Chef_" + std::string(seat.name), nullptr,
                                     {.position = kBoats[static_cast<size_t>(seat.index - 1)] + pg::Vec3{0, 1.5f, 0},
                                      .scale = {1, 1.5f, 1}, .color = pg::Color::white()});
    auto* chefText = s.create("chefHud", chef);
    auto* text = chefText->addComponent<game::ColliderDisplayText>();
    text->target = chef;
    text->textTemplate = s.findIncludingInactive("floatingTextTemplate");
    f->thisChefHudObj = chefText;
    // Uses the same colours as the dishes on the load, so an order can be matched to what a figure
    // carries by eye.
    f->thisDummyHotDog = hiddenDish(s, "orderHotDog", chef, {0, 1.2f, 0}, kDishColours[0]);
    f->thisDummyBurger = hiddenDish(s, "orderBurger", chef, {0, 1.2f, 0}, kDishColours[1]);
    f->thisDummyPizza = hiddenDish(s, "orderPizza", chef, {0, 1.2f, 0}, kDishColours[2]);
  }
}

void buildCampingGame(pg::Scene& s) {
  auto y = buildStealYard(s, 50);
  y.figures[0]->woodTemplate = buildWoodTemplate(s, false);
  std::array<pg::GameObject*, 4> fires{};
  for (const auto& seat : game::seats()) {
    // The fire's own scale is small; its holder sizes it for the yard.
    auto* holder = s.create("campfire_" + std::string(seat.name));
    holder->transform().setPosition(kBoats[static_cast<size_t>(seat.index - 1)]);
    holder->transform().setLocalScale(pg::Vec3(6));
    // Under the holder's scale of 6 the fire comes out about 1.77 across (6 x 0.2943328) and 1.8
    // above the boat's position (6 x 0.3).
    fires[static_cast<size_t>(seat.index - 1)] =
        pg::createPrimitive(s, pg::PrimitiveType::Sphere, "woodFireParticle_" + std::string(seat.name), holder,
                            {.position = {0, 0.3f, 0}, .scale = pg::Vec3(0.2943328f), .color = pg::Color(1, 0.45f, 0.1f)});
  }
  for (auto* f : y.figures) {
    // Each figure gets all four fires, not just its own. The array follows seat order, so these
    // indexes must stay Blue, Red, Green, Yellow.
    f->woodFireParticle_Blue = fires[0];
    f->woodFireParticle_Red = fires[1];
    f->woodFireParticle_Green = fires[2];
    f->woodFireParticle_Yellow = fires[3];
    buildLoad(s, *f, pg::Color(0.5f, 0.3f, 0.15f));
  }
}

}  // namespace

void registerStealArenas(pg::Engine& engine) {
  auto& scenes = engine.scenes();
  // The yard is far too big for a fixed view to show its figures: the camera follows them.
  auto add = [&scenes](const char* name, void (*build)(pg::Scene&)) {
    // The lambda outlives this call, so it copies the name and the function pointer. The name is
    // copied as a pointer only: pass string literals, since a temporary string's characters would
    // be gone by the time the scene is built.
    scenes.registerScene(name, [name, build](pg::Scene& s) {
      build(s);
      // Comes after build, because the figures to follow must already exist.
      followFiguresWithCamera(s, name);
    });
  };
  add("Steal", buildStealGame);
  add("Street", buildStreetGame);
  add("GiftPack", buildGiftPackGame);
  add("PopABalloon", buildPopABalloonGame);
  add("WreckedShip", buildWreckedShipGame);
  add("Seed", buildSeedGame);
  add("Restaurant", buildRestaurantGame);
  add("Camping", buildCampingGame);
}

}  // namespace scenes::arena
