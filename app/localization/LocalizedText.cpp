/*
 * Looks up textID with the keeper and writes the result to the label. Start, UpdateId and each
 * language announcement all go through Fill.
 */
#include "app/localization/LocalizedText.h"

#include "engine/core/Find.h"

using namespace engine;

namespace app {

void LocalizedText::Awake() {
    Keeper();
    text_ = GetComponent<ui::Text>();
}

void LocalizedText::Start() {
    subscription_ = Localizer::onLanguageChanged().Add(this, [this] { OnLanguageChanged(); });
    Fill();
}

void LocalizedText::OnDestroy() {
    if (subscription_) Localizer::onLanguageChanged().Remove(subscription_);
    subscription_ = 0;
}

// May be called before this object wakes: the id is kept and Start fills the label again.
void LocalizedText::UpdateId(std::string id) {
    textID = std::move(id);
    Fill();
}

void LocalizedText::OnLanguageChanged() { Fill(); }

// The keeper may have been replaced by a later scene's newcomer since this text woke.
Localizer* LocalizedText::Keeper() {
    if (Localizer* current = Localizer::instance()) keeper_ = current;
    else if (!keeper_) keeper_ = FindObjectOfType<Localizer>();
    return keeper_.get();
}

void LocalizedText::Fill() {
    Localizer* keeper = Keeper();
    // Without a keeper both shown_ and the label keep their old text, though textID may already be
    // new; the next Fill uses it.
    if (!keeper) return;
    shown_ = keeper->GetTextFromID(textID);
    if (text_) text_->SetText(shown_);
}

}  // namespace app
