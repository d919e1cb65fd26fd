#include "app/games/wordgame/SwipeSelector.h"

#include <algorithm>
#include <limits>

#include "app/games/wordgame/BildLekManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void SwipeSelector::Awake() {
    audioSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    SetSwiper();
}

float SwipeSelector::StripY() const {
    if (swipe2DObject) return swipe2DObject->anchoredPosition().y;
    return swipeCameraObject ? swipeCameraObject->localPosition().y : 0.0f;
}

void SwipeSelector::SetStripY(float y) {
    if (swipe2DObject) {
        const Vector2 p = swipe2DObject->anchoredPosition();
        swipe2DObject->SetAnchoredPosition({p.x, y});
    } else if (swipeCameraObject) {
        const Vector3 p = swipeCameraObject->localPosition();
        swipeCameraObject->SetLocalPosition({p.x, y, p.z});
    }
}

void SwipeSelector::SetSwiper() {
    auto* rect = swipeCameraObject ? dynamic_cast<ui::RectTransform*>(swipeCameraObject.get()) : nullptr;
    if (rect) {
        swipe2DObject = Ref<ui::RectTransform>(rect);
        nextPosition = StripY();
        maxValue = swipeCameraObject->childCount() - 1;
        maxYPosition = gridSize * static_cast<float>(maxValue);
    } else {
        swipe2DObject = {};
        maxYPosition = gridSize * static_cast<float>(maxValue);
    }
    if (setToMaxPosition) {
        SetStripY(rect ? maxYPosition : -maxYPosition);
        if (audioSource && onChangedValueSound) audioSource->PlayOneShot(onChangedValueSound);
        onSwiperValueChanged.Invoke(currentSelectedID);
    }
}

void SwipeSelector::SetSwiper(int count) {
    maxValue = count;
    maxYPosition = -gridSize * static_cast<float>(count);
}

void SwipeSelector::SetSwiper(float x, float y) {
    if (swipe2DObject) swipe2DObject->SetAnchoredPosition({x, y});
    nextPosition = y;
}

void SwipeSelector::SetSwiper(float x, float y, float z) {
    if (swipeCameraObject) swipeCameraObject->SetLocalPosition({x, y, z});
    nextPosition = y;
}

void SwipeSelector::SetSwipeObject(Transform* pictureSet) {
    objectsParent = Ref<Transform>(pictureSet);
    if (!dontUpdateObject) swipeCameraObject = Ref<Transform>(pictureSet);
}

void SwipeSelector::MoveUp() {
    if (IsUIStrip()) {
        if (nextPosition - gridSize >= 0) {
            nextPosition -= gridSize;
            --currentSelectedID;
        } else {
            SetStripY(maxYPosition + gridSize);
            nextPosition = maxYPosition;
            currentSelectedID = maxValue;
        }
    } else {
        if (nextPosition - gridSize >= maxYPosition) {
            nextPosition -= gridSize;
            --currentSelectedID;
        } else {
            SetStripY(gridSize);
            nextPosition = 0;
            currentSelectedID = 0;
        }
    }
    Stepped();
}

void SwipeSelector::MoveDown() {
    if (IsUIStrip()) {
        if (nextPosition + gridSize < gridSize + maxYPosition) {
            nextPosition += gridSize;
            ++currentSelectedID;
        } else {
            SetStripY(-gridSize);
            nextPosition = 0;
            currentSelectedID = 0;
        }
    } else {
        if (nextPosition + gridSize <= 0) {
            nextPosition += gridSize;
            ++currentSelectedID;
        } else {
            SetStripY(maxYPosition - gridSize);
            nextPosition = maxYPosition;
            currentSelectedID = maxValue;
        }
    }
    Stepped();
}

void SwipeSelector::Stepped() {
    if (audioSource && onChangedValueSound) audioSource->PlayOneShot(onChangedValueSound);
    onSwiperValueChanged.Invoke(currentSelectedID);
    if (auto* menu = BildLekManager::instance()) {
        menu->CancelInvoke("PlayAudio");
        menu->Invoke("PlayAudio", kSpeakDelay);
    }
}

void SwipeSelector::LockSwiper() {
    isLocked = true;
    for (auto& go : objectsHiddenWhenLocked)
        if (go) go->SetActive(false);
}

void SwipeSelector::Update() {
    const float y = StripY();
    SetStripY(y + (nextPosition - y) * std::min(1.0f, kGlide * Time::deltaTime));
    PickNearest();
}

void SwipeSelector::PickNearest() {
    if (!objectsParent) return;
    Vector3 from;
    if (IsUIStrip()) {
        if (!selectionArea) return;
        from = selectionArea->position();
    } else {
        if (!swipeCameraObject) return;
        from = swipeCameraObject->position();
    }
    float best = std::numeric_limits<float>::max();
    for (Transform* child : objectsParent->children()) {
        const Vector3 p = child->position();
        const float dx = p.x - from.x, dy = p.y - from.y;
        const float dz = IsUIStrip() ? 0.0f : p.z - from.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            currentSelectedObject = child->gameObject()->name();
        }
    }
}

}  // namespace app
