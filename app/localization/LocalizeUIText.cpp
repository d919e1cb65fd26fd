/*
 * Fills a label from the keyed store at start and again on each of the store's announcements,
 * reading localizationKey afresh each time.
 */
#include "app/localization/LocalizeUIText.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizationEventManager.h"
#include "app/localization/LocalizationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

void LocalizeUIText::OnEnable() { text_ = GetComponent<ui::Text>(); }

void LocalizeUIText::Start() {
    if (!text_) {
        Debug::LogError("text null!");
        // Returning before the subscription leaves subscription_ at 0, so OnDestroy has nothing to
        // remove.
        Object::Destroy(this);
        return;
    }
    // This comes before subscribing because the lookup may create the store, whose first load
    // announces a language and would fill the label twice.
    UpdateLocalization();
    subscription_ = LocalizationEventManager::onLanguageChangedEvent().Add(
        this, [this](SystemLanguage) { UpdateLocalization(); });
}

void LocalizeUIText::OnDestroy() {
    if (subscription_) LocalizationEventManager::onLanguageChangedEvent().Remove(subscription_);
    subscription_ = 0;
}

void LocalizeUIText::UpdateLocalization() {
    LocalizationExtensions::LocalizeText(text_.get(), Localization::Instance().Localize(localizationKey));
}

}  // namespace app
