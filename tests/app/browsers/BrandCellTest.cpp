// One brand page cell against a real content store (a temp folder over file://, or served over
// HTTP on loopback), a real private data directory and real JPEG decoding: what the description
// decides, the stored thumbnail copy, the fade and the title wrap, reuse, and what a tap asks for.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogKeys.h"
#include "app/localization/Localizer.h"
#include "app/parental/MessageHandler.h"
#include "app/scenes/BrandBrowserTemplates.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/BrandPageFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

// Drives single cells, built from the brand page's cell templates, through SetData and pumps
// frames until a cell's description and image coroutines are done. The checks then read the cell's
// widgets, the log, the data folder, the static DataManager fields and the recorded scene
// requests. EntryFor derives the three keys of an entry from its media key, and WriteItem stores
// the description and thumbnail under the same keys, so a cell finds exactly what its test wrote.
// Order matters: items are written before a StoreServer is made, because the server lists the
// folder once in its constructor, and the base address is set before SetData starts the loading.
BrandItemData EntryFor(const std::string& mediaKey) {
    const AWS_ITEM_TYPE kind = CatalogKeys::KindOfKey(mediaKey).value_or(AWS_ITEM_TYPE::VIDEO);
    BrandItemData entry;
    entry.filePath = mediaKey;
    entry.thumbPath = CatalogKeys::ThumbnailKey(mediaKey, kind);
    entry.descPath = CatalogKeys::DescriptionKey(mediaKey, kind);
    return entry;
}

// Cells hang straight under a screen canvas, with no page or recycling list around them, so a test
// calls SetData and WillRecycle itself. The base set-up has to run first: it makes the folders and
// sets the language to Swedish, which is why the expected titles are the title_swe ones.
class BrandCell : public brandtest::BrandPageTest {
protected:
    void SetUp() override {
        BrandPageTest::SetUp();
        GameObject::Create("Localizer")->AddComponent<Localizer>();
        canvas = kit::ScreenCanvas()->transform();
    }

    // Returns null when the template builds nothing. The default is the video template; the
    // description may still turn such a cell into a book or song cell, which the kind table relies
    // on.
    BrandItemCellView* MakeCell(const ui::CellViewPrefab& prefab = brandpage::VideoCellTemplate()) {
        GameObject* go = Instantiate(prefab.build, canvas.get());
        return go ? go->GetComponent<BrandItemCellView>() : nullptr;
    }
    // Done means ended, not succeeded: a missing file or a stopped load also settles. False means
    // that 30 seconds of real time ran out.
    bool Settled(BrandItemCellView* cell) {
        return PumpUntil([&] { return cell->_loadDescriptionCoroutine.isDone() && cell->_loadImageCoroutine.isDone(); });
    }
    // Writes no media file, since a cell loads only the description and the picture. The 40 by 25
    // size lets a test recognise this thumbnail by its width.
    void WriteItem(const std::string& mediaKey, const std::string& description) {
        const BrandItemData e = EntryFor(mediaKey);
        WriteStoreFile(e.descPath, description);
        WriteStoreFile(e.thumbPath, brandtest::Jpeg(40, 25, {250, 120, 60, 255}));
    }

    Ref<Transform> canvas;
};

// One stored item and the state its cell must reach. The type goes into the description on its
// own, apart from the key's folder, so a row can make the two disagree. filePathAfter is the bare
// file name where the cell shortened its path, and the full key where it left it alone.
struct KindCase {
    const char* what;
    const char* mediaKey;
    const char* type;
    bool isNew;
    bool wideFrame, narrowFrame;  // which card shows
    int icon;                     // index into iconSprites, -1: no kind icon
    Vector2 thumbSize;
    float minWidth;
    const char* filePathAfter;
};

