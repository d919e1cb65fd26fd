#include "app/parental/InfoBoxes.h"

#include "app/localization/LocalizedText.h"
#include "app/localization/Localizer.h"
#include "app/parental/ParentalKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {

constexpr Vector2 kBoxSize{1200, 620};
constexpr Vector2 kHiddenAt{0, -1500};

// The card every box slides on: title, body text and a close button that hides the box.
template <typename Box>
Box* BoxCard(Transform* parent, const std::string& name, const char* titleId, const char* titleFallback,
             ui::Text** body) {
    using namespace parentalkit;
    ui::Image* card = Panel(parent, name, kHiddenAt, kBoxSize);
    card->raycastTarget = true;
    auto* box = card->gameObject()->AddComponent<Box>();
    box->anchoredShowPosition = {0, 0, 0};
    box->smoothShow = true;
    Label(card->transform(), "Title", titleId, titleFallback, 48, {0, 235}, {960, 80});
    *body = Label(card->transform(), "Text", "", "", 32, {0, -50}, {1080, 440});
    (*body)->alignment = TextAnchor::UpperLeft;
    Ref<Box> self(box);
    Button(card->transform(), "CloseButton", "Shell/CloseButton.svg", {540, 250}, {110, 110}, [self] {
        if (self) self->Hide();
    });
    return box;
}

std::string Text(const std::string& id) {
    Localizer* keeper = Localizer::instance();
    return keeper ? keeper->GetTextFromID(id) : std::string();
}

}  // namespace

void PrivacyBox::Start() {
    // The same text on every platform: the Android one.
    if (privacyTextDisplay) {
        auto* follower = privacyTextDisplay->GetComponent<LocalizedText>();
        if (!follower) follower = privacyTextDisplay->gameObject()->AddComponent<LocalizedText>();
        follower->UpdateId(privacyAndroid);
    }
    UIControl::Start();
}

GameObject* PrivacyBox::Template(Transform* parent) {
    ui::Text* body = nullptr;
    auto* box = BoxCard<PrivacyBox>(parent, "PrivacyBox", "PRIVACY_TITLE", "Your privacy", &body);
    box->privacyTextDisplay = body;
    return box->gameObject();
}

void InfoBox::SetCredits(const std::string& creditsData) {
    if (creditsText) creditsText->SetText(creditsData);
}

GameObject* InfoBox::Template(Transform* parent) {
    ui::Text* body = nullptr;
    auto* box = BoxCard<InfoBox>(parent, "InfoBox", "PARENTS_CREDITS_TITLE", "Made by", &body);
    box->creditsText = body;
    box->SetCredits(Text("PARENTS_CREDITS_BODY"));
    // The credits follow the language like every other text of the window.
    body->gameObject()->AddComponent<LocalizedText>()->textID = "PARENTS_CREDITS_BODY";
    return box->gameObject();
}

void HelpBox::ShowBox() {
    if (autoClose) {
        CancelInvoke(kHideInvoke);
        Ref<HelpBox> self(this);
        Invoke(kHideInvoke, kAutoCloseSeconds, [self] {
            if (self) self->HideBox();
        });
    }
    Show();
}

void HelpBox::HideBox() { Hide(); }

GameObject* HelpBox::Template(Transform* parent) {
    ui::Text* body = nullptr;
    auto* box = BoxCard<HelpBox>(parent, "HelpBox", "PARENTS_HELP_TITLE", "Help", &body);
    body->gameObject()->AddComponent<LocalizedText>()->textID = "PARENTS_HELP_BODY";
    return box->gameObject();
}

}  // namespace app
