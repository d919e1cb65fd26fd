/*
 * Turns a text message about the mute switch into a stored state, an event and a shown or hidden
 * info button. Awake hides the button and the panel, then connects the button's click and the
 * named operation. Direct calls and the operation both end in OnMuteStateChanged, which parses the
 * text before it changes anything.
 */
#include "app/audio/MuteSwitchDetector.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

namespace {
// An empty result keeps unreadable text apart from a real false: " TRUE " gives true, while "1"
// gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}
}  // namespace

void MuteSwitchDetector::Awake() {
    ShowButton(false);
    CloseInfo();
    if (muteInfoButton) muteInfoButton->onClick.Add(this, [this] { ShowInfo(); });
    // The argument may hold a std::string or a const char*; an argument of another type is dropped
    // without a log.
    RegisterOperation("OnMuteStateChanged", [this](const std::any& a) {
        if (auto* text = std::any_cast<std::string>(&a)) OnMuteStateChanged(*text);
        else if (auto* cstr = std::any_cast<const char*>(&a)) OnMuteStateChanged(*cstr);
    });
}

void MuteSwitchDetector::ShowButton(bool show) {
    if (muteInfoButton) muteInfoButton->gameObject()->SetActive(show);
}

void MuteSwitchDetector::ShowInfo() {
    if (infoScreen) infoScreen->SetAnchoredPosition(Vector2{0.0f, 0.0f});
}

void MuteSwitchDetector::CloseInfo() {
    if (infoScreen) infoScreen->SetAnchoredPosition(kInfoHiddenPosition);
}

void MuteSwitchDetector::OnMuteStateChanged(std::string_view message) {
    const auto muted = ParseBool(message);
    if (!muted) {
        Debug::LogWarning("MuteSwitchDetector: cannot read the mute state \"" + std::string(message) + "\"");
        return;
    }
    // Stored before the event is raised, so a listener that asks isMuted() gets the new state. A
    // repeated message raises the event again.
    isMuted_ = *muted;
    onMuteSwitchChanged.Invoke(isMuted_);
    ShowButton(isMuted_);
}

}  // namespace app
