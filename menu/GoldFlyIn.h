#pragma once
// The coin fly-in: the one way gold is credited and experience icons are shown.
// Both scene controllers (MenuController, GameController) run it through
// their CoShowTweenMotion1/2/3 routines with the variant constants below.
//
//   // in GameController::CoShowTweenMotion1(amount, target, icons, effect):
//   return game::coinFlyIn({game::kMatchGoldCredit, amount, target, icons, effect,
//                           coinTemplate, game::findIconLayer("UI Root"),
//                           [this](int e) { playBigWinFor(e); }});
//   startCoroutine(GameController::CoShowTweenMotion1(...));
//
// The credit is promised to the engine-wide GoldLedger when the routine
// starts and settled after its first wait; a scene load inside that wait
// settles it at unload, so no credit is ever lost or paid twice.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class GameObject;
}

namespace game {

inline constexpr const char* kGoldKey = "currentGold_";

struct FlyInVariant {
  float offsetX;     // added to the target before the first wait
  float offsetY;
  float firstWait;   // scaled seconds before the sound (and the credit)
  float spacing;     // scaled seconds between icons
  bool credits;      // adds the amount to "currentGold_"
};

inline constexpr FlyInVariant kMenuGoldCredit{82, 0, 0.25f, 0.05f, true};    // MenuController::CoShowTweenMotion1
inline constexpr FlyInVariant kMenuGoldBurst{82, 0, 0.15f, 0.04f, false};    // MenuController::CoShowTweenMotion2
inline constexpr FlyInVariant kMenuXp{38, -26, 0.25f, 0.05f, false};         // MenuController::CoShowTweenMotion3
inline constexpr FlyInVariant kMatchGoldCredit{82, 0, 0.25f, 0.15f, true};   // GameController::CoShowTweenMotion1
inline constexpr FlyInVariant kMatchGoldBurst{82, 0, 0.15f, 0.04f, false};   // GameController::CoShowTweenMotion2
inline constexpr FlyInVariant kMatchXp{38, -26, 0.25f, 0.15f, false};        // GameController::CoShowTweenMotion3
// The classic soccer game credits after half a second.
inline constexpr FlyInVariant kClassicGoldCredit{82, 0, 0.5f, 0.15f, true};

// Seconds an icon flies (and lives).
inline constexpr float kIconFlightSeconds = 1.0f;

struct FlyInRequest {
  FlyInVariant variant;
  int amount = 0;          // crediting variants only
  pg::Vec3 target{};       // local position inside the icon layer
  int iconCount = 0;
  int effectType = 0;      // 0 ordinary, 3 the match's tripled gold; the sound decides
  // The object copied for each icon; none shows no icons (the credit still happens).
  pg::Ref<pg::GameObject> iconTemplate;
  // Looked up for every icon (the match finds "UI Root" by name each time).
  std::function<pg::GameObject*()> iconLayer;
  // The cue at the end of the first wait, given the effect type.
  std::function<void(int effectType)> sound;
};

// The fly-in routine; start it on the scene controller with startCoroutine.
pg::Routine coinFlyIn(FlyInRequest request);

// An icon layer found by object name at the moment an icon is spawned.
std::function<pg::GameObject*()> findIconLayer(std::string name);

// The control points of burst direction r (0..7) towards the offset target,
// drawing the random middle point from the engine's generator.
std::vector<pg::Vec3> burstPath(int r, pg::Vec3 target, pg::Random& random);

// One icon: a copy of the template under the layer, faded in at its origin,
// sent along a random burst path to the target and destroyed when it lands.
pg::GameObject* flyIcon(pg::GameObject& iconTemplate, pg::GameObject& layer, pg::Vec3 target, float seconds);

// Read, add and write "currentGold_" in one step.
void creditGold(pg::Preferences& prefs, int amount);

// Credits promised by running fly-ins. Settled by the routine after its first
// wait, or all at once when the scene that runs them unloads.
class GoldLedger : public pg::EngineService {
 public:
  explicit GoldLedger(pg::Engine& engine) : engine_(engine) {}
  ~GoldLedger() override;
  uint64_t promise(int amount);
  // Credits the promise if it is still open; false when it was settled already.
  bool settle(uint64_t id);
  size_t open() const { return pending_.size(); }
  void sceneUnloading(pg::Scene&) override { settleAll(); }

 private:
  void settleAll();
  pg::Engine& engine_;
  std::unordered_map<uint64_t, int> pending_;
  uint64_t next_ = 1;
};

}  // namespace game
