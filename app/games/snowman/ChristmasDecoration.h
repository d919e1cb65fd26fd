#pragma once
// ChristmasDecoration: a bauble hanging in a pine of the snowman game. A press (first touch or
// left button) on its collider runs ShakeDecoration: `glitterSound` on its own audio source at
// a pitch in [1, 1.3) and the animator's trigger "shake" (log: "SnowmanGame: bauble shaken <name>").
// Thread: main thread. Ownership: parts by Ref; the clip shared.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace app {

class ChristmasDecoration : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> glitterSound;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;

    void ShakeDecoration();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Collider2D> collider_;
};

// ChristmasDecorationManager: at Start gives each picture slot of `_images` a picture drawn at
// random from `sprites`, never the same picture twice (`usedList` keeps the drawn ones). With
// fewer pictures than slots the slots left over keep what they had (logged).
class ChristmasDecorationManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _images;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<size_t> usedList;

    void Start() override;
};

// SnowmanList: marks the group that holds the snowman game's decoration lists.
class SnowmanList : public engine::Behaviour {};

}  // namespace app
