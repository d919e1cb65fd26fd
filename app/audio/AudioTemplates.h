#pragma once
// AudioTemplates: the audio templates ("prefabs") the app ships, as builders for Instantiate.
//  - Pooled2DAudioSource: an effect source, not positional, into the SFX group.
//  - Pooled3DAudioSource: the same, fully positional. Full level within 15 units of the listener
//    (the 2D camera stands 10 units in front of the scene), so placement pans the sound rather
//    than quietens it.
//  - AdvancedAudioManager: the manager with the master mixer, its music groups and snapshots and
//    pools of 5 and 5 sources.
//  - AudioPlayer: the interface-sound player with its source and the interface sounds
//    (UISound0..8 at indices 0..8, "Click_on_icon_main_menu" at 9).
// Effect and interface sources never play on their own when enabled.
// Thread: main thread only.
#include "engine/core/GameObject.h"

namespace app {

class AudioTemplates {
public:
    static constexpr float k3DFullLevelDistance = 15.0f;
    static constexpr float k3DMaxDistance = 500.0f;

    static engine::GameObject* Pooled2DAudioSource(engine::Transform* parent);
    static engine::GameObject* Pooled3DAudioSource(engine::Transform* parent);
    static engine::GameObject* AdvancedAudioManager(engine::Transform* parent);
    static engine::GameObject* AudioPlayer(engine::Transform* parent);
};

}  // namespace app
