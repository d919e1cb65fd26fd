#pragma once
// Karaoke: shows a song's lyrics one line after another against a running clock. Each line is
// shown from its start time on and stays until the next one starts (end times do not clear
// it); before the first line's start nothing is written. The clock runs only while isPlaying:
// every frame it adds the frame time to currentTime and shows it in timeDebug as "HH:mm:ss".
// Whoever controls the component (the music player) sets isPlaying and may set currentTime.
// The lyrics text (karaokeDataText, format in KaraokeData.h) is read when the component
// starts, or when LoadLyrics hands it a new one; unreadable entries are logged once and skipped.
// Thread: main thread only. Ownership: knows its two texts by Ref.
#include <string>
#include <vector>

#include "app/music/KaraokeData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace app {

class Karaoke : public engine::Behaviour {
public:
    std::string karaokeDataText;
    std::vector<KaraokeData> dataList;
    engine::Ref<engine::ui::Text> karaokeDisplay;
    engine::Ref<engine::ui::Text> timeDebug;
    bool isPlaying = false;
    double currentTime = 0;
    std::string audioPath;
    std::string videoPath;

    // Replaces the lyrics, clears the line shown and sets the clock back to 0.
    void LoadLyrics(std::string text);
    // "HH:mm:ss" of the time of day `seconds` after midnight.
    static std::string FormatClock(double seconds);

    void Start() override;
    void Update() override;

private:
    void ParseText();
};

}  // namespace app
