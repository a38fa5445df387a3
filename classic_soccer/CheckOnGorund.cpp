/*
 * Turns the collisions of one body part into state on the player that owns it. At start the part
 * finds its owner through its tag; after that, contact with "Ground" sets or clears the owner's
 * matching flag, and contact with a kicking bone is tested as a kick received. The kick test runs
 * on both enter and stay, and passes only while the kicker is shooting and the flags on the struck
 * player and on the main script allow it.
 */
#include "classic_soccer/CheckOnGorund.h"

#include <string_view>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/effectController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// The tag on a body part gives the scene name of the player it belongs to.
constexpr std::pair<std::string_view, std::string_view> kOwnerByTag[] = {
    {"player1_1", "BluePlayer1"}, {"player1_2", "BluePlayer2"}, {"player2_1", "RedPlayer1"}, {"player2_2", "RedPlayer2"}};

// The kicking bones: each belongs to one player, whose leg must be out for a kick to land.
struct KickBone {
  std::string_view bone;
  std::string_view kicker;
  // Tells the kicker's side, which decides whether the struck part is an opponent's or a
  // teammate's. Blue kicks with the right lower leg, red with the left.
  bool blue;
};
constexpr KickBone kKickBones[] = {{"BluePlayer2LowerLeg_Right_jnt", "BluePlayer2", true},
                                   {"BluePlayer1LowerLeg_Right_jnt", "BluePlayer1", true},
                                   {"RedPlayer2LowerLeg_Left_jnt", "RedPlayer2", false},
                                   {"RedPlayer1LowerLeg_Left_jnt", "RedPlayer1", false}};

// Matches the whole name and gives null for everything else, which ends the kick test early for
// ordinary contacts.
const KickBone* kickBone(std::string_view name) {
  for (const auto& k : kKickBones)
    if (k.bone == name) return &k;
  return nullptr;
}

bool isBlueTag(std::string_view tag) { return tag == "player1_1" || tag == "player1_2"; }
bool isRedTag(std::string_view tag) { return tag == "player2_1" || tag == "player2_2"; }

}  // namespace

// With no matching tag thisParent keeps the value it had. Without a controller in pc, both the
// ground flags and the kick test do nothing.
void CheckOnGorund::start() {
  for (const auto& [tag, owner] : kOwnerByTag)
    if (gameObject().tag == tag) thisParent = scene().find(owner);
  if (thisParent) {
    r = thisParent->getComponent<pg::Rigidbody>();
    pc = thisParent->getComponent<PlayerController2>();
  }
  if (auto* main = scene().find("MainObj")) m = main->getComponent<MainScript>();
  blue1 = scene().find("BluePlayer1");
  blue2 = scene().find("BluePlayer2");
  red1 = scene().find("RedPlayer1");
  red2 = scene().find("RedPlayer2");
}

// The leg test comes first, so legsOnly stops just the other parts. A leg or arm whose name is not
// "Left" counts as the right one.
void CheckOnGorund::setGroundFlag(bool on, bool legsOnly) {
  if (!pc) return;
  if (isThisLeg) {
    (thisLegName == "Left" ? pc->leftLegOnGround : pc->rightLegOnGround) = on;
  } else if (legsOnly) {
    return;
  } else if (isThisArm) {
    (thisArmName == "Left" ? pc->leftArmOnGround : pc->rightArmOnGround) = on;
  } else if (isThisSpine) {
    pc->spineOnGround = on;
  } else if (isThisHead) {
    pc->headOnGround = on;
  }
}

void CheckOnGorund::onCollisionEnter(const pg::Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->compareTag("Ground") && pc) {
    setGroundFlag(true, false);
    if (isThisLeg) {
      pc->balanceFlagFuncChanger();
      if (pc->isOnGroundCertainlyFlag) {
        // Cleared before the sound plays, so further leg contacts stay silent until the flag is
        // raised again elsewhere.
        pc->isOnGroundCertainlyFlag = false;
        if (auto* fx = scene().findWithTag("effectSource"))
          if (auto* sounds = fx->getComponent<effectController>()) sounds->playJumpDown();
      }
    }
  }
  checkKicks(c);
}

void CheckOnGorund::onCollisionStay(const pg::Collision& c) {
  // Legs renew their flag while contact lasts. If a leg leaves one ground object while resting on
  // another, the exit clears the flag and the next stay sets it again.
  if (c.gameObject && c.gameObject->compareTag("Ground")) setGroundFlag(true, true);
  // A leg may already be touching when its owner starts to shoot, and no new enter would come
  // then.
  checkKicks(c);
}

void CheckOnGorund::onCollisionExit(const pg::Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Ground")) setGroundFlag(false, false);
}

// This part is the one struck and the other object is the kicking bone. The kicker is found from
// the bone's table entry, and pc is the player who takes the hit.
void CheckOnGorund::checkKicks(const pg::Collision& c) {
  if (!pc || !m || !c.gameObject) return;
  const KickBone* bone = kickBone(c.gameObject->name);
  if (!bone) return;
  auto* kickerObject = scene().find(bone->kicker);
  auto* kicker = kickerObject ? kickerObject->getComponent<PlayerController2>() : nullptr;
  if (!kicker || !kicker->isShootingNow) return;
  const std::string& tag = gameObject().tag;
  // A blue bone on a part tagged "player2_1" is an opponent's kick; the same bone on "player1_1"
  // goes on to the teammate rules below.
  const bool opponent = bone->blue ? isRedTag(tag) : isBlueTag(tag);
  if (opponent) {
    // Both gates must be open: one belongs to the struck player, the other to the main script that
    // all parts look up. Stay repeats this test throughout a contact, so they are what limits
    // repeated hits.
    if (!pc->kickSoundEnableFlag || !m->kickFlagEnable) return;
    if (auto* fx = scene().findWithTag("effectSource"))
      if (auto* sounds = fx->getComponent<effectController>()) sounds->playPunch();
    // The smoke needs a contact point, and front() on an empty list would be undefined.
    if (m->hitSmokeObj && !c.contacts.empty()) {
      auto* smoke = scene().instantiate(*m->hitSmokeObj, c.contacts.front().point, pg::identityQuat());
      smoke->setActive(true);
      scene().destroy(smoke, 1.0f);  // the puff lives a second
    }
    pc->shootSoundFuncChanger();
    m->kickFlagFuncChanger();
    return;
  }
  // A teammate's kick counts only from behind: it shoves the player forward.
  if (!pc->FriendlyFireTekme || thisParent.get() == kickerObject) return;
  if (!pc->kickFriendSoundEnableFlag || !m->kickFriendFlagEnable) return;
  const float kickedZ = thisParent->transform().position().z, kickerZ = kickerObject->transform().position().z;
  // Blue counts larger z as ahead, red smaller. With the kicker at z = 3 and the teammate at z =
  // 5, a blue kick goes through and a red one does not.
  const bool ahead = bone->blue ? kickedZ > kickerZ : kickerZ > kickedZ;
  if (!ahead) return;
  if (auto* fx = scene().findWithTag("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) sounds->playPunch();
  pc->shootFriendSoundFuncChanger();
  m->kickFriendFlagFuncChanger();
}

}  // namespace game
