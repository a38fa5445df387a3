// The figure Chicken seat: what it throws out at a boat, whom it scores for,
// and its bot's fetch-and-carry loop.
#include <array>

#include "match/GameController.h"
#include "minigames/ChickenController.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

namespace {
// Green's throw is 2500 on x, not 2250 like the others.
constexpr std::array<pg::Vec3, 4> kReleaseForce{
    {{-2250, 500, -2250}, {2250, 500, 2250}, {2500, 500, 2250}, {2250, 500, 2250}}};
}  // namespace

void ChickenController::scoreDelivery(const std::string& colour) {
  if (auto* g = gm()) g->chickenGameRound(colour);
}

void ChickenController::releaseChicken(const std::string& colour) {
  const Seat* s = seatByName(colour);
  if (!s) return;
  if (auto* chicken = throwOut(colour, {0, 2, 0}, kReleaseForce[static_cast<size_t>(s->index - 1)])) {
    chicken->name = "Chicken_";
    chicken->tag = "Chickens_";
    if (auto* c = chicken->getComponent<ChickenController>()) c->isThisChickenGrabbed = false;
    joinLists(*chicken);
  }
  startCoroutine("isThisChickenCanThrowChickenNum");
}

pg::Routine ChickenController::AI_() {
  auto* g = gm();
  // A pause: Random(0.5 key, 1.25 or 1 key) times the difficulty's multiplier; none for another status.
  auto pause = [this](const char* high) {
    const int status = prefs().getInt("currentSelectedBots_Status");
    return status >= 0 && status <= 2 ? botPause("const_Bot_RandomFactor_0_5", high, status) : 0.0f;
  };
  constexpr const char* k1_25 = "const_Bot_RandomFactor_1_25";
  constexpr const char* k1 = "const_Bot_RandomFactor_1";
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    co_await pg::wait(pause(k1_25));
    if (isStealGotMoney) {
      co_await pg::wait(pause(k1_25));
      if (auto* goal = botGoal()) aimAt(goal->transform().position());
    } else if (auto* target = thisPlayer_TargetChicken.get(); target && !target->isDestroyed()) {
      aimAt(target->transform().position());
    } else {
      co_await pg::wait(pause(k1));
      if (Find_UngrabbedChicken()) aimAt(thisPlayer_TargetChicken->transform().position());
    }
    co_await pg::wait(pause(k1_25));
  }
  co_await pg::wait(pause(k1));
  co_await pg::nextFrame();
  startCoroutine("AI_");
}

}  // namespace game
