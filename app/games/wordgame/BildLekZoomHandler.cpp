#include "app/games/wordgame/BildLekZoomHandler.h"

#include <any>

#include "app/games/wordgame/BildLekCamera.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/OrdBildFaceAnim.h"
#include "app/games/wordgame/OrdbildSoundPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

void BildLekZoomHandler::Awake() {
    RegisterOperation("ZoomIn", [this] { ZoomIn(); });
    RegisterOperation("ZoomOut", [this] { ZoomOut(); });
    RegisterOperation("PlayWinEffect", [this] { PlayWinEffect(); });
    RegisterOperation("PlayLossWinEffect", [this] { PlayLossWinEffect(); });
    RegisterOperation("PlaySoundEffect", [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        PlaySoundEffect(i ? *i : 0);
    });
    RegisterOperation("SetWrong", [this] { SetWrong(); });
    RegisterOperation("SetRight", [this] { SetRight(); });
    RegisterOperation("PlayFaceAnim", [this] { PlayFaceAnim(); });
}

void BildLekZoomHandler::Start() {
    if (!faceAnimator) faceAnimator = Ref<Animator>(gameObject()->GetComponent<Animator>());
}

void BildLekZoomHandler::ZoomIn() {
    if (auto* cam = BildLekCamera::instance()) cam->ZoomIn();
}

void BildLekZoomHandler::ZoomOut() {
    if (auto* cam = BildLekCamera::instance()) cam->ZoomOut();
}

void BildLekZoomHandler::PlayWinEffect() {
    if (auto* p = OrdbildSoundPlayer::instance()) p->PlayWin();
}

void BildLekZoomHandler::PlayLossWinEffect() {
    if (auto* p = OrdbildSoundPlayer::instance()) p->PlayLoss();
}

void BildLekZoomHandler::PlaySoundEffect(int index) {
    if (index < 0 || index >= static_cast<int>(soundEffects.size()) || !soundEffects[static_cast<size_t>(index)]) {
        Debug::LogWarning("Ordlek_AnimScene: no sound effect " + std::to_string(index));
        return;
    }
    AudioSource::PlayClipAtPoint(soundEffects[static_cast<size_t>(index)],
                                 Camera::main() ? Camera::main()->transform()->position() : Vector3{});
}

void BildLekZoomHandler::SetWrong() { BildLekData::isWrong = true; }
void BildLekZoomHandler::SetRight() { BildLekData::isWrong = false; }

void BildLekZoomHandler::PlayFaceAnim() {
    if (auto* faces = FindObjectOfType<OrdBildFaceAnim>()) faces->PlayFaceAnim();
}

}  // namespace app
