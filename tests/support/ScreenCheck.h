#pragma once
// What a person sees on the screen as it stands, checked the way they would
// look at it: every control that takes a touch shows a caption that can be
// read against what it sits on, or an icon; every text fits its rect at its
// font size, measured with the font the window draws with; and no control's
// centre is covered by something drawn or touchable above it, unless a
// full-screen panel (a modal) lies over it.
#include <string>
#include <vector>

namespace pg {
class Scene;
}

namespace testing_support {

struct ScreenFault {
  enum class Kind { NoCaption, Unreadable, TextDoesNotFit, Covered, TextsOverlap };
  Kind kind;
  std::string object;  // the path of the object at fault
  std::string detail;
};

std::string describe(const ScreenFault& f);
std::string describe(const std::vector<ScreenFault>& faults);

std::vector<ScreenFault> checkScreen(pg::Scene& scene);

// False when the window's font cannot be opened here (the text check then cannot run).
bool screenFontAvailable();

}  // namespace testing_support
