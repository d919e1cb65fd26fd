// Rasterising the Stripes fixture (coral | sky | half-transparent sun, 60×20) at several sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/SvgDocument.h"

using namespace engine;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An unreadable file gives an empty vector, not an error, so a caller should check for that before
// blaming the rasteriser.
std::vector<uint8_t> StripesSvg() {
    std::ifstream in(std::string(TUMS_TEST_DATA_DIR) + "/assets/Stripes.svg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void ExpectNear(Rgba8 actual, Rgba8 expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
}

}  // namespace

TEST(SvgDocument, StripesHaveTheirColoursAtEverySize) {
    const auto svg = StripesSvg();
    ASSERT_FALSE(svg.empty());
    struct Case {
        int askWidth, askHeight, width, height;
    };
    // Intrinsic size, a bigger exact size, and only a height (width follows the aspect).
    for (const Case c : {Case{0, 0, 60, 20}, Case{240, 80, 240, 80}, Case{0, 40, 120, 40}}) {
        auto image = RasterizeSvg(svg, c.askWidth, c.askHeight);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(image.ok()) << where << ": " << image.error();
        ASSERT_EQ(image->width, c.width) << where;
        ASSERT_EQ(image->height, c.height) << where;
        const int y = c.height / 2;
        // The samples sit in the middle of each third, x = 10, 30 and 50 at width 60, well away
        // from the edges where neighbouring colours may blend.
        ExpectNear(image->GetPixel(c.width / 6, y), {0xFF, 0x6B, 0x6B, 255}, 1, where + " coral");
        ExpectNear(image->GetPixel(c.width / 2, y), {0x7E, 0xC8, 0xF2, 255}, 1, where + " sky");
        // Straight alpha: the colour survives at half coverage instead of being darkened.
        ExpectNear(image->GetPixel(c.width * 5 / 6, y), {0xFF, 0xD2, 0x3F, 128}, 3, where + " sun");
    }
}

TEST(SvgDocument, OneSideGivenKeepsTheAspectAndScaleAppliesToTheIntrinsicSize) {
    auto document = SvgDocument::Parse(StripesSvg());
    ASSERT_TRUE(document.ok()) << document.error();
    EXPECT_DOUBLE_EQ(document->IntrinsicSize().width, 60);
    EXPECT_DOUBLE_EQ(document->IntrinsicSize().height, 20);
    // ResolveSize reads and writes its arguments: the 0 is filled in from the aspect, 90 * 20 / 60
    // = 30.
    int w = 90, h = 0;
    ASSERT_TRUE(document->ResolveSize(w, h).ok());
    EXPECT_EQ(h, 30);
    // Both sides must be cleared again, as they still hold the last result. With nothing asked,
    // the scale applies: 60 * 1.5 = 90 and 20 * 1.5 = 30.
    w = 0, h = 0;
    ASSERT_TRUE(document->ResolveSize(w, h, 1.5).ok());
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 30);
}

TEST(SvgDocument, SizeFromViewBoxWhenNoWidthAndHeight) {
    auto image = RasterizeSvg(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10">)"
                                    R"(<rect width="30" height="10" fill="#8BD46E"/></svg>)"),
                              0, 0);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 30);
    EXPECT_EQ(image->height, 10);
    // The rectangle fills the whole view box with one opaque colour, so an exact match is
    // possible.
    EXPECT_EQ(image->GetPixel(15, 5), (Rgba8{0x8B, 0xD4, 0x6E, 255}));
}

TEST(SvgDocument, BadInputIsRefused) {
    EXPECT_FALSE(RasterizeSvg({}, 10, 10).ok());
    EXPECT_FALSE(RasterizeSvg(Bytes("this is not xml"), 10, 10).ok());
    // The text stops inside the opening tag, so it begins like an SVG but never becomes a complete
    // element.
    EXPECT_FALSE(RasterizeSvg(Bytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\""), 10, 10).ok());
    // No size anywhere and none asked for.
    EXPECT_FALSE(RasterizeSvg(Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"), 0, 0).ok());
    // The document itself is valid; the refusal is due to the requested width of 20000.
    EXPECT_FALSE(RasterizeSvg(StripesSvg(), 20000, 10).ok());
}
