#include "app/parental/ConfirmPopup.h"

#include "app/audio/SoundLoader.h"
#include "app/parental/ParentalKit.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

ConfirmPopup* ConfirmPopup::Open(std::string_view resourcePath) {
    if (resourcePath != kDeletePopup) {
        Debug::LogWarning("ConfirmPopup: no popup resource " + std::string(resourcePath));
        return nullptr;
    }
    GameObject* root = Instantiate([](Transform* parent) { return DeleteTemplate(parent); });
    return root ? root->GetComponent<ConfirmPopup>() : nullptr;
}

void ConfirmPopup::Start() {
    isOpen = true;
    if (popupWindow) {
        openScale_ = popupWindow->localScale();
        popupWindow->SetLocalScale({0, 0, 0});
        DOScale(popupWindow.get(), openScale_, kAnimationSeconds)->SetEase(Ease::OutBack);
    }
    if (!sfx)
        if (GameObject* source = GameObject::Find("Audio Source")) sfx = source->GetComponent<AudioSource>();
    if (!sfx) sfx = gameObject()->AddComponent<AudioSource>();
    Ref<ConfirmPopup> self(this);
    auto clickWith = [self](bool confirm) {
        if (!self || !self->sfx) return;
        const auto& clip = confirm ? self->confirmSound : self->cancelSound;
        if (clip) self->sfx->PlayOneShot(clip);
    };
    if (confirmButton) confirmButton->onClick.Add(this, [clickWith] { clickWith(true); });
    if (cancelButton) cancelButton->onClick.Add(this, [clickWith] { clickWith(false); });
    AndroidBackButtonListener::NotifyMe(this);
    backKeyTaken_ = true;
}

void ConfirmPopup::HandleAndroidBackButton() {
    if (cancelButton) cancelButton->Press();
}

void ConfirmPopup::CloseAndDestroy() {
    if (!isOpen) return;
    isOpen = false;
    GameObject* root = gameObject();
    Ref<GameObject> rootRef(root);
    if (!popupWindow) {
        Object::Destroy(root);
        return;
    }
    DOScale(popupWindow.get(), Vector3{0, 0, 0}, kAnimationSeconds)->SetEase(Ease::InBack)->OnComplete([rootRef] {
        if (rootRef) Object::Destroy(rootRef.get());
    });
}

void ConfirmPopup::OnDestroy() {
    if (backKeyTaken_) AndroidBackButtonListener::RemoveMe(this);
    backKeyTaken_ = false;
}

GameObject* ConfirmPopup::DeleteTemplate(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = parent ? ui::CreateUIObject("ConfirmPopup", parent)
                              : OverlayCanvas("ConfirmPopup", kPopupSortingOrder);
    if (parent) static_cast<ui::RectTransform*>(root->transform())->StretchToParent();
    auto* popup = root->AddComponent<ConfirmPopup>();
    ui::Image* overlay = Blocker(root->transform(), "ScreenOverlay", kInk.WithAlpha(0.55f));
    popup->screenOverlay = overlay->gameObject()->AddComponent<ui::Button>();
    ui::Image* window = Panel(root->transform(), "Window", {0, 0}, {1000, 560});
    window->raycastTarget = true;
    popup->popupWindow = window->transform();
    Transform* body = window->transform();
    Label(body, "Title", "PARENTS_ERASE_TITLE", "Erase saved content", 48, {0, 190}, {880, 80});
    ui::Text* question = Label(body, "Question", "PARENTS_ERASE_QUESTION",
                               "Thumbnails, paintings and settings on this device are erased. Downloads and "
                               "recorded voices stay.",
                               34, {0, 50}, {880, 190});
    question->alignment = TextAnchor::MiddleCenter;
    ui::Button* confirm = Button(body, "ConfirmButton", "parental/WideStop.svg", {-230, -170}, {400, 120}, nullptr);
    Label(confirm->transform(), "Label", "PARENTS_ERASE_YES", "Erase", 40, {0, 0}, {380, 110});
    ui::Button* cancel = Button(body, "CancelButton", "parental/Wide.svg", {230, -170}, {400, 120}, nullptr);
    Label(cancel->transform(), "Label", "PARENTS_ERASE_NO", "Keep", 40, {0, 0}, {380, 110});
    popup->confirmButton = confirm;
    popup->cancelButton = cancel;
    popup->confirmSound = SoundLoader::LoadSound("Sounds/UI/UISound2");
    popup->cancelSound = SoundLoader::LoadSound("Sounds/UI/UISound0");
    return root;
}

}  // namespace app
