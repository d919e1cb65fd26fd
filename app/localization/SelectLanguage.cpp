/*
 * Turns a toggle's on-notice into a language change: the object name of the first active toggle is
 * looked up as a language, and the store takes it before the callbacks run, so they already read
 * the new one.
 */
#include "app/localization/SelectLanguage.h"

#include "app/localization/Localization.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace app {

void SelectLanguage::Start() { started_ = true; }

void SelectLanguage::OnChangedLanguageFlag(bool isOn) {
    if (!started_ || !isOn || !toggleGroup) return;
    ui::Toggle* first = toggleGroup->GetFirstActiveToggle();
    if (!first) return;
    GameObject* toggle = first->gameObject();
    Debug::Log(toggle->name());
    auto language = SystemLanguageFromName(toggle->name());
    if (!language) {
        Debug::LogWarning("SelectLanguage: toggle names no language: " + toggle->name());
        return;
    }
    Localization& store = Localization::Instance();
    if (*language == store.CurrentLanguage()) return;
    store.SetLanguage(*language);
    // Invoking an empty std::function would throw, hence the test.
    for (const auto& action : _onChangedLanguage)
        if (action) action();
}

}  // namespace app
