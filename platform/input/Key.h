#pragma once
// Keyboard keys the game and its developer shortcuts read. The window maps its
// key codes onto these; the system back key (a phone's back button) is Escape.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pg {

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape,
  Space, Return, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count,
  // The back key is Escape: one key, two names.
  Back = Escape,
  Enter = Return,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Alpha1", "Keypad5", "UpArrow", "Escape", ...; "None" for out-of-range values.
const char* keyName(Key key);
// The inverse of keyName, case-insensitive; also accepts "Back", "Enter", "Up", "Left", ...
std::optional<Key> keyFromName(std::string_view name);

// Letters and digits by character ('a' and 'A' both give Key::A); None otherwise.
Key keyForChar(char c);

}  // namespace pg
