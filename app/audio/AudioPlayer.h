#pragma once
// AudioPlayer: the app-wide player of interface sounds, by name or by index into `clips`, on the
// audio source of its own object (added, into the effects group, when the scene gave none).
// It answers the hub events onPlaySoundByString / onPlaySoundByIndex; other code may also call
// PlaySound on AudioPlayer::instance() when it exists.
//
// Each sound gets a pitch drawn from 1 to 1.25 and cuts off the one before. By name: the LAST clip
// whose name equals the id exactly; no match plays nothing (and still cuts off). By index: an
// index outside `clips` plays nothing and leaves the source alone.
// One instance: the first player that starts registers itself as instance() and is kept across
// scene loads (a not-yet-started player found in the scene by then is removed). A player that
// starts while another is registered removes its own object, so a hub event is heard once.
// Players subscribe when they start and unsubscribe when destroyed.
// Thread: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AudioPlayer : public engine::Behaviour {
public:
    static constexpr float kMinPitch = 1.0f;
    static constexpr float kMaxPitch = 1.25f;

    static AudioPlayer* instance() { return instance_.get(); }

    void PlaySound(const std::string& id);
    void PlaySound(int index);
    void OnPlaySoundByString(const std::string& id) { PlaySound(id); }
    void OnPlaySoundByIndex(int index) { PlaySound(index); }

    void Start() override;
    void OnDestroy() override;

    std::vector<std::shared_ptr<engine::AudioClip>> clips;  // scene content
    engine::Ref<engine::AudioSource> _audioSource;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    static inline engine::Ref<AudioPlayer> instance_;
    bool subscribed_ = false;
};

}  // namespace app
