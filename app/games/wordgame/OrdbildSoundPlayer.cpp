#include "app/games/wordgame/OrdbildSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

void OrdbildSoundPlayer::PlayOne(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) AudioSource::PlayClipAtPoint(clip, Camera::main() ? Camera::main()->transform()->position() : Vector3{});
}

}  // namespace app
