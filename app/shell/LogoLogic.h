#pragma once
// LogoLogic: the first scene (build index 0). On Start it loads build index 1 in the background
// with activation held back, adds two audio sources to its object (`audioSource` for the
// sequence, `balloonAudioSource` for the balloon), loads the six logo clips and plays the logo
// sound sequence (kSequence below: clips, pitches and the waits after each step).
// The transition to the next scene runs once (`alreadyTransitioning`): at the end of the
// sequence, or at once when the primary pointer goes down. While the sequence still plays, its
// source's volume falls to 0 at 8 per second and the sequence then stops (the balloon source is
// left alone); meanwhile the screen fades to opaque black over `fadeTime`, after which the
// loaded scene may activate.
// `onSoundStep` (scene content) hears each step number as it plays, so the pictures can move
// with the sounds.
// Quality: the logo scene runs with anti-aliasing off and four skin weights; the values it found
// are written back when it is destroyed. The renderer has neither setting yet, so the current
// levels are kept here (qualityAntiAliasing, qualitySkinWeights) for whatever comes to read them.
// Thread: main thread only. Ownership: its routines and sources die with its scene.
#include <array>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace app {

class LogoLogic : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // One step of the sequence: up to two shots, then a wait. A pitch <= 0 leaves the pitch as is.
    enum class Sound { None, Balloon, Jingle, Jump1, Jump2, Plop, Flower };
    struct Shot {
        Sound sound = Sound::None;
        float pitch = 0.0f;
        bool onBalloonSource = false;
    };
    struct Step {
        Shot first;
        Shot second;
        float waitAfter;
    };
    static const std::array<Step, 13> kSequence;

    // Resource paths of the clips.
    static constexpr const char* kBalloonPath = "Logo/Sounds/Ballong3";
    static constexpr const char* kJinglePath = "Logo/Sounds/Zembrio";
    static constexpr const char* kJump1Path = "Logo/Sounds/F-hopp1";
    static constexpr const char* kJump2Path = "Logo/Sounds/F-hopp2";
    static constexpr const char* kPlopPath = "Logo/Sounds/PopZ";
    static constexpr const char* kFlowerPath = "Logo/Sounds/KlockspelBlomma1";

    static constexpr float kVolumeFadePerSecond = 8.0f;

    Clip balloonClip, zembrioClip, f_jump1, f_jump2, plop, flower;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> balloonAudioSource;
    engine::Coroutine logoSoundRoutine;
    int antiAliasing = 0;
    int bones = 4;
    float fadeTime = 0.5f;
    bool alreadyTransitioning = false;
    std::shared_ptr<engine::AsyncOperation> loadStartScene;
    std::function<void(int step)> onSoundStep;

    // The renderer's quality levels (see above).
    static inline int qualityAntiAliasing = 2;
    static inline int qualitySkinWeights = 4;

    void QualitySettingPresets();
    void SetQualityGeneration(int antiAL, int blendW);
    void QualityReset();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadClips();
    void Play(const Shot& shot);
    const Clip& ClipOf(Sound sound) const;
    void Transition();
    engine::Routine LogoSound();
    engine::Routine FadeOutSequence();
};

}  // namespace app
