/*
 * Reads typed members out of a ladder reply and remembers the first one that does not fit. The
 * readers return a harmless stand-by value on failure, so a handler can read everything it needs
 * in a row and then ask ok() once. It must do so before it changes anything, because the values
 * alone do not show a failure.
 */
#include "online/LadderReply.h"

#include <charconv>

#include "online/LadderToken.h"
#include "platform/core/Log.h"

namespace game {

// The whole text must be used up: "12x" returns false although out is already 12. A leading '-' is
// accepted, a '+' or a space is not, and a number too large for int fails.
bool parseDecimal(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool LadderReply::succeeded() const { return pg::jsonInt(object_, "status").value_or(0) == 1; }

void LadderReply::bad(std::string_view key, const char* why) {
  // Later failures are dropped, so the log names the first member that was wrong.
  if (failure_.empty()) failure_ = "'" + std::string(key) + "' " + why;
}

int64_t LadderReply::integer(std::string_view key) {
  auto v = pg::jsonInt(object_, key);
  if (!v) bad(key, "is missing or not a whole JSON number");
  return v.value_or(0);
}

std::string LadderReply::text(std::string_view key) {
  auto v = pg::jsonText(object_, key);
  if (!v) bad(key, "is missing or neither text nor a number");
  return v.value_or("");
}

int LadderReply::decimal(std::string_view key) {
  auto v = pg::jsonText(object_, key);
  int n = 0;
  if (!v || !parseDecimal(*v, n)) bad(key, "is missing or not a whole decimal number");
  return n;
}

std::string LadderReply::userId(std::string_view key) {
  auto v = pg::jsonText(object_, key);
  if (!v || !isLadderUserId(*v)) {
    bad(key, "is missing or not an id of digits");
    return {};
  }
  return *v;
}

const pg::Json& LadderReply::array(std::string_view key) {
  // Static because a reference is returned; a local array would be gone by the time the caller
  // loops over it.
  static const pg::Json empty = pg::Json::array();
  if (object_.is_object()) {
    auto it = object_.find(key);
    if (it != object_.end() && it->is_array()) return *it;
  }
  bad(key, "is missing or not a list");
  return empty;
}

LadderReply LadderReply::entry(const pg::Json& object, size_t index) const {
  // The entry keeps its own failure, so its ok() must be asked as well; a bad row does not mark
  // the reply it came from.
  return LadderReply(object, handler_ + " entry " + std::to_string(index));
}

bool LadderReply::ok() {
  if (failure_.empty()) return true;
  if (!logged_) pg::logLine("online: ", handler_, ": the reply's ", failure_, "; nothing changed");
  logged_ = true;
  return false;
}

}  // namespace game
