/*
 * Matches the keeper's current language against a list of records and puts the matching sprite
 * into the one display component found at wake.
 */
#include "app/localization/LocalizedSprite.h"

#include "engine/core/Find.h"

using namespace engine;

namespace app {

void LocalizedSprite::Awake() {
    image_ = GetComponent<ui::Image>();
    // The renderer is sought only when there is no image, so at most one of the two is set.
    if (!image_) renderer_ = GetComponent<SpriteRenderer>();
    Keeper();
    subscription_ = Localizer::onLanguageChanged().Add(this, [this] { OnLanguageChanged(); });
}

// The subscription already exists since Awake; this call supplies the first picture without
// waiting for an announcement.
void LocalizedSprite::Start() { OnLanguageChanged(); }

void LocalizedSprite::OnDestroy() {
    if (subscription_) Localizer::onLanguageChanged().Remove(subscription_);
    subscription_ = 0;
}

Localizer* LocalizedSprite::Keeper() {
    if (Localizer* current = Localizer::instance()) keeper_ = current;
    else if (!keeper_) keeper_ = FindObjectOfType<Localizer>();
    return keeper_.get();
}

void LocalizedSprite::OnLanguageChanged() {
    Localizer* keeper = Keeper();
    if (!keeper) return;
    for (const auto& record : spriteLocale) {
        if (record.language != keeper->currentLanguage) continue;
        if (renderer_) renderer_->sprite = record.sprite;
        if (image_) image_->sprite = record.sprite;
        return;
    }
}

}  // namespace app
