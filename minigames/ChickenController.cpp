/*
 * Runs several roles from one component. Figure seats are passed on to the base classes, plain
 * chickens flee and turn back at walls, seat trackers record what a ragdoll's hands hold and
 * choose bot targets, and cash props vanish and drop in again. For a chicken, update() picks a
 * flee direction and the wall triggers pick an edge direction; fixedUpdate() then turns one of
 * them into force. Entering a pen scores a point and leaving it takes that point back. Timed
 * routines reset the flags that hold off the next flee, wall turn or retarget.
 */
#include "minigames/ChickenController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"

namespace game {

namespace {

// The layer an item goes back to when a hand loses it, when it leaves the pen it scored in, or
// when a cash prop reappears. grabbedByARP() puts a chicken on another layer meanwhile.
constexpr int kPropLayer = 22;
constexpr float kBotBaseReach = 3.5f;
constexpr float kCashFallHeight = 50;

// The flee radius: bots scare from farther than pressed sticks.
constexpr float kBotFleeRadius = 16, kPeopleFleeRadius = 14;

struct WallRow {
  std::string_view trigger;
  pg::Vec2 fixed;  // used when the trigger has no chaser rule
};
// The corner triggers push the chicken back toward the middle.
constexpr std::array<WallRow, 4> kCornerWalls{{{"wallC_Trigger_Blue", {-0.5f, -0.5f}},
                                               {"wallC_Trigger_Red", {0.5f, -0.5f}},
                                               {"wallC_Trigger_Green", {0.5f, 0.5f}},
                                               {"wallC_Trigger_Yellow", {-0.5f, 0.5f}}}};
// These have no fixed direction: wallSteer() works it out from where the chaser stands.
constexpr std::array<std::string_view, 4> kSideWalls{"wallC_Trigger_Top", "wallC_Trigger_Down", "wallC_Trigger_Right",
                                                     "wallC_Trigger_Left"};

bool isWallTrigger(std::string_view name) {
  for (auto w : kSideWalls)
    if (w == name) return true;
  for (auto& w : kCornerWalls)
    if (w.trigger == name) return true;
  return false;
}

// The seat whose pen this trigger is, or null.
const Seat* penSeat(std::string_view trigger) {
  constexpr std::string_view prefix = "Release_Trigger_";
  if (trigger.substr(0, prefix.size()) != prefix) return nullptr;
  const Seat* s = seatByName(trigger.substr(prefix.size()));
  // Rebuilding the full name and comparing it demands an exact match, however seatByName() treats
  // spelling. "Release_Trigger_Red" gives the Red seat; any extra character gives null.
  return s && "Release_Trigger_" + std::string(s->name) == trigger ? s : nullptr;
}

// Indexed by seat index less one, Blue to Yellow. Pointers to members let one table serve every
// chicken with its own materials.
std::shared_ptr<pg::Material> ChickenController::*const kSeatMaterial[4] = {
    &ChickenController::blueChicken, &ChickenController::redChicken, &ChickenController::greenChicken,
    &ChickenController::yellowChicken};

}  // namespace

const FigureRules& ChickenController::rules() const { return figure_rules::Chicken; }

const pg::RoutineTable* ChickenController::routineTable() const {
  // Built once and shared by all instances. The routines are started by name elsewhere in this
  // class, so a renamed entry needs its startCoroutine() and stopCoroutine() strings changed too.
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t{
      pg::entry("findNewChicken", &ChickenController::findNewChicken),
      pg::entry("findNewGrabble_", &ChickenController::findNewGrabble_),
      pg::entry("chickenAI_FollowPass", &ChickenController::chickenAI_FollowPass),
      pg::entry("playChickenIdleSound", &ChickenController::playChickenIdleSound),
      pg::entry("bypassFlagReturn", &ChickenController::bypassFlagReturn),
      pg::entry("isThisChickenCanHitNewTriggerNum", &ChickenController::isThisChickenCanHitNewTriggerNum),
      pg::entry("findNewTargetForAIinUpdateNum", &ChickenController::findNewTargetForAIinUpdateNum),
      pg::entry("grabbleDisappearReset", &ChickenController::grabbleDisappearReset),
      pg::entry("randomGoBaser", &ChickenController::randomGoBaser),
      pg::entry("scoreSumo", &ChickenController::scoreSumo),
      pg::entry("grabbleDisappear", &ChickenController::grabbleDisappear),
    };
    for (auto& e : templateRoutines()) t.push_back(std::move(e));
    addCarryRoutines(t);
    t.push_back(pg::entry("AI_", &ChickenController::AI_));
    return t;
  }();
  return &table;
}

