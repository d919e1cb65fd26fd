#pragma once
// The catalog loader's and the connectivity checker's test bed: a headless engine whose frames
// poll the web requests (the engine clock is the fixed-step clock), a fresh data directory and
// preference store, a local content store in a temp folder that the `content.*` settings point
// at, a counter of OnReloadScroller, and a tiny HTTP server on loopback that answers every
// request with one canned answer (or never answers).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace loadertest {

namespace fs = std::filesystem;

// Answers every request on 127.0.0.1 with `status` and `body`, or, when `hang` is set, reads
// the request and never answers (the connection stays open until the server stops).
class LoopbackHttpServer {
public:
    LoopbackHttpServer(int status, std::string body, bool hang = false, bool hold = false)
        : status_(status), body_(std::move(body)), hang_(hang), hold_(hold) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int c : open_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Lets a server made with `hold` answer the requests it holds back.
    void Release() { hold_ = false; }
    size_t requestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requestLines() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 20) <= 0) continue;
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request.substr(0, request.find("\r\n")));
            }
            if (hang_) {
                open_.push_back(client);
                continue;
            }
            while (hold_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::string answer = "HTTP/1.1 " + std::to_string(status_) + " Canned\r\nContent-Type: application/xml\r\n"
                                       "Content-Length: " + std::to_string(body_.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body_;
            size_t sent = 0;
            while (sent < answer.size()) {
                const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }

    int status_;
    std::string body_;
    bool hang_;
    std::atomic<bool> hold_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> open_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

// A port on loopback that nothing listens on (connections are refused).
inline int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

class LoaderTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        data = tmp.path / "data";
        store = tmp.path / "store";
        fs::create_directories(data);
        fs::create_directories(store);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::Debug::SetQuiet(true);
        app::DataManager::ResetFields();
        app::EventHandler::ClearAll();
        UseLocalStore(store);
        engine::WebRequestManager::SetClock([] { return engine::Time::realtimeD; });
        eng().AddSystem(engine::Engine::Phase::BeginFrame, [] { engine::WebRequestManager::Poll(); }, -40);
        app::EventHandler::onReloadScroller.Subscribe(nullptr, "count", [this] { ++reloads; });
        app::EventHandler::onDescriptionDowloaded.Subscribe(
            nullptr, "keep", [this](const std::vector<std::string>& entries) { descriptions.push_back(entries); });
    }
    void TearDown() override {
        app::EventHandler::ClearAll();
        tumstest::EngineTest::TearDown();
        engine::WebRequestManager::SetClock({});
        engine::Reachability::SetForcedOffline(false);
        engine::Debug::SetQuiet(false);
        engine::Config::Global().Reset();
        engine::Locale::Reset();
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        app::DataManager::ResetFields();
    }

    static void UseLocalStore(const fs::path& dir) {
        auto& config = engine::Config::Global();
        config.Set("content.store", "local");
        config.Set("content.local_dir", dir.string());
        config.Set("content.base_url", "file://" + dir.string() + "/");
    }
    // The S3 store at a loopback endpoint with fixed keys.
    static void UseS3Store(const std::string& endpoint, const std::string& bucket = "tums-content") {
        auto& config = engine::Config::Global();
        config.Set("content.store", "s3");
        config.Set("content.bucket", bucket);
        config.Set("content.s3_endpoint", endpoint);
        config.Set("content.access_key", "AKIDTESTLOADER");
        config.Set("content.secret_key", "test-loader-secret");
        config.Set("content.base_url", endpoint + "/" + bucket + "/");
    }

    void WriteStoreFile(const std::string& key, const std::string& content = "x") {
        const fs::path file = store / key;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // A loader made as a scene builder would: its settings are read from the settings now.
    app::AWSHandler* MakeLoader(const std::string& name = "AWSHandler") {
        return engine::GameObject::Create(name)->AddComponent<app::AWSHandler>();
    }
    app::NetworkChecker* MakeChecker() {
        auto* root = engine::Instantiate(app::NetworkChecker::Template);
        auto* checker = root->GetComponent<app::NetworkChecker>();
        checker->pingAddress = "127.0.0.1";  // loopback always answers (a refused connect counts)
        return checker;
    }

    // Frames until done() holds, letting real time pass for loopback peers; false after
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
    fs::path store;
    int reloads = 0;
    std::vector<std::vector<std::string>> descriptions;
};

}  // namespace loadertest
