// The player of a book delivered as one video ("BookVideoPlayer"), on the demo store's video
// book served over loopback: page times read from the description, one page button each that
// jumps there and plays (also from a pause), the progress bar and play button, the sliding
// control panel, and descriptions that are missing or carry no page times.
#include <gtest/gtest.h>

#include "app/books/BookPlayer.h"
#include "app/books/BookPlayerPageButton.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "tests/app/books/BookAppFixture.h"

using namespace booktest;
using app::BookPlayer;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBook = "a_day_with_the_tumsarna";

TEST(BookPlayerTimestamps, PageTimesAreMinutesAndSecondsOfEachStamp) {
    struct Case {
        const char* stamps;
        std::vector<double> pages;
    };
    const Case cases[] = {
        {"1-0-05/2-1-30/", {5, 90}},                   // the empty stamp after the last "/" is skipped
        {" 1 - 0 - 05 / 2 -2- 3 ", {5, 123}},          // blanks around the numbers
        {"x-0-1.5/", {1.5}},                           // the first part is not read
        {"1-0-07//3-0-14", {7, 14}},                   // an empty stamp between
        {"1-0/2-a-3/3-1-2-4/4--5/5-0-9", {9}},         // not three numbers: skipped
        {"1--1-0/", {}},                               // no negative times
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BookPlayer::ParseTimestamps(c.stamps), c.pages) << c.stamps;
}

class BookVideoPlayerTest : public BookAppTest {
protected:
    void WriteVideoBook(const std::string& description) {
        const fs::path demo = fs::path(TUMS_DEMO_STORE_DIR) / "BooksDebug" / "swedish" / (std::string(kBook) + ".mp4");
        WriteStoreFile(std::string("BooksDebug/swedish/") + kBook + ".mp4", videotest::ReadFile(demo));
        if (!description.empty()) WriteStoreFile(std::string("BooksDebug/swedish/") + kBook + "_desc.txt", description);
    }
    BookPlayer* OpenPlayer() {
        Loader()->baseAWSPath = base();
        engine::SceneManager::LoadScene(app::kBookVideoPlayerScene);
        Frame();
        Frame();
        return engine::FindObjectOfType<BookPlayer>();
    }
};

TEST_F(BookVideoPlayerTest, PageButtonsJumpToTheirTimesAndPlayEvenFromAPause) {
    WriteVideoBook("title_swe:En dag,type:BOOK,timestamps:9-9-9/,brand:tumsarna,timestamps:1-0-00/2-0-07/3-0-14/,");
    Serve();
    BookPlayer* p = OpenPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->activeBookPath, base() + "BooksDebug/swedish/" + kBook + ".mp4");
    EXPECT_TRUE(log_->Contains("Downloading: " + p->activeBookPath));
    ASSERT_TRUE(PumpUntil([&] { return p->videoPlayer->isPlaying(); }, 20));
    EXPECT_EQ(p->pages, (std::vector<double>{0, 7, 14})) << "the last timestamps entry counts";
    EXPECT_NEAR(p->maxTime, 21, 0.2);
    ASSERT_EQ(p->pageLayoutParent->transform()->childCount(), 3);
    EXPECT_TRUE(log_->Contains("timeStamps: 2-0-07"));

    Seconds(1);
    EXPECT_GT(p->progressImage->fillAmount, 0.02f);
    EXPECT_EQ(p->playButton->sprite, p->pauseSprite);
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(p->videoPlayer->isPlaying());
    Frame();
    EXPECT_EQ(p->playButton->sprite, p->playSprite);

    ASSERT_TRUE(Tap("Page 3"));
    EXPECT_TRUE(p->videoPlayer->isPlaying()) << "a page button plays from a pause";
    ASSERT_TRUE(PumpUntil([&] { return p->videoPlayer->time() >= 14; }, 5));
    EXPECT_LT(p->videoPlayer->time(), 14.5);
    ASSERT_TRUE(Tap("Page 2"));
    ASSERT_TRUE(PumpUntil([&] { return p->videoPlayer->time() < 8; }, 5));
    EXPECT_GE(p->videoPlayer->time(), 7);
    EXPECT_NEAR(p->progressImage->fillAmount, 7.0 / 21, 0.03);
}

TEST_F(BookVideoPlayerTest, TheTabSlidesTheControlPanelAwayAndBackTurningItsArrow) {
    WriteVideoBook("type:BOOK,timestamps:1-0-00/2-0-07/");
    Serve();
    BookPlayer* p = OpenPlayer();
    ASSERT_NE(p, nullptr);
    Seconds(1);  // the scene's fade-in
    const engine::Vector2 shown = p->controlPanel->anchoredPosition();
    EXPECT_TRUE(p->panelIsShowing);
    EXPECT_EQ(p->tabArrow->localScale(), (engine::Vector3{1, -1, 1}));
    ASSERT_TRUE(Tap("PanelTab"));
    Seconds(0.3);
    EXPECT_FALSE(p->panelIsShowing);
    EXPECT_EQ(p->controlPanel->anchoredPosition(), p->panelHidePosition);
    EXPECT_EQ(p->tabArrow->localScale(), (engine::Vector3{1, 1, 1}));
    ASSERT_TRUE(Tap("PanelTab")) << "the tab stays in reach with the panel away";
    Seconds(0.3);
    EXPECT_TRUE(p->panelIsShowing);
    EXPECT_EQ(p->controlPanel->anchoredPosition(), shown);
}

TEST_F(BookVideoPlayerTest, WithoutADescriptionNothingIsSetUp) {
    WriteVideoBook("");
    Serve();
    BookPlayer* p = OpenPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return log_->Contains("WWW ERROR: "); }, 10));
    Seconds(0.5);
    EXPECT_TRUE(p->pages.empty());
    EXPECT_TRUE(p->videoPlayer->url.empty());
    EXPECT_FALSE(p->videoPlayer->isPlaying());
}

TEST_F(BookVideoPlayerTest, WithoutPageTimesTheVideoPlaysWithoutPageButtons) {
    WriteVideoBook("title_swe:En dag,type:BOOK,");
    Serve();
    BookPlayer* p = OpenPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return p->videoPlayer->isPlaying(); }, 20));
    EXPECT_TRUE(log_->Contains("NO TIMESTAMPS"));
    EXPECT_TRUE(p->pages.empty());
    EXPECT_EQ(p->pageLayoutParent->transform()->childCount(), 0);
}

}  // namespace
