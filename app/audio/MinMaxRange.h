#pragma once
// MinMaxRange: a range of floats from which a sound event draws a value (its pitch), uniformly,
// ends included. MinMaxRangeAttribute: the limits an editor offers for such a range.
// Thread: values; GetRandomValue uses the app's one random generator (main thread).
namespace app {

struct MinMaxRange {
    float rangeStart = 1.0f;
    float rangeEnd = 1.0f;

    float GetRandomValue() const;
};

struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float min, float max) : minLimit(min), maxLimit(max) {}
    float minLimit;
    float maxLimit;
};

}  // namespace app
