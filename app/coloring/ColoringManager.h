#pragma once
// ColoringManager: the colouring book. Two modes:
// - the chooser: pages of pictures side by side in the world; the camera stands over a page
//   (`setPositions`, camera x per page; the first page is at x = 40) and the previous/next
//   buttons move it there over a second. A tap on a picture (its ColoringImageButton) opens it.
// - colour mode: the chosen picture (the others hidden) at x = 0 on white paper, with the colour
//   panel slid in (`buttonAnimator`'s "isShowing"). A tap on a part tagged "ColoringObject"
//   tints its sprite with the chosen colour and bursts the splash there with a bubble sound.
//   Taps on nothing, or on the interface, do nothing.
// GoBack leaves the scene for `gameBrowserScene` from the chooser and returns to the chooser from
// colour mode; the pictures keep their colours for the life of the scene.
// Thread: main thread. Ownership: refers to the scene's objects, owns none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace app {

class ColorButton;
class TransitionManager;

class ColoringManager : public engine::Behaviour {
public:
    static constexpr const char* kColoringTag = "ColoringObject";
    static constexpr float kChooserX = 40.0f;

    // Settings (the scene's).
    std::vector<engine::Ref<engine::GameObject>> images;
    std::vector<float> setPositions;
    engine::Ref<engine::GameObject> prevButton, nextButton;
    engine::Ref<engine::Animator> buttonAnimator;
    engine::Ref<engine::SpriteRenderer> paperBackground;
    std::vector<engine::Ref<engine::ParticleSystem>> splashEffect;
    std::shared_ptr<engine::AudioClip> chooseColorSound, bubbleSound, changeImageSound;
    std::string gameBrowserScene = "GameBrowser";
    uint32_t tapLayers = 0xFFFFFFFFu;  // layers the taps test

    // State.
    engine::Color color = engine::Color::white();
    engine::Ref<ColorButton> currentButton;
    int positionIndex = 0;
    bool isShowingImageSelection = false;

    void Start() override;
    void Update() override;

    void GoBack();
    void NextImageSet();
    void PrevImageSet();
    void ChooseColor(ColorButton* button);
    // A tap at a world point: colours a part or opens a picture; true when it hit one.
    bool TapAt(engine::Vector2 world);
    void ShowImage(int index);
    void ShowImageSelection();
    void ShowColorMode();

    engine::AudioSource* audioSource() const { return audio_.get(); }

private:
    void MoveCamera(float x);
    void PlayAtPitch(const std::shared_ptr<engine::AudioClip>& clip, float maxPitch);

    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<TransitionManager> transition_;
};

}  // namespace app
