/*
 * Splits text into coloured runs in one pass from left to right, with a stack holding the colours
 * still open. Plain text is gathered until a tag ends it, then added in the colour in force.
 * Stripping uses the same parser, so it agrees with what is drawn.
 */
#include "platform/ui/Markup.h"

#include <optional>

namespace pg {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits make one channel, and six digits leave alpha at 255: "ffcc00" gives 255, 204, 0, 255.
std::optional<Color> parseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::rgb255(bytes[0], bytes[1], bytes[2], bytes[3]);
}

enum class TagKind { None, Push, Pop, Bracket };

struct Tag {
  TagKind kind = TagKind::None;
  // Counts both brackets, so the parser can jump straight past the tag.
  size_t length = 0;
  Color color;
};

// A tag starting at text[at] == '['.
Tag readTag(std::string_view text, size_t at) {
  size_t close = text.find(']', at + 1);
  if (close == std::string_view::npos) return {};
  std::string_view inner = text.substr(at + 1, close - at - 1);
  if (inner == "-") return {TagKind::Pop, close - at + 1, {}};
  if (inner == "[") return {TagKind::Bracket, close - at + 1, {}};
  if (auto c = parseHexColor(inner)) return {TagKind::Push, close - at + 1, *c};
  return {};
}

void append(std::vector<TextRun>& runs, std::string_view chunk, const Color& color) {
  if (chunk.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += chunk;
    return;
  }
  runs.push_back({std::string(chunk), color});
}

}  // namespace

MarkupResult parseMarkup(std::string_view text, Color baseColor) {
  MarkupResult result;
  // The base colour stays at the bottom and is never popped, so stack.back() always exists.
  std::vector<Color> stack{baseColor};
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    Tag tag = readTag(text, i);
    if (tag.kind == TagKind::None) {
      // Steps over this one bracket only, so in "[[ff0000]x[-]" the second bracket still starts a
      // colour.
      ++i;
      continue;
    }
    // Must come before the stack changes, or the text ahead of the tag would take the new colour.
    append(result.runs, text.substr(plainStart, i - plainStart), stack.back());
    if (tag.kind == TagKind::Bracket) {
      append(result.runs, "[", stack.back());
    } else if (tag.kind == TagKind::Push) {
      stack.push_back(tag.color);
    } else {
      if (stack.size() == 1) {
        result.valid = false;
        break;
      }
      stack.pop_back();
    }
    i += tag.length;
    plainStart = i;
  }
  if (result.valid) {
    append(result.runs, text.substr(plainStart), stack.back());
    // Anything above the base colour here was opened and never closed.
    if (stack.size() != 1) result.valid = false;
  }
  if (!result.valid) {
    // Drops the runs already made, so the full text appears once, in the base colour.
    result.runs.clear();
    append(result.runs, text, baseColor);
  }
  return result;
}

std::string stripMarkup(std::string_view text) {
  MarkupResult r = parseMarkup(text);
  if (!r.valid) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (auto& run : r.runs) out += run.text;
  return out;
}

// Escaping the opening brackets is enough: "[-]" becomes "[[]-]", which shows as "[-]" again.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '[')
      out += "[[]";
    else
      out += c;
  }
  return out;
}

}  // namespace pg
