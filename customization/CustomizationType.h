#pragma once
// The kinds of the category screen, their store keys and their defaults.
//
// Keys: "PlayerSelect" + seat + kind holds a seat's selected id ("PlayerSelect12":
// seat 1's colour); "customization" + kind holds the ids unlocked for every
// seat, comma-joined in the order they were unlocked.
#include <array>
#include <string>
#include <string_view>

namespace game {

enum class customizationType { hat = 1, color = 2, tank = 3, car = 4, particle = 5, accesories = 6, motorcycle = 7 };

struct CustomizationKind {
  customizationType type;
  std::string_view name;     // object names: "player1_colorSlider"
  std::string_view caption;  // the kind button's text
  std::string_view itemWord;  // one item's name before its number ("TANK 2")
};

inline constexpr std::array<CustomizationKind, 7> kCustomizationKinds{{
    {customizationType::hat, "hat", "HATS", "HAT"},
    {customizationType::color, "color", "COLOURS", "COLOUR"},
    {customizationType::tank, "tank", "TANKS", "TANK"},
    {customizationType::car, "car", "CARS", "CAR"},
    {customizationType::particle, "particle", "PARTICLES", "SPARKS"},
    {customizationType::accesories, "accesories", "ACCESSORIES", "EXTRA"},
    {customizationType::motorcycle, "motorcycle", "MOTORCYCLES", "BIKE"},
}};

inline int kindValue(customizationType t) { return static_cast<int>(t); }

inline std::string selectKey(int seat, customizationType t) {
  return "PlayerSelect" + std::to_string(seat) + std::to_string(kindValue(t));
}
inline std::string unlockKey(customizationType t) { return "customization" + std::to_string(kindValue(t)); }

// Seat k starts on colour k, every seat on item 1 of the other kinds.
inline int defaultSelection(int seat, customizationType t) { return t == customizationType::color ? seat : 1; }
// Item 1 of every kind and colours 1 to 4 start unlocked.
inline const char* defaultUnlocks(customizationType t) { return t == customizationType::color ? "1,2,3,4" : "1"; }

}  // namespace game
