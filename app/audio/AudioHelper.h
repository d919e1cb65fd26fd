#pragma once
// AudioHelper: operations that scene buttons and animation key-frame events call to make sound
// without holding a manager. Effects go to AdvancedAudioManager's 2D pool (volume 1, no loop):
// PlaySfx2D and PlayWalkAudio at pitch 1, PlaySfx2DRandomPitch at a pitch from 0.9 to 1.1,
// PlaySfx2DDownPitched at 0.9. Named sound events play from `audioEvents` by index; a negative
// index or one past the end does nothing.
// Each operation is also registered by name (the argument: a clip, an AudioEvent asset, an
// AudioEventNameField or an int index), so animation events and ListenTo(button, ...) reach it.
// Thread: main thread only.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioEvent.h"
#include "app/audio/AudioEventName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Button;
}

namespace app {

class AudioHelper : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr float kRandomPitchMin = 0.9f;
    static constexpr float kRandomPitchMax = 1.1f;
    static constexpr float kDownPitch = 0.9f;

    void PlaySfx2D(const Clip& clip);
    void PlaySfx2DRandomPitch(const Clip& clip);
    void PlaySfx2DDownPitched(const Clip& clip);
    void PlayWalkAudio(const Clip& clip);
    void PlayAudioEvent(AudioEvent* audioEvent);
    void StopAudioEvent(AudioEvent* audioEvent);
    void PlayAudioEvent(const AudioEventNameField& audioEventName);
    void PlayAudioEventFromAudioEventsList(int index);
    void StopAudioEventFromAudioEventsList(int index);
    void UnloadUnusedAssets();

    // A click of `button` calls the named operation with `argument` while this helper lives.
    void ListenTo(engine::ui::Button* button, std::string operation, std::any argument = {});

    void Awake() override;

    std::vector<AudioEventNameField> audioEvents;  // scene content

private:
    const AudioEventNameField* EventAt(int index) const;
};

}  // namespace app