// --- small facts -------------------------------------------------------------------------------------

GameController* ChickenController::gm() const { return GM ? GM.get() : controller(); }

APRController* ChickenController::seatRagdoll() const {
  const Seat* s = seat();
  auto* g = gm();
  return s && g ? g->ragdoll(*s) : nullptr;
}

// True only if the seat has a ragdoll in bot mode, and Blue is ruled out. targetRandomItem() and
// goBase() rely on this when they use seatRagdoll() without a null check.
bool ChickenController::seatIsBotSeat() const {
  const Seat* s = seat();
  if (!isSeatController() || !s || s->color == SeatColor::Blue) return false;
  const APRController* r = seatRagdoll();
  return r && r->botMode_234Players;
}

bool ChickenController::effectsMuted() const { return prefs().getInt("effectToggleStatus") != 0; }

void ChickenController::playClip(const std::string& clip, float volume) { playEffect(clip, volume); }

void ChickenController::setAnim(const char* name, bool on) {
  if (a) a->setBool(name, on);
}

void ChickenController::clearAnimation() {
  // Callers clear the four flags before setting one, so that two movements are not switched on
  // together.
  for (const char* n : {"Walk", "Run", "Eat", "Turn Head"}) setAnim(n, false);
}

std::vector<pg::Ref<pg::GameObject>> ChickenController::findObjectsNamed(const std::string& name) const {
  std::vector<pg::Ref<pg::GameObject>> out;
  // Walks every object of the scene and takes exact names on active objects, so props that are
  // inactive at this moment are left out.
  for (auto& o : scene().objects())
    if (!o->isDestroyed() && o->activeInHierarchy() && o->name == name) out.emplace_back(o.get());
  return out;
}

// --- creation and start ---------------------------------------------------------------------------------

void ChickenController::awake() {
  if (!GM) GM = controller();
  if (isCashProp()) {
    // grabbleDisappearReset() drops the prop in above this position, so it has to be stored before
    // the prop first moves.
    if (prefs().getString("gameType") == maps::Steal) cashStartPos = transform().localPosition();
    return;
  }
  const int people = prefs().getInt("playerCount");
  const Seat* s = seat();
  const bool botSeat = people == 1 && isSeatController() && s && s->color != SeatColor::Blue;
  // The cash bots get their first prop as the chicken bots get their first
  // chicken: the per-frame retarget only replaces a target, it never gives the first.
  if (classicGrabblingMode) {
    if (botSeat) startCoroutine("findNewGrabble_");
    return;
  }
  // Just the object named Chicken_1 switches the blocks, so several chickens in the scene do not
  // repeat the work.
  if (gameObject().name == "Chicken_1" && scene().name() == maps::Chicken) {
    auto apply = [](const std::vector<pg::Ref<pg::GameObject>>& on, const std::vector<pg::Ref<pg::GameObject>>& off) {
      for (auto& o : on)
        if (o) o->setActive(true);
      for (auto& o : off)
        if (o) o->setActive(false);
    };
    // Two people switch both the green and the yellow blocks, three people the yellow ones alone,
    // and one or four people neither.
    if (people == 2) apply(greenBlocks_Enable, greenBlocks_Disable);
    if (people == 2 || people == 3) apply(yellowBlocks_Enable, yellowBlocks_Disable);
  }
  if (botSeat) startCoroutine("findNewChicken");
}

