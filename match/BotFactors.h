#pragma once
// The bots' pause bounds: the float keys "const_Bot_RandomFactor_0_15" and its
// siblings, each holding the number its name spells, which the menu writes on
// first use. A game started without that first use (a fresh preferences file)
// reads the named number: a missing key read as 0 would make every pause zero,
// so the bots would act every frame, in step, whatever the seed.
#include <charconv>
#include <string>
#include <string_view>

#include "platform/core/Preferences.h"

namespace game {

inline constexpr std::string_view kBotFactorPrefix = "const_Bot_RandomFactor_";

// The number a factor key names ("const_Bot_RandomFactor_1_25" → 1.25), 0 for another key.
inline float botFactorNamedValue(std::string_view key) {
  if (key.substr(0, kBotFactorPrefix.size()) != kBotFactorPrefix) return 0;
  std::string digits(key.substr(kBotFactorPrefix.size()));
  for (char& c : digits)
    if (c == '_') c = '.';
  float value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

inline float botRandomFactor(const pg::Preferences& prefs, std::string_view key) {
  return prefs.getFloat(key, botFactorNamedValue(key));
}

}  // namespace game
