// The download queue over a real loopback server and real files: order and layout of the
// downloaded files, progress of the head, failures that must never look downloaded (HTTP
// errors, a dropped connection, a junk answer, a missing description, a killed run), and the
// lookups the browsers use.
#include "app/catalog/DownloadManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "tests/app/catalog/DownloadFixture.h"

using namespace app;
using namespace downloadtest;

namespace {

// Kinds pick the folder a file is stored in: 0 is Downloaded/Video, 1 is Downloaded/Music and 2 is
// Downloaded/Book. The lookups also take 3, which searches the data folder itself, and 4, which
// lists nothing.
constexpr int kVideo = 0, kMusic = 1, kBook = 2;

class DownloadManagerTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        EventHandler::onAssetDownloaded.Subscribe(nullptr, "keep", [this](const std::string& p) { announced.push_back(p); });
        EventHandler::onDownloading.Subscribe(nullptr, "keep", [this](const std::string& id, float progress) {
            // Keeps the highest progress reported per id. A missing id starts at 0, so reports of
            // 0.25, 0.5 and 0.4 would leave 0.5, and a later low value cannot undo a wait that was
            // already met.
            progressOf[id] = std::max(progressOf[id], progress);
        });
    }
    // Runs one frame before returning, so callers see the manager after its start-up. The three
    // kind folders exist by then, which the lookup test relies on when it writes files straight
    // into them.
    DownloadManager* MakeManager(const std::string& name = "DownloadManager") {
        auto* manager = engine::GameObject::Create(name)->AddComponent<DownloadManager>();
        Step();
        return manager;
    }
    // Both conditions are needed: the head stays in downloadList while it is being fetched, and
    // isDownloading covers a transfer still under way.
    bool Done(DownloadManager* manager) const { return manager->downloadList.empty() && !manager->isDownloading; }
    fs::path Downloaded(const std::string& relative) const { return data / "Downloaded" / relative; }

    // The child of the death tests: a download runs until `due` holds, then the process is killed.
    template <typename Predicate>
    [[noreturn]] void DownloadUntilKilled(const std::string& key, Predicate due) {
        MakeManager()->AddDownload(key, kVideo, "videoCell 0");
        if (!PumpUntil(due)) std::_Exit(3);
        std::error_code ec;
        fs::remove_all(tmp.path, ec);  // the child's own folder: nothing would remove it after the kill
        ::raise(SIGKILL);
        std::_Exit(4);
    }

    // Paths in the order they were announced. An announcement means the manager is finished with
    // an item, not that it succeeded: failed and refused items are listed too.
    std::vector<std::string> announced;
    std::map<std::string, float> progressOf;
};

