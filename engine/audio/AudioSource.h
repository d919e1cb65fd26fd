#pragma once
// AudioSource: plays clips from a scene object. One main voice (Play/Pause/UnPause/Stop, time,
// loop) plus any number of overlapping one-shots (PlayOneShot), all following the source's
// volume, pitch, mute, pan and output group. isPlaying and the analysis data cover them all.
// Spatial blend 0 is plain stereo; 1 is fully positional: logarithmic distance rolloff
// (gain minDistance / distance, held at maxDistance) and panning by the listener's right axis.
// The source stops its voices when disabled or destroyed; with playOnAwake it plays its clip
// when enabled. Without an AudioEngine every call is a harmless no-op.
// Thread: main thread only. Ownership: clips are shared; voices belong to the engine's mixer.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerTypes.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {

class AudioMixer;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what the main voice plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Pause();
    void UnPause();
    void Stop();  // the main voice and every one-shot
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // A temporary object at `position` plays the clip fully spatialised and is destroyed after it.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1.0f);

    bool isPlaying() const;
    // Seconds into the main voice's clip; set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frame);

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    float panStereo() const { return panStereo_; }
    void SetPanStereo(float pan);
    AudioMixerGroup outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup group);
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // The newest output of this source's voices summed (after volume and pan, before the group).
    void GetOutputData(std::span<float> out, int channel) const;
    void GetSpectrumData(std::span<float> out, int channel, FFTWindow window = FFTWindow::Hamming) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    static AudioMixer* Mixer();
    VoiceSettings Settings(float volumeScale) const;
    // Sends changed settings (and the spatial gain and pan for the listener's place) to the voices.
    void Refresh();
    void StopAll();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float panStereo_ = 0.0f;
    AudioMixerGroup group_;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool playOnAwake_ = true;

    VoiceId voice_;
    std::vector<OneShot> oneShots_;
    double startTime_ = 0.0;  // where the next Play starts, in seconds
    float spatialGain_ = 1.0f;
    float spatialPan_ = 0.0f;
    VoiceSettings sent_;      // what the main voice last got
};

}  // namespace engine
