/*
 * Stores the name of each reported network state under "netStatus_", where
 * globalWorldCup::joinToCup looks for "NetVerified".
 */
#include "online/SkeletonQelExample.h"

#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/web/Reachability.h"

namespace game {

void SkeletonQelExample::start() {
  // Done before the listener is added, so it cannot overwrite a state the listener stores.
  prefs().setString("netStatus_", "");
  pg::Ref<SkeletonQelExample> self = this;
  engine().service<pg::Reachability>().addListener(
      [self](pg::NetState state) {
        if (!self) return;
        self->netStatus = std::string(pg::netStateName(state));
        self->prefs().setString("netStatus_", self->netStatus);
      },
      this);
}

}  // namespace game
