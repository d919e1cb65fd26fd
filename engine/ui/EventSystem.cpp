/*
 * Once per frame the front entry of the enabled list polls touches or, when there are none, the
 * mouse, and turns them into handler calls. What must survive between frames (press target, drag
 * target, hover chain, click count) sits in one PointerEventData per pointer id. For each pointer
 * the position is stored first, then the raycast, press and release, hover and drag steps run in
 * that order, because each reads what the earlier ones wrote. A release clears the press and drag
 * targets, while a pointer that simply disappears is closed by ReleasePointer.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// Shared by all instances in the order they were enabled, and the front one is current. A
// function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// Climbs from `a`, so the first match is the deepest shared object. Null when either side is null
// or the two sit in separate trees, and HandleEnterExit then walks both chains to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    // Covers destruction while still enabled; otherwise the shared list would keep a dangling
    // pointer.
    if (listed_) std::erase(Enabled(), this);
}

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

EventSystem* EventSystem::Ensure() {
    if (EventSystem* es = current()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    auto* es = go->AddComponent<EventSystem>();
    SceneManager::DontDestroyOnLoad(go);
    return es;
}

void EventSystem::OnEnable() {
    // `listed_` keeps an instance from appearing twice, whatever the number of enable calls.
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void EventSystem::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
    // Dropping the records means a re-enabled system starts with no half-finished press, drag or
    // hover.
    pointers_.clear();
}

// With the default 10, a screen 2160 high gives 20 px and one 720 high about 6.7 px. The lower
// bound of 1 keeps a reported height of 0 from making the threshold zero.
float EventSystem::dragThreshold() const {
    return static_cast<float>(pixelDragThreshold) * std::max(1, Screen::height) / 1080.0f;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) const {
    out.clear();
    auto raycasters = BaseRaycaster::all();
    for (BaseRaycaster* r : raycasters)
        if (r->isActiveAndEnabled()) r->Raycast(p, out);
    // Higher priority, sorting order and depth come first, then the shorter distance. A later key
    // counts only when the earlier ones tie: sortingOrder 1 with depth 2 beats sortingOrder 0 with
    // depth 50. The sort is stable, so full ties keep the order in which the raycasters reported
    // them.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
}

GameObject* EventSystem::RaycastTop(Vector2 p) const {
    std::vector<RaycastResult> hits;
    RaycastAll(p, hits);
    for (auto& h : hits)
        if (h.gameObject) return h.gameObject.get();
    return nullptr;
}

// Negative ids mean the mouse, which counts only after real use and while no finger is down. The
// answer comes from a new raycast at the present position, not from the result stored by the last
// Process.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return mouseSeen_ && Input::touchCount() == 0 && RaycastTop(Input::mousePosition());
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const Touch& t : Input::touches())
        if (RaycastTop(t.position)) return true;
    return IsPointerOverGameObject(-1);
}

// The system keeps ownership. The pointer is valid only until that finger or mouse is released
// from the map, so callers should not hold it across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Finds or makes the record for an id. `created` tells the caller that no earlier position exists,
// so a delta must not be computed from it.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    auto& slot = pointers_[id];
    created = !slot;
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = id;
    }
    return *slot;
}

void EventSystem::Raycast(PointerEventData& d) const {
    std::vector<RaycastResult> hits;
    RaycastAll(d.position, hits);
    // A miss stores an empty result, so the object hit last frame does not linger as the current
    // target.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Update() {
    if (current() == this) Process();
}

void EventSystem::Process() {
    if (processedFrame_ == Time::frameCount) return;
    // Marked before any handler runs, so a handler that calls Process again in this frame returns
    // at once.
    processedFrame_ = Time::frameCount;
    Canvas::RefreshAll();
    if (Input::touchCount() > 0) {
        ProcessTouches();
    } else {
        // Fingers that vanished without an "ended" still let go of what they held.
        std::vector<int> stale;
        // Ids are gathered first because ReleasePointer erases from the map being iterated. The
        // test `id >= 0` leaves the mouse, id -1, alone.
        for (auto& [id, d] : pointers_)
            if (id >= 0) stale.push_back(id);
        for (int id : stale) ReleasePointer(id);
        ProcessMouse();
    }
}

// Ends a pointer that had no proper release: Up, EndDrag if dragging, Exit for the whole hover
// chain, but no Click or Drop. Execute ignores a null target, so a pointer with nothing pressed
// needs no check.
void EventSystem::ReleasePointer(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerEventData& d = *it->second;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
    HandleEnterExit(d, nullptr);
    pointers_.erase(id);
}

void EventSystem::ProcessTouches() {
    // A touch also moves the mouse; that mouse is not a second pointer.
    if (mouseSeen_) ReleasePointer(-1);
    // The mouse has to prove itself again after touches. Recording where the touch left it means
    // that position alone does not count as movement once the fingers are up.
    mouseSeen_ = false;
    lastMouse_ = Input::mousePosition();
    std::set<int> live;
    auto touches = Input::touches();
    for (const Touch& t : touches) {
        live.insert(t.fingerId);
        bool created = false;
        PointerEventData& d = Pointer(t.fingerId, created);
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger put down and lifted within one frame arrives as "ended" only: still a tap.
        const bool pressed = t.phase == TouchPhase::Began || (created && released);
        // On a new record or a new press the stored position is not part of this movement, so the
        // delta is zero instead of a jump.
        d.delta = (created || pressed) ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.button = InputButton::Left;
        Raycast(d);
        ProcessPress(d, pressed, released, true);
        // ProcessPress has already sent Up and Exit, so the record is simply erased. Going on to
        // ProcessMove would enter the object again for a finger that has left.
        if (released) {
            pointers_.erase(t.fingerId);
            continue;
        }
        ProcessMove(d);
        ProcessDrag(d);
    }
    // Handles fingers that vanish while others stay down; Process does the same when no touch is
    // left at all.
    std::vector<int> gone;
    for (auto& [id, d] : pointers_)
        if (id >= 0 && !live.count(id)) gone.push_back(id);
    for (int id : gone) ReleasePointer(id);
}

void EventSystem::ProcessMouse() {
    const Vector2 pos = Input::mousePosition();
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    const Vector2 scroll = Input::mouseScrollDelta();
    // Until a button, a scroll or a change of position shows the mouse is in use, no record is
    // made and nothing is hovered. Once seen, it is processed every frame, even at rest, so hover
    // follows UI that moves beneath it.
    if (!mouseSeen_) {
        bool active = pressed || released || Input::GetMouseButton(0) || pos != lastMouse_ || scroll.sqrMagnitude() > 0;
        if (!active) return;
        mouseSeen_ = true;
    }
    lastMouse_ = pos;
    bool created = false;
    PointerEventData& d = Pointer(-1, created);
    d.delta = created ? Vector2{} : pos - d.position;
    d.position = pos;
    d.scrollDelta = scroll;
    d.button = InputButton::Left;
    // The order matters: the press picks its targets from this raycast, and the drag step needs
    // the targets and press position that the press stored.
    Raycast(d);
    ProcessPress(d, pressed, released, false);
    ProcessMove(d);
    ProcessDrag(d);
    if (scroll.sqrMagnitude() > 0)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(), d,
                                                        &IScrollHandler::OnScroll);
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch) {
    // Held as a Ref and read again through get() at each use, since a handler called below may
    // destroy the object.
    Ref<GameObject> current = d.pointerCurrentRaycast.gameObject;
    // Both branches can run in one call, so a press and release within one frame still gives Down,
    // Up and Click.
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Enter goes out before Down, so a touch, which has no earlier hover, reaches its handlers
        // in the same order as a mouse.
        if (d.pointerEnter.get() != current.get()) HandleEnterExit(d, current.get());
        GameObject* pressedGo =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current.get(), d, &IPointerDownHandler::OnPointerDown);
        // An object that handles only clicks still has to be recorded as pressed, or the
        // comparison at release could not match it.
        if (!pressedGo) pressedGo = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.get());
        const float now = Time::unscaledTime;
        // Time is measured from press to press in unscaled seconds. Presses on the same object at
        // 1.00, 1.25 and 1.50 count 1, 2 and 3; one at 2.00 starts again at 1.
        if (pressedGo && pressedGo == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = pressedGo;
        d.lastPress = pressedGo;
        d.rawPointerPress = current.get();
        // Only a candidate for now: `dragging` stays false until ProcessDrag sees enough movement.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current.get());
        if (d.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d.pointerDrag.get(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        // Looked up from what is under the pointer now, climbing to the nearest click handler.
        // Sliding from a button's label to its icon still clicks, while releasing over another
        // button does not.
        GameObject* clickGo = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.get());
        if (d.pointerPress && d.pointerPress.get() == clickGo && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.get(), d,
                                                         &IPointerClickHandler::OnPointerClick);
        else if (d.pointerDrag && d.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current.get(), d, &IDropHandler::OnDrop);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        // EndDrag follows any Drop, and the drag fields are cleared after both, so each handler
        // can still read what was dragged.
        if (d.pointerDrag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
        d.dragging = false;
        d.pointerDrag = nullptr;
        // A lifted finger hovers nothing, so its whole chain exits. The mouse stays on screen and
        // only moves its hover to the object now beneath it.
        if (touch)
            HandleEnterExit(d, nullptr);
        else if (current.get() != d.pointerEnter.get())
            HandleEnterExit(d, current.get());
    }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        float threshold = d.useDragThreshold ? dragThreshold() : 0.0f;
        // Both sides are squared, which avoids a square root. With a threshold of 20, a move of
        // (12, 16) gives 144 + 256 = 400, which is not below 400, so the drag starts. The distance
        // is taken from the press position, so slow movement adds up over frames.
        if ((d.position - d.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // A drag taken by another object, such as a scroll view around a button, cancels the press.
    // The pressed object gets Up once; on later frames pointerPress is null and Execute does
    // nothing.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    // Covers leaving the UI and having no entered object. The latter includes an entered object
    // that was destroyed: ancestors still in `hovered` get their Exit before the new chain is
    // entered. The list is copied and cleared first, so handlers cannot disturb the loop.
    if (!newEnter || !d.pointerEnter) {
        auto hovered = d.hovered;
        d.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), d, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter && newEnter) return;
    // Only the parts of the two chains below the common root change. Moving from Panel/A/Label to
    // Panel/B sends Exit to Label and A, then Enter to B, and Panel hears nothing.
    GameObject* root = CommonRoot(d.pointerEnter.get(), newEnter);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (root && root->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, d, &IPointerExitHandler::OnPointerExit);
            // Also drops entries whose object has gone in the meantime.
            std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    // Set before the Enter calls, so their handlers already see the new object. Enter then runs
    // from the deepest object upwards, stopping below the common root.
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == root) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(go);
    }
}

}  // namespace engine::ui
