#pragma once
// The mouth of a talking character, shared by TumsarCharacter and FaceController: how loud the
// voice is this frame, and one frame of the mouth opening toward it.
// Thread: main thread.
#include <span>

#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace app::talk {

// Spectrum bins summed for the loudness (the low end, where a voice is).
inline constexpr int kLoudBins = 62;

// Five times the sum of the lowest kLoudBins bins of the source's spectrum while it plays;
// `last` otherwise, so the mouth keeps its last opening after a clip ends until the talk is over.
float VoiceLoudness(engine::AudioSource* source, std::span<float> spectrum, float last);

// One frame of the mouth toward the opening for `loudness`: its height (y scale) is the loudness
// + 0.2 within [0.1, clamp], approached at `speed` per second; width and depth stay at rest.
void StepMouth(engine::Transform* mouth, engine::Vector3 rest, float loudness, float clamp, float speed, float dt);

}  // namespace app::talk
