#pragma once
// WorkerPool: a few background threads for the network layer's slow finishing work (decoding a
// downloaded picture, fsync'ing a downloaded file), so none of it runs inside a frame.
// Thread: Submit may be called from any thread; jobs run on the pool's threads in FIFO order.
// Ownership: the pool owns its threads; Shutdown (or destruction) runs the queued jobs and joins.
// Limits: jobs must not capture objects the main thread may destroy; they hand results back
// through shared state that the main thread polls.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads start on the first Submit, so a program that never downloads pays nothing.
    void Submit(std::function<void()> job);
    // Finishes the queued jobs and joins the threads; a later Submit starts them again.
    void Shutdown();

private:
    void Run();

    int threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
