/*
 * Carries the take, deliver and replace cycle for both kinds of seat. onFigureContact() takes an
 * item, destroys it and starts the routine that puts a new one out; onTriggerStay() scores a
 * delivery and has the subclass throw something out. isStealGotMoney links the two: a take needs
 * it false and sets it, a delivery needs it true and clears it. Subclasses supply the item list,
 * the item name and the scoring, and append the routines here to their own tables.
 */
#include "minigames/CarryFigure.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kItemBackAfter = 2;
// A spot is free while no item lies closer than this.
constexpr float kFreeSpotRadius = 1.5f;
}  // namespace

void CarryFigure::addCarryRoutines(pg::RoutineTable& t) {
  t.push_back(pg::entry("isThisChickenCanThrowChickenNum", &CarryFigure::isThisChickenCanThrowChickenNum));
  t.push_back(pg::entry("isThisChickenCanGrabANewChickenNum", &CarryFigure::isThisChickenCanGrabANewChickenNum));
  t.push_back(pg::entry("replaceItemNum", &CarryFigure::replaceItemNum));
  t.push_back(pg::entry("deadSteal", &CarryFigure::deadSteal));
  t.push_back(pg::entry("resetSumoPlayer", &CarryFigure::resetSumoPlayer));
}

void CarryFigure::start() {
  FigureController::start();
  // resetPosition() returns SumoLastPosition, so until a death is recorded a reset leads to the
  // start position.
  SumoLastPosition = SumoStartPosition;
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {0, 0};
}

bool CarryFigure::carryPressed() const {
  // Seat 1 needs its stick pressed even in one-person play; seats 2 to 4 pass on isAI() alone. A
  // seat number below 1 fails.
  const int n = seatNumber();
  if (n == 1) return prefs().getInt("joystickBlue_isPressed") == 1;
  return n >= 2 && (isAI() || prefs().getInt(seatByIndex(n)->joystickKey("isPressed")) == 1);
}

void CarryFigure::onFigureContact(const pg::Collision& c) {
  pg::GameObject* item = c.gameObject;
  if (isThisChicken || !item || item->name != itemName() || !isThisChickenCanGrabANewChicken) return;
  if (isStealGotMoney || !sumoActive || !carryPressed()) return;
  auto* carried = item->getComponent<CarryFigure>();
  if (carried && carried->isThisChickenGrabbed) return;
  // The mark goes on before the item is destroyed, so another figure touching the same item is
  // turned away by the check above.
  if (carried) carried->isThisChickenGrabbed = true;
  isStealGotMoney = true;
  if (auto* bag = thisMoneyBag.get()) bag->setActive(true);
  scene().destroy(item);
  // Started on the figure, because the item itself has just been destroyed.
  startCoroutine("replaceItemNum");
  itemTaken();
}

void CarryFigure::onTriggerStay(pg::Collider& other) {
  if (!localPlay() || isThisChicken || !isThisChickenCanThrowChicken || !carryPressed()) return;
  const std::string& zone = other.gameObject().name;
  for (const auto& s : seats()) {
    // The zone decides the colour, not the carrier's seat: "boatTrigger_Red" delivers for Red
    // whoever brings the item.
    if (zone != "boatTrigger_" + std::string(s.name)) continue;
    if (!sumoActive || isStealDead || !isStealGotMoney) return;
    const std::string colour(s.name);
    scoreDelivery(colour);
    releaseChicken(colour);
    isStealGotMoney = false;
    if (auto* bag = thisMoneyBag.get()) bag->setActive(false);
    return;
  }
}

void CarryFigure::DestroyTank() {
  const bool wasIn = sumoActive;
  FigureController::DestroyTank();
  // Saved just on the change from in to out, so a further call while the figure is out keeps the
  // first spot.
  if (wasIn && !sumoActive) SumoLastPosition = transform().position();
}

void CarryFigure::resetSeatButton() {
  // In one-person play the seat's button stays dimmed.
  auto* g = gm();
  if (g && g->playerCount >= 2 && g->playerCount <= 4) FigureController::resetSeatButton();
}

bool CarryFigure::Find_UngrabbedChicken() {
  if (!isAI() || seatNumber() < 2) return false;
  // List order decides, not distance. Destroyed items stay in the list and are skipped, and the
  // old target stays if nothing is free.
  for (auto& ref : items()) {
    auto* o = ref.get();
    if (!o || o->isDestroyed()) continue;
    auto* c = o->getComponent<CarryFigure>();
    if (c && c->isThisChickenGrabbed) continue;
    thisPlayer_TargetChicken = o;
    return true;
  }
  return false;
}

pg::GameObject* CarryFigure::botGoal() const {
  switch (seatNumber()) {
    case 2: return redScorePoint.get();
    case 3: return greenScorePoint.get();
    case 4: return yellowScorePoint.get();
    default: return nullptr;
  }
}

pg::GameObject* CarryFigure::throwOut(const std::string& colour, pg::Vec3 offset, pg::Vec3 force) {
  const Seat* s = seatByName(colour);
  if (!s) return nullptr;
  // Seat indexes start at 1 and the arrays at 0, so Red, seat 2, uses slot 1.
  const auto i = static_cast<size_t>(s->index - 1);
  auto* tpl = releaseTemplates[i].get();
  auto* point = releasePoints[i].get();
  if (!tpl || !point) {
    pg::logLine(gameObject().name, ": nothing to throw out for ", colour);
    return nullptr;
  }
  auto* copy = scene().instantiate(*tpl, point->transform().position() + offset, pg::identityQuat());
  copy->setActive(true);
  if (auto* rb = copy->getComponent<pg::Rigidbody>()) {
    rb->setDrag(0);
    rb->setAngularDrag(0);
    rb->addForce(force);
  }
  return copy;
}

void CarryFigure::joinLists(pg::GameObject& item) {
  for (auto* f : scene().findComponents<CarryFigure>())
    if (!f->isThisChicken) f->items().emplace_back(&item);
}

pg::Routine CarryFigure::isThisChickenCanThrowChickenNum() {
  isThisChickenCanThrowChicken = false;
  co_await pg::wait(1.0f);
  isThisChickenCanThrowChicken = true;
}

pg::Routine CarryFigure::isThisChickenCanGrabANewChickenNum() {
  isThisChickenCanGrabANewChicken = false;
  co_await pg::wait(1.0f);
  isThisChickenCanGrabANewChicken = true;
}

pg::Routine CarryFigure::replaceItemNum() {
  co_await pg::wait(kItemBackAfter);
  auto* tpl = itemTemplate.get();
  if (!tpl) co_return;
  // The template shares the tag, so it is left out, as are inactive objects. An item 1.4 away
  // blocks the spot; one exactly 1.5 away does not.
  const auto near = [&](pg::Vec3 at) {
    for (auto* o : scene().findAllWithTag(tpl->tag))
      if (o != tpl && o->activeInHierarchy() && glm::distance(o->transform().position(), at) < kFreeSpotRadius)
        return true;
    return false;
  };
  for (auto& spot : itemSpots) {
    auto* p = spot.get();
    if (!p || near(p->transform().position())) continue;
    auto* copy = scene().instantiate(*tpl, p->transform().position(), pg::identityQuat());
    // onFigureContact() compares names, so the copy must bear the exact item name to be taken. The
    // grabbed mark is cleared in case the template had it set.
    copy->name = std::string(itemName());
    copy->setActive(true);
    if (auto* c = copy->getComponent<CarryFigure>()) c->isThisChickenGrabbed = false;
    joinLists(*copy);
    co_return;
  }
}

}  // namespace game
