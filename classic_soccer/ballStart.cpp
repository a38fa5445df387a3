/*
 * Runs the ball of a match played along the z axis, where blue attacks towards +z and red towards
 * -z. While the body is not kinematic, the physics step caps its speed and keeps it from stalling
 * between the players. Contacts drive the rest: the last touch, shaped shots, knock-downs and the
 * kick-off hand-over. startFade holds the body still and resets the flags that later contacts
 * change. The contact steps read state left by earlier contacts, so their order matters.
 */
#include "classic_soccer/ballStart.h"

#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

#include "classic_soccer/FPSDisplay.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/Player_AI.h"
#include "classic_soccer/effectControllerBall.h"
#include "classic_soccer/powerUps_.h"
#include "minigames/goalScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// Pairs a body part's tag with the scene name of the player it belongs to, so a struck head leads
// to the figure that must fall.
constexpr std::pair<std::string_view, std::string_view> kPlayerByTag[] = {
    {"player1_1", "BluePlayer1"}, {"player1_2", "BluePlayer2"}, {"player2_1", "RedPlayer1"}, {"player2_2", "RedPlayer2"}};

std::string_view playerOfTag(std::string_view tag) {
  for (const auto& [t, name] : kPlayerByTag)
    if (t == tag) return name;
  // An empty view means the tag belongs to no player, as with "Ground"; the knock-down check
  // relies on this.
  return {};
}

bool isBlueTag(std::string_view tag) { return tag == "player1_1" || tag == "player1_2"; }
bool isRedTag(std::string_view tag) { return tag == "player2_1" || tag == "player2_2"; }

// A touch by one of these right-leg parts pauses the minimum-speed push, so a kick can leave the
// ball slow for a moment.
constexpr std::string_view kBlueRightLegs[] = {"BluePlayer2LowerLeg_Right_jnt", "BluePlayer2UpperLeg_Right_jnt",
                                               "BluePlayer1LowerLeg_Right_jnt", "BluePlayer1UpperLeg_Right_jnt"};
constexpr std::string_view kRedRightLegs[] = {"RedPlayer2LowerLeg_Right_jnt", "RedPlayer2UpperLeg_Right_jnt",
                                              "RedPlayer1LowerLeg_Right_jnt", "RedPlayer1UpperLeg_Right_jnt"};

template <size_t N>
bool oneOf(std::string_view name, const std::string_view (&list)[N]) {
  for (auto n : list)
    if (n == name) return true;
  return false;
}

// Looks the object up afresh on each call and gives null when the object or its component is
// absent, so callers test the result.
effectControllerBall* ballSounds(pg::Scene& s) {
  auto* o = s.findWithTag("effectSourceBall");
  return o ? o->getComponent<effectControllerBall>() : nullptr;
}

}  // namespace

const pg::RoutineTable* ballStart::routineTable() const {
  // startCoroutine and stopCoroutine are given these names as strings, so renaming an entry means
  // changing those calls too.
  static const pg::RoutineTable table{
      pg::entry("startFade", &ballStart::startFade),
      pg::entry("stopFade", &ballStart::stopFade),
      pg::entry("ballMinZSyncFunc", &ballStart::ballMinZSyncFunc),
      pg::entry("massChanger", &ballStart::massChanger),
      pg::entry("fade", &ballStart::fade),
      pg::entry("closeMinZSync", &ballStart::closeMinZSync),
  };
  return &table;
}

void ballStart::awake() { r = gameObject().getComponent<pg::Rigidbody>(); }

