// The objective arena figure: set-up per variant, the mover, pick-ups,
// deliveries, deaths and respawns, and the figure's sounds.
#include <array>
#include <string_view>

#include "arena/StealController.h"
#include "arena/FigureReferee.h"
#include "arena/seedSourceController.h"
#include "arena/woodenController.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/Seat.h"
#include "outfits/inGameCustomization.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/rescueGuyController.h"

namespace game {

namespace {

// Scene types in which this object is a figure. For other types variant() returns an empty string,
// and that switches off the mover and the contact handlers.
constexpr std::array<std::string_view, 8> kVariants{"Steal",       "Street", "GiftPack",   "PopABalloon",
                                                    "WreckedShip", "Seed",   "Restaurant", "Camping"};

// "Steal_1" … "Steal_4".
bool isSeatFigure(const std::string& name) {
  // The length test keeps out longer names such as "Steal_12", and the digit test keeps out
  // "Steal_5".
  return name.size() == 7 && name.compare(0, 6, "Steal_") == 0 && name[6] >= '1' && name[6] <= '4';
}

void setShown(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

// Hides only the mesh. The object stays active, unlike with setShown.
void setMeshShown(pg::GameObject* o, bool on) {
  if (!o) return;
  if (auto* r = o->getComponent<pg::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

// --- small reads ---------------------------------------------------------------------------------

std::string StealController::variant() const {
  auto* g = gm();
  if (!g) return {};
  for (auto v : kVariants)
    if (g->gameType == v) return g->gameType;
  return {};
}

StealController* StealController::shared() const {
  auto* g = gm();
  auto* first = g ? g->Steal_C[0].get() : nullptr;
  // Without a first figure each figure falls back on its own fields, so callers never get null.
  return first ? first : const_cast<StealController*>(this);
}

std::string StealController::nameColour() const {
  if (!isSeatFigure(gameObject().name)) return {};
  // The last character is the seat index: "Steal_3" gives 3, which is Green. Other names return an
  // empty string above, and point() ignores that.
  return std::string(seatByIndex(gameObject().name[6] - '0')->name);
}

// Returns a reference, so chefOrder can store through it. It picks a field of this figure, not of
// the shared one, and indexes outside 2 to 4 land on Blue.
int& StealController::chefMealType(int seatIndex) {
  switch (seatIndex) {
    case 2: return chefRedMealType;
    case 3: return chefGreenMealType;
    case 4: return chefYellowMealType;
    default: return chefBlueMealType;
  }
}

pg::GameObject* StealController::ownScorePoint() const {
  switch (seatNumber()) {
    case 2: return redScorePoint.get();
    case 3: return greenScorePoint.get();
    case 4: return yellowScorePoint.get();
    // Seat 1 has no score point here. steerToward ignores null, so the stick keys would keep their
    // last values.
    default: return nullptr;
  }
}

// --- start ------------------------------------------------------------------------------------------

void StealController::startObjective() {
  // Sets the figure up for its variant. Work that must happen once per scene is tied to "Steal_1",
  // the rest runs on all figures.
  const std::string v = variant();
  const bool first = gameObject().name == "Steal_1";
  auto* g = gm();
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {0, 0};
  if (v == "Street") {
    if (first) {
      exitBus = scene().find("exitBus");
      _4Flashers = scene().find("4Flashers");
      _BackLights = scene().find("BackLights");
      startCoroutine("exitBusLights");
    }
    // The other figures need the bus as well, because whichever one boards it moves it through its
    // own reference.
    exitBus = scene().find("exitBus");
  }
  // Each figure runs its own timer and scores only while it holds the pack.
  if (v == "GiftPack") startCoroutine("giftPackPointNum");
  // The figure keeps the scene's model until a respawn rebuilds it.
  SumoStartPosition = SumoLastPosition = transform().position();
  SumoStartRotation = transform().rotation();
  if (!m_Rigidbody) m_Rigidbody = gameObject().getComponent<pg::Rigidbody>();
  // The scene's model: the seat's figure, or in WreckedShip the helicopter it already carries.
  if (v != "WreckedShip" && !lastCreatedDummySumo) buildModel();
  if (v == "PopABalloon" && first) {
    // Reset on each start, so the spawner begins with its opening delay again.
    prefs().setInt("woodSpawnerStartInit", 0);
    startCoroutine("spawnWoods");
  }
  // PopABalloon's spawner serves the campfires too: nothing else would bring firewood.
  if (v == "Camping" && first) {
    prefs().setInt("woodSpawnerStartInit", 0);
    startCoroutine("spawnWoods");
  }
  if (v == "WreckedShip") {
    if (auto* heli = transform().find("helicopterEngine")) heliSource = &heli->gameObject();
    if (first) {
      // Emptied first, so that nobody is listed twice.
      RescueGuys_.clear();
      for (auto* o : scene().findAllWithTag("RescueGuys_")) RescueGuys_.push_back(o);
      // This total falls with each pick-up while nextRescuedGuyCount climbs through the list. The
      // first tells whether anyone is left, the second who comes next.
      totalRescueGuyCount = static_cast<int>(RescueGuys_.size());
    }
    auto* dresser = g ? g->gameObject().getComponent<inGameCustomization>() : nullptr;
    for (auto& person : RescueGuys_)
      if (dresser && person) dresser->rescueFormChanger(person.get());
  }
  if (v == "Seed" && first) {
    SeedSources_.clear();
    for (auto* o : scene().findAllWithTag("seedSources_")) {
      // Two lists with different lives: SeedSources_ keeps the full set, while Seeds_ loses an
      // entry per planting, and its being empty ends the game.
      SeedSources_.push_back(o);
      Seeds_.push_back(o);
    }
    if (g) g->seedCount = static_cast<int>(SeedSources_.size());
  }
  if (v == "PopABalloon")
    if (auto* anim = a.get()) anim->setBool("Grounded", false);
  if (v == "Restaurant") {
    chooseOrderTexts();
    startChef();
  }
}

// --- the mover --------------------------------------------------------------------------------------

void StealController::controlLaw() {
  // On the ragdoll maps variant() is empty, so the mover leaves the object alone there.
  const Seat* s = variant().empty() ? nullptr : seatByIndex(seatNumber());
  if (!s) return;
  auto* g = gm();
  auto& p = prefs();
  const float x = p.getFloat(s->joystickKey("X")), y = p.getFloat(s->joystickKey("Y"));
  // A bot holds its stick for as long as it points somewhere.
  const bool held = isBotSeat() || p.getInt(s->joystickKey("isPressed")) == 1;
  // Moving needs a held stick, a living figure and a running game. The last test compares the
  // squared length, so a stick shorter than 0.00001 counts as centred and gives face() no
  // direction.
  const bool go = held && alive() && g && g->GAMESTARTED_ && !g->stealGameOver && (x * x + y * y) > 1e-10f;
  // moveTank and stopTank are called only when the state changes, not on each step.
  if (go != moving_) {
    moving_ = go;
    if (go)
      moveTank();
    else
      stopTank();
  }
  if (!go) {
    setSpeed(0);
    return;
  }
  face(x, y);
  // The stick lies on the ground plane and its length scales the push: (0.6, 0.8) with the factor
  // 10 gives a force of (6, 0, 8). Bots change the factor by difficulty in AI_.
  if (auto* rb = m_Rigidbody.get()) rb->addForce({x * soccerPlayerForceFactor, 0, y * soccerPlayerForceFactor});
  setSpeed(0.6f);
  // Steps keep sounding while it walks: a walk clip shorter than the steps' 0.1 s gap ends its own chain.
  if (runningCount("TankMoveSound") == 0) startCoroutine("TankMoveSound");
}

// --- carrying and points ----------------------------------------------------------------------------

void StealController::carry() {
  // Sets only the flag and the bag. Sounds, list entries and the dish shown are up to the caller.
  isStealGotMoney = true;
  setShown(thisMoneyBag, true);
}

// Called on deliveries, on deaths and on the other figures when someone takes the gift pack, so it
// must be harmless for a figure that carries nothing.
void StealController::endCarrying() {
  isStealGotMoney = false;
  setShown(thisMoneyBag, false);
}

void StealController::point(const std::string& colour) {
  // An empty colour, as nameColour() gives for an unexpected object name, scores nothing.
  if (auto* g = gm(); g && !colour.empty()) g->stealGameRound(colour);
}

// --- contacts ---------------------------------------------------------------------------------------

void StealController::onCollisionEnter(const pg::Collision& c) {
  // Solid contacts: figures bumping into each other, and the pick-ups of the variants whose loads
  // are solid objects. Trigger contacts are handled in onTriggerEnter.
  if (variant().empty() || !c.gameObject) return;
  const std::string& other = c.gameObject->name;
  // Outside local play a contact only makes the bump sound. Pick-ups and deaths below are for
  // local play.
  if (!localPlay()) {
    for (int i = 1; i <= 4; ++i)
      if (other == "Sumo_" + std::to_string(i) + "_Multiplayer") sumoHitObjectPlay();
    return;
  }
  const bool figure = isSeatFigure(other);
  if (figure) sumoHitObjectPlay();
  const std::string v = variant();
  // A figure carries one load at a time, so touching the bag again before delivering changes
  // nothing.
  if ((v == "Steal" || v == "Street") && other == "Bag" && !isStealGotMoney) {
    carry();
    playEffect(cashSound, 1.0f);
  } else if (v == "Camping" && other == "FireWood_" && !isStealGotMoney) {
    carry();
    // Marked and taken off the shared list before it is destroyed, so no bot picks this piece as
    // its target again.
    if (auto* w = c.gameObject->getComponent<woodenController>()) w->isThisWoodenGrabbed = true;
    playEffect(takeWoodSound, 2.5f);
    std::erase_if(shared()->Woods_, [&](const pg::Ref<pg::GameObject>& r) { return r.get() == c.gameObject; });
    scene().destroy(c.gameObject);
  } else if (v == "WreckedShip") {
    StealController* all = shared();
    if (other == "Bag" && !isStealGotMoney && all->totalRescueGuyCount > 0) {
      carry();
      // Lowered at the pick-up, not at the delivery. That is why endIfObjectiveDone also asks
      // whether anyone is still carrying.
      --all->totalRescueGuyCount;
      // Called on the shared figure, which holds the list, with this figure's colour to name the
      // carrier.
      all->disappearRandomResueGuy(thisPlayerColor);
      playEffect(cashSound, 2.0f);
    } else if (figure && !isStealDead) {
      pg::logLine("Crash!");
      // isStealDead was tested above, so further contacts during the same crash do nothing.
      deadSteal2();
    }
  } else if (v == "Restaurant" && !isStealGotMoney) {
    static constexpr std::array<const char*, 3> kDesks{"Desk_1", "Desk_2", "Desk_3"};
    for (int dish = 0; dish < 3; ++dish)
      if (other == kDesks[static_cast<size_t>(dish)]) touchCounter(dish);
  }
}

// Takes a dish from a counter. The availability flags are shared, so one taker closes the counter
// to everybody until counterRefill opens it again.
void StealController::touchCounter(int dish) {
  StealController* all = shared();
  bool& available = dish == 0 ? all->hotDogAvailability : dish == 1 ? all->burgerAvailability : all->pizzaAvailability;
  if (!available) return;
  carry();
  // One of the three carried dishes is shown and the other two are hidden, whatever was carried
  // before.
  setShown(thisMoneyBag_HotDog, dish == 0);
  setShown(thisMoneyBag_Burger, dish == 1);
  setShown(thisMoneyBag_Pizza, dish == 2);
  static constexpr std::array<const char*, 3> kRefills{"hotDogTaken", "burgerTaken", "pizzaTaken"};
  // Started by name through the header's wrappers, for example "burgerTaken" for dish 1. The
  // refill clears the flag tested above.
  startCoroutine(kRefills[static_cast<size_t>(dish)]);
  // onTriggerEnter compares this with the chef's order when the dish is handed in.
  thisPlayerCurrentMealType = dish;
  playEffect(cashSound, 1.0f);
}

// --- triggers ---------------------------------------------------------------------------------------

void StealController::onTriggerEnter(pg::Collider& collider) {
  if (variant().empty() || !localPlay()) return;
  pg::GameObject& o = collider.gameObject();
  const std::string& other = o.name;
  const std::string v = variant();
  auto* g = gm();
  static constexpr std::string_view kBoat = "boatTrigger_";
  // A boat is the prefix followed by a seat name: "boatTrigger_Red" leaves "Red" and counts. The
  // bare prefix fails the length test, and an unknown ending fails the seat lookup.
  const bool boat = other.size() > kBoat.size() && other.compare(0, kBoat.size(), kBoat) == 0 &&
                    seatByName(other.substr(kBoat.size())) != nullptr;
  if (v == "Steal") {
    if ((other == "car_Right" || other == "car_Left") && alive()) deadSteal();
    if (boat && alive() && isStealGotMoney) {
      // The point goes to the boat's colour, which need not be the colour of the figure that
      // brings the load.
      point(other.substr(kBoat.size()));
      endCarrying();
    }
  } else if (v == "Street") {
    if (other == "car_Body" && alive()) deadSteal();
    if (other == "busBody" && alive()) {
      const std::string colour = nameColour();
      point(colour);
      if (auto* bus = exitBus.get())
        pg::Tweens::of(*bus).move(bus->transform(), bus->transform().position() + pg::Vec3{-60, 0, 0}, 4.0f);
      // Puts the boarded figure far outside the arena instead of destroying it, so its object and
      // its references stay valid.
      transform().setPosition(transform().position() + pg::Vec3{5000, 5000, 5000});
      // Out of the arena for good: held where it was put.
      if (auto* rb = m_Rigidbody.get()) rb->setKinematic(true);
      // The first one aboard wins, as on the ragdoll Street map.
      if (g && !colour.empty() && !g->stealGameOver) g->streetGameEnd(colour);
    }
  } else if (v == "GiftPack") {
    StealController* all = shared();
    // A pick-up earns a point at once, and giftPackPointNum adds more for as long as the pack is
    // held.
    if (other == "Bag" && g && !g->stealGameOver && !isStealGotMoney) {
      carry();
      if (auto* pack = all->mainGiftPack.get())
        if (auto* child = pack->transform().find("Pack")) setMeshShown(&child->gameObject(), false);
      point(nameColour());
      // There is only one pack, so whoever held it before must lose the flag, or both would go on
      // earning holding points.
      for (auto& f : g->Steal_C)
        if (auto* other_figure = f.get(); other_figure && other_figure != this) other_figure->endCarrying();
      all->mainGiftPackSticky = thisPlayerColor;
    }
    if (other == "car_Body" && alive()) {
      // The pack is put down before deadSteal, because the death routine clears the carrying flag
      // tested here.
      if (isStealGotMoney) {
        if (auto* pack = all->mainGiftPack.get()) {
          const pg::Vec3 at = transform().position();
          // The pack lands where the carrier was hit, but at a fixed height of its own.
          pack->transform().setPosition({at.x, 4.4079f, at.z});
          if (auto* child = pack->transform().find("Pack")) setMeshShown(&child->gameObject(), true);
        }
        all->mainGiftPackSticky.clear();
      }
      deadSteal();
    }
  } else if (v == "Camping") {
    if (boat && alive() && isStealGotMoney) {
      const std::string colour = other.substr(kBoat.size());
      point(colour);
      endCarrying();
      // A fire routine of this figure still in its flare is dropped, so that its late settling
      // tween does not disturb the new one.
      stopCoroutine("woodFireParticleGain");
      startCoroutine("woodFireParticleGain", colour);
    }
  } else if (v == "WreckedShip") {
    if (boat && alive() && isStealGotMoney) {
      // Here the figure's own colour scores, whichever seat's boat it reaches.
      point(thisPlayerColor);
      // Cleared before endIfObjectiveDone below, which would otherwise see this figure as a
      // carrier and keep the game running after the last rescue.
      endCarrying();
      if (auto* person = currentCarryingRescue.get())
        if (auto* r = person->getComponent<rescueGuyController>()) r->rescuedThis(transform().position().z);
      currentCarryingRescue = nullptr;
      endIfObjectiveDone();
    }
  } else if (v == "Seed") {
    auto* seed = o.getComponent<seedSourceController>();
    if (other == "SeedSource" && alive() && seed && !seed->isThisSeedAlive) {
      point(nameColour());
      // isThisSeedAlive means already planted. Set at once, it stops a second figure from scoring
      // on the same seed.
      seed->isThisSeedAlive = true;
      std::erase_if(shared()->Seeds_, [&](const pg::Ref<pg::GameObject>& r) { return r.get() == &o; });
      // Reads the seed's position and rotation, so it has to come before the destroy.
      seedSource_Gain(&o);
      scene().destroy(&o);
      playEffect(takeWoodSound, 0.35f);
      endIfObjectiveDone();
    }
  } else if (v == "PopABalloon") {
    // Popping has no alive test: a dying figure still pops what it touches.
    if (other == "FireWood_" && !isStealGotMoney) {
      // A popped balloon scores immediately. Nothing is carried in this variant.
      point(nameColour());
      if (auto* smoke = FX_Explosion_Smoke.get()) {
        auto* puff = scene().instantiate(*smoke, o.transform().position(), pg::euler({-90, 0, 0}));
        puff->setActive(true);
        scene().destroy(puff, 2.0f);
      }
      playEffect(takeWoodSound, 2.5f);
      // Off the list at once, although the object stays for another half second to shrink, so bots
      // stop choosing it.
      std::erase_if(shared()->Woods_, [&](const pg::Ref<pg::GameObject>& r) { return r.get() == &o; });
      // Without this the shrinking balloon could be touched and scored again.
      collider.setEnabled(false);
      pg::Tweens::of(o).scale(o.transform(), 0.0f, 0.5f);
      scene().destroy(&o, 0.5f);
    }
  } else if (v == "Restaurant") {
    const std::string own = nameColour();
    if (!own.empty() && other == std::string(kBoat) + own && alive() && isStealGotMoney) {
      // Only the seat's own boat takes the dish. A chef who ordered 1 and gets 1 gives a point. If
      // the figure brings 0, the order ends as bad and the penalty round runs.
      orderEnd(seatNumber(), chefMealType(seatNumber()) == thisPlayerCurrentMealType);
      // Reset after the comparison above, which still needs the dish.
      thisPlayerCurrentMealType = 99;
    }
  }
}

void StealController::onTriggerExit(pg::Collider& other) {
  if (!variant().empty()) FigureController::onTriggerExit(other);
}

// Seed ends once every source is planted; WreckedShip once nobody is left to rescue or carried.
void StealController::endIfObjectiveDone() {
  auto* g = gm();
  // Once the game is over the end is not announced again.
  if (!g || g->stealGameOver) return;
  StealController* all = shared();
  const std::string v = variant();
  bool done = false;
  if (v == "Seed") done = all->Seeds_.empty();
  if (v == "WreckedShip") {
    // The total reaches 0 when the last person is picked up, but the loop below keeps the game
    // open while any figure still carries. The carrier's delivery or crash then brings the call
    // that ends it.
    done = all->totalRescueGuyCount <= 0;
    for (auto& f : g->Steal_C)
      if (auto* c = f.get(); c && c->isStealGotMoney) done = false;
  }
  if (!done) return;
  // As at time up: the strictly highest score in play, else a draw.
  auto* referee = scene().findComponent<FigureReferee>();
  if (const auto* game = figures::byType(v)) g->figureGameEnd(*game, referee ? referee->timeUpWinner() : "Draw");
  g->turnOffGameTimerCounter();
}

// --- deaths and respawn -----------------------------------------------------------------------------

void StealController::deadSteal() {
  if (isStealDead) return;
  startCoroutine("deadStealNum");
  // The routine started above clears this flag only after its three-second wait, so it stays set
  // until the respawn.
  isStealDead = true;
}

void StealController::deadSteal2() {
  // Tested here as well: the return inside deadSteal would not stop the second wreck and the end
  // check below.
  if (isStealDead) return;
  deadSteal();
  leaveWreck();
  endCarrying();
  // The person is lost with the helicopter. The total was already lowered at the pick-up, so
  // nobody goes back on the list.
  currentCarryingRescue = nullptr;
  // A crash of the last carrier can be what ends the game.
  endIfObjectiveDone();
}

// Leaves a falling copy of the helicopter behind while the original model stays with the figure
// for the respawn.
void StealController::leaveWreck() {
  auto* model = transform().find("small_heli_Model");
  if (!model) return;
  // Turns a part into loose debris: it gets a body and a solid box if it has none, falls freely
  // and is removed after three seconds.
  auto loosen = [this](pg::GameObject& part) {
    auto* rb = part.getComponent<pg::Rigidbody>();
    if (!rb) rb = part.addComponent<pg::Rigidbody>();
    rb->setKinematic(false);
    auto* box = part.getComponent<pg::BoxCollider>();
    if (!box) box = part.addComponent<pg::BoxCollider>();
    box->isTrigger = false;
    scene().destroy(&part, 3.0f);
  };
  // Created under the figure so that the model's local position fits, then detached below with its
  // world placement kept.
  auto* wreck = scene().instantiate(model->gameObject(), &gameObject());
  wreck->transform().setLocalPosition(model->localPosition());
  wreck->transform().setRotation(transform().rotation());
  wreck->transform().setParent(nullptr, true);
  wreck->transform().setLocalScale(pg::Vec3(1.206765f));
  // The rotors are cut loose as separate pieces, after the copy has its final scale, so they keep
  // the matching size.
  for (const char* name : {"rotor_main", "rotor_tail"})
    if (auto* rotor = wreck->transform().find(name)) {
      pg::GameObject& part = rotor->gameObject();
      part.transform().setParent(nullptr, true);
      loosen(part);
    }
  loosen(*wreck);
  // The model is moved far up instead of being switched off. resetSumoPlayer brings it back by
  // setting its local position.
  model->setLocalPosition(model->localPosition() + pg::Vec3{0, 5000, 0});
}

pg::Routine StealController::deadStealNum() {
  // Comes before endCarrying, which clears the flag that decides whether coins are heard.
  if (effectsOn() && isStealGotMoney) playEffect(coinSpending, 2.0f);
  DestroyTank();
  endCarrying();
  co_await pg::wait(3.0f);
  // The respawn runs before the death flag is cleared, so alive() turns true only when the figure
  // is back in place.
  resetSumoPlayer();
  isStealDead = false;
}

void StealController::DestroyTank() {
  // Remembered so that the place is stored only when the base call really took the figure out, not
  // on a repeated call.
  const bool wasIn = sumoActive;
  FigureController::DestroyTank();
  const std::string v = variant();
  // These variants respawn where the figure fell. In the others SumoLastPosition keeps the start
  // place that startObjective stored.
  if (wasIn && !sumoActive && (v == "Steal" || v == "GiftPack" || v == "Camping"))
    SumoLastPosition = transform().position();
}

void StealController::resetSumoPlayer() {
  // Brings the figure back: model, effects, body position and flags, then the bot. Does nothing
  // for an inactive object.
  if (!localPlay() || !gameObject().activeInHierarchy()) return;
  const std::string v = variant();
  if (v == "Steal" || v == "Street" || v == "Camping" || v == "GiftPack") {
    buildModel();
  }
  if (v == "WreckedShip")
    if (auto* model = transform().find("small_heli_Model")) model->setLocalPosition({0, 10, 0});
  setShown(deathParticleFX, false);
  setShown(arrowIndicatorObj, true);
  wakeBodyAt(SumoLastPosition);
  if (auto* g = gm()) g->resetFailIndicatorPlayer(thisPlayerColor);
  sumoActive = true;
  rotateAvailable = true;
  if (isBotSeat() && (v == "Steal" || v == "Street" || v == "Camping" || v == "WreckedShip")) {
    // AI_ restarts itself without end, so starting it without this stop would leave two chains
    // steering the same stick.
    stopCoroutine("AI_");
    startCoroutine("AI_");
  }
}

// --- sounds -----------------------------------------------------------------------------------------

pg::Routine StealController::stealWalkSound() {
  // Ends the chain of steps when the figure is out or the last step is less than 0.1 s old.
  // controlLaw starts a new chain while the figure walks.
  if (variant() == "WreckedShip" || !localPlay() || now() - lastButtonClick2 < 0.1f || !sumoActive) {
    co_await pg::nextFrame();
    co_return;
  }
  // Blue is heard as a person even when isAI() is true. Other bots are limited to a step sound
  // each 0.25 s.
  if (!isAI() || thisPlayerColor == "Blue") {
    playEffect(sumoWalkSound, 2.0f);
  } else if (now() - lastButtonClick3 >= 0.25f) {
    playEffect(sumoWalkSound, 1.0f);
    playEffect(sumoWalkSound, 1.0f);
    lastButtonClick3 = now();
  }
  co_await pg::wait(fx::clipLength(sumoWalkSound));
  // Continues under the name that controlLaw counts, so it does not start a second chain beside
  // this one.
  startCoroutine("TankMoveSound");
  lastButtonClick2 = now();
}

void StealController::scoreSumo() {
  const std::string v = variant();
  playEffect(scoreSumoSound, v == "Seed" || v == "GiftPack" ? 0.15f : 1.0f);
}

void StealController::playScoreRestaurantNeg() { playEffect(hurtSound, 0.75f); }
void StealController::scoreSoccerWistle() { playEffect(scoreSoccerWistleSound, 1.0f); }
void StealController::scoreSoccerWistleEnd() { playEffect(scoreSoccerWistleEndSound, 1.0f); }
void StealController::scoreGoalNet() { playEffect(scoreGoalNetSound, 2.5f); }

void StealController::disableDepHat() { startCoroutine("disableDepHatNum"); }

pg::Routine StealController::disableDepHatNum() {
  co_await pg::endOfFrame();
  auto* model = lastCreatedDummySumo.get();
  // The skeleton may sit under a "SumoGuy" node or directly under the model, so both paths are
  // tried.
  auto* neck = model ? model->transform().find("SumoGuy/Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt") : nullptr;
  if (!neck && model) neck = model->transform().find("Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt");
  // The part to remove is the neck's second child. With fewer than two children there is nothing
  // to take off.
  if (!neck || neck->childCount() < 2) co_return;
  scene().destroy(&neck->getChild(1)->gameObject());
}

pg::Routine StealController::truckChainsawHitNum() {
  co_await pg::wait(1.0f);
  // Clears the flag alone, with no respawn and no new model.
  isStealDead = false;
}

}  // namespace game
