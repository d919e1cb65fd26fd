// Real encode/decode through libpng and libjpeg-turbo: round trips, every PNG colour type, the
// CMYK path, and a table of broken inputs that must be refused without crashing.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/ImageCodec.h"

using namespace engine;

namespace {

// Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. With alpha on, pixel
// (34, 6) gets (238 + 18) % 256 = 0 while its red is still 34 * 255 / 36 = 240, so an exact
// comparison also covers colour kept under full transparency.
Image Gradient(int w, int h, bool withAlpha) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, {uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), uint8_t((x + y) * 2),
                                  uint8_t(withAlpha ? (x * 7 + y * 3) % 256 : 255)});
    return image;
}

// Writes a PNG of any colour type straight through libpng, to exercise the decoder's conversions.
std::vector<uint8_t> WritePng(int colorType, int depth, int w, int h, const std::vector<uint8_t>& raw,
                              const std::vector<png_color>& palette = {}, const std::vector<uint8_t>& trns = {}) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back to this point. A fixture that cannot be written
    // therefore ends the whole test process instead of returning half a file.
    if (setjmp(png_jmpbuf(png))) std::abort();
    // libpng hands over the file in pieces, and each piece is appended to `out` through the io
    // pointer, so `out` must stay alive and in place until the write struct is destroyed.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, depth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette goes in before tRNS, whose bytes are alpha values by palette index: {255, 64}
    // leaves entry 0 opaque and gives entry 1 an alpha of 64.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
    png_write_info(png, info);
    // `raw` already holds rows in PNG layout, with sub-byte samples packed and 16-bit samples high
    // byte first. The stride therefore comes from its size: two 1-bit greys take 1 byte, two
    // 16-bit RGB pixels take 12. The size must be a multiple of h.
    const size_t stride = raw.size() / size_t(h);
    for (int y = 0; y < h; ++y) png_write_row(png, raw.data() + size_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A 2×1 JPEG written through libjpeg in the given colour space (grey or Adobe CMYK).
std::vector<uint8_t> WriteJpeg(J_COLOR_SPACE space, int components, const std::vector<uint8_t>& raw, int w) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one prints the message and exits the process on a fatal error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate and grow the memory itself. `buffer` and
    // `size` are final only after jpeg_finish_compress, and freeing the memory is left to the
    // caller.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = 1;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that field is set first, and the quality comes
    // afterwards because this call would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg's row type is not const, but compression only reads the samples.
    JSAMPROW row = const_cast<uint8_t*>(raw.data());
    jpeg_write_scanlines(&cinfo, &row, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Bitwise CRC-32 as PNG chunks use it, low bit first. 0u - (crc & 1u) is all ones when the low bit
// is set and zero otherwise, so the polynomial is mixed in without a branch.
uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, so at + 4 must not pass the end. With 20000 (0x4E20) the shifts
// 24, 16, 8 and 0 give 00 00 4E 20.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// Rewrites the IHDR size of a PNG and fixes its CRC, so only the size is a lie.
std::vector<uint8_t> PngClaiming(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // The 8-byte signature, the chunk length and the chunk type take 4 + 4 more bytes, which puts
    // the width at 16 and the height at 20.
    PutBigEndian(png, 16, w);
    PutBigEndian(png, 20, h);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // stored right behind them at 29. It must be computed after both sizes are in place.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17));
    return png;
}

// Rewrites the SOF0 size of a JPEG (baseline: FF C0, length, precision, height, width).
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    // The scan starts behind the two-byte start marker, and the bound keeps the furthest write, at
    // i + 8, inside the vector.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Height precedes width in this segment, each high byte first: 30000 is 0x7530 and
            // becomes 75 30.
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
            jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
            return jpeg;
        }
    }
    // Marks the running test as failed without stopping it; the caller then gets the bytes
    // unchanged.
    ADD_FAILURE() << "no SOF0 marker";
    return jpeg;
}

// n must not exceed the size of `bytes`, since the end iterator is not checked.
std::vector<uint8_t> Head(const std::vector<uint8_t>& bytes, size_t n) { return {bytes.begin(), bytes.begin() + long(n)}; }

}  // namespace

