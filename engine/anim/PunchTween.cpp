/*
 * Drives a Vector3 along a fading sine wave around a start value. Startup reads that start value
 * through the getter; each Apply then asks Wave for the displacement and writes start plus punch
 * times wave through the setter. Startup has to run before Apply, or the swing is centred on the
 * default start_.
 */
#include "engine/anim/PunchTween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweener.h"

namespace engine {

std::shared_ptr<PunchTween> PunchTween::Create(Getter getter, Setter setter, Vector3 punch, float duration,
                                               int vibrato, float elasticity) {
    auto t = std::make_shared<PunchTween>(PrivateTag{}, std::move(getter), std::move(setter), punch, duration,
                                          vibrato, elasticity);
    Launch(t);
    return t;
}

// Vibrato times duration, rounded, gives the half swings: 10 over 0.5 s makes 5. Negative inputs
// count as 0, and the minimum of 1 keeps some movement in very short punches.
PunchTween::PunchTween(PrivateTag, Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                       float elasticity)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      halfSwings_(std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    SetInitialEase(Ease::Linear);
}

// With 10 half swings and elasticity 0.5, p = 0.05 gives 0.95 and p = 0.15 gives -0.85 × 0.5 =
// -0.425.
float PunchTween::Wave(float p, int halfSwings, float elasticity) {
    // Returns an exact 0, which a float sine of a multiple of pi would not; Apply compares against
    // it. An ease that overshoots 0..1 also lands here.
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    constexpr float kPi = 3.14159265358979f;
    float swing = std::sin(kPi * static_cast<float>(halfSwings) * p);
    if (swing < 0.0f) swing *= elasticity;
    return (1.0f - p) * swing;
}

void PunchTween::Startup() {
    if (getter_) start_ = getter_();
}

void PunchTween::Apply(float p, int /*loopIndex*/) {
    float w = Wave(p, halfSwings_, elasticity_);
    // At rest the start value itself is written, not start + 0 × punch.
    Vector3 v = w == 0.0f ? start_ : start_ + punch_ * w;
    if (snapping_) v = tweenmath::Snap(v);
    if (setter_) setter_(v);
}

}  // namespace engine
