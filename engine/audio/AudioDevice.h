#pragma once
// AudioDevice: where the mix goes — interleaved stereo float frames at sampleRate(). The device
// pulls frames by calling the render function: a real device from its own audio thread, the null
// device from Advance on the caller's thread, so headless runs mix at the clock's pace.
// Thread: Open/Close/Advance/SetPaused on the main thread; the render function on the device's
// thread. Ownership: AudioEngine owns the device; the render function must outlive Close.
#include <functional>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class AudioDevice {
public:
    using RenderFunction = std::function<void(float* interleavedStereo, int frames)>;

    virtual ~AudioDevice() = default;
    virtual Result<void> Open(RenderFunction render) = 0;
    virtual void Close() = 0;
    // Mixes `seconds` of sound now (null device); a real device plays at its own pace and ignores it.
    virtual void Advance(double seconds) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual int sampleRate() const = 0;
    virtual std::string_view name() const = 0;
};

}  // namespace engine