class BrandCellKinds : public BrandCell, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BrandCellKinds, TheDescriptionDecidesTitleFrameIconAndNewMark) {
    const KindCase& c = GetParam();
    auto* notice = Instantiate(MessageHandler::Template)->GetComponent<MessageHandler>();
    // The names that count as new, one line per kind. This must be in place before the cell loads,
    // as the new mark is decided along with the description.
    notice->messageInfo = {"Hej!", "videos: new.mp4 fresh.mp4", "books: story.book", "music: other.wav"};
    WriteItem(c.mediaKey, std::string("title_swe:Svensk titel,title_en:English title,type:") + c.type + ",brand:testbrand,");

    BrandItemCellView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);
    cell->SetData(EntryFor(c.mediaKey));
    ASSERT_TRUE(Settled(cell)) << c.what;

    EXPECT_EQ(cell->titleDisplayText->text(), "Svensk titel") << c.what;
    EXPECT_EQ(cell->newContentIcon->gameObject()->activeSelf(), c.isNew) << c.what;
    EXPECT_EQ(cell->bigFrame->activeSelf(), c.wideFrame) << c.what;
    EXPECT_EQ(cell->smallFrame->activeSelf(), c.narrowFrame) << c.what;
    EXPECT_EQ(cell->iconDisplay->gameObject()->activeSelf(), c.icon >= 0) << c.what;
    // The guard also protects the index: -1 cast to size_t would be far outside iconSprites.
    if (c.icon >= 0) {
        EXPECT_EQ(cell->iconDisplay->sprite, cell->iconSprites[static_cast<size_t>(c.icon)]) << c.what;
    }
    EXPECT_EQ(cell->thumbDisplay->rectTransform()->sizeDelta(), c.thumbSize) << c.what;
    EXPECT_EQ(cell->layoutElement->minWidth, c.minWidth) << c.what;
    EXPECT_EQ(cell->filePath, c.filePathAfter) << c.what;
    // The entry loader knows the entry by its full keys and its kind.
    ASSERT_TRUE(cell->awsItem);
    // Unlike the cell's own filePath, which may be cut to the file name, this path keeps its
    // folders: "Videos/swedish/new.mp4" here against "new.mp4" there.
    EXPECT_EQ(cell->awsItem->path, c.mediaKey);
    EXPECT_EQ(cell->awsItem->typeOfFile, c.type);
}

// Videos get the wide card, a 320 by 200 picture and a minimum width of 330; books and songs get
// the narrow card, 200 by 200 and 220. The GAME description matches no kind of media cell, so the
// card stays wide but there is no icon, the minimum width stays -1 and the path is not shortened.
// The name with a bar is still laid out as a video, yet it keeps its full key and is not new,
// although it ends in the listed "new.mp4".
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrandCellKinds,
    ::testing::Values(
        KindCase{"a new video", "Videos/swedish/new.mp4", "VIDEO", true, true, false, 0, {320, 200}, 330, "new.mp4"},
        KindCase{"a video", "Videos/swedish/old.mp4", "VIDEO", false, true, false, 0, {320, 200}, 330, "old.mp4"},
        KindCase{"a new book", "Books/swedish/pc/story.book", "BOOK", true, false, true, 1, {200, 200}, 220, "story.book"},
        // "story.book" is new as a book; as a song it is not.
        KindCase{"a song", "Music/swedish/story.wav", "MUSIC", false, false, true, 2, {200, 200}, 220, "story.wav"},
        KindCase{"no kind", "Videos/swedish/odd.mp4", "GAME", false, true, false, -1, {320, 200}, -1,
                 "Videos/swedish/odd.mp4"},
        KindCase{"characters no path may hold", "Videos/swedish/a|new.mp4", "VIDEO", false, true, false, 0, {320, 200}, 330,
                 "Videos/swedish/a|new.mp4"}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite, so "a new video" becomes a_new_video. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(BrandCell, ThumbnailComesFromTheHostOnceAndThenFromTheStoredCopy) {
    WriteItem("Videos/swedish/a.mp4", "title_swe:A,type:VIDEO,");
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());

    BrandItemCellView* first = MakeCell();
    first->SetData(EntryFor("Videos/swedish/a.mp4"));
    ASSERT_TRUE(Settled(first));
    ASSERT_TRUE(first->thumbDisplay->texture);
    EXPECT_EQ(first->thumbDisplay->texture->width(), 40);
    // One request so far; the same count after the second cell is what proves that its picture did
    // not come from the host.
    EXPECT_EQ(host.Count("_thumb.jpg"), 1);
    EXPECT_TRUE(log_->Contains("TRYING TO DOWNLOAD: " + host.base() + "Videos/swedish/a_thumb.jpg"));
    EXPECT_TRUE(fs::is_regular_file(data / "Videos/swedish/a_thumb.jpg"));

    // A fresh cell holds no texture of its own, so its picture can come only from the host or from
    // the copy the first cell left in the data folder.
    BrandItemCellView* second = MakeCell();
    second->SetData(EntryFor("Videos/swedish/a.mp4"));
    ASSERT_TRUE(Settled(second));
    ASSERT_TRUE(second->thumbDisplay->texture);
    EXPECT_EQ(host.Count("_thumb.jpg"), 1);
    EXPECT_TRUE(log_->Contains("PATH EXIST: Videos/swedish/a_thumb.jpg"));
    EXPECT_TRUE(log_->Contains("TRYING TO DOWNLOAD: file://" + (data / "Videos/swedish/a_thumb.jpg").string()));
}

