#pragma once
#include <iosfwd>
#include <memory>

#include "app/Options.h"
#include "platform/core/Engine.h"

namespace game {

// Builds an engine from the options: preferences, settings, seed, language.
std::unique_ptr<pg::Engine> makeEngine(const Options& options, bool headless);
// Plays options.scene headless for options.seconds scaled seconds and writes
// the result as one JSON line to out. Returns the process exit code.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace game
