// Rich-text parsing and real text layout with the installed fonts (Andika or DejaVu Sans).
// Pixel checks look only at coverage and colour, not at glyph shapes.
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/PixelHelpers.h"

using namespace engine;
using namespace tumstest;

namespace {

// One input with the runs expected from it. The two vectors run in parallel: index i of both
// describes run i, so they must have equal length.
struct RunCase {
    const char* input;
    std::vector<std::string> texts;
    std::vector<bool> bold;
};

// Settings for a box in pixels. Everything not set here keeps the default of TextSettings, so
// tests change only the fields they are about.
TextSettings Box(float w, float h, int px = 24) {
    TextSettings st;
    st.pixelSize = px;
    st.boxWidth = w;
    st.boxHeight = h;
    return st;
}

// Counts pixels more than half opaque (alpha above 128 of 255), so faint edge pixels don't count
// as ink.
int Opaque(const Image& img) {
    return Count(img, [](Rgba8 p) { return p.a > 128; });
}

}  // namespace

TEST(RichTextTest, SplitsIntoStyledRunsAndKeepsWhatIsNotATag) {
    // Tags match in either case. A bracket that isn't a known tag, a close without an open, or a
    // colour that can't be parsed stays in the text as written, and its neighbours are not split
    // off. A tag left open still styles the text up to the end.
    const RunCase cases[] = {
        {"plain", {"plain"}, {false}},
        {"a<b>b</b>c", {"a", "b", "c"}, {false, true, false}},
        {"<B>loud</B>", {"loud"}, {true}},
        {"1 < 2 and 3 > 2", {"1 < 2 and 3 > 2"}, {false}},
        {"<x>y</x>", {"<x>y</x>"}, {false}},
        {"stray</b> close", {"stray</b> close"}, {false}},
        {"<color=#zz0000>bad</color>", {"<color=#zz0000>bad</color>"}, {false}},
        {"<b>un<i>closed", {"un", "closed"}, {true, true}},
    };
    for (auto& c : cases) {
        auto runs = ParseRichText(c.input);
        // Must be an ASSERT: the loop below indexes the expected vectors by the number of parsed
        // runs.
        ASSERT_EQ(runs.size(), c.texts.size()) << c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << c.input;
            EXPECT_EQ(runs[i].bold, c.bold[i]) << c.input;
        }
    }
    // Gives four runs: x, red, b and big. The eight-digit colour carries its own alpha, hex 80 =
    // 128, while the named colour comes out fully opaque.
    auto coloured = ParseRichText("x<color=#FF000080>red</color><color=blue>b</color><size=40>big</size>");
    ASSERT_EQ(coloured.size(), 4u);
    ASSERT_TRUE(coloured[1].color.has_value());
    EXPECT_EQ(coloured[1].color->ToColor32(), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(coloured[2].color->ToColor32(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(coloured[3].size, 40.0f);
    EXPECT_EQ(StripRichText("<b>Hi</b> <color=red>there</color>"), "Hi there");
    // With false as second argument tags are not interpreted, so the markup comes back as text.
    EXPECT_EQ(ParseRichText("<b>x</b>", false).front().text, "<b>x</b>");
}

TEST(TextLayoutTest, WrapsWithinTheBoxOrOverflowsOnOneLine) {
    const char* text = "one two three four five six";
    TextSettings wrap = Box(120, 400);
    auto wrapped = TextLayout::Build(text, wrap);
    ASSERT_TRUE(wrapped->texture);
    EXPECT_GT(wrapped->lineCount, 1);
    // The 2 px of slack allow for glyph edges and rounding; the wrapped width is otherwise held to
    // the box.
    EXPECT_LE(wrapped->width, 120 + 2);
    EXPECT_GT(Opaque(wrapped->texture->GetPixels()), 100);

    TextSettings over = wrap;
    over.horizontalOverflow = HorizontalWrapMode::Overflow;
    auto single = TextLayout::Build(text, over);
    EXPECT_EQ(single->lineCount, 1);
    EXPECT_GT(single->width, 120);
    // The preferred width is that of the unwrapped text, so it must agree whether or not the build
    // wrapped.
    EXPECT_NEAR(single->preferredWidth, wrapped->preferredWidth, 2);

    // A word wider than the box breaks between its letters.
    auto longWord = TextLayout::Build("Supercalifragilistic", Box(60, 400));
    EXPECT_GT(longWord->lineCount, 1);
    EXPECT_LE(longWord->width, 62);
}

TEST(TextLayoutTest, TruncatesLinesThatDoNotFitAndAligns) {
    TextSettings st = Box(300, 40);
    auto block = TextLayout::Build("first\nsecond\nthird", st);
    EXPECT_EQ(block->lineCount, 1) << "only the first 24 px line fits in 40 px";
    // The preferred height still counts the lines that were cut. Three lines of 24 px text need
    // more than 60 px, though only one was kept.
    EXPECT_GT(block->preferredHeight, 60);
    st.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build("first\nsecond\nthird", st)->lineCount, 3);

    TextSettings centred = Box(300, 100);
    centred.alignment = TextAnchor::MiddleCenter;
    auto c = TextLayout::Build("Hi", centred);
    // Position is the block's offset inside the box: a block 30 px wide in a 300 px box starts at
    // 135. The tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(c->x, (300 - c->width) / 2, 1);
    EXPECT_NEAR(c->y, (100 - c->height) / 2, 1);
    TextSettings lowerRight = centred;
    lowerRight.alignment = TextAnchor::LowerRight;
    auto lr = TextLayout::Build("Hi", lowerRight);
    // The right and lower edges must land exactly on the box. That y plus height equals 100 at the
    // bottom shows that y runs downward from the top.
    EXPECT_EQ(lr->x + lr->width, 300);
    EXPECT_EQ(lr->y + lr->height, 100);
}

TEST(TextLayoutTest, ColourTagsAreBakedInAndPlainTextIsWhiteForTinting) {
    auto plain = TextLayout::Build("Hello", Box(300, 100, 40));
    // Without colour tags the picture is white and the flag says that the colour is to be applied
    // later, as a tint.
    EXPECT_TRUE(plain->tintRgb);
    EXPECT_GT(
        Count(plain->texture->GetPixels(), [](Rgba8 p) { return p.a > 200 && p.r > 250 && p.g > 250 && p.b > 250; }),
        50);

    TextSettings st = Box(300, 100, 40);
    // This colour is for the untagged part of the text. Since a tag makes colours differ within
    // one picture, both must be drawn into the pixels and tinting is switched off.
    st.color = Color::blue();
    auto tagged = TextLayout::Build("<color=#FF0000FF>Red</color>Blue", st);
    EXPECT_FALSE(tagged->tintRgb);
    const Image& img = tagged->texture->GetPixels();
    // The thresholds leave out blended edge pixels, so the count covers only clearly red ink; the
    // next line does the same for blue.
    int red = Count(img, [](Rgba8 p) { return p.a > 200 && p.r > 200 && p.b < 50; });
    int blue = Count(img, [](Rgba8 p) { return p.a > 200 && p.b > 200 && p.r < 50; });
    EXPECT_GT(red, 30);
    EXPECT_GT(blue, 30);
}

TEST(TextLayoutTest, SameTextAndSettingsShareOneBlock) {
    TextSettings st = Box(200, 50);
    auto a = TextLayout::Build("Cached label", st);
    auto b = TextLayout::Build("Cached label", st);
    // Compares addresses, not contents. Holding a and b keeps the block alive, so its address
    // can't be reused by a later build.
    EXPECT_EQ(a.get(), b.get());
    st.pixelSize = 30;
    // The pixel size is part of what identifies a block, so another size must give another one.
    EXPECT_NE(TextLayout::Build("Cached label", st).get(), a.get());
    // Plain text ignores the colour: one picture serves every tint.
    st.pixelSize = 24;
    st.color = Color::red();
    EXPECT_EQ(TextLayout::Build("Cached label", st).get(), a.get());
}

TEST(TextLayoutTest, MeasureTellsWhetherItFits) {
    TextSettings st = Box(100, 30);
    EXPECT_TRUE(TextLayout::Measure("Hi", st).fits);
    EXPECT_FALSE(TextLayout::Measure("a long sentence that cannot fit", st).fits);
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Letting the line run past the box doesn't make it fit: the measured size is still compared
    // with the box.
    EXPECT_FALSE(TextLayout::Measure("a long sentence that cannot fit", st).fits);
}
