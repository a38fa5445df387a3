#pragma once
// The twenty colours a seat can wear, by colour id 1 to 20. The store keeps
// only ids ("PlayerSelect12" and the like); every reader turns an id into a
// colour here. Ids 1 to 4 are the seats' default colours.
#include <array>

#include "platform/core/Math.h"

namespace game {

class CustomizationColorData {
 public:
  CustomizationColorData() = delete;

  static constexpr float divideFull = 255;
  static constexpr float openAlpha = 1;
  static constexpr int kColorCount = 20;

  // Element k holds colour id k + 1.
  static const std::array<pg::Color, kColorCount>& colorDatas();

  // The colour of the id; an id outside 1 to 20 gives opaque white and a log line.
  static pg::Color getColorData(int id);
};

}  // namespace game
