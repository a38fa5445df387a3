/*
 * Keeps typed settings in memory and mirrors them to a JSON file, with the previous good file as a
 * backup. Construction loads the main file, else the backup, else starts empty; a file whose
 * content is unusable is moved aside so that it is not overwritten. Setters change the map at once
 * and mark it dirty; tick then saves a second after the first unsaved change, and the destructor
 * saves what is left. If an existing main file can be neither read nor kept aside, saving is
 * turned off and the values live in memory only.
 */
#include "platform/core/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Base64.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/WriteAll.h"

namespace pg {

namespace {

// Counted from the first unsaved change, not the latest, so steady changes cannot put off a save
// for ever.
constexpr double kDebounceSeconds = 1.0;
// Names tried for a file kept aside: ".rejected", ".rejected.2", ...
constexpr int kAsideNames = 100;

// Flushes the folder entry, since a rename or link can otherwise be lost in a power cut even when
// the file's data was flushed. Failures are ignored: the file is already in place by then.
void syncDirectory(const std::string& file) {
  std::string dir = std::filesystem::path(file).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Reads errno, so call it before any other system call can change it.
std::string lastError() { return std::strerror(errno); }

// Creates `file` afresh with `data`, flushed to disk. Whatever had the name
// before (a stale temporary, a link) is removed first, and a FIFO or folder
// in its place fails the write instead of blocking it.
bool writeNewFile(const std::string& file, const std::string& data, std::string& why) {
  ::unlink(file.c_str());
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot create '" + file + "': " + lastError();
    return false;
  }
  bool ok = pg::writeAll(fd, data) && ::fsync(fd) == 0;
  // The reason is taken here because close and unlink below may overwrite errno.
  if (!ok) why = "writing '" + file + "' failed: " + lastError();
  ::close(fd);
  if (!ok) ::unlink(file.c_str());
  return ok;
}

// Gives `from` the first free name of base, base.2, ... without replacing any
// file that has one.
bool claimFreeName(const std::string& from, const std::string& base, std::string& claimed) {
  for (int n = 1; n <= kAsideNames; ++n) {
    std::string name = n == 1 ? base : base + "." + std::to_string(n);
    // link fails with EEXIST when the name is taken, so checking and claiming are one step. If
    // "p.rejected" exists, n = 2 tries "p.rejected.2".
    if (::link(from.c_str(), name.c_str()) == 0) {
      ::unlink(from.c_str());
      syncDirectory(name);
      claimed = name;
      return true;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: a rename onto a name checked free.
    struct stat st;
    // lstat rather than stat, so that a dangling symbolic link also counts as a taken name.
    if (::lstat(name.c_str(), &st) == 0) continue;
    if (errno != ENOENT || ::rename(from.c_str(), name.c_str()) != 0) return false;
    syncDirectory(name);
    claimed = name;
    return true;
  }
  // Callers report the failure through lastError, so errno must say that all names were taken.
  errno = EEXIST;
  return false;
}

// `path` with symbolic links followed (also a link to a file not made yet).
std::optional<std::string> followLinks(const std::string& path, std::string& why) {
  std::filesystem::path p(path);
  // The bound ends the walk when links point at each other in a circle.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A path that does not exist is a valid end too: the first save creates the file there.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p.string();
    std::error_code ec;
    std::filesystem::path to = std::filesystem::read_symlink(p, ec);
    if (ec) {
      why = "is a symbolic link that cannot be read (" + ec.message() + ")";
      return std::nullopt;
    }
    // A relative link counts from the folder holding the link: "/a/p.json" pointing to
    // "../b/q.json" gives "/a/../b/q.json".
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  why = "is a chain of too many symbolic links";
  return std::nullopt;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

using Values = std::map<std::string, Preferences::Value, std::less<>>;

// A value the store can hold, or why not.
std::optional<Preferences::Value> intValue(const nlohmann::json& v, std::string& why) {
  if (!v.is_number_integer()) {
    why = std::string("an int section value of type ") + v.type_name();
    return std::nullopt;
  }
  // Unsigned numbers are compared as uint64_t, because one above the int64_t maximum would turn
  // negative in the other branch and could pass as an int.
  bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                     : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
  if (!fits) {
    why = "out of an int's range: " + v.dump();
    return std::nullopt;
  }
  return static_cast<int>(v.get<int64_t>());
}

std::optional<Preferences::Value> floatValue(const nlohmann::json& v, std::string& why) {
  if (!v.is_number()) {
    why = std::string("a float section value of type ") + v.type_name();
    return std::nullopt;
  }
  double d = v.get<double>();
  // Written as a negated comparison so that NaN is refused as well. A double such as 1e39 has no
  // float value, and converting it would be undefined.
  if (!(std::fabs(d) <= double(FLT_MAX))) {
    why = "out of a float's range: " + v.dump();
    return std::nullopt;
  }
  return static_cast<float>(d);
}

std::optional<Preferences::Value> stringValue(const nlohmann::json& v, std::string& why) {
  if (!v.is_string()) {
    why = std::string("a string section value of type ") + v.type_name();
    return std::nullopt;
  }
  return v.get<std::string>();
}

struct Section {
  const char* name;
  std::optional<Preferences::Value> (*read)(const nlohmann::json&, std::string&);
};
// The load goes through the sections in this order, so a key present in several ends up with the
// value and type of the last one.
constexpr Section kSections[] = {{"ints", intValue}, {"floats", floatValue}, {"strings", stringValue}};

}  // namespace

struct Preferences::FileRead {
  // Missing leaves saving on, TooLarge is moved aside like broken JSON, and Unusable means that
  // something is there which must be neither read nor replaced.
  enum State { Missing, Read, TooLarge, Unusable } state = Missing;
  std::string text;
  std::string why;
};

Preferences::Preferences(std::string path, OpenForRead openForRead)
    : path_(std::move(path)), openForRead_(std::move(openForRead)) {
  // An empty path gives a store that lives in memory only; save then just clears the dirty flag.
  if (!path_.empty()) load();
}

// Writes changes still waiting for the debounce interval.
Preferences::~Preferences() { save(); }

void Preferences::load() {
  std::string why;
  auto target = followLinks(path_, why);
  // Saving replaces target_ by a rename, so it has to be the file behind any links; renaming onto
  // path_ would replace the link itself.
  target_ = target ? *target : path_;
  if (!target) {
    turnSavingOff("'" + path_ + "' " + why);
  } else {
    std::error_code ec;
    auto dir = std::filesystem::path(target_).parent_path();
    // The error is dropped here: if the folder is still absent, the first save fails and reports
    // it.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (loadFrom(target_, false)) {
      loadedFrom_ = "file";
      // Lets the next save turn this file into the backup. It is not set when the backup was
      // loaded, so the main file's name is not trusted as a source for a new backup until a save
      // has succeeded.
      mainFileGood_ = true;
      return;
    }
  }
  // Tried even when saving has been turned off, so the session still starts with the last known
  // values.
  if (loadFrom(target_ + ".bak", true)) {
    loadedFrom_ = "backup";
    logLine("preferences: loaded the backup '", target_, ".bak'");
    return;
  }
  values_.clear();
  loadedFrom_ = "empty";
}

Preferences::FileRead Preferences::readFile(const std::string& file) const {
  FileRead r;
  // Non-blocking, so that a FIFO in the file's place cannot stall the start.
  int fd = openForRead_ ? openForRead_(file) : ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist counts as missing. Any other failure, such as denied
    // permission, may hide real data that a save would replace.
    if (errno == ENOENT) return r;
    r.state = FileRead::Unusable;
    r.why = "cannot be opened (" + lastError() + ")";
    return r;
  }
  struct stat st;
  // Examines the open descriptor, not the path, so the file checked is the one that is read.
  bool examined = ::fstat(fd, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    r.state = FileRead::Unusable;
    r.why = examined ? kindOf(st.st_mode) : "cannot be examined (" + lastError() + ")";
    ::close(fd);
    return r;
  }
  r.state = FileRead::Read;
  if (st.st_size > kMaxFileBytes) r.state = FileRead::TooLarge;
  char buffer[1 << 16];
  while (r.state == FileRead::Read) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      r.state = FileRead::Unusable;
      r.why = "cannot be read (" + lastError() + ")";
    } else if (r.text.size() + size_t(n) > size_t(kMaxFileBytes)) {
      r.state = FileRead::TooLarge;  // it grew since it was examined
    } else {
      r.text.append(buffer, size_t(n));
    }
  }
  if (r.state == FileRead::TooLarge) {
    r.text.clear();
    r.why = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  }
  ::close(fd);
  return r;
}

