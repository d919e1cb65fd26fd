#include "app/scenes/SceneRegistry.h"

#include "app/scenes/SceneBuilders.h"
#include "engine/core/SceneManager.h"

namespace app {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::RegisterScene(kFirstLogoScene, BuildLogoScene1);
    SceneManager::RegisterScene(kSecondLogoScene, BuildLogoScene2);
    SceneManager::RegisterScene(kHomeScene, BuildHome);
    SceneManager::RegisterScene(kSettingsScene, BuildSettings);
    SceneManager::RegisterScene(kNavigationScene, BuildNavigation);
    SceneManager::RegisterScene(kBrandBrowserScene, BuildBrandBrowserLayered);
    SceneManager::RegisterScene(kVideoPlayerScene, BuildVideoPlayer);
    SceneManager::RegisterScene(kVideoPlayerOptimizedScene, BuildVideoPlayerOptimized);
    SceneManager::RegisterScene(kVideoBrowserScene, BuildVideoBrowser);
    SceneManager::RegisterScene(kVideoBrowserLayeredScene, BuildVideoBrowserLayered);
    SceneManager::RegisterScene(kMusicBrowserScene, BuildMusicBrowser);
    SceneManager::RegisterScene(kBookBrowserScene, BuildBookBrowser);
    SceneManager::RegisterScene(kSignBrowserScene, BuildSignBrowser);
    SceneManager::RegisterScene(kFreePaintingScene, BuildFreePainting);
    SceneManager::RegisterScene(kColoringBookScene, BuildColoringBook);
    SceneManager::RegisterScene(kTrainGameScene, BuildTrainGame);
    SceneManager::RegisterScene(kMusicPlayerScene, BuildMusicPlayer);
    SceneManager::RegisterScene(kBookPlayerScene, BuildBookPlayer);
    SceneManager::RegisterScene(kBookVideoPlayerScene, BuildBookVideoPlayer);
    SceneManager::RegisterScene(kCastGalleryScene, BuildCastGallery);
    SceneManager::RegisterScene(kCastPlaygroundScene, BuildCastPlayground);
    SceneManager::RegisterScene(kMonsterGameScene, BuildMonsterGame);
    SceneManager::RegisterScene(kSnowmanGameScene, BuildSnowmanGame);
    SceneManager::RegisterScene(kPaintingStudioScene, BuildPaintingStudio);
    SceneManager::RegisterScene(kDownloadedBrowserScene, BuildDownloadedBrowser);
    SceneManager::RegisterScene(kDownloadBrowserScene, BuildDownloadBrowser);
    SceneManager::RegisterScene(kFavoriteBrowserScene, BuildFavoriteBrowser);
    SceneManager::RegisterScene(kGameBrowserScene, BuildGameBrowser);
    SceneManager::RegisterScene(kSortingGameScene, BuildSortingGame);
    SceneManager::RegisterScene(kAquariumScene, BuildAquarium);
    SceneManager::RegisterScene(kWordGameMenuScene, BuildWordGameMenu);
    SceneManager::RegisterScene(kWordGameAnimationScene, BuildWordGameAnimation);
    SceneManager::RegisterScene(kWordGameDrawingScene, BuildWordGameDrawing);
    // Every other name opens the "coming soon" page, so that no button is dead.
    SceneManager::SetMissingSceneBuilder(BuildComingSoon);
}

}  // namespace app
