#pragma once
// The video player's test bed: a headless engine with the null audio device mixing (and
// capturing) every frame, a fresh private data directory, preference store and local usage
// database, the app's scenes registered, and a content store in a temp folder served by a real
// HTTP server on loopback (byte ranges, HEAD, 404 for what it does not hold), counting the
// requests per path. Clips are the small numbered ones of the engine's video tests (every frame
// shows its number), made with the ffmpeg tool.
//
// A test writes its store files first and then calls Serve() (routes are fixed before the first
// request).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/parental/GDPRBox.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/PreferenceKeys.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/core/EventHandler.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneRegistry.h"
#include "app/shell/AndroidBackButton.h"
#include "app/tracking/UsageClock.h"
#include "app/tracking/UsageDatabase.h"
#include "app/video/VideoControls.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/cloud/LocalRealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UIQuery.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/video/VideoTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace videotest {

namespace fs = std::filesystem;
using tums::test::HttpConnection;
using tums::test::HttpRequest;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file below `root`, as paths relative to it.
inline std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
    return out;
}

// "long.mp4": the numbered clip with its tone played ten times over (20 s), for stretches of
// watching longer than one clip.
inline bool MakeLongClip() {
    static const bool ok = engine::test::RunProgram({"ffmpeg", "-nostdin", "-y", "-v", "error", "-stream_loop", "9",
                                                      "-i", engine::test::TestClips::Get().Path("av.mp4"), "-c", "copy",
                                                      engine::test::TestClips::Get().Path("long.mp4")});
    return ok;
}

