/*
 * Moves a Vector3 in a straight line while adding parabolic hops to its y. Create builds the tween
 * and hands it to Launch. Startup has to run before Apply, since it fixes the two points that
 * Apply interpolates between.
 */
#include "engine/anim/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweener.h"

namespace engine {

std::shared_ptr<JumpTween> JumpTween::Create(Getter getter, Setter setter, Vector3 end, float power, int numJumps,
                                             float duration) {
    auto t = std::make_shared<JumpTween>(PrivateTag{}, std::move(getter), std::move(setter), end, power, numJumps,
                                         duration);
    Launch(t);
    return t;
}

JumpTween::JumpTween(PrivateTag, Getter getter, Setter setter, Vector3 end, float power, int numJumps,
                     float duration)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      endValue_(end),
      power_(power),
      jumps_(std::max(1, numJumps)) {
    SetInitialEase(Ease::Linear);
}

void JumpTween::Startup() {
    if (getter_) start_ = getter_();
    end_ = relative_ ? start_ + endValue_ : endValue_;
}

void JumpTween::Apply(float p, int loopIndex) {
    Vector3 v = tweenmath::Lerp(start_, end_, p);
    if (loopType_ == LoopType::Incremental && loopIndex > 0) v = tweenmath::Increment(v, start_, end_, loopIndex);
    // The whole part of q counts finished hops and the fraction u is the place within the current
    // one. The added height 4u(1 - u) peaks at power_ when u = 0.5: with 2 jumps, p = 0.25 gives q
    // = 0.5, the top of the first hop. At p = 1, u is 0, so the move ends with no height added.
    float q = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps_);
    float u = q - std::floor(q);
    if (u > 0.0f) v.y += power_ * 4.0f * u * (1.0f - u);
    if (snapping_) v = tweenmath::Snap(v);
    if (setter_) setter_(v);
}

}  // namespace engine
