#pragma once
// Slider: a value between minValue and maxValue that a child sets by pressing and dragging
// along the slider's track. The track is the handle's parent rect (else the fill's parent);
// pressing the track jumps the value there, pressing the handle keeps the grip point under the
// finger. The fill rect stretches from the start of the track to the value (an Image of type
// Filled takes fillAmount instead); the handle sits at the value.
//   direction     which way the value grows (LeftToRight, RightToLeft, BottomToTop, TopToBottom)
//   wholeNumbers  values are rounded to whole numbers (halves to the even neighbour)
// Notices (engine::Event): onValueChanged(value) whenever the value changes (not for
// SetValueWithoutNotify); onBeginDrag(value) when a press on the slider starts a scrub and
// onEndDrag(value) when it ends (release, or the slider going away), once each per gesture —
// a tap counts as a scrub too, so a player's scrubber hears begin and end around any change a
// child makes. Drags need no threshold: the first movement moves the value.
// Thread: main thread only. Ownership: fill and handle rects are held as Ref.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IEndDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;
    Event<float> onBeginDrag;
    Event<float> onEndDrag;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    bool isDragging() const { return scrubbing_; }

    // Shows the value in the fill and handle (after changing their rects by hand).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    RectTransform* TrackRect() const;
    bool MayDrag(const PointerEventData& e) const;
    void UpdateDrag(const PointerEventData& e);
    void EndScrub();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 grabOffset_;
    bool scrubbing_ = false;
    int scrubPointer_ = 0;
};

}  // namespace engine::ui