// A store folder served over HTTP on loopback: every file at "/" + its relative path, with byte
// ranges (as a content host answers the player's seeks) and HEAD with the length.
class StoreServer {
public:
    // Files are read when asked for, so a large store costs nothing up front.
    // A name with reserved characters is found under its escaped path as well ("sea%20side.mp4"),
    // as a real host decodes the request; both are counted under the plain path.
    void Serve(const fs::path& root) {
        for (const std::string& rel : FilesUnder(root)) {
            const std::string route = "/" + rel;
            const fs::path file = root / rel;
            auto handler = [this, route, file](const HttpRequest& request, HttpConnection& c) {
                {
                    std::lock_guard lock(mutex_);
                    ++counts_[request.method + " " + route];
                }
                Answer(ReadFile(file), request, c);
            };
            server.Route(route, handler);
            if (const std::string escaped = "/" + engine::SigV4Signer::EncodePath(rel); escaped != route)
                server.Route(escaped, handler);
        }
    }
    std::string base() const { return server.Url("/"); }
    // Requests "GET /Videos/swedish/a.mp4" (method, space, path) so far.
    int Count(const std::string& methodAndPath) const {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(methodAndPath);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    static void Answer(const std::string& body, const HttpRequest& request, HttpConnection& c) {
        const size_t size = body.size();
        size_t from = 0, to = size;
        const std::string range = request.Header("range");
        const std::string type = request.path.ends_with(".mp4") ? "video/mp4" : "text/plain";
        if (range.rfind("bytes=", 0) == 0) {
            from = std::stoull(range.substr(6));
            const size_t dash = range.find('-');
            if (dash != std::string::npos && dash + 1 < range.size())
                to = std::min<size_t>(size, std::stoull(range.substr(dash + 1)) + 1);
            if (from >= size) {
                c.SendHead(416, 0);
                return;
            }
            c.SendHead(206, static_cast<long long>(to - from),
                       {{"Content-Type", type},
                        {"Accept-Ranges", "bytes"},
                        {"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + "/" +
                                              std::to_string(size)}});
        } else {
            c.SendHead(200, static_cast<long long>(size), {{"Content-Type", type}, {"Accept-Ranges", "bytes"}});
        }
        if (!c.head()) c.SendAll(body.data() + from, to - from);
    }

    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;

public:
    tums::test::LoopbackHttpServer server;  // last: stopped before what its handlers use
};

class VideoAppTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        ASSERT_TRUE(engine::test::TestClips::Get().ok()) << "ffmpeg could not make the test clips";
        ASSERT_TRUE(MakeLongClip());
        ASSERT_TRUE(http.server.ok());
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);

        data = tmp.path / "data";
        store = tmp.path / "store";
        fs::create_directories(data);
        fs::create_directories(store);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        // A grown-up has accepted the screen-time and privacy notices already, so they do not
        // cover Home.
        engine::PlayerPrefs::SetInt(app::PreferenceKeys::kShowedScreenTimeInfo, 1);
        engine::PlayerPrefs::SetInt(app::GDPRBox::kShowedKey, 1);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::Input::Reset();
        engine::Debug::SetQuiet(true);
        app::DataManager::ResetFields();
        app::EventHandler::ClearAll();
        app::AndroidBackButton::invokeEvent = true;
        auto& config = engine::Config::Global();
        config.Set("app.language", "Swedish");
        config.Set("app.platform", "pc");
        config.Set("content.store", "local");
        config.Set("content.local_dir", store.string());
        config.Set("content.base_url", base());
        engine::Screen::SetSize(1920, 1080);

        database = engine::LocalRealtimeDatabase::Create(data / engine::LocalRealtimeDatabase::kFileName);
        engine::RealtimeDatabase::SetDefaultInstance(database);
        app::UsageDatabase::SetReachability([] { return true; });
        const auto start = app::UsageClock::Utc(2024, 3, 7, 12, 0, 0);
        app::UsageClock::SetSource([start] {
            const double real = engine::Time::realtimeD;
            return app::UsageInstant{
                start + std::chrono::round<std::chrono::system_clock::duration>(std::chrono::duration<double>(real)),
                real};
        });
        // Time-outs on the steady clock only: a busy machine may take many fast headless frames
        // for one loopback answer.
        engine::WebRequestManager::SetClock({});
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::RealtimeDatabase::PollAll(); }, -39);

        app::RegisterScenes();
        app::DataManager::lastlevelList = std::vector<std::string>{};
        app::EventHandler::onLoadScene.Subscribe(nullptr, "record",
                                                 [this](const std::string& name) { requestedScenes.push_back(name); });
    }
    void TearDown() override {
        app::UsageDatabase::FinishPending(30);
        app::EventHandler::ClearAll();
        audio.Shutdown();
        tumstest::EngineTest::TearDown();
        database.reset();
        engine::RealtimeDatabase::Shutdown();
        app::UsageClock::SetSource({});
        app::UsageDatabase::SetReachability({});
        engine::WebRequestManager::SetClock({});
        engine::Input::Reset();
        engine::Debug::SetQuiet(false);
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        app::DataManager::ResetFields();
    }

    std::string base() const { return http.base(); }
    static std::string Key(const std::string& name) { return "Videos/swedish/" + name + ".mp4"; }
    std::string Address(const std::string& name) const { return base() + Key(name); }
    fs::path CacheFile(const std::string& name) const { return data / "Caches" / "Video" / (name + ".mp4"); }

    void WriteStoreFile(const std::string& key, const std::string& content) {
        const fs::path file = store / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Description(const std::string& title, const std::string& credits, const std::string& brand = "testbrand") {
        return "title_swe:" + title + ",title_en:" + title + ",type:VIDEO,brand:" + brand + ",credits:" + credits + ",";
    }
    // A store video made of one of the test clips, with its description.
    void WriteVideo(const std::string& name, const std::string& clip = "av.mp4",
                    const std::string& credits = "Bild! ljud och röster: verkstaden") {
        WriteStoreFile(Key(name), ReadFile(engine::test::TestClips::Get().Path(clip)));
        WriteStoreFile("Videos/swedish/" + name + "_desc.txt", Description(name, credits));
    }
    void Serve() { http.Serve(store); }

    // The run-long managers, made before the scene so that a test can fill the current list.
    app::AWSHandler* Loader() {
        if (!app::AWSHandler::instance()) engine::GameObject::Create("AWSHandler")->AddComponent<app::AWSHandler>();
        if (!app::VideoCacheHandler::instance())
            engine::GameObject::Create("VideoCacheHandler")->AddComponent<app::VideoCacheHandler>();
        return app::AWSHandler::instance();
    }
    // The catalog loader's current video list, as a brand page leaves it.
    void UseList(const std::vector<std::string>& names) {
        app::AWSHandler* loader = Loader();
        loader->baseAWSPath = base();
        loader->videoData.clear();
        int index = 0;
        for (const std::string& n : names)
            loader->videoData.push_back({index++, Key(n), "Videos/swedish/" + n + "_thumb.jpg", {}});
    }
    // Opens the player on `name` as a brand page's cell does, and returns its controls.
    app::VideoControls* OpenPlayer(const std::string& name, const std::string& scene = app::kVideoPlayerScene) {
        app::DataManager::videoID = Address(name);
        auto entries = app::DescriptionFile::Parse(Description(name, "credits of the cell"));
        app::DataManager::descriptionData = entries ? *entries : std::vector<std::string>{};
        engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        return Controls();
    }
    static app::VideoControls* Controls() { return engine::FindObjectOfType<app::VideoControls>(); }
    static engine::VideoPlayer* Player() {
        app::VideoControls* c = Controls();
        return c ? c->videoPlayer.get() : nullptr;
    }
    // The number the clip's picture now shown carries (-1 when none of ours).
    static int ShownFrame(const engine::VideoPlayer* p) {
        return p && p->texture() ? engine::test::FrameNumberIn(p->texture()->GetPixels()) : -1;
    }

    // One frame; `feed` gives this frame's input. The sound mixed is dropped unless kept.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
        if (!keepSound) audio.nullDevice()->TakeCaptured();
    }
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
    }
    // Frames until done() holds, letting real time pass for the loopback peer and the decoders.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool WaitPlaying(double seconds = 30) {
        return PumpUntil([] { return Player() && Player()->isPlaying() && ShownFrame(Player()) >= 0; }, seconds);
    }
    // Finger 0 down and up on an object's centre (or a screen point).
    bool Tap(const std::string& objectName) {
        engine::GameObject* go = engine::GameObject::Find(objectName);
        auto at = go ? engine::ui::UIQuery::ScreenCenterOf(go) : std::nullopt;
        if (!at) return false;
        TapAt(*at);
        return true;
    }
    void TapAt(engine::Vector2 at) {
        Frame([&] { engine::Input::FeedTouchDown(0, at); });
        Frame([&] { engine::Input::FeedTouchUp(0, at); });
    }
    // Peak of the mix over what the null device mixed since the last call.
    float MixPeak() {
        float peak = 0;
        for (float s : audio.nullDevice()->TakeCaptured()) peak = std::max(peak, std::abs(s));
        return peak;
    }

    // Every usage total in the database file, by path ("2024-3-7/brands/testbrand/secondsSpent").
    std::map<std::string, int64_t> Totals() {
        std::map<std::string, int64_t> out;
        EXPECT_TRUE(PumpUntil([] { return app::UsageDatabase::PendingCount() == 0; }));
        const fs::path file = data / engine::LocalRealtimeDatabase::kFileName;
        if (!fs::exists(file)) return out;
        auto tree = engine::LocalRealtimeDatabase::ReadTree(file, {});
        EXPECT_TRUE(tree.ok()) << tree.error();
        if (!tree.ok()) return out;
        for (const auto& entry : *tree) out[engine::RealtimeDatabaseKeys::JoinPath(entry.keys)] = entry.value;
        return out;
    }

    tumstest::TempDir tmp{"tums-video-app"};
    fs::path data;
    fs::path store;
    std::shared_ptr<engine::LocalRealtimeDatabase> database;
    engine::AudioEngine audio;
    bool keepSound = false;
    std::vector<std::string> requestedScenes;
    StoreServer http;  // last: stopped first
};

}  // namespace videotest
