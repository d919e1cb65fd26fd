#include "app/games/snowman/ChristmasDecoration.h"

#include <algorithm>

#include "app/games/snowman/SnowPointer.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

void ChristmasDecoration::Awake() { collider_ = Ref<Collider2D>(GetComponent<Collider2D>()); }

void ChristmasDecoration::ShakeDecoration() {
    if (audioSource && glitterSound) {
        audioSource->SetPitch(EffectPitch(1.3f));
        audioSource->PlayOneShot(glitterSound);
    }
    if (animator) animator->SetTrigger("shake");
    Debug::Log("SnowmanGame: bauble shaken " + gameObject()->name());
}

void ChristmasDecoration::Update() {
    const SnowPointer pointer = SnowPointer::Read();
    if (pointer.pressed && collider_ && collider_->enabled() && collider_->OverlapPoint(pointer.world))
        ShakeDecoration();
}

void ChristmasDecorationManager::Start() {
    if (sprites.size() < _images.size())
        Debug::LogWarning("SnowmanGame: " + std::to_string(sprites.size()) + " ornament pictures for " +
                          std::to_string(_images.size()) + " places");
    usedList.clear();
    for (auto& image : _images) {
        if (usedList.size() >= sprites.size()) break;
        size_t pick = 0;
        do {
            pick = static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())));
        } while (std::ranges::find(usedList, pick) != usedList.end());
        usedList.push_back(pick);
        if (image) image->sprite = sprites[pick];
    }
}

}  // namespace app
