#pragma once
// Plain diagnostic lines. Tests capture them to assert on what was reported.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace pg {

class Log {
 public:
  static void line(const std::string& text);
  // Everything written while a capture is alive is also recorded in it.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<std::string> lines_;
  };
  // Silences standard error output (the captures still record); for benchmarks and noisy tests.
  static void setQuiet(bool quiet);
};

template <class... Args>
void logLine(Args&&... args) {
  std::ostringstream s;
  (s << ... << args);
  Log::line(s.str());
}

}  // namespace pg
