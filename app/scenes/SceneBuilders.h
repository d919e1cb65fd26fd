#pragma once
// The scene builders, one per scene name (SceneRegistry.cpp registers them in build order).
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

inline constexpr const char* kFirstLogoScene = "Logo1";   // build index 0
inline constexpr const char* kSecondLogoScene = "Logo2";  // build index 1
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kBrandBrowserScene = "BrandBrowser_Layered";
inline constexpr const char* kVideoPlayerScene = "VideoPlayer";
inline constexpr const char* kVideoPlayerOptimizedScene = "VideoPlayerOptimized";
inline constexpr const char* kSettingsScene = "Settings";
inline constexpr const char* kNavigationScene = "Navigation";
// Games the home menu opens whose scenes are named here (the others keep their own names).
inline constexpr const char* kPaintingStudioScene = "PaintingStudio";
inline constexpr const char* kColoringBookScene = "ColoringBook";
inline constexpr const char* kFreePaintingScene = "FreePainting";
inline constexpr const char* kTrainGameScene = "TrainGame";
inline constexpr const char* kAquariumScene = "Aquarium";
inline constexpr const char* kMonsterGameScene = "MonsterGame";

// The maker logo: a ball that hops in, the word mark, a balloon and a flower, all moving with
// the logo sound sequence (LogoLogic).
void BuildLogoScene1(engine::Scene& scene);
// The app's own title with its six characters (LogoScene), on its way to "Home".
void BuildLogoScene2(engine::Scene& scene);
// The home screen: the activity menu and the TV view, the menu and settings buttons.
void BuildHome(engine::Scene& scene);
// The train game: drive the train, mend the track, give the passengers a ride.
void BuildTrainGame(engine::Scene& scene);
// The parents' settings page behind the child lock (SettingsMenu).
void BuildSettings(engine::Scene& scene);
// The beta navigation: one row of every video and a promotion tile.
void BuildNavigation(engine::Scene& scene);
// What every scene name without a scene of its own loads: a friendly "coming soon" page with a
// back button (registered as the SceneManager's missing-scene builder).
void BuildComingSoon(engine::Scene& scene);
// The brand page: the videos, books and songs of DataManager::brandName in rows.
void BuildBrandBrowserLayered(engine::Scene& scene);
// The video player: the chosen video and then the rest of the current list, with its controls.
void BuildVideoPlayer(engine::Scene& scene);
// The same player, opened by the stand-alone item tiles.
void BuildVideoPlayerOptimized(engine::Scene& scene);
// The item browsers: one row of every video ("VideoBrowser", with the developer browse toggle),
// rows of all videos ("VideoBrowser_Layered"), one row of every song, of every book, and of
// every book opened with the signer on.
inline constexpr const char* kVideoBrowserScene = "VideoBrowser";
inline constexpr const char* kVideoBrowserLayeredScene = "VideoBrowser_Layered";
inline constexpr const char* kMusicBrowserScene = "MusicBrowser";
inline constexpr const char* kBookBrowserScene = "BookBrowser";
inline constexpr const char* kSignBrowserScene = "SignBrowser";
void BuildVideoBrowser(engine::Scene& scene);
void BuildVideoBrowserLayered(engine::Scene& scene);
void BuildMusicBrowser(engine::Scene& scene);
void BuildBookBrowser(engine::Scene& scene);
void BuildSignBrowser(engine::Scene& scene);
// Free painting on the painting kit's canvas: tools, colours, stickers and template pages.
void BuildFreePainting(engine::Scene& scene);
// The colouring book: pages of pictures to choose from, then colouring a picture part by part.
void BuildColoringBook(engine::Scene& scene);
// The makers' gallery of the games' cast, opened from the developer console.
inline constexpr const char* kCastGalleryScene = "CastGallery";
void BuildCastGallery(engine::Scene& scene);
// The makers' playground of the mini-games' characters, the arrow column and the parallax waves.
inline constexpr const char* kCastPlaygroundScene = "CastPlayground";
void BuildCastPlayground(engine::Scene& scene);
// The monster builder: a picture puzzle of the next monster, then its shape question.
void BuildMonsterGame(engine::Scene& scene);
// The snowman game: three balls rolled along the snowy path, then decorations from a gift box.
inline constexpr const char* kSnowmanGameScene = "SnowmanGame";
void BuildSnowmanGame(engine::Scene& scene);
// The music player: the chosen song, its picture, title and visualiser, then the rest of the
// current song list.
inline constexpr const char* kMusicPlayerScene = "MusicPlayer";
void BuildMusicPlayer(engine::Scene& scene);
// The picture-book reader: the chosen book (DataManager::videoID), page by page, read aloud.
inline constexpr const char* kBookPlayerScene = "BookPlayer";
void BuildBookPlayer(engine::Scene& scene);
// The sorting game: two baskets, things to drag into them, animals set free, and the cast.
inline constexpr const char* kSortingGameScene = "SortingGame";
void BuildSortingGame(engine::Scene& scene);
// The aquarium: the child's fish, food sinking through the water and the cat at the top.
void BuildAquarium(engine::Scene& scene);
// The book delivered as one video, with a page button for each of its stretches (opened from the
// developer console).
inline constexpr const char* kBookVideoPlayerScene = "BookVideoPlayer";
void BuildBookVideoPlayer(engine::Scene& scene);
// The painting studio: crayons, fill, stickers, templates, undo, saving and the album.
void BuildPaintingStudio(engine::Scene& scene);
// The downloads page: everything downloaded, with the grown-ups' delete lock.
inline constexpr const char* kDownloadedBrowserScene = "DownloadedBrowser";
void BuildDownloadedBrowser(engine::Scene& scene);
// The grown-ups' download page: what is downloaded, and every video of the store to download.
inline constexpr const char* kDownloadBrowserScene = "DownloadBrowser";
void BuildDownloadBrowser(engine::Scene& scene);
// The favourites page: the hearted videos, books and songs, and the videos watched last.
inline constexpr const char* kFavoriteBrowserScene = "FavoriteBrowser";
void BuildFavoriteBrowser(engine::Scene& scene);
// The games page: every game's button as the home menu has it.
inline constexpr const char* kGameBrowserScene = "GameBrowser";
void BuildGameBrowser(engine::Scene& scene);
// The home menu's group of game buttons under `parent` (defined with Home).
engine::GameObject* BuildGameButtons(engine::Transform* parent);

// The word-picture game: the menu of verb, character and object strips ("OrdBildLek"), the
// sentence acted out ("Ordlek_AnimScene") and, for painting, drawn ("Ordlek_AnimDrawing").
inline constexpr const char* kWordGameMenuScene = "OrdBildLek";
inline constexpr const char* kWordGameAnimationScene = "Ordlek_AnimScene";
inline constexpr const char* kWordGameDrawingScene = "Ordlek_AnimDrawing";
void BuildWordGameMenu(engine::Scene& scene);
void BuildWordGameAnimation(engine::Scene& scene);
void BuildWordGameDrawing(engine::Scene& scene);

}  // namespace app
