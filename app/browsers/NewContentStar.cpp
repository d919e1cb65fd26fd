#include "app/browsers/NewContentStar.h"

#include "app/parental/MessageHandler.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void NewContentStar::Initiate(MessageHandler* mHandler) { messageHandler = mHandler; }

void NewContentStar::ShowStar() {
    if (!starIcon || starIcon->activeSelf()) return;
    starIcon->SetActive(true);
    starIcon->transform()->SetLocalScale({0.3f, 0.3f, 1});
    DOScale(starIcon->transform(), 1.0f, 0.4f)->SetEase(Ease::OutBack);
}

void NewContentStar::HideStar() {
    if (starIcon) starIcon->SetActive(false);
}

void NewContentStar::OnClicked() {
    if (!messageHandler) messageHandler = MessageHandler::instance();
    if (messageHandler) messageHandler->ShowInfoBox();
}

NewContentStar* NewContentStar::Template(Transform* parent, Vector2 anchor, Vector2 offset) {
    GameObject* root = ui::CreateUIObject("NewContentStar", parent);
    auto* rt = static_cast<RectTransform*>(root->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(offset);
    rt->SetSizeDelta({kSize, kSize});
    auto* star = root->AddComponent<NewContentStar>();

    GameObject* icon = ui::CreateUIObject("StarIcon", root->transform());
    static_cast<RectTransform*>(icon->transform())->StretchToParent();
    icon->AddComponent<ui::Image>()->sprite = Resources::LoadSprite("browsers/NewStar", static_cast<int>(kSize));
    icon->AddComponent<ui::Button>()->onClick.Add(star, [self = Ref<NewContentStar>(star)] {
        if (self) self->OnClicked();
    });
    icon->SetActive(false);
    star->starIcon = icon;
    return star;
}

}  // namespace app
