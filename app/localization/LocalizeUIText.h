#pragma once
// LocalizeUIText: shows the keyed string store's text for `localizationKey` in the UI text of
// its object and follows the store's language changes. It takes its text when enabled; one
// that starts without a text logs "text null!" and removes itself.
// Thread: main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace app {

class LocalizeUIText : public engine::Behaviour {
public:
    std::string localizationKey = "INVALID";

    void UpdateLocalization();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Text> text_;
    int subscription_ = 0;
};

}  // namespace app
