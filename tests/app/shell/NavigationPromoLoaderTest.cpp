// The beta navigation's promotion tile: it waits for the brand rows, takes one entry at random
// (passing over paths no file can have), shows its picture, and opens what it is.
#include "app/shell/NavigationPromoLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/browsers/BrandBrowserController.h"
#include "app/catalog/AWSItem.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/HomeFixture.h"

using app::BrandBrowserController;
using app::BrandItemData;
using app::DataManager;
using app::EventHandler;
using app::NavigationPromoLoader;

namespace {

// Runs the tile in a small scene: a test makes brand rows with Row, wakes a tile with Tile, steps
// frames until the tile has chosen, then reads its fields and what Open raises. Rows have to be
// made before Tile, since the search for them happens as the tile wakes.
class NavigationPromoLoaderTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::English);
        // Keeps the requested scene names in order, so a test can check that a press asked for one
        // scene and no more.
        EventHandler::onLoadScene.Subscribe(nullptr, "loads", [this](const std::string& s) { loads.push_back(s); });
    }
    BrandBrowserController* Row(const std::string& id, std::vector<BrandItemData> entries) {
        // The object's name is the row's id, which lets a later step find the row by name and
        // destroy it.
        auto* row = engine::GameObject::Create(id)->AddComponent<BrandBrowserController>();
        row->browserID = id;
        row->_data = std::move(entries);
        return row;
    }
    // The tile as the scene builds it; it looks for the rows when it wakes.
    NavigationPromoLoader* Tile() {
        auto* go = engine::ui::CreateUIObject("PromoTile");
        go->AddComponent<engine::ui::Button>();
        go->AddComponent<app::AWSItem>();
        auto* thumb = engine::ui::CreateUIObject("Thumbnail", go->transform())->AddComponent<engine::ui::RawImage>();
        auto* tile = go->AddComponent<NavigationPromoLoader>();
        tile->thumbDisplay = thumb;
        return tile;
    }
    static BrandItemData Video(const std::string& name) {
        // Video("a") gives Videos/english/a.mp4, a_thumb.jpg and a_desc.txt; the tests write store
        // files under these same paths.
        const std::string base = "Videos/english/" + name;
        return {"", base + ".mp4", base + "_thumb.jpg", base + "_desc.txt", false, "", "", {}};
    }
    // The braces fill fields by position, so reordering BrandItemData changes what these values
    // mean. Game("MonsterGame") gets the icon MonsterGame_icon and the scene MonsterGame.
    static BrandItemData Game(const std::string& scene) { return {"", "", "", "", true, scene + "_icon", scene, {}}; }
    void Open(NavigationPromoLoader* tile) { tile->GetComponent<engine::ui::Button>()->Press(); }

    std::vector<std::string> loads;
};

TEST_F(NavigationPromoLoaderTest, ItWaitsUntilEveryRowHoldsAnEntry) {
    Row("videos", {Video("a")});
    // An empty row holds the tile back even though the videos row already has an entry to offer.
    BrandBrowserController* games = Row("games", {});
    NavigationPromoLoader* tile = Tile();
    Frames(10);
    EXPECT_TRUE(tile->filePath.empty());
    EXPECT_FALSE(tile->isGame);
    games->_data.push_back(Game("SnowmanGame"));
    Frames(2);
    // The choice is random across both rows, so either entry is a right answer here.
    EXPECT_TRUE(tile->isGame || tile->filePath == "Videos/english/a.mp4");
}

