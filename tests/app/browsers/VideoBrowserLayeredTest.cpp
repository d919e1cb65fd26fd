// The rows of all videos ("VideoBrowser_Layered") from a store listed by the real local directory
// store, its files served over HTTP on loopback: how many rows, which videos each takes, their
// ids and names, and what the catalog loader keeps for the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/browsers/VideoBrowserLayered.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

class LayeredVideos : public itemtest::ItemBrowserTest {
protected:
    VideoBrowserLayered* OpenLayered() {
        OpenScene("VideoBrowser_Layered");
        return FindObjectOfType<VideoBrowserLayered>();
    }
    static std::string Name(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "v%03d", i);  // listing order is the keys' order
        return name;
    }
};

TEST_F(LayeredVideos, RowsOfThirtyTheLastTakingTheRest) {
    struct Case {
        int videos;
        std::vector<size_t> rows;
    };
    const Case cases[] = {{12, {12}}, {75, {30, 45}}, {60, {30, 30}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videos);
        fs::remove_all(store / "Videos");
        for (int i = 0; i < c.videos; ++i) WriteItem(AWS_ITEM_TYPE::VIDEO, Name(i), "Video " + std::to_string(i));
        brandtest::StoreServer host(store);
        UseBaseAddress(host.base());
        // The catalog loader lives for the run: it takes this round's address too.
        if (AWSHandler* loader = AWSHandler::instance()) loader->baseAWSPath = host.base();
        log_->lines.clear();

        VideoBrowserLayered* page = OpenLayered();
        ASSERT_NE(page, nullptr);
        const int before = reloads;
        ASSERT_TRUE(PumpUntil([&] { return page->allVideoData && page->allVideoData->size() == static_cast<size_t>(c.videos) && reloads > before + (c.videos ? 1 : 0); }));
        ASSERT_EQ(page->browsers.size(), c.rows.size());
        size_t start = 0;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            VideoBrowserController* row = page->browsers[i].get();
            const std::string id = "VideoBrowser_Layered_videobrowser_" + std::to_string(i);
            EXPECT_EQ(row->browserId, id);
            EXPECT_EQ(row->gameObject()->name(), id);
            EXPECT_EQ(row->scroller->gameObject()->name(), id);
            EXPECT_TRUE(row->customDataLoading);
            EXPECT_TRUE(BrowserManager::instance()->ContainsBrowser(id));
            ASSERT_EQ(row->_data->size(), c.rows[i]);
            EXPECT_EQ(row->_data->front().filePath, KeyOf(AWS_ITEM_TYPE::VIDEO, Name(static_cast<int>(start))));
            start += c.rows[i];
            EXPECT_TRUE(log_->Contains("StartIndex " + std::to_string(start)));
            // Each row shows its own videos once the reload came.
            ASSERT_TRUE(PumpUntil([&] { return Loaded<VideoItemCellView>(row); }));
            auto* first = row->scroller->GetCellViewAtDataIndex(0);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->gameObject()->name(), "Cell 0");
            EXPECT_EQ(static_cast<VideoItemCellView*>(first)->titleDisplayText->text(),
                      "Video " + std::to_string(start - c.rows[i]));
        }
        // The player walks every video, in listing order.
        const auto& current = AWSHandler::instance()->videoData;
        ASSERT_EQ(current.size(), static_cast<size_t>(c.videos));
        if (c.videos) {
            EXPECT_EQ(current.back().url, KeyOf(AWS_ITEM_TYPE::VIDEO, Name(c.videos - 1)));
        }
    }
}

TEST_F(LayeredVideos, TheRowsReloadATenthOfASecondAfterTheLastRowIsBuilt) {
    for (int i = 0; i < 3; ++i) WriteItem(AWS_ITEM_TYPE::VIDEO, Name(i), "V");
    VideoBrowserLayered* page = OpenLayered();
    ASSERT_NE(page, nullptr);
    // The local store answers at once: the listing's own reload comes first, the rows' next.
    ASSERT_TRUE(PumpUntil([&] { return !page->browsers.empty(); }));
    const int afterListing = reloads;
    const float builtAt = Time::time;
    ASSERT_TRUE(PumpUntil([&] { return reloads > afterListing; }));
    EXPECT_NEAR(Time::time - builtAt, VideoBrowserLayered::kReloadDelaySeconds, 1.0 / 60 + 1e-4);
    EXPECT_EQ(VideoBrowserLayered::RowCount(29, 30), 1);
    EXPECT_EQ(VideoBrowserLayered::RowCount(30, 30), 1);
    EXPECT_EQ(VideoBrowserLayered::RowCount(59, 30), 1);
    EXPECT_EQ(VideoBrowserLayered::RowCount(0, 30), 0);
}

}  // namespace
