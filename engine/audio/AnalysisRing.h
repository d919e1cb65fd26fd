#pragma once
// AnalysisRing: the most recent stereo output of one voice (or of the whole mix), kept so the
// main thread can read waveforms and spectra without stopping the audio thread.
// The audio thread writes frames and then publishes the running frame count; a reader copies
// the newest frames and checks afterwards that the writer did not lap them, retrying a few
// times. Samples are relaxed atomics, so the copy is race-free by the letter too; the lap check
// is best effort (a reader stalled for most of the ring's length may mix in a few newer
// frames), which is harmless for waveforms and spectra.
// Thread: one writer (the audio thread), any number of readers.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class AnalysisRing {
public:
    explicit AnalysisRing(int framesPowerOfTwo)
        : samples_(std::make_unique<std::atomic<float>[]>(static_cast<size_t>(framesPowerOfTwo) * 2)),
          mask_(framesPowerOfTwo - 1) {}

    int capacity() const { return mask_ + 1; }

    // Writer: forget what was there (a new voice starts in this slot).
    void Reset() {
        epoch_.fetch_add(1, std::memory_order_relaxed);
        written_.store(0, std::memory_order_release);
    }

    // Writer: appends interleaved stereo frames.
    void Write(const float* stereo, int frames) {
        const uint64_t w = written_.load(std::memory_order_relaxed);
        size_t at = static_cast<size_t>(w & static_cast<uint64_t>(mask_)) * 2;
        const size_t end = static_cast<size_t>(capacity()) * 2;
        for (int i = 0; i < 2 * frames; ++i) {
            samples_[at].store(stereo[i], std::memory_order_relaxed);
            if (++at == end) at = 0;
        }
        written_.store(w + static_cast<uint64_t>(frames), std::memory_order_release);
    }

    // Reader: the newest out.size() samples of one channel (0 left, 1 right), oldest first;
    // zeros where the ring holds fewer frames. False when the writer kept lapping the copy.
    bool Read(std::span<float> out, int channel) const {
        const int n = static_cast<int>(std::min<size_t>(out.size(), static_cast<size_t>(capacity())));
        std::fill(out.begin(), out.end(), 0.0f);
        for (int attempt = 0; attempt < 4; ++attempt) {
            uint32_t epoch = epoch_.load(std::memory_order_acquire);
            uint64_t w = written_.load(std::memory_order_acquire);
            int have = static_cast<int>(std::min<uint64_t>(w, static_cast<uint64_t>(n)));
            size_t skip = out.size() - static_cast<size_t>(have);
            for (int i = 0; i < have; ++i) {
                uint64_t frame = w - static_cast<uint64_t>(have) + static_cast<uint64_t>(i);
                out[skip + static_cast<size_t>(i)] =
                    samples_[static_cast<size_t>(frame & static_cast<uint64_t>(mask_)) * 2 + static_cast<size_t>(channel)]
                        .load(std::memory_order_relaxed);
            }
            uint64_t w2 = written_.load(std::memory_order_seq_cst);
            if (epoch_.load(std::memory_order_seq_cst) == epoch &&
                w2 >= w && w2 - w <= static_cast<uint64_t>(capacity() - have))
                return true;
        }
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }

private:
    std::unique_ptr<std::atomic<float>[]> samples_;
    int mask_;
    std::atomic<uint64_t> written_{0};
    std::atomic<uint32_t> epoch_{0};
};

}  // namespace engine
