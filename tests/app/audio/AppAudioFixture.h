#pragma once
// A headless engine with the null audio device whose mix the test reads frame by frame, a
// preference store of its own, the app's assets, and clean audio singletons and hub lists.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/audio/AdvancedAudioManager.h"
#include "app/core/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace appaudiotest {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kFramesPerStep = kRate / 60;  // one headless frame of sound

// Amplitude of the `hz` sine in one channel of interleaved stereo (exact over whole cycles).
inline double ToneLevel(const std::vector<float>& stereo, double hz, int channel = 0) {
    const size_t n = stereo.size() / 2;
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / kRate;
        re += stereo[2 * i + size_t(channel)] * std::cos(phase);
        im += stereo[2 * i + size_t(channel)] * std::sin(phase);
    }
    return n ? 2.0 * std::sqrt(re * re + im * im) / double(n) : 0.0;
}

// Mean of one channel (the level of constant clips).
inline double MeanLevel(const std::vector<float>& stereo, int channel = 0) {
    const size_t n = stereo.size() / 2;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += stereo[2 * i + size_t(channel)];
    return n ? sum / double(n) : 0.0;
}

// A mono clip holding `value` throughout.
inline std::shared_ptr<engine::AudioClip> Constant(const std::string& name, float value, double seconds) {
    const int frames = int(seconds * kRate);
    auto clip = engine::AudioClip::Create(name, frames, 1, kRate);
    clip->SetData(std::vector<float>(size_t(frames), value), 0);
    return clip;
}

// A mono sine clip; from `switchAt` seconds on it sounds `laterHz` instead (a position marker).
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double hz, float amplitude, double seconds,
                                               double switchAt = 1e9, double laterHz = 0.0) {
    const int frames = int(seconds * kRate);
    auto clip = engine::AudioClip::Create(name, frames, 1, kRate);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double f = t < switchAt ? hz : laterHz;
        data[size_t(i)] = amplitude * float(std::sin(2.0 * std::numbers::pi * f * t));
    }
    clip->SetData(data, 0);
    return clip;
}

class AppAudioTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "tums-appaudio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::PlayerPrefs::Open(dataDir);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        app::AdvancedAudioManager::ForgetInstance();
        app::EventHandler::ClearAll();
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);
    }
    void TearDown() override {
        audio.Shutdown();
        EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        app::AdvancedAudioManager::ForgetInstance();
        app::EventHandler::ClearAll();
    }

    // Runs frames and returns what they mixed (interleaved stereo).
    std::vector<float> Run(int frames) {
        Step(frames);
        return audio.nullDevice()->TakeCaptured();
    }
    std::vector<float> RunSeconds(double seconds) { return Run(int(std::lround(seconds * 60.0))); }
    // Mixes nothing new: drops what was captured so far.
    void Flush() { audio.nullDevice()->TakeCaptured(); }

    engine::AudioMixer& mixer() { return audio.mixer(); }

    engine::AudioEngine audio;
    fs::path dataDir;
};

}  // namespace appaudiotest
