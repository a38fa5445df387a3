#pragma once
// Reads the members of a ladder reply before anything is changed: every read
// that finds a member missing or of the wrong kind marks the reply bad, and
// the handler then changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/web/Json.h"

namespace game {

class LadderReply {
 public:
  LadderReply(const pg::Json& object, std::string handler) : object_(object), handler_(std::move(handler)) {}

  // `status` is the JSON integer 1 (a text "1" is no success).
  bool succeeded() const;
  // A JSON integer.
  int64_t integer(std::string_view key);
  // A string's characters or a number's decimal text.
  std::string text(std::string_view key);
  // Text holding a whole decimal number that fits an int.
  int decimal(std::string_view key);
  // Text that is an id the ladder hands out (digits only).
  std::string userId(std::string_view key);
  // An array member.
  const pg::Json& array(std::string_view key);

  // The same readers on an entry of an array (a board row); the member name
  // in the log line says which entry.
  LadderReply entry(const pg::Json& object, size_t index) const;

  // False once a read failed; logs the first failure once.
  bool ok();

 private:
  void bad(std::string_view key, const char* why);
  const pg::Json& object_;
  std::string handler_;
  std::string failure_;
  bool logged_ = false;
};

// A whole decimal number in int range; nothing otherwise.
bool parseDecimal(std::string_view text, int& out);

}  // namespace game
