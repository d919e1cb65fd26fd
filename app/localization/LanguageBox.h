#pragma once
// LanguageBox: a group of language buttons, each named after the language it selects (its
// object's name contains the English name: "Swedish", "FlagGerman"). On start and on every
// language change all buttons become pressable with labels (the UI text below each button) in
// unSelectedColor; then the LAST button whose name contains the current language's name
// becomes not pressable, its label gets selectionColor, and selectionArrow moves to its height
// (the arrow keeps its own x and depth). With no such button only the first step happens.
// ChangeLanguage(name) is what the buttons call: the keeper's ChangeLanguage by name.
// Thread: main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/Localizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

namespace app {

class LanguageBox : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Button>> allLanguageButtons;
    engine::Color selectionColor{0.176f, 0.188f, 0.278f, 1.0f};        // ink
    engine::Color unSelectedColor{0.176f, 0.188f, 0.278f, 0.45f};      // ink, faded
    engine::Ref<engine::Transform> selectionArrow;

    void ChangeLanguage(std::string_view language);
    void OnLanguageChanged();

    void Start() override;
    void OnDestroy() override;

private:
    Localizer* Keeper();

    engine::Ref<Localizer> keeper_;
    int subscription_ = 0;
};

}  // namespace app
