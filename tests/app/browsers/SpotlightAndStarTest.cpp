// The home screen's spotlight slots over a real content store (file://), with real scene
// buttons such as Home has: each slot shows its picture and opens its target through the
// button the home menu has for it; a brand no button carries, a "Video" slot and a slot whose
// files are missing open nothing. And the new-content star: hidden until the notice handler
// shows it, its tap opening the handler's notice box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/browsers/NewContentStar.h"
#include "app/browsers/SpotlightItem.h"
#include "app/catalog/DataManager.h"
#include "app/parental/MessageHandler.h"
#include "app/shell/SceneLoadButton.h"
#include "app/shell/UIControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

class Spotlight : public itemtest::ItemBrowserTest {
protected:
    void SetUp() override {
        ItemBrowserTest::SetUp();
        canvas = kit::ScreenCanvas()->transform();
        // The home menu's buttons a slot may stand for.
        Button("BookBrowser", "");
        Button("BrandBrowser_Layered", "tumsarna");
        Button("BrandBrowser_Layered", "flakko");
    }
    void Button(const std::string& scene, const std::string& brand) {
        auto* go = GameObject::Create(brand.empty() ? scene : brand, canvas.get());
        auto* button = go->AddComponent<SceneLoadButton>();
        button->sceneToLoad = scene;
        button->brandName = brand;
        button->isBrandButton = !brand.empty();
    }
    void WriteSlot(int index, const std::string& description) {
        const std::string base = "Spotlight/swedish/";
        WriteStoreFile(base + "Spotlight_" + std::to_string(index) + ".jpg", brandtest::Jpeg(64, 36, {250, 200, 60, 255}));
        WriteStoreFile(base + "Desc_" + std::to_string(index) + ".txt", description);
    }
    SpotlightItem* Slot(int index) {
        auto* slot = SpotlightItem::Template(canvas.get(), index)->GetComponent<SpotlightItem>();
        Frame();
        return PumpUntil([&] { return slot->loading.isDone(); }) ? slot : nullptr;
    }
    Ref<Transform> canvas;
};

TEST_F(Spotlight, EachSlotOpensItsTargetThroughTheHomeMenusOwnButton) {
    struct Case {
        const char* description;
        std::vector<std::string> scenes;
        const char* brand;  // DataManager::brandName afterwards
    };
    const Case cases[] = {
        {"type:Category;path: flakko ", {"BrandBrowser_Layered"}, "flakko"},
        {"type:Books", {"BookBrowser"}, ""},
        {"type:Game", {"GameBrowser"}, ""},           // Home has no games-page button of its own
        {"type:Category;path:nobody", {}, ""},         // no button carries that brand
        {"type:Video;path:Videos/swedish/x.mp4", {}, ""},
        {"nothing to read", {}, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        WriteSlot(index, c.description);
        SpotlightItem* slot = Slot(index++);
        ASSERT_NE(slot, nullptr);
        EXPECT_NE(slot->image->texture, nullptr);
        requestedScenes.clear();
        DataManager::brandName.clear();
        slot->OpenItem();
        EXPECT_EQ(requestedScenes, c.scenes);
        EXPECT_EQ(DataManager::brandName, c.brand);
    }
    EXPECT_TRUE(log_->Contains("OPEN SPOTLIGHT: flakko"));
}

TEST_F(Spotlight, ASlotWhoseFilesAreMissingShowsNothingAndOpensNothing) {
    SpotlightItem* slot = Slot(7);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->image->texture, nullptr);
    EXPECT_EQ(slot->itemType, 0);
    EXPECT_EQ(log_->Count("WWW ERROR: "), 2);
    ASSERT_TRUE(Tap(slot->gameObject()));
    EXPECT_TRUE(requestedScenes.empty());
}

TEST_F(Spotlight, TheStarShowsAfterASceneLoadOnlyWhileTheHandlerHoldsANewNoticeAndOpensItsBox) {
    MessageHandler::Template();
    Frame();
    auto* handler = MessageHandler::instance();
    ASSERT_NE(handler, nullptr);
    SceneManager::RegisterScene("StarPage", [](Scene&) {
        NewContentStar::Template(kit::ScreenCanvas()->transform(), {0.5f, 0.5f}, {0, 0});
    });
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "new notice" : "no notice");
        handler->newMessage = fresh;
        OpenScene("StarPage");
        Frames(30);
        auto* star = FindObjectOfType<NewContentStar>();
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->starIcon->activeSelf(), fresh);
        EXPECT_EQ(star->messageHandler.get(), handler);
    }
    ASSERT_TRUE(Tap(GameObject::Find("NewContentStar/StarIcon")));
    ASSERT_TRUE(handler->messageBox);
    EXPECT_TRUE(handler->messageBox->isShowing);
}

}  // namespace
