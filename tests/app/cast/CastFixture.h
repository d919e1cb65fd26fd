#pragma once
// A headless engine with the app's assets, a running (null-device) mixer, a main camera that
// shows 10 units high, and clips made in place: a silent one and a loud tone.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "tests/app/shell/ShellFixture.h"

namespace casttest {

class CastTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
    }
    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }
    static std::shared_ptr<engine::AudioClip> Tone(float seconds, float amplitude, const char* name = "tone") {
        const int rate = 16000;
        const int n = static_cast<int>(seconds * static_cast<float>(rate));
        auto clip = engine::AudioClip::Create(name, n, 1, rate);
        std::vector<float> data(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) data[static_cast<size_t>(i)] = amplitude * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / rate);
        clip->SetData(data, 0);
        return clip;
    }
    engine::AudioEngine audio;
};

}  // namespace casttest
