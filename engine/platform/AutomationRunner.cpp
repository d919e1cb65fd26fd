#include "engine/platform/AutomationRunner.h"

#include <mutex>

#include "engine/assets/ImageCompare.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

struct AutomationRunner::LogBuffer {
    std::mutex mutex;
    std::vector<std::string> lines;
    // Index of the first line that expect-log has not consumed yet.
    size_t cursor = 0;
};

AutomationRunner::AutomationRunner(AutomationScript script, AutomationHooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)), log_(std::make_shared<LogBuffer>()) {
    // The listener holds only a weak pointer, so a call that arrives after the buffer is gone does
    // nothing.
    std::weak_ptr<LogBuffer> weak = log_;
    logListener_ = Debug::AddListener([weak](LogLevel, const std::string& line) {
        if (auto buf = weak.lock()) {
            std::lock_guard lock(buf->mutex);
            buf->lines.push_back(line);
        }
    });
}

AutomationRunner::~AutomationRunner() {
    Debug::RemoveListener(logListener_);
    // The system's callback captures this, so it must be removed before the runner goes. engine_
    // is used only while it is still the current engine, since the pointer may outlive the object.
    if (engine_ && Engine::Get() == engine_) engine_->RemoveSystem(systemId_);
}

void AutomationRunner::Attach(Engine& engine, int order) {
    engine_ = &engine;
    systemId_ = engine.AddSystem(Engine::Phase::BeginFrame, [this] { Tick(); }, order);
}

Vector2 AutomationRunner::ToScreen(float x, float yTopDown) const {
    // Scripts count y from the top, Input from the bottom: on a screen 1080 high, y 80 becomes
    // 1000.
    return {x, static_cast<float>(Screen::height) - yTopDown};
}

void AutomationRunner::Finish(int code) {
    if (finished_) return;
    finished_ = true;
    exitCode_ = code;
    if (engine_) engine_->Quit();
}

AutomationRunner::Step AutomationRunner::Fail(const ScriptCommand& c, const std::string& why) {
    Debug::LogError("Script failed at line " + std::to_string(c.line) + " (" + c.source + "): " + why);
    Finish(1);
    // Wait makes Tick return, and with finished_ set no later Tick runs a command.
    return Step::Wait;
}

AutomationRunner::Step AutomationRunner::WaitOrFail(const ScriptCommand& c, const std::string& why) {
    if (Time::realtimeD - started_ + kTimeEpsilon < c.seconds) return Step::Wait;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedWall_).count();
    if (hooks_.backgroundBusy && wall < c.seconds && hooks_.backgroundBusy()) return Step::Wait;
    return Fail(c, why);
}

GameObject* AutomationRunner::FindObject(const std::string& name, int occurrence) const {
    GameObject* found = nullptr;
    int seen = 0;
    World::Get().ForEachLive([&](GameObject* go) {
        // The && counts an object only when its name matches, so NAME#2 picks the second live
        // object of that name.
        if (go->name() == name && ++seen == occurrence) {
            found = go;
            return false;
        }
        return true;
    });
    // A name with a slash that matched no object's own name is tried through GameObject::Find, for
    // the first occurrence only.
    if (!found && occurrence == 1 && name.find('/') != std::string::npos) found = GameObject::Find(name);
    return found;
}

void AutomationRunner::Tick() {
    if (finished_) return;
    if (yieldNext_) {
        yieldNext_ = false;
        return;
    }
    const auto& cmds = script_.commands();
    while (!finished_) {
        if (pc_ >= cmds.size()) {
            Debug::Log("Script finished");
            Finish(0);
            return;
        }
        if (started_ < 0) {
            started_ = Time::realtimeD;
            startedWall_ = std::chrono::steady_clock::now();
        }
        Step step = Execute(cmds[pc_]);
        if (step == Step::Wait) return;
        ++pc_;
        phase_ = 0;
        started_ = -1;
        if (step == Step::NextFrame) return;
    }
}