// Returns true only when values_ has been replaced from the file. A missing, unusable or rejected
// file returns false and leaves values_ as it was.
bool Preferences::loadFrom(const std::string& file, bool isBackup) {
  FileRead r = readFile(file);
  if (r.state == FileRead::Missing) return false;
  if (r.state == FileRead::Unusable) {
    if (!isBackup) {
      turnSavingOff("'" + file + "' " + r.why);
    } else {
      // A bad backup does not stop saving; it only stops writeFile from replacing the backup.
      keepBackup_ = false;
      logLine("preferences: the backup '", file, "' ", r.why, "; it is not used and not replaced");
    }
    return false;
  }
  // Empty after a complete read and already filled in for a file that is too large, which
  // therefore skips parsing and goes straight to being moved aside.
  std::string problem = r.why;
  std::optional<nlohmann::json> j;
  if (r.state == FileRead::Read) {
    JsonParseError error;
    j = parseJsonText(r.text, kMaxFileDepth, &error);
    if (!j)
      problem = error == JsonParseError::TooDeep ? "nests deeper than " + std::to_string(kMaxFileDepth) + " levels"
                                                 : "is not valid JSON";
    else if (!j->is_object())
      problem = "is not a JSON object";
    else
      for (const Section& s : kSections)
        if (auto it = j->find(s.name); it != j->end() && !it->is_object())
          problem = std::string("has an '") + s.name + "' section that is not an object";
  }
  if (!problem.empty()) {
    logLine("preferences: '", file, "' ", problem, isBackup ? "" : "; trying the backup");
    // Moving the file away frees its name for the next save. If that fails, the file must stay
    // untouched: saving stops for the main file, and backup replacement stops for the backup.
    if (!moveAside(file)) {
      if (!isBackup) turnSavingOff("'" + file + "' could not be kept aside (" + lastError() + ")");
      keepBackup_ = keepBackup_ && !isBackup;
    }
    return false;
  }
  // Collected separately and moved into values_ at the end, so values from an earlier state do not
  // mix with the file's.
  Values loaded;
  bool skipped = false;
  for (const Section& s : kSections) {
    auto section = j->find(s.name);
    if (section == j->end()) continue;
    for (const auto& [key, v] : section->items()) {
      std::string why;
      if (auto value = s.read(v, why)) {
        loaded[key] = std::move(*value);
      } else {
        logLine("preferences: '", file, "': the key '", key, "' is skipped (", why, ")");
        skipped = true;
      }
    }
  }
  values_ = std::move(loaded);
  if (skipped) {
    // The file still holds the skipped values: a copy keeps them when it is saved over.
    if (!copyAside(file, r.text)) turnSavingOff("'" + file + "' could not be copied aside (" + lastError() + ")");
    // The next save writes a file without the skipped keys, so later starts do not report and copy
    // them again.
    markDirty();
  }
  return true;
}

