#pragma once
// Toggle: an on/off control (a check box, a language flag, a tab). A click while interactable
// flips `isOn`; the `graphic` (the check mark) shows while on — it fades in and out over 0.1 s
// (unscaled time) with toggleTransition Fade, at once with None.
// In a ToggleGroup at most one toggle is on: turning one on turns the others off, and unless
// the group allows switching off, clicking the one that is on leaves it on.
// onValueChanged(isOn) runs for every change made by a click or SetIsOn (also for the toggles a
// group turns off), never for SetIsOnWithoutNotify.
// Thread: main thread only. Ownership: graphic and group are held as Ref.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins (or with null leaves) a group; the group's rule applies from now on.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    void SetGroup(ToggleGroup* group, bool registerNow);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
