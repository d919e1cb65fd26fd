// Decoding and presenting a 10 s 720p 30 fps H.264 clip with AAC sound through VideoPlayer,
// headless (offscreen software renderer, null audio device that mixes every frame), against
// `ffmpeg -i clip -f null -` decoding the same clip in the same run. The clip is made with the
// ffmpeg command-line tool into a temporary folder.
// Measured: CPU time of the whole process (every thread) from Play to the end-reached notice,
// and the CPU time of the ffmpeg child; rounds alternate, medians are compared.
//   texture    the player fills a texture (what a RawImage shows); nothing is drawn
//   far plane  the player draws behind the camera: the offscreen renderer draws the 1280 x 720
//              picture into a 1280 x 720 screen every frame
// Drift: the time of the sound heard minus the time of the picture shown, whenever a new
// picture shows (the largest is reported), and at the end: the sound heard in all minus the end
// of the last picture (goal for both: at most 40 ms). Ratio goal: at most 1.2.
// --realtime adds a run at the pace of a window (frames of about 16 ms on the measured clock,
// late pictures passed over), for its drift and the pictures it passes over; its CPU time is
// not compared.
// Flags: --rounds=N (default 3), --only=texture|far|ffmpeg (one kind of run, for profiling),
// --clip=PATH (use that clip instead of making one), --keep (leave the made clip in place).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/video/VideoPlayer.h"

extern char** environ;

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs a program (argument vector, no shell); its CPU seconds (user + system), or -1.
double RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
    double cpu = 0, wall = 0;
    int64_t presented = 0, dropped = 0, lastFrame = -1;
    double driftAtEnd = 0, maxDrift = 0;
    bool ok = false;
};

