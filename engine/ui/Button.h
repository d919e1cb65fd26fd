#pragma once
// Button: a Selectable that runs its onClick listeners when clicked — pressed and released over
// the same button, with no drag taking the press away in between — while interactable.
// Listeners are added and removed through engine::Event (Add returns an id for Remove; a
// listener tied to an owner is dropped when the owner is destroyed).
// Thread: main thread only.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Clicks it from code (as a click would, when active and interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
