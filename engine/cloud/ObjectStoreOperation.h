#pragma once
// ObjectStoreOperation<T>: the pending outcome of one object-store call (a listing, an upload,
// a credentials fetch). Callers poll isDone() — a routine can `co_await` the shared_ptr — or
// register OnComplete callbacks.
// Thread: main thread only. Operations backed by web requests complete inside
// WebRequestManager::Poll; callbacks run there, in the order they were added. A callback added
// after completion runs at once, inside OnComplete.
// Ownership: always held by std::shared_ptr (Create). The operation owns its in-flight work
// (KeepAlive): dropping the last reference before it is done cancels that work, so keep a
// reference until isDone().
// Outcome: ok() with a value, or an ObjectStoreError. An HTTP answer of any status is a value
// (its status is part of the result); errors are transport failures and answers we could not
// read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ObjectStoreErrorKind {
    Network,  // no answer: connection refused, name lookup, reset, time-out
    Service,  // an answer we could not use: unreadable body, refused credentials, bad settings
};

struct ObjectStoreError {
    ObjectStoreErrorKind kind = ObjectStoreErrorKind::Service;
    std::string message;
};

template <typename T>
class ObjectStoreOperation : public std::enable_shared_from_this<ObjectStoreOperation<T>> {
    struct Token {};

public:
    using Callback = std::function<void(const ObjectStoreOperation&)>;

    explicit ObjectStoreOperation(Token) {}
    static std::shared_ptr<ObjectStoreOperation> Create() { return std::make_shared<ObjectStoreOperation>(Token{}); }
    static std::shared_ptr<ObjectStoreOperation> Completed(T value) {
        auto op = Create();
        op->Complete(std::move(value));
        return op;
    }
    static std::shared_ptr<ObjectStoreOperation> Failed(ObjectStoreError error) {
        auto op = Create();
        op->Fail(std::move(error));
        return op;
    }

    bool isDone() const { return done_; }
    bool ok() const { return done_ && value_.has_value(); }
    // Valid once ok().
    const T& value() const { return *value_; }
    // Valid once done and not ok().
    const ObjectStoreError& error() const { return error_; }

    void OnComplete(Callback callback) {
        if (!callback) return;
        if (done_) {
            callback(*this);
            return;
        }
        callbacks_.push_back(std::move(callback));
    }

    // Producer side. The first outcome wins; later calls are ignored.
    void Complete(T value) {
        if (done_) return;
        value_ = std::move(value);
        Finish();
    }
    void Fail(ObjectStoreError error) {
        if (done_) return;
        error_ = std::move(error);
        Finish();
    }
    // Work the operation owns until it is done (the web request in flight).
    void KeepAlive(std::shared_ptr<void> work) { work_ = std::move(work); }

private:
    void Finish() {
        // A callback may drop the caller's last reference; stay alive until all have run.
        auto self = this->weak_from_this().lock();
        done_ = true;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& callback : callbacks) callback(*this);
        work_.reset();
    }

    bool done_ = false;
    std::optional<T> value_;
    ObjectStoreError error_;
    std::vector<Callback> callbacks_;
    std::shared_ptr<void> work_;
};

}  // namespace engine
