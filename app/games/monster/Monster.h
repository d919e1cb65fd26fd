#pragma once
// Monster: the living monster of a group, shown once the puzzle is whole. It talks with its own
// voice (`audioSource`) and plays its animator's trigger "cheer", trigger "sad" and boolean
// "istalking" (set while the shape question plays). Every sound it says first stops the one it
// was saying, then plays once. Its mouth (`mouth`, an ink ellipse) opens with the loudness of
// its voice.
// Clip lists are scene content; an empty list says nothing.
// Thread: main thread only. Ownership: clips shared; the voice, animator and mouth by Ref.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace app {

class Monster : public engine::Behaviour {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    Clips shapeSounds;
    Clips sadSounds;
    Clips happySounds;
    Clips transformSounds;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> mouth;

    // The voice: stops what it said, says `clip` once. Returns the clip (null: said nothing).
    std::shared_ptr<engine::AudioClip> Say(const std::shared_ptr<engine::AudioClip>& clip);
    // A uniformly random clip of the list, said as above.
    std::shared_ptr<engine::AudioClip> SayRandom(const Clips& clips);

    void SayTransform();
    // Asks for the shape: a random question, "istalking" on until the question's clip ends.
    void AskShape();
    void StopTalking();
    void Sad();
    void Cheer();

    void LateUpdate() override;

private:
    engine::Vector3 mouthScale_{1, 1, 1};
    bool mouthKnown_ = false;
};

}  // namespace app
