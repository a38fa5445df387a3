/*
 * Keeps one table of texts per language name and answers lookups from the current language first,
 * then the fallback. Language arguments go through normalizeLanguage before they touch a table, so
 * "tr" and "Turkish" share one; fallbackLanguage is used exactly as written. An empty chosen_
 * means the setting decides, and it is read again on each call. Changing the language refreshes
 * the labels of the active scene, but adding texts does not, so tables belong before the labels
 * are enabled or before the language is set.
 */
#include "platform/ui/Localization.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Scene.h"
#include "platform/ui/Label.h"

namespace pg {

namespace {

struct LanguageName {
  const char* code;
  const char* name;
};

// Codes must be lower case here, because they are compared with lowered input; names may keep
// their capitals, since both sides are lowered.
constexpr LanguageName kLanguages[] = {
    {"en", "English"},  {"tr", "Turkish"},    {"de", "German"},     {"nl", "Dutch"},   {"fr", "French"},
    {"es", "Spanish"},  {"pt", "Portuguese"}, {"ru", "Russian"},    {"it", "Italian"}, {"zh", "Chinese"},
    {"ko", "Korean"},   {"ar", "Arabic"},     {"id", "Indonesian"}, {"vi", "Vietnamese"}, {"ja", "Japanese"},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 text: tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the caller's text and lives no longer than it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// One CSV record from pos; false at the end of the text.
bool readRecord(std::string_view csv, size_t& pos, std::vector<std::string>& fields, bool& unterminated) {
  fields.clear();
  unterminated = false;
  // A line break at the very end of the text therefore adds no empty record.
  if (pos >= csv.size()) return false;
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  while (pos < csv.size()) {
    char c = csv[pos++];
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote stands for one: "say ""hi""" reads as say "hi". A single
        // one closes the quoted part.
        if (pos < csv.size() && csv[pos] == '"') {
          field += '"';
          ++pos;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    // A quote opens a quoted field only as its first character; later in an unquoted field, as in
    // 5" wide, it is ordinary text.
    if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line end, else each row of such a file would be followed by a blank
      // one.
      if (c == '\r' && pos < csv.size() && csv[pos] == '\n') ++pos;
      break;
    } else {
      field += c;
    }
  }
  // The text ended inside quotes, so this last field may have swallowed many rows; the caller
  // decides what to do with it.
  if (quoted) unterminated = true;
  fields.push_back(std::move(field));
  return true;
}

// Turns a typed backslash and n into one line break; the position then moves past the inserted
// break.
std::string unescapeNewlines(std::string s) {
  size_t at = 0;
  while ((at = s.find("\\n", at)) != std::string::npos) s.replace(at, 2, "\n"), ++at;
  return s;
}

}  // namespace

const std::vector<std::string>& Localization::knownLanguages() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& l : kLanguages) v.emplace_back(l.name);
    return v;
  }();
  return names;
}

// Tries full names first, then the Chinese variants, then the part before the first separator as a
// code. " en_US.UTF-8" is trimmed and lowered to "en_us.utf-8", cut to "en", and gives "English".
std::string Localization::normalizeLanguage(std::string_view raw) {
  std::string_view s = trim(raw);
  std::string l = lower(s);
  for (auto& lang : kLanguages)
    if (l == lower(lang.name)) return lang.name;
  // Variant names of the system language enumeration.
  if (l.starts_with("chinese")) return "Chinese";
  // Locale forms: language[_territory][.codeset][@modifier], or with '-'.
  std::string code = l.substr(0, l.find_first_of("_-.@"));
  if (code == "in") code = "id";  // the old code for Indonesian
  for (auto& lang : kLanguages)
    if (code == lang.code) return lang.name;
  // An unknown name keeps its capitals, so two spellings that differ in case name two separate
  // tables.
  return std::string(s);
}

std::string Localization::systemLanguage() const { return normalizeLanguage(engine_.settings().get("language")); }