void ChickenController::start() {
  CarryFigure::start();
  if (isThisChicken) {
    const float r = random().range(-1.0f, 1.0f);
    // With w = 1 and y = r, normalising gives a turn about the vertical axis of twice the
    // arctangent of r. r = 1 is 90 degrees and r = -1 is -90, so chickens start somewhere within
    // that half circle.
    transform().setRotation(glm::normalize(pg::Quat(1, 0, r, 0)));
  } else if (classicGrabblingMode) {
    Grabbles_ = findObjectsNamed("Grabble_");
  } else {
    for (auto* o : scene().findAllWithTag("Chickens_")) Chickens_.emplace_back(o);
  }
  lastDirectionsOfLastPlayer = {0, 0};
  lastDirectionsOfLastWall = {0, 0};
  if (isPlainChicken() && isThisChicken_IdleSound) startCoroutine("playChickenIdleSound");
}

// --- every frame ------------------------------------------------------------------------------------------

void ChickenController::update() {
  if (isFigureSeat()) {
    FigureController::update();
    return;
  }
  if (isPlainChicken()) {
    // A held chicken, or one still in its flee burst, is not tested; chickenAI_FollowPass() opens
    // the test again.
    if (!bypassChickenAI && chickenAvailableForNextRoamTarget) fleeTest();
    return;
  }
  if (!seatIsBotSeat()) return;
  releaseAtBase();
  if (!classicGrabblingMode || findNewTargetForAIinUpdate) return;
  APRController* r = seatRagdoll();
  // Replaces a target that is not a cash prop, and leaves a bot without a target alone.
  if (!r || !r->thisPlayer_nextTarget || r->thisPlayer_nextTarget->name == "Grabble_") return;
  findNewGrabbleInstant();
  findNewTargetForAIinUpdateTime = static_cast<float>(time().time());
  // Holds off the next replacement for 5 s, until findNewTargetForAIinUpdateNum() clears it;
  // without it a new random prop could be drawn every frame.
  findNewTargetForAIinUpdate = true;
  startCoroutine("findNewTargetForAIinUpdateNum");
}

void ChickenController::fleeTest() {
  auto* g = gm();
  if (!g) return;
  const int people = g->playerCount;
  const float radius = people == 1 ? kBotFleeRadius : kPeopleFleeRadius;
  const pg::Vec3 own = transform().position();
  // The loop does not stop at the first match: if two seats scare the chicken in one frame, the
  // later one in seat order sets both the direction and the chaser.
  for (const auto& s : seats()) {
    if (people >= 2 && !seatInPlay(people, s.index)) continue;
    if (people < 1 || people > 4) continue;
    // In one-person play the bots scare without a press; people always need one.
    const bool needsPress = people != 1 || s.color == SeatColor::Blue;
    if (needsPress && prefs().getInt(s.joystickKey("isPressed")) != 1) continue;
    const APRController* r = g->ragdoll(s);
    auto* tracker = r ? r->thisChickenPlayerObject.get() : nullptr;
    if (!tracker || !r->Root) continue;
    // Distance is measured from the seat's tracker object, while the facing test below uses the
    // ragdoll's Root.
    if (glm::distance(own, tracker->transform().position()) >= radius) continue;
    if (!IsLookingAtObject(r->Root->transform(), own, 120)) continue;
    // Gives 0 or 1, so about half of the flights get a small random shift.
    const int coin = random().range(0, 2);
    lastChasedPlayerObj = tracker;
    const float x = prefs().getFloat(s.joystickKey("X"));
    if (coin == 1) {
      const float u1 = random().range(-0.1f, 0.1f);
      const float y = prefs().getFloat(s.joystickKey("Y"));
      const float u2 = random().range(-0.1f, 0.1f);
      // The chicken runs against the chaser's stick values. A stick at (0.6, 0.8) gives (-0.6,
      // -0.8), and with shifts of 0.1 and -0.1 it becomes (-0.5, -0.9).
      lastDirectionsOfLastPlayer = {u1 - x, u2 - y};
    } else {
      lastDirectionsOfLastPlayer = {-x, -prefs().getFloat(s.joystickKey("Y"))};
    }
    // Closes the flee test and lets fixedUpdate() push. The routine is stopped first so that the
    // tail of an earlier flight cannot wipe the new direction.
    chickenAvailableForNextRoamTarget = false;
    stopCoroutine("chickenAI_FollowPass");
    startCoroutine("chickenAI_FollowPass");
  }
}

