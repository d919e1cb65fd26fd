// The download button on real cells (objects with an entry loader) with the real manager and a
// loopback server: taps queue in order, the queued / running / finished looks, the hidden tab
// that catches up when shown, and a failed download that goes back to idle.
#include "app/catalog/DownloadButton.h"

#include <gtest/gtest.h>

#include "app/catalog/AWSItem.h"
#include "app/catalog/DownloadManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuery.h"
#include "tests/app/catalog/DownloadFixture.h"

using namespace app;
using namespace downloadtest;

namespace {

// What a button shows.
struct Look {
    // Compared as a whole, so a button that switches only some of its parts fails the check.
    bool ownImage, background, ring, interactable;
    bool operator==(const Look&) const = default;
};
// Lets a failed EXPECT_EQ print the four flags by name; it must stay in the namespace of Look to
// be found.
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{own " << l.ownImage << ", background " << l.background << ", ring " << l.ring << ", interactable "
               << l.interactable << "}";
}
// In these four looks the button's own image and the background are exact opposites, and the ring
// shows only while running. Idle and finished differ by interactable alone, which is why some
// tests compare the sprite too.
constexpr Look kIdle{true, false, false, true};
constexpr Look kQueued{false, true, false, false};
constexpr Look kRunning{false, true, true, false};
constexpr Look kFinished{true, false, false, false};

class DownloadButtonTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        manager = engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    }
    // A cell named as the browsers name theirs, with its entry loader and its download button.
    DownloadButton* MakeCell(const std::string& name, const std::string& key, AWS_ITEM_TYPE kind,
                             engine::Transform* tab = nullptr) {
        auto* cell = engine::ui::CreateUIObject(name, tab);
        auto* loader = cell->AddComponent<AWSItem>();
        loader->path = key;
        loader->itemType = kind;
        return DownloadButton::Template(cell->transform(), kind, 100, 60)->GetComponent<DownloadButton>();
    }
    engine::Transform* MakeTab(const std::string& tag, float alpha) {
        auto* tab = engine::ui::CreateUIObject("Tab" + tag);
        tab->SetTag(tag);
        tab->AddComponent<engine::ui::CanvasGroup>()->alpha = alpha;
        return tab->transform();
    }
    static Look LookOf(DownloadButton* b) {
        const auto* own = b->button->GetComponent<engine::ui::Image>();
        return {own->enabled() && own->color.a > 0.0f, b->downloadBackground->gameObject()->activeSelf(),
                b->downloadingIcon->gameObject()->activeSelf(), b->button->interactable()};
    }

    DownloadManager* manager = nullptr;
};

TEST_F(DownloadButtonTest, ThreeTapsDownloadInOrderAndEachButtonShowsWhereItsItemStands) {
    const char* keys[] = {"Videos/swedish/a.mp4", "Videos/swedish/b.mp4", "Videos/swedish/c.mp4"};
    ServeGatedBody(keys[0], Clip("big.mp4"));
    for (const char* key : {keys[1], keys[2]}) ServeBody(key, Clip("av.mp4"));
    for (const char* desc : {"a_desc.txt", "b_desc.txt", "c_desc.txt"})
        ServeText(std::string("Videos/swedish/") + desc, "type:VIDEO,");
    DownloadButton* buttons[3];
    for (int i = 0; i < 3; ++i) buttons[i] = MakeCell("videoCell " + std::to_string(i), keys[i], AWS_ITEM_TYPE::VIDEO);
    Step();
    EXPECT_EQ(buttons[0]->gameObject()->name(), "DownloadButton");
    EXPECT_GE(static_cast<engine::ui::RectTransform*>(buttons[0]->transform())->rect().width, 96.0f);
    for (auto* b : buttons) EXPECT_EQ(LookOf(b), kIdle);

    for (auto* b : buttons) b->button->Press();
    buttons[0]->button->Press();  // a second tap on a queued item changes nothing
    ASSERT_EQ(manager->downloadList.size(), 3u);
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadPercent >= 0.49f; }));
    Step();
    EXPECT_EQ(LookOf(buttons[0]), kRunning);
    EXPECT_NEAR(buttons[0]->downloadingIcon->fillAmount, 0.5f, 0.001f);
    EXPECT_EQ(LookOf(buttons[1]), kQueued);
    EXPECT_EQ(LookOf(buttons[2]), kQueued);

    Open(keys[0]);
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadList.empty(); }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET Videos/swedish/a.mp4", "GET Videos/swedish/a_desc.txt",
                                                    "GET Videos/swedish/b.mp4", "GET Videos/swedish/b_desc.txt",
                                                    "GET Videos/swedish/c.mp4", "GET Videos/swedish/c_desc.txt"}));
    for (auto* b : buttons) {
        EXPECT_EQ(LookOf(b), kFinished);
        EXPECT_EQ(b->button->GetComponent<engine::ui::Image>()->sprite, b->finishedSprite);
    }
    EXPECT_EQ(log_->Count("Pressed start download"), 3);  // the fourth tap met a button that was no longer interactive
}

