/*
 * An effect call borrows a source from a pool, and Play configures it and files a fresh token in
 * audioSourceAccessTokens. Stopping and fading find the source again through that table, and a
 * running fade also reads it to learn whether the source has been taken over. Music uses neither
 * pools nor tokens: PlayMusic flips musicChannel between two looping sources and lets mixer
 * snapshots decide which is heard. Instance builds the pools and both music sources, so a manager
 * has to come from there to play anything.
 */
#include "app/audio/AdvancedAudioManager.h"

#include <algorithm>
#include <string>

#include "app/audio/AudioTemplates.h"
#include "app/audio/VolumeConverter.h"
#include "app/parental/SettingsWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace app {

namespace {
constexpr float kReassertSeconds = 0.25f;
constexpr float kCrossFadeSeconds = 1.0f;
}  // namespace

AdvancedAudioManager* AdvancedAudioManager::Instance() {
    // Once the quitting flag is set, this returns the null that OnDestroy left in _instance, so a
    // late caller during shutdown does not build a second manager.
    if (_instance || applicationIsQuitting) return _instance.get();
    if (!World::Exists()) return nullptr;
    Debug::Log("[Init] Creating AdvancedAudioManager");
    GameObject* go = Instantiate(&AudioTemplates::AdvancedAudioManager);
    go->SetName("AdvancedAudioManager");
    SceneManager::DontDestroyOnLoad(go);
    auto* manager = go->GetComponent<AdvancedAudioManager>();
    // This has to be set before the new component's Start runs, because Start destroys the object
    // of a manager that is not _instance.
    _instance = manager;

    auto* pool2D = go->AddComponent<AudioSourcePool2D>();
    pool2D->Init(manager->audioPoolSize2D);
    manager->audioSourcePool_2D = pool2D;
    auto* pool3D = go->AddComponent<AudioSourcePool3D>();
    pool3D->Init(manager->audioPoolSize3D);
    manager->audioSourcePool_3D = pool3D;

    manager->audioSourceAccessTokens.clear();
    // The order matters: TransitionToCurrentMusicChannel pairs index 0 with music1_Snapshot and
    // index 1 with music2_Snapshot.
    manager->music[0] = manager->CreateMusicAudioSource(manager->musicMixerGroup1);
    manager->music[1] = manager->CreateMusicAudioSource(manager->musicMixerGroup2);
    return manager;
}

// Resets static state only. A manager object that still exists is not destroyed, and its later
// OnDestroy leaves the flag alone because it is no longer _instance.
void AdvancedAudioManager::ForgetInstance() {
    _instance = nullptr;
    applicationIsQuitting = false;
}

void AdvancedAudioManager::Start() {
    if (_instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    ApplyStoredLevels();
}

void AdvancedAudioManager::OnDestroy() {
    // A duplicate destroyed by Start must not get past this line, or it would set the quitting
    // flag and Instance would return null while the real manager lives.
    if (_instance.get() != this) return;
    applicationIsQuitting = true;
    _instance = nullptr;
}

void AdvancedAudioManager::ApplyStoredLevels() {
    masterMixer.SetFloat(MasterMixer::kSfxLevelParameter,
                         VolumeConverter::LinearToDecibel(SettingsWindow::GetStoredSfxLevel()));
    masterMixer.SetFloat(MasterMixer::kMusicLevelParameter,
                         VolumeConverter::LinearToDecibel(SettingsWindow::GetStoredMusicLevel()));
}

// Play on awake is off, so the source stays stopped until PlayMusic gives it a clip.
AudioSource* AdvancedAudioManager::CreateMusicAudioSource(AudioMixerGroup musicMixerGroup) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetSpatialBlend(0.0f);
    source->SetOutputAudioMixerGroup(musicMixerGroup);
    return source;
}

// ---- effects ----

int64_t AdvancedAudioManager::Play(AudioSource* source, const Clip& clip, float pitch, bool loop, float volume) {
    // All settings are written each time, since a reused source may still carry those of its last
    // effect. The token comes last and replaces the source's previous one: if the source held
    // token 3 and now gets 7, StopSFX(3) no longer finds it.
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    return SetAccessToken(source);
}

int64_t AdvancedAudioManager::PlaySFX2D(const Clip& clip, float pitch, bool loop, float volume) {
    AudioSource* source = nullptr;
    // The clip and the pool are tested before a source is requested, so a null clip takes nothing
    // from the pool.
    if (!clip || !audioSourcePool_2D || !audioSourcePool_2D->GetPooledAudioSource(source)) return 0;
    return Play(source, clip, pitch, loop, volume);
}

