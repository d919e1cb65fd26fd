// Decoding a 320×200 catalog thumbnail: our DecodeJpeg against a bare libjpeg-turbo decode of the
// same bytes with the same settings. The goal is ours ≤ 1.2 × bare; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>

#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/assets/ImageCodec.h"

namespace {

// A picture with edges, gradients, fine stripes and noise, so the entropy coder has real work.
engine::Image MakeThumbnail() {
    engine::Image image(320, 200);
    uint32_t seed = 12345;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 27) - 16;
            const double wave = std::sin(x * 0.21) * std::cos(y * 0.13);
            const bool disc = (x - 110) * (x - 110) + (y - 90) * (y - 90) < 55 * 55;
            const int r = disc ? 255 : x * 255 / 320;
            const int g = disc ? 107 : static_cast<int>(128 + 100 * wave);
            const int b = ((x / 8 + y / 8) % 2) ? 220 : y * 255 / 200;
            auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
            image.SetPixel(x, y, {clamp(r + noise), clamp(g + noise), clamp(b + noise), 255});
        }
    }
    return image;
}

const std::vector<uint8_t>& ThumbnailJpeg() {
    static const std::vector<uint8_t> bytes = engine::EncodeJpeg(MakeThumbnail(), 75).value();
    return bytes;
}

// libjpeg's default error handler exits the process; fine for a benchmark over known-good bytes.
bool BareDecode(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& out) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_RGBA;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 4;
    out.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void BM_DecodeJpeg(benchmark::State& state) {
    const auto& jpeg = ThumbnailJpeg();
    for (auto _ : state) {
        auto image = engine::DecodeJpeg(jpeg);
        benchmark::DoNotOptimize(image.value().rgba.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(jpeg.size()));
}
BENCHMARK(BM_DecodeJpeg);

// Allocates a fresh buffer each time, as a caller that keeps the picture must.
void BM_BareLibjpegDecode(benchmark::State& state) {
    const auto& jpeg = ThumbnailJpeg();
    for (auto _ : state) {
        std::vector<uint8_t> pixels;
        BareDecode(jpeg, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(jpeg.size()));
}
BENCHMARK(BM_BareLibjpegDecode);


}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two decoders are interleaved by default, so a machine that gets busier
    if (!tumsbench::InitializeInterleaved(argc, argv)) return 1;
    std::printf("thumbnail: 320x200, %zu bytes of JPEG at quality 75\n", ThumbnailJpeg().size());
    tumsbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.Median("BM_DecodeJpeg");
    const double bare = reporter.Median("BM_BareLibjpegDecode");
    if (ours > 0 && bare > 0) {
        const double ratio = ours / bare;
        std::printf("median DecodeJpeg %.0f ns, bare libjpeg-turbo %.0f ns, ratio %.3f (goal <= 1.2): %s\n", ours, bare,
                    ratio, ratio <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}
