#pragma once
// JSON text parsed with a nesting limit. The parse itself never recurses, but
// copying or comparing a parsed value does, once per level: a limit far above
// anything a real file or reply holds keeps a hostile text from overflowing
// the stack later.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace pg {

enum class JsonParseError { None, Malformed, TooDeep };

// Empty for text that is not one complete JSON value, or that opens more than
// `maxDepth` objects or arrays inside each other; `error` (when given) says which.
std::optional<nlohmann::json> parseJsonText(std::string_view text, int maxDepth, JsonParseError* error = nullptr);

}  // namespace pg
