// Reading one 4 KiB description file the way a catalog cell does: split and trim the entries,
// then look up the title in the UI language, the kind, the brand and the credits.
// Reported per file; the "FromDisk" case adds reading a downloaded copy from the data directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/catalog/DescriptionFile.h"
#include "engine/storage/FileSystem.h"

namespace {

// Six titles, kind, brand and long credits over several lines, padded to 4 KiB with credit lines.
std::string MakeDescription() {
    std::string text =
        "title_swe:Sommarvisan med Tumsarna ,\n title_no:Sommersangen ,\r\n title_da:Sommersangen ,\n"
        " title_fi:Kes\xc3\xa4laulu ,\n title_ge:Das Sommerlied ,\n title_en:The summer song ,\n"
        " type:MUSIC ,\n brand:tumsarna ,\n credits:Music!lyrics and voices";
    int line = 0;
    while (text.size() < 4096 - 64) text += "!\n  singer number " + std::to_string(++line) + " and the choir";
    text += " ,\n";
    text.resize(4096, ' ');
    return text;
}

struct Read {
    std::size_t entries = 0;
    std::size_t chars = 0;
};

Read ReadDescription(std::string_view text) {
    Read out;
    auto entries = app::DescriptionFile::Parse(text);
    if (!entries) return out;
    out.entries = entries->size();
    for (const auto& value : {app::DescriptionFile::FindTitle(*entries, "Swedish"),
                              app::DescriptionFile::Find(*entries, app::DescriptionFile::kTypeKey),
                              app::DescriptionFile::Find(*entries, app::DescriptionFile::kBrandKey),
                              app::DescriptionFile::FindCredits(*entries)})
        out.chars += value ? value->size() : 0;
    return out;
}

void BM_ReadDescription4KiB(benchmark::State& state) {
    const std::string text = MakeDescription();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDescription(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetLabel("per file");
}
BENCHMARK(BM_ReadDescription4KiB);

void BM_ReadDescription4KiBFromDisk(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("tums-descbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "song_desc.txt";
    std::ofstream(file, std::ios::binary) << MakeDescription();
    for (auto _ : state) {
        auto text = engine::FileSystem::ReadAll(file, app::DescriptionFile::kMaxBytes);
        benchmark::DoNotOptimize(ReadDescription(text ? *text : std::string()));
    }
    state.SetLabel("per file");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadDescription4KiBFromDisk);

}  // namespace

BENCHMARK_MAIN();
