#pragma once
// Inline colour markup of label texts: "[ffcc00]" (or "[ffcc00ff]" with
// alpha, either case) starts a colour, "[-]" returns to the one before.
// Bracketed text that is no colour tag ("[12]", "[ff00zz]") is plain text.
// A text whose tags do not balance (a "[-]" with nothing open, or a colour
// never closed) shows as typed, brackets and all, so a mistake is visible
// rather than colouring the rest of the screen. "[[]" shows one "[".
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct MarkupResult {
  std::vector<TextRun> runs;  // adjacent runs of one colour are merged; empty text: no runs
  bool valid = true;          // false: unbalanced, shown as plain text in the base colour
};

MarkupResult parseMarkup(std::string_view text, Color baseColor = Color::white());
// The text as shown: tags removed when they balance, else the text unchanged.
std::string stripMarkup(std::string_view text);
// Text that shows exactly as given, whatever tags it holds (for text from
// outside, such as other players' names).
std::string escapeMarkup(std::string_view text);

}  // namespace pg
