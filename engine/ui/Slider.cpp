/*
 * Maps presses and drags along a track to a value in a range and shows it through the anchors of
 * the fill and handle rects. UpdateDrag turns a screen position into a share of the track from 0
 * to 1, and SetNormalizedValue passes it on to Set, which stores the value, refreshes the visuals
 * and notifies. A scrub belongs to the pointer id that started it and ends with that pointer's
 * release or end of drag, or with OnDisable.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its place on the track has
    // moved: 5 in 0..10 sits at 0.5, in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorting the bounds keeps the clamp valid when the minimum is above the maximum.
    float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // An unchanged value ends here, so a listener that sets the same value again from
    // onValueChanged does not recurse.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds leave no span to divide by, so the value counts as the start of the track.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A Filled image keeps the full anchors and shows the value by its amount alone.
            // Otherwise one anchor moves: at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
            // reversed.
            image->fillAmount = n;
        } else if (reversed()) {
            (a == 0 ? anchorMin.x : anchorMin.y) = 1 - n;
        } else {
            (a == 0 ? anchorMax.x : anchorMax.y) = n;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        // Both anchors meet at this point along the axis, so the handle moves without being
        // stretched.
        const float at = reversed() ? 1 - n : n;
        (a == 0 ? anchorMin.x : anchorMin.y) = at;
        (a == 0 ? anchorMax.x : anchorMax.y) = at;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

RectTransform* Slider::TrackRect() const {
    if (handleRect && handleRect->parentRectTransform()) return handleRect->parentRectTransform();
    if (fillRect && fillRect->parentRectTransform()) return fillRect->parentRectTransform();
    return nullptr;
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = TrackRect();
    if (!track) return;
    const Rect& r = track->rect();
    const float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position);
    if (!local) return;
    // Measured from the track's corner, less the grip's distance from the handle's centre. On a
    // track 200 long, 50 gives 0.25, or 0.75 when reversed.
    const Vector2 fromStart = *local - r.position() - grabOffset_;
    const float v = Mathf::Clamp01((axis() == 0 ? fromStart.x : fromStart.y) / length);
    SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    grabOffset_ = {};
    bool onHandle = false;
    if (handleRect && RectTransformUtility::RectangleContainsScreenPoint(*handleRect, e.pressPosition)) {
        // Grabbing the handle keeps the grip point under the finger: no jump.
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, e.pressPosition)) {
            grabOffset_ = *local - handleRect->rect().center();
            onHandle = true;
        }
    }
    // Begins before UpdateDrag, so onBeginDrag carries the value from before a press on the track
    // makes it jump.
    if (!scrubbing_) {
        scrubbing_ = true;
        scrubPointer_ = e.pointerId;
        onBeginDrag.Invoke(value_);
    }
    if (!onHandle) UpdateDrag(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (e.pointerId == scrubPointer_) EndScrub();
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e) || !scrubbing_ || e.pointerId != scrubPointer_) return;
    UpdateDrag(e);
}

void Slider::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == scrubPointer_) EndScrub();
}

void Slider::EndScrub() {
    // A release and an end of drag can both arrive for one gesture; the flag lets only the first
    // invoke onEndDrag.
    if (!scrubbing_) return;
    scrubbing_ = false;
    onEndDrag.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into range without notifying; the visuals are refreshed separately because
    // Set skips them for an unchanged value.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnDisable() {
    // Closes an open scrub, so a listener that heard onBeginDrag also hears onEndDrag when no
    // release arrives.
    EndScrub();
    Selectable::OnDisable();
}

}  // namespace engine::ui
