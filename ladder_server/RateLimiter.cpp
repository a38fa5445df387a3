/*
 * Refills a key's bucket lazily from the time since its last use, so no timer runs. Both take and
 * allows go through refill first and then need at least one whole token.
 */
#include "ladder_server/RateLimiter.h"

#include <algorithm>
#include <chrono>

namespace game {

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Above this many keys, full buckets are dropped: they hold nothing a fresh one would not.
constexpr size_t kMaxKeys = 10000;

}  // namespace

RateLimiter::RateLimiter(double burst, double perMinute, Clock clock)
    : burst_(burst), perSecond_(perMinute / 60.0), clock_(clock ? std::move(clock) : Clock(steadySeconds)) {}

RateLimiter::Bucket& RateLimiter::refill(const std::string& key) {
  const double now = clock_();
  // Purging comes before the lookup because a new bucket is full and would itself be dropped,
  // leaving the reference dangling.
  if (buckets_.size() > kMaxKeys) {
    std::erase_if(buckets_, [&](auto& kv) { return kv.second.tokens + (now - kv.second.at) * perSecond_ >= burst_; });
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    // At 60 per minute an empty bucket holds 2.5 tokens after 2.5 seconds; a clock that steps back
    // adds none.
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
    b.at = now;
  }
  return b;
}

bool RateLimiter::take(const std::string& key) {
  Bucket& b = refill(key);
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

bool RateLimiter::allows(const std::string& key) { return refill(key).tokens >= 1.0; }

}  // namespace game
