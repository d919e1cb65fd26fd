#pragma once
// LocalizationEventManager: the keyed string store's own announcement of a new language,
// raised with that language after the store has loaded it. Subscribers pass themselves as
// owner, so a destroyed subscriber is never called.
// Thread: main thread only.
#include "engine/core/Event.h"
#include "engine/platform/Locale.h"

namespace app {

class LocalizationEventManager {
public:
    static engine::Event<engine::SystemLanguage>& onLanguageChangedEvent();
    static void ThrowLanguageChangedEvent(engine::SystemLanguage newLanguage);
};

}  // namespace app
