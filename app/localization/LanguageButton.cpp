/*
 * Start and each language announcement run the same refresh, which enables or disables the button
 * by comparing its language with the keeper's; Select passes its language to that same keeper.
 */
#include "app/localization/LanguageButton.h"

#include "engine/core/Find.h"

using namespace engine;

namespace app {

void LanguageButton::Awake() {
    if (!button) button = GetComponent<ui::Button>();
}

void LanguageButton::Start() {
    subscription_ = Localizer::onLanguageChanged().Add(this, [this] { OnLanguageChanged(); });
    OnLanguageChanged();
}

void LanguageButton::OnDestroy() {
    if (subscription_) Localizer::onLanguageChanged().Remove(subscription_);
    subscription_ = 0;
}

Localizer* LanguageButton::Keeper() {
    // The registered keeper wins over the remembered one, since a later scene may have replaced
    // it; the scene is searched only when neither exists.
    if (Localizer* current = Localizer::instance()) keeper_ = current;
    else if (!keeper_) keeper_ = FindObjectOfType<Localizer>();
    return keeper_.get();
}

void LanguageButton::OnLanguageChanged() {
    Localizer* keeper = Keeper();
    if (keeper && button) button->SetInteractable(language != keeper->currentLanguage);
}

void LanguageButton::Select() {
    if (Localizer* keeper = Keeper()) keeper->ChangeLanguage(language);
}

}  // namespace app
