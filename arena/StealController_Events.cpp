// The objective arena's timed events: the chefs' orders and the counters of
// Restaurant, the balloon and firewood spawner, the campfires, the exit-bus
// flashers, the gift pack's holding points, the plants and the rescue hand-over.
#include <array>

#include "arena/StealController.h"
#include "arena/woodenController.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/rescueGuyController.h"

namespace game {

namespace {

// One row of order words per system language. The please text carries its own leading comma
// because chefOrder joins it straight onto the dish word: the English defaults give "Hamburger,
// Please -> 7 Second" when 7 counts are left.
struct OrderWords {
  const char* language;
  const char *hotDog, *hamburger, *pizza, *please, *second, *bad, *good;
};
// Any other language keeps the English words the fields start with.
constexpr std::array<OrderWords, 11> kOrderWords{{
    {"Dutch", "HotDog", "Hamburger", "Pizza", ", Graag gedaan", "Tweede", "Slecht", "Goed"},
    {"German", "Würstchen", "Hamburger", "Pizza", ", Bitte", "Zweite", "Schlecht", "Gut"},
    {"Turkish", "Sosisli", "Hamburger", "Pizza", ", Lutfen", "Saniye", "Basarisiz", "Harika"},
    {"French", "Les Hot-Dogs", "Hamburger", "Pizza", ", S'il vous plaît", "Second", "Mauvais", "Bien"},
    {"Spanish", "Perros calientes", "Hamburguesa", "Pizza", ", Por favor", "Segundo", "Malo", "Bueno"},
    {"Portuguese", "Cachorro quente", "Hamburger", "Pizza", ", Por favor", "Segundo", "Ruim", "Bom"},
    {"Russian", "Хот-дог", "Гамбургер", "Пицца", ", Пожалуйста", "Второй", "Плохой", "Хорошо"},
    {"Italian", "Hot dog", "Hamburger", "Pizza", ", Per favore", "Secondo", "Male", "Buona"},
    {"Chinese", "热狗", "汉堡包", "比萨", ", 请", "第二", "坏", "好"},
    {"Korean", "핫도그", "햄버거", "피자", ", 부디", "둘째", "나쁜", "좋은"},
    {"Arabic", "نقانق", "همبرغر", "بيتزا", ", رجاء", "ثانيا", "سيئة", "جيد"},
}};

// The routine's name as startCoroutine and stopCoroutine need it: seat 1 gives
// "startCooking_ChefBlue", the header's wrapper for chefOrder(1). The seat is dereferenced
// unchecked, so callers must pass 1 to 4.
std::string chefRoutine(int seatIndex) {
  return "startCooking_Chef" + std::string(seatByIndex(seatIndex)->name);
}
// Preference that tells chefOrder whether to pause before an order: 0 means wait three seconds
// first, 1 means the pause is over.
std::string chefKey(int seatIndex) { return "cookSpawnerStartInitChef" + std::string(seatByIndex(seatIndex)->name); }

void chefSays(pg::GameObject* holder, const std::string& text, pg::Color c) {
  auto* hud = holder ? holder->getComponent<ColliderDisplayText>() : nullptr;
  if (hud) hud->createHudTextHmmHumiliate(text, c);
}

void setShown(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

}  // namespace

// --- Restaurant -------------------------------------------------------------------------------------

void StealController::chooseOrderTexts() {
  const std::string language = fx::systemLanguage();
  for (const auto& w : kOrderWords)
    if (language == w.language) {
      hotDogText = w.hotDog;
      hamburgerText = w.hamburger;
      pizzaText = w.pizza;
      pleaseText = w.please;
      secondText = w.second;
      badText = w.bad;
      goodText = w.good;
    }
}

// Starts this seat's order loop. From here chefOrder and orderEnd keep it going by themselves
// until the game is over.
void StealController::startChef() {
  auto* g = gm();
  const int n = seatNumber();
  if (!g || n == 0) return;
  const int people = g->playerCount;
  // With one or four people all four chefs order. With two or three, only the seats in use do: two
  // people give orders to seats 1 and 2, and seat 3 returns below.
  const bool orders = people == 1 || people == 4 ? true : (people == 2 || people == 3) && n <= people;
  if (!orders) return;
  // A 1 left over from an earlier order would skip the opening pause.
  prefs().setInt(chefKey(n), 0);
  startCoroutine(chefRoutine(n));
}

// Runs a single order from the draw to the end of the chef's patience. A delivery cuts it short,
// because orderEnd stops this routine by name, so the failure at the bottom is reached only when
// nobody delivered in time.
pg::Routine StealController::chefOrder(int seatIndex) {
  const std::string key = chefKey(seatIndex);
  if (prefs().getInt(key) == 0) {
    co_await pg::wait(3.0f);
    prefs().setInt(key, 1);
  }
  // chefToleranceTimeFor keeps the drawn value as the loop bound while chefToleranceTime counts
  // down for the display. A draw of 5 shows 5, 4, 3, 2, 1, 0: six passes of 1.4 s, then one more
  // second before the order fails.
  chefToleranceTime = chefToleranceTimeFor = random().range(5, 12);
  playEffect(dongSound, 0.25f);
  const int dish = random().range(0, 3);
  // Kept in the seat's field so that the delivery trigger can compare it with the carried dish,
  // and the bot can pick the right counter.
  chefMealType(seatIndex) = dish;
  const std::string& word = dish == 0 ? hotDogText : dish == 1 ? hamburgerText : pizzaText;
  const pg::Ref<pg::GameObject>& shown = dish == 0 ? thisDummyHotDog : dish == 1 ? thisDummyBurger : thisDummyPizza;
  for (int i = 0; i <= chefToleranceTimeFor; ++i) {
    chefSays(thisChefHudObj.get(), word + pleaseText + " -> " + std::to_string(chefToleranceTime) + " " + secondText,
             pg::Color::white());
    setShown(shown, true);
    playEffect(timerSound, 0.5f);
    // One real second at the time scale of play.
    co_await pg::wait(1.4f);
    --chefToleranceTime;
  }
  co_await pg::wait(1.0f);
  auto* g = gm();
  // Nothing may follow this call: orderEnd stops the routine running here and starts its
  // successor.
  if (g && !g->stealGameOver) orderEnd(seatIndex, false);
}

// Common end of an order, reached from a delivery or from chefOrder's timeout. It scores, clears
// the load and the chef's display, then starts the next order.
void StealController::orderEnd(int seatIndex, bool success) {
  auto* g = gm();
  const Seat* s = seatByIndex(seatIndex);
  // After the game is over this return also breaks the chain, since no new order gets started.
  if (!g || !s || g->stealGameOver) return;
  const std::string colour(s->name);
  if (success)
    point(colour);
  else
    g->restaurantGameRoundNeg(colour);
  // The load goes in both cases, so a figure still on its way when the patience runs out loses its
  // dish too.
  endCarrying();
  // Stopped before the restart below, or after a delivery the old countdown would run on beside
  // the new one and fail it early.
  stopCoroutine(chefRoutine(seatIndex));
  chefSays(thisChefHudObj.get(), (success ? goodText : badText) + " !", success ? pg::Color::green() : pg::Color::red());
  setShown(thisDummyHotDog, false);
  setShown(thisDummyBurger, false);
  setShown(thisDummyPizza, false);
  prefs().setInt(chefKey(seatIndex), 0);
  startCoroutine(chefRoutine(seatIndex));
}

// Empties a counter for everyone and fills it again after three seconds. The routine runs on the
// figure that took the dish, but the flag, the big dish and the digits belong to the shared
// figure.
pg::Routine StealController::counterRefill(int dish) {
  StealController* all = shared();
  bool StealController::*flag = dish == 0   ? &StealController::hotDogAvailability
                                : dish == 1 ? &StealController::burgerAvailability
                                            : &StealController::pizzaAvailability;
  pg::Ref<pg::GameObject> StealController::*big = dish == 0   ? &StealController::Big_HotDog
                                                  : dish == 1 ? &StealController::Big_Burger
                                                              : &StealController::Big_Pizza;
  auto& digits = dish == 0 ? all->Big_HotDogNumbers : dish == 1 ? all->Big_BurgerNumbers : all->Big_PizzaNumbers;
  // digits is a reference into the shared figure, which may be destroyed during a wait. This
  // handle is tested after each one, before anything of that figure is touched again.
  pg::Ref<StealController> keeper(all);
  // Cleared before the first wait, so touchCounter turns away the next figure at once.
  all->*flag = false;
  setShown(all->*big, false);
  // The three digit objects are shown one after another for a second each, which makes up the
  // refill time.
  for (size_t i = 0; i < digits.size(); ++i) {
    setShown(digits[i], true);
    co_await pg::wait(1.0f);
    if (!keeper) co_return;
    setShown(digits[i], false);
  }
  all->*flag = true;
  setShown(all->*big, true);
}

// --- balloons, firewood and campfires ---------------------------------------------------------------------

pg::Routine StealController::spawnWoods() {
  // startObjective sets this to 0, so only the first run has the longer opening delay. Later
  // restarts find 1 and go straight to spawning.
  if (prefs().getInt("woodSpawnerStartInit") == 0) {
    co_await pg::wait(random().range(2.5f, 3.5f));
    prefs().setInt("woodSpawnerStartInit", 1);
  }
  const std::string v = variant();
  pg::Vec3 at{0, 0, 0};
  if (v == "Camping") at = {random().range(-111.0f, 5.0f), 0.1f, random().range(-137.0f, -86.0f)};
  if (v == "PopABalloon") at = {random().range(-116.0f, 0.0f), 0.1f, random().range(-120.0f, -65.0f)};
  if (auto* tpl = woodTemplate.get()) {
    auto* wood = scene().instantiate(*tpl, at, pg::identityQuat());
    // Written without shared() because startObjective starts this routine on "Steal_1" only, and
    // that figure's list is the one the bots and the pick-ups use.
    Woods_.push_back(wood);
    // The contact handlers recognise firewood and balloons by exactly this name.
    wood->name = "FireWood_";
    wood->setActive(true);
    if (v == "PopABalloon") {
      static constexpr std::array<const char*, 4> kLooks{"SC_Balloon_01", "SC_Balloon_02", "SC_Balloon_03",
                                                         "SC_Balloon_04"};
      if (auto* look = wood->transform().find(kLooks[static_cast<size_t>(random().range(0, 4))]))
        if (auto* mesh = look->gameObject().getComponent<pg::MeshRenderer>()) mesh->setEnabled(true);
    }
  } else {
    pg::logLine(gameObject().name, ": no firewood template; nothing spawned");
  }
  playEffect(popSound, 0.5f);
  co_await pg::wait(random().range(1.0f, 3.75f));
  auto* g = gm();
  // A missing match controller counts as a game still running, so the spawner goes on.
  if (!(g && g->stealGameOver)) startCoroutine("spawnWoods");
}

pg::Routine StealController::woodFireParticleGain(std::string Winner) {
  // Tweens left from this figure's previous delivery would otherwise fight the new ones over the
  // fire's scale.
  t1.kill();
  t2.kill();
  const Seat* s = seatByName(Winner);
  if (!s) co_return;
  const std::array<pg::GameObject*, 4> fires{woodFireParticle_Blue.get(), woodFireParticle_Red.get(),
                                             woodFireParticle_Green.get(), woodFireParticle_Yellow.get()};
  const size_t i = static_cast<size_t>(s->index - 1);
  pg::Ref<pg::GameObject> fire(fires[i]);
  if (!fire) co_return;
  const float L = 0.2943328f;
  // Back to the base size, so each flare starts from the same point however large the fire had
  // grown.
  fire->transform().setLocalScale(pg::Vec3(L));
  // Each fire counts its own deliveries, so a delivery only ever makes that fire bigger.
  float& count = shared()->woodIncreaseCount[i];
  // The count starts at 1, so the first delivery gives 1.15 and the second 1.30. The fire flares
  // to 6 * L, about 1.77, and after the first delivery settles at 1.15 * L, about 0.34.
  count += 0.15f;
  // Copied before the wait: another figure may deliver to the same fire meanwhile, and the shared
  // figure need not be touched again.
  const float settle = count;
  t1 = pg::Tweens::of(*fire).scale(fire->transform(), 6 * L, 0.75f);
  playEffect(fireIncreaseSound, 1.0f);
  co_await pg::wait(0.75f);
  if (!fire) co_return;
  t2 = pg::Tweens::of(*fire).scale(fire->transform(), L * settle, 0.75f * 3.25f);
}

// --- Street, GiftPack, Seed, WreckedShip ------------------------------------------------------------------

pg::Routine StealController::exitBusLights() {
  // Off after one fade time and on after the next, so the default of 0.5 s gives a blink each
  // second.
  co_await pg::wait(busFlasherFadeTime);
  setShown(_4Flashers, false);
  co_await pg::wait(busFlasherFadeTime);
  setShown(_4Flashers, true);
  startCoroutine("exitBusLights");
}

// Runs on each GiftPack figure, but only the carrier scores. The flag is read at the end of the
// wait, so a pack picked up 2.9 s into it earns its first holding point 0.1 s later.
pg::Routine StealController::giftPackPointNum() {
  co_await pg::wait(3.0f);
  // No holding points once the game has ended.
  auto* g = gm();
  if (isStealGotMoney && g && !g->stealGameOver) point(nameColour());
  startCoroutine("giftPackPointNum");
}

void StealController::seedSource_Gain(pg::GameObject* seedPosition) {
  auto* tpl = thisSeedSource.get();
  if (!tpl || !seedPosition) return;
  // The plant starts 15 below the seed and then moves straight up or down to height -3: from a
  // seed at height 0 it rises from -15.
  const pg::Vec3 at = seedPosition->transform().position() - pg::Vec3{0, 15, 0};
  auto* plant = scene().instantiate(*tpl, at, seedPosition->transform().rotation());
  plant->setActive(true);
  pg::Tweens::of(*plant).move(plant->transform(), {at.x, -3, at.z}, 0.5f).ease(pg::Ease::Linear);
}

// Hands the next person in list order to the figure of the given colour. Called on the shared
// figure, whose list and index it uses.
void StealController::disappearRandomResueGuy(const std::string& ThisColor) {
  if (nextRescuedGuyCount < 0 || nextRescuedGuyCount >= static_cast<int>(RescueGuys_.size())) {
    pg::logLine(gameObject().name, ": no rescue person left to hand over");
    return;
  }
  auto* person = RescueGuys_[static_cast<size_t>(nextRescuedGuyCount)].get();
  if (person)
    if (auto* r = person->getComponent<rescueGuyController>()) r->rescueThis();
  const Seat* s = seatByName(ThisColor);
  auto* g = gm();
  if (StealController* carrier = s && g ? g->Steal_C[static_cast<size_t>(s->index - 1)].get() : nullptr) {
    // The carrier remembers the person so that its arrival at a boat can report the rescue to that
    // same object.
    carrier->currentCarryingRescue = person;
    auto* from = person ? person->transform().find("SC_Character_WeightLifter") : nullptr;
    auto* to = carrier->thisMoneyBagRescue.get();
    auto* fromSkin = from ? from->gameObject().getComponent<pg::SkinnedMeshRenderer>() : nullptr;
    auto* toSkin = to ? to->getComponent<pg::SkinnedMeshRenderer>() : nullptr;
    // The carried figure takes over the person's texture, so it looks like the one just picked up.
    if (fromSkin && toSkin) toSkin->material().mainTexture = fromSkin->material().mainTexture;
  }
  // Moves on even if the person's object was gone, so one missing entry cannot block the rest.
  ++nextRescuedGuyCount;
}

}  // namespace game
