/*
 * Keeps one process-wide recording in a single Recorder, which the static Microphone methods
 * share. Start resolves the device, opens SDL capture unless the name belongs to a test device,
 * and fills in the state before samples may arrive. Capture or InjectSamples then pushes floats
 * into the ring, and Pump drains it into the clip and moves the write position. GetPosition and
 * End pump first, so they account for samples that arrived since the last frame. StopRecording is
 * the common way out, whether the clip is full, the caller ends it or a new Start replaces it.
 */
#include "engine/audio/Microphone.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/SpscQueue.h"
#include "engine/audio/WavParser.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Recorder {
    bool headless = false;
    std::vector<std::string> testDevices;

    bool recording = false;
    bool loop = false;
    bool fromTestDevice = false;
    std::string device;
    std::shared_ptr<AudioClip> clip;
    int64_t position = 0;
    SDL_AudioDeviceID sdl = 0;
    // The time it covers shrinks as the rate grows: 262144 samples last about 0.68 s at 384000 Hz.
    SpscQueue<float> ring{1u << 18};  // ~5 s at 48 kHz: room for a long frame
    std::atomic<bool> accepting{false};
    std::vector<float> scratch;
};

Recorder& State() {
    static Recorder recorder;
    return recorder;
}

// Runs on SDL's audio thread and touches nothing but the ring; the byte count is turned into
// floats, which are also frames because capture is mono.
void Capture(void*, Uint8* stream, int bytes) {
    auto& r = State();
    auto* samples = reinterpret_cast<float*>(stream);
    for (int i = 0; i < bytes / static_cast<int>(sizeof(float)); ++i)
        if (!r.ring.TryPush(samples[i])) break;  // the main thread stalled: drop the rest
}

// The init and quit calls are counted by SDL, so listing devices during a recording does not shut
// its audio down. Names are copied before the quit.
std::vector<std::string> SdlCaptureDevices() {
    std::vector<std::string> out;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return out;
    const int n = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return out;
}

bool Matches(const Recorder& r, std::string_view name) { return r.recording && (name.empty() || name == r.device); }

// Closing the device comes before draining, because SDL runs no callback after the close and the
// ring then gets no more captured samples. The drain keeps leftovers out of the next recording.
// The clip stays referenced until the next recording or Shutdown replaces or drops it.
void StopRecording(Recorder& r) {
    r.accepting.store(false);
    if (r.sdl != 0) {
        SDL_CloseAudioDevice(r.sdl);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        r.sdl = 0;
    }
    float drop;
    while (r.ring.TryPop(drop)) {}
    r.recording = false;
}

}  // namespace

std::vector<std::string> Microphone::devices() {
    auto& r = State();
    std::vector<std::string> out = r.headless ? std::vector<std::string>{} : SdlCaptureDevices();
    // Test devices come last, so an empty name in Start picks a real device when there is one.
    out.insert(out.end(), r.testDevices.begin(), r.testDevices.end());
    return out;
}

std::shared_ptr<AudioClip> Microphone::Start(std::string_view deviceName, bool loop, int lengthSec, int frequency) {
    auto& r = State();
    if (r.recording) StopRecording(r);
    // Checked before the product below is formed: the largest, 3600 * 384000 = 1382400000, still
    // fits an int.
    if (lengthSec < 1 || lengthSec > 3600 || frequency < WavParser::kMinFrequency || frequency > WavParser::kMaxFrequency) {
        Debug::LogError("Microphone.Start: impossible recording of " + std::to_string(lengthSec) + " s at " +
                        std::to_string(frequency) + " Hz");
        return nullptr;
    }
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    const auto list = devices();
    if (list.empty()) {
        Debug::Log("Microphone: no recording device found; the recording stays silent");
        return clip;
    }
    const std::string device = deviceName.empty() ? list.front() : std::string(deviceName);
    if (std::find(list.begin(), list.end(), device) == list.end()) {
        Debug::LogWarning("Microphone: no recording device named " + device + "; the recording stays silent");
        return clip;
    }
    // A test device wins over a real one of the same name.
    r.fromTestDevice = std::find(r.testDevices.begin(), r.testDevices.end(), device) != r.testDevices.end();
    if (!r.fromTestDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogError(std::string("Microphone: SDL audio unavailable: ") + SDL_GetError());
            return clip;
        }
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &Capture;
        SDL_AudioSpec have{};
        // With 0 for allowed changes, SDL converts to the requested rate, format and mono itself,
        // so the callback needs no conversion.
        r.sdl = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
        if (r.sdl == 0) {
            Debug::LogError("Microphone: cannot open " + device + ": " + SDL_GetError() + "; the recording stays silent");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return clip;
        }
    }
    r.recording = true;
    r.loop = loop;
    r.device = device;
    r.clip = clip;
    r.position = 0;
    r.accepting.store(true);
    // SDL opens devices paused, so capture begins only here, once the state above is set.
    if (r.sdl != 0) SDL_PauseAudioDevice(r.sdl, 0);
    Debug::Log("Microphone: recording from " + device);
    return clip;
}

void Microphone::Pump() {
    auto& r = State();
    if (!r.recording) return;
    r.scratch.clear();
    float s;
    while (r.ring.TryPop(s)) r.scratch.push_back(s);
    const int64_t frames = r.clip->samples();
    std::span<const float> data(r.scratch);
    // A one-shot recording keeps only what fits: at position 47900 of 48000, 300 new samples are
    // cut to 100.
    if (!r.loop) data = data.first(static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(data.size()), frames - r.position)));
    if (!data.empty()) {
        r.clip->SetData(data, static_cast<int>(r.position));
        r.position += static_cast<int64_t>(data.size());
        // With 48000 frames, writing 300 samples at 47900 leaves the position at 200.
        if (r.loop) r.position %= frames;
    }
    if (!r.loop && r.position >= frames) StopRecording(r);  // a full one-shot recording ends by itself
}

void Microphone::End(std::string_view deviceName) {
    auto& r = State();
    if (!Matches(r, deviceName)) return;
    Pump();
    // Pump may already have stopped a recording that just became full.
    if (r.recording) StopRecording(r);
}

bool Microphone::IsRecording(std::string_view deviceName) { return Matches(State(), deviceName); }

int Microphone::GetPosition(std::string_view deviceName) {
    auto& r = State();
    if (!Matches(r, deviceName)) return 0;
    Pump();
    return static_cast<int>(r.position);
}

void Microphone::SetHeadless(bool headless) { State().headless = headless; }

void Microphone::Shutdown() {
    auto& r = State();
    if (r.recording) StopRecording(r);
    r.clip.reset();
}

void Microphone::AddTestDevice(std::string name) { State().testDevices.push_back(std::move(name)); }

void Microphone::ClearTestDevices() {
    auto& r = State();
    // A recording from a real device carries on.
    if (r.recording && r.fromTestDevice) StopRecording(r);
    r.testDevices.clear();
}

// Samples that do not fit in the ring are dropped, and the result is still true.
bool Microphone::InjectSamples(std::span<const float> samples) {
    auto& r = State();
    if (!r.accepting.load() || !r.fromTestDevice) return false;
    for (float s : samples)
        if (!r.ring.TryPush(s)) break;
    return true;
}

}  // namespace engine
