#include "app/music/Karaoke.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void Karaoke::Start() { ParseText(); }

void Karaoke::LoadLyrics(std::string text) {
    karaokeDataText = std::move(text);
    ParseText();
    currentTime = 0;
    if (karaokeDisplay) karaokeDisplay->SetText("");
}

void Karaoke::ParseText() {
    KaraokeData::Parsed parsed = KaraokeData::Parse(karaokeDataText);
    if (parsed.skipped > 0)
        Debug::LogWarning("Karaoke: skipped " + std::to_string(parsed.skipped) + " unreadable lyrics entries");
    dataList = std::move(parsed.lines);
}

std::string Karaoke::FormatClock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const long long whole = static_cast<long long>(std::floor(seconds)) % (24 * 3600);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void Karaoke::Update() {
    if (!isPlaying) return;
    currentTime += Time::deltaTime;
    if (timeDebug) timeDebug->SetText(FormatClock(currentTime));
    const KaraokeData* shown = nullptr;
    for (const KaraokeData& line : dataList)
        if (line.startTime <= currentTime) shown = &line;
    if (shown && karaokeDisplay && karaokeDisplay->text() != shown->subTitle) karaokeDisplay->SetText(shown->subTitle);
}

}  // namespace app
