#include "app/books/WaveHandler.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::Error;

namespace app {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutTag(std::vector<std::uint8_t>& out, std::size_t at, const char* tag) {
    std::copy(tag, tag + 4, out.begin() + static_cast<long>(at));
}

}  // namespace

std::vector<std::uint8_t> WaveHandler::Encode(const ClipData& data, int frequency) {
    const std::size_t count = static_cast<std::size_t>(data.samples) * static_cast<std::size_t>(data.channels);
    std::vector<std::uint8_t> out(kHeaderBytes + count * 2, 0);
    for (std::size_t i = 0; i < count && i < data.samplesData.size(); ++i) {
        const float x = std::clamp(data.samplesData[i], -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(x * 32767.0f);  // truncates toward zero
        Put16(out, kHeaderBytes + i * 2, static_cast<std::uint16_t>(v));
    }
    const auto channels = static_cast<std::uint16_t>(data.channels);
    const auto rate = static_cast<std::uint32_t>(frequency);
    PutTag(out, 0, "RIFF");
    Put32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    PutTag(out, 8, "WAVE");
    PutTag(out, 12, "fmt ");
    Put32(out, 16, 16);
    Put16(out, 20, 1);
    Put16(out, 22, channels);
    Put32(out, 24, rate);
    Put32(out, 28, rate * channels * 2);
    Put16(out, 32, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 34, 16);
    PutTag(out, 36, "data");
    Put32(out, 40, static_cast<std::uint32_t>(count * 2));
    return out;
}

engine::Result<std::filesystem::path> WaveHandler::Save(std::string filename, const engine::AudioClip& clip) {
    std::string lower = filename;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!lower.ends_with(".wav")) filename += ".wav";
    engine::Debug::Log(filename);
    const std::filesystem::path path(filename);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return Error{"cannot create " + path.parent_path().string() + ": " + ec.message()};

    ClipData data;
    data.samples = clip.samples();
    data.channels = clip.channels();
    data.samplesData.resize(static_cast<std::size_t>(data.samples) * static_cast<std::size_t>(data.channels));
    if (!data.samplesData.empty() && !clip.GetData(data.samplesData, 0)) return Error{"the clip has no samples to read"};
    const std::vector<std::uint8_t> bytes = Encode(data, clip.frequency());

    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Error{"cannot create " + temp.string()};
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return Error{"cannot write " + temp.string()};
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Error{"cannot write " + path.string() + ": " + ec.message()};
    }
    return path;
}

}  // namespace app
