#pragma once
// ToggleGroup: keeps at most one of its toggles on (radio buttons, language flags, tabs).
// Toggles join it with Toggle::SetGroup and are its members while enabled.
//   allowSwitchOff  false: once the group is live one toggle is always on (when it starts or
//                   is enabled with none on, the first member is switched on; with several on,
//                   only the first stays on); true: the one that is on may be clicked off.
// Thread: main thread only. Ownership: members are tracked while enabled, not owned.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value);

    // The members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    bool AnyTogglesOn() const;
    // Turns every member off (allowed whatever allowSwitchOff says).
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by a member that turned on: the others turn off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // The live members, in the order they joined.
    std::vector<Toggle*> toggles() const;
    // Applies the allowSwitchOff rule now.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
