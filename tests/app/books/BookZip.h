#pragma once
// Book packages for tests, written with libzip like any zip tool would: entries by name, stored
// or deflated, and small helpers for the pieces of the tree (pages, pictures, clips).
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace booktest {

using Bytes = std::vector<std::uint8_t>;

// Writes the entries into a zip and returns its bytes.
inline Bytes MakeZip(const std::map<std::string, std::string>& entries) {
    char name[] = "/tmp/tums-bookzip-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    std::filesystem::remove(name);
    int err = 0;
    zip_t* zip = zip_open(name, ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) return {};
    for (const auto& [entry, content] : entries) {
        // zip_source_buffer does not copy: keep the content alive until zip_close.
        zip_source_t* src = zip_source_buffer(zip, content.data(), content.size(), 0);
        zip_file_add(zip, entry.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW);
    }
    zip_close(zip);
    std::ifstream in(name, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(name);
    return bytes;
}

inline std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A mono 16-bit WAV of a 440 Hz tone at half scale.
inline std::string ToneWav(double seconds, int rate = 22050) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(static_cast<std::uint32_t>(rate)); u32(static_cast<std::uint32_t>(rate) * 2); u16(2); u16(16);
    out += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440 * i / rate))));
    return out;
}

inline const char* kSquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='100' height='100' "
    "rx='20' fill='#8BD46E'/></svg>";

inline nlohmann::json Page(const std::string& name, nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"children", std::move(children)}};
}

// A package of the given pages (in the given order) and Book record, with "art/square.svg" and
// clips "audio/<n>.wav" for the named clip entries.
inline Bytes MakeBook(const nlohmann::json& pages, const nlohmann::json& record,
                      std::map<std::string, std::string> extra = {}) {
    nlohmann::json root = {{"name", "TestBook"}, {"book", record}, {"children", pages}};
    nlohmann::json doc = {{"format", "tumsbook"}, {"version", 1}, {"root", root}};
    extra["book.json"] = doc.dump();
    if (!extra.count("art/square.svg")) extra["art/square.svg"] = kSquareSvg;
    return MakeZip(extra);
}

}  // namespace booktest
