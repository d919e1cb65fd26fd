#pragma once
// BildLekManager: the word-picture menu ("OrdBildLek"). Three steps on `currentIndex`: the
// verb (0), the character (1), the object (2); OK moves on, unlocking the next frame and
// locking the strip just chosen; after the object the play button pops up and play hands the
// choices to the animation scene (or to the drawing scene for Paint) through BildLekData.
//  - Start: `bounceTimer` from {2, 3} s, the button and speaker sources, the character and
//    object frames locked, the play button hidden, the OK button at positions[0]; a menu
//    opened before gets its verb and the strips' places back from BildLekData; last the
//    stored sound switch ("ordbildMenuSound") is applied.
//  - OnVerbChanged shows the chosen verb's character and object sets and hands them to the
//    strips. Every `bounceTimer` seconds one arrow of the current step punches its scale.
//  - PlayAudio (scheduled by the strips 0.3 s after their last step) speaks the current
//    step's word when sound is on: the verb, the character, or the object's Swedish word
//    (Pineapple has none). The switch silences words and the play button's pop, never clicks.
// Thread: main thread. Ownership: knows the scene's objects by Ref.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class SwipeSelector;
class TransitionManager;

class BildLekManager : public engine::Behaviour {
public:
    static constexpr const char* kSoundKey = "ordbildMenuSound";
    static constexpr const char* kMenuScene = "OrdBildLek";
    static constexpr const char* kAnimationScene = "Ordlek_AnimScene";
    static constexpr const char* kDrawingScene = "Ordlek_AnimDrawing";

    static BildLekManager* instance() { return instance_.get(); }

    // Settings.
    engine::Ref<SwipeSelector> verbSelector, characterSelector, objectSelector;
    engine::Ref<engine::Transform> rideCharacters, rideObjects, eatCharacters, eatObjects, hugCharacters, hugObjects,
        drawCharacters, drawObjects;
    engine::Ref<engine::GameObject> characterFrameFrozen, objectFrameFrozen;
    engine::Ref<engine::GameObject> characterFrame, characterImage, characterBackground, objectFrame,
        objectBackground;
    std::vector<engine::Ref<engine::ui::Image>> verbCharacterFrameArrows, characterFrameArrows, objectFrameArrows;
    std::shared_ptr<engine::Sprite> redArrow, greyArrow;
    // The arrows' pictures pointing down (each arrow list holds up, down, up, down ...).
    std::shared_ptr<engine::Sprite> redArrowDown, greyArrowDown;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::Transform> buttonParent;
    std::array<engine::Vector2, 3> positions{};
    std::vector<std::shared_ptr<engine::AudioClip>> charactersSounds, objectsSounds, verbSounds;
    std::shared_ptr<engine::AudioClip> buttonPopSound, buttonSelectSound;
    engine::Ref<engine::GameObject> soundImage;

    // State.
    int currentIndex = 0;
    float bounceTimer = 0;
    bool soundOn = true;
    engine::Ref<engine::AudioSource> buttonSource, speaker;

    void OnPressedOk();
    void LoadScene();
    void ToggleSound();
    void SetSound(int value);
    void ReloadMenu();
    void StartExercise();
    void QuitGame() {}
    void OnVerbChanged(int index);
    void OnObjectChanged(int) {}
    void OnCharacterChanged(int) {}
    void PlayAudio();
    // The clip of `clips` whose lower-cased name equals `word` lower-cased (the last such).
    static std::shared_ptr<engine::AudioClip> ClipNamed(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                        const std::string& word);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetFrameLocked(bool characterStep, bool locked);
    void SetArrows(std::vector<engine::Ref<engine::ui::Image>>& arrows, bool active);
    static inline engine::Ref<BildLekManager> instance_;
};

}  // namespace app
