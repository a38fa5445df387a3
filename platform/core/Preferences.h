#pragma once
// The key-value preferences store: ints, 32-bit floats and strings by key.
// Kept in memory; written to disk atomically (new file, flush, rename, the
// previous file kept as a backup) on save(), and at most once a second while
// changed (tick()). A corrupt file falls back to the backup, then to empty.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pg {

class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  Preferences() = default;  // memory only
  // Loads from path (falling back to path + ".bak", then to empty).
  explicit Preferences(std::string path);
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

  // Writes now if anything changed since the last write. Returns false on an I/O error.
  bool save();
  // Debounce: writes when changed and at least a second of real time has
  // passed since the first unsaved change.
  void tick(double realNow);
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }
  // Where the last load came from: "file", "backup" or "empty".
  const std::string& loadedFrom() const { return loadedFrom_; }

  // Keys written every frame (stick input) change memory but never make the
  // store dirty on their own, so they cost no disk write per frame.
  static bool isVolatileKey(std::string_view key);

 private:
  void set(std::string_view key, Value v);
  void markDirty();
  bool loadFile(const std::string& file);
  std::string serialise() const;
  bool mainFileGood_ = false;
  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  std::string loadedFrom_ = "empty";
  bool dirty_ = false;
  double firstDirtyAt_ = -1;
  double lastNow_ = 0;
};

// Float arrays in one Base64 text: a type byte 0, then each element as a
// 4-byte little-endian IEEE-754 single.
std::string encodeFloatArray(std::span<const float> values);
// Empty on malformed input.
std::optional<std::vector<float>> decodeFloatArray(std::string_view text);

std::string base64Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace pg
