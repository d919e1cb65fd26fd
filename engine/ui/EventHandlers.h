#pragma once
// Event handler interfaces. A component that implements one receives that event when the
// EventSystem sends it to its object (see ExecuteEvents.h for how the target is found):
//   Enter/Exit        the pointer came over / left the object (or a child of it)
//   Down/Up           press and release of the press's target
//   Click             released over the object that took the press, with no drag in between
//   InitializePotentialDrag  at the press, on the object that would be dragged
//   BeginDrag/Drag/EndDrag   once the pointer moved beyond the drag threshold
//   Drop              released over it while dragging something
//   Scroll            mouse wheel over it
// Thread: main thread only.
#include "engine/ui/EventData.h"

namespace engine::ui {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