TEST_F(DownloadManagerTest, DownloadsInOrderEachWithItsDescriptionIntoItsKindsFolder) {
    ServeGatedBody("Videos/swedish/summer.mp4", Clip("big.mp4"));
    ServeText("Videos/swedish/summer_desc.txt", "title_swe:Sommar,type:VIDEO,");
    ServeBody("Music/swedish/sommar.visan.wav", Wav(150000));
    ServeText("Music/swedish/sommar.visan_desc.txt", "title_swe:Visan,type:MUSIC,");
    Serve("Books/swedish/android/ab.book", 500000);
    ServeText("Books/swedish/android/ab_desc.txt", "title_swe:AB,type:BOOK,");
    auto* manager = MakeManager();

    manager->AddDownload("  Videos/swedish/summer.mp4 ", kVideo, "videoCell 0");
    manager->AddDownload("Music/swedish/sommar.visan.wav", kMusic, "musicCell 3");
    manager->AddDownload("Books/swedish/android/ab.book", kBook, "bookCell 1");
    ASSERT_TRUE(PumpUntil([&] { return progressOf["videoCell 0"] >= 0.49f; }));
    EXPECT_TRUE(manager->IsActiveDownload("videoCell 0"));
    EXPECT_FALSE(manager->IsActiveDownload("bookCell 1"));
    EXPECT_TRUE(manager->IsWaitingForDownload("bookCell 1"));
    EXPECT_TRUE(log_->Contains("DOWNLOADID: bookCell 1"));
    EXPECT_NEAR(manager->downloadPercent, 0.5f, 0.001f);
    EXPECT_EQ(manager->downloadList.front().path, "Videos/swedish/summer.mp4");
    EXPECT_FALSE(manager->Exist("Videos/swedish/summer.mp4", kVideo));  // not whole yet

    Open("Videos/swedish/summer.mp4");
    ASSERT_TRUE(PumpUntil([&] { return Done(manager); }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "GET Videos/swedish/summer.mp4", "GET Videos/swedish/summer_desc.txt",
                              "GET Music/swedish/sommar.visan.wav", "GET Music/swedish/sommar.visan_desc.txt",
                              "GET Books/swedish/android/ab.book", "GET Books/swedish/android/ab_desc.txt"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"Videos/swedish/summer.mp4", "Music/swedish/sommar.visan.wav",
                                                   "Books/swedish/android/ab.book"}));
    EXPECT_EQ(log_->Count("Downloads done!"), 1);
    EXPECT_FALSE(manager->IsActiveDownload("videoCell 0"));

    std::vector<std::string> files = FilesUnder(data / "Downloaded");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Book/ab.book", "Book/ab_desc.txt", "Music/sommar.visan.wav",
                                               "Music/sommar.visan_desc.txt", "Video/summer.mp4",
                                               "Video/summer_desc.txt"}));
    EXPECT_EQ(ReadFile(Downloaded("Video/summer.mp4")), Clip("big.mp4"));
    EXPECT_EQ(ReadFile(Downloaded("Book/ab.book")), Pattern(500000));
    EXPECT_EQ(ReadFile(Downloaded("Book/ab_desc.txt")), "title_swe:AB,type:BOOK,");
    EXPECT_TRUE(log_->Contains("STARTING DOWNLOAD FROM: " + StoreUrl("Books/swedish/android/ab_desc.txt")));
    EXPECT_TRUE(log_->Contains("Download saved to: " + Downloaded("Book/ab.book").string()));
    EXPECT_TRUE(manager->Exist("Books/swedish/android/ab.book", kBook));
    EXPECT_FALSE(manager->Exist("Books/swedish/android/ab.book", kVideo));
}

