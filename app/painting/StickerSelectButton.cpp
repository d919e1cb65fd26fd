#include "app/painting/StickerSelectButton.h"

#include "app/core/EventHandler.h"
#include "app/painting/PaintingManager.h"
#include "app/painting/SelectionMark.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace app {

void StickerSelectButton::Start() {
    if (!manager_) manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    selection_ = Ref<ui::Image>(SelectionMark::Find(gameObject()));
    SelectionMark::Show(selection_, false);
    EventHandler::onToolSelected.Subscribe(this, &StickerSelectButton::OnToolSelected);
    if (auto* button = GetComponent<ui::Button>()) button->onClick.Add(this, [this] { SelectStickers(); });
}

void StickerSelectButton::OnDestroy() {
    EventHandler::onToolSelected.Unsubscribe(this, &StickerSelectButton::OnToolSelected);
}

void StickerSelectButton::SelectStickers() {
    if (!manager_) manager_ = Ref<PaintingManager>(FindObjectOfType<PaintingManager>());
    if (!selection_) selection_ = Ref<ui::Image>(SelectionMark::Find(gameObject()));
    SelectionMark::Show(selection_, true);
    DOShakeScale(transform(), 0.25f, Vector3{0.5f, 0.5f, 0.5f});
    if (manager_ && manager_->audioSource && manager_->popButtonSound) {
        manager_->audioSource->SetPitch(Random::Range(1.0f, 1.5f));
        manager_->audioSource->PlayOneShot(manager_->popButtonSound);
    }
    if (manager_) manager_->ShowStickerDrawer();
    EventHandler::OnToolSelected(gameObject());
}

void StickerSelectButton::OnToolSelected(GameObject* tool) {
    if (tool != gameObject()) SelectionMark::Show(selection_, false);
}

}  // namespace app
