/*
 * Plays a tick as scrolled content moves, using the source that Start creates and lastValue as the
 * mark to measure movement from.
 */
#include "app/shell/ScrollSound.h"

#include <cstdlib>

#include "app/audio/MasterMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void ScrollSound::Start() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    audioSource = source;
}

void ScrollSound::PlayScrollSound() {
    if (!content) return;
    const Vector2 p = content->anchoredPosition();
    value = std::abs(static_cast<int>(checkY ? p.y : p.x));
    // With lastValue 10 and intervalDist 2, a value of 12 stays silent and 13 goes on.
    if (std::abs(value - lastValue) <= intervalDist) return;
    // The mark moves even when the tick is then skipped.
    lastValue = value;
    if (!audioSource || !scrollSound || audioSource->isPlaying()) return;
    audioSource->SetPitch(Random::Range(kMinPitch, kMaxPitch));
    audioSource->SetVolume(kVolume);
    audioSource->PlayOneShot(scrollSound);
}

}  // namespace app
