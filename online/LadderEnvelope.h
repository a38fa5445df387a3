#pragma once
// The address of a ladder request, both ways: the client builds it, the
// server reads it back. root + "games/Brask_Yard_3Dx/import/" + action, then
// "&name=value" pairs with no "?", the token `hash` always last.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

inline constexpr const char* kLadderImportPath = "games/Brask_Yard_3Dx/import/";
// The promotion feed, under the ladder's root; "?device=android" follows.
inline constexpr const char* kLadderFeedPath = "games/Brask_Yard_3Dx/export/oyun_reklam";

struct LadderParam {
  std::string name;
  std::string value;
  bool list = false;  // comma-separated values: the commas stay as they are
};

// Every value is percent-escaped (only A-Z a-z 0-9 - _ . ~ stay, and a list's
// commas), so no value can add a parameter or change the path.
std::string ladderAddress(std::string_view root, std::string_view action, const std::vector<LadderParam>& params,
                          std::string_view token);

struct LadderTarget {
  std::string action;
  std::vector<std::pair<std::string, std::string>> params;  // decoded, in the order sent
};

// Reads a request target ("/games/Brask_Yard_3Dx/import/getBoard&user_id=4&page=1&hash=..."):
// nothing when it is not one, or when a pair has no "=" or a bad escape.
std::optional<LadderTarget> readLadderTarget(std::string_view target);

}  // namespace game
