// The book reader in its scene, on packages served over loopback HTTP: page order and layout,
// the camera, reading by itself with its timing, the last page, the "nextpage" trigger with its
// fade, the page slider, recordings read first, a downloaded copy opened offline, and books that
// cannot be fetched or read.
#include <gtest/gtest.h>

#include <cmath>

#include "app/books/BookPackage.h"
#include "app/books/TakkPlayer.h"
#include "engine/render/TextMesh.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "app/books/WaveHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/books/BookAppFixture.h"

using namespace booktest;
using app::BookViewer;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class BookViewerTest : public BookAppTest {};

TEST_F(BookViewerTest, PagesAreOrderedCoverFirstAndLaidOutOneIntervalApart) {
    WriteBook("order", ToneBook({{"P1", 0.5}, {"Cover", 0.5}, {"P2", 0.5}, {"P3", 0.5}}));
    Serve();
    BookViewer* v = OpenBook("order");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(PageNames(*v), (std::vector<std::string>{"Cover", "P1", "P2", "P3"}));
    EXPECT_TRUE(log_->Contains("BOOK CHILD NAME: P1"));
    EXPECT_EQ(v->bookName, "order");
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 at = v->pagesList[static_cast<size_t>(i)]->transform()->position();
        EXPECT_FLOAT_EQ(at.x, v->layoutOffset.x + static_cast<float>(i) * v->pageInterval);
        EXPECT_FLOAT_EQ(at.y, v->layoutOffset.y);
    }
    EXPECT_EQ(v->controls->pagesIcons.size(), 4u);
    v->GoToPage(3);
    Seconds(1);
    const engine::Vector3 camera = engine::Camera::main()->transform()->position();
    EXPECT_FLOAT_EQ(camera.x, v->pageInterval * 3);
    EXPECT_FLOAT_EQ(camera.y, 0);
    EXPECT_FLOAT_EQ(camera.z, -10);
    EXPECT_FALSE(v->isAutoPlaying) << "a page chosen by hand stops reading by itself";
}

TEST_F(BookViewerTest, ReadsByItselfTurningAfterTheNarrationAndItsPausesAndStopsOnTheLastPage) {
    WriteBook("auto", ToneBook({{"Cover", 4.0}, {"P1", 1.0}, {"P2", 0.0}}));
    Serve();
    BookViewer* v = OpenBook("auto");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isAutoPlaying) << "a book from a package reads itself";
    // 1 s wait, the 4 s clip and 1 s, 1 s wait: the turn comes 7 s after the routine began.
    EXPECT_NEAR(SecondsUntilPage(1), 7.0, 2.5 / 60);
    EXPECT_NEAR(SecondsUntilPage(2), 1 + 1 + 1 + 1, 2.5 / 60);
    // The last page has no narration: 8 s, then the end stops reading by itself.
    ASSERT_TRUE(PumpUntil([&] { return !v->isAutoPlaying; }, 12));
    EXPECT_EQ(v->pageIndex, 2);
    EXPECT_TRUE(v->restartButton->activeSelf());
    EXPECT_TRUE(v->quitButton->activeSelf());

    // By hand, the last page stays the last page.
    v->StartAutoRead();
    v->NextPage();
    EXPECT_EQ(v->pageIndex, 2);
    EXPECT_FALSE(v->isAutoPlaying);
}

TEST_F(BookViewerTest, NextPageTriggerFadesTurnsAfterTheFadeTimeAndShowsTheEndButtonsOnTheLastPage) {
    WriteBook("fade", ToneBook({{"Cover", 0.5}, {"P1", 0.5}}, {{"fadePageTime", 0.5}}));
    Serve();
    BookViewer* v = OpenBook("fade");
    ASSERT_NE(v, nullptr);
    v->StopAutoRead();
    Seconds(1.5);  // the scene's own fade in
    app::EventHandler::OnBookTrigger("nextpage");
    EXPECT_TRUE(log_->Contains("BOOK TRIGGER: nextpage"));
    Frame();
    auto* fade = app::TransitionManager::instance()->fadeImage.get();
    ASSERT_NE(fade, nullptr);
    Seconds(0.4);
    EXPECT_EQ(v->pageIndex, 0);
    EXPECT_GT(fade->tintColor().a, 0.3f) << "the screen fades out first";
    Seconds(0.2);
    EXPECT_EQ(v->pageIndex, 1);
    EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, v->pageInterval) << "turned without a tween";
    EXPECT_TRUE(v->restartButton->activeSelf());
    Seconds(1.5);
    EXPECT_LT(fade->tintColor().a, 0.1f) << "and fades back in";
}

