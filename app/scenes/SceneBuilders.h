#pragma once
// The scene builders, one per scene name (SceneRegistry.cpp registers them in build order).
#include "engine/core/Scene.h"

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

// The maker logo: a ball that hops in, the word mark, a balloon and a flower, all moving with
// the logo sound sequence (LogoLogic).
void BuildLogoScene1(engine::Scene& scene);
// The app's own title with its six characters (LogoScene), on its way to "Home".
void BuildLogoScene2(engine::Scene& scene);
// The home screen: the activity menu and the TV view, the menu and settings buttons.
void BuildHome(engine::Scene& scene);
// The parents' settings page behind the child lock (SettingsMenu).
void BuildSettings(engine::Scene& scene);
// The beta navigation: one row of every video and a promotion tile.
void BuildNavigation(engine::Scene& scene);
// What every scene name without a scene of its own loads: a friendly "coming soon" page with a
// back button (registered as the SceneManager's missing-scene builder).
void BuildComingSoon(engine::Scene& scene);
// The brand page: the videos, books and songs of DataManager::brandName in rows.
void BuildBrandBrowserLayered(engine::Scene& scene);

}  // namespace app
