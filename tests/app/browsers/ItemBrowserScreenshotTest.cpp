// Each item browser (and the music player and the book player's stand-in) drawn by the offscreen renderer at
// 1920 x 1080 from the demo store, saved as <build>/screenshots/item-browser-<scene>.png for
// people to look at, and checked where it must show the sky and a cream card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/browsers/ItemCellView.h"
#include "app/scenes/SceneKit.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

const fs::path kDemoStore = TUMS_BINARY_DIR "/demo-store";

struct Shot {
    const char* scene;
    const char* opensFrom;  // a browser whose second cell opens this scene, or null
};

class ItemBrowserScreenshot : public itemtest::ItemBrowserTest, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        ItemBrowserTest::SetUp();
        auto ok = Graphics::Init(true, 1920, 1080);
        ASSERT_TRUE(ok) << ok.error();
        UseBaseAddress("file://" + kDemoStore.string() + "/");
        engine::Config::Global().Set("content.local_dir", kDemoStore.string());
    }
    void TearDown() override {
        Graphics::Shutdown();
        ItemBrowserTest::TearDown();
    }
    // Until the scene's rows show cells that have loaded their pictures and descriptions.
    static bool RowsLoaded() {
        auto cells = FindObjectsOfType<ItemCellView>();
        if (cells.empty()) return false;
        for (ItemCellView* cell : cells)
            if (cell->active && (!cell->_loadDescriptionCoroutine.isDone() || !cell->_loadImageCoroutine.isDone())) return false;
        return true;
    }
};

bool Near(Rgba8 a, Color b, int tolerance = 14) {
    auto close = [&](uint8_t v, float f) { return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST_P(ItemBrowserScreenshot, TheSceneShowsItsCards) {
    ASSERT_TRUE(fs::is_regular_file(kDemoStore / ".stamp")) << "build the demo-store target first";
    const Shot shot = GetParam();
    const std::string browser = shot.opensFrom ? shot.opensFrom : shot.scene;
    OpenScene(browser);
    ASSERT_TRUE(PumpUntil([] { return RowsLoaded(); }));
    ASSERT_TRUE(WaitForFadeIn());
    if (shot.opensFrom) {
        GameObject* second = GameObject::Find("Cell 1");
        ASSERT_NE(second, nullptr);
        second->GetComponent<ItemCellView>()->button->Press();
        ASSERT_TRUE(WaitForScene(shot.scene));
        ASSERT_TRUE(WaitForFadeIn());
    }
    Frames(150);  // the pictures fade in

    const fs::path file = fs::path(TUMS_BINARY_DIR) / "screenshots" / ("item-browser-" + std::string(shot.scene) + ".png");
    fs::create_directories(file.parent_path());
    Graphics::CaptureScreenshot(file);
    Graphics::RenderNow();
    ASSERT_TRUE(fs::is_regular_file(file));
    auto screen = Graphics::ReadScreenPixels();
    ASSERT_TRUE(screen);
    if (shot.opensFrom) {
        // The stand-in's card, right of the chosen item's tile.
        EXPECT_TRUE(Near(screen->GetPixel(1300, 250), kit::palette::cream)) << shot.scene;
        return;
    }
    // Between the top clouds: the sky. Below the first card's title, on its button row: cream.
    EXPECT_TRUE(Near(screen->GetPixel(1300, 20), kit::palette::sky, 30)) << shot.scene;
    const int firstCardX = 60 + 10;
    const int cardTop = browser == "VideoBrowser_Layered" ? 200 + 40 : 540 + 70 - 230 + 40;
    EXPECT_TRUE(Near(screen->GetPixel(firstCardX + 125, cardTop + 290), kit::palette::cream)) << shot.scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ItemBrowserScreenshot,
                         ::testing::Values(Shot{"VideoBrowser", nullptr}, Shot{"VideoBrowser_Layered", nullptr},
                                           Shot{"MusicBrowser", nullptr}, Shot{"BookBrowser", nullptr},
                                           Shot{"SignBrowser", nullptr}, Shot{"MusicPlayer", "MusicBrowser"},
                                           Shot{"BookPlayer", "SignBrowser"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == '_') c = 'x';
                             return name;
                         });

}  // namespace
