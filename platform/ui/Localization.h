#pragma once
// Texts by key and language. The current language is the one chosen with
// setLanguage, else the system language: the setting "language" ("English",
// "en", "en_US.UTF-8", "tr", "Turkish", ...) normalised to a language name.
// get() looks in the current language, then the fallback language (English),
// then gives the caller's default, or the key itself.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace pg {

class Localization : public EngineService {
 public:
  explicit Localization(Engine& engine) : engine_(engine) {}
  static Localization& of(Engine& e) { return e.service<Localization>(); }

  // "en", "en_US.UTF-8", "english", "zh-Hans", "ChineseSimplified" -> "English",
  // "Chinese"...; names outside the list come back as given (trimmed).
  static std::string normalizeLanguage(std::string_view nameOrCode);
  static const std::vector<std::string>& knownLanguages();

  // The system language from the settings, normalised.
  std::string systemLanguage() const;
  std::string language() const;
  // Switches the language and refreshes the localised labels of the active scene.
  void setLanguage(std::string_view nameOrCode);
  // Back to following the system language.
  void clearLanguage();
  std::string fallbackLanguage = "English";

  void set(std::string_view language, std::string key, std::string text);
  void addTable(std::string_view language, const std::map<std::string, std::string>& texts);
  // A table with a header row "KEY,English,Turkish,..." and one row per key;
  // quoted fields may hold commas, quotes ("") and line breaks; "\n" in a field
  // is a line break. Returns the rows read; malformed rows are logged and skipped.
  int loadCsv(std::string_view csv);

  bool has(std::string_view key) const;
  bool has(std::string_view language, std::string_view key) const;
  std::string get(std::string_view key) const { return get(key, std::string(key)); }
  std::string get(std::string_view key, std::string fallback) const;
  std::string get(std::string_view language, std::string_view key, std::string fallback) const;

 private:
  const std::string* lookup(const std::string& language, std::string_view key) const;
  Engine& engine_;
  std::string chosen_;
  std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> tables_;
};

}  // namespace pg
