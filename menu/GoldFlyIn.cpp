/*
 * Pays gold and flies icons as two separate steps of one routine. For a crediting variant,
 * coinFlyIn opens a promise in the ledger, waits, plays the cue and settles, so the whole amount
 * is in the balance before the first icon appears. The icons carry no value: each turn of the loop
 * copies the template and sends the copy along a path with a random point in it.
 */
#include "menu/GoldFlyIn.h"

#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

void creditGold(pg::Preferences& prefs, int amount) { prefs.setInt(kGoldKey, prefs.getInt(kGoldKey) + amount); }

GoldLedger::~GoldLedger() {
  // The engine unloads its scene (settling everything) before it drops its
  // services; anything still open here was promised outside a scene.
  if (!pending_.empty()) {
    settleAll();
    engine_.prefs().save();
  }
}

// Ids count up from 1, which leaves 0 free for coinFlyIn to mean that nothing was promised.
uint64_t GoldLedger::promise(int amount) {
  uint64_t id = next_++;
  pending_[id] = amount;
  return id;
}

bool GoldLedger::settle(uint64_t id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return false;
  int amount = it->second;
  // Erasing the entry is what makes a second settle of the same id return false and pay nothing.
  pending_.erase(it);
  creditGold(engine_.prefs(), amount);
  return true;
}

void GoldLedger::settleAll() {
  if (pending_.empty()) return;
  // Open promises are paid as one sum: 100 and 250 become a single credit of 350.
  int total = 0;
  for (auto& [id, amount] : pending_) total += amount;
  pending_.clear();
  creditGold(engine_.prefs(), total);
  pg::logLine("gold fly-in: credited ", total, " that a closing scene still owed");
}

std::function<pg::GameObject*()> findIconLayer(std::string name) {
  return [name = std::move(name)]() -> pg::GameObject* {
    auto* engine = pg::Engine::current();
    auto* scene = engine ? engine->activeScene() : nullptr;
    return scene ? scene->find(name) : nullptr;
  };
}

std::vector<pg::Vec3> burstPath(int r, pg::Vec3 target, pg::Random& random) {
  auto u = [&](float a, float b) { return random.range(a, b); };
  // The two draws are separate statements because C++ leaves the order of function arguments open;
  // this way the same generator state gives the same point.
  auto point = [&](float ax, float bx, float ay, float by) {
    float x = u(ax, bx);  // x first, then y
    float y = u(ay, by);
    return pg::Vec3(x, y, 0);
  };
  const pg::Vec3 T(target.x, target.y, 0);
  const pg::Vec3 O(0, 0, 0);
  switch (r) {
    case 0: return {O, point(-10, 10, 90, 110), {180, 290, 0}, T};
    case 1: return {O, point(-80, -60, 60, 80), {-60, 210, 0}, {175, 260, 0}, T};
    case 2: return {O, point(-110, -90, -10, 10), {-150, 180, 0}, {110, 270, 0}, T};
    case 3: return {O, point(-80, -60, -80, -60), {-60, -210, 0}, {175, -260, 0}, T};
    case 4: return {O, point(-10, 10, -110, -90), {180, -290, 0}, T};
    case 5: return {O, point(60, 80, 60, 80), T};
    case 6: return {O, point(90, 110, -10, 10), T};
    default: return {O, point(60, 80, -80, -60), {320, 0, 0}, T};
  }
}

pg::GameObject* flyIcon(pg::GameObject& iconTemplate, pg::GameObject& layer, pg::Vec3 target, float seconds) {
  pg::Scene& scene = layer.scene();
  pg::GameObject* icon = scene.instantiate(iconTemplate, pg::Vec3(0), pg::identityQuat(), nullptr);
  if (!icon) return nullptr;
  // The parent is set first because the position and scale below are local to it.
  icon->transform().setParent(&layer.transform(), true);
  icon->setActive(true);
  ui::fadeAlpha(icon, 1.0f, 0.25f);
  icon->transform().setLocalPosition({0, 0, 0});
  icon->transform().setLocalScale({1, 1, 1});
  scene.destroy(icon, seconds);
  int r = scene.engine().random().range(0, 8);
  pg::PathOptions options;
  options.local = true;
  options.orientToPath = true;
  options.lookAhead = 0.01f;
  options.mode2D = true;
  options.samplesPerSegment = 10;
  pg::Tweens::of(scene)
      .path(icon->transform(), burstPath(r, target, scene.engine().random()), seconds, options)
      .ease(pg::Ease::InOutSine);
  return icon;
}

pg::Routine coinFlyIn(FlyInRequest request) {
  pg::Engine* engine = pg::Engine::current();
  if (!engine) co_return;
  // The offset is added once for all icons: with kMenuXp a target of (100, 50) becomes (138, 24).
  pg::Vec3 target = request.target + pg::Vec3(request.variant.offsetX, request.variant.offsetY, 0);
  // Promised before the wait, so a scene that ends inside it still pays.
  uint64_t promise = 0;
  if (request.variant.credits) promise = engine->service<GoldLedger>().promise(request.amount);

  co_await pg::wait(request.variant.firstWait);
  if (request.sound) request.sound(request.effectType);
  // If a scene unload has already paid this promise, settle finds no entry and the balance stays
  // as it is.
  if (promise) engine->service<GoldLedger>().settle(promise);

  for (int i = 0; i < request.iconCount; ++i) {
    // The wait comes before the first icon too, so with kMenuGoldCredit the icons start at about
    // 0.30, 0.35 and 0.40 seconds.
    co_await pg::wait(request.variant.spacing);
    pg::GameObject* layer = request.iconLayer ? request.iconLayer() : nullptr;
    // A scene without an icon layer (or template) credits and shows nothing.
    if (!layer || !request.iconTemplate) continue;
    flyIcon(*request.iconTemplate, *layer, target, kIconFlightSeconds);
  }
}

}  // namespace game
