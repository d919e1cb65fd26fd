#pragma once
// LayoutRebuilder: the layout pass. Layout groups and content size fitters (LayoutController.h)
// are not laid out when something changes but marked dirty, and every dirty layout is rebuilt
// once per frame, before drawing: in the engine's Render phase at kSystemOrder — after tweens
// (-2000) and animators (-1000), so what they moved this frame is laid out, and before the
// drawing systems (order ≥ 0). The pass first polls every enabled controller's signature (which
// children take part, their LayoutElement values, texts and sprites), then rebuilds.
//
// A rebuild starts at the layout root: the highest rect in an unbroken chain of parents that
// carry layout groups. It runs per axis, horizontal first: sizes computed children first, then
// set parents first; then the same vertically (so wrapped text heights follow the widths set).
// Components that need sizes earlier in the frame (a scroll view in LateUpdate) call
// EnsureUpToDate or ForceRebuildLayoutImmediate.
// Thread: main thread only. Ownership: dirty roots are held as Ref; nothing is owned.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutRebuilder {
public:
    // Render-phase order: after tweens and animators, before drawing.
    static constexpr int kSystemOrder = -500;

    // Marks the layout that `rect` belongs to (its root) for the next pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out the root of `rect` now (and drops its pending mark).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Polls the controllers (at most once per frame outside the pass) and rebuilds every dirty
    // layout now.
    static void EnsureUpToDate();
    // The per-frame pass itself (the Engine runs it; tests without frames may call it).
    static void RunPass();
    // Hooks the pass into the running Engine if it is not yet (controllers call it).
    static void EnsureRegistered();

    static bool HasPendingRebuilds();
    // Rebuilds done since start-up, for tests and benchmarks.
    static int rebuildCount();

private:
    static void RebuildDirty();
    static void Rebuild(RectTransform* root);
};

}  // namespace engine::ui
