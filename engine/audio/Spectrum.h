#pragma once
// Spectrum: the magnitude spectrum behind GetSpectrumData. For n bins it takes the newest 2n
// samples, applies the window and a real FFT of size 2n; bin k covers the frequency
// k × sampleRate / (2n), so the n bins span 0 to half the sample rate. Each value is |X_k| / 2n:
// a sine of amplitude A centred on a bin reads about A/2 × the window's mean (0.54 for Hamming).
// Thread: any (pure function; scratch is thread-local). Limits: n a power of two, 64–8192.
#include <span>

namespace engine {

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class Spectrum {
public:
    static constexpr int kMinBins = 64;
    static constexpr int kMaxBins = 8192;
    static bool IsValidBinCount(size_t n) { return n >= kMinBins && n <= kMaxBins && (n & (n - 1)) == 0; }

    // samples.size() must be 2 × out.size().
    static void Compute(std::span<const float> samples, std::span<float> out, FFTWindow window);
};

}  // namespace engine
