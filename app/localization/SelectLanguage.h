#pragma once
// SelectLanguage: a row of language toggles for the keyed string store. Each toggle's object is
// named after its language's English name. When a toggle turns on (OnChangedLanguageFlag(true),
// bound to every toggle), the first toggle of the group that is on names the language; if it
// differs from the store's, the store takes it and `_onChangedLanguage` runs.
// It acts only once it has started, so the toggles being set up in the scene do not count.
// The group is reached through `firstActiveToggle`: the scene gives the object of the group's
// first toggle that is on (null when none is).
// Thread: main thread only.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace app {

class SelectLanguage : public engine::Behaviour {
public:
    std::function<engine::GameObject*()> firstActiveToggle;
    std::vector<std::function<void()>> _onChangedLanguage;

    void OnChangedLanguageFlag(bool isOn);
    bool started() const { return started_; }

    void Start() override;

private:
    bool started_ = false;
};

}  // namespace app