Run PlayThrough(const std::string& clip, bool farPlane, bool realtime = false) {
    Run run;
    EngineOptions options;
    options.headless = !realtime;
    options.width = kWidth;
    options.height = kHeight;
    auto engine = std::make_unique<Engine>(options);
    AudioEngine audio;
    audio.Init(true);
    audio.Attach(*engine);
    if (farPlane && !Graphics::Init(true, kWidth, kHeight)) return run;
    if (farPlane) Graphics::SetDrawEveryFrame(true);  // headless frames are drawn only when asked
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 3.6f;
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->path = clip;
    player->renderMode = farPlane ? VideoRenderMode::CameraFarPlane : VideoRenderMode::TargetTexture;
    bool ended = false;
    player->loopPointReached.Add([&](VideoPlayer& p) {
        ended = true;
        run.driftAtEnd = p.audioVideoDrift() - 1.0 / p.frameRate();
    });
    engine->Step(2);

    const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
    player->Play();
    int64_t shown = -1;
    double next = WallSeconds();
    const bool done = engine->RunUntil(
        [&] {
            if (player->frame() != shown && player->isPrepared()) {
                shown = player->frame();
                const double drift = player->audioVideoDrift();
                run.maxDrift = std::max(run.maxDrift, std::abs(drift));
            }
            if (realtime) {
                // About 60 frames a second, as a window with vertical sync runs.
                next = std::max(next + 1.0 / 60.0, WallSeconds());
                std::this_thread::sleep_for(std::chrono::duration<double>(next - WallSeconds()));
            }
            return ended;
        },
        10000000);
    run.cpu = ProcessCpuSeconds() - cpu0;
    run.wall = WallSeconds() - wall0;
    run.presented = player->framesPresented();
    run.dropped = player->framesDropped();
    run.lastFrame = player->frame();
    run.ok = done;
    Object::Destroy(player->gameObject());
    engine->Step();
    if (farPlane) Graphics::Shutdown();
    audio.Shutdown();
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    bool keep = false, realtime = false;
    std::string only, given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(a.c_str() + 9));
        else if (a.rfind("--only=", 0) == 0) only = a.substr(7);
        else if (a.rfind("--clip=", 0) == 0) given = a.substr(7);
        else if (a == "--keep") keep = true;
        else if (a == "--realtime") realtime = true;
    }
    auto wanted = [&](const char* kind) { return only.empty() || only == kind; };
    Debug::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "tums-video-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    const std::string clip = !given.empty() ? given : (dir / "clip.mp4").string();
    const double made = !given.empty() ? 0 : RunChild({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                  "testsrc2=size=1280x720:rate=30:duration=10", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset",
                                  "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-movflags",
                                  "+faststart", clip});
    if (made < 0) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    std::printf("clip: 1280x720, 30 fps, 10 s, H.264 + AAC, %.1f MB\n",
                static_cast<double>(std::filesystem::file_size(clip)) / 1e6);

    std::vector<double> ffmpegCpu, textureCpu, farCpu;
    Run lastTexture, lastFar;
    bool allOk = true;
    for (int r = 0; r < rounds; ++r) {
        const double ff = wanted("ffmpeg") ? RunChild({"ffmpeg", "-nostdin", "-v", "error", "-i", clip, "-f", "null", "-"}) : 0;
        const Run texture = wanted("texture") ? PlayThrough(clip, false) : Run{};
        const Run far = wanted("far") ? PlayThrough(clip, true) : Run{};
        allOk = allOk && (!wanted("ffmpeg") || ff > 0) && (!wanted("texture") || texture.ok) && (!wanted("far") || far.ok);
        ffmpegCpu.push_back(ff);
        textureCpu.push_back(texture.cpu);
        farCpu.push_back(far.cpu);
        lastTexture = texture;
        lastFar = far;
        std::printf("round %d: ffmpeg %.3f s CPU | texture %.3f s CPU (%.2f s wall) | far plane %.3f s CPU (%.2f s wall)\n",
                    r + 1, ff, texture.cpu, texture.wall, far.cpu, far.wall);
    }
    if (!allOk) std::printf("WARNING: a run failed (ffmpeg error or the video did not reach its end)\n");
    const double ff = Median(ffmpegCpu);
    auto report = [&](const char* name, double cpu, const Run& run) {
        const double ratio = ff > 0 ? cpu / ff : 0;
        std::printf("%-9s CPU %.3f s, ratio to ffmpeg %.2f (goal <= 1.2): %s; pictures shown %lld, passed over %lld, "
                    "last %lld; drift largest %.1f ms, at the end %.1f ms (goal <= 40): %s\n",
                    name, cpu, ratio, ratio <= 1.2 ? "met" : "MISSED", static_cast<long long>(run.presented),
                    static_cast<long long>(run.dropped), static_cast<long long>(run.lastFrame),
                    run.maxDrift * 1000, run.driftAtEnd * 1000,
                    run.maxDrift <= 0.040 && std::abs(run.driftAtEnd) <= 0.040 ? "met" : "MISSED");
    };
    if (wanted("ffmpeg")) std::printf("medians over %d rounds: ffmpeg -f null %.3f s CPU\n", rounds, ff);
    if (wanted("texture")) report("texture", Median(textureCpu), lastTexture);
    if (wanted("far")) report("far plane", Median(farCpu), lastFar);
    if (realtime) {
        const Run paced = PlayThrough(clip, false, true);
        std::printf("real time: %.2f s wall, pictures shown %lld, passed over %lld; drift largest %.1f ms, at the end "
                    "%.1f ms (goal <= 40): %s\n",
                    paced.wall, static_cast<long long>(paced.presented), static_cast<long long>(paced.dropped),
                    paced.maxDrift * 1000, paced.driftAtEnd * 1000,
                    paced.ok && paced.maxDrift <= 0.040 && std::abs(paced.driftAtEnd) <= 0.040 ? "met" : "MISSED");
    }
    if (!keep) std::filesystem::remove_all(dir);
    else std::printf("clip kept: %s\n", clip.c_str());
    return allOk ? 0 : 1;
}
