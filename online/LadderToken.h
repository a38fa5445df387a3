#pragma once
// The ladder's request token and the identities it is made from. Client and
// server both use these, so the two can never disagree on the convention.
#include <string>
#include <string_view>

namespace game {

// The token of an identity text (a phone id, or a registered id "4711_123456"):
// MD5 of the text and MD5 of the text reversed, joined, 32 characters from
// index 16. Always 32 lower-case hexadecimal characters.
std::string ladderToken(std::string_view identity);

// A phone id: six decimal digits, 100000 to 999998.
bool isPhoneId(std::string_view text);
// A user id the ladder hands out: 1 to 18 decimal digits, no sign.
bool isLadderUserId(std::string_view text);
// "4711_123456": a user id, "_" and a phone id.
bool isRegisteredId(std::string_view text);

}  // namespace game
