/*
 * Turns a lookup result into displayable text; LocalizeText calls Shown before it tests the label,
 * so a missing key is logged even without a label.
 */
#include "app/localization/LocalizationExtensions.h"

#include "engine/core/Log.h"

using namespace engine;

namespace app {

std::string LocalizationExtensions::Shown(const std::optional<std::string>& newText) {
    if (newText) return *newText;
    Debug::LogError("INVALID localization key! (click log entry to see what object caused it)");
    return "INVALID";
}

void LocalizationExtensions::LocalizeText(ui::Text* text, const std::optional<std::string>& newText) {
    std::string shown = Shown(newText);
    if (text) text->SetText(std::move(shown));
}

}  // namespace app
