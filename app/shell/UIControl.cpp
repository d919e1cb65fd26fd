/*
 * Moves a panel between its hidden and shown anchored positions, either at once or through one
 * named coroutine. Each path captures the hidden position before moving and stops the running
 * glide, so two moves never compete for the panel. The isShowing flag changes when a move is
 * requested, not when it ends, so Toggle during a glide reverses it.
 */
#include "app/shell/UIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void UIControl::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<ui::RectTransform*>(transform());
}

void UIControl::Start() { RememberHiddenPosition(); }

void UIControl::RememberHiddenPosition() {
    // Captured once only: a later call could read a shown or half-moved position and make that the
    // hidden one.
    if (hiddenKnown_ || !rectTransform) return;
    hiddenKnown_ = true;
    Vector2 p = rectTransform->anchoredPosition();
    originalAnchoredPos = {p.x, p.y, 0.0f};
}

void UIControl::Toggle() {
    if (isShowing)
        Hide();
    else
        Show();
}

void UIControl::Show() {
    RememberHiddenPosition();
    if (smoothShow)
        MoveTo(anchoredShowPosition);
    else
        FastShow();
    isShowing = true;
}

void UIControl::Hide() {
    RememberHiddenPosition();
    if (smoothShow)
        MoveTo(originalAnchoredPos);
    else
        FastHide();
    isShowing = false;
}

void UIControl::FastShow() {
    RememberHiddenPosition();
    StopCoroutine(kMoveRoutine);
    if (rectTransform) rectTransform->SetAnchoredPosition3D(anchoredShowPosition);
    isShowing = true;
}

void UIControl::FastHide() {
    RememberHiddenPosition();
    StopCoroutine(kMoveRoutine);
    if (rectTransform) rectTransform->SetAnchoredPosition3D(originalAnchoredPos);
    isShowing = false;
}

void UIControl::MoveTo(Vector3 target) {
    StopCoroutine(kMoveRoutine);
    // A panel switched off cannot run a glide; it is placed at once instead.
    if (!gameObject()->activeInHierarchy()) {
        if (rectTransform) rectTransform->SetAnchoredPosition3D(target);
        return;
    }
    StartCoroutine(kMoveRoutine, Move(target));
}

Routine UIControl::Move(Vector3 target) {
    while (rectTransform) {
        Vector2 p = rectTransform->anchoredPosition();
        Vector3 current{p.x, p.y, 0.0f};
        // Each step covers a fraction of what remains, so without this snap the glide would only
        // creep towards the target.
        if (Vector3::Distance(current, target) <= kSnapDistance) {
            rectTransform->SetAnchoredPosition3D(target);
            co_return;
        }
        // A 0.02 s frame gives a step of 0.04; frames of 0.5 s or more give 1 and land on the
        // target without overshooting.
        float step = Mathf::Clamp01(kGlideRate * Time::deltaTime);
        rectTransform->SetAnchoredPosition3D(Vector3::LerpUnclamped(current, target, step));
        co_await NextFrame();
    }
}

}  // namespace app
