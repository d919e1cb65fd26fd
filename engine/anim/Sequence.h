#pragma once
// Sequence: tweens and callbacks laid out on one timeline and played as a single tween.
//   auto s = Sequence::Create();
//   s->Append(DOScale(t, {1.2f, 1.2f, 1}, 0.2f))->Append(DOScale(t, {1, 1, 1}, 0.2f))
//    ->AppendInterval(0.5f)->AppendCallback([] { ... });
// Append places at the current end, Join at the start of the last placed item, Insert at a
// time. A placed tween leaves the manager and is stepped by the sequence (its own delay and
// loops count inside its slot; endless loops count as one); it reads its start value when
// the timeline first reaches it. The sequence's own settings (loops, delay, ease — default
// Linear —, callbacks, target) work as for any tween; on every restart the children are
// rewound to their start values, last first, and callbacks fire again. Yoyo plays the
// timeline backwards on odd loops (callbacks fire only going forwards).
// Fill a sequence right after creating it: tweens that already started cannot be placed.
// Thread: main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();
    Sequence(PrivateTag);

    std::shared_ptr<Sequence> Append(const TweenPtr& tween);
    std::shared_ptr<Sequence> Join(const TweenPtr& tween);
    std::shared_ptr<Sequence> Insert(float atSeconds, const TweenPtr& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(Callback fn);
    std::shared_ptr<Sequence> InsertCallback(float atSeconds, Callback fn);

    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    void Apply(float p, int loopIndex) override;
    void OnDeactivated(bool runKill) override;
    void BeforeLoopRestart() override;

private:
    struct Item {
        double start = 0;
        double length = 0;
        TweenPtr tween;  // or, without one, a callback
        Callback callback;
        bool fired = false;
    };
    std::shared_ptr<Sequence> Place(double at, const TweenPtr& tween);
    void SeekChild(Tween& child, double local);
    std::shared_ptr<Sequence> self();

    std::vector<Item> items_;
    double lastStart_ = 0;  // where Join places
    double position_ = 0;   // timeline position last written
};

}  // namespace engine
