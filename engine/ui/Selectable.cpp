#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {
namespace {
std::vector<Selectable*>& Enabled() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

// Covers an object destroyed while still listed, which would leave a dangling pointer in the
// shared list.
Selectable::~Selectable() {
    if (listed_) std::erase(Enabled(), this);
}

const std::vector<Selectable*>& Selectable::allSelectables() { return Enabled(); }

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && groups_.AllowsInteraction(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
    pointerDown_ = false;
    pointerInside_ = false;
    // Bypasses EvaluateAndTransition, which shows nothing unless isActiveAndEnabled() holds.
    // state_ keeps its last value until the next evaluation.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::LateUpdate() {
    // CanvasGroups may change interactability without telling anyone.
    if (Evaluate() != state_) EvaluateAndTransition(false);
}

Selectable::SelectionState Selectable::Evaluate() const {
    // The order of the tests is the priority: a press whose pointer slides off stays Pressed, and
    // Disabled hides both flags without clearing them.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    state_ = Evaluate();
    if (isActiveAndEnabled()) DoStateTransition(state_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    targetGraphic->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

}  // namespace engine::ui
