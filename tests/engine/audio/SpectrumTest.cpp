/*
 * Checks spectra of sines whose peak bin and height can be worked out beforehand, both through the
 * mixer and by calling Spectrum directly.
 */
#include "engine/audio/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

size_t PeakBin(const std::vector<float>& bins) {
    return size_t(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

TEST_F(AudioTest, SpectrumOfASinePeaksInItsBin) {
    VoiceSettings s;
    s.loop = true;
    auto id = mixer().Play(SineClip(1000, 0.5f, 1.0), s);
    // Mixes 9600 frames, more than the 4096 samples that the largest size, 2048 bins, covers.
    Run(0.2);
    for (size_t n : {64u, 1024u, 2048u}) {
        SCOPED_TRACE(n);
        // n bins span 0 to 24 kHz. For n = 1024 a bin is 23.44 Hz wide, so 1000 Hz falls at 42.67
        // and rounds to 43.
        const double binHz = 48000.0 / (2.0 * double(n));
        const size_t expected = size_t(std::lround(1000.0 / binHz));
        std::vector<float> voice(n), master(n);
        mixer().GetSpectrumData(id, voice, 0, FFTWindow::Hamming);
        mixer().GetSpectrumData(master, 1, FFTWindow::Hamming);
        // Signed casts keep a difference below zero from wrapping.
        EXPECT_LE(std::abs(long(PeakBin(voice)) - long(expected)), 1);
        EXPECT_LE(std::abs(long(PeakBin(master)) - long(expected)), 1);
        // Far from the tone the window keeps leakage low.
        EXPECT_LT(voice[n - 1], voice[PeakBin(voice)] * 1e-2);
    }
}

TEST(Spectrum, SineCentredOnABinReadsHalfItsAmplitudeTimesTheWindowMean) {
    const size_t n = 256;
    std::vector<float> samples(2 * n), bins(n);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * float(std::sin(2.0 * std::numbers::pi * 32.0 * double(i) / double(samples.size())));
    Spectrum::Compute(samples, bins, FFTWindow::Rectangular);
    EXPECT_NEAR(bins[32], 0.4, 1e-4);
    Spectrum::Compute(samples, bins, FFTWindow::Hamming);
    // The Hamming window averages 0.54, so 0.4 drops to 0.216.
    EXPECT_NEAR(bins[32], 0.4 * 0.54, 0.01);
}

TEST_F(AudioTest, SpectrumRefusesSizesThatAreNotPowersOfTwo) {
    LogCapture log;
    // Filled with ones, so zeros afterwards show that the refused call cleared the output.
    std::vector<float> bins(100, 1.0f);
    mixer().GetSpectrumData(bins, 0, FFTWindow::Hamming);
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
    EXPECT_TRUE(log.Contains("power of two"));
}

}  // namespace
}  // namespace engine::test
