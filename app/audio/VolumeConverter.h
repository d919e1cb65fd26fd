#pragma once
// VolumeConverter: linear level <-> decibels, as every level that reaches the mixer is converted.
// A linear 0 (or less) is -144 dB, the mixer's "nothing at all"; otherwise 20 * log10(v), so 1 is
// 0 dB and 0.5 about -6.02 dB. The reverse is 10^(dB / 20).
// Thread: any (pure functions).
namespace app {

class VolumeConverter {
public:
    static constexpr float kSilentDb = -144.0f;

    static float LinearToDecibel(float linear);
    static float DecibelToLinear(float dB);
};

}  // namespace app
