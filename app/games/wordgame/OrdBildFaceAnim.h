#pragma once
// The end screen of the animation scene. OrdBildFace is one character's big face with its
// animator ("Happy", "Sad"); OrdBildFaceAnim.PlayFaceAnim fades the main controls out, hides the
// acting characters, shows the chosen character's face happy or sad by BildLekData.isWrong
// with its voice clip and then the success or negative sound, cuts the camera to the faces
// and 6 s later fades the replay panel in (and the hide screen to half).
// Thread: main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace app {

class OrdBildFace : public engine::Behaviour {
public:
    std::string name;  // the character's name
    engine::Ref<engine::Animator> faceAnimator;

    void StartHappy();
    void StartSad();

private:
    engine::Routine Fire(std::string trigger);
};

class OrdBildFaceAnim : public engine::Behaviour {
public:
    static constexpr float kReplayDelay = 6.0f;
    static constexpr float kFadeSeconds = 1.0f;

    std::vector<engine::Ref<OrdBildFace>> allFaces;
    engine::Ref<engine::ui::CanvasGroup> mainButtonGroup, replayButtonGroup;
    engine::Ref<engine::SpriteRenderer> characterHideScreen, animBackground;
    std::shared_ptr<engine::AudioClip> pimmiHappy, pimmiSad, vivviHappy, vivviSad, nannaHappy, nannaSad, fimmaHappy,
        fimmaSad, tulloHappy, tulloSad, gukkoHappy, gukkoSad, flakkoHappy, flakkoSad, moppiHappy, moppiSad;
    std::shared_ptr<engine::AudioClip> successSound, negativeSound;
    engine::Ref<engine::AudioSource> audioSource;

    void PlayFaceAnim();
    void FadeInBackground() { PlayFaceAnim(); }
    void FadeOutBackground();
    void HideAllFaces();
    void ShowReplayPanel();
    // The character's happy or sad voice clip (null for a name that is not one of the eight).
    std::shared_ptr<engine::AudioClip> VoiceClip(const std::string& character, bool happy) const;

    void Awake() override;

private:
    void PlayMood(bool sad);
};

}  // namespace app
