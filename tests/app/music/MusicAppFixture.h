#pragma once
// The music player's test bed: the video player's (headless engine, null audio device capturing
// the mix, fresh data directory and usage database, the store served over HTTP on loopback),
// with songs made here as small WAV files: a tone of a given length, or damaged ones.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/music/MusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/WebRequest.h"
#include "tests/app/video/VideoAppFixture.h"

namespace musictest {

// A 16-bit mono WAV header for `dataBytes` of samples at `rate`.
inline std::string WavHeader(uint32_t dataBytes, int rate = 22050) {
    std::string h;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        h.push_back(static_cast<char>(v & 0xFF));
        h.push_back(static_cast<char>(v >> 8));
    };
    h += "RIFF";
    u32(36 + dataBytes);
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    h += "data";
    u32(dataBytes);
    return h;
}

// A 440 Hz tone of `seconds` at half of full scale.
inline std::string ToneWav(double seconds, int rate = 22050) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string wav = WavHeader(frames * 2, rate);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265358979 * 440.0 * i / rate));
        wav.push_back(static_cast<char>(s & 0xFF));
        wav.push_back(static_cast<char>((s >> 8) & 0xFF));
    }
    return wav;
}

class MusicAppTest : public videotest::VideoAppTest {
public:
    static app::MusicPlayer* Player() { return engine::FindObjectOfType<app::MusicPlayer>(); }

protected:
    static std::string SongKey(const std::string& name) { return "Music/swedish/" + name + ".wav"; }
    std::string SongAddress(const std::string& name) const { return base() + SongKey(name); }
    static std::string SongDescription(const std::string& title) {
        return "title_swe:" + title + ",title_en:" + title + " (en),type:MUSIC,brand:testbrand,";
    }
    void WriteSong(const std::string& name, const std::string& wav) {
        WriteStoreFile(SongKey(name), wav);
        WriteStoreFile("Music/swedish/" + name + "_desc.txt", SongDescription(name));
    }
    // The catalog loader's current song list, as a brand page leaves it.
    void UseSongs(const std::vector<std::string>& names) {
        app::AWSHandler* loader = Loader();
        loader->baseAWSPath = base();
        loader->songData.clear();
        int index = 0;
        for (const std::string& n : names)
            loader->songData.push_back({index++, SongKey(n), "Music/swedish/" + n + "_thumb.jpg", {}});
    }
    // Opens the player on a song address as a cell does, and waits out the scene's fade-in
    // (a tap under the fade would not reach the buttons).
    app::MusicPlayer* OpenAddress(const std::string& address, const std::string& title) {
        app::DataManager::musicID = address;
        app::DataManager::title = title;
        app::DataManager::lastScene = "MusicBrowser";
        engine::SceneManager::LoadScene(app::kMusicPlayerScene);
        Frame();
        Frame();
        Seconds(1.0);
        return Player();
    }
    app::MusicPlayer* Open(const std::string& name) { return OpenAddress(SongAddress(name), name); }
    static engine::AudioSource* Source() {
        app::MusicPlayer* p = Player();
        return p ? p->_audioSource.get() : nullptr;
    }
    // The song now playing is `name` (its clip is named after the file).
    static bool Playing(const std::string& name) {
        engine::AudioSource* s = Source();
        return s && s->isPlaying() && s->clip() && s->clip()->name() == name;
    }
    bool WaitPlaying(const std::string& name, double seconds = 30) {
        return PumpUntil([&] { return Playing(name); }, seconds);
    }
    bool WaitLog(const std::string& text, double seconds = 30) {
        return PumpUntil([&] { return log_->Contains(text); }, seconds);
    }
};

}  // namespace musictest
