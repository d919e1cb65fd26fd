#pragma once
// Routine: a resumable routine written as a C++20 coroutine. A component starts one with
// `StartCoroutine(MyRoutine())`; it runs at once up to its first wait, and the engine resumes
// it when the wait is over. Routines belong to their component and stop with it.
//
//   Routine Fade() {
//       co_await WaitForSeconds(0.8f);
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();          // a routine inside a routine: runs to its end first
//       co_await request;          // anything with isDone() (web requests, scene loads)
//   }
//
// When waits resume (the convention tests rely on):
//  - WaitForSeconds(s) begun at time t resumes in the first frame whose Time.time >= t + s
//    (within kTimeEpsilon), in the routine phase after Update and before LateUpdate. A wait
//    never resumes in the frame it began, so WaitForSeconds(0) means "next frame".
//  - WaitForSecondsRealtime uses realtimeSinceStartup the same way.
//  - NextFrame resumes in the next frame's routine phase; WaitUntil checks its condition there,
//    from the next frame on; anything with isDone() is checked the same way.
//  - EndOfFrame resumes after rendering in the same frame (or the next one if it was begun
//    during the end-of-frame phase).
//  - An awaited child routine is driven inside its parent; when it ends the parent goes on at
//    once, in the same step.
// Thread: main thread only.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

template <typename T>
concept HasIsDone = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};
template <typename T>
concept PointsToIsDone = requires(const T& t) {
    { t->isDone() } -> std::convertible_to<bool>;
};

enum class RoutinePhase { Main, EndOfFrame };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, Until, Child };

    struct WaitState {
        WaitKind kind = WaitKind::None;
        double target = 0;
        int frame = 0;
        RoutinePhase phase = RoutinePhase::Main;
        std::function<bool()> predicate;
        Handle child;  // owned: destroyed with the parent
    };

    struct promise_type {
        WaitState wait;
        ~promise_type();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct SimpleAwaiter {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        SimpleAwaiter await_transform(WaitForSeconds w);
        SimpleAwaiter await_transform(WaitForSecondsRealtime w);
        SimpleAwaiter await_transform(NextFrame);
        SimpleAwaiter await_transform(EndOfFrame);
        SimpleAwaiter await_transform(WaitUntil w);
        SimpleAwaiter await_transform(WaitWhile w);

        struct ChildAwaiter {
            promise_type* promise;
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            bool await_suspend(Handle) noexcept;
            void await_resume() noexcept;
        };
        ChildAwaiter await_transform(Routine&& child);

        // Anything with isDone(): an lvalue is watched in place, a temporary is kept by value.
        template <typename T>
            requires HasIsDone<std::remove_cvref_t<T>>
        SimpleAwaiter await_transform(T&& op) {
            if constexpr (std::is_lvalue_reference_v<T>) {
                return Until([&op] { return static_cast<bool>(op.isDone()); });
            } else {
                return Until([v = std::move(op)] { return static_cast<bool>(v.isDone()); });
            }
        }
        template <typename T>
            requires PointsToIsDone<std::remove_cvref_t<T>>
        SimpleAwaiter await_transform(T&& op) {
            return Until([p = op] { return static_cast<bool>(p->isDone()); });
        }

    private:
        SimpleAwaiter Until(std::function<bool()> pred);
        SimpleAwaiter Begin(WaitKind kind, double target = 0);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Resumes the routine if its wait is over (children first). Returns true once it has ended.
    static bool Step(Handle h, RoutinePhase phase);
    // Runs a just-created routine up to its first wait.
    static void RunToFirstWait(Handle h);
    // The phase the engine is in; a wait records it so EndOfFrame knows which frame it means.
    static RoutinePhase currentPhase;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What StartCoroutine returns: identifies a running routine for StopCoroutine, and can itself be
// awaited (`co_await StartCoroutine(...)` waits until that routine has ended).
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool isDone() const;
    explicit operator bool() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

}  // namespace engine
