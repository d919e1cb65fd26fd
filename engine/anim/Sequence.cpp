/*
 * Plays child tweens and callbacks from one timeline. Placing an item records its start, stretches
 * the duration to cover it and moves the point where Join places. While playing, Apply turns
 * progress into a timeline position and seeks the children to their local times, walking forwards
 * or backwards depending on the last position written. BeforeLoopRestart readies the items for
 * another pass, and OnDeactivated ends the children together with the sequence.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::make_shared<Sequence>(PrivateTag{});
    Launch(s);
    return s;
}

// Starts with no duration; each placed item extends it.
Sequence::Sequence(PrivateTag) : Tween(0.0f) { SetInitialEase(Ease::Linear); }

std::shared_ptr<Sequence> Sequence::self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

// Takes over a tween only while it is active, unstarted and without a parent; otherwise it warns
// and leaves the timeline as it was. The sequence is returned either way, so a chain of calls goes
// on.
std::shared_ptr<Sequence> Sequence::Place(double at, const TweenPtr& tween) {
    if (!tween || tween.get() == this || !tween->active_) {
        Debug::LogWarning("Sequence: nothing to place (no tween, an ended tween, or the sequence itself)");
        return self();
    }
    if (tween->parent_ || tween->started_ || tween->total_ > 0) {
        Debug::LogWarning("Sequence: a tween that already started or belongs to a sequence cannot be placed");
        return self();
    }
    tween->parent_ = this;  // the manager lets go of it on its next step
    double length = tween->TotalDuration();
    // An infinite length would make the sequence's own duration infinite, so the loops are cut to
    // one and the length is measured again.
    if (std::isinf(length)) {
        Debug::LogWarning("Sequence: an endless tween plays one loop inside a sequence");
        tween->loops_ = 1;
        length = tween->TotalDuration();
    }
    Item item;
    item.start = std::max(0.0, at);
    item.length = length;
    item.tween = tween;
    items_.push_back(std::move(item));
    lastStart_ = std::max(0.0, at);
    // The duration only grows: a 0.2 s tween inserted at 0.1 into a 1 s sequence leaves it at 1 s.
    SetDurationValue(static_cast<float>(std::max<double>(duration_, lastStart_ + length)));
    return self();
}

std::shared_ptr<Sequence> Sequence::Append(const TweenPtr& tween) { return Place(duration_, tween); }
std::shared_ptr<Sequence> Sequence::Join(const TweenPtr& tween) { return Place(lastStart_, tween); }
std::shared_ptr<Sequence> Sequence::Insert(float atSeconds, const TweenPtr& tween) { return Place(atSeconds, tween); }

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    lastStart_ = duration_;
    SetDurationValue(duration_ + std::max(0.0f, seconds));
    return self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback fn) { return InsertCallback(duration_, std::move(fn)); }

// A callback has no length, so it extends the timeline only when its time lies past the current
// end.
std::shared_ptr<Sequence> Sequence::InsertCallback(float atSeconds, Callback fn) {
    const float at = std::max(0.0f, atSeconds);
    Item item;
    item.start = at;
    item.callback = std::move(fn);
    items_.push_back(std::move(item));
    lastStart_ = at;
    SetDurationValue(std::max(duration_, at));
    return self();
}

// The target is checked before the seek, so a child whose target is gone is stopped instead of
// reading or writing through it.
void Sequence::SeekChild(Tween& child, double local) {
    if (!child.IsTargetAlive()) {
        child.StopSilently();
        return;
    }
    child.Seek(local);
}

void Sequence::Apply(float p, int /*loopIndex*/) {
    const double tau = static_cast<double>(p) * duration_;
    auto self = shared_from_this();  // a callback may drop the last handle
    // Forward or standing still. The epsilon keeps rounding from missing an item that starts right
    // at this position.
    if (tau + kTimeEpsilon >= position_) {
        position_ = tau;
        // Index walk: a callback may place more items.
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
            if (tau + kTimeEpsilon < items_[i].start) continue;
            if (items_[i].tween) {
                // Holds the child by its own pointer, since code run by the seek may add items and
                // reallocate items_.
                TweenPtr child = items_[i].tween;
                // A finished child is held at its full length: one that starts at 0.2 and lasts
                // 0.2 gets 0.1 at time 0.3 and 0.2 from 0.4 on. Items are visited in placing
                // order, so of two that write the same value the later placed wins.
                SeekChild(*child, std::min(tau - items_[i].start, items_[i].length));
            } else if (!items_[i].fired) {
                // Marked before the call and called through a copy, so a callback that re-enters
                // or adds items neither fires twice nor loses its own storage.
                items_[i].fired = true;
                Callback fn = items_[i].callback;
                if (fn) fn();
            }
        }
        return;
    }
    position_ = tau;
    // Backwards, the last placed goes first, so where two children share a value the earlier one
    // writes last and its value stands. Children that never started are skipped, since they have
    // no start value to return to.
    for (size_t i = items_.size(); i-- > 0;) {
        if (!items_[i].tween || !items_[i].tween->started_) continue;
        TweenPtr child = items_[i].tween;
        SeekChild(*child, std::clamp(tau - items_[i].start, 0.0, items_[i].length));
    }
}

// Rewinds the children last first, so a value shared by several ends at the start value of the
// earliest placed. Setting position_ to 0 makes the next Apply take the forward branch, the only
// one that fires callbacks.
void Sequence::BeforeLoopRestart() {
    for (auto& item : items_) item.fired = false;
    if (loopType_ == LoopType::Yoyo) return;  // the next loop runs back from where this one ended
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->Rewind();
    position_ = 0;
}

void Sequence::OnDeactivated(bool runKill) {
    // Works on a copy, which keeps the children alive and the walk valid if a kill callback
    // changes items_.
    auto items = items_;
    for (auto& item : items)
        if (item.tween) {
            if (runKill)
                item.tween->Deactivate(true);
            else
                item.tween->StopSilently();
        }
}

}  // namespace engine