int64_t AdvancedAudioManager::PlaySFX3D(const Clip& clip, Transform* sourceTransform, float pitch, bool loop) {
    AudioSource* source = nullptr;
    if (!clip || !audioSourcePool_3D || !audioSourcePool_3D->GetPooledAudioSource(source, sourceTransform)) return 0;
    // This overload has no volume parameter and plays at full volume.
    return Play(source, clip, pitch, loop, 1.0f);
}

int64_t AdvancedAudioManager::PlaySFX3D(const Clip& clip, Vector3 soundOriginPoint, float pitch, bool loop,
                                        float volume) {
    AudioSource* source = nullptr;
    if (!clip || !audioSourcePool_3D || !audioSourcePool_3D->GetPooledAudioSource(source, soundOriginPoint)) return 0;
    return Play(source, clip, pitch, loop, volume);
}

void AdvancedAudioManager::StopSFX(int64_t sfxAccessToken) {
    AudioSource* source = nullptr;
    if (!GetAudioSourceWithAccessToken(sfxAccessToken, source)) {
        Debug::LogWarning("Failed to stop SFX with key: " + std::to_string(sfxAccessToken));
        return;
    }
    source->Stop();
    // Without this the spent token would still match, and a second StopSFX with it would find the
    // source again.
    ClearAccessToken(source);
}

void AdvancedAudioManager::StopSFXByName(std::string_view audioClipName, bool stopAll) {
    std::vector<AudioSource*> found;
    for (auto& [ref, token] : audioSourceAccessTokens) {
        AudioSource* source = ref.get();
        // The token is not tested, so an effect that is fading out, whose token is already 0, can
        // still be found by name.
        if (!source || !source->clip() || !source->isPlaying() || source->clip()->name() != audioClipName) continue;
        found.push_back(source);
        // The first match is the first in table order, which is not necessarily the sound that
        // started first.
        if (!stopAll) break;
    }
    for (AudioSource* source : found) {
        source->Stop();
        ClearAccessToken(source);
    }
}

void AdvancedAudioManager::FadeOutAndStopSFX(int64_t sfxAccessToken, float fadeTime) {
    AudioSource* source = nullptr;
    if (!GetAudioSourceWithAccessToken(sfxAccessToken, source)) return;
    ClearAccessToken(source);  // the caller's token is spent now, whatever the fade does
    if (applicationIsQuitting) return;
    // The token must be cleared before the routine starts, because FadeOutAndStop gives up as soon
    // as its source has a token other than 0.
    StartCoroutine(FadeOutAndStop(Ref<AudioSource>(source), fadeTime));
}

