#include "platform/core/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace pg {

namespace {

constexpr double kDebounceSeconds = 1.0;

bool writeAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

void syncDirectory(const std::string& file) {
  std::string dir = std::filesystem::path(file).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  std::error_code ec;
  auto dir = std::filesystem::path(path_).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (std::filesystem::exists(path_, ec)) {
    if (loadFile(path_)) {
      loadedFrom_ = "file";
      mainFileGood_ = true;
      return;
    }
    logLine("preferences: '", path_, "' is unreadable or corrupt; trying the backup");
  }
  if (std::filesystem::exists(path_ + ".bak", ec)) {
    if (loadFile(path_ + ".bak")) {
      loadedFrom_ = "backup";
      logLine("preferences: loaded the backup '", path_, ".bak'");
      return;
    }
    logLine("preferences: the backup is unreadable or corrupt too; starting empty");
  }
  values_.clear();
  loadedFrom_ = "empty";
}

Preferences::~Preferences() { save(); }

bool Preferences::loadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  std::map<std::string, Value, std::less<>> loaded;
  auto section = [&](const char* name) {
    auto it = j.find(name);
    return (it != j.end() && it->is_object()) ? *it : nlohmann::json::object();
  };
  try {
    const nlohmann::json ints = section("ints"), floats = section("floats"), strings = section("strings");
    for (auto& [k, v] : ints.items()) {
      if (!v.is_number_integer()) return false;
      loaded[k] = v.get<int>();
    }
    for (auto& [k, v] : floats.items()) {
      if (!v.is_number()) return false;
      loaded[k] = static_cast<float>(v.get<double>());
    }
    for (auto& [k, v] : strings.items()) {
      if (!v.is_string()) return false;
      loaded[k] = v.get<std::string>();
    }
  } catch (const std::exception&) {
    return false;
  }
  values_ = std::move(loaded);
  return true;
}

bool Preferences::isVolatileKey(std::string_view key) {
  static constexpr std::string_view colours[] = {"Blue", "Red", "Green", "Yellow"};
  static constexpr std::string_view lower[] = {"blue", "red", "green", "yellow"};
  if (key.starts_with("joystick")) {
    std::string_view rest = key.substr(8);
    for (auto c : colours)
      if (rest.starts_with(c) && rest.size() > c.size() && rest[c.size()] == '_') return true;
    return false;
  }
  for (auto c : lower) {
    if (!key.starts_with(c)) continue;
    std::string_view rest = key.substr(c.size());
    return rest == "ReleaseTime" || rest == "PlayerReleaseWalk" || rest == "PlayerJumpInput" ||
           rest == "PlayerTapInput";
  }
  return false;
}

int Preferences::getInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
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
  if (!isVolatileKey(key)) markDirty();
}

void Preferences::markDirty() {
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
  markDirty();
}

void Preferences::deleteAll() {
  values_.clear();
  markDirty();
  save();
}

std::string Preferences::serialise() const {
  nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                 strings = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
    if (auto* f = std::get_if<float>(&v)) {
      // JSON has no NaN or infinity; those are kept as 0 rather than breaking the file.
      floats[k] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
    }
    if (auto* s = std::get_if<std::string>(&v)) strings[k] = *s;
  }
  nlohmann::json j = {{"version", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
  return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Preferences::save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string data = serialise();
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logLine("preferences: cannot write '", tmp, "': ", std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    logLine("preferences: writing '", tmp, "' failed: ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Keep the previous good file as the backup (never a corrupt one over a good backup).
  if (mainFileGood_) {
    std::string bakTmp = path_ + ".bak.tmp";
    ::unlink(bakTmp.c_str());
    if (::link(path_.c_str(), bakTmp.c_str()) == 0) ::rename(bakTmp.c_str(), (path_ + ".bak").c_str());
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    logLine("preferences: replacing '", path_, "' failed: ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  syncDirectory(path_);
  mainFileGood_ = true;
  dirty_ = false;
  return true;
}

void Preferences::tick(double realNow) {
  lastNow_ = realNow;
  if (dirty_ && realNow - firstDirtyAt_ >= kDebounceSeconds) save();
}

// --- Base64 and float arrays -------------------------------------------------------

static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int pad = 0;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      if (c == '=') {
        // Padding only at the very end, at most two.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        ++pad;
        v <<= 6;
        continue;
      }
      if (pad) return std::nullopt;
      int d = value(c);
      if (d < 0) return std::nullopt;
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

std::string encodeFloatArray(std::span<const float> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + values.size() * 4);
  bytes.push_back(0);
  for (float f : values) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (8 * k)));
  }
  return base64Encode(bytes);
}

std::optional<std::vector<float>> decodeFloatArray(std::string_view text) {
  auto bytes = base64Decode(text);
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
