#include "minigames/PushCarsController2.h"

#include "arena/FigureReferee.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ragdoll/APRController.h"

namespace game {

void PushCarsController2::start() {
  startPos = transform().position();
  auto* apr = thisPlayer ? thisPlayer->getComponent<APRController>() : nullptr;
  if (apr && apr->Root) {
    thisPlayerRoot = apr->Root.get();
    startPosRoot = thisPlayerRoot->transform().position();
  }
}

void PushCarsController2::update() {
  // Car and pusher move only along the lane (x) and up and down.
  pg::Vec3 p = transform().position();
  if (p.z != startPos.z) transform().setPosition({p.x, p.y, startPos.z});
  if (auto* root = thisPlayerRoot.get()) {
    pg::Vec3 r = root->transform().position();
    if (r.z != startPosRoot.z) root->transform().setPosition({r.x, r.y, startPosRoot.z});
  }
}

void PushCarsController2::onTriggerEnter(pg::Collider& other) {
  auto* g = GM ? GM.get() : scene().findComponent<GameController>();
  if (other.gameObject().name != "finishTrigger" || !g || g->gameController_GameOver) return;
  if (g->gameType == "PushCars") {
    finishDuelCar();
    return;
  }
  g->timerFadeOutFunc();
  g->_GameController_GameEndFunction(thisPlayerColor);
  for (const auto& s : seats()) g->clickTutorialDead(std::string(s.name));
}

// The duel's cars race for their side: seats 1 and 3 are Blue, 2 and 4 Red. A
// side is home when every car of it in play is, so one partner's car cannot
// carry an idle one's.
void PushCarsController2::finishDuelCar() {
  const Seat* s = seatByName(thisPlayerColor);
  auto* referee = scene().findComponent<FigureReferee>();
  if (!s || !referee) return;
  home = true;
  for (auto* car : scene().findComponents<PushCarsController2>()) {
    const Seat* other = seatByName(car->thisPlayerColor);
    if (other && other->index % 2 == s->index % 2 && referee->seatPlays(other->index) && !car->home) return;
  }
  referee->decide(s->index % 2 == 1 ? "Blue" : "Red");
}

}  // namespace game
