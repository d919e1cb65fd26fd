/*
 * Turns elapsed time into pulls on the render function: Advance works out the whole frames due,
 * and RenderFrames fetches them in chunks through one reused buffer and counts them.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Result<void> NullAudioDevice::Open(RenderFunction render) {
    render_ = std::move(render);
    carry_ = 0.0;
    return Ok();
}

void NullAudioDevice::Close() { render_ = nullptr; }

void NullAudioDevice::Advance(double seconds) {
    // Written as a negated test so that NaN is turned away too.
    if (!(seconds > 0.0) || paused_) return;
    // A small tolerance so that 1/60 s at 48 kHz gives 800 frames, not 799.
    const double exact = carry_ + seconds * kSampleRate;
    const int64_t frames = static_cast<int64_t>(std::floor(exact + 1e-6));
    // The tolerance can round up past the exact value; the clamp keeps that tiny excess from
    // becoming a negative carry.
    carry_ = std::max(0.0, exact - static_cast<double>(frames));
    RenderFrames(frames);
}

void NullAudioDevice::RenderFrames(int64_t frames) {
    if (!render_) return;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kChunkFrames));
        render_(chunk_.data(), n);
        if (capture_) captured_.insert(captured_.end(), chunk_.begin(), chunk_.begin() + 2 * n);
        frames -= n;
        framesMixed_ += n;
    }
}

std::vector<float> NullAudioDevice::TakeCaptured() { return std::exchange(captured_, {}); }

}  // namespace engine
