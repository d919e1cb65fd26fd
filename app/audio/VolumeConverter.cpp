#include "app/audio/VolumeConverter.h"

#include <cmath>

namespace app {

float VolumeConverter::LinearToDecibel(float linear) {
    // Negative levels cannot come from the clamped stored levels; treat them as silence too.
    if (linear <= 0.0f) return kSilentDb;
    return 20.0f * std::log10(linear);
}

float VolumeConverter::DecibelToLinear(float dB) { return std::pow(10.0f, dB / 20.0f); }

}  // namespace app