TEST_F(BrandCell, ThePictureFadesInAndTheTitleWrapsOnlyBeyondTwentyCharacters) {
    WriteItem("Videos/swedish/a.mp4", "title_swe:A,type:VIDEO,");
    BrandItemCellView* cell = MakeCell();
    cell->SetData(EntryFor("Videos/swedish/a.mp4"));
    // Waits for the texture alone rather than for both coroutines, to catch the picture near the
    // start of its fade.
    ASSERT_TRUE(PumpUntil([&] { return cell->thumbDisplay->texture != nullptr; }));
    EXPECT_LT(cell->thumbDisplay->color.a, 0.1f);
    // Starting again from zero makes the result independent of how many frames the fade had
    // already run.
    cell->thumbDisplay->color = cell->thumbDisplay->color.WithAlpha(0.0f);
    Frames(10);
    // Each frame closes 2/60 of the remaining gap to full opacity, so 10 frames leave (29/30)^10,
    // about 0.712, of the gap and the alpha is about 0.288.
    const float expected = 1.0f - std::pow(1.0f - 2.0f / 60.0f, 10.0f);
    EXPECT_NEAR(cell->thumbDisplay->color.a, expected, 1e-3f);

    // The mode before the frame matters because a title of exactly 20 characters leaves it
    // untouched: longer titles switch to Wrap and shorter ones to Overflow. Length is counted in
    // characters, not bytes.
    struct Wrap {
        const char* title;
        HorizontalWrapMode before, after;
    };
    const Wrap wraps[] = {
        {"Tullo och Nanna spelar boll", HorizontalWrapMode::Overflow, HorizontalWrapMode::Wrap},
        {"Pimmi säger hej", HorizontalWrapMode::Wrap, HorizontalWrapMode::Overflow},
        {"Exakt tjugo tecken!!", HorizontalWrapMode::Wrap, HorizontalWrapMode::Wrap},
        {"Exakt tjugo tecken!!", HorizontalWrapMode::Overflow, HorizontalWrapMode::Overflow},
        {"Gukko går på promena", HorizontalWrapMode::Wrap, HorizontalWrapMode::Wrap},  // 20 letters, two of them two bytes
        {"Gukko går på promenad", HorizontalWrapMode::Overflow, HorizontalWrapMode::Wrap},
    };
    for (const Wrap& w : wraps) {
        cell->titleDisplayText->SetText(w.title);
        cell->titleDisplayText->horizontalOverflow = w.before;
        // One frame is enough, since the cell adjusts the mode from the current text while it
        // updates.
        Frame();
        EXPECT_EQ(cell->titleDisplayText->horizontalOverflow, w.after) << w.title;
    }
}

