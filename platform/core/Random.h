#pragma once
// Seedable random numbers with the engine's ranges. Our own mapping from the
// generator's bits, so a seed gives the same draws with any standard library.
#include <cstdint>

namespace pg {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  // Integer range: the lower bound is included, the upper excluded; for
  // min >= max the result is min.
  int range(int min, int max);
  // Float range: both ends included.
  float range(float min, float max);
  // In [0, 1], both ends included.
  float value();
  uint64_t nextBits();

 private:
  void seed_(uint64_t s);
  uint64_t state_[4]{};
};

}  // namespace pg