bool ChickenController::IsLookingAtObject(const pg::Transform& looker, pg::Vec3 target, float angle) {
  const pg::Vec3 d = target - looker.position();
  const float len = glm::length(d);
  const pg::Vec3 n = len > 0.00001f ? d / len : pg::Vec3(0, 0, 0);
  // The cosine is mapped linearly to 0 to 180, which differs from the true angle in between. For
  // angle 120 the limit is 60, so the dot product must be at least 1/3, about 70 degrees to either
  // side. A target at the looker's own position scores 90 and fails that limit.
  return (1 - glm::dot(looker.forward(), n)) * 90 <= std::min(angle, 359.9999f) * 0.5f;
}

std::string ChickenController::isDirRightorLeft_X(const pg::Transform& item, const pg::Transform& chaser) {
  // Equal x counts as "Left", and in the next method equal z counts as "Down", so wallSteer() gets
  // an answer in every case.
  return item.position().x > chaser.position().x ? "Right" : "Left";
}

std::string ChickenController::isDirRightorLeft_Z(const pg::Transform& item, const pg::Transform& chaser) {
  return item.position().z > chaser.position().z ? "Up" : "Down";
}

// A bot seat lets go of what it carries once it stands at its base.
void ChickenController::releaseAtBase() {
  if (!isThisPlayer_GotChicken_Left && !isThisPlayer_GotChicken_Right) return;
  APRController* r = seatRagdoll();
  // The base is read from the controller on the ragdoll's tracker object, which need not be this
  // component.
  auto* own = r ? r->thisChickenPlayerObject.get() : nullptr;
  auto* ownController = own ? own->getComponent<ChickenController>() : nullptr;
  auto* base = ownController ? ownController->thisReleasePoint.get() : nullptr;
  if (!base || glm::distance(transform().position(), base->transform().position()) > kBotBaseReach) return;
  for (bool left : {true, false}) {
    bool& held = left ? isThisPlayer_GotChicken_Left : isThisPlayer_GotChicken_Right;
    auto& hand = left ? _handContact_Left : _handContact_Right;
    auto& item = left ? thisPlayerCurrentGottedChicken_Left : thisPlayerCurrentGottedChicken_Right;
    // A hand missing its contact or its item is passed over and keeps its held flag.
    if (!hand || !item) continue;
    hand->releaseObject();
    held = false;
  }
}

// --- physics step --------------------------------------------------------------------------------------------

void ChickenController::fixedUpdate() {
  if (isFigureSeat()) {
    FigureController::fixedUpdate();
    return;
  }
  if (!isThisChicken || prefs().getInt("isMultiplayer_") != 0) return;
  auto* g = gm();
  // The exact name matters: roaming chickens are "Chicken_", while names with a number, such as
  // "Chicken_1", get no push here.
  if (!g || !g->GAMESTARTED_ || gameObject().name != "Chicken_") return;
  pg::Vec2 dir;
  // The edge direction goes before the flee direction, so a chased chicken turns back at a wall.
  // With neither in force the chicken gets no push.
  if (isThisChickenOnEdge) {
    dir = lastDirectionsOfLastWall;
  } else if (!chickenAvailableForNextRoamTarget && !g->chickenGameOver && !g->gameController_GameOver) {
    dir = lastDirectionsOfLastPlayer;
  } else {
    return;
  }
  const float f = soccerPlayerForceFactor;
  // The y of the flat direction becomes z in the world; nothing is added to the height.
  if (m_Rigidbody) m_Rigidbody->addForce({dir.x * f, 0, dir.y * f});
  const pg::Vec3 look{dir.x, 0, dir.y};
  // A zero direction cannot be normalised, so the chicken then keeps its present heading.
  if (glm::length(look) > 0.00001f) transform().setRotation(pg::lookRotation(glm::normalize(look)));
  clearAnimation();
  // Only the x part picks the gait. A corner push of (-0.5, -0.5) gives "Run", since 0.5 is not
  // below 0.5.
  setAnim(std::abs(dir.x) < 0.5f ? "Walk" : "Run", true);
}