TEST_F(BrandCell, AReusedCellKeepsOneTapListenerAndAGameCellReusedForAVideoOpensThePlayer) {
    WriteItem("Videos/swedish/a.mp4", "title_swe:A,type:VIDEO,");
    BrandItemCellView* cell = MakeCell();
    // A game entry carries a scene name and an icon path but no media keys, so there is no
    // description to wait for and the checks follow SetData directly.
    BrandItemData game;
    game.isGame = true;
    game.gameSceneName = "SnowmanGame";
    game.gameIconPath = "SnowmanGame_icon";
    cell->SetData(game);
    EXPECT_TRUE(log_->Contains("Loading GAME ICON AT PATH: GameIcons/SnowmanGame_icon"));
    // Neither card nor a kind icon belongs on a game cell; the video entry given to the same cell
    // later has to bring the wide card back.
    EXPECT_FALSE(cell->bigFrame->activeSelf() || cell->smallFrame->activeSelf() || cell->iconDisplay->gameObject()->activeSelf());
    cell->button->Press();
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"SnowmanGame"});

    cell->SetData(EntryFor("Videos/swedish/a.mp4"));
    // The repeat is deliberate. If SetData added a listener without dropping the old one, the
    // button would hold three by now, and one press would ask for several scenes.
    cell->SetData(EntryFor("Videos/swedish/a.mp4"));
    ASSERT_TRUE(Settled(cell));
    EXPECT_TRUE(cell->bigFrame->activeSelf());
    requestedScenes.clear();
    cell->button->Press();
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    EXPECT_EQ(cell->button->onClick.size(), 1u);
}

TEST_F(BrandCell, ALateAnswerForTheEntryACellShowedBeforeNeverLandsOnIt) {
    WriteItem("Videos/swedish/slow.mp4", "title_swe:Långsam,type:VIDEO,");
    WriteItem("Videos/swedish/fast.mp4", "title_swe:Snabb,type:VIDEO,");
    brandtest::StoreServer host(store, {"/Videos/swedish/slow_desc.txt", "/Videos/swedish/slow_thumb.jpg"});
    UseBaseAddress(host.base());

    BrandItemCellView* cell = MakeCell();
    cell->SetData(EntryFor("Videos/swedish/slow.mp4"));
    // The server counts a request before it waits at the gate, so a count of 1 for both means the
    // old entry's loads are really under way. Switching earlier could pass without any late answer
    // existing.
    ASSERT_TRUE(PumpUntil([&] { return host.Count("slow_desc.txt") == 1 && host.Count("slow_thumb.jpg") == 1; }));
    cell->SetData(EntryFor("Videos/swedish/fast.mp4"));
    // The new entry has to finish while both old answers are still held back, so the order of
    // arrival is fixed: fast first, slow last.
    ASSERT_TRUE(Settled(cell));
    host.Open("/Videos/swedish/slow_desc.txt");
    host.Open("/Videos/swedish/slow_thumb.jpg");
    // Gives the released answers time to arrive and do harm before the checks look.
    Frames(30);
    EXPECT_EQ(cell->titleDisplayText->text(), "Snabb");
    EXPECT_EQ(cell->awsItem->path, "Videos/swedish/fast.mp4");
    // The abandoned picture is not written to the data folder either.
    EXPECT_FALSE(fs::exists(data / "Videos/swedish/slow_thumb.jpg"));
}