// The layered pages name the cells of every row alike ("Cell 0"): only the cell whose item is
// downloading shows it.
TEST_F(DownloadButtonTest, CellsOfOtherRowsWithTheSameNameStayIdle) {
    ServeGatedBody("Videos/swedish/a.mp4", Clip("big.mp4"));
    ServeText("Videos/swedish/a_desc.txt", "type:VIDEO,");
    DownloadButton* mine = MakeCell("Cell 0", "Videos/swedish/a.mp4", AWS_ITEM_TYPE::VIDEO);
    DownloadButton* other = MakeCell("Cell 0", "Videos/swedish/z.mp4", AWS_ITEM_TYPE::VIDEO);
    Step();
    mine->button->Press();
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadPercent >= 0.49f; }));
    Step();
    EXPECT_EQ(LookOf(mine), kRunning);
    EXPECT_EQ(LookOf(other), kIdle);
    other->DownloadExist();
    EXPECT_EQ(LookOf(other), kIdle);
    Open("Videos/swedish/a.mp4");
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadList.empty(); }));
    EXPECT_EQ(LookOf(mine), kFinished);
    EXPECT_EQ(LookOf(other), kIdle);
}

TEST_F(DownloadButtonTest, AHiddenTabsButtonDoesNotUpdateAndShowsTheQueueOnceShown) {
    ServeGatedBody("Music/swedish/song.wav", Wav(1 << 20));
    ServeText("Music/swedish/song_desc.txt", "type:MUSIC,");
    engine::Transform* tab = MakeTab("CanvasMusic", 0.0f);
    DownloadButton* button = MakeCell("musicCell 4", "Music/swedish/song.wav", AWS_ITEM_TYPE::MUSIC, tab);
    Step();
    manager->AddDownload("Music/swedish/song.wav", 1, "musicCell 4");  // asked for on an earlier visit
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadPercent >= 0.49f; }));
    Step(3);
    EXPECT_EQ(LookOf(button), kIdle);

    tab->GetComponent<engine::ui::CanvasGroup>()->alpha = 1.0f;
    tab->gameObject()->BroadcastMessage("DownloadExist");  // the browser refreshes its cells when it shows a tab
    EXPECT_EQ(LookOf(button), kQueued);
    Step();
    EXPECT_EQ(LookOf(button), kRunning);
    Open("Music/swedish/song.wav");
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadList.empty(); }));
    EXPECT_EQ(LookOf(button), kFinished);
}

TEST_F(DownloadButtonTest, AFailedDownloadGoesBackToIdleAndADownloadedOneShowsFinished) {
    ServeMissing("Books/swedish/android/gone.book");
    ServeMissing("Books/swedish/android/gone_desc.txt");
    fs::create_directories(data / "Downloaded" / "Book");
    std::ofstream(data / "Downloaded" / "Book" / "have.book") << "book";
    std::ofstream(data / "Downloaded" / "Book" / "have_desc.txt") << "type:BOOK,";
    DownloadButton* gone = MakeCell("bookCell 0", "Books/swedish/android/gone.book", AWS_ITEM_TYPE::BOOK);
    DownloadButton* have = MakeCell("bookCell 1", "Books/swedish/android/have.book", AWS_ITEM_TYPE::BOOK);
    Step();
    have->gameObject()->transform()->parent()->gameObject()->BroadcastMessage("DownloadExist");
    EXPECT_EQ(LookOf(have), kFinished);

    gone->button->Press();
    EXPECT_EQ(LookOf(gone), kQueued);
    ASSERT_TRUE(PumpUntil([&] { return manager->downloadList.empty(); }));
    EXPECT_EQ(LookOf(gone), kIdle);
    EXPECT_EQ(gone->button->GetComponent<engine::ui::Image>()->sprite, gone->idleSprite);
}

// A cell that opens its player when tapped, as the browsers' cells do, on a real canvas: taps on
// its download button reach the button in every state and never the cell under it.
TEST_F(DownloadButtonTest, TapsOnTheButtonNeverFallThroughToTheCell) {
    const std::string key = "Videos/swedish/slow.mp4";
    ServeGatedBody(key, Clip("big.mp4"));
    ServeText("Videos/swedish/slow_desc.txt", "type:VIDEO,");
    engine::Screen::SetSize(1920, 1080);
    engine::ui::EventSystem::Ensure();
    auto* canvasObject = engine::ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    DownloadButton* button = MakeCell("videoCell 0", key, AWS_ITEM_TYPE::VIDEO, canvasObject->transform());
    auto* cell = static_cast<engine::ui::RectTransform*>(button->transform()->parent());
    cell->SetSizeDelta({400, 300});
    cell->gameObject()->AddComponent<engine::ui::Image>()->color = engine::Color::white();
    int cellTaps = 0;
    cell->gameObject()->AddComponent<engine::ui::Button>()->onClick.Add([&] { ++cellTaps; });
    Step();
    auto tap = [&] {
        auto at = engine::ui::UIQuery::ScreenCenterOf(button->gameObject());
        ASSERT_TRUE(at.has_value());
        engine::Input::BeginFrame();
        engine::Input::FeedTouchDown(0, *at);
        Step();
        engine::Input::BeginFrame();
        engine::Input::FeedTouchUp(0, *at);
        Step();
        engine::Input::BeginFrame();
    };

    tap();  // queues the item
    ASSERT_EQ(manager->downloadList.size(), 1u);
    EXPECT_EQ(LookOf(button), kQueued);
    tap();  // queued: the button is not pressable, and the cell hears nothing either
    EXPECT_EQ(cellTaps, 0);
    ASSERT_TRUE(PumpUntil([&] { return LookOf(button) == kRunning; }));
    tap();
    EXPECT_EQ(cellTaps, 0);
    EXPECT_EQ(manager->downloadList.size(), 1u);
    Open(key);
    ASSERT_TRUE(PumpUntil([&] { return LookOf(button) == kFinished; }));
    tap();
    EXPECT_EQ(cellTaps, 0);
    engine::Input::Reset();
}

}  // namespace
