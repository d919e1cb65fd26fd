// The brand page drawn by the offscreen renderer at 1920 x 1080 from the demo store, saved as
// <build>/screenshots/brand-page-<brand>.png for people to look at, and checked where it must
// show the brand's tint and the cream cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/parental/MessageHandler.h"
#include "app/scenes/SceneKit.h"
#include "engine/render/Graphics.h"
#include "tests/app/browsers/BrandPageFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

const fs::path kDemoStore = TUMS_BINARY_DIR "/demo-store";

class BrandPageScreenshot : public brandtest::BrandPageTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BrandPageTest::SetUp();
        auto ok = Graphics::Init(true, 1920, 1080);
        ASSERT_TRUE(ok) << ok.error();
        UseBaseAddress("file://" + kDemoStore.string() + "/");
    }
    void TearDown() override {
        Graphics::Shutdown();
        BrandPageTest::TearDown();
    }
};

bool Near(Rgba8 a, Color b, int tolerance = 14) {
    auto close = [&](uint8_t v, float f) { return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST_P(BrandPageScreenshot, ThePageShowsItsTintAndCards) {
    ASSERT_TRUE(fs::is_regular_file(kDemoStore / ".stamp")) << "build the demo-store target first";
    const std::string brand = GetParam();
    // A first visit lets the remote notice arrive, so the second one shows the new marks.
    OpenPage(brand);
    ASSERT_TRUE(PumpUntil([] { return MessageHandler::instance() && MessageHandler::instance()->newMessage; }));
    const int before = reloads;
    BrandBrowserLayered* page = OpenPage(brand);
    ASSERT_TRUE(WaitForRows(before));
    ASSERT_TRUE(PumpUntil([&] { return AllCellsLoaded(page); }));
    ASSERT_TRUE(WaitForFadeIn());
    Frames(150);  // the pictures fade in

    const fs::path file = fs::path(TUMS_BINARY_DIR) / "screenshots" / ("brand-page-" + brand + ".png");
    fs::create_directories(file.parent_path());
    Graphics::CaptureScreenshot(file);
    Graphics::RenderNow();
    ASSERT_TRUE(fs::is_regular_file(file));

    auto screen = Graphics::ReadScreenPixels();
    ASSERT_TRUE(screen);
    const Color tint = brand == "christmas" ? Color::white() : brand == "ruddelo" ? kit::palette::mint : kit::palette::sky;
    // Above the rows, right of the back button: the tint (the glow is clear at the top).
    EXPECT_TRUE(Near(screen->GetPixel(960, 20), tint)) << brand;
    // Inside the first card, below its picture: cream.
    EXPECT_TRUE(Near(screen->GetPixel(60, 190 + 40 + 280), kit::palette::cream)) << brand;
}

INSTANTIATE_TEST_SUITE_P(Brands, BrandPageScreenshot, ::testing::Values("tumsarna", "flakko", "christmas"));

}  // namespace
