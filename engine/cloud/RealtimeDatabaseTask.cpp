#include "engine/cloud/RealtimeDatabaseTask.h"

namespace engine {

void RealtimeDatabaseTask::SetOnComplete(CompleteCallback onComplete) {
    if (done_) {
        if (onComplete) onComplete(*this);
        return;
    }
    onComplete_ = std::move(onComplete);
}

void RealtimeDatabaseTask::Complete(Result<std::optional<int64_t>> outcome, int attempts) {
    if (done_) return;
    done_ = true;
    --Running();
    attempts_ = attempts;
    if (outcome) {
        value_ = *outcome;
    } else {
        error_ = outcome.error().empty() ? "failed" : outcome.error();
    }
    // Moved out first: the callback may drop the last other reference to this task.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback(*this);
}

}  // namespace engine
