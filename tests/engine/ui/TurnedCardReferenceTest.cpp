// A nine-slice card with a line of text on it, turned to a few angles as the child lock's shake
// and the tweens turn them, drawn by the real frame loop into a 640 x 480 offscreen screen and
// compared with reference pictures in tests/data/render/.
// The card's sprite lies at the far end of a wide atlas, so its texel coordinates are as large
// as a full-screen card's on a 1080-line screen: big enough that SDL's software triangles
// overflow unless the device cuts them. The rest of the atlas is magenta, which must never
// show.
// Tolerance: a pixel differs when a channel is more than 40 away from the reference; at most
// 0.3 % of the pixels may differ (edge pixels and glyph smoothing of another font build), and
// the mean difference per channel stays below 1.0.
// The references were made with TUMS_WRITE_REFERENCES=1 (the test then writes them into the
// source tree instead of comparing) and checked by eye: card whole, corners in place, text
// upright on the card.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/FontLocator.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Graphics.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelHelpers.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kAtlasWidth = 8192, kSprite = 96, kBorder = 32;
const Rgba8 kMagenta{255, 0, 255, 255};

// Corners red (top-left), green (top-right), yellow (bottom-left), white (bottom-right) on a dark
// blue frame; the middle light with diagonal blue stripes, so a torn or shifted middle shows.
engine::Image CardAtlas() {
    engine::Image atlas(kAtlasWidth, kSprite, kMagenta);
    const int x0 = kAtlasWidth - kSprite;
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const bool left = x < kBorder, right = x >= kSprite - kBorder;
            const bool top = y < kBorder, bottom = y >= kSprite - kBorder;
            Rgba8 c{30, 40, 120, 255};
            if (top && left) c = {220, 40, 40, 255};
            if (top && right) c = {40, 200, 60, 255};
            if (bottom && left) c = {230, 210, 40, 255};
            if (bottom && right) c = {240, 240, 240, 255};
            if (!left && !right && !top && !bottom) c = (x + y) % 16 < 8 ? Rgba8{250, 240, 210, 255} : Rgba8{120, 170, 230, 255};
            // Rounded outer corners: transparent outside a circle of the border's radius.
            const int cx = left ? kBorder : right ? kSprite - kBorder - 1 : x;
            const int cy = top ? kBorder : bottom ? kSprite - kBorder - 1 : y;
            if ((left || right) && (top || bottom) && (x - cx) * (x - cx) + (y - cy) * (y - cy) > kBorder * kBorder)
                c.a = 0;
            atlas.SetPixel(x0 + x, y, c);
        }
    return atlas;
}

class TurnedCardReferenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto ok = Graphics::Init(true, kWidth, kHeight);
        ASSERT_TRUE(ok) << ok.error();
    }
    void TearDown() override {
        Graphics::Shutdown();
        EngineTest::TearDown();
    }
};

struct Difference {
    int differing = 0;
    double meanPerChannel = 0;
};

Difference Compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    double total = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int diff = std::abs(int{a.rgba[i + k]} - int{b.rgba[i + k]});
            total += diff;
            most = std::max(most, diff);
        }
        if (most > 40) ++d.differing;
    }
    d.meanPerChannel = total / static_cast<double>(a.rgba.size());
    return d;
}

}  // namespace

TEST_F(TurnedCardReferenceTest, NineSliceCardAndTextDrawWholeAtEveryAngle) {
    if (FontLocator::FindFont(FontLocator::kDefaultFamily, false).find("Andika") == std::string::npos)
        GTEST_SKIP() << "the references were drawn with the Andika font, which is not installed";
    GameObject* canvasObject = ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<ui::Canvas>();

    GameObject* card = ui::CreateUIObject("Card", canvasObject->transform());
    auto* cardRect = dynamic_cast<ui::RectTransform*>(card->transform());
    cardRect->SetAnchors({0, 0}, {0, 0});
    cardRect->SetPivot({0.5f, 0.5f});
    cardRect->SetSizeDelta({520, 360});
    cardRect->SetAnchoredPosition({kWidth / 2.0f, kHeight / 2.0f});
    auto* frame = card->AddComponent<ui::Image>();
    auto atlas = Texture2D::Create(CardAtlas());
    atlas->filterMode = FilterMode::Point;
    frame->sprite = Sprite::Create(atlas, {kAtlasWidth - kSprite, 0, kSprite, kSprite}, {}, 100.0f);
    frame->type = ui::Image::Type::Sliced;
    frame->border = {kBorder, kBorder, kBorder, kBorder};

    GameObject* label = ui::CreateUIObject("Label", card->transform());
    auto* labelRect = dynamic_cast<ui::RectTransform*>(label->transform());
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({-80, -200});
    auto* text = label->AddComponent<ui::Text>();
    text->fontSize = 64;
    text->color = Color(0.1f, 0.1f, 0.25f, 1.0f);
    text->alignment = TextAnchor::MiddleCenter;
    text->SetText("Tumsarna 42");

    const bool write = std::getenv("TUMS_WRITE_REFERENCES") != nullptr;
    const std::filesystem::path dir = std::filesystem::path(TUMS_TEST_DATA_DIR) / "render";
    for (int degrees : {0, 4, -9, 33, 90, 207}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        card->transform()->SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(degrees)));
        eng().Frame();
        auto shot = Graphics::ReadScreenPixels();
        ASSERT_TRUE(shot) << shot.error();
        EXPECT_EQ(CountNear(*shot, kMagenta, 60), 0) << "texels from outside the card's sprite";
        const auto file = dir / ("turned_card_" + std::to_string(degrees) + ".png");
        if (write) {
            auto png = EncodePng(*shot);
            ASSERT_TRUE(png) << png.error();
            ASSERT_TRUE(FileSystem::AtomicWrite(file, std::span<const uint8_t>(*png)));
            continue;
        }
        auto bytes = FileSystem::ReadAll(file, 16u << 20);
        ASSERT_TRUE(bytes) << file << ": " << bytes.error();
        auto reference = DecodePng(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        ASSERT_TRUE(reference) << reference.error();
        ASSERT_EQ(reference->width, shot->width);
        ASSERT_EQ(reference->height, shot->height);
        const Difference d = Compare(*shot, *reference);
        EXPECT_LE(d.differing, kWidth * kHeight * 3 / 1000) << "pixels unlike " << file;
        EXPECT_LT(d.meanPerChannel, 1.0) << file;
    }
}