// Nothing of an item is kept unless its media and its description are both whole: a media that
// fails stores no description, and a media whose description fails is not kept either.
TEST_F(DownloadManagerTest, FailedDownloadsLeaveNoFileAndTheQueueGoesOn) {
    ServeDropping("Videos/swedish/dropped.mp4", 4 * kMiB);
    ServeText("Videos/swedish/dropped_desc.txt", "type:VIDEO,");
    ServeMissing("Videos/swedish/gone.mp4");
    ServeMissing("Videos/swedish/gone_desc.txt");
    // A hotel network's login page, answered with status 200 for everything.
    ServeBody("Videos/swedish/login.mp4", "<html><body>Log in to the guest network</body></html>");
    ServeText("Videos/swedish/login_desc.txt", "type:VIDEO,");
    ServeBody("Music/swedish/words.wav", Clip("text.mp4"));
    ServeText("Music/swedish/words_desc.txt", "type:MUSIC,");
    ServeBody("Videos/swedish/nodesc.mp4", Clip("av.mp4"));
    ServeMissing("Videos/swedish/nodesc_desc.txt");
    ServeBody("Videos/swedish/fine.mp4", Clip("av.mp4"));
    ServeText("Videos/swedish/fine_desc.txt", "type:VIDEO,");
    auto* manager = MakeManager();

    for (const char* name : {"dropped", "gone", "login"})
        manager->AddDownload(std::string("Videos/swedish/") + name + ".mp4", kVideo, name);
    manager->AddDownload("Music/swedish/words.wav", kMusic, "words");
    for (const char* name : {"nodesc", "fine"})
        manager->AddDownload(std::string("Videos/swedish/") + name + ".mp4", kVideo, name);
    manager->AddDownload("Videos/../../escape.mp4", kVideo, "escape");
    ASSERT_TRUE(PumpUntil([&] { return Done(manager); }));

    EXPECT_EQ(announced.size(), 7u);
    for (const char* name : {"dropped", "gone", "login", "nodesc"})
        EXPECT_FALSE(manager->Exist(std::string("Videos/swedish/") + name + ".mp4", kVideo)) << name;
    EXPECT_FALSE(manager->Exist("Music/swedish/words.wav", kMusic));
    EXPECT_TRUE(manager->Exist("Videos/swedish/fine.mp4", kVideo));
    EXPECT_TRUE(log_->Contains("Download refused, not a storable item: Videos/../../escape.mp4"));
    EXPECT_EQ(log_->Count("Download is not a whole media file, not kept: "), 2);
    EXPECT_TRUE(log_->Contains("Download not kept, its description did not arrive: " +
                               Downloaded("Video/nodesc.mp4").string()));
    std::vector<std::string> files = FilesUnder(data / "Downloaded");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Video/fine.mp4", "Video/fine_desc.txt"}));
    // A description is asked for only once its media is whole.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "GET Videos/swedish/dropped.mp4", "GET Videos/swedish/gone.mp4",
                              "GET Videos/swedish/login.mp4", "GET Music/swedish/words.wav",
                              "GET Videos/swedish/nodesc.mp4", "GET Videos/swedish/nodesc_desc.txt",
                              "GET Videos/swedish/fine.mp4", "GET Videos/swedish/fine_desc.txt"}));
    EXPECT_FALSE(fs::exists(tmp.path / "escape.mp4"));
    // Each failure is logged with its error text where "Download saved to" would stand.
    const auto& lines = log_->lines;
    for (const char* name : {"dropped.mp4", "gone.mp4"}) {
        const std::string start = "STARTING DOWNLOAD FROM: " + StoreUrl(std::string("Videos/swedish/") + name);
        auto started = std::find(lines.begin(), lines.end(), start);
        ASSERT_NE(started, lines.end()) << name;
        ASSERT_NE(started + 1, lines.end()) << name;
        EXPECT_EQ(started[1].find("Download saved to"), std::string::npos) << started[1];
        EXPECT_EQ(started[1].find("STARTING DOWNLOAD"), std::string::npos) << started[1];
    }
    EXPECT_GE(log_->Count("404"), 2);
}

// A run killed halfway through the media, or between a whole media and its description: the
// next start finds nothing downloaded and nothing half.
class KilledDownloadTest : public DownloadManagerTest {
protected:
    void SetUp() override {
        DownloadManagerTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child process re-runs the test: both use the parent's folder, named in the environment.
        const char* given = ::getenv(kShared);
        shared = given ? fs::path(given) : tmp.path / "killed";
        if (!given) ::setenv(kShared, shared.c_str(), 1);
        fs::create_directories(shared);
        engine::DataDirectory::Set(shared);
        videos = shared / "Downloaded" / "Video";
    }
    void TearDown() override {
        ::unsetenv(kShared);
        DownloadManagerTest::TearDown();
    }
    template <typename Predicate>
    void KillThenStart(const std::string& key, Predicate due) {
        EXPECT_EXIT(DownloadUntilKilled(key, due), ::testing::KilledBySignal(SIGKILL), "");
        ASSERT_FALSE(FilesUnder(videos).empty());  // what the killed run left
        auto* manager = MakeManager();
        EXPECT_FALSE(manager->Exist(key, kVideo));
        EXPECT_TRUE(manager->GetDownloadedFiles(kVideo).empty());
        EXPECT_TRUE(FilesUnder(shared / "Downloaded").empty());
    }

    static constexpr const char* kShared = "TUMS_KILLED_DOWNLOAD_DIR";
    fs::path shared;
    fs::path videos;
};

TEST_F(KilledDownloadTest, HalfwayThroughTheMedia) {
    ServeGated("Videos/swedish/long.mp4", 4 * kMiB);
    KillThenStart("Videos/swedish/long.mp4", [&] {
        std::error_code ec;
        for (const std::string& f : FilesUnder(videos))
            if (f.ends_with(".part") && fs::file_size(videos / f, ec) >= kMiB) return true;
        return false;
    });
}

