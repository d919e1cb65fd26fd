#include "app/games/wordgame/BildLekShowingTumsare.h"

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekDrawing.h"
#include "engine/anim/UITweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace app {

void BildLekShowingTumsare::Awake() {
    RegisterOperation("ShowReplayButton", [this] { ShowReplayButton(); });
}

void BildLekShowingTumsare::OnEnable() {
    const std::string want = wordgame::Lower(wordgame::ObjectName(BildLekData::bildLekObject));
    for (auto& o : objects)
        if (o) o->SetActive(o->name() == want);
    auto* d = BildLekDrawing::instance();
    if (d && d->successSound)
        AudioSource::PlayClipAtPoint(d->successSound, Camera::main() ? Camera::main()->transform()->position() : Vector3{});
}

void BildLekShowingTumsare::ShowReplayButton() {
    auto* d = BildLekDrawing::instance();
    if (!d || !d->replayButtonGroup) return;
    d->replayButtonGroup->interactable = true;
    d->replayButtonGroup->blocksRaycasts = true;
    DOFade(d->replayButtonGroup.get(), 1.0f, BildLekDrawing::kFadeSeconds);
    Debug::Log("Ordlek_AnimDrawing: replay panel");
}

}  // namespace app
