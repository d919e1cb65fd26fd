#pragma once
// ScrollSound: a soft tick while a scroll view moves. PlayScrollSound() is bound to the view's
// change: it reads the scrolled content's anchored position (vertical with checkY, else
// horizontal), truncated to a whole number and made non-negative; when that has moved more than
// intervalDist from the last value that sounded, it remembers it and, unless the tick still
// plays, plays it once at a random pitch in 1..1.2 and volume 0.5.
// The scene gives the content the view scrolls (`content`); the audio source is added at start.
// Thread: main thread only.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class ScrollSound : public engine::Behaviour {
public:
    static constexpr float kMinPitch = 1.0f;
    static constexpr float kMaxPitch = 1.2f;
    static constexpr float kVolume = 0.5f;

    std::shared_ptr<engine::AudioClip> scrollSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ui::RectTransform> content;
    bool checkY = false;
    int intervalDist = 2;
    int value = 0;
    int lastValue = 0;

    void PlayScrollSound();

    void Start() override;
};

}  // namespace app
