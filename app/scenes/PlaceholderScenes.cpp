// The first runnable scenes: a greeting with a play button that opens a second scene, and a
// back button there. The real start-up scenes replace them when the app spine lands.
#include "app/scenes/PlaceholderScenes.h"

#include "app/scenes/SceneKit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void BuildPlaceholderStart(Scene&) {
    kit::MainCamera();
    auto* canvas = kit::ScreenCanvas()->transform();
    kit::FullScreenPicture(canvas, "Background", "UI/SkyBackground");
    kit::Picture(canvas, "Card", "UI/Card", {0, 170}, {800, 360});
    kit::Label(canvas, "Title", "Hej! Tumsapp", 72, {0, 220}, {720, 120});
    kit::Label(canvas, "Subtitle", "Tryck på knappen", 36, {0, 120}, {720, 60});
    kit::PictureButton(canvas, "PlayButton", "UI/RoundButton", {0, -220}, 200, [] {
        Debug::Log("PlayButton tapped");
        SceneManager::LoadScene("Second");
    });
}

void BuildPlaceholderSecond(Scene&) {
    kit::MainCamera(kit::palette::night);
    auto* canvas = kit::ScreenCanvas()->transform();
    kit::Label(canvas, "Title", "Andra scenen", 72, {0, 100}, {900, 120}, kit::palette::cream);
    kit::PictureButton(canvas, "BackButton", "UI/BackButton", {-840, 420}, 120, [] {
        Debug::Log("BackButton tapped");
        SceneManager::LoadScene(0);
    });
}

}  // namespace app
