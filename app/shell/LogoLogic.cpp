/*
 * Plays a timed run of logo sounds while the next scene loads in the background, then fades the
 * screen and lets that scene in. Start saves the quality levels, begins the load and starts
 * LogoSound, which walks kSequence. Both the end of that walk and a tap seen in Update lead to
 * Transition, where alreadyTransitioning lets just the first through. The handle logoSoundRoutine
 * is shared: it tells Transition whether the sequence is still running and gives FadeOutSequence
 * the routine to stop.
 */
#include "app/shell/LogoLogic.h"

#include "app/audio/MasterMixer.h"
#include "app/audio/SoundLoader.h"
#include "app/shell/Fade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace app {

using S = LogoLogic::Sound;

// Step 0 plays nothing; step 5 starts the balloon on its own source, then pops on the sequence's.
const std::array<LogoLogic::Step, 13> LogoLogic::kSequence = {{
    {{}, {}, 0.09f},
    {{S::Jump1}, {}, 0.4f},
    {{S::Jump2}, {}, 0.4f},
    {{S::Jingle}, {}, 1.6f},
    {{S::Plop, 0.7f}, {}, 0.3f},
    {{S::Balloon, 1.5f, true}, {S::Plop, 0.8f}, 0.3f},
    {{S::Plop, 0.9f}, {}, 0.18f},
    {{S::Plop, 1.0f}, {}, 0.1f},
    {{S::Plop, 1.05f}, {}, 0.15f},
    {{S::Plop, 1.1f}, {}, 0.18f},
    {{S::Plop, 1.2f}, {}, 0.28f},
    {{S::Plop, 1.3f}, {}, 0.21f},
    {{S::Flower}, {}, 2.0f},
}};

// Saves the current levels before overwriting them. A second call would save 0 and 4 over the
// values first found, and QualityReset would then write those back.
void LogoLogic::QualitySettingPresets() {
    antiAliasing = qualityAntiAliasing;
    bones = qualitySkinWeights;
    SetQualityGeneration(0, 4);
}

void LogoLogic::SetQualityGeneration(int antiAL, int blendW) {
    qualityAntiAliasing = antiAL;
    qualitySkinWeights = blendW;
}

void LogoLogic::QualityReset() { SetQualityGeneration(antiAliasing, bones); }

void LogoLogic::Start() {
    QualitySettingPresets();
    loadStartScene = SceneManager::LoadSceneAsync(1);
    if (loadStartScene) loadStartScene->allowSceneActivation = false;

    const AudioMixerGroup sfx = MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath);
    for (Ref<AudioSource>* slot : {&audioSource, &balloonAudioSource}) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(sfx);
        *slot = source;
    }
    LoadClips();
    logoSoundRoutine = StartCoroutine(LogoSound());
}

void LogoLogic::LoadClips() {
    balloonClip = SoundLoader::LoadSound(kBalloonPath);
    zembrioClip = SoundLoader::LoadSound(kJinglePath);
    f_jump1 = SoundLoader::LoadSound(kJump1Path);
    f_jump2 = SoundLoader::LoadSound(kJump2Path);
    plop = SoundLoader::LoadSound(kPlopPath);
    flower = SoundLoader::LoadSound(kFlowerPath);
}

// Returns a reference, so the case without a clip needs a static empty pointer that outlives the
// call; Play skips an empty clip.
const LogoLogic::Clip& LogoLogic::ClipOf(Sound sound) const {
    static const Clip none;
    switch (sound) {
        case S::Balloon: return balloonClip;
        case S::Jingle: return zembrioClip;
        case S::Jump1: return f_jump1;
        case S::Jump2: return f_jump2;
        case S::Plop: return plop;
        case S::Flower: return flower;
        case S::None: break;
    }
    return none;
}

void LogoLogic::Play(const Shot& shot) {
    if (shot.sound == S::None) return;
    AudioSource* source = shot.onBalloonSource ? balloonAudioSource.get() : audioSource.get();
    if (!source) return;
    // The pitch stays on the source between shots: Flower in the last step has pitch 0, so it
    // plays at the 1.3 set by the Plop before it.
    if (shot.pitch > 0.0f) source->SetPitch(shot.pitch);
    if (const Clip& clip = ClipOf(shot.sound)) source->PlayOneShot(clip);
}

Routine LogoLogic::LogoSound() {
    for (size_t i = 0; i < kSequence.size(); ++i) {
        const Step& step = kSequence[i];
        Play(step.first);
        Play(step.second);
        if (onSoundStep) onSoundStep(static_cast<int>(i));
        co_await WaitForSeconds(step.waitAfter);
    }
    // Cleared first because this routine is itself still running here; Transition would otherwise
    // take the sequence as playing and start a volume fade.
    logoSoundRoutine = Coroutine();
    Transition();
}

void LogoLogic::Update() {
    if (!alreadyTransitioning && Input::GetMouseButtonDown(0)) Transition();
}

void LogoLogic::Transition() {
    if (alreadyTransitioning) return;
    alreadyTransitioning = true;
    if (logoSoundRoutine && !logoSoundRoutine.isDone()) StartCoroutine(FadeOutSequence());
    // The callback holds its own share of the load operation, so it reads nothing from this object
    // when the fade ends.
    Fade::FadeScreen(0.0f, 1.0f, fadeTime, Color::black(), [scene = loadStartScene] {
        if (scene) scene->allowSceneActivation = true;
    });
}

Routine LogoLogic::FadeOutSequence() {
    while (audioSource) {
        // MoveTowards does not pass its target, so the volume lands on exactly 0. From volume 1
        // with frames of 0.02 s, each pass takes off 0.16 and the seventh reaches 0.
        const float volume = Mathf::MoveTowards(audioSource->volume(), 0.0f, kVolumeFadePerSecond * Time::deltaTime);
        audioSource->SetVolume(volume);
        if (volume <= 0.0f) {
            StopCoroutine(logoSoundRoutine);
            logoSoundRoutine = Coroutine();
            co_return;
        }
        co_await NextFrame();
    }
}

void LogoLogic::OnDestroy() { QualityReset(); }

}  // namespace app
