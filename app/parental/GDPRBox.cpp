#include "app/parental/GDPRBox.h"

#include "app/localization/LocalizedText.h"
#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void GDPRBox::Start() {
    if (!box) box = dynamic_cast<ui::RectTransform*>(transform());
    if (privacyText) {
        auto* follower = privacyText->GetComponent<LocalizedText>();
        if (!follower) follower = privacyText->gameObject()->AddComponent<LocalizedText>();
        follower->UpdateId(privacyAndroid);
    }
    if (PlayerPrefs::HasKey(kShowedKey)) return CloseBox();
    if (isSettingsScreen) return MoveTo(2000);
    ShowBox();
}

void GDPRBox::MoveTo(float y) {
    if (box) box->SetAnchoredPosition({0, y});
}

void GDPRBox::ShowBox() {
    MoveTo(0);
    Debug::Log("Privacy notice shown");
}

void GDPRBox::CloseBox() {
    PlayerPrefs::SetInt(kShowedKey, 1);
    PlayerPrefs::Save();
    MoveTo(2000);
}

void GDPRBox::ShowBoxInfo(int index) {
    for (auto& panel : allBoxes)
        if (panel) panel->SetActive(false);
    if (index >= 0 && index < static_cast<int>(allBoxes.size()) && allBoxes[index]) allBoxes[index]->SetActive(true);
}

GameObject* GDPRBox::Template(Transform* parent, bool settingsScreen) {
    using namespace parentalkit;
    GameObject* root = parent ? ui::CreateUIObject("GDPRBox", parent) : OverlayCanvas("GDPRBoxCanvas", kPopupSortingOrder - 1);
    GameObject* boxObject = root;
    if (!parent) {
        boxObject = ui::CreateUIObject("GDPRBox", root->transform());
    }
    static_cast<ui::RectTransform*>(boxObject->transform())->StretchToParent();
    auto* gdpr = boxObject->AddComponent<GDPRBox>();
    gdpr->isSettingsScreen = settingsScreen;
    Blocker(boxObject->transform(), "Backdrop", kInk.WithAlpha(0.55f));
    ui::Image* card = Panel(boxObject->transform(), "Card", {0, 0}, {1400, 820});
    card->raycastTarget = true;
    Transform* body = card->transform();
    Label(body, "Title", "PRIVACY_TITLE", "Your privacy", 48, {0, 330}, {1100, 80});
    ui::Text* text = Label(body, "Text", "", "", 34, {0, 170}, {1240, 200});
    text->alignment = TextAnchor::MiddleCenter;
    gdpr->privacyText = text;

    Ref<GDPRBox> self(gdpr);
    const struct {
        const char* button;
        const char* label;
        const char* labelFallback;
        const char* text;
        const char* textFallback;
    } details[] = {{"WhatButton", "PARENTS_GDPR_WHAT_TITLE", "What we count", "PARENTS_GDPR_WHAT_BODY",
                    "How long videos, songs and books are used, without any name or device number."},
                   {"NeverButton", "PARENTS_GDPR_NEVER_TITLE", "What we never collect", "PARENTS_GDPR_NEVER_BODY",
                    "Names, pictures, voices, places or contacts. Nothing leaves the device except the anonymous "
                    "counts."}};
    int index = 0;
    for (const auto& d : details) {
        const float x = index == 0 ? -330.0f : 330.0f;
        const int shown = index;
        ui::Button* b = Button(body, d.button, "parental/Wide.svg", {x, 20}, {600, 104}, [self, shown] {
            if (self) self->ShowBoxInfo(shown);
        });
        Label(b->transform(), "Label", d.label, d.labelFallback, 32, {0, 0}, {560, 96});
        GameObject* panel = ui::CreateUIObject(std::string(d.button) + "Info", body);
        Place(panel, {0, -130}, {1240, 160});
        ui::Text* info = Label(panel->transform(), "Text", d.text, d.textFallback, 30, {0, 0}, {1240, 160});
        info->alignment = TextAnchor::MiddleCenter;
        panel->SetActive(false);
        gdpr->allBoxes.emplace_back(panel);
        ++index;
    }

    auto* gate = boxObject->AddComponent<ParentalGate>();
    gate->_onUnlockedGate.Add(gdpr, [] { Application::OpenURL(Config::Global().GetString("links.privacy")); });
    Ref<ParentalGate> gateRef(gate);
    ui::Button* policy = Button(body, "PolicyButton", "parental/Wide.svg", {-250, -300}, {560, 110}, [gateRef] {
        if (gateRef) gateRef->DoAgeVerification();
    });
    Label(policy->transform(), "Label", "PRIVACY_READ_POLICY", "Read our privacy policy", 32, {0, 0}, {520, 100});
    ui::Button* ok = Button(body, "OkButton", "parental/OkButton.svg", {330, -300}, {320, 120}, [self] {
        if (self) self->CloseBox();
    });
    Label(ok->transform(), "Label", "COMMON_OK", "OK", 40, {0, 0}, {300, 110});
    return root;
}

}  // namespace app
