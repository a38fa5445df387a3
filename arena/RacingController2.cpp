/*
 * Runs one car seat in three games, asking variant() whenever it matters rather than storing the
 * answer. Trigger contacts count laps, set the parking flags or lead to pickUp() and dropOff(),
 * while update() turns a full set of flags into a parking score. Points go to the match through
 * racingGameRound(). The car returned by blueCar() holds the state the seats share, so other cars
 * use its score lock, waiting count and remembered drop points instead of their own. Bots steer by
 * nextCheckpointObj, which these same steps point at the parking spot, a waiting person or a drop
 * point.
 */
#include "arena/RacingController2.h"

#include <algorithm>
#include <limits>

#include "match/GameController.h"
#include "outfits/inGameCustomization.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/rescueGuyController.h"

namespace game {

namespace {

using Variant = RacingController2::Variant;

// The number of "parkedTrigger<i>", 0 for any other name.
int parkedNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "parkedTrigger";
  // The bare prefix without digits also gives 0, which callers treat as no trigger.
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  int n = 0;
  for (size_t i = kPrefix.size(); i < name.size(); ++i) {
    // The bound is tested before the multiplication, so n never passes 10009 and a long run of
    // digits cannot overflow. "parkedTrigger12" takes n from 0 to 1 to 12.
    if (name[i] < '0' || name[i] > '9' || n > 1000) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// Per seat, Blue to Yellow: the colour's drop points and the one in use, on "Racing_1".
constexpr std::array<RacingController2::ObjectList RacingController2::*, 4> kDropPoints{
    &RacingController2::BlueDropPoints, &RacingController2::RedDropPoints, &RacingController2::GreenDropPoints,
    &RacingController2::YellowDropPoints};
// Same seat order as kDropPoints: both tables are indexed by seat index minus one, so a change of
// order in one must be made in the other.
constexpr std::array<pg::Ref<pg::GameObject> RacingController2::*, 4> kLastDropPoint{
    &RacingController2::lastBlueDropPoint, &RacingController2::lastRedDropPoint,
    &RacingController2::lastGreenDropPoint, &RacingController2::lastYellowDropPoint};

constexpr pg::Color kSignWhite{1, 1, 1, 1};
constexpr pg::Color kSignYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// The table is built once, on the first call, from the vehicle's own entries plus these.
// dropOffArrowIndicatorNum needs no entry because it is started from its routine object, with
// arguments.
const pg::RoutineTable* RacingController2::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = vehicleRoutines();
    t.push_back(pg::entry("startParkDestination", &RacingController2::startParkDestination));
    t.push_back(pg::entry("startParkDestinationNum", &RacingController2::startParkDestinationNum));
    t.push_back(pg::entry("parkTriggerGaveScoreReset", &RacingController2::parkTriggerGaveScoreReset));
    t.push_back(pg::entry("parkTriggerGaveScoreResetNum", &RacingController2::parkTriggerGaveScoreResetNum));
    t.push_back(pg::entry("findNextParkingDestinationStart", &RacingController2::findNextParkingDestinationStart));
    t.push_back(pg::entry("findNextParkingDestination", &RacingController2::findNextParkingDestination));
    t.push_back(pg::entry("parkHereSignNum", &RacingController2::parkHereSignNum));
    t.push_back(pg::entry("canThisCarApplyForceNum", &RacingController2::canThisCarApplyForceNum));
    return t;
  }();
  return &table;
}

// A missing match controller counts as None, so callers can compare the result without testing
// gm() first.
Variant RacingController2::variant() const {
  auto* g = gm();
  if (!g) return Variant::None;
  if (g->gameType == "Racing") return Variant::Racing;
  if (g->gameType == "Parking") return Variant::Parking;
  if (g->gameType == "Taxi") return Variant::Taxi;
  return Variant::None;
}

// Seat indices start at 1 and Race_C at 0, hence the minus one. The result is null without a
// match, for an unknown colour, or when the slot holds no RacingController2, so each caller has to
// test it.
RacingController2* RacingController2::car(const std::string& colour) const {
  auto* g = gm();
  const Seat* s = seatByName(colour);
  if (!g || !s) return nullptr;
  return dynamic_cast<RacingController2*>(g->Race_C[static_cast<size_t>(s->index - 1)].get());
}

RacingController2* RacingController2::blueCar() const { return car("Blue"); }

// The enabled box collider is what marks a person as waiting. Null, or an object lacking either
// component, counts as not waiting.
bool RacingController2::isWaiting(const pg::GameObject* person) {
  if (!person || !person->getComponent<rescueGuyController>()) return false;
  auto* box = person->getComponent<pg::BoxCollider>();
  return box && box->enabled();
}

// --- start --------------------------------------------------------------------------------------------

void RacingController2::start() {
  FigureVehicle::start();
  auto* g = gm();
  switch (variant()) {
    case Variant::Racing: aimAt(0); break;
    case Variant::Taxi: {
      // Bots take their force from their routine; people drive at 19.
      if ((g && g->playerCount != 1) || tankName == "Racing_1") soccerPlayerForceFactor = 19;
      // Only this car gathers the people, and it clears the list first so that a repeated start
      // cannot enter anyone twice. The waiting count begins at the list's size and pickUp() lowers
      // it from there.
      if (tankName == "Racing_1") {
        RescueGuys_.clear();
        for (auto* person : scene().findAllWithTag("RescueGuys_")) RescueGuys_.emplace_back(person);
        totalRescueGuyCount = static_cast<int>(RescueGuys_.size());
      }
      auto* outfits = g && g->IGCustomization ? g->IGCustomization.get() : scene().findComponent<inGameCustomization>();
      if (outfits)
        for (auto& person : RescueGuys_) outfits->rescueFormChanger(person.get());
      // Just the first target: botTarget() replaces it as soon as this person is no longer
      // waiting.
      if (tankName == "Racing_2") nextCheckpointObj = firstRescueGuyForTaxiAI;
      break;
    }
    default: break;
  }
  std::fill(parkedTrigger.begin(), parkedTrigger.end(), false);
}

// --- per frame: the parking test --------------------------------------------------------------------------

void RacingController2::update() {
  FigureVehicle::update();
  if (variant() != Variant::Parking) return;
  auto* g = gm();
  if (!g || !g->GAMESTARTED_) return;
  // The spot's first move and the signs' pulse start with the match.
  if (tankName == "Racing_1" && !parkingStarted_) {
    // Set before the two starts, so later frames pass this block by and the spot gets its opening
    // move once.
    parkingStarted_ = true;
    startParkDestination();
    startCoroutine("parkHereSignNum");
  }
  if (!gameOver()) parkingScoreTest();
}

// Runs each frame on every Parking car: the flags tested are the car's own, the lock and the spot
// are those of the blue car. With the default twelve flags, eleven set ones score nothing.
void RacingController2::parkingScoreTest() {
  auto* blue = blueCar();
  if (!blue) return;
  // all_of is true for an empty range, so without the size test a car with no flags would count as
  // parked.
  const bool inside = !parkedTrigger.empty() && std::all_of(parkedTrigger.begin(), parkedTrigger.end(),
                                                              [](bool b) { return b; });
  // The lock is set inside the reset's first step, so a second car in the same frame does not score.
  if (inside && blue->canParkTriggerGaveScore) {
    blue->parkTriggerGaveScoreReset();
    if (auto* g = gm()) g->racingGameRound(thisPlayerColor);
  }
  // The spot is one object that gets moved about, so a bot aiming at it follows each move without
  // being told.
  nextCheckpointObj = blue->parkHereObj;
}

void RacingController2::parkTriggerGaveScoreReset() { startCoroutine("parkTriggerGaveScoreResetNum"); }

// Closes the score lock for 1.5 s and shows the white marker in place of the green one for that
// time. The work before the first wait must stay there, since parkingScoreTest() relies on the
// lock being closed on return.
pg::Routine RacingController2::parkTriggerGaveScoreResetNum() {
  if (tankName != "Racing_1") co_return;
  canParkTriggerGaveScore = false;
  if (auto* o = ParkHereChildWhite.get()) o->setActive(true);
  if (auto* o = ParkHereChildGreen.get()) o->setActive(false);
  co_await pg::wait(1.5f);
  if (auto* o = ParkHereChildWhite.get()) o->setActive(false);
  if (auto* o = ParkHereChildGreen.get()) o->setActive(true);
  canParkTriggerGaveScore = true;
  findNextParkingDestination();
}

void RacingController2::findNextParkingDestination() {
  auto* spot = parkHereObj.get();
  if (tankName != "Racing_1" || !spot) return;
  // Another place than the current one: a spot drawn where it stands would score its parked car again.
  const pg::Vec3 here = spot->transform().position();
  // Empty entries and all places within 0.01 of the spot are left out. With thirteen separate
  // places and the spot on one of them, twelve remain and the draw gives 0 to 11.
  std::vector<pg::GameObject*> elsewhere;
  for (auto& d : possibleParkDestinations)
    if (auto* o = d.get(); o && glm::length(o->transform().position() - here) > 0.01f) elsewhere.push_back(o);
  if (elsewhere.empty()) {
    pg::logLine(gameObject().name, ": no other parking place to move the spot to");
    return;
  }
  const int pick = random().range(0, static_cast<int>(elsewhere.size()));
  spot->transform().setPosition(elsewhere[static_cast<size_t>(pick)]->transform().position());
}

void RacingController2::startParkDestination() { startCoroutine("startParkDestinationNum"); }

pg::Routine RacingController2::startParkDestinationNum() {
  co_await pg::wait(1.0f);
  findNextParkingDestinationStart();
}

void RacingController2::findNextParkingDestinationStart() {
  auto* spot = parkHereObj.get();
  if (tankName != "Racing_1" || !spot) return;
  // The first place is entry 2 or entry 12, at even odds, so the list needs thirteen entries for
  // both to exist. If the drawn one is absent or empty, the spot stays where it is and a line is
  // logged.
  const size_t i = random().range(0, 2) == 0 ? 2 : 12;
  auto* to = i < possibleParkDestinations.size() ? possibleParkDestinations[i].get() : nullptr;
  if (!to) {
    pg::logLine(gameObject().name, ": no parking place ", i, " for the spot's first move");
    return;
  }
  spot->transform().setPosition(to->transform().position());
}

pg::Routine RacingController2::parkHereSignNum() {
  auto fadeAll = [this](pg::Color to) {
    for (auto& sign : parkHereObjs) {
      auto* o = sign.get();
      auto* r = o ? o->getComponent<pg::MeshRenderer>() : nullptr;
      if (!r) continue;
      // The tween callbacks run later, when the renderer may be gone. They hold a Ref and test it:
      // a lost renderer reads as white and is not written to.
      pg::Ref<pg::MeshRenderer> ref(r);
      pg::Tweens::of(*o).value(
          [ref] { return ref ? ref->material().color : kSignWhite; },
          [ref](pg::Color c) {
            if (auto* m = ref.get()) m->material().color = c;
          },
          to, 1.0f);
    }
  };
  fadeAll(kSignWhite);
  // As long as the fade itself, so the yellow fade does not begin while the white one is still
  // changing the same colours.
  co_await pg::wait(1.0f);
  fadeAll(kSignYellow);
  co_await pg::wait(1.0f);
}

// --- contacts: pushes in Parking and Taxi ------------------------------------------------------------------

void RacingController2::onCollisionEnter(const pg::Collision& c) {
  const Variant v = variant();
  if (v == Variant::None || !localPlay() || !c.gameObject) return;
  // The base handling runs in all three games; the pushes below are for Parking and Taxi alone.
  FigureVehicle::onCollisionEnter(c);
  if (v == Variant::Racing) return;
  // Cars are matched by the exact form of the name: eight characters ending in 1 to 4, so
  // "Racing_10" is not taken for a car.
  const std::string& other = c.gameObject->name;
  if (other == "CarCollider_") {
    sumoHitObjectPlayCollider();
    push(c.rigidbody, 0.25f);
  } else if (other.size() == 8 && other.compare(0, 7, "Racing_") == 0 && other.back() >= '1' && other.back() <= '4') {
    push(c.rigidbody, 1.0f);
  }
}

// Pushes along this car's own heading, not along the line of contact. With the default factor of
// 400 a share of 0.25 gives a force of 100 and a full share 400. A contact without a rigidbody
// returns early and does not use up the push.
void RacingController2::push(pg::Rigidbody* other, float share) {
  if (!canThisCarApplyForce || !other) return;
  startCoroutine("canThisCarApplyForceNum");
  other->addForce(transform().forward() * parkingCarHitForceFactor * share);
}

// Allows one push per second. The flag falls before the first wait, so further contacts during
// that second are ignored.
pg::Routine RacingController2::canThisCarApplyForceNum() {
  canThisCarApplyForce = false;
  co_await pg::wait(1.0f);
  canThisCarApplyForce = true;
}

// --- triggers ---------------------------------------------------------------------------------------

void RacingController2::onTriggerEnter(pg::Collider& other) {
  if (!localPlay()) return;
  const Variant v = variant();
  const std::string& name = other.gameObject().name;
  if (v == Variant::Racing) {
    lapTrigger(name);
    return;
  }
  if (v != Variant::Parking && v != Variant::Taxi) return;
  // Trigger numbers start at 1 and flags at 0: "parkedTrigger3" sets flag 2. Zero and numbers
  // beyond the list are dropped.
  if (const int i = parkedNumber(name); i >= 1 && static_cast<size_t>(i) <= parkedTrigger.size())
    parkedTrigger[static_cast<size_t>(i - 1)] = true;
  if (v != Variant::Taxi) return;
  if (name == "rescueGuy") {
    pickUp(other.gameObject());
    return;
  }
  // The seat passed on is the one named by the trigger, so "boatTrigger_Red" hands over the Red
  // seat whichever car drove in.
  for (const auto& s : seats())
    if (name == "boatTrigger_" + std::string(s.name)) {
      dropOff(s);
      return;
    }
}

// Undoes the flag set on entry. One cleared flag is enough to make the parking test fail.
void RacingController2::onTriggerExit(pg::Collider& other) {
  FigureVehicle::onTriggerExit(other);
  const Variant v = variant();
  if (!localPlay() || (v != Variant::Parking && v != Variant::Taxi)) return;
  if (const int i = parkedNumber(other.gameObject().name); i >= 1 && static_cast<size_t>(i) <= parkedTrigger.size())
    parkedTrigger[static_cast<size_t>(i - 1)] = false;
}

// --- taxi -------------------------------------------------------------------------------------------

void RacingController2::pickUp(pg::GameObject& person) {
  auto* blue = blueCar();
  // Two cars reaching one person in the same step: the second finds nobody waiting.
  if (!blue || blue->totalRescueGuyCount <= 0 || isStealGotMoney || !isWaiting(&person)) return;
  // One passenger per car: the flag blocks further pickups until dropOff() clears it. The count
  // and the call below go to the blue car because the people and drop points are kept there.
  isStealGotMoney = true;
  --blue->totalRescueGuyCount;
  blue->disappearSpecificResueGuy(thisPlayerColor, &person);
  playEffect(customerPickSound, 1.0f);
}

RacingController2::ObjectList* RacingController2::dropPoints(const Seat& s) {
  return &(this->*kDropPoints[static_cast<size_t>(s.index - 1)]);
}

// Points into this object's own fields, so it has to be called on the blue car to reach the shared
// memory.
pg::Ref<pg::GameObject>* RacingController2::rememberedDropPoint(const Seat& s) {
  return &(this->*kLastDropPoint[static_cast<size_t>(s.index - 1)]);
}

// Called on the blue car for whichever colour made the pickup. It takes the person away, switches
// that colour's car to its loaded look, then opens one random drop point and remembers it for
// dropOff().
void RacingController2::disappearSpecificResueGuy(const std::string& colour, pg::GameObject* person) {
  if (auto* r = person ? person->getComponent<rescueGuyController>() : nullptr) r->rescueThis();
  const Seat* s = seatByName(colour);
  if (!s) return;
  if (auto* c = car(colour)) {
    if (auto* o = c->loadedObj.get()) o->setActive(true);
    if (auto* o = c->emptyObj.get()) o->setActive(false);
  }
  ObjectList& points = *dropPoints(*s);
  // No more than the first eight points take part: a list of ten draws from 0 to 7. An empty list
  // skips the draw, and it ends in the log line below just as an empty entry does.
  const int count = std::min(8, static_cast<int>(points.size()));
  auto* drop = count > 0 ? points[static_cast<size_t>(random().range(0, count))].get() : nullptr;
  if (!drop) {
    pg::logLine(gameObject().name, ": no ", colour, " drop point to send the passenger to");
    return;
  }
  drop->setActive(true);
  *rememberedDropPoint(*s) = drop;
  auto* g = gm();
  // In a one-player game the Red car is a bot, so its target changes here from the person to the
  // drop point.
  if (s->index == 2 && g && g->playerCount == 1)
    if (auto* red = car(colour)) red->nextCheckpointObj = drop;
  auto* trigger = drop->transform().find("boatTrigger_" + colour);
  startCoroutine(dropOffArrowIndicatorNum(trigger ? &trigger->gameObject() : nullptr, colour));
}

// Both parameters are taken by value because the routine goes on after its caller has returned,
// when a reference could be dangling.
pg::Routine RacingController2::dropOffArrowIndicatorNum(pg::Ref<pg::GameObject> trigger, std::string colour) {
  auto* c = car(colour);
  auto* arrowTemplate = c ? c->dropOffIndicator.get() : nullptr;
  if (!arrowTemplate || !trigger) co_return;
  auto* copy = scene().instantiate(*arrowTemplate, arrowTemplate->transform().position(), pg::euler(-90, 90, 0));
  copy->transform().setLocalScale({5, 5, 5});
  copy->name = "dropOffIndicator";
  copy->setActive(true);
  const pg::Vec3 to = trigger->transform().position();
  // The arrow flies to a spot at height 5 above the trigger's x and z: a trigger at (2, 0, 7)
  // gives (2, 5, 7). The flight takes as long as the wait below, after which the copy is
  // destroyed.
  pg::Tweens::of(*copy).move(copy->transform(), {to.x, 5, to.z}, 1.0f).ease(pg::Ease::OutCubic);
  pg::Ref<pg::GameObject> arrow(copy);
  co_await pg::wait(1.0f);
  if (auto* o = arrow.get()) scene().destroy(o);
}

// Needs an active, living car with a passenger; a car without one drives through with no effect.
// The round is scored for the colour on the trigger, while the load and the point put away are
// this car's own.
void RacingController2::dropOff(const Seat& at) {
  if (!sumoActive || isStealDead || !isStealGotMoney) return;
  if (auto* g = gm()) g->racingGameRound(std::string(at.name));
  isStealGotMoney = false;
  if (auto* o = loadedObj.get()) o->setActive(false);
  if (auto* o = emptyObj.get()) o->setActive(true);
  const Seat* own = seat();
  auto* blue = blueCar();
  if (own && blue)
    if (auto* point = blue->rememberedDropPoint(*own)->get()) point->setActive(false);
}

// Compares straight-line distances, height included. On a tie the earlier person in the list wins,
// and null means nobody is waiting.
pg::GameObject* RacingController2::nextWaitingPerson() const {
  auto* blue = blueCar();
  if (!blue) return nullptr;
  pg::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& p : blue->RescueGuys_) {
    auto* person = p.get();
    if (!isWaiting(person)) continue;
    const float d = glm::length(person->transform().position() - transform().position());
    if (d < bestDistance) {
      best = person;
      bestDistance = d;
    }
  }
  return best;
}

