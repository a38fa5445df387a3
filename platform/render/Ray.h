#pragma once
#include "platform/core/Math.h"

namespace pg {

// A half line: origin and unit direction.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pg
