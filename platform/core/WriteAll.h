#pragma once
// Writes all of `data` to an open file descriptor, going on after signals.
#include <cerrno>
#include <string>
#include <unistd.h>

namespace pg {

inline bool writeAll(int fd, const std::string& data) {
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

}  // namespace pg
