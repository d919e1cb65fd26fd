#include "app/cast/MouthMotion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace app::talk {

float VoiceLoudness(engine::AudioSource* source, std::span<float> spectrum, float last) {
    if (!source || !source->isPlaying()) return last;
    source->GetSpectrumData(spectrum, 0, engine::FFTWindow::Hamming);
    float sum = 0;
    for (int i = 0; i < kLoudBins && i < static_cast<int>(spectrum.size()); ++i) sum += spectrum[static_cast<size_t>(i)];
    return 5.0f * sum;
}

void StepMouth(engine::Transform* mouth, engine::Vector3 rest, float loudness, float clamp, float speed, float dt) {
    if (!mouth) return;
    const float height = engine::Mathf::Clamp(loudness + 0.2f, 0.1f, clamp);
    const engine::Vector3 target{rest.x, height, rest.z};
    mouth->SetLocalScale(engine::Vector3::Lerp(mouth->localScale(), target, engine::Mathf::Clamp01(speed * dt)));
}

}  // namespace app::talk
