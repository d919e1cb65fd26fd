#pragma once
// AudioClip: a named piece of sound — interleaved float frames at the clip's own rate, mono or
// stereo. Clips come from WAV data (FromWav, LoadWavFile), from code (Create + SetData), from
// a stream (StreamingWavClip) or from the microphone.
// Clips are shared: sources hold them by shared_ptr. Playing voices hold the clip's ClipBuffer,
// which is never changed under them: SetData copies the buffer first when a voice holds it, so a
// voice plays the data it started with.
// Thread: main thread only (the audio thread sees only ClipBuffer).
// Limits: 1 or 2 channels, 1000–384000 Hz, at most WavParser::kMaxSamples samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/ClipBuffer.h"
#include "engine/core/Result.h"

namespace engine {

class AudioClip {
    struct Key {};

public:
    AudioClip(Key, std::string name) : name_(std::move(name)) {}

    // A silent clip to fill with SetData; null (and an error logged) for impossible arguments.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    static Result<std::shared_ptr<AudioClip>> FromWav(std::string name, std::span<const uint8_t> bytes);
    // The clip is named after the file without folder and extension.
    static Result<std::shared_ptr<AudioClip>> LoadWavFile(const std::string& path);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    float length() const;  // seconds
    int samples() const;   // frames (samples per channel)
    int channels() const { return buffer_ ? buffer_->channels : 0; }
    int frequency() const { return buffer_ ? buffer_->frequency : 0; }
    // False for a streaming clip whose header has not arrived yet.
    bool isReady() const { return buffer_ != nullptr; }
    // Frames that have arrived (all of them, for a clip that is not streamed).
    int64_t availableSamples() const;

    // Reads data.size() interleaved floats from frame offsetSamples, wrapping round at the end
    // (so a looping recording can be read across its seam). False when the clip has no data.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes interleaved floats from frame offsetSamples, wrapping round likewise. False for a
    // clip that is still streaming or has no data.
    bool SetData(std::span<const float> data, int offsetSamples);

    // For the mixer: the current sample store (null until ready).
    const std::shared_ptr<ClipBuffer>& buffer() const { return buffer_; }

private:
    friend class StreamingWavClip;
    friend class Microphone;
    static std::shared_ptr<AudioClip> Make(std::string name, std::shared_ptr<ClipBuffer> buffer);

    std::string name_;
    std::shared_ptr<ClipBuffer> buffer_;
};

}  // namespace engine
