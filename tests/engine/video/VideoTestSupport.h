#pragma once
// Helpers for the video tests: small clips made once per test run with the ffmpeg command-line
// tool (through an argument vector, never a shell), a headless engine with the null audio device,
// and reading back the frame number every clip draws.
//
// Every clip is 320 x 240 at 30 fps, 2 s (60 frames), a key frame every 10. The top half shows
// the frame number in binary: bit b is the 40-pixel column b, white for 1, black for 0. The
// bottom half is grey (noise in big.mp4). The sound (where there is any) is a 440 Hz tone, 2 s
// long, but only 0.5 s in short_sound.mp4.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace engine::test {

// Runs a program with arguments; true when it exits with 0.
inline bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TestClips {
public:
    static TestClips& Get() {
        static TestClips clips;
        return clips;
    }
    bool ok() const { return ok_; }
    std::string Path(const std::string& name) const { return (dir_.path / name).string(); }
    std::vector<uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    TestClips() : dir_("tums-video-clips") {
        const std::string picture =
            "color=c=gray:s=320x240:r=30:d=2,format=yuv420p,"
            "geq=lum='if(lt(Y,120),if(mod(floor(N/pow(2,floor(X/40))),2),235,16),128)':cb=128:cr=128";
        // The same with noise below, at a high rate: 1.7 MB, so a copy in progress is more than
        // the reader's look-ahead.
        std::string noisy = picture;
        noisy.replace(noisy.find(",128)'"), 6, ",random(1)*255)'");
        const std::string tone = "sine=frequency=440:sample_rate=44100:duration=2";
        const std::string shortTone = "sine=frequency=440:sample_rate=44100:duration=0.5";
        auto make = [&](const std::string& name, bool sound, bool faststart, bool big = false, bool shortSound = false) {
            std::vector<std::string> a = {"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", big ? noisy : picture};
            if (sound) a.insert(a.end(), {"-f", "lavfi", "-i", shortSound ? shortTone : tone, "-c:a", "aac", "-b:a", "64k"});
            a.insert(a.end(), {"-c:v", "libx264", "-preset", "veryfast", "-g", "10", "-pix_fmt", "yuv420p"});
            if (big) a.insert(a.end(), {"-crf", "10"});
            if (faststart) a.insert(a.end(), {"-movflags", "+faststart"});
            a.push_back(Path(name));
            return RunProgram(a);
        };
        ok_ = make("av.mp4", true, true) && make("silent.mp4", false, true) && make("moov_at_end.mp4", true, false) &&
              make("big.mp4", true, true, true) && make("short_sound.mp4", true, true, false, true);
        if (!ok_) return;
        // Cut before its index: unplayable. Cut after its index: plays until the data stops.
        Truncate("moov_at_end.mp4", "corrupt.mp4", 0.6);
        Truncate("av.mp4", "cut.mp4", 0.4);
        // Its index is whole, but every byte of picture and sound after it is noise.
        auto damaged = Bytes("av.mp4");
        const std::string box = "mdat";
        auto at = std::search(damaged.begin(), damaged.end(), box.begin(), box.end());
        uint32_t noise = 12345;
        for (auto it = at == damaged.end() ? at : at + 4; it != damaged.end(); ++it) {
            noise = noise * 1103515245u + 12345u;
            *it = static_cast<uint8_t>(noise >> 24);
        }
        std::ofstream(Path("damaged.mp4"), std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
        std::ofstream(Path("text.mp4")) << "This is not a video, only words in a file named like one.\n";
    }
    void Truncate(const std::string& from, const std::string& to, double fraction) {
        auto bytes = Bytes(from);
        bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
        std::ofstream(Path(to), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }

    tumstest::TempDir dir_;
    bool ok_ = false;
};

// The frame number a clip's picture shows (-1 when the picture is not one of ours).
inline int FrameNumberIn(const Image& image) {
    if (image.width != 320 || image.height != 240) return -1;
    int n = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const Rgba8 p = image.GetPixel(20 + 40 * bit, 60);
        if (p.r > 200 && p.g > 200 && p.b > 200) n |= 1 << bit;
        else if (p.r > 55 || p.g > 55 || p.b > 55) return -1;
    }
    return n;
}

// A headless engine at the fixed step, whose null audio device mixes every frame.
class VideoTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(TestClips::Get().ok()) << "ffmpeg could not make the test clips";
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);
    }
    void TearDown() override {
        audio.Shutdown();  // players still alive then find no mixer: their voice calls do nothing
        EngineTest::TearDown();
    }

    VideoPlayer* MakePlayer(const std::string& clip, bool isUrl = false) {
        auto* go = GameObject::Create("Video");
        auto* player = go->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        if (isUrl) player->url = clip;
        else player->path = clip.empty() ? std::string() : TestClips::Get().Path(clip);
        return player;
    }
    // Frames until pred holds. The bound is generous: a bare headless loop runs far faster than
    // real time, and its clock waits for each picture. The sound mixed meanwhile is dropped once
    // pred has had its look (MixPeak inside pred sees every frame), so a long wait keeps no
    // minutes of captured sound.
    bool PumpUntil(const std::function<bool()>& pred, int maxFrames = 300000) {
        return eng().RunUntil(
            [&] {
                const bool done = pred();
                audio.nullDevice()->TakeCaptured();
                return done;
            },
            maxFrames);
    }
    int ShownFrameNumber(const VideoPlayer& p) const {
        return p.texture() ? FrameNumberIn(p.texture()->GetPixels()) : -1;
    }
    // Peak of the whole mix over what the null device mixed since the last call.
    float MixPeak() {
        float peak = 0;
        for (float s : audio.nullDevice()->TakeCaptured()) peak = std::max(peak, std::abs(s));
        return peak;
    }

    // The loudest sample mixed while the player's time moves on by `seconds`.
    float PeakWhilePlaying(const VideoPlayer& player, double seconds) {
        MixPeak();
        const double until = player.time() + seconds;
        float peak = 0;
        EXPECT_TRUE(PumpUntil([&] {
            peak = std::max(peak, MixPeak());
            return player.time() >= until;
        }));
        return peak;
    }

    AudioEngine audio;
};

}  // namespace engine::test
