#pragma once
// AdvancedAudioManager: the app's audio manager. One instance, made on first use from the
// "AdvancedAudioManager" template and kept across scene loads; a copy placed in a scene destroys
// its own object when it starts. It
//  - plays short effects on pooled sources (5 non-positional, 5 positional by default) and hands
//    out an access token per effect, through which the caller stops or fades it;
//  - plays music on two looping channels that cross-fade by mixer snapshots;
//  - applies the stored effect and music levels to the master mixer when it starts.
//
// Tokens: a counter from 0; each effect gets the next value (after the largest signed 64-bit
// value comes 1), so a token is never 0. The table keeps the last token per source; 0 there means
// nobody holds the source. A sound that ends on its own keeps its token until the source is
// taken again, so stopping by an old token stops nothing audible. Unknown or spent tokens: stop
// logs "Failed to stop SFX with key: <token>", fade returns silently.
// Pools never steal: with every source of a pool playing, the effect is dropped (token 0).
// Music never changes source volumes: snapshots carry what is heard, and the channel that fades
// out keeps looping silently, so switching back to its clip picks it up where it has got to
// (unless playFromStart).
// Lifecycle: destroying the instance sets applicationIsQuitting; from then on Instance is null,
// no manager is made again and no new fade starts (ForgetInstance undoes that for a new run).
// Thread: main thread only; fades are routines of the manager and end with it.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "app/audio/AudioSourcePool2D.h"
#include "app/audio/AudioSourcePool3D.h"
#include "app/audio/MasterMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AdvancedAudioManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static AdvancedAudioManager* Instance();
    // For tests and a new run in the same process: forgets the instance and the quitting flag.
    static void ForgetInstance();

    int64_t PlaySFX2D(const Clip& clip, float pitch = 1.0f, bool loop = false, float volume = 1.0f);
    int64_t PlaySFX3D(const Clip& clip, engine::Transform* sourceTransform, float pitch = 1.0f, bool loop = false);
    int64_t PlaySFX3D(const Clip& clip, engine::Vector3 soundOriginPoint, float pitch = 1.0f, bool loop = false,
                      float volume = 1.0f);
    void StopSFX(int64_t sfxAccessToken);
    void StopSFXByName(std::string_view audioClipName, bool stopAll);
    void FadeOutAndStopSFX(int64_t sfxAccessToken, float fadeTime);
    void StopAllSFX();

    void PlayMusic(const Clip& musicClip, bool playFromStart = false);
    void FadeOutMusic(float time);
    void FadeInMusic(float time);

    // Preview outside the pools: a temporary "Pooled2DAudioSource" plays the clip once.
    static void TestSFX(const Clip& clip, float pitch, float volume);

    void Start() override;
    void OnDestroy() override;

    // Fields, set by the template.
    MasterMixer masterMixer;
    engine::AudioMixerGroup musicMixerGroup1, musicMixerGroup2;
    engine::AudioMixerSnapshot noMusicSnapshot, music1_Snapshot, music2_Snapshot;
    int audioPoolSize2D = 5;
    int audioPoolSize3D = 5;
    engine::Ref<AudioSourcePool2D> audioSourcePool_2D;
    engine::Ref<AudioSourcePool3D> audioSourcePool_3D;
    std::array<engine::Ref<engine::AudioSource>, 2> music;
    int musicChannel = 0;
    // In the order sources were first handed out.
    std::vector<std::pair<engine::Ref<engine::AudioSource>, int64_t>> audioSourceAccessTokens;
    int64_t accessToken = 0;

    static inline bool applicationIsQuitting = false;

private:
    static inline engine::Ref<AdvancedAudioManager> _instance;

    engine::AudioSource* CreateMusicAudioSource(engine::AudioMixerGroup musicMixerGroup);
    void ApplyStoredLevels();
    int64_t SetAccessToken(engine::AudioSource* source);
    void ClearAccessToken(engine::AudioSource* source);
    int64_t TokenOf(const engine::AudioSource* source) const;
    bool GetAudioSourceWithAccessToken(int64_t token, engine::AudioSource*& source) const;
    bool AudioSourceHasAccessToken(int64_t token) const;
    int64_t Play(engine::AudioSource* source, const Clip& clip, float pitch, bool loop, float volume);
    int GetOtherMusicChannel() const { return 1 - musicChannel; }
    void TransitionToCurrentMusicChannel(float timeToReach);
    bool IsThisMusicAlreadyPlaying(const Clip& musicClip) const;
    engine::Routine FadeOutAndStop(engine::Ref<engine::AudioSource> source, float fadeTime);
};

}  // namespace app
