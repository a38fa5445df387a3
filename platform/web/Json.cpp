/*
 * Reads JSON values by name, with strict types. Single members go through jsonInt and jsonText,
 * which return empty on a mismatch. JsonRecord instead collects one closure per field call, and
 * read runs them over the object twice, first to check and then to write. The closures hold raw
 * pointers to the caller's variables, so those must still exist whenever read is called.
 */
#include "platform/web/Json.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace pg {

std::optional<Json> parseJson(std::string_view text, JsonParseError* error) {
  return parseJsonText(text, kMaxJsonDepth, error);
}

namespace {

// The pointer leads into object, so it holds only while object lives and is not changed. A member
// that is null is still returned; callers decide what null means.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool isInteger(const Json& v) { return v.is_number_integer(); }  // signed or unsigned, never float

std::optional<int64_t> asInt64(const Json& v) {
  // The unsigned case comes first because is_number_integer is true for it as well. The library
  // parses non-negative integers as unsigned, so 9223372036854775808 arrives here and gives empty
  // instead of wrapping to a negative number.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> jsonInt(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  // 3.0 is stored as a float, so it gives empty although its value is whole.
  if (!v || !isInteger(*v)) return std::nullopt;
  return asInt64(*v);
}

std::optional<std::string> jsonText(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number()) return v->dump();  // decimal text; floats in their shortest round-trip form
  return std::nullopt;
}

// --- record ---------------------------------------------------------------------

JsonRecord& JsonRecord::field(std::string name, std::string* out) {
  // Nothing is read yet; the closure keeps the pointer and decides from commit whether to write.
  // Returning the record lets field calls be chained.
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         if (!v.is_string()) return false;
                         if (commit) *out = v.get<std::string>();
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, bool* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         if (!v.is_boolean()) return false;
                         if (commit) *out = v.get<bool>();
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, int* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         auto i = asInt64(v);
                         // The value is compared as 64 bits before it is narrowed: 2147483648
                         // fails instead of wrapping.
                         if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
                           return false;
                         if (commit) *out = static_cast<int>(*i);
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, int64_t* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         auto i = asInt64(v);
                         if (!i) return false;
                         if (commit) *out = *i;
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, float* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         // Integers pass as well, so 5 can fill a float.
                         if (!v.is_number()) return false;
                         double d = v.get<double>();
                         if (!std::isfinite(static_cast<float>(d))) return false;  // out of a float's range
                         if (commit) *out = static_cast<float>(d);
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, double* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         if (!v.is_number()) return false;
                         if (commit) *out = v.get<double>();
                         return true;
                       }});
  return *this;
}

JsonRecord& JsonRecord::field(std::string name, std::vector<std::string>* out) {
  bindings_.push_back({std::move(name), [out](const Json& v, bool commit) {
                         if (!v.is_array()) return false;
                         // One element that is not a string fails the whole list. An empty array
                         // passes and clears the field.
                         for (const auto& e : v)
                           if (!e.is_string()) return false;
                         if (commit) {
                           out->clear();
                           for (const auto& e : v) out->push_back(e.get<std::string>());
                         }
                         return true;
                       }});
  return *this;
}

bool JsonRecord::read(const Json& value) const {
  if (!value.is_object()) {
    logLine("JSON record: expected an object, got ", value.type_name());
    return false;
  }
  // Check every member first, so a wrong type leaves the record untouched.
  for (const auto& b : bindings_) {
    const Json* v = member(value, b.name);
    if (!v || v->is_null()) continue;
    if (!b.apply(*v, false)) {
      logLine("JSON record: member '", b.name, "' has the wrong type (", v->type_name(), ")");
      return false;
    }
  }
  // The second pass repeats the lookup and the null test, so it writes just the members that the
  // first pass checked. The results of apply need no test here, since value has not changed in
  // between.
  for (const auto& b : bindings_) {
    const Json* v = member(value, b.name);
    if (v && !v->is_null()) b.apply(*v, true);
  }
  return true;
}

bool JsonRecord::read(std::string_view text) const {
  // No error object is passed, so text that nests too deep gets the same log line as malformed
  // text.
  auto j = parseJson(text);
  if (!j) {
    logLine("JSON record: the text is not JSON");
    return false;
  }
  return read(*j);
}

}  // namespace pg
