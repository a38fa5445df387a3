/*
 * Draws reproducible integers and floats from four 64-bit words of state: seeding fills them,
 * nextBits() advances them, and value() and both range() forms map its result.
 */
#include "platform/core/Random.h"

namespace pg {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// Spreads one seed over the four words, so even seed 0 avoids the all-zero state, which xoshiro
// can never get out of.
void Random::seed_(uint64_t s) {
  for (auto& v : state_) v = splitmix(s);
}

uint64_t Random::nextBits() {
  // xoshiro256**
  uint64_t result = rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, as the difference can overflow an int: -2000000000 to 2000000000
  // spans 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(nextBits() % span));
}

float Random::value() {
  // 24 bits over [0, 2^24] so both ends can come out.
  uint64_t v = nextBits() % ((1u << 24) + 1);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace pg
