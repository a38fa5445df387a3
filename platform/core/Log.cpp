/*
 * Writes diagnostic lines to standard error and records them in the captures alive at that moment;
 * one mutex guards the capture list, the quiet flag and the appends.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace pg {

namespace {
std::mutex g_mutex;
std::vector<Log::Capture*> g_captures;
bool g_quiet = false;
}  // namespace

void Log::line(const std::string& text) {
  std::lock_guard lock(g_mutex);
  if (!g_quiet) std::fprintf(stderr, "%s\n", text.c_str());
  for (auto* c : g_captures) c->lines_.push_back(text);
}

void Log::setQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

Log::Capture::Capture() {
  std::lock_guard lock(g_mutex);
  g_captures.push_back(this);
}

Log::Capture::~Capture() {
  std::lock_guard lock(g_mutex);
  std::erase(g_captures, this);
}

bool Log::Capture::contains(const std::string& fragment) const {
  // Takes no lock, so no other thread may be logging during the search.
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace pg
