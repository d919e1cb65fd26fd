#include "app/music/KaraokeData.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A plain decimal number with "." as the point: digits, at most one ".", nothing else.
std::optional<double> Number(std::string_view s) {
    s = Trim(s);
    if (s.empty() || s.size() > 32) return std::nullopt;
    int points = 0;
    for (char c : s) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    if (points > 1 || s == ".") return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> KaraokeData::ParseTime(std::string_view time) {
    const size_t first = time.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = time.find(':', first + 1);
    if (second == std::string_view::npos || time.find(':', second + 1) != std::string_view::npos) return std::nullopt;
    const auto h = Number(time.substr(0, first));
    const auto m = Number(time.substr(first + 1, second - first - 1));
    const auto s = Number(time.substr(second + 1));
    if (!h || !m || !s) return std::nullopt;
    const double seconds = *h * 3600 + *m * 60 + *s;
    if (!(seconds <= kMaxSeconds)) return std::nullopt;
    return seconds;
}

std::optional<KaraokeData> KaraokeData::ParseEntry(std::string_view entry) {
    const size_t first = entry.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = entry.find('/', first + 1);
    if (second == std::string_view::npos || entry.find('/', second + 1) != std::string_view::npos)
        return std::nullopt;
    const auto start = ParseTime(entry.substr(0, first));
    const auto end = ParseTime(entry.substr(first + 1, second - first - 1));
    if (!start || !end) return std::nullopt;
    return KaraokeData{*start, *end, std::string(Trim(entry.substr(second + 1)))};
}

KaraokeData::Parsed KaraokeData::Parse(std::string_view text) {
    Parsed parsed;
    if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
    while (!text.empty() && parsed.lines.size() < kMaxEntries) {
        const size_t cut = text.find(';');
        const std::string_view entry = Trim(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (entry.empty()) continue;
        if (auto line = ParseEntry(entry))
            parsed.lines.push_back(std::move(*line));
        else
            ++parsed.skipped;
    }
    return parsed;
}

}  // namespace app
