/*
 * Shakes a Vector3 along a path of random offsets that is fixed when the tween starts. Startup
 * reads the start value and fills offsets_ with one point per jolt boundary, the first and last
 * being zero. Apply only interpolates between neighbouring points, so the same progress gives the
 * same value, also when played backwards.
 */
#include "engine/anim/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweener.h"
#include "engine/core/Random.h"

namespace engine {

std::shared_ptr<ShakeTween> ShakeTween::Create(Getter getter, Setter setter, float duration, Vector3 strength,
                                               int vibrato, float randomness, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(PrivateTag{}, std::move(getter), std::move(setter), duration, strength,
                                          vibrato, randomness, fadeOut);
    Launch(t);
    return t;
}

// Vibrato times duration, rounded, gives the number of path segments: 10 over 0.5 s makes 5. Two
// is the minimum because a single segment would run from zero to zero without moving.
ShakeTween::ShakeTween(PrivateTag, Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
                       float randomness, bool fadeOut)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      jolts_(std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))))),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {
    SetInitialEase(Ease::Linear);
}

void ShakeTween::Startup() {
    if (getter_) start_ = getter_();
    // Each axis swings on its own angle: half a turn per jolt, give or take the randomness.
    constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
    // The randomness is the full width of the spread: 90 lets each angle stray up to 45 degrees
    // either way.
    float half = randomness_ * 0.5f;
    float angle[3];
    for (float& a : angle) a = (Random::Range(0, 2) == 0 ? 0.0f : 180.0f) + Random::Range(-half, half);
    // The loop below fills only points 1 to jolts_ - 1, so both ends stay zero and the shake
    // leaves and meets the start value without a step.
    offsets_.assign(static_cast<size_t>(jolts_) + 1, Vector3::zero());
    for (int k = 1; k < jolts_; ++k) {
        // With 5 jolts the inner points are scaled by 1, 0.8, 0.6 and 0.4.
        float decay = fadeOut_ ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(jolts_) : 1.0f;
        float c[3];
        for (int i = 0; i < 3; ++i) {
            // The first jolt uses the drawn angle as it is. Later ones add about half a turn,
            // which flips the sign of the cosine; with randomness 0 an axis alternates between
            // plus and minus its full strength, apart from the decay.
            if (k > 1) angle[i] += 180.0f + Random::Range(-half, half);
            c[i] = std::cos(angle[i] * kDeg2Rad) * decay;
        }
        offsets_[static_cast<size_t>(k)] = {strength_.x * c[0], strength_.y * c[1], strength_.z * c[2]};
    }
}

void ShakeTween::Apply(float p, int /*loopIndex*/) {
    Vector3 v = start_;
    // At or beyond either end the start value itself is written, as it is when Startup has not
    // filled the path.
    if (p > 0.0f && p < 1.0f && !offsets_.empty()) {
        float s = p * static_cast<float>(jolts_);
        // With 5 jolts, p = 0.5 gives s = 2.5: halfway between points 2 and 3. The clamp keeps i +
        // 1 inside the path if p just below 1 rounds s up to 5.
        int i = std::clamp(static_cast<int>(std::floor(s)), 0, jolts_ - 1);
        float f = s - static_cast<float>(i);
        Vector3 o = Vector3::LerpUnclamped(offsets_[static_cast<size_t>(i)], offsets_[static_cast<size_t>(i) + 1], f);
        v = start_ + o;
    }
    if (snapping_) v = tweenmath::Snap(v);
    if (setter_) setter_(v);
}

}  // namespace engine
