/*
 * Remembers each operation name in a static set, so a repeat call returns before it reaches the
 * log.
 */
#include "classic_soccer/NotBuiltYet.h"

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace game {

void notBuiltYet(std::string_view operation) {
  static std::set<std::string, std::less<>> told;
  if (told.count(operation)) return;
  told.emplace(operation);
  pg::logLine("classic soccer: ", operation, " is not built yet; nothing done");
}

}  // namespace game
