#pragma once
// UIControl: the sliding panel that dialogs, boxes, the back button and other controls build on.
// A panel has a hidden position (its anchored position when it starts, z = 0) and a shown one
// (`anchoredShowPosition`, scene content). Show()/Hide() jump there, or with `smoothShow` glide:
// each frame the panel covers clamp(2 x frame time, 0, 1) of the remaining way and snaps once
// within 0.25. A new Show/Hide replaces a glide still running, so the last call wins; the jumps
// (FastShow/FastHide) stop a running glide too.
// Subclasses that override Start call UIControl::Start first. Show/Hide before Start take the
// hidden position first, so it is never lost.
// Thread: main thread only. Ownership: knows its RectTransform (its own by default).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class UIControl : public engine::Behaviour {
public:
    class Scroller;  // paging panels (Scroller.h)

    static constexpr float kSnapDistance = 0.25f;
    static constexpr float kGlideRate = 2.0f;
    static constexpr const char* kMoveRoutine = "Move";

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Vector3 originalAnchoredPos;
    engine::Vector3 anchoredShowPosition;
    bool isShowing = false;
    bool smoothShow = false;

    void Toggle();
    virtual void Show();
    virtual void Hide();
    virtual void FastShow();
    virtual void FastHide();

    void Awake() override;
    void Start() override;

protected:
    void RememberHiddenPosition();

private:
    void MoveTo(engine::Vector3 target);
    engine::Routine Move(engine::Vector3 target);
    bool hiddenKnown_ = false;
};

}  // namespace app
