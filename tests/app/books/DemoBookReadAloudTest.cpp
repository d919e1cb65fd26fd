// A demo store book served over loopback HTTP, opened as the book browser opens it, reads itself
// aloud to the end: every page's narration is heard in the mix (above silence) before the page
// turns, and the last page stops with the restart and quit buttons up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "tests/app/books/BookAppFixture.h"

using namespace booktest;
namespace fs = std::filesystem;

namespace {

class DemoBookReadAloudTest : public BookAppTest {};

TEST_F(DemoBookReadAloudTest, EveryPageIsReadAloudAboveSilenceToTheEnd) {
    const fs::path demo = TUMS_DEMO_STORE_DIR;
    if (!fs::exists(demo / "Books")) GTEST_SKIP() << "the demo store is not built (target demo-store)";
    http.Serve(demo);
    app::BookViewer* v = Open(base() + "Books/swedish/pc/pimmi_goes_to_sleep.book");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->pageCount(), 4);
    EXPECT_EQ(v->pagesList.front()->name(), "Cover");
    keepSound = true;
    MixPeak();
    // Heard while the page's narration plays (the turn's click comes before it).
    std::vector<float> peaks(4, 0.0f);
    const bool ended = PumpUntil([&] {
        const float peak = MixPeak();
        if (v->audioSource->isPlaying())
            peaks[static_cast<size_t>(v->pageIndex)] = std::max(peaks[static_cast<size_t>(v->pageIndex)], peak);
        return !v->isAutoPlaying;
    }, 90);
    keepSound = false;
    ASSERT_TRUE(ended) << "the book did not read to its end";
    for (size_t p = 0; p < peaks.size(); ++p) EXPECT_GT(peaks[p], 0.1f) << "page " << p << " was not heard";
    EXPECT_EQ(v->pageIndex, 3);
    EXPECT_TRUE(v->restartButton->activeSelf());
    EXPECT_EQ(app::DataManager::brandName, "tumsarna") << "the description's brand";

    // Leaving reports the reading time under "book" and the book's name.
    Seconds(1);
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(PumpUntil([] { return engine::SceneManager::GetActiveScene().name() != app::kBookPlayerScene; }, 10));
    int64_t seconds = 0;
    for (const auto& [path, value] : Totals())
        if (path.find("types/book/pimmi_goes_to_sleep/secondsSpent") != std::string::npos) seconds = value;
    EXPECT_GE(seconds, 15) << "a book read to its end takes a while";
}

}  // namespace
