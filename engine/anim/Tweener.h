#pragma once
// Tweener<T>: a tween of one value over a getter/setter pair — T is float, Vector2, Vector3,
// Color or Quaternion. The value moves from the start (read when the delay ends, or SetFrom's)
// to the end value; quaternions turn along the shortest arc (eases that overshoot stop at the
// ends there). Incremental loops add the whole change once per loop (not for quaternions);
// snapping rounds every component to a whole number (not for colours or quaternions).
// Thread: main thread only. Made by Tween::To or the shortcuts, never directly.
#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color> || std::same_as<T, Quaternion>;

namespace tweenmath {

// Exact at both ends, so a finished tween lands on its end value bit for bit.
inline float Lerp(float a, float b, float t) { return t == 1.0f ? b : (t == 0.0f ? a : a + (b - a) * t); }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    if (t >= 1.0f) return b;
    if (t <= 0.0f) return a;
    return Quaternion::Slerp(a, b, t);
}

inline float Offset(float a, float by) { return a + by; }
inline Vector2 Offset(Vector2 a, Vector2 by) { return a + by; }
inline Vector3 Offset(Vector3 a, Vector3 by) { return a + by; }
inline Color Offset(Color a, Color by) { return a + by; }
inline Quaternion Offset(Quaternion a, Quaternion by) { return a * by; }

// The value of an incremental loop: v plus `times` whole changes end - start.
inline float Increment(float v, float s, float e, int times) { return v + (e - s) * static_cast<float>(times); }
inline Vector2 Increment(Vector2 v, Vector2 s, Vector2 e, int times) { return v + (e - s) * static_cast<float>(times); }
inline Vector3 Increment(Vector3 v, Vector3 s, Vector3 e, int times) { return v + (e - s) * static_cast<float>(times); }
inline Color Increment(Color v, Color s, Color e, int times) {
    float k = static_cast<float>(times);
    return {v.r + (e.r - s.r) * k, v.g + (e.g - s.g) * k, v.b + (e.b - s.b) * k, v.a + (e.a - s.a) * k};
}
inline Quaternion Increment(Quaternion v, Quaternion, Quaternion, int) { return v; }

inline float Snap(float v) { return std::nearbyint(v); }
inline Vector2 Snap(Vector2 v) { return {Snap(v.x), Snap(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }
inline Color Snap(Color v) { return v; }
inline Quaternion Snap(Quaternion v) { return v; }

}  // namespace tweenmath

template <typename T>
class Tweener : public Tween {
    static_assert(TweenValue<T>, "Tweener<T>: T must be float, Vector2, Vector3, Color or Quaternion");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    static std::shared_ptr<Tweener> Create(Getter getter, Setter setter, T endValue, float duration) {
        auto t = std::make_shared<Tweener>(PrivateTag{}, std::move(getter), std::move(setter), endValue, duration);
        Launch(t);
        return t;
    }

    Tweener(PrivateTag, Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

    // Starts from `from` instead of the value at the start (written at once).
    TweenPtr SetFrom(T from) {
        from_ = from;
        hasFrom_ = true;
        if (setter_) setter_(from);
        return shared_from_this();
    }
    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : (getter_ ? getter_() : T{});
        end_ = relative_ ? tweenmath::Offset(start_, endValue_) : endValue_;
    }
    void Apply(float p, int loopIndex) override {
        T v = tweenmath::Lerp(start_, end_, p);
        if (loopType_ == LoopType::Incremental && loopIndex > 0) v = tweenmath::Increment(v, start_, end_, loopIndex);
        if (snapping_) v = tweenmath::Snap(v);
        if (setter_) setter_(v);
    }

private:
    Getter getter_;
    Setter setter_;
    T endValue_;
    T from_{};
    bool hasFrom_ = false;
    T start_{};
    T end_{};
};

template <typename T>
std::shared_ptr<Tweener<T>> Tween::To(std::type_identity_t<std::function<T()>> getter,
                                      std::type_identity_t<std::function<void(T)>> setter, T endValue,
                                      float duration) {
    return Tweener<T>::Create(std::move(getter), std::move(setter), endValue, duration);
}

}  // namespace engine
