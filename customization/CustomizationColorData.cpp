/*
 * Turns stored colour ids into engine colours. The byte values are scaled once, on the first call
 * to colorDatas, and getColorData checks the id before it indexes that table.
 */
#include "customization/CustomizationColorData.h"

#include "platform/core/Log.h"

namespace game {

namespace {

// Row order gives the ids their meaning, so moving a row would recolour choices already stored.
struct Rgb {
  int r, g, b;
};

// By id, 1 first.
constexpr Rgb kRgb[CustomizationColorData::kColorCount] = {
    {0, 130, 255},   {255, 0, 0},    {24, 255, 0},    {255, 255, 0},   {255, 0, 164},
    {36, 0, 255},    {0, 255, 218},  {245, 73, 119},  {0, 113, 14},    {241, 172, 96},
    {255, 140, 0},   {0, 214, 255},  {255, 0, 79},    {255, 255, 255}, {152, 49, 0},
    {145, 0, 255},   {101, 94, 0},   {255, 75, 0},    {137, 137, 137}, {0, 0, 0},
};

}  // namespace

const std::array<pg::Color, CustomizationColorData::kColorCount>& CustomizationColorData::colorDatas() {
  static const auto table = [] {
    std::array<pg::Color, kColorCount> t{};
    // divideFull is a float, so the division keeps fractions: id 19, at index 18, has 137 / 255,
    // about 0.537, in each channel.
    for (int k = 0; k < kColorCount; ++k)
      t[k] = pg::Color(kRgb[k].r / divideFull, kRgb[k].g / divideFull, kRgb[k].b / divideFull, openAlpha);
    return t;
  }();
  return table;
}

pg::Color CustomizationColorData::getColorData(int id) {
  if (id < 1 || id > kColorCount) {
    pg::logLine("CustomizationColorData::getColorData: no colour id ", id, ", white instead");
    return pg::Color::white();
  }
  return colorDatas()[id - 1];
}

}  // namespace game
