#include "platform/core/JsonParse.h"

namespace pg {

std::optional<nlohmann::json> parseJsonText(std::string_view text, int maxDepth, JsonParseError* error) {
  using Json = nlohmann::json;
  bool tooDeep = false;
  // The callback sees a container's start at the depth outside it (0 for the outermost).
  auto limit = [&](int depth, Json::parse_event_t event, Json&) {
    bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json j = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
  JsonParseError e = tooDeep ? JsonParseError::TooDeep : j.is_discarded() ? JsonParseError::Malformed : JsonParseError::None;
  if (error) *error = e;
  if (e != JsonParseError::None) return std::nullopt;
  return j;
}

}  // namespace pg
