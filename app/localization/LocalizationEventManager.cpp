/*
 * Keeps one event for the whole program, created on first use, and passes each new language to its
 * subscribers.
 */
#include "app/localization/LocalizationEventManager.h"

namespace app {

engine::Event<engine::SystemLanguage>& LocalizationEventManager::onLanguageChangedEvent() {
    static engine::Event<engine::SystemLanguage> event;
    return event;
}

void LocalizationEventManager::ThrowLanguageChangedEvent(engine::SystemLanguage newLanguage) {
    onLanguageChangedEvent().Invoke(newLanguage);
}

}  // namespace app
