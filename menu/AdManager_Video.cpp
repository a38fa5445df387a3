/*
 * Sets gameID on awake from the engine settings and the platform the device reports.
 */
#include "menu/AdManager_Video.h"

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace game {

void AdManager_Video::awake() { gameID = pg::adGameId(engine().settings(), engine().service<pg::Device>().platform()); }

}  // namespace game
