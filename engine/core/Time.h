#pragma once
// Time: the frame clock. The engine advances it once at the start of every frame.
//
// Convention (every component and test relies on it):
//  - A frame begins by advancing the clock by its deltaTime; `time` is the sum of the frames'
//    scaled steps, `unscaledTime` the sum of the unscaled ones.
//  - Headless runs use a fixed step (`--fixed-dt`, default 1/60 s), so every frame is exactly
//    that long and tests have one right answer. Window runs use the measured frame time,
//    capped at maxDeltaTime.
//  - realtimeSinceStartup keeps running while the app is paused; scaled time does not.
//    In headless runs it is the sum of the fixed steps (pauses included), so it is exact too.
//  - Comparisons of a wait against the clock allow kTimeEpsilon, because sums of 1/60 are not
//    exact in binary.
// Thread: main thread only.
#include <cstdint>

namespace engine {

inline constexpr double kTimeEpsilon = 1e-6;

class Time {
public:
    static float deltaTime;
    static float unscaledDeltaTime;
    static float smoothDeltaTime;
    static float time;
    static float unscaledTime;
    static float realtimeSinceStartup;
    static float fixedDeltaTime;
    static float fixedTime;
    static float timeScale;
    static float maxDeltaTime;
    static int frameCount;

    // Double-precision copies that the schedulers compare against.
    static double timeD;
    static double unscaledTimeD;
    static double realtimeD;

    static void Reset();
};

}  // namespace engine
