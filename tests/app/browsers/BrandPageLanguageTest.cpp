// The brand page's list in the content language (a UI language without content of its own keeps
// the last of the five), the friendly empty page for a brand the store has no list for, the
// loading indicator while the list comes, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/LanguageType.h"
#include "app/catalog/NetworkChecker.h"
#include "app/shell/AndroidBackButton.h"
#include "tests/app/browsers/BrandPageFixture.h"

using namespace app;
using namespace engine;

namespace {

struct FolderCase {
    const char* ui;
    LanguageType lastContent;
    const char* folder;
};

class BrandPageFolder : public brandtest::BrandPageTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(BrandPageFolder, TheListComesFromTheContentLanguagesFolder) {
    const FolderCase& c = GetParam();
    Config::Global().Set("app.language", c.ui);
    WriteBrandList("testbrand", "videos:a.mp4", c.folder);
    WriteVideo("a", "A", c.folder);
    auto* loader = GameObject::Create("AWSHandler")->AddComponent<AWSHandler>();
    loader->languageType = c.lastContent;
    Frame();
    BrandBrowserLayered* page = OpenPage("testbrand");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitForRows(0)) << c.ui;
    EXPECT_TRUE(log_->Contains(std::string("BrandList/") + c.folder + "/testbrand_item_list.txt")) << c.ui;
    ASSERT_EQ(page->videoData.size(), 1u);
    EXPECT_EQ(page->videoData[0].filePath, std::string("Videos/") + c.folder + "/a.mp4");
    EXPECT_FALSE(page->emptyNotice->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Languages, BrandPageFolder,
                         ::testing::Values(FolderCase{"Finnish", LanguageType::SWEDISH, "swedish"},
                                           FolderCase{"Finnish", LanguageType::ENGLISH, "english"},
                                           FolderCase{"German", LanguageType::SWEDISH, "german"}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) {
                             return std::string(info.param.ui) + "_" + info.param.folder;
                         });

using BrandPageStates = brandtest::BrandPageTest;

TEST_F(BrandPageStates, AMissingListIsAFriendlyEmptyPageAndNoLostConnection) {
    BrandBrowserLayered* page = OpenPage("nobrand");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return log_->Contains("Brand list not found: "); }));
    Frames(3);
    EXPECT_TRUE(page->emptyNotice->activeInHierarchy());
    ASSERT_NE(NetworkChecker::instance(), nullptr);
    EXPECT_TRUE(NetworkChecker::instance()->connectionAvaible);
    EXPECT_TRUE(page->videoBrowser.empty());
}

TEST_F(BrandPageStates, TheLoadingIndicatorShowsWhileTheListComes) {
    WriteBrandList("testbrand", "videos:a.mp4");
    WriteVideo("a", "A");
    brandtest::StoreServer http(store, {"/BrandList/swedish/testbrand_item_list.txt"});
    UseBaseAddress(http.base());
    BrandBrowserLayered* page = OpenPage("testbrand");
    ASSERT_NE(page, nullptr);
    Frames(30);
    EXPECT_NE(GameObject::Find("LoadingIndicator"), nullptr) << "the list is on its way";
    http.Open("/BrandList/swedish/testbrand_item_list.txt");
    ASSERT_TRUE(WaitForRows(0));
    Frames(2);
    EXPECT_EQ(GameObject::Find("LoadingIndicator"), nullptr);
}

TEST_F(BrandPageStates, TheBackKeyGoesBack) {
    WriteBrandList("testbrand", "videos:a.mp4");
    DataManager::lastlevelList = std::vector<std::string>{"Home"};
    OpenPage("testbrand");
    ASSERT_TRUE(WaitForFadeIn());
    requestedScenes.clear();
    Frame([] { Input::FeedKey(KeyCode::Escape, true); });
    Frame([] { Input::FeedKey(KeyCode::Escape, false); });
    EXPECT_EQ(requestedScenes, (std::vector<std::string>{"Home"}));
}

}  // namespace
