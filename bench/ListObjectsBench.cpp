// Reading one full ListObjectsV2 page (1,000 keys, url-encoded as the store sends them when asked
// for encoding-type=url: a space as "+", "/" kept, other bytes outside the unreserved set as
// %XX, so "å" is "%C3%A5"): ListObjectsParser::Parse — XML, local-name matching, key decoding
// and checks, times, sizes — against a bare pugixml parse of the same bytes with the same parse
// flags. The goal is ours <= 1.8 x bare; the ratio is printed at the end.
// The C library is told to keep freed memory: otherwise whether a run hands the heap back to the
// system between iterations (and pays for faulting it in again, often more than the parse
// itself) depends on which small blocks the other benchmark left behind, and the ratio measures
// that instead of the parsing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <pugixml.hpp>

#include "bench/RatioReporter.h"
#include "engine/cloud/ListObjectsParser.h"

namespace {

// The parser's own flags (ListObjectsParser.cpp), so the bare parse does the same XML work.
constexpr unsigned kParseFlags = pugi::parse_escapes | pugi::parse_cdata | pugi::parse_embed_pcdata;

// A key as the store writes it into a url-encoded listing.
std::string StoreEncoded(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Videos of several brands with their thumbnails and descriptions, in key order.
const std::string& Page() {
    static const std::string page = [] {
        const char* brands[] = {"tumsarna", "flakko", "ruddelo", "vintrup", "hubbe"};
        const char* titles[] = {" avsnitt ", " sånger ", " på äventyr ", " och björnen ", " i skogen "};
        std::vector<std::string> keys;
        for (int i = 0; keys.size() < 999; ++i) {
            const std::string base =
                std::string("Videos/swedish/") + brands[i % 5] + titles[(i / 5) % 5] + std::to_string(i);
            keys.push_back(base + ".mp4");
            keys.push_back(base + "_desc.txt");
            keys.push_back(base + "_thumb.jpg");
        }
        keys.resize(999);
        std::sort(keys.begin(), keys.end());
        keys.insert(keys.begin(), "Videos/swedish/");
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListBucketResult "
            "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Name>tums-content</Name><Prefix>Videos/swedish/</"
            "Prefix>"
            "<KeyCount>1000</KeyCount><MaxKeys>1000</MaxKeys><EncodingType>url</EncodingType><IsTruncated>true</"
            "IsTruncated>";
        for (size_t i = 0; i < keys.size(); ++i) {
            char time[40];
            std::snprintf(time, sizeof time, "2024-%02zu-%02zuT%02zu:%02zu:%02zu.000Z", 1 + i % 12, 1 + i % 28, i % 24,
                          i % 60, (i * 7) % 60);
            xml += "<Contents><Key>" + StoreEncoded(keys[i]) + "</Key><LastModified>" + time +
                   "</LastModified><ETag>&quot;9e107d9d372bb6826bd81d3542a419d6&quot;</ETag><Size>" +
                   std::to_string(1000 + i * 7919) + "</Size><StorageClass>STANDARD</StorageClass></Contents>";
        }
        xml +=
            "<NextContinuationToken>1ueGcxLPRx1Tr/XYExHnhbYLgveDs2J/wm36Hy4vbOwM=</NextContinuationToken>"
            "</ListBucketResult>";
        return xml;
    }();
    return page;
}

void BM_ListObjectsParse(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        auto parsed = engine::ListObjectsParser::Parse(page);
        if (!parsed || parsed->objects.size() != 1000) state.SkipWithError("the page did not parse");
        benchmark::DoNotOptimize(parsed->objects.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ListObjectsParse)->Unit(benchmark::kMicrosecond);

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        pugi::xml_document doc;
        auto result = doc.load_buffer(page.data(), page.size(), kParseFlags, pugi::encoding_utf8);
        if (!result) state.SkipWithError("the page did not parse");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
    if (!tumsbench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("page: 1000 keys, %zu bytes of ListObjectsV2 XML\n", Page().size());
    tumsbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.Median("BM_ListObjectsParse");
    const double bare = reporter.Median("BM_BarePugixmlParse");
    if (ours > 0 && bare > 0) {
        const double ratio = ours / bare;
        std::printf("median ListObjectsParser %.1f us, bare pugixml %.1f us, ratio %.3f (goal <= 1.8): %s\n", ours,
                    bare, ratio, ratio <= 1.8 ? "met" : "MISSED");
    }
    return 0;
}
