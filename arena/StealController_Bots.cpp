// The objective arena's one-person bots: each cycle picks the variant's
// target, writes the direction to it into the seat's stick keys, pauses and
// starts itself again. Picking up and scoring are the figure's own handlers.
#include <array>

#include <glm/geometric.hpp>

#include "arena/StealController.h"
#include "arena/seedSourceController.h"
#include "arena/woodenController.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// The first listed object that exists and passes the test.
template <class Marker, class Free>
pg::GameObject* firstFree(const std::vector<pg::Ref<pg::GameObject>>& list, Free free) {
  for (const auto& r : list)
    if (auto* o = r.get())
      if (auto* m = o->getComponent<Marker>(); m && free(*m)) return o;
  return nullptr;
}

}  // namespace

void StealController::steerToward(pg::GameObject* target) {
  const Seat* s = seatByIndex(seatNumber());
  if (!target || !s) return;
  const pg::Vec3 d = target->transform().position() - transform().position();
  const float length = glm::length(d);
  // The ground pair of the 3D unit vector, not normalised again: a target above or below gives a shorter stick.
  const pg::Vec3 n = length > 0.00001f ? d / length : pg::Vec3{0, 0, 0};
  const pg::Vec2 direction{n.x, n.z};
  if (s->index == 2) lastDirectionsFor_AI_Player_2 = direction;
  if (s->index == 3) lastDirectionsFor_AI_Player_3 = direction;
  if (s->index == 4) lastDirectionsFor_AI_Player_4 = direction;
  prefs().setFloat(s->joystickKey("X"), n.x);
  prefs().setFloat(s->joystickKey("Y"), n.z);
}

// A Restaurant bot that fetched from one fixed counter brought the wrong dish
// two times in three, and a wrong dish costs a point: it goes to the counter of
// the dish its chef ordered (the scene's target when there is no such counter).
pg::GameObject* StealController::orderedCounter() {
  static constexpr std::array<const char*, 3> kDesks{"Desk_1", "Desk_2", "Desk_3"};
  const int dish = chefMealType(seatNumber());
  pg::GameObject* counter = dish >= 0 && dish < 3 ? scene().find(kDesks[static_cast<size_t>(dish)]) : nullptr;
  return counter ? counter : thisPlayer_TargetCash.get();
}

bool StealController::Find_UngrabbedWood() {
  const std::string v = variant();
  if ((v != "Camping" && v != "PopABalloon") || !isBotSeat()) return false;
  auto* found = firstFree<woodenController>(shared()->Woods_, [](const woodenController& w) { return !w.isThisWoodenGrabbed; });
  if (!found) return false;
  thisPlayer_TargetWood = found;
  return true;
}

bool StealController::Find_UnreachedSeed() {
  if (!isBotSeat()) return false;
  auto* found = firstFree<seedSourceController>(shared()->Seeds_, [](const seedSourceController& s) { return !s.isThisSeedAlive; });
  if (!found) return false;
  thisPlayer_TargetWood = found;
  return true;
}

pg::Routine StealController::AI_() {
  auto* g = gm();
  const std::string v = variant();
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !g->stealGameOver) {
    co_await pg::wait(random().range(0.6f, 1.25f));
    const int status = prefs().getInt("currentSelectedBots_Status");
    const bool pickUp = v == "Steal" || v == "GiftPack" || v == "Street" || v == "WreckedShip" || v == "Restaurant";
    const bool search = v == "Camping" || v == "PopABalloon" || v == "Seed";
    // 45, 50, 55 by difficulty (Restaurant 60, 65, 70); another value keeps the factor.
    if ((pickUp || search) && status >= 0 && status <= 2)
      soccerPlayerForceFactor = (v == "Restaurant" ? 60.0f : 45.0f) + 5.0f * static_cast<float>(status);
    if ((pickUp || search) && isStealGotMoney) {
      co_await pg::wait(random().range(0.6f, 1.25f));
      steerToward(ownScorePoint());
    } else if (pickUp) {
      steerToward(v == "Restaurant" ? orderedCounter() : thisPlayer_TargetCash.get());
    } else if (search && !thisPlayer_TargetWood) {
      co_await pg::wait(random().range(0.5f, 1.0f));
      if (v == "Seed" ? Find_UnreachedSeed() : Find_UngrabbedWood()) steerToward(thisPlayer_TargetWood.get());
    } else if (search) {
      steerToward(thisPlayer_TargetWood.get());
    }
    if (pickUp) {
      // The difficulty is read again before each level's wait, as a setting may change between them.
      for (int level = 0; level < 3; ++level)
        if (prefs().getInt("currentSelectedBots_Status") == level)
          co_await pg::wait(botPause("const_Bot_RandomFactor_0_5", "const_Bot_RandomFactor_1_25", level));
    } else if (search) {
      co_await pg::wait(random().range(0.5f, 1.25f));
    }
  }
  co_await pg::wait(random().range(0.1f, 0.4f));
  startCoroutine("AI_");
}

}  // namespace game
