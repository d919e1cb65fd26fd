// Mixing cost: 32 voices at 48 kHz stereo, with their pitch and volume changing every frame as
// the app's music fades and random-pitch effects do. One iteration mixes one second of sound;
// "core_percent" is the share of one core that mixing in real time takes (goal: under 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(float hz, int rate, int channels, double seconds) {
    const int frames = static_cast<int>(seconds * rate);
    auto clip = engine::AudioClip::Create("tone", frames, channels, rate);
    std::vector<float> data(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] =
                0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * (c + 1) * i / rate));
    clip->SetData(data, 0);
    return clip;
}

void BM_Mix32VoicesWithPitchChanges(benchmark::State& state) {
    engine::AudioMixer mixer(48000);
    auto sfx = mixer.AddGroup("Master/SFXSetting/SFX");
    auto music = mixer.AddGroup("Master/Music1");
    // A mix of what the app plays: stereo music at 44.1 kHz, mono effects at 44.1 and 48 kHz.
    const std::vector<std::shared_ptr<engine::AudioClip>> clips = {
        Tone(220, 44100, 2, 3.0), Tone(330, 44100, 1, 2.0), Tone(440, 48000, 1, 1.5), Tone(550, 22050, 2, 2.5)};
    std::vector<engine::VoiceId> voices;
    std::vector<engine::VoiceSettings> settings(32);
    for (int i = 0; i < 32; ++i) {
        settings[i].loop = true;
        settings[i].pitch = 0.9f + 0.02f * static_cast<float>(i % 16);
        settings[i].pan = -0.5f + static_cast<float>(i % 5) * 0.25f;
        settings[i].group = i % 4 == 0 ? music : sfx;
        voices.push_back(mixer.Play(clips[static_cast<size_t>(i) % clips.size()], settings[i]));
    }
    mixer.Update(0.0);
    constexpr int kFrameSamples = 800;  // one 60 Hz frame at 48 kHz
    std::vector<float> out(kFrameSamples * 2);
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f, ++frame) {
            for (size_t v = 0; v < voices.size(); ++v) {
                settings[v].pitch = 0.8f + 0.4f * static_cast<float>((frame + static_cast<int>(v)) % 60) / 60.0f;
                settings[v].volume = 0.5f + 0.5f * static_cast<float>((frame + static_cast<int>(v)) % 2);
                mixer.SetSettings(voices[v], settings[v]);
            }
            mixer.Update(1.0 / 60.0);
            mixer.Render(out.data(), kFrameSamples);
        }
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Mix32VoicesWithPitchChanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
