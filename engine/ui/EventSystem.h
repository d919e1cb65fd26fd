#pragma once
// EventSystem: turns Input's pointers into UI events, once per frame in its Update.
//
// One instance serves the whole app: the first GraphicRaycaster to be enabled creates a
// persistent "EventSystem" object (DontDestroyOnLoad) when none exists, and a program may
// create one itself up front. When several are enabled only `current()` (the first enabled)
// processes input.
//
// Pointers: each finger (pointerId = fingerId) while touches exist; otherwise the mouse
// (pointerId -1, button 0), once it has moved or pressed — a headless run that never touches
// the mouse never hovers anything. Per pointer and frame:
//   press    Enter (for touches), Down to the first handler at or above the hit object (else
//            the click handler there becomes the pressed object), InitializePotentialDrag
//   move     Exit/Enter along the hierarchy as the hovered object changes
//   drag     past pixelDragThreshold (10 px at a 1080-pixel-high screen, scaled with the
//            height) BeginDrag, then Drag every frame it moves; if the drag handler is not the
//            pressed object, the press is cancelled (Up, no click) — a button in a scroll view
//            does not click when the view is dragged
//   release  Up to the pressed object; Click when released over that same object and no
//            drag took it; Drop / EndDrag when dragging; Exit (for touches)
// A press therefore reaches its handlers in the frame Input reports it.
// Thread: main thread only.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class EventSystem : public UIBehaviour {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();
    // The current one, creating the persistent instance when there is none.
    static EventSystem* Ensure();

    int pixelDragThreshold = 10;
    // The drag threshold in screen pixels for the current screen.
    float dragThreshold() const;

    // Everything under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // The topmost object under the point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Whether any pointer (the mouse or a finger) is over a UI object now.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame of input (Update calls it; a second call in the same frame does nothing).
    void Process();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int id, bool& created);
    void Raycast(PointerEventData& d) const;
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& d);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    void ReleasePointer(int id);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    int processedFrame_ = -1;
    bool listed_ = false;
};

}  // namespace engine::ui
