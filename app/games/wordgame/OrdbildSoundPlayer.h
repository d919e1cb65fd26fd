#pragma once
// OrdbildSoundPlayer: the word game's win and loss sounds; each call plays one drawn uniformly
// from its list at the main camera's position (nothing without clips).
// Thread: main thread. One per scene, reachable through instance().
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace app {

class OrdbildSoundPlayer : public engine::Behaviour {
public:
    static OrdbildSoundPlayer* instance() { return instance_.get(); }

    std::vector<std::shared_ptr<engine::AudioClip>> winSounds, lossSounds;

    void PlayWin() { PlayOne(winSounds); }
    void PlayLoss() { PlayOne(lossSounds); }

    void Awake() override { instance_ = engine::Ref<OrdbildSoundPlayer>(this); }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = {};
    }

private:
    static void PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    static inline engine::Ref<OrdbildSoundPlayer> instance_;
};

}  // namespace app
