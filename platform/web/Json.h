#pragma once
// JSON replies: parsing that never throws, member readers with the backend's
// rules, and a record whose fields are filled by name.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonParse.h"

namespace pg {

using Json = nlohmann::json;

// Objects and arrays inside each other that a reply may hold; the backend's
// replies hold three or four.
inline constexpr int kMaxJsonDepth = 64;

// Empty for text that is not one complete JSON value or that nests deeper
// than kMaxJsonDepth; `error` (when given) says which.
std::optional<Json> parseJson(std::string_view text, JsonParseError* error = nullptr);

// A member that is a JSON integer (not a float, not a string); empty otherwise
// or when `object` is not an object.
std::optional<int64_t> jsonInt(const Json& object, std::string_view key);
// A member read as text: a string gives its characters, a number its decimal
// text; any other type, or a missing member, gives empty.
std::optional<std::string> jsonText(const Json& object, std::string_view key);

// Binds named fields of a plain record to members of a JSON object.
//
//   WorldTimeReply r;
//   JsonRecord rec;
//   rec.field("currentDateTime", &r.currentDateTime).field("datetime", &r.datetime);
//   if (!rec.read(body)) ...
//
// A missing member (or null) keeps the field's value. A member of the wrong type
// fails the whole read and then no field is written, so a bad reply never
// leaves a half-filled record.
class JsonRecord {
 public:
  JsonRecord& field(std::string name, std::string* out);
  JsonRecord& field(std::string name, bool* out);
  JsonRecord& field(std::string name, int* out);
  JsonRecord& field(std::string name, int64_t* out);
  JsonRecord& field(std::string name, float* out);
  JsonRecord& field(std::string name, double* out);
  JsonRecord& field(std::string name, std::vector<std::string>* out);

  // False (with a log line naming the member) when the value is not an object
  // or a member has the wrong type.
  bool read(const Json& value) const;
  // Parses first; text that is not JSON fails the same way.
  bool read(std::string_view text) const;

 private:
  struct Binding {
    std::string name;
    // Checks the member and, when `commit` is set, writes it to the field.
    std::function<bool(const Json&, bool commit)> apply;
  };
  std::vector<Binding> bindings_;
};

}  // namespace pg
