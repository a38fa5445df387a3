/*
 * Converts between key values, their text names and single characters. One table, indexed by a
 * key's numeric value, serves both directions, so a name from keyName leads back to the same key.
 * Text missing from the table is tried as an alias and then as a single digit.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace pg {

namespace {

// Entries must follow the order of the Key enumerators, because an index here is cast straight to
// a Key. Too few entries would leave null pointers at the end for the name scan to read.
constexpr std::array<const char*, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Escape",
    "Space", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const char* keyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[i] : "None";
}

std::optional<Key> keyFromName(std::string_view name) {
  std::string l = lower(name);
  for (int i = 0; i < kKeyCount; ++i)
    if (l == lower(kNames[i])) return static_cast<Key>(i);
  struct Alias {
    const char* name;
    Key key;
  };
  // Matched against lowered input, so these names must be in lower case.
  static constexpr Alias kAliases[] = {
      {"back", Key::Back}, {"enter", Key::Enter}, {"up", Key::UpArrow},       {"down", Key::DownArrow},
      {"left", Key::LeftArrow}, {"right", Key::RightArrow}, {"esc", Key::Escape},
  };
  for (auto& a : kAliases)
    if (l == a.name) return a.key;
  // "7" gives Alpha7, not Keypad7; single letters have already matched the table.
  if (l.size() == 1 && std::isdigit(static_cast<unsigned char>(l[0]))) return keyForChar(l[0]);
  return std::nullopt;
}

Key keyForChar(char c) {
  // Relies on consecutive enumerators: 'c' is A + 2, which is C.
  if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
  return Key::None;
}

}  // namespace pg