TEST(ImageCodec, PngRoundTripIsExactIncludingAlpha) {
    // Unequal sides would expose swapped dimensions, and 37 is no multiple of 4 or 8, so the rows
    // have no convenient length.
    const Image original = Gradient(37, 23, true);
    auto png = EncodePng(original);
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(DetectImageFormat(*png), ImageFormat::Png);
    auto decoded = DecodeImage(*png);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 23);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageCodec, JpegRoundTripStaysCloseAndIsOpaque) {
    // JPEG carries no alpha, so the varying alpha of the source has to come back as 255 in each
    // pixel.
    const Image original = Gradient(64, 48, true);
    auto jpeg = EncodeJpeg(original, 90);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    EXPECT_EQ(DetectImageFormat(*jpeg), ImageFormat::Jpeg);
    auto decoded = DecodeImage(*jpeg);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    long total = 0;
    int worst = 0;
    for (size_t i = 0; i < original.rgba.size(); ++i) {
        if (i % 4 == 3) {
            ASSERT_EQ(decoded->rgba[i], 255) << "alpha at byte " << i;
            continue;
        }
        const int d = std::abs(int(decoded->rgba[i]) - int(original.rgba[i]));
        total += d;
        worst = std::max(worst, d);
    }
    // Two bounds work together: the mean over 64 * 48 * 3 = 9216 colour bytes catches a general
    // shift, while the worst single difference catches one bad spot that the mean would hide.
    EXPECT_LT(double(total) / double(original.PixelCount() * 3), 3.0);
    EXPECT_LT(worst, 40);
}

TEST(ImageCodec, JpegQualityChangesSize) {
    const Image original = Gradient(64, 64, false);
    auto low = EncodeJpeg(original, 10);
    auto high = EncodeJpeg(original, 95);
    ASSERT_TRUE(low.ok() && high.ok());
    EXPECT_LT(low->size(), high->size());
}

TEST(ImageCodec, EveryPngColourTypeComesOutRgba8) {
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        Rgba8 first, second;
    };
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 0, 255}};
    // Packed bits are read from the high end, so 0b01000000 is a black pixel and then a white one.
    // 16-bit samples shrink to 8 bits: 0x8000 becomes 128 and 0x1234 becomes 18.
    const std::vector<Case> cases = {
        {"grey 8", WritePng(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {10, 200}), {10, 10, 10, 255}, {200, 200, 200, 255}},
        {"grey 1", WritePng(PNG_COLOR_TYPE_GRAY, 1, 2, 1, {0b01000000}), {0, 0, 0, 255}, {255, 255, 255, 255}},
        {"grey+alpha", WritePng(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, 1, {50, 128, 250, 0}), {50, 50, 50, 128}, {250, 250, 250, 0}},
        {"palette+tRNS", WritePng(PNG_COLOR_TYPE_PALETTE, 8, 2, 1, {0, 1}, palette, {255, 64}), {255, 0, 0, 255}, {0, 0, 255, 64}},
        {"rgb 16", WritePng(PNG_COLOR_TYPE_RGB, 16, 2, 1, {0xFF, 0xFF, 0, 0, 0x80, 0x00, 0, 0, 0xFF, 0xFF, 0x12, 0x34}),
         {255, 0, 128, 255}, {0, 255, 18, 255}},
    };
    for (const auto& c : cases) {
        auto decoded = DecodePng(c.png);
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error();
        ASSERT_EQ(decoded->width, 2) << c.name;
        EXPECT_EQ(decoded->GetPixel(0, 0), c.first) << c.name;
        EXPECT_EQ(decoded->GetPixel(1, 0), c.second) << c.name;
    }
}

TEST(ImageCodec, GreyAndAdobeCmykJpegsComeOutRgb) {
    // JPEG is lossy, hence a tolerance of 2 around 90, yet the three channels must be equal
    // because they all come from one grey component.
    auto grey = DecodeJpeg(WriteJpeg(JCS_GRAYSCALE, 1, std::vector<uint8_t>(16, 90), 16));
    ASSERT_TRUE(grey.ok()) << grey.error();
    const Rgba8 g = grey->GetPixel(3, 0);
    EXPECT_NEAR(g.r, 90, 2);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 255);

    // libjpeg writes an Adobe marker for CMYK, so the stored values read as inverted ink: full
    // "cyan" and "black" channels here mean red at full strength.
    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 16; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
    auto red = DecodeJpeg(WriteJpeg(JCS_CMYK, 4, cmyk, 16));
    ASSERT_TRUE(red.ok()) << red.error();
    const Rgba8 r = red->GetPixel(5, 0);
    // With inverted ink, red is C * K / 255 = 255 while green and blue are 0 * 255 / 255 = 0; the
    // margins leave room for JPEG loss.
    EXPECT_GT(r.r, 245);
    EXPECT_LT(r.g, 10);
    EXPECT_LT(r.b, 10);
    EXPECT_EQ(r.a, 255);
}

