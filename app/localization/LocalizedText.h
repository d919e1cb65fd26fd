#pragma once
// LocalizedText: shows the language keeper's text for `textID` in the UI text of its object,
// and shows it again whenever the language changes.
// When it wakes it finds the keeper and its text; when it starts it subscribes to the keeper's
// announcement and fills the text; it unsubscribes when destroyed. Without a keeper the text
// stays as it was.
// Thread: main thread only.
#include <string>

#include "app/localization/Localizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace app {

class LocalizedText : public engine::Behaviour {
public:
    std::string textID;

    // Sets textID and shows its text at once.
    void UpdateId(std::string id);
    void OnLanguageChanged();
    // The text last looked up (what the UI text shows).
    const std::string& shownText() const { return shown_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fill();
    Localizer* Keeper();

    engine::Ref<Localizer> keeper_;
    engine::Ref<engine::ui::Text> text_;
    std::string shown_;
    int subscription_ = 0;
};

}  // namespace app
