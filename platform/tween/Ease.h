#pragma once
// Named easing functions: progress in [0, 1] in, eased progress out (0 at 0,
// 1 at 1; the Back and Elastic shapes overshoot in between).
#include <optional>
#include <string_view>

namespace pg {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The tweens' ease when none is chosen.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);
// "OutQuad", "outquad" and "out-quad" all name the same ease; nullopt for none.
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease ease);

}  // namespace pg