TEST_F(BrandCell, ARecycledCellStopsItsPictureButFinishesItsDescription) {
    WriteItem("Videos/swedish/a.mp4", "title_swe:A,type:VIDEO,");
    brandtest::StoreServer host(store, {"/Videos/swedish/a_thumb.jpg", "/Videos/swedish/a_desc.txt"});
    UseBaseAddress(host.base());
    BrandItemCellView* cell = MakeCell();
    cell->SetData(EntryFor("Videos/swedish/a.mp4"));
    ASSERT_TRUE(PumpUntil([&] { return host.Count("a_thumb.jpg") == 1 && host.Count("a_desc.txt") == 1; }));
    // Both answers are still held at this point, so the recycling hits two loads in mid-flight and
    // the difference between them shows afterwards.
    cell->WillRecycle();
    host.Open("/Videos/swedish/a_thumb.jpg");
    host.Open("/Videos/swedish/a_desc.txt");
    // The stopped picture load counts as done, so this really waits for the description.
    ASSERT_TRUE(Settled(cell));
    Frames(10);
    EXPECT_EQ(cell->titleDisplayText->text(), "A");
    EXPECT_FALSE(cell->thumbDisplay->texture);
}

TEST_F(BrandCell, WithoutDescriptionOrPictureTheCellStaysPlainAndATapOpensNothing) {
    BrandItemCellView* cell = MakeCell();
    // Nothing was written to the store, so both reads fail, and the coroutines must still come to
    // an end.
    cell->SetData(EntryFor("Videos/swedish/missing.mp4"));
    ASSERT_TRUE(Settled(cell));
    EXPECT_TRUE(log_->Contains("WWW ERROR: "));
    EXPECT_EQ(cell->titleDisplayText->text(), "");
    EXPECT_FALSE(cell->thumbDisplay->texture);
    EXPECT_FALSE(cell->thumbDisplay->enabled());  // the window's placeholder shows, not a blank block
    EXPECT_FALSE(cell->iconDisplay->gameObject()->activeSelf());
    EXPECT_FALSE(cell->newContentIcon->gameObject()->activeSelf());
    // With no description the cell never learned a kind, so there is no player to ask for.
    cell->button->Press();
    EXPECT_TRUE(requestedScenes.empty());
}

TEST_F(BrandCell, BookSongAndGameCellsLeaveWhatTheirPlayersNeed) {
    WriteItem("Books/swedish/pc/story.book", "title_swe:Sagan,type:BOOK,brand:testbrand,");
    WriteItem("Music/swedish/song.wav", "title_swe:Sången,type:MUSIC,brand:testbrand,");
    const std::string base = "file://" + store.string() + "/";

    BrandItemCellView* book = MakeCell(brandpage::BookCellTemplate());
    book->SetData(EntryFor("Books/swedish/pc/story.book"));
    ASSERT_TRUE(Settled(book));
    book->button->Press();
    // The book's address is the base plus the bare file name, while the song's below keeps its
    // folders. These fields are static and shared by all cells, so the book's are checked before
    // the song is pressed.
    EXPECT_EQ(DataManager::videoID, base + "story.book");
    EXPECT_FALSE(DataManager::signOnStart);
    EXPECT_TRUE(log_->Contains("SIGNING IS OFF"));
    EXPECT_EQ(DataManager::descriptionData, book->descriptionData);
    // Compares pointers: the player gets the cell's own item object, not an equal copy.
    EXPECT_EQ(DataManager::currentAWSItem.get(), book->awsItem.get());

    BrandItemCellView* song = MakeCell(brandpage::MusicCellTemplate());
    song->SetData(EntryFor("Music/swedish/song.wav"));
    ASSERT_TRUE(Settled(song));
    song->button->Press();
    EXPECT_EQ(DataManager::musicID, base + "Music/swedish/song.wav");
    EXPECT_EQ(DataManager::thumbPath, "Music/swedish/song_thumb.jpg");
    EXPECT_EQ(DataManager::thumbImage, song->thumbDisplay->texture);
    EXPECT_EQ(DataManager::title, "Sången");
    // The record is not cleared between the presses, so it also proves their order and that each
    // asked for one scene.
    EXPECT_EQ(requestedScenes, (std::vector<std::string>{"BookPlayer", "MusicPlayer"}));
}

}  // namespace
