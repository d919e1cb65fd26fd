#pragma once
// PunchTween: a Vector3 value knocked toward `start + punch` and swinging back, fading out
// until it rests exactly on its start value. `vibrato` is the number of swings per second
// (one at least); `elasticity` (0..1) is how far it swings past the start to the other side —
// 1 as far as the punch, 0 never past the start. The decay is built in, so the ease defaults
// to Linear (another ease bends the time). Relative and incremental settings do not apply.
// Thread: main thread only. Made by the DOPunch… shortcuts or Create.
#include <functional>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/math/Vector.h"

namespace engine {

class PunchTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::shared_ptr<PunchTween> Create(Getter getter, Setter setter, Vector3 punch, float duration,
                                              int vibrato = 10, float elasticity = 1.0f);
    PunchTween(PrivateTag, Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity);

    // The displacement at progress p in units of the punch: 0 at both ends.
    static float Wave(float p, int halfSwings, float elasticity);
    Vector3 startValue() const { return start_; }

protected:
    void Startup() override;
    void Apply(float p, int loopIndex) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 punch_;
    int halfSwings_;
    float elasticity_;
    Vector3 start_;
};

}  // namespace engine
