/*
 * Swaps a language-dependent child object whenever the keyed store announces a language. Each
 * update removes the old child first, then looks for a template and instantiates it.
 */
#include "app/localization/LocalizedResource.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizationEventManager.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

void LocalizedResource::Start() {
    // This must precede the subscription. FindTemplate may create the store, which can announce at
    // once; a nested update would then make a child that the outer one overwrites in instance_,
    // leaving two in the scene.
    UpdateLocalization();
    subscription_ = LocalizationEventManager::onLanguageChangedEvent().Add(
        this, [this](SystemLanguage) { UpdateLocalization(); });
}

void LocalizedResource::OnDestroy() {
    if (subscription_) LocalizationEventManager::onLanguageChangedEvent().Remove(subscription_);
    subscription_ = 0;
}

const Prefab* LocalizedResource::FindTemplate() const {
    const Localization& store = Localization::Instance();
    // With Swedish current and English as default, "Menus/Title_Swedish" is tried before
    // "Menus/Title_English".
    for (SystemLanguage language : {store.CurrentLanguage(), store.DefaultLanguage()}) {
        auto found = templates.find(resourcePath + resourcePrefix + std::string(SystemLanguageName(language)));
        if (found != templates.end()) return &found->second;
    }
    return nullptr;
}

void LocalizedResource::UpdateLocalization() {
    if (instance_) Object::Destroy(instance_.get());
    // Cleared at once, so madeInstance() gives null if no template is found below.
    instance_.Reset();
    const Prefab* prefab = FindTemplate();
    if (!prefab) {
        Debug::LogWarning("LocalizedResource: no template " + resourcePath + resourcePrefix + " for " +
                          std::string(SystemLanguageName(Localization::Instance().CurrentLanguage())));
        return;
    }
    GameObject* made = Instantiate(*prefab, transform());
    if (!made) return;
    if (made->transform()->parent() != transform()) made->transform()->SetParent(transform(), false);
    instance_ = made;
}

}  // namespace app
