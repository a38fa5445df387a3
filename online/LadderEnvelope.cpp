/*
 * Builds the address of a ladder request and takes such an address apart again. ladderAddress
 * escapes the action and each value before joining them, and readLadderTarget splits on the raw
 * separators before it decodes. Both orders matter: an escaped '&' or '=' inside a value is then
 * never taken for a separator.
 */
#include "online/LadderEnvelope.h"

#include "platform/web/Http.h"

namespace game {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives nothing when a '%' lacks two hex digits, as in "%4" or "%zz". A '+' stays a '+'.
std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
    int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string encodeValue(const LadderParam& p) {
  if (!p.list) return pg::percentEncode(p.value);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t comma = p.value.find(',', start);
    // For the last item comma is npos; the length is then huge and substr cuts it to the end of
    // the text. "a b,c" becomes "a%20b,c".
    out += pg::percentEncode(std::string_view(p.value).substr(start, comma - start));
    if (comma == std::string::npos) break;
    out += ',';
    start = comma + 1;
  }
  return out;
}

}  // namespace

std::string ladderAddress(std::string_view root, std::string_view action, const std::vector<LadderParam>& params,
                          std::string_view token) {
  std::string address(root);
  address += kLadderImportPath;
  address += pg::percentEncode(action);
  // Names are written unescaped, so callers must pass names that need no escaping.
  for (const auto& p : params) address += "&" + p.name + "=" + encodeValue(p);
  address += "&hash=" + pg::percentEncode(token);
  return address;
}

std::optional<LadderTarget> readLadderTarget(std::string_view target) {
  std::string_view prefix = kLadderImportPath;
  if (!target.empty() && target.front() == '/') target.remove_prefix(1);
  if (target.substr(0, prefix.size()) != prefix) return std::nullopt;
  target.remove_prefix(prefix.size());
  // Only raw characters are refused here; an escaped "%2F" in a value still passes.
  if (target.find('?') != std::string_view::npos || target.find('/') != std::string_view::npos) return std::nullopt;
  LadderTarget out;
  size_t amp = target.find('&');
  auto action = percentDecode(target.substr(0, amp));
  if (!action || action->empty()) return std::nullopt;
  out.action = *action;
  while (amp != std::string_view::npos) {
    size_t next = target.find('&', amp + 1);
    // In "getBoard&user_id=4&page=1" amp is 8 and next is 18, so the pair is the 9 characters
    // "user_id=4".
    std::string_view pair = target.substr(amp + 1, next == std::string_view::npos ? std::string_view::npos : next - amp - 1);
    size_t eq = pair.find('=');
    // A doubled or trailing '&' leaves an empty pair, which fails here too. "page=" is accepted
    // with an empty value, and later '=' signs stay in the value.
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    auto name = percentDecode(pair.substr(0, eq));
    auto value = percentDecode(pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    out.params.emplace_back(*name, *value);
    amp = next;
  }
  return out;
}

}  // namespace game
