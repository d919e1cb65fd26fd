/*
 * Moves a content rectangle behind a view rectangle by drag, wheel or code, and lets it glide and
 * spring back. Both are held as boxes in the view's local space; UpdateBounds refreshes them and
 * CalculateOffset reads them, so the bounds must be current before an offset is asked for. Pointer
 * handlers place the content at once, while LateUpdate does what takes time: springing back,
 * running down the velocity, measuring a drag's speed and raising onValueChanged. A one-axis view
 * hands a drag that runs across its axis to a drag handler above it, until that drag ends.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {
// Axis 0 is x, any other value is y, so the loops below can treat both axes with the same code.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float ScrollRect::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // The step reached or passed the target, so it lands there exactly and the speed becomes
        // 0.
        output = originalTo;
        currentVelocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

// Resistance of an elastic edge: the result keeps the sign of overStretching and approaches
// viewSize without reaching it. With a view of 100, a pull of 100 gives (1 - 1/1.55) * 100, about
// 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::MayDrag(const PointerEventData& e) const {
    return e.button == InputButton::Left && IsActive() && content;
}

// Going through world space takes the content's scale and rotation into account; the result is the
// axis-aligned box around the four corners. Needs both content and a view rectangle.
ScrollRect::Box ScrollRect::ContentBoundsInView() const {
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4x4 toView = viewRect()->worldToLocalMatrix();
    Box b;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint(corners[i]);
        if (i == 0) {
            b.min = b.max = {p.x, p.y};
            continue;
        }
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    viewBounds_ = {view->rect().min(), view->rect().max()};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Box b = ContentBoundsInView();
    // A content smaller than the view counts as filling it, placed by its pivot.
    Vector2 size = b.size();
    Vector2 center = (b.min + b.max) * 0.5f;
    const Vector2 pivot = content->pivot();
    const Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) <= 0) continue;
        // Shifts the centre so that the widened box grows away from the pivot. View 0..100,
        // content 0..40, pivot 0: excess 60 moves the centre from 20 to 50, which gives 0..100 and
        // so no offset to correct.
        At(center, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
        At(size, axis) = At(viewBounds_.size(), axis);
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// The correction that closes a gap between content and view edge once the content has moved by
// delta; zero if there is no gap. View 0..100, content 0..300, delta +20: the content would start
// at 20, so the offset is -20. As UpdateBounds makes the content box at least as large as the
// view, gaps on both sides of an axis do not occur together. Gaps up to 0.001 are ignored as
// rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its present value, whatever the caller worked out for it. The
// bounds are refreshed after the move because callers go on to use them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

// Starts at the parent so that this view does not find itself.
GameObject* ScrollRect::ParentDragHandler() const {
    Transform* p = transform()->parent();
    return p ? ExecuteEvents::GetEventHandler<IDragHandler>(p->gameObject()) : nullptr;
}

// Judged by the whole way since the press, and just for views with exactly one axis on. A
// horizontal view moved by (5, 12) hands over; equal distances stay here.
bool ScrollRect::ShouldHandOver(const PointerEventData& e) const {
    if (horizontal == vertical) return false;
    const Vector2 d = e.position - e.pressPosition;
    return horizontal ? std::fabs(d.y) > std::fabs(d.x) : std::fabs(d.x) > std::fabs(d.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // A press stops a running glide. The handler above is told as well, since it is not yet known
    // which of the two will get the drag.
    velocity_ = {};
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(ParentDragHandler(), e,
                                                            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    handedTo_ = nullptr;
    if (ShouldHandOver(e)) {
        // With no handler above, the drag stays here although it runs across the axis.
        if (GameObject* above = ParentDragHandler()) {
            handedTo_ = above;
            ExecuteEvents::Execute<IBeginDragHandler>(above, e, &IBeginDragHandler::OnBeginDrag);
            return;
        }
    }
    if (!MayDrag(e)) return;
    UpdateBounds();
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position);
    if (!local) return;
    // Pointer and content are remembered as they were at the start. OnDrag works from this pair
    // rather than from the last event, so rounding and elastic resistance do not add up.
    pointerStartLocalCursor_ = *local;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (handedTo_) {
        ExecuteEvents::Execute<IDragHandler>(handedTo_.get(), e, &IDragHandler::OnDrag);
        return;
    }
    if (!dragging_ || !MayDrag(e)) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position);
    if (!local) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the delta must be measured from its
    // present position, not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content back at the edge; an Elastic view then gives part of the excess back.
    // Pulled 100 past the edge of a 400 view, the content stands about 48 beyond it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (GameObject* above = handedTo_.get()) {
        // Cleared before the call, so that if the handler disables this view, OnDisable does not
        // send a second end.
        handedTo_ = nullptr;
        ExecuteEvents::Execute<IEndDragHandler>(above, e, &IEndDragHandler::OnEndDrag);
        return;
    }
    if (e.button != InputButton::Left) return;
    // The velocity stays as it is; LateUpdate turns it into the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    LayoutRebuilder::EnsureUpToDate();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // Wheel away from the reader is positive, and shows what lies above: the content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // A one-axis view takes the stronger of the two wheel directions, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // An Elastic view may be wheeled past its edge here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    // Holds until the end of the next LateUpdate, where it makes the spring three times slower so
    // that it does not fight the wheel.
    scrolling_ = true;
}

void ScrollRect::OnEnable() {
    // The first LateUpdate reports the position once, like any change.
    hasPrev_ = false;
    prevViewBounds_ = prevContentBounds_ = {};
}

void ScrollRect::OnDisable() {
    if (GameObject* above = handedTo_.get()) {
        // The view above must not stay held by a drag nobody will end now.
        PointerEventData end;
        ExecuteEvents::Execute<IEndDragHandler>(above, end, &IEndDragHandler::OnEndDrag);
    }
    handedTo_ = nullptr;
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Baseline for two things in LateUpdate: noticing a change and measuring the speed of a drag.
void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    LayoutRebuilder::EnsureUpToDate();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime;
    // A zero delta asks how far the content is out of place right now.
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        const Vector2 current = content->anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                // The spring's target is the edge itself, the current position plus the offset.
                At(position, axis) = SmoothDamp(At(current, axis), At(current, axis) + At(offset, axis), speed,
                                                smoothTime, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at a
                // rate of 0.135, a speed of 1000 is 135 after one second. Below 1 it is cut to 0,
                // as the power alone would never get there.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // Asked again for the new position, because the glide of this frame may have crossed the
        // edge.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        // Smoothed, so one jerky frame does not decide the glide: at dt 0.02 the velocity moves
        // 20% of the way to the new value.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->anchoredPosition() != prevPosition_) {
        // Saved before the notice: if a listener moves the content, the next LateUpdate sees a
        // difference and reports that too.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

// The share of the hidden length that lies before the view's lower bound. View 0..100, content
// -50..250: 50 / 200 = 0.25. As y points up, 1 is the top of a vertical view and 0 its bottom.
// Content that fits has no hidden length to divide by and yields 0 or 1.
float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    const float contentSize = At(contentBounds_.size(), axis);
    const float viewSize = At(viewBounds_.size(), axis);
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return At(viewBounds_.min, axis) > At(contentBounds_.min, axis) ? 1.0f : 0.0f;
    return (At(viewBounds_.min, axis) - At(contentBounds_.min, axis)) / (contentSize - viewSize);
}

// The inverse of NormalizedOnAxis. Layout is brought up to date first, since a stale content size
// would give a wrong hidden length. The value is not clamped, an axis that is switched off is
// moved too, and listeners hear of it in the next LateUpdate.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    if (!content) return;
    LayoutRebuilder::EnsureUpToDate();
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    const float wantedMin = At(viewBounds_.min, axis) - value * hidden;
    Vector2 pos = content->anchoredPosition();
    const float next = At(pos, axis) + wantedMin - At(contentBounds_.min, axis);
    if (std::fabs(At(pos, axis) - next) > 0.01f) {
        At(pos, axis) = next;
        content->SetAnchoredPosition(pos);
        // Otherwise an earlier glide would carry the content away from the place just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

GameObject* CreateScrollView(std::string name, Transform* parent, bool horizontal, bool vertical) {
    return Instantiate(
        [&](Transform* p) {
            GameObject* go = CreateUIObject(name, p);
            go->AddComponent<Image>()->color = Color::clear();
            GameObject* vp = CreateUIObject("Viewport", go->transform());
            auto* viewRect = dynamic_cast<RectTransform*>(vp->transform());
            viewRect->StretchToParent();
            vp->AddComponent<RectMask2D>();
            GameObject* c = CreateUIObject("Content", vp->transform());
            auto* content = dynamic_cast<RectTransform*>(c->transform());
            // A one-axis content stretches across the other axis with the viewport. Along its own
            // axis it starts with length 0, so a layout or the caller has to size it.
            if (vertical && !horizontal)
                content->SetAnchors({0, 1}, {1, 1});
            else if (horizontal && !vertical)
                content->SetAnchors({0, 0}, {0, 1});
            else
                content->SetAnchors({0, 1}, {0, 1});
            // With the pivot at the top left, content grows to the right and down, and
            // UpdateBounds treats a short one as resting at the top left.
            content->SetPivot({0, 1});
            content->SetSizeDelta({0, 0});
            content->SetAnchoredPosition({0, 0});
            auto* sr = go->AddComponent<ScrollRect>();
            sr->viewport = viewRect;
            sr->content = content;
            sr->horizontal = horizontal;
            sr->vertical = vertical;
            return go;
        },
        parent);
}

}  // namespace engine::ui
