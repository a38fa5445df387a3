/*
 * Keeps every setting as text in one map and converts it to bool, int or float only when it is
 * read, so a value that does not parse shows up at the reader as that reader's default. set() and
 * loadFile() overwrite what is there while setDefault() gives way to it, so of two writers the
 * later wins.
 */
#include "platform/core/Settings.h"

#include <fstream>

namespace pg {

namespace {
std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
}  // namespace

std::string Settings::get(std::string_view key, std::string def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool Settings::getBool(std::string_view key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A key that is present decides alone: "True" or an empty value reads as false even when def is
  // true.
  const std::string& v = it->second;
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

int Settings::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  try {
    // stoi takes a leading number and ignores the rest, so "12px" gives 12; no number, or one
    // beyond int, throws and gives def.
    return std::stoi(it->second);
  } catch (...) {
    return def;
  }
}

float Settings::getFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  try {
    return std::stof(it->second);
  } catch (...) {
    return def;
  }
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

void Settings::setDefault(std::string key, std::string value) { values_.try_emplace(std::move(key), std::move(value)); }

bool Settings::loadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (trim(line).starts_with('#')) continue;  // values may hold '#' (addresses)
    // Splits at the first '=', so "q = a=b" stores "a=b" under "q".
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string k = trim(line.substr(0, eq));
    if (!k.empty()) values_[k] = trim(line.substr(eq + 1));
  }
  return true;
}

}  // namespace pg