TEST_F(KilledDownloadTest, BetweenAWholeMediaAndItsDescription) {
    ServeBody("Videos/swedish/whole.mp4", Clip("av.mp4"));
    ServeGatedBody("Videos/swedish/whole_desc.txt", "title_swe:Hel,type:VIDEO,brand:tumsarna,credits:ingen,");
    KillThenStart("Videos/swedish/whole.mp4", [&] {
        const auto asked = Requests();
        return std::find(asked.begin(), asked.end(), "GET Videos/swedish/whole_desc.txt") != asked.end();
    });
}

TEST_F(DownloadManagerTest, LookupsSeeOnlyWholeItemsOfTheirKind) {
    for (const char* folder : {"Video", "Music", "Book"}) fs::create_directories(Downloaded(folder));
    std::ofstream(Downloaded("Video/a.mp4")) << "v";
    std::ofstream(Downloaded("Video/a_desc.txt")) << "d";
    std::ofstream(Downloaded("Video/b.mp4.part")) << "half";
    std::ofstream(Downloaded("Video/.b.mp4.tmp-1-2")) << "half";
    // A run of an older build was killed between the two: whole media, no description.
    std::ofstream(Downloaded("Video/c.mp4")) << "v";
    // Or between a description and the rename of its media.
    std::ofstream(Downloaded("Video/d_desc.txt")) << "d";
    std::ofstream(Downloaded("Music/a.mp4")) << "m";
    std::ofstream(Downloaded("Music/a_desc.txt")) << "d";
    std::ofstream(data / "loose.mp4") << "x";
    auto* manager = MakeManager();
    EXPECT_TRUE(
        log_->Contains("Unfinished download, its description is missing: " + Downloaded("Video/c.mp4").string()));
    EXPECT_TRUE(log_->Contains("Removed description without its download: " + Downloaded("Video/d_desc.txt").string()));
    EXPECT_FALSE(fs::exists(Downloaded("Video/d_desc.txt")));

    struct Case {
        const char* path;
        int kind;
        bool exists;
    };
    for (const Case& c : {Case{"Videos/swedish/a.mp4", kVideo, true}, Case{" Videos/swedish/a.mp4\n", kVideo, true},
                          Case{"Videos/swedish/a.mp4", kMusic, true}, Case{"Videos/swedish/a.mp4", kBook, false},
                          Case{"Videos/swedish/b.mp4", kVideo, false}, Case{"Videos/swedish/c.mp4", kVideo, false},
                          Case{"Videos/swedish/d.mp4", kVideo, false}, Case{"Videos/swedish/loose.mp4", 3, true},
                          Case{"Videos/swedish/..", kVideo, false}, Case{"", kVideo, false}}) {
        EXPECT_EQ(manager->Exist(c.path, c.kind), c.exists) << c.path << " kind " << c.kind;
    }
    EXPECT_TRUE(log_->Contains("DownloadPath: "));
    std::vector<std::string> videos = manager->GetDownloadedFiles(kVideo);
    std::sort(videos.begin(), videos.end());
    EXPECT_EQ(videos, (std::vector<std::string>{Downloaded("Video/a.mp4").string(),
                                                Downloaded("Video/a_desc.txt").string()}));
    EXPECT_TRUE(manager->GetDownloadedFiles(kBook).empty());
    EXPECT_TRUE(manager->GetDownloadedFiles(4).empty());
    EXPECT_EQ(DownloadManager::DescriptionKeyOf("Books/swedish/android/ab.book"), "Books/swedish/android/ab_desc.txt");
}

TEST_F(DownloadManagerTest, OneManagerForTheRun) {
    auto* manager = MakeManager();
    for (const char* folder : {"Video", "Music", "Book"}) EXPECT_TRUE(fs::is_directory(Downloaded(folder))) << folder;
    // A Ref turns false once its object is destroyed, so the check after the step shows that the
    // whole second object went, not just its component.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("SecondManager"));
    second->AddComponent<DownloadManager>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(DownloadManager::instance(), manager);
}

}  // namespace
