#pragma once
// WebRequestManager: the one curl multi handle behind every WebRequest, advanced by Poll().
// Thread: main thread only. The frame loop calls Poll() once per frame; it never blocks: it
// starts queued requests, runs curl_multi_perform and file:// reads while bytes keep moving and
// the poll budget (default 2 ms) lasts, reads finished transfers, checks time-outs, collects
// finished worker jobs and runs the completion callbacks. Pings (engine/net/Ping.h) are advanced
// here too. A transfer that would run past the budget is paused from its write callback (curl
// keeps the chunk) and resumed in the next Poll, so a fast download cannot stretch one frame;
// each transfer still gets at least one chunk per Poll. Queued requests start at most 8 per
// Poll (in the order they were sent) and curl keeps at most 32 connections, since opening a
// connection costs the kernel tens of microseconds and a burst of a hundred would stall a frame.
// Ownership: a process-wide singleton, created on first use and never destroyed (requests held
// in static objects may outlive any ordered teardown); Shutdown() releases curl and the workers.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class WebRequest;
class WorkerPool;

class WebRequestManager {
public:
    static void Poll();

    // The engine clock in seconds, for callers that want engine time next to the network's (an
    // empty function restores the steady clock). Time-outs of requests, stalls and pings never
    // use it: they run on RealNow() in every mode, so a headless run's fixed-step clock cannot
    // time out a transfer that is still well within its real time.
    static void SetClock(std::function<double()> clock);
    static double Now();      // the engine clock
    static double RealNow();  // the steady clock, in seconds: what time-outs are measured on
    // How long one Poll may keep moving bytes before it returns (seconds).
    static void SetPollBudget(double seconds);

    // Requests sent and not yet finished and notified.
    static size_t ActiveRequestCount();
    // Aborts every request, joins the worker threads and frees curl. Safe to call again; the
    // manager starts afresh on the next Send.
    static void Shutdown();

    // The few worker threads that download handlers hand their slow finishing work to.
    static WorkerPool& Workers();

private:
    friend class WebRequest;
    static void* Multi();  // CURLM*
    static void Register(std::weak_ptr<WebRequest> request);
    // Frees a request's curl transfer now, or at a safe point when inside Poll (a callback may
    // abort or release a request while curl is still working on it).
    static void Retire(std::shared_ptr<void> transport);
    static void CountBytes(size_t count);
    // True when this Poll's budget is spent and `lastPoll` already got a chunk in this Poll;
    // marks `lastPoll` with this Poll otherwise.
    static bool OverBudget(uint64_t& lastPoll);
};

}  // namespace engine
