#pragma once
// DrawingTumsare: a drawing character of the word game's painting scene. When it becomes
// active its paper shows the drawing named after the chosen object in lower case plus "_p"
// (banana_p). Its animation calls PlayWalkSound, PlayJumpSound, PlayImpactSound and
// PlayTalkSounds (each a random clip of its list, only while sound is on) and OnDoneDrawing
// (the cut to the front view).
// Thread: main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace app {

struct NamedSprite {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
};

class DrawingTumsare : public engine::Behaviour {
public:
    std::string tumsarName;
    engine::Ref<engine::SpriteRenderer> paperRenderer;
    std::vector<NamedSprite> sprites;
    std::vector<std::shared_ptr<engine::AudioClip>> talksSounds, walkSounds, jumpSound, impactSound;

    void OnDoneDrawing();
    void PlayWalkSound() { PlayOne(walkSounds); }
    void PlayJumpSound() { PlayOne(jumpSound); }
    void PlayImpactSound() { PlayOne(impactSound); }
    void PlayTalkSounds() { PlayOne(talksSounds); }

    void Awake() override;
    void OnEnable() override;

private:
    static void PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace app
