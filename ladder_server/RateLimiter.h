#pragma once
// Token buckets by key (an address and what is being limited): each key may
// spend `burst` at once and gets `perMinute` back over each minute.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace game {

class RateLimiter {
 public:
  using Clock = std::function<double()>;  // seconds, steady
  RateLimiter(double burst, double perMinute, Clock clock = {});

  // Spends one from the key's bucket; false when it is empty.
  bool take(const std::string& key);
  // Whether the key has one left, without spending it.
  bool allows(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  Bucket& refill(const std::string& key);
  double burst_, perSecond_;
  Clock clock_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace game
