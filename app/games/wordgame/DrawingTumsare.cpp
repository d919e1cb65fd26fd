#include "app/games/wordgame/DrawingTumsare.h"

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekDrawing.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

void DrawingTumsare::Awake() {
    RegisterOperation("OnDoneDrawing", [this] { OnDoneDrawing(); });
    RegisterOperation("PlayWalkSound", [this] { PlayWalkSound(); });
    RegisterOperation("PlayJumpSound", [this] { PlayJumpSound(); });
    RegisterOperation("PlayImpactSound", [this] { PlayImpactSound(); });
    RegisterOperation("PlayTalkSounds", [this] { PlayTalkSounds(); });
}

void DrawingTumsare::OnEnable() {
    const std::string want = wordgame::Lower(wordgame::ObjectName(BildLekData::bildLekObject)) + "_p";
    if (!paperRenderer) return;
    for (auto& s : sprites)
        if (s.name == want) paperRenderer->sprite = s.sprite;
}

void DrawingTumsare::OnDoneDrawing() {
    if (auto* d = BildLekDrawing::instance()) d->SwitchToFront();
}

void DrawingTumsare::PlayOne(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    auto* d = BildLekDrawing::instance();
    if (clips.empty() || (d && !d->soundOn)) return;
    const auto& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) AudioSource::PlayClipAtPoint(clip, Camera::main() ? Camera::main()->transform()->position() : Vector3{});
}

}  // namespace app
