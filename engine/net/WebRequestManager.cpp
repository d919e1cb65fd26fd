#include "engine/net/WebRequestManager.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Ping.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WorkerPool.h"

namespace engine {

namespace {

// Opening a connection costs tens of microseconds of kernel work; a burst of a hundred in one
// frame would stall it, so queued requests start a few per Poll and curl keeps a bounded pool.
constexpr int kStartsPerPoll = 8;
constexpr long kMaxConnections = 32;

struct ManagerState {
    CURLM* multi = nullptr;
    bool curlReady = false;
    std::vector<std::weak_ptr<WebRequest>> requests;
    std::vector<std::shared_ptr<void>> graveyard;
    bool insidePoll = false;
    std::function<double()> clock;
    double budget = 0.002;
    uint64_t bytesMoved = 0;
    uint64_t pollSerial = 0;
    double deadline = 0;
    std::unique_ptr<WorkerPool> pool;
};

// Never destroyed: a request held by some static object may be released after main returns.
ManagerState& State() {
    static ManagerState& state = *new ManagerState();
    return state;
}

}  // namespace

double WebRequestManager::RealNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double WebRequestManager::Now() {
    auto& s = State();
    return s.clock ? s.clock() : RealNow();
}

void WebRequestManager::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

void WebRequestManager::SetPollBudget(double seconds) { State().budget = std::max(0.0, seconds); }

size_t WebRequestManager::ActiveRequestCount() {
    const auto& requests = State().requests;
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& w) { return !w.expired(); }));
}

void* WebRequestManager::Multi() {
    auto& s = State();
    if (!s.multi) {
        if (!s.curlReady) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            s.curlReady = true;
        }
        s.multi = curl_multi_init();
        curl_multi_setopt(s.multi, CURLMOPT_MAXCONNECTS, kMaxConnections);
        curl_multi_setopt(s.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    }
    return s.multi;
}

void WebRequestManager::Register(std::weak_ptr<WebRequest> request) { State().requests.push_back(std::move(request)); }

void WebRequestManager::Retire(std::shared_ptr<void> transport) {
    auto& s = State();
    if (s.insidePoll) s.graveyard.push_back(std::move(transport));
    // otherwise it is freed here, as the last reference goes
}

void WebRequestManager::CountBytes(size_t count) { State().bytesMoved += count; }

bool WebRequestManager::OverBudget(uint64_t& lastPoll) {
    auto& s = State();
    if (lastPoll != s.pollSerial) {
        lastPoll = s.pollSerial;
        return false;
    }
    return RealNow() >= s.deadline;
}

WorkerPool& WebRequestManager::Workers() {
    auto& s = State();
    if (!s.pool) {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        s.pool = std::make_unique<WorkerPool>(std::clamp(cores / 2, 2, 4));
    }
    return *s.pool;
}

void WebRequestManager::Poll() {
    auto& s = State();
    if (s.insidePoll) return;  // a callback pumping the loop again must not re-enter curl
    Ping::PollAll();
    if (s.requests.empty()) return;

    std::vector<std::shared_ptr<WebRequest>> live;
    live.reserve(s.requests.size());
    for (const auto& weak : s.requests) {
        if (auto request = weak.lock()) live.push_back(std::move(request));
    }
    s.requests.clear();  // requests sent from callbacks during this Poll gather here
    s.insidePoll = true;

    // Finished transfers, read after curl_multi_perform has returned.
    auto drainFinished = [&s] {
        if (!s.multi) return;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            if (owner) reinterpret_cast<WebRequest*>(owner)->OnCurlDone(msg->data.result);
        }
    };

    ++s.pollSerial;
    s.deadline = RealNow() + s.budget;
    int starts = 0;
    for (const auto& request : live) {
        if (request->queued() && starts++ < kStartsPerPoll) request->StartTransfer();
        request->Resume();
    }
    for (;;) {
        const uint64_t before = s.bytesMoved;
        int running = 0;
        if (s.multi) curl_multi_perform(s.multi, &running);
        for (const auto& request : live) request->StepFile();
        drainFinished();
        s.graveyard.clear();  // outside curl_multi_perform: handles may leave the multi now
        if (s.bytesMoved == before || RealNow() >= s.deadline) break;
    }

    const double realNow = RealNow();
    std::vector<std::weak_ptr<WebRequest>> pending;
    pending.reserve(live.size() + s.requests.size());
    for (const auto& request : live) {
        if (!request->Update(realNow)) pending.push_back(request);
    }
    s.graveyard.clear();
    s.insidePoll = false;
    pending.insert(pending.end(), s.requests.begin(), s.requests.end());
    s.requests = std::move(pending);
    // `live` goes last: requests their owners dropped during this Poll are released here.
}

void WebRequestManager::Shutdown() {
    auto& s = State();
    if (s.insidePoll) {
        Debug::LogWarning("WebRequestManager: Shutdown() inside Poll is ignored");
        return;
    }
    auto requests = std::move(s.requests);
    s.requests.clear();
    for (const auto& weak : requests) {
        if (auto request = weak.lock()) request->Abort();
    }
    s.graveyard.clear();
    if (s.pool) s.pool->Shutdown();
    if (s.multi) {
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

}  // namespace engine
