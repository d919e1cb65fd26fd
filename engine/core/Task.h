#pragma once
// Task<T>: the outcome of an asynchronous job (a catalog listing, an upload) — a value, or an
// Error — shared between the job that completes it and whoever waits for it.
//
//   Task<int> Count() {
//       Task<int> task;
//       op->OnComplete([task](auto& o) mutable { task.Complete(int(o.value().size())); });
//       return task;                       // the caller keeps or drops it; the job goes on
//   }
//   co_await task;                         // a routine waits for it (isDone())
//   task.Then([](const Task<int>& t) { ... t.value() ... });
//
// - Copies share one state; the producer's copy keeps the state alive, so dropping the
//   caller's copy never cancels the job.
// - The first outcome wins; later Complete/Fail calls are ignored.
// - Continuations run where the producer completes the task, in the order they were added; one
//   added after completion runs at once, inside Then. Our producers complete on the main
//   thread (inside WebRequestManager::Poll, or before the call returns when the answer is at
//   hand), so continuations run there too.
// Thread: main thread only (no locking).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

template <typename T = void>
class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    using Continuation = std::function<void(const Task&)>;

    Task() : state_(std::make_shared<State>()) {}

    static Task FromValue(Stored value = {})
        requires(!std::is_void_v<T>)
    {
        Task task;
        task.Complete(std::move(value));
        return task;
    }
    static Task Done()
        requires std::is_void_v<T>
    {
        Task task;
        task.Complete();
        return task;
    }
    static Task FromError(Error error) {
        Task task;
        task.Fail(std::move(error));
        return task;
    }

    bool isDone() const { return state_->outcome.has_value(); }
    bool ok() const { return isDone() && state_->outcome->index() == 0; }
    bool failed() const { return isDone() && state_->outcome->index() == 1; }
    // Valid once ok().
    const Stored& value() const { return std::get<0>(*state_->outcome); }
    // Valid once failed().
    const std::string& error() const { return std::get<1>(*state_->outcome).message; }

    void Complete(Stored value = {}) { Finish(Outcome(std::in_place_index<0>, std::move(value))); }
    void Fail(Error error) { Finish(Outcome(std::in_place_index<1>, std::move(error))); }

    void Then(Continuation continuation) {
        if (!continuation) return;
        if (isDone()) {
            continuation(*this);
            return;
        }
        state_->continuations.push_back(std::move(continuation));
    }

    // Whether two handles share one state.
    bool operator==(const Task& other) const { return state_ == other.state_; }

private:
    using Outcome = std::variant<Stored, Error>;
    struct State {
        std::optional<Outcome> outcome;
        std::vector<Continuation> continuations;
    };

    void Finish(Outcome outcome) {
        if (isDone()) return;
        state_->outcome = std::move(outcome);
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        const Task self = *this;  // a continuation may drop the handle it was reached through
        for (auto& continuation : continuations) continuation(self);
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
