#pragma once
// BildLekClipEvents: sits on each acting character of the animation scene and passes the key
// frames of its clips on: EnableObject / DisableObject to the scene's CharacterAnimation,
// FadeInBackground / FadeOutBackground / HideAllFaces to the end screen, and Bite, CleanMouth,
// Cheer, Wave to the character's face.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class FaceController;

class BildLekClipEvents : public engine::Behaviour {
public:
    engine::Ref<FaceController> face;
    void Awake() override;
};

}  // namespace app