TEST_F(BookViewerTest, DroppingThePageSliderRoundsHalvesToTheEvenPage) {
    std::vector<std::pair<std::string, double>> pages{{"Cover", 0.2}};
    for (int i = 1; i < 10; ++i) pages.push_back({"P" + std::to_string(i), 0.2});
    WriteBook("ten", ToneBook(pages));
    Serve();
    BookViewer* v = OpenBook("ten");
    ASSERT_NE(v, nullptr);
    app::BookControls* controls = v->controls.get();
    ASSERT_EQ(controls->pagesIcons.size(), 10u);
    const std::pair<float, int> drops[] = {{1.0f, 9}, {0.25f, 2}, {0.75f, 8}, {0.0f, 0}, {0.14f, 1}, {0.96f, 9}};
    for (const auto& [value, page] : drops) {
        controls->StartedScrubbing();
        controls->pageScrubber->SetValueWithoutNotify(value);
        controls->EndedScrubbing();
        EXPECT_EQ(v->pageIndex, page) << value;
        EXPECT_TRUE(log_->Contains("DroppedAtPage: " + std::to_string(page)));
    }
    // The slider follows the page, (n - 1) / n on the last.
    Frame();
    EXPECT_FLOAT_EQ(controls->pageScrubber->value(), 0.9f);
}

TEST_F(BookViewerTest, APageWithARecordingIsReadFromTheRecording) {
    WriteBook("rec", ToneBook({{"Cover", 0.5}, {"P1", 3.0}}));
    Serve();
    // The reader recorded page 1 earlier: 2 s of a tone, as the recorder writes it.
    const auto recordingFolder = data / "Books" / "swedish" / "rec";
    app::WaveHandler::ClipData clip{2 * 8000, 1, std::vector<float>(2 * 8000, 0.25f)};
    fs::create_directories(recordingFolder);
    const auto bytes = app::WaveHandler::Encode(clip, 8000);
    std::ofstream(recordingFolder / "rec_1.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    BookViewer* v = OpenBook("rec");
    ASSERT_NE(v, nullptr);
    v->StopAutoRead();
    EXPECT_FLOAT_EQ(v->audioSource->clip()->length(), 0.5f) << "the cover reads the book's narration";
    v->GoToPage(1);
    ASSERT_TRUE(PumpUntil([&] { return v->audioSource->clip() && v->audioSource->clip()->frequency() == 8000; }, 5));
    EXPECT_TRUE(log_->Contains("GETAUDIOCLIP: " + (recordingFolder / "rec_1.wav").string()));
    ASSERT_TRUE(PumpUntil([&] { return v->audioSource->clip()->length() > 1.99f; }, 5));
    EXPECT_NEAR(v->audioSource->clip()->length(), 2.0f, 0.01f);
}

TEST_F(BookViewerTest, ADownloadedCopyOpensFromDiskWithTheNetworkOff) {
    const Bytes package = ToneBook({{"Cover", 0.5}, {"P1", 0.5}}, {{"signAvaible", true}, {"signVideoPath", {"", "away_1.mp4"}}});
    const fs::path copy = data / "Downloaded" / "Book" / "away.book";
    fs::create_directories(copy.parent_path());
    std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(package.data()),
                                                 static_cast<std::streamsize>(package.size()));
    Serve();  // the store does not hold it: only the copy can open
    // As the downloads browser opens it, and as a book browser's cell does (the store address).
    const std::string store = "http://127.0.0.1:9/";
    const std::pair<std::string, bool> openings[] = {{"file://" + copy.string(), true},
                                                     {store + BookKey("away"), false}};
    for (const auto& [location, fromDownloads] : openings) {
        SCOPED_TRACE(location);
        engine::Reachability::SetForcedOffline(true);
        Loader()->baseAWSPath = store;
        app::DataManager::videoID = location;
        engine::SceneManager::LoadScene(app::kBookPlayerScene);
        Frame();
        Frame();
        const bool loaded = PumpUntil([] { return Viewer() && Viewer()->bookIsLoaded; }, 20);
        engine::Reachability::SetForcedOffline(false);
        ASSERT_TRUE(loaded);
        BookViewer* v = Viewer();
        EXPECT_TRUE(log_->Contains("OPENING DOWNLOADED COPY: file://" + copy.string()));
        EXPECT_FALSE(log_->Contains("PathErrorCorrectedTo: "));
        EXPECT_EQ(v->pageCount(), 2);
        EXPECT_EQ(v->signButton->interactable(), !fromDownloads) << "no signer for a book opened from the downloads";
    }
}

