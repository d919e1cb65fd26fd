#pragma once
// TweenManager: holds the running tweens and steps them once per frame, in the order they were
// made. It registers itself with the Engine on first use, in the Render phase ahead of drawing
// (kSystemOrder) — so tweens step after LateUpdate; their OnUpdate/OnStepComplete/OnComplete
// callbacks run there too, and animators (Animator.h) step right after and win over a tween on
// the same property. A tween made during the step waits for the next frame. While the app is
// in the background no Render phase runs, so tweens hold still. When the Engine ends, its
// tweens are dropped without callbacks.
//
// DOKill/DOComplete act on every tween whose target (SetTarget; the shortcuts set it to the
// object they move) is the given object; tweens inside sequences are left to their sequence.
// Thread: main thread only.
#include <string_view>
#include <vector>

#include "engine/anim/FrameHook.h"
#include "engine/anim/Tween.h"

namespace engine {

class TweenManager {
public:
    // Render-phase order: before drawing systems (order ≥ 0) and before animators.
    static constexpr int kSystemOrder = -2000;

    static TweenManager& Get();

    void Add(TweenPtr tween);
    // One frame (the Engine calls it); tests without frames may call it themselves.
    void Update();

    // Return how many tweens they acted on.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    int PauseTarget(const Object* target);
    int PlayTarget(const Object* target);

    bool IsTweening(const Object* target) const;
    int ActiveCount() const;
    std::vector<TweenPtr> TweensOf(const Object* target) const;

private:
    TweenManager();
    template <typename Pred, typename Act>
    int ForEachActive(Pred pred, Act act);
    void DropAll();

    std::vector<TweenPtr> tweens_;
    FrameHook hook_;
};

// Kills (or completes, then kills) every tween of `target`.
int DOKill(const Object* target, bool complete = false);
// Sends every tween of `target` to its end (OnComplete runs); endless loops are left running.
int DOComplete(const Object* target);

}  // namespace engine
