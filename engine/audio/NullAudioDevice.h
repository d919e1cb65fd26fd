#pragma once
// NullAudioDevice: the device of headless runs. It plays nothing but mixes exactly as many frames
// as the clock advanced (48 kHz stereo; fractions carry over to the next call), so levels,
// spectra, positions and ends of sounds behave as with a real device, deterministically.
// Tests may keep what was mixed (SetCapture / TakeCaptured).
// Thread: main thread only (mixing happens inside Advance).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChunkFrames = 1024;

    Result<void> Open(RenderFunction render) override;
    void Close() override;
    void Advance(double seconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    int sampleRate() const override { return kSampleRate; }
    std::string_view name() const override { return "null"; }

    // Mixes exactly `frames` frames (tests that count samples).
    void RenderFrames(int64_t frames);
    // Keeps every mixed frame (interleaved stereo) until taken.
    void SetCapture(bool capture) { capture_ = capture; }
    std::vector<float> TakeCaptured();
    int64_t framesMixed() const { return framesMixed_; }

private:
    RenderFunction render_;
    std::vector<float> chunk_ = std::vector<float>(static_cast<size_t>(kChunkFrames) * 2);
    std::vector<float> captured_;
    double carry_ = 0.0;
    int64_t framesMixed_ = 0;
    bool capture_ = false;
    bool paused_ = false;
};

}  // namespace engine