// --- bot --------------------------------------------------------------------------------------------

const BotTuning* RacingController2::botTuning() const {
  // Static, so the pointers returned below stay valid after the call.
  static constexpr BotTuning kRacing{42, 44, 46, "const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_0_5"};
  static constexpr BotTuning kParking{25, 27.5f, 29, "const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_1_25"};
  static constexpr BotTuning kTaxi{18, 19, 20, "const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_1_25"};
  switch (variant()) {
    case Variant::Racing: return &kRacing;
    case Variant::Parking: return &kParking;
    case Variant::Taxi: return &kTaxi;
    default: return nullptr;
  }
}

bool RacingController2::botDrives() const {
  // In Taxi only the Red car has a driver of its own.
  if (variant() == Variant::Taxi) return isAI() && tankName == "Racing_2";
  return isBotSeat();
}

pg::GameObject* RacingController2::botTarget() {
  // An empty taxi goes for the nearest person still waiting, also after a delivery
  // or when another car took its person first.
  if (variant() == Variant::Taxi && !isStealGotMoney && !isWaiting(nextCheckpointObj.get()))
    if (auto* person = nextWaitingPerson()) nextCheckpointObj = person;
  // A loaded taxi keeps the drop point set at pickup. An empty one keeps its person until that
  // person stops waiting, even if another is nearer by then, and with nobody left the old target
  // stays.
  return nextCheckpointObj.get();
}

void RacingController2::lapCounted() {
  if (auto* g = gm()) g->racingGameRound(thisPlayerColor);
}

}  // namespace game
