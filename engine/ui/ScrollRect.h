#pragma once
// ScrollRect: a scroll view. Dragging it moves its `content` rect inside the `viewport` (its own
// rect when no viewport is set; give the viewport a RectMask2D to hide what lies outside), on
// the axes that are switched on.
//
// Movement, measured in the viewport's units:
//   drag        the content follows the finger from where the drag began; beyond an edge an
//               Elastic view gives way less and less (a rubber band), a Clamped one stops;
//   inertia     after release it goes on at its last velocity, which falls by the factor
//               decelerationRate every second (0.135: to 13.5 % in one second) and stops
//               below 1 unit per second;
//   elastic     an Elastic view out of bounds springs back (a critically damped spring that
//               takes about `elasticity` seconds), Clamped never leaves its bounds,
//               Unrestricted has none.
// Velocity is tracked while dragging (smoothed over about a tenth of a second). Steps use the
// unscaled frame time and run in LateUpdate, after the EventSystem delivered this frame's drag
// in Update. `onValueChanged` hears the normalised position whenever the content moved or the
// view or content changed size. A content smaller than the view counts as filling it, aligned
// by the content's pivot. Layout marked dirty is brought up to date before measuring.
// normalizedPosition: (0,0) shows the content's bottom-left corner, (1,1) its top-right.
// Nested views: a view that scrolls on one axis only hands a drag that starts mostly along the
// other axis to the drag handler above it (a row of a vertically scrolling page passes an
// upward drag to the page); a press on it also stops a glide of the view above.
// Thread: main thread only. Ownership: content and viewport are held as Ref.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    RectTransform* viewRect() const;
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // Moves the content (on the enabled axes) as a drag would, without inertia.
    void SetContentAnchoredPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The spring an Elastic view uses to come back (the usual critically damped smoothing).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);
    // How far a drag `overStretching` beyond the edge moves the content in a view `viewSize` long.
    static float RubberDelta(float overStretching, float viewSize);

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };

    void UpdateBounds();
    Box ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float value, int axis);
    void UpdatePrevData();
    bool MayDrag(const PointerEventData& e) const;
    GameObject* ParentDragHandler() const;
    bool ShouldHandOver(const PointerEventData& e) const;

    Box viewBounds_;
    Box contentBounds_;
    Box prevViewBounds_;
    Box prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Ref<GameObject> handedTo_;  // the view above that took this drag
};

// A ready scroll view under `parent` (sized by the caller): a transparent touch area, a
// "Viewport" child stretched over it with a RectMask2D, and in it a "Content" rect pinned to the
// viewport's top-left corner (full width for vertical views, full height for horizontal ones).
// Give the content its size, or a layout group and a ContentSizeFitter.
GameObject* CreateScrollView(std::string name, Transform* parent, bool horizontal, bool vertical);

}  // namespace engine::ui
