/*
 * Weights the samples with the window, transforms them in place as complex numbers with no
 * imaginary part, and writes the scaled magnitudes of the lower half. The upper half only mirrors
 * it for real input, so it is left out.
 */
#include "engine/audio/Spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine {
namespace {

double WindowAt(FFTWindow window, size_t i, size_t size) {
    // Runs from 0 at the first sample to 1 at the last, so size must be at least 2; Compute sees
    // to that.
    const double x = static_cast<double>(i) / static_cast<double>(size - 1);
    const double tau = 2.0 * std::numbers::pi;
    switch (window) {
        case FFTWindow::Rectangular: return 1.0;
        case FFTWindow::Triangle: return 1.0 - std::abs(2.0 * x - 1.0);
        case FFTWindow::Hamming: return 0.54 - 0.46 * std::cos(tau * x);
        case FFTWindow::Hanning: return 0.5 - 0.5 * std::cos(tau * x);
        case FFTWindow::Blackman: return 0.42 - 0.5 * std::cos(tau * x) + 0.08 * std::cos(2 * tau * x);
        case FFTWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2 * tau * x) -
                   0.01168 * std::cos(3 * tau * x);
    }
    return 1.0;
}

// In-place iterative radix-2 FFT.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order. j counts with its bits mirrored: for n = 8 it goes 4,
    // 2, 6, 1, 5, 3, 7. Testing i < j swaps each pair once, not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len, which needs a
    // power-of-two length.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k];
                auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

void Spectrum::Compute(std::span<const float> samples, std::span<float> out, FFTWindow window) {
    const size_t size = samples.size();
    // On mismatched sizes out keeps its old contents.
    if (size != out.size() * 2 || size < 2) return;
    thread_local std::vector<std::complex<double>> scratch;
    scratch.resize(size);
    for (size_t i = 0; i < size; ++i) scratch[i] = {samples[i] * WindowAt(window, i, size), 0.0};
    Fft(scratch);
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = static_cast<float>(std::abs(scratch[k]) / static_cast<double>(size));
}

}  // namespace engine