// --- triggers and contacts -------------------------------------------------------------------------------------

void ChickenController::onTriggerStay(pg::Collider& other) {
  if (isFigureSeat()) {
    CarryFigure::onTriggerStay(other);
    return;
  }
  if (!isPlainChicken()) return;
  const std::string& name = other.gameObject().name;
  // The stay event repeats while the chicken touches the wall, so the 0.5 s lock keeps the
  // direction steady between choices.
  if (!isThisChickenCanHitNewTrigger || bypassChickenAI || !isWallTrigger(name)) return;
  wallSteer(name);
  isThisChickenOnEdge = true;
  startCoroutine("isThisChickenCanHitNewTriggerNum");
}

void ChickenController::wallSteer(const std::string& trigger) {
  for (auto& w : kCornerWalls)
    if (w.trigger == trigger) {
      lastDirectionsOfLastWall = w.fixed;
      return;
    }
  const bool fleeing = !chickenAvailableForNextRoamTarget;
  if (trigger == "wallC_Trigger_Top" && !fleeing) {
    const pg::Vec3 p = transform().position();
    // Projects the position onto middleVector and clamps x and z to 1. With middleVector (0, 0, 2)
    // and position (3, 0, 4) the factor is 8 / 4 = 2, the projection (0, 0, 4) and the direction
    // (0, 1). A vector of almost no length gives (0, 0) instead of a division by zero.
    const float sq = glm::dot(middleVector, middleVector);
    const pg::Vec3 proj =
        sq < std::numeric_limits<float>::min() ? pg::Vec3(0, 0, 0) : middleVector * (glm::dot(p, middleVector) / sq);
    lastDirectionsOfLastWall = {std::clamp(proj.x, -1.0f, 1.0f), std::clamp(proj.z, -1.0f, 1.0f)};
    return;
  }
  // The last figure that scared the chicken counts as the chaser, or Chicken_1 if none has yet.
  // With neither, the former wall direction stays.
  const pg::Transform* chaser = lastChasedPlayerObj ? &lastChasedPlayerObj->transform() : nullptr;
  if (!chaser)
    if (auto* first = scene().find("Chicken_1")) chaser = &first->transform();
  if (!chaser) return;
  const bool right = isDirRightorLeft_X(transform(), *chaser) == "Right";
  const bool up = isDirRightorLeft_Z(transform(), *chaser) == "Up";
  // The 0.55 part points away from the wall and the 0.9 part along it, away from the chaser. At
  // the top wall a chicken at x = 4 with its chaser at x = 1 gets (0.9, -0.55). This line is
  // reached just while fleeing, as the calm case has returned above.
  if (trigger == "wallC_Trigger_Top") lastDirectionsOfLastWall = {right ? 0.9f : -0.9f, -0.55f};
  if (trigger == "wallC_Trigger_Down") lastDirectionsOfLastWall = {right ? 0.9f : -0.9f, 0.55f};
  if (trigger == "wallC_Trigger_Right") lastDirectionsOfLastWall = {-0.55f, up ? 0.9f : -0.9f};
  if (trigger == "wallC_Trigger_Left") lastDirectionsOfLastWall = {0.55f, up ? 0.9f : -0.9f};
}

void ChickenController::onTriggerEnter(pg::Collider& other) {
  // A chicken that already counts for a pen cannot score again until onTriggerExit() has cleared
  // the mark.
  if (!isPlainChicken() || gameObject().name != "Chicken_" || isThisChickenScorePlussed) return;
  const Seat* pen = penSeat(other.gameObject().name);
  auto* g = gm();
  // A finished game keeps its scores.
  if (!pen || !g || g->gameController_GameOver) return;
  g->GameController_GameRound(std::string(pen->name));
  // Remembered so that leaving takes the point from this same pen.
  chickenCurrentReleasedPoint = std::string(pen->name);
  isThisChickenScorePlussed = true;
  releaseHeldInPen();
}