TEST_F(BookViewerTest, ABookThatCannotBeFetchedOrReadLeavesAFriendlyWayBack) {
    Bytes truncated = ToneBook({{"Cover", 0.5}});
    truncated.resize(truncated.size() / 2);
    WriteBook("broken", truncated);
    WriteBook("escape", MakeBook(json::array({Page("Cover")}), json::object(), {{"../../outside.wav", "x"}}));
    Serve();
    const std::pair<std::string, std::string> cases[] = {
        {BookKey("missing"), "BOOK NOT LOADED: "},
        {BookKey("broken"), "BOOK PACKAGE: not a book package"},
        {BookKey("escape"), "BOOK PACKAGE: unsafe entry name"},
    };
    for (const auto& [key, logged] : cases) {
        SCOPED_TRACE(key);
        Open(base() + key, false);
        ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("BookLoading/LoadingFailed") != nullptr; }, 10));
        EXPECT_TRUE(log_->Contains(logged));
        BookViewer* v = Viewer();
        EXPECT_FALSE(v->bookIsLoaded);
        EXPECT_TRUE(v->pagesList.empty());
        engine::GameObject* back = engine::GameObject::Find("BookLoading/BackButton");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->activeInHierarchy());
        // The way out works: the overlay's back button leaves the reader.
        Seconds(1);
        requestedScenes.clear();
        ASSERT_TRUE(Tap("BookLoading/BackButton"));
        Seconds(1.5);
        EXPECT_NE(engine::SceneManager::GetActiveScene().name(), app::kBookPlayerScene);
    }
    EXPECT_FALSE(fs::exists(tmp.path / "outside.wav"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "outside.wav"));
}