TEST(ImageCodec, BrokenInputsAreRefusedWithAClearError) {
    const auto png = EncodePng(Gradient(64, 64, true)).value();
    const auto jpeg = EncodeJpeg(Gradient(64, 64, false), 80).value();
    auto flipped = png;
    flipped[png.size() / 2] ^= 0x55;  // inside IDAT: its CRC no longer matches
    auto garbageAfterHeader = jpeg;
    // Replaces the second half, end marker included, with i * 37 modulo 256: junk that is the same
    // for the same file.
    for (size_t i = jpeg.size() / 2; i < jpeg.size(); ++i) garbageAfterHeader[i] = uint8_t(i * 37);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // The cuts follow the formats: 8 bytes are the PNG signature, 20 end between width and height,
    // the last 12 are the IEND chunk, and a JPEG's last 2 are its end marker. The 16384x16384
    // claim means 1 GiB of RGBA, and its expected message differs from the one for an oversized
    // side, so the two refusals stay distinguishable.
    const std::vector<Case> cases = {
        {"empty", {}, "no data"},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "unknown format"},
        {"png signature only", Head(png, 8), "truncated"},
        {"png cut inside header", Head(png, 20), "truncated"},
        {"png cut in half", Head(png, png.size() / 2), "truncated"},
        {"png without its end", Head(png, png.size() - 12), "truncated"},
        {"png with a bad crc", flipped, "PNG:"},
        {"png wider than the limit", PngClaiming(png, 20000, 10), "too large"},
        {"png of 16384x16384 in a tiny file", PngClaiming(png, 16384, 16384), "cannot fit"},
        {"png of zero size", PngClaiming(png, 0, 10), "PNG:"},
        {"jpeg start marker only", {0xFF, 0xD8, 0xFF}, "JPEG:"},
        {"jpeg cut in half", Head(jpeg, jpeg.size() / 2), "truncated"},
        {"jpeg cut before the end marker", Head(jpeg, jpeg.size() - 2), "JPEG:"},
        {"jpeg with garbage data", garbageAfterHeader, "JPEG:"},
        {"jpeg taller than the limit", JpegClaiming(jpeg, 64, 30000), "too large"},
        {"jpeg of zero width", JpegClaiming(jpeg, 0, 64), "JPEG:"},
    };
    for (const auto& c : cases) {
        auto decoded = DecodeImage(c.bytes);
        ASSERT_FALSE(decoded.ok()) << c.name;
        EXPECT_NE(decoded.error().find(c.expected), std::string::npos) << c.name << ": " << decoded.error();
    }
}

TEST(ImageCodec, LimitsCanBeTightenedPerCall) {
    const auto png = EncodePng(Gradient(64, 32, false)).value();
    ImageLimits thumbnail;
    thumbnail.maxSide = 48;
    EXPECT_FALSE(DecodePng(png, thumbnail).ok());
    thumbnail.maxSide = 64;
    // Neither side exceeds 64 now, but 64 * 32 = 2048 pixels is over 1000. The last call, without
    // limits, shows that the tightened ones do not stick.
    thumbnail.maxPixels = 1000;
    EXPECT_FALSE(DecodePng(png, thumbnail).ok());
    EXPECT_TRUE(DecodePng(png).ok());
}

TEST(ImageCodec, EncodersRefuseInconsistentImages) {
    Image broken(4, 4);
    // A 4x4 image needs 64 bytes, so an encoder that trusted width and height would read past
    // these 10.
    broken.rgba.resize(10);
    EXPECT_FALSE(EncodePng(broken).ok());
    EXPECT_FALSE(EncodeJpeg(broken).ok());
    EXPECT_FALSE(EncodePng(Image{}).ok());
}

// Worker threads decode at once; per-call error state must not leak between them.
TEST(ImageCodec, ConcurrentDecodesAgree) {
    const Image original = Gradient(40, 30, true);
    const auto png = EncodePng(original).value();
    const auto jpeg = EncodeJpeg(original).value();
    const auto cut = Head(jpeg, jpeg.size() / 2);
    // Lossy output cannot be compared with the original, so the reference is a decode made on this
    // thread before the workers start.
    const auto expectedJpeg = DecodeJpeg(jpeg).value().rgba;
    // Sized before the threads start, with one slot per worker, so the counters need no lock; they
    // are read after the joins.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // `t` is captured by value because the loop goes on changing it; the shared inputs are
        // captured by reference and must outlive the joins.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                auto a = DecodePng(png);
                auto b = DecodeJpeg(jpeg);
                auto c = DecodeJpeg(cut);
                if (!a.ok() || a->rgba != original.rgba) ++failures[size_t(t)];
                if (!b.ok() || b->rgba != expectedJpeg) ++failures[size_t(t)];
                if (c.ok()) ++failures[size_t(t)];
            }
        });
    }
    for (auto& w : workers) w.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

