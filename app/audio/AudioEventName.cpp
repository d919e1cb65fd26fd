/*
 * Converts event names to text and back through the single table kNames, so a new enum value needs
 * a row there to be written as a name and parsed again.
 */
#include "app/audio/AudioEventName.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr std::array<std::pair<AudioEventName, std::string_view>, 1> kNames = {{
    {AudioEventName::NONE, "NONE"},
}};
}  // namespace

std::string ToString(AudioEventName name) {
    for (auto& [value, text] : kNames)
        if (value == name) return std::string(text);
    // A value without a row comes out as its number: 7 gives "7", a text that ParseAudioEventName
    // does not accept.
    return std::to_string(static_cast<int>(name));
}

std::optional<AudioEventName> ParseAudioEventName(std::string_view text) {
    for (auto& [value, name] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

AudioEventName AudioEventNameField::ConvertStringToEnum(const std::string& text) {
    if (auto name = ParseAudioEventName(text)) return *name;
    engine::Debug::LogWarning("Failed to parse AudioEventNameField! Does AudioEvent still exist? " + text);
    return AudioEventName::NONE;
}

bool AudioEventNameField::AudioEventExists() const {
    auto name = ParseAudioEventName(eventNameAsString);
    return name && ToString(*name) == eventNameAsString;
}

}  // namespace app