void ballStart::start() {
  if (auto* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
  if (auto* o = scene().find("PluginDeposu")) p = o->getComponent<Player_AI>();
  u = gameObject().getComponent<powerUps_>();
  // Also limits the spin that the random torque of a striker shot can build up.
  if (r) r->setMaxAngularVelocity(25);
}

void ballStart::fixedUpdate() {
  // During the kick-off blink the body is kinematic, so neither caps nor push apply.
  if (!r || r->isKinematic()) return;
  pg::Vec3 v = r->velocity();
  const pg::Vec3 before = v;
  // Height speed is capped upwards only; a falling ball keeps its speed. Along z both directions
  // are capped.
  if (v.y >= maxBallYVelo) v.y = maxBallYVelo;
  if (v.z >= maxBallZVelo) v.z = maxBallZVelo;
  if (v.z <= -maxBallZVelo) v.z = -maxBallZVelo;

  const float z = transform().position().z;
  // Both flags start true and one player on the wrong side clears each. With no player set both
  // stay true, which turns the push off.
  bool aheadOfAll = true, behindAll = true;
  for (auto* player : {blue1.get(), blue2.get(), red1.get(), red2.get()}) {
    if (!player) continue;
    const float pz = player->transform().position().z;
    aheadOfAll = aheadOfAll && z > pz;
    behindAll = behindAll && z < pz;
  }
  ballCanMinZSync = !aheadOfAll && !behindAll;

  // The push waits for the first landing and the first player touch after a kick-off.
  if (topYereCarpti && !ilkVurus && ballCanMinZSync) {
    cezaSahasiIcinde = z <= -4.5f || z >= 4.5f;
    // Keeps the direction of travel: with the default 5.5, a speed of -2 becomes -5.5, and 0
    // becomes +5.5. From 4.5 out on either side the ball may slow down freely.
    if (std::abs(v.z) <= minBallZVelo && !cezaSahasiIcinde && ballMinZSync) v.z = v.z < 0 ? -minBallZVelo : minBallZVelo;
  }
  if (v != before) r->setVelocity(v);
}

void ballStart::update() {
  const pg::Vec3 b = transform().position();
  // The shadow slides away as the ball rises: at height 2 it lies 1.3 lower in both x and z, just
  // above the pitch.
  if (_ballShadow) _ballShadow->transform().setPosition({b.x - 0.65f * b.y, 0.02f, b.z - 0.65f * b.y});
  // A ball above 0.52 that falls or barely rises gets the livelier 0.98; one climbing at 1 or more
  // gets 0.86.
  if (pmat && r) pmat->bounciness = (b.y > 0.52f && r->velocity().y < 1) ? 0.98f : 0.86f;
}

// Scales the current velocity and turns a downward ball upwards: a y speed of -3 with factor 2
// becomes 6. The x speed is kept. The caller must have checked r.
void ballStart::shapeShot(pg::Vec3 factors) {
  pg::Vec3 v = r->velocity();
  v.y = v.y > 0 ? v.y * factors.y : -(v.y * factors.y);
  v.z = v.z * factors.z;
  r->setVelocity(v);
}

void ballStart::onCollisionEnter(const pg::Collision& c) {
  if (!c.gameObject || !r) return;
  pg::GameObject& other = *c.gameObject;
  const std::string& tag = other.tag;
  const std::string& name = other.name;
  const bool bluePart = isBlueTag(tag), redPart = isRedTag(tag);

  // 1. The side that touched last.
  if (bluePart || redPart) lastTouchBlueHead = bluePart && name == "Head_jnt";
  if (bluePart) {
    if (u) u->lastHit = "blue";
    // Counts blue contacts since the last red one; ground contacts leave the count alone.
    ++sektirmeSayac;
    if (oneOf(name, kBlueRightLegs)) ballMinZSyncFunc();
  } else if (redPart) {
    if (u) u->lastHit = "red";
    sektirmeSayac = 0;
    if (oneOf(name, kRedRightLegs)) ballMinZSyncFunc();
  }
  // 2. The ground; the first landing makes the ball lighter.
  if (tag == "Ground") {
    // The ground after a blue touch spoils a volley.
    if (u && u->lastHit == "blue")
      if (auto* goals = gameObject().getComponent<goalScript>()) goals->yereDegdimi = true;
    if (auto* fx = ballSounds(scene())) fx->PlayTopYereCarpma();
    if (!topYereCarpti) {
      // Done once per kick-off, since fade restores the starting mass and clears the flag.
      r->setMass(ballGamePlayMass);
      topYereCarpti = true;
    }
  }
  const float bz = transform().position().z;
  // 3. Striker shots.
  if (externalEffectsStriker && (tag == "player1_2" || tag == "player2_2") && name != "Head_jnt") {
    const bool blue = tag == "player1_2";
    auto* striker = blue ? blue2.get() : red2.get();
    auto* pc = striker ? striker->getComponent<PlayerController2>() : nullptr;
    if (pc && pc->shootForceEnableFlag && pc->isShootingNow && !pc->isStunnedKafaPunch) {
      const float sz = striker->transform().position().z;
      // The ball must be on the attacking side of the striker: greater z for blue, smaller for
      // red.
      if (blue ? bz > sz : bz < sz) {
        const float vz = r->velocity().z;
        // Only a ball already moving forward is shaped, but the spin below is given either way.
        if (blue ? vz > 0 : vz < 0) {
          shapeShot(strikerCritShootVector);
          pc->shootForceFuncChanger();
        }
        auto& rnd = random();
        r->addTorque({rnd.range(-ballShowTorque, ballShowTorque), rnd.range(-ballShowTorque, ballShowTorque),
                      rnd.range(-ballShowTorque, ballShowTorque)});
      }
    }
  }
  // 4. Keeper clearances, when the keeper stands behind his striker and near him.
  if (externalEffectsGK && (tag == "player1_1" || tag == "player2_1")) {
    const bool blue = tag == "player1_1";
    auto* keeper = blue ? blue1.get() : red1.get();
    auto* striker = blue ? blue2.get() : red2.get();
    if (keeper && striker) {
      const float partZ = other.transform().position().z;
      const pg::Vec3 k = keeper->transform().position(), s = striker->transform().position();
      const bool ahead = blue ? bz > partZ : bz < partZ;
      const bool behindStriker = blue ? k.z < s.z : k.z > s.z;
      // Read again here because an earlier step may have changed the velocity.
      const float vz = r->velocity().z;
      // For example, a blue keeper at z -6 with his striker at -2, level otherwise, is 4 away and
      // qualifies.
      if (ahead && behindStriker && glm::distance(k, s) <= 5 && (blue ? vz > 0 : vz < 0)) {
        shapeShot(gkCritShootVector);
        if (auto* pc = keeper->getComponent<PlayerController2>()) pc->shootForceFuncChanger();
      }
    }
  }
  // 5. Any player.
  if (bluePart || redPart) {
    ilkVurus = false;
    if (auto* fx = ballSounds(scene())) fx->BallKickSound();
  }
  // 6. The crossbar.
  if (tag == "kaleDirekUst") {
    if (auto* fx = ballSounds(scene())) {
      fx->PlayTopDirek();
      fx->PlayTopDirek();
    }
    // The camera in use shakes; "Main Camera" unless another pitch camera is chosen.
    if (auto* cam = pg::Camera::main(scene()))
      if (auto* view = cam->gameObject().getComponent<FPSDisplay>()) view->ShakeCamDirek();
  }
  // 7. A fast ball to the head from another player's touch knocks him down.
  if (name == "Head_jnt" && !ilkCarpis && std::abs(r->velocity().z) > kafaPunchForce) {
    // balllastHitTagName still holds the previous contact here. A bounce on the ground in between
    // leaves "Ground" there, so the header is harmless; a team-mate's touch does count.
    const std::string_view owner = playerOfTag(tag);
    const bool byOther = !owner.empty() && !playerOfTag(balllastHitTagName).empty() && balllastHitTagName != tag;
    if (byOther)
      if (auto* o = scene().find(owner))
        if (auto* pc = o->getComponent<PlayerController2>()) pc->yikilFunc();
  }
  // 8. The kicking-off side's first touch ends the computer's kick-off early.
  if (ilkCarpis && m && p) {
    // sira_Red picks the side whose touch counts; the waiting routine is stopped before its
    // follow-up is called directly.
    if (redPart && m->sira_Red) {
      p->stopCoroutine("startDelay");
      p->defence_FirstRedAttack();
      pg::logLine("kırmızı ilk carpıs yaptı");
    } else if (bluePart && !m->sira_Red) {
      p->stopCoroutine("startDelay_");
      p->defence_FirstRedAttack_();
      pg::logLine("mavi ilk carpıs yaptı");
    }
  }
  // 9, 10.
  if (name != "awwwwwww") ilkCarpis = false;
  // Must stay last, as the knock-down step compares this contact with the one before.
  balllastHitTagName = tag;
}

void ballStart::startFade() {
  // Held still until the end of fade, which releases the body.
  if (r) r->setKinematic(true);
  startCoroutine("fade");
}

void ballStart::stopFade() { stopCoroutine("fade"); }

void ballStart::setMeshShown(bool shown) {
  if (auto* mesh = gameObject().getComponent<pg::MeshRenderer>()) mesh->setEnabled(shown);
}

// Resets the kick-off state before the first wait, then blinks for about 1.12 seconds in all:
// seven waits of 0.16.
pg::Routine ballStart::fade() {
  ilkVurus = true;
  ilkCarpis = true;
  topYereCarpti = false;
  if (r) r->setMass(ballStartMass);
  co_await pg::wait(0.16f);
  for (int step = 0; step < 6; ++step) {
    // Even steps hide and odd steps show, so step 5 leaves the ball visible.
    setMeshShown(step % 2 == 1);
    co_await pg::wait(0.16f);
  }
  if (r) r->setKinematic(false);
}

void ballStart::ballMinZSyncFunc() {
  // A touch during a running pause starts no second one, so the pause is not extended.
  if (ballMinZSync) startCoroutine("closeMinZSync");
}

// Holds the push in fixedUpdate off for 0.2 seconds.
pg::Routine ballStart::closeMinZSync() {
  ballMinZSync = false;
  co_await pg::wait(0.2f);
  ballMinZSync = true;
}

// Waits one frame and leaves the mass alone; fade and the first landing set it.
pg::Routine ballStart::massChanger() { co_await pg::nextFrame(); }

}  // namespace game