// The carrier lets go of a chicken it brought into a pen.
void ChickenController::releaseHeldInPen() {
  const float held = static_cast<float>(time().time()) - thisPlayerCurrentGottedChicken_GrabTime;
  if (held <= minimumHoldForceTime) return;
  // The owner is the colour stored at the last grab; a colour that matches no seat ends the
  // release here.
  const Seat* owner = seatByName(thisChicken_OwnerPlayerColor);
  auto* g = gm();
  if (!owner || !g) return;
  // The controller's own list is tried first, then the scene by name: for seat 2 that is slot 1,
  // then "Chicken_2".
  ChickenController* tracker = g->Chicken_C[owner->index - 1].get();
  if (!tracker)
    if (auto* o = scene().find("Chicken_" + std::to_string(owner->index))) tracker = o->getComponent<ChickenController>();
  if (!tracker) return;
  if (auto* hand = tracker->_handContact_Left.get()) {
    pg::logLine("AI Chicken - HandContact Doesnt Null Left");
    hand->releaseObject();
  }
  if (auto* hand = tracker->_handContact_Right.get()) {
    pg::logLine("AI Chicken - HandContact Doesnt Null Right");
    hand->releaseObject();
  }
}

void ChickenController::onTriggerExit(pg::Collider& other) {
  if (isFigureSeat()) {
    FigureController::onTriggerExit(other);
    return;
  }
  if (!isPlainChicken()) return;
  const std::string& name = other.gameObject().name;
  if (isWallTrigger(name)) {
    // Ends the edge push at once, so fixedUpdate() goes back to the flee direction if a flight is
    // still on.
    isThisChickenOnEdge = false;
    lastDirectionsOfLastWall = {0, 0};
    return;
  }
  const Seat* pen = penSeat(name);
  auto* g = gm();
  // Only the pen it counts for takes the point back: passing through another
  // pen's edge must not cost that pen a point it never had.
  if (!pen || !g || g->gameController_GameOver || gameObject().name != "Chicken_" || !isThisChickenScorePlussed ||
      chickenCurrentReleasedPoint != pen->name)
    return;
  g->GameController_GameRoundNeg(std::string(pen->name));
  isThisChickenScorePlussed = false;
  // With the mark and the pen name cleared, the chicken can score anew in any pen.
  chickenCurrentReleasedPoint.clear();
  gameObject().setLayer(kPropLayer);
}

void ChickenController::onCollisionEnter(const pg::Collision& collision) {
  if (isFigureSeat()) {
    FigureController::onCollisionEnter(collision);
    return;
  }
  if (!isPlainChicken() || !collision.gameObject || collision.gameObject->name != "wallCollider_") return;
  if (chickenWallHitCount <= 0) return;
  sumoHitObjectPlay2();
  // The count limits how many wall hits are handled, and it drops even when the sound is muted or
  // comes too soon after the last.
  --chickenWallHitCount;
}

void ChickenController::sumoHitObjectPlay2() {
  const float now = static_cast<float>(time().time());
  // Hits less than 0.15 s after the last sound played stay silent. The time is stored after
  // playing, so silent hits do not lengthen the gap.
  if (now - lastButtonClick4 < 0.15f || effectsMuted()) return;
  playClip(sumoHitSumo, 0.35f);
  lastButtonClick4 = now;
}


// --- grab, carry, throw ----------------------------------------------------------------------------------------

void ChickenController::chickenCatched(const std::string& side, HandContact* hand, pg::GameObject* item) {
  pg::logLine("catched a chicken by player");
  thisPlayerCurrentGottedChicken_GrabTime = static_cast<float>(time().time());
  const bool left = side == "Left";
  // Any side other than "Left" or "Right" stores nothing, though the grab time is set and a bot is
  // still sent to its base.
  if (left || side == "Right") {
    (left ? _handContact_Left : _handContact_Right) = hand;
    (left ? isThisPlayer_GotChicken_Left : isThisPlayer_GotChicken_Right) = true;
    (left ? thisPlayerCurrentGottedChicken_Left : thisPlayerCurrentGottedChicken_Right) = item;
  }
  if (seatIsBotSeat()) goBase();
}

