/*
 * Keeps an on/off state, shows it through the graphic's alpha and settles changes with a group.
 * Clicks and SetIsOn meet in Set, which consults the group first, then fades the graphic and
 * raises the event. Membership follows enabling: OnEnable registers with the group and OnDisable
 * unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    PlayEffect(true);
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) { SetGroup(group, true); }

void Toggle::SetGroup(ToggleGroup* group, bool registerNow) {
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    if (group && registerNow && isActiveAndEnabled()) group->RegisterToggle(this);
    // Joining a live group while on turns the others off.
    if (group && isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The new state is stored before the group is asked. Switching off the last toggle that is
        // on therefore finds none on and is put back to true; isOn_ then differs from value, so no
        // event runs.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify && isOn_ == value) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (!graphic) return;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
