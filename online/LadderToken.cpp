/*
 * Derives the request token from an identity and checks the forms an identity may take. The checks
 * look only at the text; none asks whether the id exists.
 */
#include "online/LadderToken.h"

#include <algorithm>

#include "platform/web/Md5.h"

namespace game {

namespace {

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ladderToken(std::string_view identity) {
  std::string reversed(identity.rbegin(), identity.rend());
  std::string joined = pg::md5Hex(identity) + pg::md5Hex(reversed);
  // Each MD5 text has 32 characters, so this takes the last 16 of the first and the first 16 of
  // the second.
  return joined.substr(16, 32);
}

bool isPhoneId(std::string_view text) {
  return text.size() == 6 && allDigits(text) && text[0] != '0' && text != "999999";
}

// Eighteen digits fit a signed 64-bit integer. Leading zeros are accepted.
bool isLadderUserId(std::string_view text) { return text.size() <= 18 && allDigits(text); }

bool isRegisteredId(std::string_view text) {
  auto bar = text.find('_');
  return bar != std::string_view::npos && isLadderUserId(text.substr(0, bar)) && isPhoneId(text.substr(bar + 1));
}

}  // namespace game