TEST_F(BookViewerTest, HoldingAFingerOnATextReplaysThePageASecondAfterItLeaves) {
    json words = {{"name", "Words"}, {"position", {0, 1, 0}}, {"text", {{"text", "Hej hej"}, {"fontSize", 100}}}};
    json pages = json::array({Page("Cover", json::array({words})), Page("P1")});
    WriteBook("touch", MakeBook(pages, {{"pageClips", {"audio/0.wav", ""}}}, {{"audio/0.wav", ToneWav(1.0)}}));
    Serve();
    BookViewer* v = OpenBook("touch");
    ASSERT_NE(v, nullptr);
    v->StopAutoRead();
    ASSERT_TRUE(PumpUntil([&] { return !v->IsRunningCoroutine(BookViewer::kPlaySoundRoutine); }, 10));
    EXPECT_FALSE(v->audioSource->isPlaying());
    EXPECT_TRUE(log_->Contains("ALLTEXTS: 1"));
    ASSERT_EQ(v->textdisplays.size(), 0u) << "the cover's own text is not a text display";

    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint({0, 1, 0});
    const engine::Vector2 finger{at.x, at.y};
    Frame([&] { engine::Input::FeedTouchDown(0, finger); });
    for (int i = 0; i < 90; ++i) Frame([&] { engine::Input::FeedTouchMove(0, finger); });
    EXPECT_TRUE(v->IsRunningCoroutine(BookViewer::kPlaySoundRoutine));
    EXPECT_FALSE(v->audioSource->isPlaying()) << "restarted every frame while the finger stays";
    Frame([&] { engine::Input::FeedTouchUp(0, finger); });
    Seconds(0.9);
    EXPECT_FALSE(v->audioSource->isPlaying());
    Seconds(0.2);
    EXPECT_TRUE(v->audioSource->isPlaying()) << "the page is read again";

    // A finger beside the text starts nothing.
    Seconds(2);
    ASSERT_FALSE(v->IsRunningCoroutine(BookViewer::kPlaySoundRoutine));
    const engine::Vector2 beside{finger.x, finger.y - 300};
    Frame([&] { engine::Input::FeedTouchDown(0, beside); });
    Frame([&] { engine::Input::FeedTouchUp(0, beside); });
    EXPECT_FALSE(v->IsRunningCoroutine(BookViewer::kPlaySoundRoutine));
}

TEST_F(BookViewerTest, OpenedForSigningThePageShowsItsSubtitleAndAClipThatCannotPlayLeavesTheSignerTransparent) {
    json words = {{"name", "Words"}, {"position", {0, 1, 0}}, {"text", {{"text", "God natt"}, {"fontSize", 100}}}};
    const Bytes package = MakeBook(json::array({Page("Cover"), Page("P1", json::array({words}))}),
                                   {{"subtitles", {"Hello", "Good night"}}, {"signAvaible", true}, {"usesGreenScreen", true},
                                    {"signVideoPath", {"", " signed_1 "}}});
    WriteStoreFile(BookKey("signed"), Str(package));
    WriteBook("plain", ToneBook({{"Cover", 1.0}}));
    Serve();  // the store has no clip for page 1
    app::DataManager::signOnStart = true;
    BookViewer* v = OpenBook("signed");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->signingIsOn);
    EXPECT_TRUE(log_->Contains("SIGNING IS ON"));
    EXPECT_TRUE(log_->Contains("SIGN AVAIBLE: True"));
    EXPECT_EQ(v->SignClipAddress(0), "") << "the cover has no clip";
    EXPECT_EQ(v->SignClipAddress(1), base() + "SignVideos/swedish/signed_1.mp4") << "trimmed, .mp4 added";
    EXPECT_EQ(v->SignClipAddress(2), "");
    v->StopAutoRead();
    Seconds(1.5);
    EXPECT_FALSE(v->subtitleBox->activeSelf()) << "the cover has no clip, so no subtitle either";
    EXPECT_FALSE(v->audioSource->isPlaying()) << "nor is it read aloud while signing is on";
    v->NextPage();
    EXPECT_FALSE(v->subtitleBox->activeSelf()) << "a page turn hides the subtitle";
    ASSERT_TRUE(PumpUntil([&] { return v->subtitleBox->activeSelf(); }, 3));
    EXPECT_EQ(v->subtitleText->text(), "Good night");
    EXPECT_TRUE(log_->Contains("SIGN VIDEO PATH: " + base() + "SignVideos/swedish/signed_1.mp4"));
    // The clip is missing: it is never ready, so the placed signer stays transparent and the
    // page's words stay hidden; nothing is read aloud instead.
    Seconds(2);
    EXPECT_FLOAT_EQ(v->takkPlayer->alpha, 0.0f);
    EXPECT_FALSE(v->takkPlayer->clipIsReady);
    ASSERT_EQ(v->textdisplays.size(), 1u);
    EXPECT_FALSE(v->textdisplays[0]->gameObject()->activeSelf());
    EXPECT_FALSE(v->audioSource->isPlaying());
    // Switching signing off brings the words and the page's narration back.
    v->ToggleSignVideo();
    EXPECT_FALSE(v->signingIsOn);
    EXPECT_TRUE(v->textdisplays[0]->gameObject()->activeSelf());
    EXPECT_FALSE(v->subtitleBox->activeSelf());
    EXPECT_EQ(v->takkPlayer->rectTransform->anchoredPosition(), app::TakkPlayer::kHiddenPosition);

    BookViewer* plain = OpenBook("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(log_->Contains("SIGN AVAIBLE: False"));
    EXPECT_FALSE(plain->signButton->interactable()) << "a book without clips offers no signer";
    EXPECT_FALSE(plain->signingIsOn) << "even when opened from the sign shelf";
    ASSERT_TRUE(PumpUntil([&] { return plain->audioSource->isPlaying(); }, 3)) << "it is read aloud";
}

