/*
 * Plays one main voice and any number of one-shot voices through the current mixer, and keeps
 * their settings in step with the component. Setters store a value and call Refresh, which works
 * out distance gain and pan and sends settings only when they differ from sent_. LateUpdate calls
 * it too, so movement of source or listener is picked up. Play and PlayOneShot call Refresh before
 * starting a voice, and disabling or destroying the component stops them all. Without an
 * initialised engine, values are still stored but nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::~AudioSource() { StopAll(); }

AudioMixer* AudioSource::Mixer() {
    AudioEngine* audio = AudioEngine::Current();
    return audio && audio->initialised() ? &audio->mixer() : nullptr;
}

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings s;
    // Muting sends volume 0 and leaves the voice running, so its position moves on.
    s.volume = mute_ ? 0.0f : volume_ * volumeScale * spatialGain_;
    s.pitch = pitch_;
    s.pan = spatialPan_;
    s.loop = loop_;
    s.group = group_;
    return s;
}

void AudioSource::Refresh() {
    // Where the listener hears this source from.
    spatialGain_ = 1.0f;
    spatialPan_ = panStereo_;
    AudioListener* listener = AudioListener::active();
    if (spatialBlend_ > 0.0f && listener && gameObject()) {
        const Vector3 offset = transform()->position() - listener->transform()->position();
        const float distance = offset.magnitude();
        // The inner max keeps the bounds in order for clamp when maxDistance_ is below
        // minDistance_.
        const float clamped = std::clamp(distance, minDistance_, std::max(minDistance_, maxDistance_));
        // Level falls as minDistance_ / distance: with a minimum of 1 and a distance of 4 it is
        // 0.25, and a blend of 0.5 turns that into 0.625. Past maxDistance_ it stops falling and
        // does not go to zero. The test avoids dividing by 0.
        const float rolloff = clamped > 0.0f ? minDistance_ / clamped : 1.0f;
        // Gives 1 for a source directly to the listener's right and -1 to the left; at almost no
        // distance there is no direction, so it is centred.
        const float side = distance > 1e-4f ? Vector3::Dot(offset, listener->transform()->right()) / distance : 0.0f;
        spatialGain_ = 1.0f + (rolloff - 1.0f) * spatialBlend_;
        spatialPan_ = panStereo_ + (std::clamp(side, -1.0f, 1.0f) - panStereo_) * spatialBlend_;
    }
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    const VoiceSettings s = Settings(1.0f);
    // Comparing the main settings also covers the one-shots, which differ only by their own volume
    // scale and by not looping.
    const bool changed = s.volume != sent_.volume || s.pitch != sent_.pitch || s.pan != sent_.pan ||
                         s.loop != sent_.loop || s.group != sent_.group;
    if (!changed) return;
    sent_ = s;
    mixer->SetSettings(voice_, s);
    for (auto& shot : oneShots_) {
        VoiceSettings o = Settings(shot.volumeScale);
        o.loop = false;
        mixer->SetSettings(shot.voice, o);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the main voice stops; one-shots play on. Setting the same clip again returns above and
    // interrupts nothing.
    if (AudioMixer* mixer = Mixer()) mixer->Stop(voice_);
    voice_ = {};
    startTime_ = 0.0;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (!mixer || !clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source (" + name() + ")");
        return;
    }
    mixer->Stop(voice_);
    Refresh();
    // Records exactly what the new voice starts with, so the next Refresh sends nothing unless
    // something changed.
    sent_ = Settings(1.0f);
    voice_ = mixer->Play(clip_, sent_, startTime_);
    // The stored start position serves one Play; the next starts from 0 unless SetTime is called
    // again.
    startTime_ = 0.0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (!mixer || !clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source (" + name() + ")");
        return;
    }
    std::erase_if(oneShots_, [mixer](const OneShot& s) { return !mixer->IsPlaying(s.voice) && !mixer->IsPaused(s.voice); });
    Refresh();
    VoiceSettings s = Settings(volumeScale);
    s.loop = false;
    // When all voices are busy the id is empty and nothing is recorded.
    if (VoiceId id = mixer->Play(clip, s)) oneShots_.push_back({id, volumeScale});
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    // Comes after position, blend and volume are set, so the voice starts with the right distance
    // gain.
    source->Play();
    // The delay is the clip length times the time scale, which counts as at least 0.01: a 2 s clip
    // at scale 0.5 gives 1.
    Object::Destroy(go, clip->length() * std::max(Time::timeScale, 0.01f));
}

void AudioSource::Pause() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->Pause(voice_);
    for (auto& s : oneShots_) mixer->Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->Resume(voice_);
    for (auto& s : oneShots_) mixer->Resume(s.voice);
}

void AudioSource::Stop() {
    StopAll();
    startTime_ = 0.0;
}

// Unlike Stop, this keeps startTime_, so a position set before disabling still applies to the next
// Play. Clearing the handles makes repeated calls from OnDisable, OnDestroy and the destructor
// harmless.
void AudioSource::StopAll() {
    if (AudioMixer* mixer = Mixer()) {
        mixer->Stop(voice_);
        for (auto& s : oneShots_) mixer->Stop(s.voice);
    }
    voice_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Mixer();
    if (!mixer) return false;
    if (mixer->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [mixer](const OneShot& s) { return mixer->IsPlaying(s.voice); });
}

float AudioSource::time() const {
    AudioMixer* mixer = Mixer();
    if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) return static_cast<float>(mixer->GetTime(voice_));
    // With no live main voice this is the position the next Play will start from.
    return static_cast<float>(startTime_);
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    AudioMixer* mixer = Mixer();
    if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) mixer->Seek(voice_, seconds);
    else startTime_ = seconds;
}

int AudioSource::timeSamples() const {
    AudioMixer* mixer = Mixer();
    if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) return static_cast<int>(mixer->GetTimeSamples(voice_));
    return clip_ ? static_cast<int>(startTime_ * clip_->frequency()) : 0;
}

void AudioSource::SetTimeSamples(int frame) {
    frame = std::max(0, frame);
    AudioMixer* mixer = Mixer();
    if (mixer && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) mixer->SeekSamples(voice_, frame);
    else if (clip_ && clip_->frequency() > 0) startTime_ = static_cast<double>(frame) / clip_->frequency();
}

void AudioSource::SetVolume(float v) {
    volume_ = std::max(0.0f, v);
    Refresh();
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    Refresh();
}

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    Refresh();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    Refresh();
}

void AudioSource::SetPanStereo(float pan) {
    panStereo_ = std::clamp(pan, -1.0f, 1.0f);
    Refresh();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
    group_ = group;
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMinDistance(float d) {
    minDistance_ = std::max(0.0f, d);
    Refresh();
}

void AudioSource::SetMaxDistance(float d) {
    maxDistance_ = std::max(0.0f, d);
    Refresh();
}

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
    std::fill(out.begin(), out.end(), 0.0f);
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    std::vector<float> part(out.size());
    // Sums the source's voices sample by sample; an ended voice adds zeros.
    auto add = [&](VoiceId id) {
        mixer->GetOutputData(id, part, channel);
        for (size_t i = 0; i < out.size(); ++i) out[i] += part[i];
    };
    add(voice_);
    for (auto& s : oneShots_) add(s.voice);
}

void AudioSource::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!Spectrum::IsValidBinCount(out.size())) {
        Debug::LogWarning("GetSpectrumData: the size must be a power of two from 64 to 8192, not " + std::to_string(out.size()));
        return;
    }
    std::vector<float> samples(out.size() * 2);
    GetOutputData(samples, channel);
    Spectrum::Compute(samples, out, window);
}

void AudioSource::OnEnable() {
    // Runs on every enable, so switching the component off and on starts the clip again.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::LateUpdate() {
    // Drops ended one-shots but keeps paused ones, so UnPause can still resume them.
    if (AudioMixer* mixer = Mixer())
        std::erase_if(oneShots_, [mixer](const OneShot& s) { return !mixer->IsPlaying(s.voice) && !mixer->IsPaused(s.voice); });
    Refresh();
}

}  // namespace engine
