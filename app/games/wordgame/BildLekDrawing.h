#pragma once
// BildLekDrawing: runs "Ordlek_AnimDrawing", the word game's painting sentence. When it wakes
// it applies the stored sound switch ("ordbildAnimationSound"), shows the chosen character at
// the table (firing "Draw"; every character but Gukko puts the table at sorting order 5),
// builds the sentence ("Pimmi ritar en banan.", an empty word for Shovel, SnowSled and
// Skateboard) and starts the sequence: 4 s, the text fades in over 1 s, 0.5 s, the phrase clip
// of that name (in any case) plays; without one nothing is spoken. When the drawing is done the
// screen dims, the camera cuts to the front view (x = 129) where the character holds up its
// drawing, and the replay panel follows from that character's animation.
// Thread: main thread. One per scene, reachable through instance().
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class BildLekDrawing : public engine::Behaviour {
public:
    static constexpr const char* kSoundKey = "ordbildAnimationSound";
    static constexpr float kTextDelay = 4.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kPhraseDelay = 0.5f;
    static constexpr float kFrontViewX = 129.0f;

    static BildLekDrawing* instance() { return instance_.get(); }

    // Settings.
    std::vector<engine::Ref<engine::GameObject>> tumsarna, frontTumsarna;
    engine::Ref<engine::SpriteRenderer> table;
    engine::Ref<engine::ui::Text> textDisplay;
    std::string textToDisplay;
    std::vector<std::shared_ptr<engine::AudioClip>> phrases;
    engine::Ref<engine::ui::Image> fadeImage;
    engine::Ref<engine::ui::CanvasGroup> replayButtonGroup, mainButtonGroup;
    engine::Ref<engine::GameObject> soundIcon;
    std::shared_ptr<engine::AudioClip> successSound;
    engine::Ref<engine::GameObject> background;

    // State.
    int activeIndex = -1;
    engine::Ref<engine::Animator> currentAnimator;
    bool soundOn = true;
    std::string phraseName;

    void Replay();
    void ReplaySound();
    void ToggleSound();
    void SetSound(int value);
    void ShowText();
    void HideText();
    void SwitchToFront();
    // The last clip whose lower-cased name equals `name` lower-cased; null without one.
    static std::shared_ptr<engine::AudioClip> PhraseClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                         const std::string& name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Setup();
    void PlayPhrase();
    engine::Routine Sequence();
    static inline engine::Ref<BildLekDrawing> instance_;
};

}  // namespace app
