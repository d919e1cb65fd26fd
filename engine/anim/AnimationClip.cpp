/*
 * Builds key-framed clips and reads values back out of them. The key-adding methods sort by time
 * and move the keys into a new track, where just the vector that fits the channel is filled;
 * events go into a sorted list of their own. The rest relies on that order: length() looks only at
 * last entries, and the Sample overloads find the neighbours of a time by binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    // A stable sort keeps keys of equal time in the order given, which allows a jump: with 0→0,
    // 1→5, 1→9 and 2→9, time 0.5 gives 2.5 and time 1 gives 9.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

template <typename T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

float Mix(float a, float b, float f) { return a + (b - a) * f; }
Vector3 Mix(Vector3 a, Vector3 b, float f) { return Vector3::LerpUnclamped(a, b, f); }
Color Mix(Color a, Color b, float f) {
    return {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f), Mix(a.a, b.a, f)};
}

// Needs sorted keys. With 1→10 and 3→20, t = 1.5 is a fraction of 0.5 / 2 = 0.25 and gives 12.5.
template <typename T>
T Interpolate(const std::vector<Keyframe<T>>& keys, float t) {
    if (keys.empty()) return T{};
    // The two end tests also guard the search: an ordinary t that passes them lies strictly
    // between the first and last time, so the found key and its predecessor both exist.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t; its predecessor is at or before t.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe<T>& k) { return v < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? Mix(a.value, b.value, (t - a.time) / span) : b.value;
}

}  // namespace

AnimationClip::AnimationClip(std::string name) : name_(std::move(name)) {}

AnimationClip& AnimationClip::SetLoop(bool loop) {
    loop_ = loop;
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    length_ = seconds;
    return *this;
}

// The reference points into tracks_ and may dangle once another track is added, so callers fill it
// at once.
AnimationTrack& AnimationClip::NewTrack(AnimationChannel channel, std::string path, std::string property) {
    AnimationTrack& t = tracks_.emplace_back();
    t.channel = channel;
    t.path = std::move(path);
    t.property = std::move(property);
    return t;
}

AnimationClip& AnimationClip::AddPosition(std::string path, std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    NewTrack(AnimationChannel::Position, std::move(path)).vectorKeys = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::AddScale(std::string path, std::vector<Keyframe<Vector3>> keys) {
    SortKeys(keys);
    NewTrack(AnimationChannel::Scale, std::move(path)).vectorKeys = std::move(keys);
    return *this;
}

// Angles are mixed as plain numbers, not the shorter way round: halfway from 350 to 10 the angle
// is 180.
AnimationClip& AnimationClip::AddRotation(std::string path, std::vector<Keyframe<float>> zDegrees) {
    SortKeys(zDegrees);
    NewTrack(AnimationChannel::Rotation, std::move(path)).floatKeys = std::move(zDegrees);
    return *this;
}

AnimationClip& AnimationClip::AddAlpha(std::string path, std::vector<Keyframe<float>> keys) {
    return AddFloat(std::move(path), "alpha", std::move(keys));
}

AnimationClip& AnimationClip::AddFloat(std::string path, std::string property, std::vector<Keyframe<float>> keys) {
    SortKeys(keys);
    NewTrack(AnimationChannel::Float, std::move(path), std::move(property)).floatKeys = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::AddColor(std::string path, std::vector<Keyframe<Color>> keys) {
    SortKeys(keys);
    NewTrack(AnimationChannel::Color, std::move(path)).colorKeys = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::AddSprite(std::string path, std::vector<Keyframe<std::shared_ptr<Sprite>>> keys) {
    SortKeys(keys);
    NewTrack(AnimationChannel::Sprite, std::move(path)).spriteKeys = std::move(keys);
    return *this;
}

// A negative time becomes 0. Inserting at upper_bound puts the event behind those of equal time,
// so they stay in the order of adding.
AnimationClip& AnimationClip::AddEvent(float time, std::string function, std::any argument) {
    AnimationEvent e{std::max(0.0f, time), std::move(function), std::move(argument)};
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float v, const AnimationEvent& x) { return v < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

// A positive set length wins even when keys lie beyond it. Otherwise keys up to 2 and an event at
// 2.5 give 2.5, and an empty clip gives 0.
float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float end = events_.empty() ? 0.0f : events_.back().time;
    for (auto& t : tracks_) {
        end = std::max({end, LastTime(t.floatKeys), LastTime(t.vectorKeys), LastTime(t.colorKeys),
                        LastTime(t.spriteKeys)});
    }
    return end;
}

float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float t) { return Interpolate(keys, t); }
Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& keys, float t) { return Interpolate(keys, t); }
Color AnimationClip::Sample(const std::vector<Keyframe<Color>>& keys, float t) { return Interpolate(keys, t); }

// Pictures cannot be mixed, so the latest key at or before t counts: with keys at 0 and 1, time
// 0.9 still gives the first.
std::shared_ptr<Sprite> AnimationClip::Sample(const std::vector<Keyframe<std::shared_ptr<Sprite>>>& keys, float t) {
    if (keys.empty()) return nullptr;
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe<std::shared_ptr<Sprite>>& k) { return v < k.time; });
    return it == keys.begin() ? keys.front().value : (it - 1)->value;
}

}  // namespace engine
