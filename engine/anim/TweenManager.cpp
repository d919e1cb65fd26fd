/*
 * Keeps the list of running tweens and advances it once per frame, when the Engine hook calls
 * Update. Tweens join through Add and are swept out at the end of Update, once inactive or owned
 * by a sequence. A kill between sweeps just marks the tween, so the queries and bulk actions skip
 * inactive and parented entries themselves.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Sequence.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager()
    : hook_(Engine::Phase::Render, kSystemOrder, [this] { Update(); }, [this] { DropAll(); }) {}

void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    hook_.Ensure();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    // Tweens added by callbacks during the walk join at the end and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copied handle, not a reference: a callback that adds a tween can reallocate the vector
        // in the middle of this step.
        TweenPtr t = tweens_[i];
        if (!t->parent_) t->ManagerStep();
    }
    // Removal waits for the end of the walk so that the indices stay valid.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->parent_; });
}

template <typename Pred, typename Act>
int TweenManager::ForEachActive(Pred pred, Act act) {
    // A copy: completing a tween runs callbacks that may add or kill tweens.
    std::vector<TweenPtr> snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot) {
        // Tested right before acting, because acting on an earlier tween may have ended this one.
        if (!t->active_ || t->parent_ || !pred(*t)) continue;
        act(*t);
        ++n;
    }
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Tweens without a target store null, so a null argument would match all of them.
    if (!target) return 0;
    return ForEachActive([target](const Tween& t) { return t.target_ == target; },
                         [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    // Endless tweens are filtered out here to keep them out of the count, as Complete does nothing
    // to them.
    return ForEachActive([target](const Tween& t) { return t.target_ == target && t.loops_ >= 0; },
                         [](Tween& t) { t.Complete(); });
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEachActive([id](const Tween& t) { return t.id_ == id; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachActive([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::PauseTarget(const Object* target) {
    return ForEachActive([target](const Tween& t) { return target && t.target_ == target; },
                         [](Tween& t) { t.Pause(); });
}

int TweenManager::PlayTarget(const Object* target) {
    return ForEachActive([target](const Tween& t) { return target && t.target_ == target; },
                         [](Tween& t) { t.Play(); });
}

bool TweenManager::IsTweening(const Object* target) const {
    // A tween whose target was destroyed stays active until its next step, so the target's life is
    // asked as well.
    for (auto& t : tweens_)
        if (t->active_ && !t->parent_ && t->target_ == target && t->IsTargetAlive()) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->active_ && !t->parent_) ++n;
    return n;
}

std::vector<TweenPtr> TweenManager::TweensOf(const Object* target) const {
    std::vector<TweenPtr> out;
    for (auto& t : tweens_)
        if (t->active_ && !t->parent_ && t->target_ == target) out.push_back(t);
    return out;
}

void TweenManager::DropAll() {
    // The Engine is gone and so are the objects: stop everything without touching targets.
    auto all = std::move(tweens_);
    tweens_.clear();
    // Walks the local list, since releasing callbacks destroys their captures, and code run by
    // that may change tweens_.
    for (auto& t : all) t->StopSilently();
}

int DOKill(const Object* target, bool complete) { return TweenManager::Get().Kill(target, complete); }
int DOComplete(const Object* target) { return TweenManager::Get().Complete(target); }

}  // namespace engine
