#pragma once
// The downloads' and video cache's test bed: a headless engine whose frames poll the web
// requests, a fresh private data directory, and a real HTTP server on loopback that serves the
// store's files under "/store/" — whole, announced by HEAD, cut off halfway (the connection
// drops), held back at a gate halfway, or missing (404). Every request is recorded in order.
// Media bodies are real: the small clips of the engine's video tests and a generated WAV tone;
// a pattern body stands for a file that is no media at all (a junk answer).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/video/VideoTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace downloadtest {

namespace fs = std::filesystem;
using tums::test::HttpConnection;
using tums::test::HttpRequest;
using tums::test::LoopbackHttpServer;

constexpr uint64_t kMiB = 1u << 20;

// The bytes of a pattern body of `size` (what the server sends for Serve*(key, size)).
inline std::string Pattern(uint64_t size) {
    std::string s(size, '\0');
    for (uint64_t i = 0; i < size; ++i) s[i] = LoopbackHttpServer::PatternByte(i);
    return s;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of one of the video tests' clips ("av.mp4", "big.mp4" (1.7 MB), "text.mp4", ...).
inline std::string Clip(const std::string& name) {
    EXPECT_TRUE(engine::test::TestClips::Get().ok()) << "ffmpeg could not make the test clips";
    return ReadFile(engine::test::TestClips::Get().Path(name));
}

// A mono 16-bit PCM WAV file of `samples` samples of a tone at 22050 Hz.
inline std::string Wav(uint32_t samples) {
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    out += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 8000 : -8000));
    return out;
}

// Every file below `root` (relative paths), temporaries included.
inline std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).string());
    return out;
}

class DownloadTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        ASSERT_TRUE(server.ok());
        data = tmp.path / "data";
        fs::create_directories(data);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Config::Global().Reset();
        engine::Config::Global().Set("content.base_url", server.Url("/store/"));
        engine::Debug::SetQuiet(true);
        app::DataManager::ResetFields();
        app::EventHandler::ClearAll();
        engine::WebRequestManager::SetClock([] { return engine::Time::realtimeD; });
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
    }
    void TearDown() override {
        app::EventHandler::ClearAll();
        tumstest::EngineTest::TearDown();
        engine::WebRequestManager::SetClock({});
        engine::Debug::SetQuiet(false);
        engine::Config::Global().Reset();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        app::DataManager::ResetFields();
    }

    std::string StoreUrl(const std::string& key) const { return server.Url("/store/" + key); }

    // Routes are set before the first request of a test.
    void Route(const std::string& key, LoopbackHttpServer::Handler handler) {
        server.Route("/store/" + key, [this, handler = std::move(handler)](const HttpRequest& r, HttpConnection& c) {
            {
                std::lock_guard lock(requestsMutex);
                requests.push_back(r.method + " " + r.path.substr(7));  // without "/store/"
            }
            handler(r, c);
        });
    }
    // A whole pattern body of `size` bytes; HEAD gets its length (or `announced` when given).
    void Serve(const std::string& key, uint64_t size, int64_t announced = -1) {
        Route(key, [size, announced](const HttpRequest&, HttpConnection& c) {
            if (c.head()) {
                c.SendHead(200, announced >= 0 ? announced : static_cast<long long>(size));
                return;
            }
            if (c.SendHead(200, static_cast<long long>(size))) LoopbackHttpServer::SendPattern(c, 0, size);
        });
    }
    // A whole body; HEAD gets its length (or `announced` when given).
    void ServeBody(const std::string& key, std::string body, int64_t announced = -1) {
        Route(key, [body = std::move(body), announced](const HttpRequest&, HttpConnection& c) {
            if (c.head()) {
                c.SendHead(200, announced >= 0 ? announced : static_cast<long long>(body.size()));
                return;
            }
            if (c.SendHead(200, static_cast<long long>(body.size()))) c.SendAll(body);
        });
    }
    // Sends the first half of `body`, then the rest once the gate `key` opens.
    void ServeGatedBody(const std::string& key, std::string body) {
        Route(key, [this, key, body = std::move(body)](const HttpRequest&, HttpConnection& c) {
            if (!c.SendHead(200, static_cast<long long>(body.size())) || c.head()) return;
            const size_t half = body.size() / 2;
            if (!c.SendAll(body.data(), half)) return;
            if (server.GetGate(key).Wait(server.stopping())) c.SendAll(body.data() + half, body.size() - half);
        });
    }
    void ServeText(const std::string& key, std::string text) {
        Route(key, [text = std::move(text)](const HttpRequest&, HttpConnection& c) { c.Respond(200, text); });
    }
    void ServeMissing(const std::string& key) {
        Route(key, [](const HttpRequest&, HttpConnection& c) { c.Respond(404, "<html>Not Found</html>", "text/html"); });
    }
    // Announces `size` bytes, sends half of them and drops the connection.
    void ServeDropping(const std::string& key, uint64_t size) {
        Route(key, [size](const HttpRequest&, HttpConnection& c) {
            if (c.SendHead(200, static_cast<long long>(size)) && !c.head()) LoopbackHttpServer::SendPattern(c, 0, size / 2);
        });
    }
    // Sends half of `size` bytes, then the rest once the gate `key` opens.
    void ServeGated(const std::string& key, uint64_t size) {
        Route(key, [this, key, size](const HttpRequest&, HttpConnection& c) {
            if (!c.SendHead(200, static_cast<long long>(size)) || c.head()) return;
            if (!LoopbackHttpServer::SendPattern(c, 0, size / 2)) return;
            if (server.GetGate(key).Wait(server.stopping())) LoopbackHttpServer::SendPattern(c, size / 2, size - size / 2);
        });
    }
    void Open(const std::string& key) { server.GetGate(key).Open(); }

    std::vector<std::string> Requests() {
        std::lock_guard lock(requestsMutex);
        return requests;
    }

    // Frames until done() holds, letting real time pass for the loopback peer; false after
    // `seconds` of real time.
    template <typename Predicate>
    bool PumpUntil(Predicate done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    tumstest::TempDir tmp;
    fs::path data;
    std::mutex requestsMutex;
    std::vector<std::string> requests;  // "GET Videos/swedish/a.mp4", in arrival order
    LoopbackHttpServer server;          // last: stopped before what its handlers use
};

}  // namespace downloadtest
