/*
 * Runs jobs on background threads fed from one locked queue. Submit adds a job and starts the
 * threads when there are none, Run takes jobs until a shutdown finds the queue empty, and mutex_
 * guards the queue, the thread list and the stop flag.
 */
#include "engine/net/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int threadCount) : threadCount_(std::max(1, threadCount)) {}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.empty()) {
            stopping_ = false;
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
        }
    }
    wake_.notify_one();
}

void WorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    // The joins happen outside the lock, because each thread needs mutex_ to take its remaining
    // jobs and leave.
    for (auto& t : threads) t.join();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to finish
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace engine
