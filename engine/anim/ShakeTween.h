#pragma once
// ShakeTween: a Vector3 value jolted around its start value in random directions and brought
// back to rest exactly on it. `strength` is the largest offset per axis, `vibrato` the number
// of jolts per second (two at least), `randomness` (0..180 degrees) how far each jolt strays
// from the opposite of the last one; with `fadeOut` the jolts shrink toward the end. The
// jolts are drawn from engine::Random when the shake starts (a seeded run repeats them). The
// ease defaults to Linear. Relative and incremental settings do not apply.
// Thread: main thread only. Made by the DOShake… shortcuts or Create.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/math/Vector.h"

namespace engine {

class ShakeTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::shared_ptr<ShakeTween> Create(Getter getter, Setter setter, float duration, Vector3 strength,
                                              int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    ShakeTween(PrivateTag, Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
               float randomness, bool fadeOut);

    Vector3 startValue() const { return start_; }

protected:
    void Startup() override;
    void Apply(float p, int loopIndex) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 strength_;
    int jolts_;
    float randomness_;
    bool fadeOut_;
    Vector3 start_;
    std::vector<Vector3> offsets_;  // jolts_ + 1 points, zero at both ends
};

}  // namespace engine
