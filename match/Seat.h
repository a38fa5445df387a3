#pragma once
// The four seats: index, colour name, colour, physics layer, keyboard keys and
// the names of their preference keys and objects. One table, so per-colour
// code is written once.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/window/SeatKeys.h"

namespace game {

enum class SeatColor { Blue = 1, Red = 2, Green = 3, Yellow = 4 };

struct Seat {
  SeatColor color;
  int index;                 // 1..4
  std::string_view name;     // "Blue"
  std::string_view lower;    // "blue"
  pg::Color rgb;             // the seat's colour
  int layer;                 // the seat's body layer, 24..27
  std::string_view slot;     // customization slot: "bluepivot", "blueguard", "redpivot", "redguard"
  pg::SeatKeys keys;         // on the shared keyboard; each button is the key nearest its stick keys

  std::string joystickKey(std::string_view suffix) const {  // "joystickBlue_X"
    return "joystick" + std::string(name) + "_" + std::string(suffix);
  }
  std::string lowerKey(std::string_view suffix) const {  // "blueReleaseTime"
    return std::string(lower) + std::string(suffix);
  }
  std::string playerObjectName() const { return "APR_Player_" + std::string(name); }  // "APR_Player_Blue"
  std::string joystickObjectName() const { return "Joystick_" + std::string(name); }  // "Joystick_Blue"
};

inline const std::array<Seat, 4>& seats() {
  using pg::Key;
  static const std::array<Seat, 4> table{{
      {SeatColor::Blue, 1, "Blue", "blue", pg::Color::rgb255(62, 122, 194), 24, "bluepivot",
       {Key::W, Key::A, Key::S, Key::D, Key::LeftShift, Key::None}},
      {SeatColor::Red, 2, "Red", "red", pg::Color::rgb255(212, 56, 35), 25, "blueguard",
       {Key::UpArrow, Key::LeftArrow, Key::DownArrow, Key::RightArrow, Key::RightShift, Key::Return}},
      {SeatColor::Green, 3, "Green", "green", pg::Color::rgb255(59, 248, 6), 26, "redpivot",
       {Key::I, Key::J, Key::K, Key::L, Key::Space, Key::None}},
      {SeatColor::Yellow, 4, "Yellow", "yellow", pg::Color::rgb255(240, 248, 6), 27, "redguard",
       {Key::Keypad8, Key::Keypad4, Key::Keypad5, Key::Keypad6, Key::Keypad0, Key::KeypadEnter}},
  }};
  return table;
}

inline const Seat& seat(SeatColor c) { return seats()[static_cast<int>(c) - 1]; }
inline const Seat* seatByIndex(int index) { return index >= 1 && index <= 4 ? &seats()[index - 1] : nullptr; }
// "Blue", "Red", "Green", "Yellow"; anything else (including "Draw") is no seat.
inline const Seat* seatByName(std::string_view name) {
  for (auto& s : seats())
    if (s.name == name) return &s;
  return nullptr;
}

// Seats in play for a "playerCount": 1 plays all four (2-4 as bots), 2 seats
// 1-2, 3 seats 1-3, 4 all four.
inline bool seatInPlay(int playerCount, int seatIndex) {
  if (playerCount <= 1 || playerCount >= 4) return seatIndex >= 1 && seatIndex <= 4;
  return seatIndex >= 1 && seatIndex <= playerCount;
}

}  // namespace game
