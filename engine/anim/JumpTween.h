#pragma once
// JumpTween: a Vector3 position travelling from its start to `end` in `numJumps` equal hops,
// each an arc `power` high on y (a parabola over the straight path). It lands exactly on the
// end value. The ease (default Linear) bends the travel time; SetRelative makes `end` an
// offset from the start.
// Thread: main thread only. Made by DOJump / DOLocalJump or Create.
#include <functional>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/math/Vector.h"

namespace engine {

class JumpTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::shared_ptr<JumpTween> Create(Getter getter, Setter setter, Vector3 end, float power, int numJumps,
                                             float duration);
    JumpTween(PrivateTag, Getter getter, Setter setter, Vector3 end, float power, int numJumps, float duration);

protected:
    void Startup() override;
    void Apply(float p, int loopIndex) override;

private:
    Getter getter_;
    Setter setter_;
    Vector3 endValue_;
    float power_;
    int jumps_;
    Vector3 start_, end_;
};

}  // namespace engine
