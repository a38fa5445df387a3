#include "minigames/ChickenController.h"

#include "match/Seat.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/HandContact.h"

namespace game {

namespace {
constexpr int kPropLayer = 22;
}

const pg::RoutineTable* ChickenController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("grabbleDisappearReset", &ChickenController::grabbleDisappearReset)};
  return &table;
}

void ChickenController::awake() {
  FigureSeat::awake();
  cashStartPos = transform().localPosition();
}

void ChickenController::grabbleDisappear() {
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
  if (auto* rb = gameObject().getComponent<pg::Rigidbody>()) rb->setKinematic(true);
  if (auto* model = transform().find("ChickenModel_/Items_Cash_03")) {
    model->gameObject().setActive(false);
    thisCashModel = &model->gameObject();
  }
  stopCoroutine("grabbleDisappearReset");
  startCoroutine("grabbleDisappearReset");
}

pg::Routine ChickenController::grabbleDisappearReset() {
  co_await pg::wait(kCashAwaySeconds);
  if (!thisCashModel) co_return;
  transform().setLocalPosition(cashStartPos + pg::Vec3(0, 50, 0));
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(true);
  if (auto* rb = gameObject().getComponent<pg::Rigidbody>()) rb->setKinematic(false);
  thisCashModel->setActive(true);
  gameObject().setLayer(kPropLayer);
}

void ChickenController::chickenCatched(const std::string& side, HandContact* hand, pg::GameObject* grabbed) {
  pg::logLine("catched a chicken by player");
  lastCatchTime = static_cast<float>(time().time());
  const bool left = side == "Left";
  if (!left && side != "Right") return;
  (left ? _handContact_Left : _handContact_Right) = hand;
  (left ? heldLeft : heldRight) = true;
  (left ? grabbedLeft : grabbedRight) = grabbed;
}

void ChickenController::forgetSide(const std::string& side) {
  const bool left = side == "Left";
  if (!left && side != "Right") return;
  (left ? heldLeft : heldRight) = false;
  auto& grabbed = left ? grabbedLeft : grabbedRight;
  if (grabbed) grabbed->setLayer(kPropLayer);
  grabbed = nullptr;
  (left ? _handContact_Left : _handContact_Right) = nullptr;
}

void ChickenController::chickenThrowedSomehow(const std::string& side) {
  forgetSide(side);
  pg::logLine("Somehow throw works");
}

void ChickenController::grabbleThrowedSomehow(const std::string& side) {
  forgetSide(side);
  pg::logLine("Somehow throw works for Grabble_");
}

void ChickenController::grabbedByARP(const std::string& colour, HandContact*, int layer) {
  playClip(grabSound);
  bypassChickenAI = true;
  if (seatByName(colour)) {
    gameObject().setLayer(layer);
    thisChicken_OwnerPlayerColor = colour;
  }
}

void ChickenController::grabbedByARP_Normal(const std::string& colour, HandContact*, int) {
  playClip(grabSound);
  if (seatByName(colour)) thisChicken_OwnerPlayerColor = colour;
}

void ChickenController::chickenRelease() { playClip(releaseSound); }

void ChickenController::scoreSumo() { playEffect(scoreSumoSound, 0.75f); }

void ChickenController::playClip(const std::string& clip) {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (auto* source = gameObject().getComponent<pg::AudioSource>()) source->playOneShot(clip, 0.5f);
}

}  // namespace game
