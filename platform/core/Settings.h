#pragma once
// One place for the addresses, ids and switches the game calls settings:
// built-in defaults, then a settings file ("key = value" lines), then
// command-line overrides.
#include <map>
#include <string>
#include <string_view>

namespace pg {

class Settings {
 public:
  std::string get(std::string_view key, std::string def = {}) const;
  bool getBool(std::string_view key, bool def = false) const;
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  bool has(std::string_view key) const;
  void set(std::string key, std::string value);
  // Only sets keys that have no value yet.
  void setDefault(std::string key, std::string value);
  // Reads "key = value" lines; a line starting with '#' is a comment. False if unreadable.
  bool loadFile(const std::string& path);
  const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace pg
