#include "modes/TestModule.h"

#include "menu/GameTable.h"
#include "modes/AdventureGameData.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace game {

void TestModule::update() {
  if (!engine().devKeys()) return;
  const auto& input = pg::Input::of(engine());
  if (input.getKeyDown(pg::keyForChar('K'))) {
    // Only seats on the board: with two or three seats the others follow in seat order.
    AdventureGameData::playerOrder = AdventureGameData::completeOrder({1, 2, 3, 0});
    engine().scenes().loadScene(kPartyEntry.slot);
  }
  if (input.getKeyDown(pg::keyForChar('L'))) {
    AdventureGameData::initialize(1);
    engine().scenes().loadScene(kPartyEntry.slot);
  }
}

}  // namespace game
