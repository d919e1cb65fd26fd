// End to end, in-process: a video downloaded from the video browser over HTTP on loopback (its
// ring filling while the file comes), the content server stopped, and the same video played
// from the downloaded copy by the real video player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/DownloadButton.h"
#include "app/catalog/DownloadManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

const fs::path kDemoStore = TUMS_BINARY_DIR "/demo-store";
constexpr const char* kVideo = "Videos/swedish/pimmi_hops.mp4";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class VideoDownload : public itemtest::ItemBrowserTest {};

TEST_F(VideoDownload, ADownloadedVideoFillsItsRingAndPlaysWithTheServerGone) {
    const fs::path source = kDemoStore / kVideo;
    ASSERT_TRUE(fs::is_regular_file(source)) << "build the demo-store target first";
    // Before the server, so that its handlers never outlive what they send.
    const std::string bytes = ReadBytes(source);
    fs::create_directories(store / "Videos/swedish");
    for (const char* part : {"_desc.txt", "_thumb.jpg"})
        fs::copy_file(kDemoStore / (std::string("Videos/swedish/pimmi_hops") + part),
                      store / (std::string("Videos/swedish/pimmi_hops") + part));
    WriteItem(AWS_ITEM_TYPE::VIDEO, "zz_other", "Annan");
    auto host = std::make_unique<brandtest::StoreServer>(store);
    // The video itself: half at once, the rest when the test opens the gate.
    fs::copy_file(source, store / kVideo);
    host->server.Route(std::string("/") + kVideo, [&bytes, server = &host->server](const tums::test::HttpRequest&,
                                                                                 tums::test::HttpConnection& c) {
        if (!c.SendHead(200, static_cast<long long>(bytes.size())) || c.head()) return;
        if (!c.SendAll(bytes.data(), bytes.size() / 2)) return;
        if (server->GetGate("video").Wait(server->stopping()))
            c.SendAll(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
    });
    UseBaseAddress(host->base());

    const int before = reloads;
    OpenScene("VideoBrowser");
    auto* row = FindObjectOfType<VideoBrowserController>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return reloads > before && Loaded<VideoItemCellView>(row); }));
    ASSERT_TRUE(WaitForFadeIn());
    VideoItemCellView* cell = CellFor<VideoItemCellView>(row, kVideo);
    ASSERT_NE(cell, nullptr);
    auto* download = cell->gameObject()->GetComponentInChildren<DownloadButton>();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->gameObject()->name(), "DownloadButton");

    ASSERT_TRUE(Tap(download->gameObject()));
    EXPECT_TRUE(requestedScenes.empty()) << "the download button's tap is not the card's";
    ASSERT_TRUE(DownloadManager::instance()->IsWaitingForDownload(cell->gameObject()->name()));
    // Half the file is here: the ring shows about half.
    ASSERT_TRUE(PumpUntil([&] { return download->downloadingIcon->gameObject()->activeSelf() &&
                                       download->downloadingIcon->fillAmount > 0.4f; }));
    Frames(5);
    EXPECT_GT(download->downloadingIcon->fillAmount, 0.4f);
    EXPECT_LT(download->downloadingIcon->fillAmount, 0.6f);
    host->server.GetGate("video").Open();
    const fs::path copy = data / "Downloaded/Video/pimmi_hops.mp4";
    ASSERT_TRUE(PumpUntil([&] { return DownloadManager::instance()->downloadList.empty(); }));
    ASSERT_TRUE(fs::is_regular_file(copy));
    EXPECT_EQ(ReadBytes(copy), bytes);
    EXPECT_TRUE(fs::is_regular_file(data / "Downloaded/Video/pimmi_hops_desc.txt"));
    EXPECT_FALSE(download->downloadingIcon->gameObject()->activeSelf());
    EXPECT_FALSE(download->button->interactable());

    host.reset();  // the content server is gone
    ASSERT_TRUE(Tap(cell->button->gameObject()));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    VideoPlayer* player = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        player = FindObjectOfType<VideoPlayer>();
        return player && player->isPlaying() && player->framesPresented() > 0;
    }));
    EXPECT_TRUE(log_->Contains("PlayingFromCache"));
    EXPECT_TRUE(player->url.empty());
    EXPECT_EQ(fs::path(player->path), copy);
    // A second of the picture moves on (the demo videos have 25 frames a second).
    const int64_t shown = player->framesPresented();
    Frames(60);
    EXPECT_GE(player->framesPresented(), shown + 20);
}

}  // namespace
