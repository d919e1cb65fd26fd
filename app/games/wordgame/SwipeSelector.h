#pragma once
// SwipeSelector: one picture strip of the word-picture menu. The pictures are the children of
// `objectsParent`, `gridSize` apart vertically; the arrows step the strip one picture and it
// glides there (each frame by min(1, 10 × dt) of the remaining distance).
//  - UI strip (the moving object is a RectTransform): picture k is selected at anchor y =
//    k × gridSize. MoveUp steps back (wrapping from the first to the last picture, jumping one
//    step beyond the end so that it glides in); MoveDown steps on (wrapping from the last to
//    the first, gliding in from -gridSize).
//  - 3D strip (the character column): the moving object travels downward; picture k sits at
//    y = -k × gridSize. MoveUp moves one picture onward (after the last it wraps to the first),
//    MoveDown one back (before the first it wraps to the last).
//  - Every frame the selected picture is the child nearest the selection frame (UI) or the
//    moving object (3D); its name is `currentSelectedObject` (ties keep the earlier child).
//  - Every step plays `onChangedValueSound`, raises onSwiperValueChanged(currentSelectedID) and
//    schedules the menu's PlayAudio 0.3 s later, cancelling a pending one, so quick steps
//    speak only the last word.
//  - LockSwiper sets `isLocked` and hides `objectsHiddenWhenLocked` (the arrows).
// Thread: main thread. Ownership: knows its objects by Ref.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace app {

class SwipeSelector : public engine::Behaviour {
public:
    static constexpr float kGlide = 10.0f;
    static constexpr float kSpeakDelay = 0.3f;

    // Settings.
    engine::Ref<engine::Transform> swipeCameraObject;
    float gridSize = 300.0f;
    engine::Ref<engine::Transform> selectionArea;
    bool setToMaxPosition = false;
    engine::Event<int> onSwiperValueChanged;
    std::shared_ptr<engine::AudioClip> onChangedValueSound;
    bool dontUpdateObject = false;
    std::vector<engine::Ref<engine::GameObject>> objectsHiddenWhenLocked;

    // State.
    bool isLocked = false;
    float nextPosition = 0;
    int currentSelectedID = 0;
    engine::Ref<engine::ui::RectTransform> swipe2DObject;
    float maxYPosition = 0;
    int maxValue = 0;
    engine::Ref<engine::Transform> objectsParent;
    std::string currentSelectedObject;
    engine::Ref<engine::AudioSource> audioSource;

    void MoveUp();
    void MoveDown();
    void LockSwiper();
    void SetSwipeObject(engine::Transform* pictureSet);
    void SetSwiper();
    void SetSwiper(int count);
    void SetSwiper(float x, float y);
    void SetSwiper(float x, float y, float z);
    bool IsUIStrip() const { return static_cast<bool>(swipe2DObject); }
    float StripY() const;  // the moving object's vertical coordinate (anchor y for a UI strip)

    void Awake() override;
    void Update() override;

private:
    void SetStripY(float y);
    void Stepped();
    void PickNearest();
};

}  // namespace app
