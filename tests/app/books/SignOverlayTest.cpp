// The signer over a book's pages, in the "BookPlayer" scene with real clips served over loopback:
// where the overlay stands on wide, 16:9 and 4:3 screens, its fades (the later call wins, and a
// fade-in waits for the clip), the end fade from 85 % of a clip, a green-screen book keying its
// clip over the page, and a plain book sliding its video screen in and out.
#include <gtest/gtest.h>

#include "app/books/TakkPlayer.h"
#include "engine/core/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/ChromaKey.h"
#include "engine/video/VideoPlayer.h"
#include "tests/app/books/BookAppFixture.h"

using namespace booktest;
using app::BookViewer;
using app::TakkPlayer;
using nlohmann::json;

namespace {

class SignOverlayTest : public BookAppTest {
protected:
    // A book whose page 1 has words and a sign clip (the silent 2 s test clip, 60 frames).
    void WriteSignedBook(const std::string& name, bool green) {
        json words = {{"name", "Words"}, {"position", {0, 1, 0}}, {"text", {{"text", "Hej hej"}, {"fontSize", 100}}}};
        const Bytes package = MakeBook(json::array({Page("Cover"), Page("P1", json::array({words})), Page("P2")}),
                                       {{"signAvaible", true}, {"usesGreenScreen", green},
                                        {"signVideoPath", {"", name + "_1.mp4", ""}}});
        WriteStoreFile(BookKey(name), Str(package));
        WriteStoreFile("SignVideos/swedish/" + name + "_1.mp4", videotest::ReadFile(engine::test::TestClips::Get().Path("silent.mp4")));
    }
    BookViewer* OpenSigned(const std::string& name) {
        app::DataManager::signOnStart = true;
        BookViewer* v = OpenBook(name);
        if (v) v->StopAutoRead();
        return v;
    }
    static bool WordsShown(const BookViewer& v) { return v.textdisplays.at(0)->gameObject()->activeSelf(); }
};

TEST_F(SignOverlayTest, TheOverlayTakesTheWidePlacementOnlyOnScreensAtLeastTwiceAsWideAsHigh) {
    WriteSignedBook("placed", true);
    Serve();
    BookViewer* v = OpenSigned("placed");
    ASSERT_NE(v, nullptr);
    TakkPlayer* takk = v->takkPlayer.get();
    ASSERT_NE(takk, nullptr);
    v->StopAutoRead();
    Seconds(1.5);  // the cover's reading has begun and, without a clip, put the signer away
    auto* next = static_cast<engine::ui::RectTransform*>(engine::GameObject::Find("NextButton")->transform());
    struct Case {
        int w, h;
        bool wide;
    };
    for (const Case c : {Case{2340, 1080, true}, Case{1920, 1080, false}, Case{2048, 1536, false}, Case{2160, 1080, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        takk->GetAspect();
        EXPECT_TRUE(log_->Contains("ASPECT: " + std::to_string(c.w / c.h)));
        takk->ShowScreen();
        EXPECT_EQ(takk->rectTransform->anchoredPosition(), c.wide ? takk->wideAnchoredPosition : takk->portraitAnchoredPosition);
        EXPECT_EQ(takk->rectTransform->sizeDelta(), c.wide ? takk->wideSize : takk->portraitSize);
        // Laid out on that screen, the signer stands whole on it and clear of the page arrow.
        Frame();
        const engine::Rect at = takk->rectTransform->worldRect();
        EXPECT_GE(at.xMin(), 0);
        EXPECT_LE(at.xMax(), static_cast<float>(c.w));
        EXPECT_GE(at.yMin(), 0);
        EXPECT_LE(at.yMax(), static_cast<float>(c.h));
        EXPECT_LT(at.xMax(), next->worldRect().xMin()) << "the next-page arrow stays free";
        takk->HideScreen();
        EXPECT_EQ(takk->rectTransform->anchoredPosition(), TakkPlayer::kHiddenPosition);
        EXPECT_FALSE(takk->clipIsReady);
    }
    engine::Screen::SetSize(1920, 1080);
}

TEST_F(SignOverlayTest, AFadeInWaitsForTheClipAndAFadeOutCalledMeanwhileWins) {
    WriteSignedBook("fades", true);
    Serve();
    BookViewer* v = OpenSigned("fades");
    ASSERT_NE(v, nullptr);
    TakkPlayer* takk = v->takkPlayer.get();
    Seconds(1.5);  // the cover's reading has begun: it has no clip
    ASSERT_EQ(takk->alpha, 0.0f) << "a book opens without a visible signer";
    takk->FadeIn();
    Seconds(1);
    EXPECT_EQ(takk->alpha, 0.0f) << "no clip is ready: the fade-in waits";
    takk->FadeOut();
    takk->clipIsReady = true;
    Seconds(1);
    EXPECT_EQ(takk->alpha, 0.0f) << "the fade-out came later and stopped the waiting fade-in";
    EXPECT_EQ(takk->rawImage->color.a, 0.0f);

    // Ready, a fade-in climbs by fadeSpeed per second and stops at 1; a fade-out comes back down.
    takk->FadeIn();
    Seconds(0.25);
    EXPECT_NEAR(takk->alpha, takk->fadeSpeed * 0.25f, 0.05f);
    Seconds(1);
    EXPECT_EQ(takk->alpha, 1.0f);
    EXPECT_EQ(takk->rawImage->color.a, 1.0f);
    takk->FadeOut();
    Seconds(1);
    EXPECT_EQ(takk->alpha, 0.0f);
}

TEST(SignOverlayEndFade, BeginsOnceThePlayedFractionIsAbove85Percent) {
    struct Case {
        int64_t frame, count;
        bool due;
    };
    for (const Case c : {Case{170, 200, false}, Case{171, 200, true}, Case{51, 60, false}, Case{52, 60, true},
                         Case{0, 0, false}, Case{-1, 0, false}}) {
        EXPECT_EQ(BookViewer::EndFadeDue(c.frame, c.count), c.due) << c.frame << "/" << c.count;
    }
}

TEST_F(SignOverlayTest, AGreenScreenClipIsKeyedOverThePageFadesInWhenReadyOutAtItsEndAndGivesThePageBack) {
    WriteSignedBook("green", true);
    Serve();
    BookViewer* v = OpenSigned("green");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->signButton->interactable());
    TakkPlayer* takk = v->takkPlayer.get();
    EXPECT_TRUE(v->videoPlayer->gameObject()->GetComponent<engine::ChromaKey>()->enabled());
    engine::VideoPlayer* player = v->videoPlayer.get();
    ASSERT_NE(player, nullptr);

    v->NextPage();
    ASSERT_TRUE(PumpUntil([&] { return player->isPlaying(); }, 5));
    EXPECT_EQ(player->url, base() + "SignVideos/swedish/green_1.mp4");
    EXPECT_FALSE(WordsShown(*v)) << "the signer stands in for the words";
    EXPECT_EQ(takk->rectTransform->anchoredPosition(), takk->portraitAnchoredPosition);
    ASSERT_TRUE(PumpUntil([&] { return takk->alpha >= 1.0f; }, 5));
    EXPECT_TRUE(takk->clipIsReady);
    EXPECT_FALSE(v->startFade);
    // The keyed picture is what the overlay shows.
    ASSERT_TRUE(takk->rawImage->texture);
    EXPECT_GT(takk->rawImage->texture->width(), 0);

    ASSERT_TRUE(PumpUntil([&] { return v->startFade; }, 5));
    EXPECT_GT(player->frame(), 51) << "the end fade begins after 85 % of the 60 frames";
    EXPECT_LT(player->frame(), 58);
    const float fading = takk->alpha;
    Frame();
    EXPECT_LT(takk->alpha, fading);

    ASSERT_TRUE(PumpUntil([&] { return v->videoDonePlaying; }, 5));
    EXPECT_EQ(takk->rectTransform->anchoredPosition(), TakkPlayer::kHiddenPosition);
    EXPECT_TRUE(WordsShown(*v)) << "the words come back at the clip's end";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(SignOverlayTest, APlainClipPlaysInTheVideoScreenThatSlidesBackWhenSigningIsSwitchedOff) {
    WriteSignedBook("plainsign", false);
    Serve();
    BookViewer* v = OpenSigned("plainsign");
    ASSERT_NE(v, nullptr);
    auto* screen = v->videoScreen.get();
    const engine::Vector2 hidden = screen->anchoredPosition();
    EXPECT_FALSE(v->videoPlayer->gameObject()->GetComponent<engine::ChromaKey>()->enabled()) << "nothing to key";
    EXPECT_NE(hidden, v->videoScreenShowPosition);

    v->NextPage();
    ASSERT_TRUE(PumpUntil([&] { return v->videoPlayer->isPlaying(); }, 5));
    EXPECT_EQ(screen->anchoredPosition(), v->videoScreenShowPosition);
    EXPECT_EQ(v->takkPlayer->rectTransform->anchoredPosition(), TakkPlayer::kHiddenPosition)
        << "a plain book never shows the keyed overlay";
    EXPECT_FALSE(WordsShown(*v));
    ASSERT_TRUE(PumpUntil([&] { return v->videoPlayer->frame() > 55; }, 5));
    EXPECT_FALSE(v->startFade) << "only green-screen clips fade at the end";

    v->ToggleSignVideo();
    EXPECT_FALSE(v->signingIsOn);
    EXPECT_EQ(screen->anchoredPosition(), hidden);
    EXPECT_FALSE(v->videoPlayer->isPlaying());
    EXPECT_TRUE(WordsShown(*v));

    // On again: the page's clip plays from its start in the screen.
    v->ToggleSignVideo();
    EXPECT_TRUE(v->signingIsOn);
    ASSERT_TRUE(PumpUntil([&] { return v->videoPlayer->isPlaying(); }, 5));
    EXPECT_EQ(screen->anchoredPosition(), v->videoScreenShowPosition);
    // A page turn puts the screen away; page 2 has no clip.
    v->NextPage();
    EXPECT_EQ(screen->anchoredPosition(), hidden);
    Seconds(1.5);
    EXPECT_EQ(screen->anchoredPosition(), hidden);
    EXPECT_FALSE(v->videoPlayer->isPlaying());
}

}  // namespace
