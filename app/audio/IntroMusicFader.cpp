/*
 * Raises the volume of its object's source toward 1, starting from whatever volume the source
 * already has.
 */
#include "app/audio/IntroMusicFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace app {

void IntroMusicFader::Awake() {
    audioSource = GetComponent<AudioSource>();
    SceneManager::DontDestroyOnLoad(gameObject());
}

void IntroMusicFader::Update() {
    AudioSource* source = audioSource.get();
    if (!source) return;
    const float v = source->volume();
    // From 0, frames of 0.1 s give 0.1, then 0.19; the clamp keeps a frame longer than a second
    // from overshooting 1.
    source->SetVolume(v + (1.0f - v) * std::clamp(Time::deltaTime, 0.0f, 1.0f));
}

}  // namespace app
