#pragma once
// Ease: the shapes a tween's progress can follow (Penner's equations). EaseValue maps a linear
// progress t in 0..1 to the eased progress; every shape gives 0 at 0 and 1 at 1, and the back,
// elastic and bounce shapes may leave 0..1 in between.
// Parameters: `overshoot` is the back shapes' overshoot (default 1.70158) and the elastic
// shapes' amplitude (default 1, values below 1 count as 1); `period` is the elastic shapes'
// period (default 0.3, or 0.45 for InOutElastic). A value ≤ 0 selects the default.
// Thread: any (pure functions).
#include <string_view>

namespace engine {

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

inline constexpr float kBackOvershoot = 1.70158f;

float EaseValue(Ease ease, float t, float overshoot = 0.0f, float period = 0.0f);

// "OutBack" -> Ease::OutBack, for eases named in data; false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace engine