TEST(ImageCodec, FittedSizeKeepsTheAspectAndNeverEnlarges) {
    struct Case {
        int w, h;
        ImageFit fit;
        int fw, fh;
    };
    const Case cases[] = {{2400, 1600, {590, 390}, 585, 390}, {16000, 16000, {590, 390}, 390, 390},
                          {320, 200, {590, 390}, 320, 200},   {3000, 10, {590, 390}, 590, 2},
                          {10, 5000, {590, 390}, 1, 390},     {800, 600, {}, 800, 600}};
    for (const Case& c : cases) {
        const ImageSize size = FittedSize(c.w, c.h, c.fit);
        EXPECT_EQ(size.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.fh) << c.w << "x" << c.h;
    }
}

TEST(ImageCodec, ScalingDownAveragesTheCoveredPixels) {
    Image image(4, 2);
    const Rgba8 left[4] = {{0, 0, 0, 255}, {100, 20, 40, 255}, {200, 40, 80, 255}, {100, 100, 100, 255}};
    image.SetPixel(0, 0, left[0]);
    image.SetPixel(1, 0, left[1]);
    image.SetPixel(0, 1, left[2]);
    image.SetPixel(1, 1, left[3]);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) image.SetPixel(x, y, {255, 255, 255, 0});
    const Image half = ScaleDownToFit(image, {2, 1});
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.GetPixel(0, 0), (Rgba8{100, 40, 55, 255}));
    EXPECT_EQ(half.GetPixel(1, 0), (Rgba8{255, 255, 255, 0}));
    EXPECT_EQ(ScaleDownToFit(image, {8, 8}).rgba, image.rgba) << "a picture that fits is left alone";
}

// A JPEG asked to fit a box is decoded at libjpeg's nearest larger eighth and averaged down, so
// a bound on the decoded pixels far below its full size still lets it through; a PNG, decoded
// whole, does not pass that bound. Either way the result fits the box and looks like the picture.
TEST(ImageCodec, PicturesAskedToFitABoxAreScaledDownWhileDecoding) {
    const Image big = Gradient(2400, 1600, false);
    const auto jpeg = EncodeJpeg(big, 85).value();
    const auto png = EncodePng(big).value();
    ImageLimits tight;
    tight.maxDecodedPixels = 600 * 400;  // a quarter of each side

    const ImageFit tile{590, 390};
    const Image reference = ScaleDownToFit(big, tile);
    for (const auto& [name, decoded] : {std::pair{"jpeg", DecodeImage(jpeg, tight, tile)},
                                        std::pair{"png", DecodeImage(png, {}, tile)}}) {
        ASSERT_TRUE(decoded.ok()) << name << ": " << decoded.error();
        EXPECT_EQ(decoded->width, 585) << name;
        EXPECT_EQ(decoded->height, 390) << name;
        for (auto [x, y] : {std::pair{10, 10}, std::pair{292, 195}, std::pair{570, 380}}) {
            const Rgba8 got = decoded->GetPixel(x, y), want = reference.GetPixel(x, y);
            EXPECT_NEAR(got.r, want.r, 12) << name << " at " << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 12) << name << " at " << x << "," << y;
        }
    }
    auto small = DecodeJpeg(jpeg, tight, {300, 300});
    ASSERT_TRUE(small.ok()) << small.error();
    EXPECT_EQ(small->width, 300);
    EXPECT_EQ(small->height, 200);

    for (const auto& [name, refused] : {std::pair{"jpeg at full size", DecodeImage(jpeg, tight)},
                                        std::pair{"png", DecodeImage(png, tight, tile)}}) {
        ASSERT_FALSE(refused.ok()) << name;
        EXPECT_NE(refused.error().find("too large"), std::string::npos) << name << ": " << refused.error();
    }
}

// The claimed size is judged from the header, so a huge picture is refused before its pixels.
TEST(ImageCodec, AHugeClaimedJpegIsRefusedEvenWhenAskedToFit) {
    const auto jpeg = JpegClaiming(EncodeJpeg(Gradient(64, 48, false)).value(), 16000, 16000);
    ImageLimits thumbnail;
    thumbnail.maxSide = 8192;
    auto refused = DecodeJpeg(jpeg, thumbnail, {590, 390});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("picture too large (16000x16000)"), std::string::npos) << refused.error();
}