bool Preferences::moveAside(const std::string& file) {
  std::string claimed;
  if (!claimFreeName(file, file + ".rejected", claimed)) return false;
  logLine("preferences: kept '", file, "' as '", claimed, "'");
  return true;
}

bool Preferences::copyAside(const std::string& file, const std::string& text) {
  // The text goes to a temporary name first, so a half-written copy never carries a ".rejected"
  // name.
  std::string tmp = file + ".rejected.tmp", why, claimed;
  if (!writeNewFile(tmp, text, why)) return false;
  if (!claimFreeName(tmp, file + ".rejected", claimed)) {
    ::unlink(tmp.c_str());
    return false;
  }
  logLine("preferences: copied '", file, "' to '", claimed, "'");
  return true;
}

void Preferences::turnSavingOff(std::string reason) {
  // Keeps the first reason and logs it once; later problems do not replace it.
  if (!savingEnabled()) return;
  savingOffReason_ = std::move(reason);
  logLine("preferences: ", savingOffReason_, "; playing without saving, so that it is not written over");
}

void Preferences::addVolatileKey(std::string key) { volatileKeys_.insert(std::move(key)); }

void Preferences::addVolatileKeyPrefix(std::string prefix) { volatilePrefixes_.push_back(std::move(prefix)); }

// Volatile keys can be read and set like others, but they are left out of the file and do not
// trigger a save.
bool Preferences::isVolatileKey(std::string_view key) const {
  if (volatileKeys_.find(key) != volatileKeys_.end()) return true;
  for (const auto& p : volatilePrefixes_)
    if (key.starts_with(p)) return true;
  return false;
}

int Preferences::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // There is no conversion between types: asking for an int where a float 2.0 is stored returns
  // def, although hasKey says true.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Bitwise comparison for floats, so NaN and -0 are kept as written.
    bool same = it->second.index() == v.index() &&
                (std::holds_alternative<float>(v)
                     ? std::memcmp(&std::get<float>(it->second), &std::get<float>(v), sizeof(float)) == 0
                     : it->second == v);
    if (same) return;
    it->second = std::move(v);
  } else {
    values_.emplace(std::string(key), std::move(v));
  }
  // Reached only when the value or its type really changed, so setting the same value every frame
  // causes no disk writes.
  if (!isVolatileKey(key)) markDirty();
}

