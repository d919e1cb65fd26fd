#include "app/games/snowman/ChristmasBox.h"

#include <algorithm>

#include "app/audio/MasterMixer.h"
#include "app/games/snowman/SnowPointer.h"
#include "app/games/snowman/SnowmanDecoration.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace app {

const ChristmasBox::List& ChristmasBox::chosenList() const {
    switch (listIndex) {
        case 1: return list_2;
        case 2: return list_3;
        default: return list_1;
    }
}

void ChristmasBox::Start() {
    for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
        renderers_.emplace_back(sr);
        Color c = sr->color;
        c.a = 0;
        sr->color = c;
    }
    collider_ = Ref<Collider2D>(GetComponent<Collider2D>());
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(MasterMixer{}.FindGroup(MasterMixer::kSfxGroupPath));
    audio_ = Ref<AudioSource>(source);
    for (const List* list : {&list_1, &list_2, &list_3})
        for (auto& d : *list)
            if (d) d->Disable();
    if (list_1.size() != list_2.size() || list_1.size() != list_3.size())
        Debug::LogWarning("SnowmanGame: the box's lists differ in length");
    listIndex = Random::RangeOf("SnowmanBox", 0, 3);
    totalItemsInList = static_cast<int>(chosenList().size());
    // The other lists stay shut in the box for good.
    for (const List* list : {&list_1, &list_2, &list_3})
        if (list != &chosenList())
            for (auto& d : *list)
                if (d) d->gameObject()->SetActive(false);
    Debug::Log("SnowmanGame: box list " + std::to_string(listIndex));
    if (boxGlow) boxGlow->Stop();
}

void ChristmasBox::Open() {
    canOpen = true;
    if (boxGlow && !boxGlow->isPlaying()) boxGlow->Play();
}

void ChristmasBox::Close() {
    canOpen = false;
    if (boxGlow) boxGlow->Stop();
    Debug::Log("SnowmanGame: box empty");
}

bool ChristmasBox::ThrowNext() {
    const List& list = chosenList();
    if (currentIndex_ >= totalItemsInList || currentIndex_ >= static_cast<int>(list.size())) {
        Close();
        return false;
    }
    auto& decoration = list[static_cast<size_t>(currentIndex_++)];
    if (decoration) {
        decoration->ThrowFrom(transform()->position());
        Debug::Log("SnowmanGame: box threw " + decoration->gameObject()->name());
    }
    if (currentIndex_ >= totalItemsInList) Close();
    return true;
}

void ChristmasBox::Update() {
    if (!canOpen) return;
    alpha_ = std::min(1.0f, alpha_ + 2.0f * Time::deltaTime);
    for (auto& sr : renderers_) {
        if (!sr) continue;
        Color c = sr->color;
        c.a = alpha_;
        sr->color = c;
    }
    if (boxGlow && !boxGlow->isPlaying()) boxGlow->Play();
    const SnowPointer pointer = SnowPointer::Read();
    if (!pointer.pressed || !collider_ || !collider_->OverlapPoint(pointer.world)) return;
    if (audio_ && bounceSound) {
        audio_->SetPitch(EffectPitch());
        audio_->PlayOneShot(bounceSound);
    }
    ThrowNext();
    DOShakeScale(transform(), 0.8f, Vector3{0.2f, 0.2f, 0.2f});
}

}  // namespace app