std::string Localization::language() const { return chosen_.empty() ? systemLanguage() : chosen_; }

// A blank name leaves chosen_ empty, which follows the system language just as clearLanguage does.
void Localization::setLanguage(std::string_view nameOrCode) {
  chosen_ = normalizeLanguage(nameOrCode);
  // Without an active scene only the choice is stored; labels fetch their text when they are
  // enabled.
  if (Scene* scene = engine_.activeScene())
    for (Label* l : scene->findComponents<Label>()) l->localize();
}

void Localization::clearLanguage() {
  chosen_.clear();
  if (Scene* scene = engine_.activeScene())
    for (Label* l : scene->findComponents<Label>()) l->localize();
}

// A second text for the same language and key replaces the first.
void Localization::set(std::string_view language, std::string key, std::string text) {
  std::string name = normalizeLanguage(language);
  if (name.empty() || key.empty()) {
    logLine("localisation: text without a language or key ignored");
    return;
  }
  tables_[name][std::move(key)] = std::move(text);
}

void Localization::addTable(std::string_view language, const std::map<std::string, std::string>& texts) {
  for (auto& [k, v] : texts) set(language, k, v);
}

int Localization::loadCsv(std::string_view csv) {
  size_t pos = 0;
  std::vector<std::string> header, row;
  bool unterminated = false;
  // An unclosed quote in the header makes the column names unreliable, so nothing is loaded.
  if (!readRecord(csv, pos, header, unterminated) || header.size() < 2 || unterminated) {
    logLine("localisation table: no header row with a key and at least one language");
    return 0;
  }
  int rows = 0;
  int line = 1;
  while (readRecord(csv, pos, row, unterminated)) {
    // Counts records with the header as 1, so a quoted field spread over several lines counts once
    // in the log.
    ++line;
    // A blank line reads as one empty field; it is passed over without a log line or a count.
    if (row.size() == 1 && trim(row[0]).empty()) continue;
    // Rows stored before this point stay in the tables and in the returned count.
    if (unterminated) {
      logLine("localisation table: row ", line, " has an unclosed quote; the rest of the table is skipped");
      break;
    }
    if (row[0].empty()) {
      logLine("localisation table: row ", line, " has no key; skipped");
      continue;
    }
    // A surplus field often comes from an unquoted comma, which would shift texts into the wrong
    // language. Shorter rows are accepted: under KEY,English,Turkish the row play,Play sets
    // English only, and Turkish then falls back to it.
    if (row.size() > header.size()) {
      logLine("localisation table: row ", line, " ('", row[0], "') has more fields than the header; skipped");
      continue;
    }
    for (size_t i = 1; i < row.size(); ++i) set(header[i], row[0], unescapeNewlines(row[i]));
    ++rows;
  }
  return rows;
}

// Expects a normalised language name. Null means no such text; otherwise the pointer leads into
// the table, so callers copy the text or only test it.
const std::string* Localization::lookup(const std::string& language, std::string_view key) const {
  auto t = tables_.find(language);
  if (t == tables_.end()) return nullptr;
  auto it = t->second.find(std::string(key));
  return it == t->second.end() ? nullptr : &it->second;
}

bool Localization::has(std::string_view key) const {
  return lookup(language(), key) || lookup(fallbackLanguage, key);
}

bool Localization::has(std::string_view language, std::string_view key) const {
  return lookup(normalizeLanguage(language), key) != nullptr;
}

std::string Localization::get(std::string_view key, std::string fallback) const {
  if (const std::string* s = lookup(language(), key)) return *s;
  if (const std::string* s = lookup(fallbackLanguage, key)) return *s;
  return fallback;
}

// Asks for one language only, so the fallback language is not tried before the caller's default.
std::string Localization::get(std::string_view language, std::string_view key, std::string fallback) const {
  if (const std::string* s = lookup(normalizeLanguage(language), key)) return *s;
  return fallback;
}

}  // namespace pg
