#pragma once
// Selectable: the base of controls a child presses (Button; sliders and toggles build on it).
// It tracks the pointer over and down on it and shows its state through `transition`:
//   ColorTint  the target graphic's tint fades (colors.fadeDuration, unscaled time) to the
//              state's colour times colorMultiplier: normal, highlighted (pointer over),
//              pressed, disabled.
// The pressed tint starts in the frame of the press. A selectable is interactable when its own
// flag is set and every CanvasGroup above allows interaction; a non-interactable one shows the
// disabled colour and ignores presses.
// targetGraphic defaults to the Graphic on the same object.
// Thread: main thread only.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the CanvasGroups above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    static const std::vector<Selectable*>& allSelectables();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Shows a state; subclasses may add to it.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    SelectionState Evaluate() const;

    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool listed_ = false;
    mutable CanvasGroupChain groups_;  // the groups above, asked every frame
};

}  // namespace engine::ui