void ChickenController::grabbedByARP(const std::string& colour, HandContact*, int layer) {
  playClip(grabChicken, 0.5f);
  // Stops both the flee test and the wall steering while the chicken is carried.
  bypassChickenAI = true;
  clearAnimation();
  setAnim("Run", true);
  if (const Seat* s = seatByName(colour); s && s->name == colour) {
    // The material sits on a nested child. If one of the steps finds nothing the colour stays, but
    // the layer and the owner are still set below.
    if (auto* model = transform().find("ChickenModel_"))
      if (auto* toon = model->find("Toon Chicken"))
        if (auto* mesh = toon->gameObject().getComponent<pg::MeshRenderer>())
          if (auto& material = this->*kSeatMaterial[s->index - 1]) mesh->setSharedMaterial(material);
    gameObject().setLayer(layer);
    thisChicken_OwnerPlayerColor = colour;
  }
  // The countdown starts afresh, so a second grab gets the full 10 s and not the rest of the
  // first.
  stopCoroutine("bypassFlagReturn");
  startCoroutine("bypassFlagReturn");
}

// The lighter form of grabbedByARP(): it plays the sound and notes the owner, and leaves layer,
// material and steering alone.
void ChickenController::grabbedByARP_Normal(const std::string& colour, HandContact*, int) {
  playClip(grabChicken, 0.5f);
  if (const Seat* s = seatByName(colour); s && s->name == colour) thisChicken_OwnerPlayerColor = colour;
}

void ChickenController::chickenRelease() { playClip(releaseChickenSound, 0.5f); }

void ChickenController::forgetSide(const std::string& side, bool cash) {
  const bool left = side == "Left";
  if (left || side == "Right") {
    (left ? isThisPlayer_GotChicken_Left : isThisPlayer_GotChicken_Right) = false;
    auto& item = left ? thisPlayerCurrentGottedChicken_Left : thisPlayerCurrentGottedChicken_Right;
    // The layer has to be restored before the reference is cleared, as the item cannot be reached
    // through it afterwards.
    if (item) item->setLayer(kPropLayer);
    item = nullptr;
    (left ? _handContact_Left : _handContact_Right) = nullptr;
  }
  pg::logLine(cash ? "Somehow throw works for Grabble_" : "Somehow throw works");
  findNewTarget();
}

void ChickenController::chickenThrowedSomehow(const std::string& side) { forgetSide(side, false); }
void ChickenController::grabbleThrowedSomehow(const std::string& side) { forgetSide(side, true); }


// --- bot targets --------------------------------------------------------------------------------------------------

void ChickenController::findNewTarget() {
  // A bot gets a random target at once, and the routine draws another one after its wait.
  if (classicGrabblingMode) {
    findNewGrabbleInstant();
    startCoroutine("findNewGrabble_");
  } else {
    findNewChickenInstant();
    startCoroutine("findNewChicken");
  }
}

void ChickenController::targetRandomItem(const std::vector<pg::Ref<pg::GameObject>>& items) {
  // An empty list leaves the old target in place, and so does a drawn reference that is null. The
  // index runs from 0 to size() - 1, so four items give 0 to 3.
  if (!seatIsBotSeat() || items.empty()) return;
  auto* pick = items[static_cast<size_t>(random().range(0, static_cast<int>(items.size())))].get();
  if (pick) seatRagdoll()->thisPlayer_nextTarget = pick;
}

void ChickenController::findNewChickenInstant() { targetRandomItem(Chickens_); }
void ChickenController::findNewGrabbleInstant() { targetRandomItem(Grabbles_); }

void ChickenController::goBase() {
  if (!seatIsBotSeat() || !thisReleasePoint) return;
  seatRagdoll()->thisPlayer_nextTarget = thisReleasePoint;
}

// --- cash props ------------------------------------------------------------------------------------------------------

