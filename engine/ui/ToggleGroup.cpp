/*
 * Tracks the enabled toggles and enforces the one-on rule by calling back into Toggle::Set. A
 * toggle that turns on calls NotifyToggleOn, which sets the others off; EnsureValidState repairs
 * the whole group on start, on a later enable and when switching off is disallowed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::SetAllowSwitchOff(bool value) {
    allowSwitchOff_ = value;
    if (!value && isActiveAndEnabled()) EnsureValidState();
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // toggles() returns a copy, so a callback that enables or disables a member can change
    // toggles_ without breaking this loop.
    for (Toggle* t : toggles()) {
        if (t == toggle) continue;
        t->Set(false, sendCallback);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Without this, Set would turn the last member straight back on.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto members = toggles();
    if (members.empty()) return;
    if (!allowSwitchOff_ && !AnyTogglesOn()) {
        members.front()->Set(true, true);
        NotifyToggleOn(members.front());
    }
    auto on = ActiveToggles();
    // Index 0 is skipped: with the second and fourth members on, the second stays on, which also
    // lets the fourth's Set(false) stand.
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnEnable() {
    if (IsStarted()) EnsureValidState();
}

}  // namespace engine::ui