AutomationRunner::Step AutomationRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::TapName:
        case K::TapPoint: {
            if (phase_ == 0) {
                if (c.kind == K::TapPoint) {
                    point_ = ToScreen(c.x1, c.y1);
                } else {
                    GameObject* go = FindObject(c.text, c.occurrence);
                    std::optional<Vector2> p = go && hooks_.locate ? hooks_.locate(go) : std::nullopt;
                    if (!p) return WaitOrFail(c, "no active object named '" + c.text + "' to tap");
                    if (hooks_.tapMiss)
                        if (auto why = hooks_.tapMiss(go, *p); why)
                            return Fail(c, "cannot tap '" + c.text + "': " + *why);
                    point_ = *p;
                }
                Input::FeedTouchDown(0, point_);
                phase_ = 1;
                return Step::Wait;
            }
            Input::FeedTouchUp(0, point_);
            return Step::NextFrame;
        }
        case K::Press:
            Input::FeedTouchDown(0, ToScreen(c.x1, c.y1));
            return Step::NextFrame;
        case K::Release:
            Input::FeedTouchUp(0, ToScreen(c.x1, c.y1));
            return Step::NextFrame;
        case K::Drag:
        case K::DragName: {
            if (phase_ == 0 && c.kind == K::DragName) {
                GameObject* go = FindObject(c.text, c.occurrence);
                std::optional<Vector2> p = go && hooks_.locate ? hooks_.locate(go) : std::nullopt;
                if (!p) return WaitOrFail(c, "no active object named '" + c.text + "' to drag");
                if (hooks_.tapMiss)
                    if (auto why = hooks_.tapMiss(go, *p); why) return Fail(c, "cannot drag '" + c.text + "': " + *why);
                dragFrom_ = *p;
            } else if (phase_ == 0) {
                dragFrom_ = ToScreen(c.x1, c.y1);
            }
            Vector2 a = dragFrom_, b = ToScreen(c.x2, c.y2);
            if (phase_ == 0) {
                Input::FeedTouchDown(0, a);
                phase_ = 1;
                return Step::Wait;
            }
            if (phase_ == 2) {
                Input::FeedTouchUp(0, b);
                return Step::NextFrame;
            }
            double t = c.seconds > 0 ? (Time::realtimeD - started_) / c.seconds : 1.0;
            if (t >= 1.0 - kTimeEpsilon) {
                Input::FeedTouchMove(0, b);
                phase_ = 2;
            } else {
                Input::FeedTouchMove(0, Vector2::LerpUnclamped(a, b, static_cast<float>(t)));
            }
            return Step::Wait;
        }
        case K::Key: {
            KeyCode key = KeyCodeFromName(c.text);
            if (key == KeyCode::None) return Fail(c, "unknown key '" + c.text + "'");
            if (phase_ == 0) {
                Input::FeedKey(key, true);
                phase_ = 1;
                return Step::Wait;
            }
            Input::FeedKey(key, false);
            return Step::NextFrame;
        }
        case K::Type:
            Input::FeedText(c.text);
            return Step::NextFrame;
        case K::Wait:
            return Time::realtimeD - started_ + kTimeEpsilon >= c.seconds ? Step::Next : Step::Wait;
        case K::WaitScene:
            if (SceneManager::GetActiveScene().name() == c.text) return Step::Next;
            return WaitOrFail(c, "scene is '" + SceneManager::GetActiveScene().name() + "', not '" + c.text + "'");
        case K::ExpectLog: {
            std::lock_guard lock(log_->mutex);
            for (size_t i = log_->cursor; i < log_->lines.size(); ++i)
                if (log_->lines[i].find(c.text) != std::string::npos) {
                    log_->cursor = i + 1;
                    return Step::Next;
                }
        }
            return WaitOrFail(c, "no log line with '" + c.text + "'");
        case K::ExpectObject:
            if (FindObject(c.text, c.occurrence)) return Step::Next;
            return WaitOrFail(c, "no active object named '" + c.text + "'");
        case K::ExpectText: {
            GameObject* go = FindObject(c.text, c.occurrence);
            std::optional<std::string> shown = go && hooks_.textOf ? hooks_.textOf(go) : std::nullopt;
            if (shown && shown->find(c.text2) != std::string::npos) return Step::Next;
            return WaitOrFail(c, "'" + c.text + "' shows '" + shown.value_or("<no text>") + "', not '" + c.text2 + "'");
        }
        case K::Screenshot:
            if (!hooks_.screenshot || !hooks_.screenshot(c.text)) return Fail(c, "could not write screenshot " + c.text);
            Debug::Log("Screenshot saved: " + c.text);
            return Step::Next;
        case K::CompareScreenshots: {
            constexpr int kNoiseThreshold = 24;
            auto diff = ComparePictureFiles(c.text, c.text2, kNoiseThreshold);
            if (!diff) return Fail(c, "cannot compare screenshots: " + diff.error());
            const std::string measured = std::to_string(diff->differingPercent) + " % of the pixels differ (largest " +
                                         std::to_string(diff->largestDelta) + ")";
            if (diff->differingPercent > c.seconds) return Fail(c, "screenshots differ: " + measured);
            Debug::Log("Screenshots match: " + measured);
            return Step::Next;
        }
        case K::Offline:
            if (hooks_.setOffline) hooks_.setOffline(c.text == "on");
            return Step::Next;
        case K::Pause:
            if (engine_) engine_->SetPaused(true);
            return Step::Next;
        case K::Resume:
            if (engine_) engine_->SetPaused(false);
            return Step::Next;
        case K::Quit:
            Debug::Log("Script finished");
            Finish(0);
            return Step::Wait;
    }
    return Step::Next;
}

}  // namespace engine
