// The free-standing tiles (VideoItem, MusicItem, BookItem) on a screen canvas, their files served
// over HTTP on loopback: they load only while in view, let their picture go far off screen and
// load it again (from the stored copy) when they come back, grow and fade in, and hand their
// item on when tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/browsers/BookItem.h"
#include "app/browsers/MusicItem.h"
#include "app/browsers/VideoItem.h"
#include "app/catalog/DataManager.h"
#include "app/localization/Localizer.h"
#include "app/scenes/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

class Tiles : public itemtest::ItemBrowserTest {
protected:
    void SetUp() override {
        ItemBrowserTest::SetUp();
        GameObject::Create("Localizer")->AddComponent<Localizer>();
        canvas = kit::ScreenCanvas()->transform();
    }
    template <typename T>
    T* MakeTile(GameObject* (*build)(Transform*), const std::string& key, AWS_ITEM_TYPE kind, float x) {
        GameObject* go = build(canvas.get());
        auto* tile = go->GetComponent<T>();
        tile->path = key;
        tile->thumbnailPath = Stem(key) + "_thumb.jpg";
        tile->descPath = Stem(key) + "_desc.txt";
        tile->itemType = kind;
        MoveTo(tile, x);
        return tile;
    }
    // The tile's centre `x` screen pixels from the left edge (the canvas is the screen's size).
    static void MoveTo(ItemTile* tile, float x) {
        static_cast<ui::RectTransform*>(tile->transform())->SetAnchoredPosition({x - 960.0f, 0});
    }
    static bool Shown(ItemTile* tile) { return tile->rawImage && tile->rawImage->texture != nullptr; }

    Ref<Transform> canvas;
};

TEST_F(Tiles, ATileFarOffToTheLeftLetsItsPictureGoAndLoadsItAgainWhenItComesBack) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());
    auto* tile = MakeTile<VideoItem>(&VideoItem::Template, key, AWS_ITEM_TYPE::VIDEO, 960);

    ASSERT_TRUE(PumpUntil([&] { return Shown(tile) && tile->titleDisplay->text() == "Hoppa"; }));
    EXPECT_TRUE(tile->isLoaded);
    EXPECT_EQ(host.Count("hop_thumb.jpg"), 1);
    EXPECT_EQ(host.Count("hop_desc.txt"), 1);
    EXPECT_TRUE(fs::is_regular_file(data / "Videos/swedish/hop_thumb.jpg"));

    struct Step {
        float x;
        bool loaded;
    };
    // Between -512 and the screen it neither loads nor lets go; beyond -512 it lets go.
    const Step away[] = {{-100, true}, {-500, true}, {-600, false}, {-300, false}, {-1, false}};
    for (const Step& s : away) {
        MoveTo(tile, s.x);
        Frame();
        EXPECT_EQ(tile->isLoaded, s.loaded) << s.x;
        EXPECT_EQ(Shown(tile), s.loaded) << s.x;
    }
    MoveTo(tile, 300);
    ASSERT_TRUE(PumpUntil([&] { return Shown(tile); }));
    EXPECT_TRUE(tile->isLoaded);
    // Back from the stored copy, the description already known.
    EXPECT_EQ(host.Count("hop_thumb.jpg"), 1);
    EXPECT_EQ(host.Count("hop_desc.txt"), 1);
}

TEST_F(Tiles, ATileLoadsWithinAMarginRightOfTheScreenAndLetsGoFurtherOut) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::MUSIC, "song", "Sången");
    auto* tile = MakeTile<MusicItem>(&MusicItem::Template, key, AWS_ITEM_TYPE::MUSIC, 1920 + 200);
    Frames(3);
    EXPECT_FALSE(tile->isLoaded);  // beyond the margin of 128
    MoveTo(tile, 1920 + 100);
    Frame();
    EXPECT_TRUE(tile->isLoaded);
    ASSERT_TRUE(PumpUntil([&] { return Shown(tile); }));
    MoveTo(tile, 1920 + 250);
    Frame();
    EXPECT_TRUE(Shown(tile));  // within 256 it keeps its picture
    MoveTo(tile, 1920 + 300);
    Frame();
    EXPECT_FALSE(tile->isLoaded);
    EXPECT_FALSE(Shown(tile));
}

TEST_F(Tiles, ATileGrowsAndItsPictureFadesIn) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::BOOK, "story", "Sagan");
    auto* tile = MakeTile<BookItem>(&BookItem::Template, key, AWS_ITEM_TYPE::BOOK, 960);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.0f);  // until it starts
    Frames(10);  // it starts, shrinks to nothing and grows, ten frames
    const float expected = 1.0f - std::pow(1.0f - 2.0f / 60.0f, 10.0f);
    EXPECT_NEAR(tile->transform()->localScale().x, expected, 1e-3f);
    EXPECT_NEAR(tile->transform()->localScale().y, expected, 1e-3f);
    ASSERT_TRUE(PumpUntil([&] { return Shown(tile); }));
    Frames(300);
    EXPECT_GT(tile->rawImage->color.a, 0.99f);
}

TEST_F(Tiles, ATapHandsTheItemOn) {
    const std::string video = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    const std::string song = WriteItem(AWS_ITEM_TYPE::MUSIC, "song", "Sången");
    const std::string book = WriteItem(AWS_ITEM_TYPE::BOOK, "story", "Sagan");
    auto* v = MakeTile<VideoItem>(&VideoItem::Template, video, AWS_ITEM_TYPE::VIDEO, 300);
    auto* m = MakeTile<MusicItem>(&MusicItem::Template, song, AWS_ITEM_TYPE::MUSIC, 900);
    auto* b = MakeTile<BookItem>(&BookItem::Template, book, AWS_ITEM_TYPE::BOOK, 1500);
    ASSERT_TRUE(PumpUntil([&] { return Shown(v) && Shown(m) && Shown(b) && !b->title.empty() && !m->title.empty(); }));
    const std::string base = "file://" + store.string() + "/";

    v->button->Press();
    EXPECT_EQ(requestedScenes.back(), "VideoPlayerOptimized");
    EXPECT_EQ(DataManager::videoID, base + video);
    EXPECT_EQ(DataManager::currentAWSItem.get(), v);
    EXPECT_EQ(DataManager::descriptionData, v->descriptionData);

    m->button->Press();
    EXPECT_EQ(requestedScenes.back(), "MusicPlayer");
    EXPECT_EQ(DataManager::musicID, base + song);
    EXPECT_EQ(DataManager::thumbPath, "Music/swedish/song_thumb.jpg");
    EXPECT_EQ(DataManager::title, "Sången");
    EXPECT_EQ(DataManager::thumbImage.get(), m->rawImage->texture.get());

    DataManager::signOnStart = true;
    b->button->Press();
    EXPECT_EQ(requestedScenes.back(), "BookPlayer");
    EXPECT_EQ(DataManager::videoID, base + book);
    EXPECT_FALSE(DataManager::signOnStart);
    EXPECT_EQ(DataManager::currentAWSItem.get(), b);
    EXPECT_EQ(requestedScenes.size(), 3u);
}

}  // namespace