TEST_F(BookViewerTest, TheControlPanelShowsAtTheStartHidesAfterSixSecondsAndTogglesOnTouchesOfThePage) {
    WriteBook("panel", ToneBook({{"Cover", 0.5}, {"P1", 0.5}, {"P2", 0.5}}));
    Serve();
    BookViewer* v = OpenBook("panel");
    ASSERT_NE(v, nullptr);
    v->StopAutoRead();  // its page turns would put the hiding off
    app::BookControls* c = v->controls.get();
    auto* panel = static_cast<engine::ui::RectTransform*>(c->transform());
    EXPECT_TRUE(c->isShowing);
    Seconds(2);
    EXPECT_NEAR(panel->anchoredPosition().y, c->anchoredShowPosition, 1.0f) << "it glides up";
    Seconds(4.2);
    EXPECT_FALSE(c->isShowing) << "hidden 6 s after the start";
    Seconds(2);
    EXPECT_NEAR(panel->anchoredPosition().y, c->hidePosition, 1.0f);

    TapAt({960, 540});  // the page itself: no button there
    EXPECT_TRUE(c->isShowing);
    Seconds(1);
    TapAt({960, 540});
    EXPECT_FALSE(c->isShowing);
    TapAt({960, 540});
    Seconds(1);
    ASSERT_TRUE(Tap("NextButton"));  // a button is not a touch of the page
    EXPECT_TRUE(c->isShowing);
    EXPECT_EQ(v->pageIndex, 1);
    EXPECT_TRUE(log_->Contains("HIT: NextButton"));
    Seconds(5.8);
    EXPECT_TRUE(c->isShowing);
    Seconds(0.3);
    EXPECT_FALSE(c->isShowing) << "a page turn hides it 6 s later";

    // Scrubbing holds it up; dropping hides it 6 s later.
    c->Show();
    c->StartedScrubbing();
    Seconds(7);
    EXPECT_TRUE(c->isShowing);
    c->EndedScrubbing();
    Seconds(6.1);
    EXPECT_FALSE(c->isShowing);
}

TEST_F(BookViewerTest, ALocationWithoutTheLanguageNameIsRebuiltIntoTheStoreAddress) {
    const Bytes package = ToneBook({{"Cover", 0.5}});
    WriteBook("where", package);
    WriteStoreFile("Authoring/Swedish/where.book", Str(package));
    Serve();
    const std::string corrected = base() + "Books/swedish/pc/where.book";
    // Anywhere without "Swedish": the store's own address of that file name.
    BookViewer* v = Open(base() + "Somewhere/else/where.book");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(log_->Contains("PathErrorCorrectedTo: " + corrected));
    EXPECT_EQ(v->CorrectPath("anything/at/all/where.book"), corrected);
    EXPECT_EQ(v->pageCount(), 1);
    // With the language's name, as the engine spells it, the location is used as it is.
    const int before = log_->Count("PathErrorCorrectedTo: ");
    v = Open(base() + "Authoring/Swedish/where.book");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(log_->Count("PathErrorCorrectedTo: "), before);
    EXPECT_EQ(http.Count("GET /Authoring/Swedish/where.book"), 1);
}

}  // namespace