void ChickenController::grabbleDisappear() {
  if (!isCashProp()) return;
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
  // With its collider off the prop would fall through the floor, so physics is held until the
  // reset.
  if (m_Rigidbody) m_Rigidbody->setKinematic(true);
  if (auto* model = transform().find("ChickenModel_"))
    if (auto* cash = model->find("Items_Cash_03")) {
      cash->gameObject().setActive(false);
      // The reset needs this reference to show the model again, and it gives up if none was
      // stored.
      thisCashModel = &cash->gameObject();
    }
  stopCoroutine("grabbleDisappearReset");
  startCoroutine("grabbleDisappearReset");
}

pg::Routine ChickenController::grabbleDisappearReset() {
  co_await pg::wait(2.0f);
  if (!thisCashModel) co_return;
  // The prop is moved 50 above its start before collider and physics come back, so that it falls
  // into place from there.
  transform().setLocalPosition(cashStartPos + pg::Vec3(0, kCashFallHeight, 0));
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(true);
  if (m_Rigidbody) m_Rigidbody->setKinematic(false);
  thisCashModel->setActive(true);
  gameObject().setLayer(kPropLayer);
}

// --- timed routines ----------------------------------------------------------------------------------------------------

pg::Routine ChickenController::findNewChicken() {
  // The first wait lasts as long as the field says, later ones 5 s. The routine picks once and
  // does not restart itself; findNewTarget() starts it again when needed.
  co_await pg::wait(chickenRunStraigtTime);
  chickenRunStraigtTime = 5;
  targetRandomItem(Chickens_);
  co_await pg::wait(5.0f);
}

pg::Routine ChickenController::findNewGrabble_() {
  co_await pg::wait(chickenRunStraigtTime);
  // The same field serves both search routines, so a run of either one sets the later waits of
  // both to 5 s.
  chickenRunStraigtTime = 5;
  targetRandomItem(Grabbles_);
  co_await pg::wait(5.0f);
}

pg::Routine ChickenController::chickenAI_FollowPass() {
  // While this is false fixedUpdate() pushes the chicken, so one flight lasts 0.1 to 0.25 s.
  chickenAvailableForNextRoamTarget = false;
  co_await pg::wait(random().range(0.1f, 0.25f));
  chickenAvailableForNextRoamTarget = true;
  // A new scare in this time stops the routine, so the direction is cleared and the head turned
  // only if the chicken is left in peace for 0.9 to 2.5 s.
  co_await pg::wait(random().range(0.9f, 2.5f));
  lastDirectionsOfLastPlayer = {0, 0};
  clearAnimation();
  setAnim("Turn Head", true);
}

pg::Routine ChickenController::playChickenIdleSound() {
  // A fleeing chicken skips the idle movement but keeps the loop going. A calm one makes its sound
  // in about one of six passes.
  if (chickenAvailableForNextRoamTarget) {
    clearAnimation();
    setAnim(random().range(0, 2) == 0 ? "Eat" : "Turn Head", true);
    co_await pg::wait(random().range(1.0f, 4.0f));
    if (random().range(0, 6) == 0 && !effectsMuted()) playClip(chickenIdleSound, 1.0f);
  }
  co_await pg::wait(random().range(5.0f, 12.0f));
  // Clearing isThisChicken_IdleSound ends the loop after the current wait.
  if (isThisChicken && isThisChicken_IdleSound) startCoroutine("playChickenIdleSound");
}

pg::Routine ChickenController::bypassFlagReturn() {
  // Counted from the last grab and not from the release, so steering comes back after 10 s
  // whatever the hands are doing.
  co_await pg::wait(10.0f);
  bypassChickenAI = false;
}

pg::Routine ChickenController::isThisChickenCanHitNewTriggerNum() {
  isThisChickenCanHitNewTrigger = false;
  co_await pg::wait(0.5f);
  isThisChickenCanHitNewTrigger = true;
}

pg::Routine ChickenController::findNewTargetForAIinUpdateNum() {
  // Matches the flag set in update(), which allows one replacement of the target per 5 s.
  co_await pg::wait(5.0f);
  findNewTargetForAIinUpdate = false;
}

pg::Routine ChickenController::randomGoBaser() {
  co_await pg::wait(6.0f);
  // goBase() checks again that this is a bot seat with a release point, so a seat that changed
  // during the 6 s is left alone.
  goBase();
}

}  // namespace game