TEST_F(NavigationPromoLoaderTest, AVideoShowsItsThumbnailKeepsACopyAndOpensThePlayer) {
    WriteStoreFile("Videos/english/a_desc.txt", "title_en:Pimmi hops,type:VIDEO,brand:tumsarna,");
    // A real encoded picture is needed, because the tile has to decode it before it has a texture
    // to show.
    auto jpeg = engine::EncodeJpeg(engine::Image(32, 20, engine::Rgba8{10, 120, 240, 255})).value();
    WriteStoreFile("Videos/english/a_thumb.jpg", std::string(jpeg.begin(), jpeg.end()));
    Row("videos", {Video("a")});
    NavigationPromoLoader* tile = Tile();
    // Pumping stops as soon as both the description and the picture are there, early enough to
    // catch the picture still transparent.
    ASSERT_TRUE(PumpUntil([&] { return !tile->descriptionData.empty() && tile->thumbDisplay->texture; }));
    EXPECT_EQ(tile->thumbDisplay->color.a, 0.0f);  // comes in transparent, then fades in
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(tile->thumbDisplay->color.a, 1.0f);
    EXPECT_TRUE(DataManager::FileExist("Videos/english/a_thumb.jpg"));
    EXPECT_EQ(tile->GetComponent<app::AWSItem>()->itemType, app::AWS_ITEM_TYPE::VIDEO);

    Open(tile);
    EXPECT_EQ(loads, (std::vector<std::string>{"VideoPlayer"}));
    EXPECT_EQ(DataManager::videoID, tile->awsBase + "Videos/english/a.mp4");
    EXPECT_EQ(DataManager::descriptionData, tile->descriptionData);
    EXPECT_EQ(DataManager::currentAWSItem.get(), tile->GetComponent<app::AWSItem>());
}

TEST_F(NavigationPromoLoaderTest, AGameOpensItsSceneAndAnUnknownKindNothing) {
    Row("games", {Game("MonsterGame")});
    NavigationPromoLoader* tile = Tile();
    Frames(2);
    ASSERT_TRUE(tile->isGame);
    EXPECT_TRUE(log_->Contains("Loading GAME ICON AT PATH: GameIcons/MonsterGame_icon"));
    Open(tile);
    EXPECT_EQ(loads, (std::vector<std::string>{"MonsterGame"}));

    // POSTER is not a kind the tile opens; the file is otherwise well formed, so the type alone
    // decides the outcome.
    WriteStoreFile("Videos/english/b_desc.txt", "title_en:Odd,type:POSTER,");
    engine::Object::Destroy(tile->gameObject());
    // The games row has to go as well, or the next tile could pick MonsterGame from it instead of
    // the odd entry.
    engine::Object::Destroy(engine::GameObject::Find("games"));
    Frame();
    Row("odd", {Video("b")});
    NavigationPromoLoader* odd = Tile();
    // The kind comes from the description, so pressing before it has arrived would prove nothing
    // about the type.
    ASSERT_TRUE(PumpUntil([&] { return !odd->descriptionData.empty(); }));
    Open(odd);
    // The one entry is still the MonsterGame request from the first half.
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(NavigationPromoLoaderTest, PathsNoFileCanHaveArePassedOver) {
    BrandItemData bad = Video("a");
    bad.filePath = "Videos/english/a|b.mp4";
    // The usable entry sits third of four, so dataIndex must be 2: the position in the row's own
    // list, not a count of usable entries.
    Row("mixed", {bad, bad, Video("good"), bad});
    NavigationPromoLoader* tile = Tile();
    ASSERT_TRUE(PumpUntil([&] { return !tile->filePath.empty(); }));
    EXPECT_EQ(tile->filePath, "Videos/english/good.mp4");
    EXPECT_EQ(tile->dataIndex, 2);

    // A row with nothing usable, or no row at all, promotes nothing.
    for (bool withRow : {true, false}) {
        // The first pass removes the four-entry row and the second removes the row the first pass
        // made, which leaves the last tile with no row at all.
        engine::Object::Destroy(engine::GameObject::Find("mixed"));
        engine::Object::Destroy(tile->gameObject());
        Frame();
        if (withRow) Row("mixed", {bad});
        tile = Tile();
        // Nothing is expected to happen, so there is no condition to wait for; ten frames give a
        // wrong choice time to appear.
        Frames(10);
        EXPECT_TRUE(tile->filePath.empty()) << withRow;
    }
    EXPECT_TRUE(log_->Contains("NavigationPromoLoader: no usable entry in mixed"));
    EXPECT_TRUE(log_->Contains("NavigationPromoLoader: no brand rows to promote from"));
}

}  // namespace
