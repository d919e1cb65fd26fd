#pragma once
// The scene builders, one per scene name (SceneRegistry.cpp registers them in build order).
#include "engine/core/Scene.h"

namespace app {

inline constexpr const char* kFirstLogoScene = "Logo1";   // build index 0
inline constexpr const char* kSecondLogoScene = "Logo2";  // build index 1
inline constexpr const char* kHomeScene = "Home";

// The maker logo: a ball that hops in, the word mark, a balloon and a flower, all moving with
// the logo sound sequence (LogoLogic).
void BuildLogoScene1(engine::Scene& scene);
// The app's own title with its six characters (LogoScene), on its way to "Home".
void BuildLogoScene2(engine::Scene& scene);
// A temporary home screen until the home menus land: a back button that quits, and a button
// that opens a popup which opens a second one, to show the back key's stack.
void BuildHomePlaceholder(engine::Scene& scene);

}  // namespace app