void Preferences::markDirty() {
  // Later changes keep the first time: with changes at 10.0 and 10.9, a tick at 11.0 saves both.
  if (!dirty_) firstDirtyAt_ = lastNow_;
  dirty_ = true;
}

void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!isVolatileKey(key)) markDirty();
}

void Preferences::deleteAll() {
  values_.clear();
  // Marked dirty even if the map was already empty, so that the save below rewrites the file at
  // once.
  markDirty();
  save();
}

std::string Preferences::serialise() const {
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 strings = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (isVolatileKey(k)) continue;
    if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
    if (auto* f = std::get_if<float>(&v)) {
      // JSON has no NaN or infinity; those are kept as 0 rather than breaking the file.
      floats[k] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
    }
    if (auto* s = std::get_if<std::string>(&v)) strings[k] = *s;
  }
  nlohmann::json j = {{"version", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
  // The replace handler puts a substitute character for invalid UTF-8 in a string; the default
  // handler would throw and lose the whole save.
  return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Preferences::writeFile(const std::string& data) {
  // The new content is complete and flushed under a temporary name before the target is touched,
  // so a crash leaves either the old file or the new one, not a partial one.
  std::string tmp = target_ + ".tmp", why;
  if (!writeNewFile(tmp, data, why)) {
    if (!saveFailing_) logLine("preferences: saving failed: ", why, "; retrying every second");
    return false;
  }
  // Keep the previous good file as the backup (never a corrupt one over a good backup).
  if (mainFileGood_ && keepBackup_) {
    std::string bakTmp = target_ + ".bak.tmp";
    ::unlink(bakTmp.c_str());
    // A hard link gives the current file a second name while it stays in place, and the rename
    // swaps it over the old backup in one step. If linking fails, the old backup remains and the
    // save goes on.
    if (::link(target_.c_str(), bakTmp.c_str()) == 0) ::rename(bakTmp.c_str(), (target_ + ".bak").c_str());
  }
  if (::rename(tmp.c_str(), target_.c_str()) != 0) {
    if (!saveFailing_) logLine("preferences: replacing '", target_, "' failed: ", lastError(), "; retrying every second");
    ::unlink(tmp.c_str());
    return false;
  }
  syncDirectory(target_);
  return true;
}

bool Preferences::save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  // The values stay dirty, and the false result tells the caller that they are not on disk.
  if (!savingEnabled()) return false;
  if (!writeFile(serialise())) {
    // One line for a run of failures; the next try waits for the debounce interval.
    saveFailing_ = true;
    firstDirtyAt_ = lastNow_;
    return false;
  }
  if (saveFailing_) logLine("preferences: saved '", target_, "' again");
  saveFailing_ = false;
  mainFileGood_ = true;
  dirty_ = false;
  return true;
}

void Preferences::tick(double realNow) {
  // Stored even when nothing is dirty, because markDirty has no clock of its own and uses this
  // time.
  lastNow_ = realNow;
  if (dirty_ && savingEnabled() && realNow - firstDirtyAt_ >= kDebounceSeconds) save();
}

// --- float arrays --------------------------------------------------------------------

std::string encodeFloatArray(std::span<const float> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + values.size() * 4);
  // The encoded form is one zero byte followed by four bytes for each float; decodeFloatArray
  // refuses any other first byte.
  bytes.push_back(0);
  for (float f : values) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    // Lowest byte first whatever the machine's byte order: 1.0f has the bits 0x3F800000 and
    // becomes 00 00 80 3F.
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (8 * k)));
  }
  return base64Encode(bytes);
}

std::optional<std::vector<float>> decodeFloatArray(std::string_view text) {
  auto bytes = base64Decode(text);
  // Nine bytes hold two floats and ten are refused. The single zero byte of an empty array passes
  // and gives an empty vector, which differs from nullopt.
  if (!bytes || bytes->empty() || (*bytes)[0] != 0 || (bytes->size() - 1) % 4 != 0) return std::nullopt;
  std::vector<float> out;
  for (size_t i = 1; i + 3 < bytes->size(); i += 4) {
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<uint32_t>((*bytes)[i + k]) << (8 * k);
    float f;
    std::memcpy(&f, &bits, 4);
    out.push_back(f);
  }
  return out;
}

}  // namespace pg
