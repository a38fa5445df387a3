#pragma once
// What one HTTP connection may take of the ladder server.
#include <cstddef>

namespace game {

struct HttpGuards {
  int workers = 64;
  int requestSeconds = 5;   // from a request's first byte to its last
  int idleSeconds = 5;      // a kept-alive connection waiting for its next request
  int writeSeconds = 5;
  size_t maxBody = 64 * 1024;
  size_t maxHead = 32 * 1024;
  size_t requestsPerConnection = 1000;
};

}  // namespace game
