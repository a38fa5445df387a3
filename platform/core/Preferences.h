#pragma once
// The key-value preferences store: ints, 32-bit floats and strings by key.
// Kept in memory; written to disk atomically (new file, flush, rename, the
// previous file kept as a backup) on save(), and at most once a second while
// changed (tick()).
//
// Loading never loses what a file holds: a file that fails to load is moved
// aside as "<file>.rejected" before anything is saved in its place, and the
// backup is tried; one bad value skips only its key (the file is also copied
// aside then). A file that cannot be read, or is no regular file (a folder,
// a device, a FIFO), is never written over: the store then keeps its values in
// memory only. A symbolic link is followed, so its target is what gets saved.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pg {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;
  // Opens a file of the store for reading, as ::open does (a descriptor, or -1
  // with errno set). Tests replace it to make a read fail where a real
  // permission would not (as root).
  using OpenForRead = std::function<int(const std::string& file)>;

  // Files larger than this are refused unread; the store writes a few kilobytes.
  static constexpr long kMaxFileBytes = 16L << 20;
  // Objects or arrays inside each other; the store writes two.
  static constexpr int kMaxFileDepth = 8;

  Preferences() = default;  // memory only
  // Loads from path (falling back to path + ".bak", then to empty).
  explicit Preferences(std::string path, OpenForRead openForRead = {});
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string def = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  const std::map<std::string, Value, std::less<>>& all() const { return values_; }

  // Writes now if anything changed since the last write. Returns false on an
  // I/O error, and while saving is off (savingEnabled()).
  bool save();
  // Debounce: writes when changed and at least a second of real time has
  // passed since the first unsaved change; a failed write is retried on the
  // same interval.
  void tick(double realNow);
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }
  // Where the last load came from: "file", "backup" or "empty".
  const std::string& loadedFrom() const { return loadedFrom_; }
  // False when the file at path() could not be read or is no regular file:
  // then nothing is ever written, so it is not replaced.
  bool savingEnabled() const { return savingOffReason_.empty(); }

  // Keys written every frame (stick input): they change memory but never make
  // the store dirty and are never written to disk. The game names them at
  // start-up, by whole name or by the start of the name.
  void addVolatileKey(std::string key);
  void addVolatileKeyPrefix(std::string prefix);
  bool isVolatileKey(std::string_view key) const;

 private:
  struct FileRead;
  void set(std::string_view key, Value v);
  void markDirty();
  void load();
  // True when `file` gave the values; otherwise logs why and keeps the file aside.
  bool loadFrom(const std::string& file, bool isBackup);
  FileRead readFile(const std::string& file) const;
  bool moveAside(const std::string& file);
  bool copyAside(const std::string& file, const std::string& text);
  void turnSavingOff(std::string reason);
  bool writeFile(const std::string& data);
  std::string serialise() const;

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  std::string target_;  // path_ with symbolic links followed: where the files are
  OpenForRead openForRead_;
  std::string loadedFrom_ = "empty";
  std::string savingOffReason_;
  bool mainFileGood_ = false;
  bool keepBackup_ = true;  // false when the backup is no file we may replace
  bool dirty_ = false;
  bool saveFailing_ = false;
  double firstDirtyAt_ = -1;
  double lastNow_ = 0;
  std::set<std::string, std::less<>> volatileKeys_;
  std::vector<std::string> volatilePrefixes_;
};

// Float arrays in one Base64 text: a type byte 0, then each element as a
// 4-byte little-endian IEEE-754 single.
std::string encodeFloatArray(std::span<const float> values);
// Empty on malformed input.
std::optional<std::vector<float>> decodeFloatArray(std::string_view text);

}  // namespace pg
