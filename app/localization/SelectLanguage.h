#pragma once
// SelectLanguage: a row of language toggles for the keyed string store. Each toggle's object is
// named after its language's English name. When a toggle turns on (OnChangedLanguageFlag(true),
// bound to every toggle), the first toggle of the group that is on names the language; if it
// differs from the store's, the store takes it and `_onChangedLanguage` runs.
// It acts only once it has started, so the toggles being set up in the scene do not count.
// The scene binds every toggle's value-changed notice to OnChangedLanguageFlag and gives the
// group in `toggleGroup`.
// Thread: main thread only.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ToggleGroup.h"

namespace app {

class SelectLanguage : public engine::Behaviour {
public:
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    std::vector<std::function<void()>> _onChangedLanguage;

    void OnChangedLanguageFlag(bool isOn);
    bool started() const { return started_; }

    void Start() override;

private:
    bool started_ = false;
};

}  // namespace app
