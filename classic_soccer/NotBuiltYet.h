#pragma once
// One log line per operation of the classic game that a later piece of work
// builds, so a call that does nothing yet says so once instead of every frame.
#include <string_view>

namespace game {

void notBuiltYet(std::string_view operation);

}  // namespace game
