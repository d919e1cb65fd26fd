#include "app/games/monster/Monster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

std::shared_ptr<AudioClip> Monster::Say(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !audioSource) return nullptr;
    audioSource->Stop();
    audioSource->SetClip(clip);
    audioSource->SetLoop(false);
    audioSource->Play();
    return clip;
}

std::shared_ptr<AudioClip> Monster::SayRandom(const Clips& clips) {
    if (clips.empty()) return nullptr;
    return Say(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

void Monster::SayTransform() { SayRandom(transformSounds); }

void Monster::AskShape() {
    auto clip = SayRandom(shapeSounds);
    if (animator) animator->SetBool("istalking", true);
    CancelInvoke("StopTalking");
    Invoke("StopTalking", clip ? clip->length() : 0.0f, [this] { StopTalking(); });
}

void Monster::StopTalking() {
    CancelInvoke("StopTalking");
    if (animator) animator->SetBool("istalking", false);
}

void Monster::Sad() {
    StopTalking();
    if (animator) animator->SetTrigger("sad");
    SayRandom(sadSounds);
}

void Monster::Cheer() {
    StopTalking();
    SayRandom(happySounds);
    if (animator) animator->SetTrigger("cheer");
}

void Monster::LateUpdate() {
    if (!mouth) return;
    if (!mouthKnown_) {
        mouthScale_ = mouth->localScale();  // its full size, as the scene made it
        mouthKnown_ = true;
    }
    float open = 0.25f;
    if (audioSource && audioSource->isPlaying()) {
        std::array<float, 256> samples{};
        audioSource->GetOutputData(samples, 0);
        float sum = 0;
        for (float s : samples) sum += s * s;
        const float rms = std::sqrt(sum / samples.size());
        open = std::clamp(0.25f + rms * 4.0f, 0.25f, 1.0f);
    }
    mouth->SetLocalScale({mouthScale_.x, mouthScale_.y * open, mouthScale_.z});
}

}  // namespace app
