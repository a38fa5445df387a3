#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace game {

// Opens the window and plays the menu (or options.scene) at the target frame
// rate until the window is closed, or until the screenshot is written.
// Without a display it explains why on err and returns non-zero.
int runWindow(const Options& options, std::ostream& err);

}  // namespace game
