#pragma once
// LanguageButton: a button that selects one language. On start and on every language change it
// can be pressed exactly when its language is not the current one. Select() (bind it to the
// button's click) makes its language current.
// Thread: main thread only.
#include "app/localization/Localizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"

namespace app {

class LanguageButton : public engine::Behaviour {
public:
    engine::SystemLanguage language = engine::SystemLanguage::English;
    // The button on the same object unless the scene sets another.
    engine::Ref<engine::ui::Button> button;

    void OnLanguageChanged();
    void Select();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Localizer* Keeper();

    engine::Ref<Localizer> keeper_;
    int subscription_ = 0;
};

}  // namespace app
