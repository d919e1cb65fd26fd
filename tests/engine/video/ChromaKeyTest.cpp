/*
 * Checks the chroma key filter at two levels. The first tests call ChromaKey::Apply on small
 * images: a single pixel through Filter where colour and alpha matter, an 8 x 4 picture where
 * position does. The last ones run ChromaKey as a component in a stepped engine, where it filters
 * a source texture or a video player's picture into outputTexture. There the output texture's
 * version shows whether the filter ran again, since a frame with nothing new must leave it alone.
 */
#include "engine/video/ChromaKey.h"

#include <gtest/gtest.h>

#include "tests/engine/video/VideoTestSupport.h"

namespace engine::test {
namespace {

// One pixel is enough because none of the settings passed here trims, scales or moves the picture;
// out starts empty and gets its size from Apply.
Rgba8 Filter(Rgba8 in, const ChromaKeySettings& s = {}) {
    Image src(1, 1, in);
    Image out;
    ChromaKey::Apply(src, out, s);
    return out.GetPixel(0, 0);
}

TEST(ChromaKey, KeysOutTheGreenScreenAndKeepsThePerson) {
    struct Case {
        const char* name;
        Rgba8 in;
        // Equal ends ask for an exact alpha. The edge pixel gets a range, since it only has to
        // come out partly transparent.
        int alphaMin, alphaMax;
    } cases[] = {
        {"the key itself", {0, 255, 0, 255}, 0, 0},
        {"a shadow on the screen", {20, 140, 25, 255}, 0, 0},
        {"a lit patch of screen", {60, 250, 70, 255}, 0, 0},
        {"grey", {128, 128, 128, 255}, 255, 255},
        {"skin", {230, 180, 150, 255}, 255, 255},
        {"a red shirt", {200, 30, 30, 255}, 255, 255},
        {"white", {255, 255, 255, 255}, 255, 255},
        {"black", {0, 0, 0, 255}, 255, 255},
        {"an edge, half screen and half grey", {77, 179, 77, 255}, 90, 170},
        {"a transparent pixel stays so", {128, 128, 128, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba8 out = Filter(c.in);
        EXPECT_GE(out.a, c.alphaMin);
        EXPECT_LE(out.a, c.alphaMax);
    }
    // Neutral colours pass through unchanged.
    EXPECT_EQ(Filter({128, 128, 128, 255}), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(Filter({255, 255, 255, 255}), (Rgba8{255, 255, 255, 255}));
}

TEST(ChromaKey, ThresholdToleranceKeyColourAndSpill) {
    ChromaKeySettings hard;
    // Tolerance is the width of the fade past the threshold. With the default, the same pixel came
    // out between 90 and 170 above; with no fade it is simply kept.
    hard.tolerance = 0;
    EXPECT_EQ(Filter({77, 179, 77, 255}, hard).a, 255);  // past the threshold: no fade at all
    ChromaKeySettings wide;
    wide.threshold = 1.2f;
    EXPECT_EQ(Filter({128, 128, 128, 255}, wide).a, 0);  // grey counts as screen now
    ChromaKeySettings blue;
    blue.keyColor = Color::blue();
    EXPECT_EQ(Filter({0, 0, 255, 255}, blue).a, 0);
    EXPECT_EQ(Filter({0, 255, 0, 255}, blue).a, 255);

    // A greenish grey stays, with the green glow taken out as far as spillRemoval says.
    const Rgba8 glow{120, 170, 120, 255};
    ChromaKeySettings none;
    none.spillRemoval = 0;
    EXPECT_EQ(Filter(glow, none), glow);
    // Uses the default settings, so the two checks on green put the default spill removal strictly
    // between none, where 170 stays, and full, where green drops to the level of red and blue.
    const Rgba8 some = Filter(glow);
    ChromaKeySettings full;
    full.spillRemoval = 1;
    const Rgba8 all = Filter(glow, full);
    EXPECT_EQ(some.a, 255);
    EXPECT_LT(some.g, glow.g);
    EXPECT_LT(all.g, some.g);
    EXPECT_NEAR(all.g, all.r, 3);  // nothing greener than grey is left
    EXPECT_NEAR(all.g, all.b, 3);
    // A colour away from the key's hue keeps its colour.
    EXPECT_EQ(Filter({200, 30, 30, 255}), (Rgba8{200, 30, 30, 255}));
}

TEST(ChromaKey, ColourAdjustments) {
    struct Case {
        const char* name;
        ChromaKeySettings settings;
        Rgba8 in, out;
    };
    auto with = [](auto change) {
        ChromaKeySettings s;
        change(s);
        return s;
    };
    // Brightness adds 0.2 x 255 = 51. Contrast scales about the middle: (160 - 127.5) x 2 + 127.5
    // = 192.5. No saturation gives a weighted grey of about 80, not the plain mean of 87.
    // Temperature moves red up and blue down by a tenth of 255, and tint takes the same amount off
    // green.
    const Case cases[] = {
        {"brightness", with([](auto& s) { s.brightness = 0.2f; }), {128, 128, 128, 255}, {179, 179, 179, 255}},
        {"contrast", with([](auto& s) { s.contrast = 2; }), {160, 96, 128, 255}, {193, 65, 129, 255}},
        {"no saturation", with([](auto& s) { s.saturation = 0; }), {200, 30, 30, 255}, {80, 80, 80, 255}},
        {"warmer", with([](auto& s) { s.temperature = 1; }), {128, 128, 128, 255}, {153, 128, 102, 255}},
        {"tint to magenta", with([](auto& s) { s.tint = 1; }), {128, 128, 128, 255}, {128, 102, 128, 255}},
        {"fade to black", with([](auto& s) { s.fadeAmount = 0.5f; }), {200, 100, 50, 255}, {100, 50, 25, 255}},
        {"opacity", with([](auto& s) { s.opacity = 0.5f; }), {128, 128, 128, 255}, {128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rgba8 out = Filter(c.in, c.settings);
        EXPECT_NEAR(out.r, c.out.r, 1);
        EXPECT_NEAR(out.g, c.out.g, 1);
        EXPECT_NEAR(out.b, c.out.b, 1);
        EXPECT_NEAR(out.a, c.out.a, 1);
    }
}

TEST(ChromaKey, TrimCutsTheEdgesAway) {
    ChromaKeySettings s;
    // 0.25 x 8 columns is 2 and 0.5 x 4 rows is 2, rows counting from the top. Column 1 and row 1
    // are therefore the last ones cut and (2, 2) is the first pixel kept; the picture keeps its
    // size.
    s.trimLeft = 0.25f;
    s.trimTop = 0.5f;
    Image src(8, 4, {128, 128, 128, 255});
    Image out;
    ChromaKey::Apply(src, out, s);
    ASSERT_EQ(out.width, 8);
    EXPECT_EQ(out.GetPixel(1, 3).a, 0);    // left quarter
    EXPECT_EQ(out.GetPixel(5, 1).a, 0);    // top half
    EXPECT_EQ(out.GetPixel(5, 3).a, 255);  // the rest
    EXPECT_EQ(out.GetPixel(2, 2).a, 255);
}

TEST(ChromaKey, ScaleAndOffsetPlaceThePictureAndUncoverNothingButTransparency) {
    // Left half red, right half white, 8 x 4.
    Image src(8, 4, {255, 255, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, {255, 0, 0, 255});
    Image out;
    ChromaKeySettings moved;
    moved.offset = {0.25f, 0};  // a quarter of the width to the right
    ChromaKey::Apply(src, out, moved);
    EXPECT_EQ(out.GetPixel(1, 2).a, 0);  // uncovered on the left
    EXPECT_EQ(out.GetPixel(2, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.GetPixel(5, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.GetPixel(6, 2), (Rgba8{255, 255, 255, 255}));

    ChromaKeySettings half;
    half.scale = {0.5f, 0.5f};  // half size, about the centre
    // The picture shrinks to columns 2..5 and rows 1..2. out still holds the last result, so Apply
    // has to clear what is uncovered: (7, 3) was white a moment ago.
    ChromaKey::Apply(src, out, half);
    EXPECT_EQ(out.GetPixel(0, 0).a, 0);
    EXPECT_EQ(out.GetPixel(7, 3).a, 0);
    EXPECT_EQ(out.GetPixel(2, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.GetPixel(5, 2), (Rgba8{255, 255, 255, 255}));

    ChromaKeySettings up;
    up.offset = {0, 0.5f};  // half the height up: the lower half is uncovered
    ChromaKey::Apply(src, out, up);
    EXPECT_EQ(out.GetPixel(0, 1).a, 255);
    EXPECT_EQ(out.GetPixel(0, 2).a, 0);
}

class ChromaKeyComponentTest : public VideoTest {};

TEST_F(ChromaKeyComponentTest, FiltersAgainOnlyWhenTheSourceChanges) {
    auto source = Texture2D::Create(Image(4, 4, {0, 255, 0, 255}));
    auto* key = GameObject::Create("Key")->AddComponent<ChromaKey>();
    key->sourceTexture = source;
    Step();
    ASSERT_TRUE(key->outputTexture);
    EXPECT_EQ(key->outputTexture->GetPixel(0, 0).a, 0);
    const uint64_t version = key->outputTexture->version();
    Step(3);
    EXPECT_EQ(key->outputTexture->version(), version);  // nothing new, no work
    // Writing a pixel is not yet a change the filter reacts to; the source's Apply() makes it one,
    // so several writes can share one filtering.
    source->SetPixel(0, 0, {128, 128, 128, 255});
    Step();
    EXPECT_EQ(key->outputTexture->version(), version);  // not applied yet
    source->Apply();
    Step();
    EXPECT_EQ(key->outputTexture->GetPixel(0, 0).a, 255);
    key->settings.opacity = 0.5f;  // a settings change filters again too
    Step();
    EXPECT_NEAR(key->outputTexture->GetPixel(0, 0).a, 128, 1);
}

TEST_F(ChromaKeyComponentTest, FollowsAVideoPlayersPictures) {
    VideoPlayer* player = MakePlayer("av.mp4");
    auto* key = player->gameObject()->AddComponent<ChromaKey>();
    key->sourcePlayer = player;
    auto shown = Texture2D::Create(0, 0);  // what the overlay's RawImage shows too
    key->outputTexture = shown;
    player->SetFrame(37);
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    Step();
    // The filter must fill the texture it was given, even one that started at 0 x 0. Putting
    // another in its place would leave whoever shares the first with an empty picture.
    ASSERT_EQ(key->outputTexture, shown);
    EXPECT_EQ(FrameNumberIn(shown->GetPixels()), 37);  // black, white and grey stay
    player->SetFrame(12);
    ASSERT_TRUE(PumpUntil([&] { return FrameNumberIn(key->outputTexture->GetPixels()) == 12; }));
}

}  // namespace
}  // namespace engine::test
