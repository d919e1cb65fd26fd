// From one full ListObjectsV2 page (1,000 keys, url-encoded, as S3 sends the catalog's video
// folder) to the browser records: ListObjectsParser::Parse and then the catalog loader's
// LoadAllVideoData (key checks, derived keys, the current list, the browser's list) — against a
// bare pugixml parse of the same bytes. The goal is listing-to-records <= 2 x bare; the ratio
// is printed at the end. BM_RecordsOnly shows what building the records alone costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bench/RatioReporter.h"
#include "app/catalog/AWSHandler.h"
#include "engine/cloud/ListObjectsParser.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"

namespace {

// Videos of several brands with their thumbnails and descriptions, in key order, plus the
// folder marker: 333 videos, so a third of the keys become records.
const std::string& Page() {
    static const std::string page = [] {
        const char* brands[] = {"tumsarna", "flakko", "ruddelo", "vintrup", "hubbe"};
        std::vector<std::string> keys;
        for (int i = 0; keys.size() < 999; ++i) {
            const std::string base = std::string("Videos%2Fswedish%2F") + brands[i % 5] + "%20avsnitt%20" + std::to_string(i);
            keys.push_back(base + ".mp4");
            keys.push_back(base + "_desc.txt");
            keys.push_back(base + "_thumb.jpg");
        }
        keys.resize(999);
        std::sort(keys.begin(), keys.end());
        keys.insert(keys.begin(), "Videos%2Fswedish%2F");
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult "
            "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Name>tums-content</Name><Prefix>Videos%2Fswedish</Prefix>"
            "<KeyCount>1000</KeyCount><MaxKeys>1000</MaxKeys><EncodingType>url</EncodingType><IsTruncated>true</IsTruncated>";
        for (size_t i = 0; i < keys.size(); ++i) {
            char time[40];
            std::snprintf(time, sizeof time, "2024-%02zu-%02zuT%02zu:%02zu:%02zu.000Z", 1 + i % 12, 1 + i % 28, i % 24,
                          i % 60, (i * 7) % 60);
            xml += "<Contents><Key>" + keys[i] + "</Key><LastModified>" + time +
                   "</LastModified><ETag>&quot;9e107d9d372bb6826bd81d3542a419d6&quot;</ETag><Size>" +
                   std::to_string(1000 + i * 7919) + "</Size><StorageClass>STANDARD</StorageClass></Contents>";
        }
        xml += "<NextContinuationToken>1ueGcxLPRx1Tr/XYExHnhbYLgveDs2J/wm36Hy4vbOwM=</NextContinuationToken>"
               "</ListBucketResult>";
        return xml;
    }();
    return page;
}

// The loader lives in a headless engine made once for the program.
app::AWSHandler& Loader() {
    static engine::Engine engine{engine::EngineOptions{}};
    static app::AWSHandler* loader = [] {
        engine::Config::Global().Set("content.local_dir", "/nonexistent");
        return engine::GameObject::Create("AWSHandler")->AddComponent<app::AWSHandler>();
    }();
    return *loader;
}

void BM_ListingToRecords(benchmark::State& state) {
    const std::string& page = Page();
    app::AWSHandler& loader = Loader();
    std::vector<app::VideoItemData> records;
    for (auto _ : state) {
        auto parsed = engine::ListObjectsParser::Parse(page);
        if (!parsed || parsed->objects.size() != 1000) state.SkipWithError("the page did not parse");
        records.clear();
        loader.LoadAllVideoData(parsed->objects, &records);
        if (records.size() != 333) state.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ListingToRecords)->Unit(benchmark::kMicrosecond);

void BM_RecordsOnly(benchmark::State& state) {
    auto parsed = engine::ListObjectsParser::Parse(Page());
    app::AWSHandler& loader = Loader();
    std::vector<app::VideoItemData> records;
    for (auto _ : state) {
        records.clear();
        loader.LoadAllVideoData(parsed->objects, &records);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_RecordsOnly)->Unit(benchmark::kMicrosecond);

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        pugi::xml_document doc;
        auto result = doc.load_buffer(page.data(), page.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) state.SkipWithError("the page did not parse");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetQuiet(true);
    if (!tumsbench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("page: 1000 keys (333 videos), %zu bytes of ListObjectsV2 XML\n", Page().size());
    tumsbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.Median("BM_ListingToRecords");
    const double bare = reporter.Median("BM_BarePugixmlParse");
    if (ours > 0 && bare > 0) {
        const double ratio = ours / bare;
        std::printf("median listing-to-records %.1f us, bare pugixml %.1f us, ratio %.3f (goal <= 2): %s\n", ours, bare,
                    ratio, ratio <= 2.0 ? "met" : "MISSED");
    }
    return 0;
}
