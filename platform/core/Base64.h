#pragma once
// Base64 text (the standard alphabet, '=' padding) for binary values kept in
// text stores.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

std::string base64Encode(std::span<const uint8_t> bytes);
// Empty on malformed input: a length that is not a multiple of four, a letter
// outside the alphabet, or padding anywhere but at the end.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace pg
