#pragma once
// BookTrigger: a thing on a page that the reader presses or drags, and that then fires its
// command. Touches find it through a physics ray from the main camera (its object needs a
// collider; the first collider within 1000 units counts).
// - Press: every tap plays one of `triggerSound` (picked at random) at the camera; the tap after
//   `nrOfTapsbeforeTriggering` taps fires (the first when it is 0).
// - DragVertical: the object follows the finger up and down (at most 100 units/s), kept within
//   `dragMinimunY`..`dragMaxY` of local height; reaching the bottom (or the top, with `endTop`)
//   plays a sound, fires, and snaps it back to where it started. DragHorizontal and DragFree
//   only move (a free drag keeps the object's own depth); they never fire.
// Firing (TriggerBook) bounces `effectObject` (or the trigger) with a punch of `bounceScale` and,
// `waitBeforeTriggered` seconds later, runs `onPressed`, raises OnBookTrigger(bookCommand) on the
// hub and counts taps from 0 again. A second firing while one waits is ignored.
// Thread: main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine

namespace app {

enum class BookTriggerInteractionType { Press = 0, DragVertical = 1, DragHorizontal = 2, DragFree = 3 };
enum class BookPressEffect { BounceScale = 0, Rotate = 1 };

class BookTrigger : public engine::Behaviour {
public:
    static constexpr const char* kCommandInvoke = "TriggerBookCommand";
    static constexpr float kRayLength = 1000.0f;
    static constexpr float kDragSpeed = 100.0f;  // world units per second

    std::string bookCommand;
    std::vector<std::shared_ptr<engine::AudioClip>> triggerSound;
    int nrOfTapsbeforeTriggering = 0;
    float waitBeforeTriggered = 1.0f;
    int currentTaps = 0;
    BookTriggerInteractionType interactionType = BookTriggerInteractionType::Press;
    BookPressEffect bookPressEffect = BookPressEffect::BounceScale;
    engine::Vector3 bounceScale{0.2f, 0.2f, 0};
    engine::Ref<engine::GameObject> effectObject;
    bool endTop = false;
    std::vector<std::function<void()>> onPressed;
    bool triggered = false;
    engine::Vector2 dragStartPosition;
    engine::Vector2 dragTargetPosition;
    float dragMinimunY = 0;
    float dragMaxY = 0;
    engine::Vector3 dragOffset;
    bool isDragging = false;

    void TriggerBook();
    void TriggerBookCommand();

    void Start() override;
    void Update() override;

private:
    void PointerDown(engine::Camera& camera);
    void Drag(engine::Camera& camera);
    void PlayTriggerSound(const engine::Camera& camera) const;
    engine::Vector3 PointerInWorld(const engine::Camera& camera) const;
};

}  // namespace app
