#pragma once
// BildLekZoomHandler: what the characters' clips call at their key frames (it sits on each
// character of the animation scene): ZoomIn / ZoomOut (the camera's size 8, or back, over
// 2 s), PlayWinEffect / PlayLossWinEffect (a random win or loss sound), PlaySoundEffect(index)
// (one of `soundEffects`), SetWrong / SetRight (the verdict in BildLekData) and PlayFaceAnim
// (the end screen). Each is also an operation by that name.
// Thread: main thread.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
}  // namespace engine

namespace app {

class BildLekZoomHandler : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> soundEffects;
    engine::Ref<engine::Animator> faceAnimator;

    void ZoomIn();
    void ZoomOut();
    void PlayWinEffect();
    void PlayLossWinEffect();
    void PlaySoundEffect(int index);
    void SetWrong();
    void SetRight();
    void PlayFaceAnim();

    void Awake() override;
    void Start() override;
};

}  // namespace app
