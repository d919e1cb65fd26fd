#pragma once
// AudioEventName: the names of the app's data-driven sound events. This build has only NONE,
// which plays nothing. AudioEventNameField keeps a chosen name as its text (so a stored choice
// survives the list of names changing) and parses it when used: a text that is no name logs
// "Failed to parse AudioEventNameField! Does AudioEvent still exist? <text>" and reads as NONE.
// Names parse exactly (case-sensitive).
// Thread: values; main thread for the logging.
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class AudioEventName { NONE = 0 };

std::string ToString(AudioEventName name);
std::optional<AudioEventName> ParseAudioEventName(std::string_view text);

class AudioEventNameField {
public:
    AudioEventName audioEventName() const { return ConvertStringToEnum(eventNameAsString); }
    void SetAudioEventName(AudioEventName name) { eventNameAsString = ToString(name); }
    // True when the stored text is a name as it is written.
    bool AudioEventExists() const;

    static AudioEventName ConvertStringToEnum(const std::string& text);

    std::string eventNameAsString = "NONE";
};

}  // namespace app