Routine AdvancedAudioManager::FadeOutAndStop(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    // A clip that does not loop is faded within what is left of it: with fadeTime 2, length 3 and
    // time 2.5, the fade takes 0.5 seconds.
    if (!source->loop() && source->clip()) fadeTime = std::min(fadeTime, source->clip()->length() - source->time());
    const float startVolume = source->volume();
    // A fadeTime of zero or less skips the loop, so the division inside it never sees zero and the
    // source is stopped without a fade.
    float elapsed = 0.0f;
    // A new token means another caller took the source: leave it alone from then on.
    while (source && elapsed < fadeTime && TokenOf(source.get()) == 0) {
        elapsed += Time::deltaTime;
        // With startVolume 0.8 and fadeTime 2, an elapsed time of 0.5 gives 0.8 * (1 - 0.25) =
        // 0.6. The clamp keeps a last frame that overshoots fadeTime from producing a negative
        // volume.
        source->SetVolume(startVolume * (1.0f - std::clamp(elapsed / fadeTime, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    // The source may have been destroyed or handed out again during the last wait, so both
    // conditions are tested once more.
    if (source && TokenOf(source.get()) == 0) source->Stop();
}

void AdvancedAudioManager::StopAllSFX() {
    if (audioSourcePool_2D) audioSourcePool_2D->StopAll();
    if (audioSourcePool_3D) audioSourcePool_3D->StopAll();
    // The accessToken counter is not reset, so a token from before the clear does not match the
    // next effect started.
    audioSourceAccessTokens.clear();
}

void AdvancedAudioManager::TestSFX(const Clip& clip, float pitch, float volume) {
    if (!clip || !World::Exists()) return;
    GameObject* go = Instantiate(&AudioTemplates::Pooled2DAudioSource);
    go->SetName("TestSFX");
    auto* source = go->GetComponent<AudioSource>();
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    // A higher pitch shortens playback: a 3 second clip at pitch 1.5 lasts 2 seconds, so the
    // object goes after 2.1. The 0.01 floor prevents division by zero and a negative delay.
    Object::Destroy(go, clip->length() / std::max(pitch, 0.01f) + 0.1f);
}

// ---- tokens ----

int64_t AdvancedAudioManager::SetAccessToken(AudioSource* source) {
    // Signed overflow is undefined in C++, so the counter goes back to 0 before the increment and
    // the next token is 1.
    if (accessToken == std::numeric_limits<int64_t>::max()) accessToken = 0;
    ++accessToken;
    // A reused source has its entry overwritten in place, so the table grows with the number of
    // sources and not with the number of effects played.
    for (auto& [ref, token] : audioSourceAccessTokens)
        if (ref == source) {
            token = accessToken;
            return accessToken;
        }
    audioSourceAccessTokens.emplace_back(Ref<AudioSource>(source), accessToken);
    return accessToken;
}

void AdvancedAudioManager::ClearAccessToken(AudioSource* source) {
    for (auto& [ref, token] : audioSourceAccessTokens)
        if (ref == source) token = 0;
}

int64_t AdvancedAudioManager::TokenOf(const AudioSource* source) const {
    for (auto& [ref, token] : audioSourceAccessTokens)
        if (ref.get() == source) return token;
    // A source without an entry reads the same as one whose token was cleared, so a fade carries
    // on after StopAllSFX has emptied the table.
    return 0;
}

bool AdvancedAudioManager::AudioSourceHasAccessToken(int64_t token) const {
    // Cleared entries store 0, so without this test a token of 0 would match one of them.
    if (token == 0) return false;
    return std::any_of(audioSourceAccessTokens.begin(), audioSourceAccessTokens.end(),
                       [token](const auto& entry) { return entry.second == token; });
}

bool AdvancedAudioManager::GetAudioSourceWithAccessToken(int64_t token, AudioSource*& source) const {
    source = nullptr;
    if (!AudioSourceHasAccessToken(token)) return false;
    // An entry can outlive its source, so the Ref is tested as well; a destroyed source gives
    // false and a null pointer.
    for (auto& [ref, stored] : audioSourceAccessTokens)
        if (stored == token && ref) {
            source = ref.get();
            return true;
        }
    return false;
}

// ---- music ----

bool AdvancedAudioManager::IsThisMusicAlreadyPlaying(const Clip& musicClip) const {
    AudioSource* current = music[size_t(musicChannel)].get();
    if (!current || !current->clip() || !current->isPlaying()) return false;
    // Two different clip objects with equal names count as the same music. musicClip must not be
    // null here, which PlayMusic checks first.
    return current->clip() == musicClip || current->clip()->name() == musicClip->name();
}

void AdvancedAudioManager::TransitionToCurrentMusicChannel(float timeToReach) {
    masterMixer.TransitionTo(musicChannel == 0 ? music1_Snapshot : music2_Snapshot, timeToReach);
}

void AdvancedAudioManager::PlayMusic(const Clip& musicClip, bool playFromStart) {
    if (!musicClip) return;
    if (IsThisMusicAlreadyPlaying(musicClip)) {
        // After FadeOutMusic the source still plays but the mixer is on noMusicSnapshot, so the
        // channel's snapshot has to be applied again. playFromStart has no effect on this path.
        TransitionToCurrentMusicChannel(kReassertSeconds);
        return;
    }
    AudioSource* old = music[size_t(musicChannel)].get();
    // Read before musicChannel flips, because it describes the channel being left and selects the
    // longer transition when there is something to fade from.
    const bool oldWasPlaying = old && old->isPlaying();
    // The channel starts at 0, so the first music played goes to 1 - 0 = 1 and the next different
    // clip to 1 - 1 = 0.
    musicChannel = GetOtherMusicChannel();
    AudioSource* next = music[size_t(musicChannel)].get();
    if (!next) return;
    if (next->clip() != musicClip) {
        next->Stop();
        next->SetClip(musicClip);
    }
    // Stopping makes the next line call Play again; otherwise a channel still looping from an
    // earlier cross-fade is left running.
    if (playFromStart) next->Stop();
    if (!next->isPlaying()) next->Play();
    TransitionToCurrentMusicChannel(oldWasPlaying ? kCrossFadeSeconds : kReassertSeconds);
}

void AdvancedAudioManager::FadeOutMusic(float time) { masterMixer.TransitionTo(noMusicSnapshot, time); }

void AdvancedAudioManager::FadeInMusic(float time) { TransitionToCurrentMusicChannel(time); }

}  // namespace app
