/*
 * Keeps a group of language buttons in step with the localizer. A press goes through
 * ChangeLanguage to the localizer; the buttons are redrawn when its onLanguageChanged event calls
 * OnLanguageChanged, so changes made elsewhere show too.
 */
#include "app/localization/LanguageBox.h"

#include "engine/core/Find.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

void SetLabelColor(ui::Button* button, Color color) {
    if (auto* label = button->GetComponentInChildren<ui::Text>(true)) label->color = color;
}

}  // namespace

void LanguageBox::Start() {
    subscription_ = Localizer::onLanguageChanged().Add(this, [this] { OnLanguageChanged(); });
    // The event reports only later changes, so the present language is drawn once by hand.
    OnLanguageChanged();
}

void LanguageBox::OnDestroy() {
    if (subscription_) Localizer::onLanguageChanged().Remove(subscription_);
    subscription_ = 0;
}

// The current instance replaces a remembered keeper; the scene is searched only when neither
// exists.
Localizer* LanguageBox::Keeper() {
    if (Localizer* current = Localizer::instance()) keeper_ = current;
    else if (!keeper_) keeper_ = FindObjectOfType<Localizer>();
    return keeper_.get();
}

void LanguageBox::ChangeLanguage(std::string_view language) {
    if (Localizer* keeper = Keeper()) keeper->ChangeLanguage(language);
}

void LanguageBox::OnLanguageChanged() {
    Localizer* keeper = Keeper();
    if (!keeper) return;
    std::string_view name = SystemLanguageName(keeper->currentLanguage);
    ui::Button* selected = nullptr;
    for (const auto& ref : allLanguageButtons) {
        ui::Button* button = ref.get();
        if (!button) continue;
        button->SetInteractable(true);
        SetLabelColor(button, unSelectedColor);
        // The search goes on after a match, so every button is reset before the selected one is
        // marked below.
        if (button->gameObject()->name().find(name) != std::string::npos) selected = button;
    }
    if (!selected) return;
    selected->SetInteractable(false);
    SetLabelColor(selected, selectionColor);
    if (selectionArrow) {
        Vector3 at = selectionArrow->position();
        at.y = selected->transform()->position().y;
        selectionArrow->SetPosition(at);
    }
}

}  // namespace app
