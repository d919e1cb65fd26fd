#pragma once
// LocalizationExtensions: how a text of the keyed string store is shown. A missing text
// (nullopt: the key is not in the store) is shown as "INVALID" and logged as an error, so a
// wrong key is visible on screen and in the log instead of leaving an empty label.
// Thread: main thread only.
#include <optional>
#include <string>

#include "engine/ui/Text.h"

namespace app {

class LocalizationExtensions {
public:
    // What to show for a looked-up text (logs the error for a missing one).
    static std::string Shown(const std::optional<std::string>& newText);
    // Shows it in `text`; a null text only logs.
    static void LocalizeText(engine::ui::Text* text, const std::optional<std::string>& newText);
};

}  // namespace app
