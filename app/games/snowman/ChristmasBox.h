#pragma once
// ChristmasBox: the glowing gift box of the snowman game's decorating phase.
// Start: every decoration of the three lists is switched off (collider off, drawing order 16)
// and one list is chosen, each equally likely ("SnowmanBox" random stream); the decorations
// of the other two lists are put away (inactive).
// While it may open (`canOpen`, set by the manager when the decorating starts) its pictures fade
// in by 2 × the frame time a frame and its glow plays. A press on its collider then plays
// `bounceSound` at a pitch in [1, 1.2), throws out the next decoration of the chosen list and
// shakes the box (0.2 for 0.8 s). After the last one the box closes: `canOpen` false, the glow
// stopped, and further presses do nothing.
// The lists must be of the same length; a shorter one ends the throwing early (logged).
// Log lines: "SnowmanGame: box list <n>", "SnowmanGame: box threw <name>", "SnowmanGame: box empty".
// Thread: main thread. Ownership: decorations by Ref.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace app {

class SnowmanDecoration;

class ChristmasBox : public engine::Behaviour {
public:
    using List = std::vector<engine::Ref<SnowmanDecoration>>;
    List list_1, list_2, list_3;
    int listIndex = 0;
    int totalItemsInList = 0;
    bool canOpen = false;
    std::shared_ptr<engine::AudioClip> bounceSound;
    engine::Ref<engine::ParticleSystem> boxGlow;

    const List& chosenList() const;
    int currentIndex() const { return currentIndex_; }
    // Opens the box for the decorating phase.
    void Open();
    // Throws out the next decoration (false when none is left).
    bool ThrowNext();

    void Start() override;
    void Update() override;

private:
    void Close();
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Collider2D> collider_;
    int currentIndex_ = 0;
    float alpha_ = 0;
};

}  // namespace app
