/*
 * Funnels left clicks and presses from code through one check into onClick.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

}  // namespace engine::ui
